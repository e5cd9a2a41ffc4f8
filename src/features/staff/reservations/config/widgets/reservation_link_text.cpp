/*
 * Shows a link as read-only selectable text whose height follows its width. setLink replaces the
 * text and drops the cached line count, and the layout then asks for a height. Both size hints and
 * heightForWidth go through shownLinesAt, which wraps the text off screen and remembers the last
 * width it measured.
 */
#include "features/staff/reservations/config/widgets/reservation_link_text.h"

#include "theme/app_text_styles.h"

#include <QFontMetrics>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace tavik::reservations {

namespace {
constexpr int kMostLinesShown = 2;
}

ReservationLinkText::ReservationLinkText(const AppTextStyle& style, QWidget* parent) : QTextEdit(parent) {
    style.applyTo(this);
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::NoContextMenu);
    // shownLinesAt measures the whole width inside the contents margins, so a document margin
    // would wrap the real text earlier than counted.
    document()->setDocumentMargin(0);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ReservationLinkText::setLink(const QString& link) {
    // Setting the same text again would lose the user's selection.
    if (link == toPlainText()) {
        return;
    }
    setPlainText(link);
    // The cached count belongs to the old text; -1 makes the next real width measure again.
    measuredWidth_ = -1;
    updateGeometry();
}

int ReservationLinkText::shownLinesAt(int width) const {
    if (width == measuredWidth_) {
        return measuredLines_;
    }
    const QString text = toPlainText();
    int lines = 1;
    // An empty link or a width of zero or less keeps one line, so the field never collapses.
    if (!text.isEmpty() && width > 0) {
        QTextLayout layout(text, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        lines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++lines;
        }
        layout.endLayout();
    }
    measuredWidth_ = width;
    // A link wrapping to 5 lines counts as 2. With a line spacing of 18 and no margins,
    // heightForWidth then gives 2 * 18 + 2 = 38.
    measuredLines_ = std::clamp(lines, 1, kMostLinesShown);
    return measuredLines_;
}

int ReservationLinkText::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    return shownLinesAt(width - m.left() - m.right()) * fontMetrics().lineSpacing() + m.top() + m.bottom() +
           2;
}

QSize ReservationLinkText::sizeHint() const {
    const QMargins m = contentsMargins();
    const int natural = fontMetrics().horizontalAdvance(toPlainText()) + 4 + m.left() + m.right();
    return {natural, heightForWidth(natural)};
}

QSize ReservationLinkText::minimumSizeHint() const {
    return {fontMetrics().averageCharWidth() * 8, heightForWidth(fontMetrics().averageCharWidth() * 8)};
}

}  // namespace tavik::reservations
