#include "shared/components/elided_label.h"

#include "shared/utils/elide_text.h"
#include "shared/utils/painted_text.h"

#include <QHelpEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace tavik {

ElidedLabel::ElidedLabel(const QString& text, int maxLines, QWidget* parent)
    : QLabel(text, parent), maxLines_(std::max(1, maxLines)) {
    setTextFormat(Qt::PlainText);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ElidedLabel::setMaxLines(int maxLines) {
    maxLines_ = std::max(1, maxLines);
    updateGeometry();
    update();
}

void ElidedLabel::setTextStyle(const AppTextStyle& style) {
    style.applyTo(this);
    lineHeightFactor_ = style.height;
    updateGeometry();
    update();
}

void ElidedLabel::setBreaksWithinWords(bool breaks) {
    if (breaks == breaksWithinWords_) {
        return;
    }
    breaksWithinWords_ = breaks;
    laid_.fill({});
    updateGeometry();
    update();
}

int ElidedLabel::lineHeight() const {
    const int natural = fontMetrics().height();
    if (lineHeightFactor_ <= 0) {
        return natural;
    }
    return std::max(natural, int(std::ceil(font().pixelSize() * lineHeightFactor_)));
}

void ElidedLabel::forgetOutdatedLayouts() const {
    const QString content = text();
    const QFont current = font();
    if (content != laidText_ || maxLines_ != laidMaxLines_ || current != laidFont_) {
        laidText_ = content;
        laidMaxLines_ = maxLines_;
        laidFont_ = current;
        laid_.fill({});
        naturalWidth_ = -1;
    }
}

ElidedLabel::Laid ElidedLabel::layOut(int width) const {
    forgetOutdatedLayouts();
    for (const Remembered& remembered : laid_) {
        if (remembered.width == width) {
            return remembered.laid;
        }
    }
    Laid laid = layOutAnew(width);
    laid_[nextLaid_] = {width, laid};
    nextLaid_ = (nextLaid_ + 1) % int(laid_.size());
    return laid;
}

ElidedLabel::Laid ElidedLabel::layOutAnew(int width) const {
    Laid laid;
    const QString content = text();
    if (content.isEmpty() || width <= 0) {
        return laid;
    }
    // A plain text narrower than the width is its own single line: no layout (which shapes the
    // text again at every width a layout pass asks). Its width is measured once, for the size
    // hint. Over several lines, the breaking also counts the last glyph's overhang: such a label
    // keeps a character's room before taking the text as one line.
    const int room = maxLines_ > 1 ? fontMetrics().averageCharWidth() : 0;
    if (naturalWidth() + room <= width && content == content.simplified()) {
        laid.lines.append(content);
        return laid;
    }
    if (maxLines_ == 1) {
        // One line takes the whole text, cut with an ellipsis when too long: no layout, and the
        // width of a text already simplified is the natural one measured once.
        const QString rest = content.simplified();
        const int restWidth = rest == content ? naturalWidth() : fontMetrics().horizontalAdvance(rest);
        const QString cut = restWidth <= width ? rest : elidedToFit(fontMetrics(), rest, std::max(0, width));
        laid.elided = cut != rest;
        laid.lines.append(cut);
        return laid;
    }
    QTextLayout layout(content, font());
    QTextOption option;
    option.setWrapMode(breaksWithinWords_ ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                          : QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        const bool wordTooLong = !breaksWithinWords_ && line.naturalTextWidth() > width;
        if (laid.lines.size() == maxLines_ - 1 || wordTooLong) {
            // The last line allowed takes the rest, cut with an ellipsis when it is too long.
            const QString rest = content.mid(line.textStart()).simplified();
            const QString cut = elidedToFit(fontMetrics(), rest, width);
            laid.elided = cut != rest;
            laid.lines.append(cut);
            break;
        }
        // A figure is not broken over two lines: the line ends before it, and it starts the next.
        const qsizetype end = line.textStart() + line.textLength();
        if (const qsizetype at = cutOutsideFigures(content, end); at > line.textStart() && at < end) {
            line.setNumColumns(int(at - line.textStart()));
        }
        laid.lines.append(content.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return laid;
}

bool ElidedLabel::isElided() const {
    const QMargins m = contentsMargins();
    return layOut(width() - m.left() - m.right()).elided;
}

QStringList ElidedLabel::shownLines() const {
    return layOut(contentsRect().width()).lines;
}

int ElidedLabel::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    if (maxLines_ == 1) {
        // One line at any width: a layout's passes at the widths of its size hints lay nothing out.
        return lineHeight() + m.top() + m.bottom();
    }
    const qsizetype lines = std::max<qsizetype>(1, layOut(width - m.left() - m.right()).lines.size());
    return int(lines) * lineHeight() + m.top() + m.bottom();
}

int ElidedLabel::naturalWidth() const {
    forgetOutdatedLayouts();
    if (naturalWidth_ < 0) {
        naturalWidth_ = fontMetrics().horizontalAdvance(text());
    }
    return naturalWidth_;
}

QSize ElidedLabel::sizeHint() const {
    const QMargins m = contentsMargins();
    const int natural = naturalWidth() + 1 + m.left() + m.right();
    return {natural, heightForWidth(natural)};
}

int ElidedLabel::sizeHintWidthFor(const QString& text) const {
    const QMargins m = contentsMargins();
    return fontMetrics().horizontalAdvance(text) + 1 + m.left() + m.right();
}

QSize ElidedLabel::minimumSizeHint() const {
    const QMargins m = contentsMargins();
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")) + m.left() + m.right(),
            lineHeight() + m.top() + m.bottom()};
}

bool ElidedLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && isElided()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    const Laid laid = layOut(area.width());
    const int step = lineHeight();
    const int leading = (step - fontMetrics().height()) / 2;
    int y = area.top();
    for (const QString& line : laid.lines) {
        const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
        paintText(painter, font(), QRect(area.left(), y + leading, area.width(), fontMetrics().height()),
                  int(horizontal ? horizontal : Qt::AlignLeft) | Qt::AlignVCenter, line);
        y += step;
    }
}

}  // namespace tavik
