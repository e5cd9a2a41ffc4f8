#include "shared/components/wrap_label.h"

#include <QEvent>
#include <QMovie>
#include <QStyle>
#include <QTextDocument>

namespace tavik {

void WrapLabel::forget() const {
    heights_.fill({});
    next_ = 0;
    oneLine_ = {};
}

bool WrapLabel::measuresAsPlainText() const {
    // The cases QLabel measures through a text document or with extra room of its own.
    if (textFormat() == Qt::RichText || textFormat() == Qt::MarkdownText ||
        (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()))) {
        return false;
    }
    return textInteractionFlags() == Qt::NoTextInteraction && indent() <= 0 && frameWidth() == 0 &&
           buddy() == nullptr && pixmap().isNull() && movie() == nullptr;
}

int WrapLabel::unwrappedWidthFor(int width) const {
    // What QLabel leaves to the text of a given width: its minimum width, then less its margins.
    if (minimumWidth() > 0) {
        width = std::max(width, minimumWidth());
    }
    const QMargins room = contentsMargins();
    return width - 2 * margin() - room.left() - room.right();
}

int WrapLabel::heightForWidth(int width) const {
    // The style sheet's polish sets the font and the margins the height depends on.
    const_cast<WrapLabel*>(this)->ensurePolished();
    const Shape shape{text(),         wordWrap(),      margin(),    indent(),
                      minimumWidth(), minimumHeight(), alignment(), textFormat()};
    if (!(shape == shape_)) {
        shape_ = shape;
        forget();
    }
    for (const Remembered& remembered : heights_) {
        if (remembered.width == width) {
            return remembered.height;
        }
    }
    if (oneLine_.width == -1) {
        oneLine_.width = -2;
        if (wordWrap() && measuresAsPlainText()) {
            const int flags = (QStyle::visualAlignment(layoutDirection(), alignment()) &
                               ~(Qt::AlignVCenter | Qt::AlignHCenter)) |
                              Qt::TextWordWrap;
            const QFontMetrics metrics = fontMetrics();
            const QRect unwrapped = metrics.boundingRect(0, 0, QWIDGETSIZE_MAX, 2000, flags, text());
            // A last glyph whose ink runs past its advance makes the line break earlier.
            oneLine_.width = unwrapped.width() - std::min(0, metrics.minRightBearing()) + 1;
            // QLabel's height of that layout: the text's, its margins and its room, at least its
            // minimum height.
            const QMargins room = contentsMargins();
            oneLine_.height =
                std::max(unwrapped.height() + 2 * margin() + room.top() + room.bottom(), minimumHeight());
        }
    }
    if (oneLine_.width >= 0 && unwrappedWidthFor(width) >= oneLine_.width) {
        return oneLine_.height;
    }
    const int height = QLabel::heightForWidth(width);
    heights_[next_] = {width, height};
    next_ = (next_ + 1) % int(heights_.size());
    return height;
}

bool WrapLabel::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::ContentsRectChange:
        case QEvent::Polish:
        case QEvent::LayoutDirectionChange:
            forget();
            break;
        default:
            break;
    }
    return QLabel::event(event);
}

}  // namespace tavik
