#include "shared/components/wrap_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMovie>
#include <QStyle>
#include <QTextDocument>
#include <QtMath>

#include <cmath>

namespace tavik {

void WrapLabel::forget() const {
    heights_.fill({});
    next_ = 0;
    oneLine_ = {};
    shaped_.reset();
    sizeHint_ = QSize();
    minimumSizeHint_ = QSize();
}

void WrapLabel::refresh() const {
    // The style sheet's polish sets the font and the margins the sizes depend on.
    const_cast<WrapLabel*>(this)->ensurePolished();
    const Shape shape{text(),          wordWrap(),     margin(),    indent(),    minimumWidth(),
                      minimumHeight(), maximumWidth(), alignment(), textFormat()};
    if (!(shape == shape_)) {
        shape_ = shape;
        forget();
    }
}

bool WrapLabel::measuresAsPlainText() const {
    // The cases QLabel measures through a text document or with extra room of its own, and the
    // texts only drawText lays out.
    if (textFormat() == Qt::RichText || textFormat() == Qt::MarkdownText ||
        (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()))) {
        return false;
    }
    // A plain text that may be selected is measured through a text document, whose sizes are
    // those of the shaped text but for the preferred one (sizeForWidth answers it as the document
    // gives it) and for a text that does not wrap (left to QLabel); an editable text is QLabel's.
    // Links are a rich text's only, so the default flag that follows them changes nothing.
    if ((textInteractionFlags() & Qt::TextEditable) || (measuresAsDocument() && !wordWrap())) {
        return false;
    }
    return indent() <= 0 && frameWidth() == 0 && buddy() == nullptr && pixmap().isNull() &&
           movie() == nullptr && !(alignment() & Qt::AlignJustify) && ShapedText::measures(text());
}

bool WrapLabel::measuresAsDocument() const {
    return textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

QSize WrapLabel::documentSize() const {
    // As a text document adjusts its size to a wrapped text: laid out 80 "x" wide, then at a
    // width that gives the text a shape of about five by three, or failing that of two by one, then
    // at the width its widest line took there. The document's width is that of its text or of its
    // page, whichever is the wider.
    if (!shaped_) {
        shaped_ = ShapedText::shared(font(), text(), wordWrap());
    }
    const auto sizeAt = [this](qreal width) {
        const QSizeF size = shaped_->exactSizeAt(width);
        return QSizeF(std::max(width, size.width()), size.height());
    };
    const int most = QFontMetrics(font()).horizontalAdvance(u'x') * 80;
    int width = most;
    QSizeF size = sizeAt(width);
    if (size.width() != 0) {
        int root = int(std::sqrt(double(uint(5 * size.height() * size.width() / 3))));
        width = std::min(root, most);
        size = sizeAt(width);
        if (root * 3 < 5 * size.height()) {
            root = int(std::sqrt(double(uint(2 * size.height() * size.width()))));
            width = std::min(root, most);
        }
    }
    const QSizeF ideal = sizeAt(shaped_->exactSizeAt(width).width());
    return QSize(qCeil(ideal.width()), qCeil(ideal.height()));
}

int WrapLabel::unwrappedWidthFor(int width) const {
    // What QLabel leaves to the text of a given width: its minimum width, then less its margins.
    if (minimumWidth() > 0) {
        width = std::max(width, minimumWidth());
    }
    const QMargins room = contentsMargins();
    return width - 2 * margin() - room.left() - room.right();
}

QSize WrapLabel::textSize(int width) const {
    if (!shaped_) {
        shaped_ = ShapedText::shared(font(), text(), wordWrap());
    }
    return shaped_->sizeAt(width);
}

QSize WrapLabel::sizeForWidth(int width) const {
    // As QLabel sizes a plain text: a preferred width tries the width of 80 average characters,
    // then half and a quarter of it while the text stays short there.
    if (minimumWidth() > 0) {
        width = std::max(width, minimumWidth());
    }
    const QMargins room = contentsMargins();
    const int extra = 2 * margin();
    if (width < 0 && measuresAsDocument()) {
        const QSize size = documentSize();
        return QSize(size.width() + extra + room.left() + room.right(),
                     size.height() + extra + room.top() + room.bottom())
            .expandedTo(minimumSize());
    }
    const bool tryWidth = width < 0 && wordWrap();
    const QFontMetrics metrics = fontMetrics();
    if (tryWidth) {
        width = std::min(metrics.averageCharWidth() * 80, maximumWidth());
    } else if (width < 0) {
        width = 2000;
    }
    width -= extra + room.left() + room.right();
    QSize size = textSize(width);
    if (tryWidth && size.height() < 4 * metrics.lineSpacing() && size.width() > width / 2) {
        size = textSize(width / 2);
    }
    if (tryWidth && size.height() < 2 * metrics.lineSpacing() && size.width() > width / 4) {
        size = textSize(width / 4);
    }
    return QSize(size.width() + extra + room.left() + room.right(),
                 size.height() + extra + room.top() + room.bottom())
        .expandedTo(minimumSize());
}

QSize WrapLabel::minimumSizeHint() const {
    refresh();
    if (!measuresAsPlainText()) {
        return QLabel::minimumSizeHint();
    }
    if (!minimumSizeHint_.isValid()) {
        // QLabel's hints: the preferred size, then the widest word by the one-line height.
        sizeHint_ = sizeForWidth(-1);
        minimumSizeHint_ = QSize(sizeForWidth(0).width(),
                                 std::min(sizeForWidth(QWIDGETSIZE_MAX).height(), sizeHint_.height()));
    }
    return minimumSizeHint_;
}

QSize WrapLabel::sizeHint() const {
    refresh();
    if (!measuresAsPlainText()) {
        return QLabel::sizeHint();
    }
    if (!sizeHint_.isValid()) {
        (void)minimumSizeHint();
    }
    return sizeHint_;
}

int WrapLabel::heightForWidth(int width) const {
    refresh();
    for (const Remembered& remembered : heights_) {
        if (remembered.width == width) {
            return remembered.height;
        }
    }
    const bool plain = measuresAsPlainText();
    if (oneLine_.width == -1) {
        oneLine_.width = -2;
        if (wordWrap() && plain) {
            const QSize unwrapped = textSize(QWIDGETSIZE_MAX);
            // A last glyph whose ink runs past its advance makes the line break earlier.
            oneLine_.width = unwrapped.width() - std::min(0, fontMetrics().minRightBearing()) + 1;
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
    const int height = plain ? sizeForWidth(width).height() : QLabel::heightForWidth(width);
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
