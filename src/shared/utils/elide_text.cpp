#include "shared/utils/elide_text.h"

#include <QFontMetrics>
#include <QRegularExpression>

#include <algorithm>

namespace tavik {

const QRegularExpression& figurePattern() {
    // Digits in groups of a thin or no-break space, decimals after a comma or a point, or the
    // parts of a date; a sign before; standing on their own (not the digits of a word, "F2B").
    static const QRegularExpression pattern(
        QStringLiteral("(?<![\\w,./])(?:[+\\-\\x{2212}] "
                       "?)?\\d+(?:(?:/\\d+)+|(?:[\\x{00A0}\\x{202F}]\\d{3})*(?:[,.]\\d+)?)(?![\\w/])"));
    return pattern;
}

qsizetype cutOutsideFigures(const QString& text, qsizetype at) {
    for (QRegularExpressionMatchIterator it = figurePattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch figure = it.next();
        if (figure.capturedStart() >= at) {
            break;
        }
        if (at < figure.capturedEnd()) {
            return figure.capturedStart();
        }
    }
    return at;
}

QString elidedToFit(const QFontMetrics& metrics, const QString& text, int width) {
    if (metrics.horizontalAdvance(text) <= width) {
        return text;
    }
    const QString cut = metrics.elidedText(text, Qt::ElideRight, std::max(0, width));
    const QString kept = cut.endsWith(u'…') ? cut.chopped(1) : cut;
    if (kept.isEmpty() || !text.startsWith(kept)) {
        return cut;
    }
    const qsizetype at = cutOutsideFigures(text, kept.size());
    if (at == kept.size()) {
        return cut;
    }
    return text.left(at).trimmed() + u'…';
}

}  // namespace tavik
