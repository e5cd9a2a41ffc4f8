#include "core/conditions/conditions_markdown.h"

#include <QRegularExpression>
#include <QStringList>

namespace tavik {

namespace {

const QRegularExpression& boldPattern() {
    static const QRegularExpression pattern(QStringLiteral(R"(\*\*(.+?)\*\*)"));
    return pattern;
}

// A single asterisk on each side, neither preceded nor followed by another one.
const QRegularExpression& italicPattern() {
    static const QRegularExpression pattern(QStringLiteral(R"((?<!\*)\*(?!\*)(.+?)(?<!\*)\*(?!\*))"));
    return pattern;
}

QList<ConditionsSpan> parseItalic(const QString& text) {
    QList<ConditionsSpan> spans;
    if (text.isEmpty()) {
        return spans;
    }
    qsizetype from = 0;
    auto plain = [&](qsizetype end) {
        if (end > from) {
            spans.append(ConditionsSpan{.text = text.mid(from, end - from)});
        }
    };
    auto it = italicPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        plain(m.capturedStart());
        spans.append(ConditionsSpan{.text = m.captured(1), .italic = true});
        from = m.capturedEnd();
    }
    plain(text.size());
    return spans;
}

const char* kindName(ConditionsBlockKind kind) {
    switch (kind) {
        case ConditionsBlockKind::heading1:
            return "heading1";
        case ConditionsBlockKind::heading2:
            return "heading2";
        case ConditionsBlockKind::paragraph:
            return "paragraph";
        case ConditionsBlockKind::listItem:
            return "listItem";
    }
    return "paragraph";
}

}  // namespace

QString ConditionsSpan::toString() const {
    return QStringLiteral("ConditionsSpan(text: %1, bold: %2, italic: %3)")
        .arg(text, bold ? QStringLiteral("true") : QStringLiteral("false"),
             italic ? QStringLiteral("true") : QStringLiteral("false"));
}

QString ConditionsBlock::plainText() const {
    QString text;
    for (const ConditionsSpan& span : spans) {
        text += span.text;
    }
    return text;
}

QString ConditionsBlock::toString() const {
    return QStringLiteral("ConditionsBlock(kind: %1, plainText: %2)")
        .arg(QLatin1StringView(kindName(kind)), plainText());
}

QList<ConditionsSpan> parseConditionsInline(const QString& text) {
    QList<ConditionsSpan> spans;
    qsizetype from = 0;
    auto it = boldPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        spans += parseItalic(text.mid(from, m.capturedStart() - from));
        for (ConditionsSpan span : parseItalic(m.captured(1))) {
            span.bold = true;
            spans.append(span);
        }
        from = m.capturedEnd();
    }
    spans += parseItalic(text.mid(from));
    if (spans.isEmpty()) {
        spans.append(ConditionsSpan{.text = text});
    }
    return spans;
}

QList<ConditionsBlock> parseConditionsMarkdown(const QString& text) {
    QList<ConditionsBlock> blocks;
    QStringList pending;
    auto flush = [&] {
        if (pending.isEmpty()) {
            return;
        }
        ConditionsBlock paragraph{.kind = ConditionsBlockKind::paragraph};
        for (qsizetype i = 0; i < pending.size(); ++i) {
            if (i > 0) {
                paragraph.spans.append(ConditionsSpan{.text = QStringLiteral("\n")});
            }
            paragraph.spans += parseConditionsInline(pending.at(i));
        }
        blocks.append(paragraph);
        pending.clear();
    };
    auto single = [&](ConditionsBlockKind kind, const QString& rest) {
        flush();
        blocks.append(ConditionsBlock{.kind = kind, .spans = parseConditionsInline(rest)});
    };

    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = normalised.split(u'\n');
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty()) {
            flush();
        } else if (line.startsWith(QLatin1StringView("## "))) {
            single(ConditionsBlockKind::heading2, line.mid(3));
        } else if (line.startsWith(QLatin1StringView("# "))) {
            single(ConditionsBlockKind::heading1, line.mid(2));
        } else if (line.startsWith(QLatin1StringView("- "))) {
            single(ConditionsBlockKind::listItem, line.mid(2));
        } else {
            pending.append(line);
        }
    }
    flush();
    return blocks;
}

}  // namespace tavik
