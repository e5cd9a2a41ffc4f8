#pragma once

// The conditions of sale are written in a small Markdown subset: "# " and "## " headings, "- "
// list items, paragraphs separated by blank lines, **bold** and *italic* runs. Anything else is
// paragraph text; unmatched asterisks stay as written. The parser never fails.

#include <QList>
#include <QString>

namespace tavik {

// A run of text with one style.
struct ConditionsSpan {
    QString text{};
    bool bold = false;
    bool italic = false;

    QString toString() const;
    bool operator==(const ConditionsSpan&) const = default;
};

enum class ConditionsBlockKind { heading1, heading2, paragraph, listItem };

struct ConditionsBlock {
    ConditionsBlockKind kind = ConditionsBlockKind::paragraph;
    QList<ConditionsSpan> spans{};

    // The spans' texts joined.
    QString plainText() const;
    QString toString() const;
    bool operator==(const ConditionsBlock&) const = default;
};

// The blocks of a whole text, line by line. A paragraph's lines are joined by a "\n" span.
QList<ConditionsBlock> parseConditionsMarkdown(const QString& text);
// The styled runs of one line or heading: bold first, then italic inside and between.
QList<ConditionsSpan> parseConditionsInline(const QString& text);

}  // namespace tavik
