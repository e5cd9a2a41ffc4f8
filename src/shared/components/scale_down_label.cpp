#include "shared/components/scale_down_label.h"

#include <QFontMetrics>

#include <algorithm>

namespace tavik {

namespace {

constexpr int kSmallestScaledPixelSize = 6;

}  // namespace

ScaleDownLabel::ScaleDownLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    maxPixelSize_ = std::max(1, font().pixelSize());
}

void ScaleDownLabel::setTextStyle(const AppTextStyle& style) {
    style.applyTo(this);
    maxPixelSize_ = std::max(1, font().pixelSize());
    fit();
    updateGeometry();
}

void ScaleDownLabel::setText(const QString& text) {
    if (text == QLabel::text()) {
        return;
    }
    QLabel::setText(text);
    fit();
    updateGeometry();
}

QFont ScaleDownLabel::fontAt(int pixelSize) const {
    QFont f = font();
    f.setPixelSize(pixelSize);
    return f;
}

QSize ScaleDownLabel::sizeHint() const {
    const QFontMetrics full(fontAt(maxPixelSize_));
    const QMargins m = contentsMargins();
    return {full.horizontalAdvance(text()) + m.left() + m.right() + 2, full.height() + m.top() + m.bottom()};
}

QSize ScaleDownLabel::minimumSizeHint() const {
    return {std::min(sizeHint().width(), 24), sizeHint().height()};
}

void ScaleDownLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void ScaleDownLabel::fit() {
    const int available = contentsRect().width() - 2;
    int size = maxPixelSize_;
    if (available > 0 && !text().isEmpty()) {
        while (size > kSmallestScaledPixelSize &&
               QFontMetrics(fontAt(size)).horizontalAdvance(text()) > available) {
            const int natural = QFontMetrics(fontAt(size)).horizontalAdvance(text());
            size = std::max(kSmallestScaledPixelSize, std::min(size - 1, size * available / natural));
        }
    }
    if (font().pixelSize() != size) {
        setFont(fontAt(size));
    }
}

}  // namespace tavik
