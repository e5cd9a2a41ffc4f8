#include "features/staff/help/widgets/help_markdown.h"

#include <QFontInfo>
#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>

namespace tavik::help {

QString helpMarkdownHtml(const QString& markdown, const QFont& font, double lineHeight) {
    QTextDocument document;
    document.setDefaultFont(font);
    document.setMarkdown(markdown);
    // A label reads Markdown at the font's own tight spacing; the height is set per block and the
    // text handed over as HTML, which keeps it. A paragraph or list that follows another block is
    // set off from it, as the reader does not.
    const qreal gap = QFontInfo(font).pixelSize() * 0.6;
    QTextCursor cursor(&document);
    QTextBlock previous;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format;
        format.setLineHeight(lineHeight * 100, QTextBlockFormat::ProportionalHeight);
        // Items of a list, nested ones included, stay together.
        const bool sameList = previous.isValid() && block.textList() && previous.textList();
        const bool sameCode = previous.isValid() && block.blockFormat().nonBreakableLines() &&
                              previous.blockFormat().nonBreakableLines();
        if (previous.isValid() && !sameList && !sameCode) {
            format.setTopMargin(std::max(block.blockFormat().topMargin(), gap));
        }
        cursor.setPosition(block.position());
        cursor.mergeBlockFormat(format);
        previous = block;
    }
    return document.toHtml();
}

QLabel* helpMarkdownLabel(const QString& markdown, const AppTextStyle& style, const QColor& muted,
                          QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setLayoutDirection(Qt::LeftToRight);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    style.applyTo(label);
    QPalette palette = label->palette();
    palette.setColor(QPalette::PlaceholderText, muted);
    label->setPalette(palette);
    label->setText(helpMarkdownHtml(markdown, label->font(), kHelpMarkdownLineHeight));
    return label;
}

}  // namespace tavik::help
