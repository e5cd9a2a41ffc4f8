#include "shared/components/wrap_label.h"

#include <QEvent>

namespace tavik {

void WrapLabel::forget() const {
    heights_.fill({});
    next_ = 0;
}

int WrapLabel::heightForWidth(int width) const {
    // The style sheet's polish sets the font and the margins the height depends on.
    const_cast<WrapLabel*>(this)->ensurePolished();
    const Shape shape{text(), wordWrap(), margin(), indent(), alignment(), textFormat()};
    if (!(shape == shape_)) {
        shape_ = shape;
        forget();
    }
    for (const Remembered& remembered : heights_) {
        if (remembered.width == width) {
            return remembered.height;
        }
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
