#include "features/staff/reservations/widgets/reserve_au_gerant_hint.h"

#include "features/staff/reservations/widgets/reservation_pill.h"
#include "shared/components/kit_icon.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tavik::reservations {

ReserveAuGerantHint::ReserveAuGerantHint(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("reserve-au-gerant"));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    const AppColors& c = colors(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(8);
    auto* lock = new QLabel(this);
    lock->setPixmap(kitIconPixmap(KitIcon::padlock, 16, c.textSecondary));
    row->addWidget(lock);
    auto* text = new QLabel(QStringLiteral("Réservé au gérant"), this);
    textStyles(this).labelSmall.withColor(c.textSecondary).applyTo(text);
    row->addWidget(text);
}

void ReserveAuGerantHint::paintEvent(QPaintEvent*) {
    paintReservationCard(this, colors(this).surfaceMuted, 12);
}

}  // namespace tavik::reservations
