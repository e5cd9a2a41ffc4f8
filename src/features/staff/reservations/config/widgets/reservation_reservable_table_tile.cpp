/*
 * Lays out one place as a row, with its label and covers on the left and its switch on the right,
 * over a painted tile surface. The place is read once, in the constructor; afterwards the switch
 * holds the state, and a user's click passes the new value to the callback.
 */
#include "features/staff/reservations/config/widgets/reservation_reservable_table_tile.h"

#include "features/staff/reservations/config/utils/reservation_rules_texts.h"
#include "features/staff/reservations/config/widgets/reservation_rules_blocks.h"
#include "shared/components/elided_label.h"
#include "shared/components/toggle_switch.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tavik::reservations {

using namespace Qt::StringLiterals;

ReservationReservableTableTile::ReservationReservableTableTile(const exploitation::EmplacementMapWorld& place,
                                                               std::function<void(bool)> onChange,
                                                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"reservableTile_"_s + place.id);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s16, space::s10, space::s12, space::s10);
    row->setSpacing(space::s12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    auto* label = new ElidedLabel(
        reservablePlaceLabel(place.isComptoir.value_or(false), place.numero, place.numeroComptoir), 1, this);
    label->setObjectName(u"reservableLabel"_s);
    textStyles(this).titleSmall.weight(600).applyTo(label);
    texts->addWidget(label);
    // A place without a known number of covers gets no second line, not an empty label, so its
    // title stays centred against the switch.
    if (place.nbPlaces) {
        auto* covers = new QLabel(QString::number(*place.nbPlaces) + u" couverts"_s, this);
        covers->setObjectName(u"reservableCovers"_s);
        textStyles(this).bodySmall.withColor(colors(this).textSecondary).applyTo(covers);
        texts->addWidget(covers);
    }
    row->addLayout(texts, 1);
    toggle_ = new ToggleSwitch(this);
    toggle_->setObjectName(u"reservableSwitch_"_s + place.id);
    toggle_->setChecked(place.isReservable.value_or(true));
    // clicked comes from the user's action, while setChecked from code does not emit it. The
    // initial state above, or a later correction through toggle(), therefore never runs onChange.
    // The callback is called without a test, so it must not be empty.
    connect(toggle_, &QAbstractButton::clicked, this,
            [onChange = std::move(onChange)](bool on) { onChange(on); });
    row->addWidget(toggle_, 0, Qt::AlignVCenter);
}

void ReservationReservableTableTile::paintEvent(QPaintEvent*) {
    paintRulesTile(this);
}

}  // namespace tavik::reservations
