#include "features/reservation_public/widgets/reservation_status_parts.h"

#include "shared/components/wrap_label.h"
#include "theme/app_colors.h"
#include "theme/app_text_styles.h"

#include <QPainter>

namespace tavik::reservation_public {

ReservationStatusBadge::ReservationStatusBadge(KitIcon icon, QColor color, QWidget* parent)
    : QWidget(parent), icon_(icon), color_(color) {
    setFixedSize(72, 72);
}

void ReservationStatusBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(color_, 0.12));
    painter.drawEllipse(rect());
    paintKitIcon(painter, icon_, QRectF(20, 20, 32, 32), color_);
}

WrapLabel* reservationPlainText(const QString& text, const AppTextStyle& style, const QString& name,
                                QWidget* parent, bool centred) {
    auto* label = new WrapLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    if (centred) {
        label->setAlignment(Qt::AlignHCenter);
    }
    style.applyTo(label);
    return label;
}

}  // namespace tavik::reservation_public
