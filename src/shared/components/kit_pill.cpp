/*
 * Draws a rounded label whose fill, outline, icon and text all derive from the one colour of its
 * look. The constructor fills a horizontal row with the icon and the text, `addMark` extends that
 * row, and `paintEvent` draws the shape behind them. `paintKitCard` is separate and serves other
 * widgets.
 */
#include "shared/components/kit_pill.h"

#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tavik {

// Opens a painter on the widget, so it has to be called from that widget's own `paintEvent`.
void paintKitCard(QWidget* widget, const QColor& fill, double radius) {
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors(widget).border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

KitPill::KitPill(const QString& text, std::optional<KitIcon> icon, const KitPillLook& look, QWidget* parent)
    : QWidget(parent), look_(look) {
    // The pill may be squeezed in width but does not grow past its content, and its height stays
    // at the size hint.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(look.horizontalPadding, look.verticalPadding, look.horizontalPadding,
                            look.verticalPadding);
    row->setSpacing(space::s4);
    if (icon) {
        auto* picture = new QLabel(this);
        picture->setPixmap(kitIconPixmap(*icon, look.iconSize, look.color));
        picture->setFixedSize(look.iconSize, look.iconSize);
        row->addWidget(picture);
    }
    text_ = new QLabel(text, this);
    textStyles(this).labelSmall.weight(look.textWeight).withColor(look.color).applyTo(text_);
    row->addWidget(text_);
}

QString KitPill::text() const {
    return text_->text();
}

// The mark is a label of its own, so `text()` does not include it. The cast relies on the row the
// constructor installed.
void KitPill::addMark(const QString& mark) {
    auto* label = new QLabel(mark, this);
    textStyles(this).labelSmall.weight(700).withColor(look_.color).applyTo(label);
    static_cast<QHBoxLayout*>(layout())->addWidget(label);
}

void KitPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the height makes the ends semicircles: a pill 24 high has a box of 23 and a radius of
    // 11.5.
    const double radius = box.height() / 2;
    painter.setBrush(withOpacity(look_.color, 0.12));
    if (look_.outlined) {
        painter.setPen(QPen(withOpacity(look_.color, 0.30), 1));
    } else {
        // Without this the painter's default pen would still draw a line around the shape.
        painter.setPen(Qt::NoPen);
    }
    painter.drawRoundedRect(box, radius, radius);
}

}  // namespace tavik
