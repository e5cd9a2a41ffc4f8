#include "core/utils/decimal_text.h"

#include <QString>
#include <QVarLengthArray>

namespace tavik {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Moves `at` past the ASCII digits that start there; how many it passed.
qsizetype skipDigits(QStringView text, qsizetype& at) {
    const qsizetype start = at;
    while (at < text.size() && isAsciiDigit(text[at])) {
        ++at;
    }
    return at - start;
}

// Whether `text` is a number in standard notation: an optional sign, digits with an optional
// fraction after the point (or a fraction alone), then an optional exponent. A single line feed
// may end the text: the rule has always let one through there (the number is read without it).
bool isStandardNotation(QStringView text) {
    qsizetype at = 0;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
        ++at;
    }
    const qsizetype whole = skipDigits(text, at);
    qsizetype fraction = 0;
    if (at < text.size() && text[at] == u'.') {
        ++at;
        fraction = skipDigits(text, at);
    }
    if (whole == 0 && fraction == 0) {
        return false;
    }
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        ++at;
        if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
            ++at;
        }
        if (skipDigits(text, at) == 0) {
            return false;
        }
    }
    return at == text.size() || (at + 1 == text.size() && text[at] == u'\n');
}

}  // namespace

std::optional<double> parseDecimalText(QStringView text) {
    if (!isStandardNotation(text)) {
        return std::nullopt;
    }
    // Nothing beyond the range of a double.
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> parseTypedDecimal(QStringView text) {
    const QStringView trimmed = text.trimmed();
    // Every comma is read as a point: a text with two of them, or a comma and a point, is refused
    // as "1.2.3" is. A typed number fits the buffer: no allocation.
    QVarLengthArray<QChar, 64> normalized(trimmed.begin(), trimmed.end());
    for (QChar& c : normalized) {
        if (c == u',') {
            c = u'.';
        }
    }
    const QStringView number(normalized.constData(), normalized.size());
    return parseDecimalText(number);
}

}  // namespace tavik
