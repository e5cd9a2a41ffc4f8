#include "features/reservation_public/widgets/reservation_status_parts.h"

#include "theme/context_extensions.h"

#include "shared/components/wrap_label.h"
#include "theme/app_colors.h"
#include "theme/app_text_styles.h"

#include <QPainter>

namespace tavik::reservation_public {

ReservationStatusBadge::ReservationStatusBadge(KitIcon icon, QColor color, QWidget* parent, bool crossedOut)
    : QWidget(parent), icon_(icon), color_(color), crossedOut_(crossedOut) {
    setFixedSize(72, 72);
}

void ReservationStatusBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(color_, 0.12));
    painter.drawEllipse(rect());
    const QRectF box(20, 20, 32, 32);
    paintKitIcon(painter, icon_, box, color_);
    if (crossedOut_) {
        // The stroke stands off the icon on a band of the disc's own colour (the card's surface
        // under the badge's wash).
        const QColor under = colors(this).surface;
        const auto mix = [](double a, double b) { return a * 0.88 + b * 0.12; };
        const QColor disc = QColor::fromRgbF(float(mix(under.redF(), color_.redF())),
                                             float(mix(under.greenF(), color_.greenF())),
                                             float(mix(under.blueF(), color_.blueF())));
        const QLineF across(box.topLeft() + QPointF(2, 2), box.bottomRight() - QPointF(2, 2));
        painter.setPen(QPen(disc, 7, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(across);
        painter.setPen(QPen(color_, 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(across);
    }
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

KitNotice* reservationStatusNotice(KitNotice::Kind kind, KitIcon icon, const QString& title,
                                   const QString& text, const QString& name, QWidget* parent) {
    auto* notice = new KitNotice({.kind = kind,
                                  .icon = icon,
                                  .text = text,
                                  .title = title,
                                  .iconSize = 22,
                                  .radius = 14,
                                  .margins = {14, 12, 14, 12},
                                  .spacing = 12,
                                  .objectName = name},
                                 parent);
    notice->titleLabel()->setObjectName(name + QStringLiteral("Title"));
    notice->textLabel()->setObjectName(name + QStringLiteral("Text"));
    return notice;
}

}  // namespace tavik::reservation_public
