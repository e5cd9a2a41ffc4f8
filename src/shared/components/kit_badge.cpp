#include "shared/components/kit_badge.h"

#include "shared/utils/painted_text.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tavik {

KitBadge::KitBadge(const QString& text, KitBadgeMark mark, const KitBadgeLook& look, QWidget* parent)
    : QWidget(parent), text_(text), mark_(mark), look_(look) {
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setProperty("shownTexts", text.isEmpty() ? QStringList() : QStringList{text});
}

void KitBadge::setContent(const QString& text, const KitBadgeLook& look) {
    text_ = text;
    look_ = look;
    setProperty("shownTexts", text.isEmpty() ? QStringList() : QStringList{text});
    updateGeometry();
    update();
}

int KitBadge::markWidth() const {
    return std::holds_alternative<std::monostate>(mark_) ? 0 : look_.markSize;
}

QSize KitBadge::sizeHint() const {
    int textWidth = 0;
    int textHeight = 0;
    if (look_.fractionalMetrics) {
        const QFontMetricsF metrics(look_.font);
        textWidth = static_cast<int>(std::ceil(metrics.horizontalAdvance(text_)));
        textHeight = static_cast<int>(std::ceil(metrics.height()));
    } else {
        const QFontMetrics metrics(look_.font);
        textWidth = metrics.horizontalAdvance(text_);
        textHeight = metrics.height();
    }
    const int mark = markWidth();
    int width = 2 * look_.paddingX + mark;
    if (!text_.isEmpty()) {
        width += textWidth + look_.textSpare + (mark > 0 ? look_.markGap : 0);
    }
    return {width, std::max(textHeight, mark) + 2 * look_.paddingY};
}

void KitBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // An outline's one pixel straddles the half-pixel inside the edge, so that it is whole.
    const QRectF outline = look_.border ? QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5) : QRectF(rect());
    const double radius = look_.radius.value_or(outline.height() / 2.0);
    QPainterPath shape;
    shape.addRoundedRect(outline, radius, radius);
    painter.fillPath(shape, look_.fill);
    if (look_.border) {
        painter.setPen(QPen(*look_.border, 1));
        painter.drawPath(shape);
    }

    int x = look_.paddingX;
    const int mark = markWidth();
    if (mark > 0) {
        const double top = look_.markOnWholePixel ? (height() - mark) / 2 : (height() - mark) / 2.0;
        const QRectF box(x, top, mark, mark);
        if (const auto* icon = std::get_if<KitIcon>(&mark_)) {
            paintKitIcon(painter, *icon, box, look_.color);
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(look_.color);
            painter.drawEllipse(box);
        }
        x += mark + look_.markGap;
    }
    if (text_.isEmpty()) {
        return;
    }
    painter.setPen(look_.color);
    const QRect box = (look_.textAlignment & Qt::AlignHCenter)
                          ? rect()
                          : QRect(x, 0, width() - x - look_.paddingX + look_.textSpare, height());
    // Elided only when a layout squeezes the badge below its size.
    const QString shown = width() < sizeHint().width()
                              ? QFontMetrics(look_.font).elidedText(text_, Qt::ElideRight, box.width())
                              : text_;
    paintText(painter, look_.font, box, static_cast<int>(look_.textAlignment), shown);
}

KitBadgeLabel::KitBadgeLabel(const QString& text, const KitBadgeLabelLook& look, QWidget* parent)
    : QLabel(text, parent), look_(look) {}

void KitBadgeLabel::setLook(const KitBadgeLabelLook& look) {
    look_ = look;
    update();
}

namespace {

void paintBadgeShape(QWidget* widget, const KitBadgeLabelLook& look) {
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    if (look.border) {
        // The border's one pixel straddles the half-pixel inside the edge, so that it is whole.
        const QRectF box = QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double radius = look.radius.value_or(box.height() / 2);
        QPainterPath shape;
        shape.addRoundedRect(box, radius, radius);
        painter.fillPath(shape, look.fill);
        painter.setPen(QPen(*look.border, 1));
        painter.drawPath(shape);
    } else {
        const QRectF box(widget->rect());
        const double radius = look.radius.value_or(box.height() / 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(look.fill);
        painter.drawRoundedRect(box, radius, radius);
    }
}

}  // namespace

void KitBadgeLabel::paintEvent(QPaintEvent* event) {
    paintBadgeShape(this, look_);
    QLabel::paintEvent(event);
}

KitBadgeFrame::KitBadgeFrame(const KitBadgeLabelLook& look, QWidget* parent) : QWidget(parent), look_(look) {}

void KitBadgeFrame::paintEvent(QPaintEvent*) {
    paintBadgeShape(this, look_);
}

}  // namespace tavik
