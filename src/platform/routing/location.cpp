/*
 * Splits absolute locations into path, segments and query, and builds query strings in the same
 * form. parseLocation cuts off the fragment, then the query, then divides the path, and decodes
 * only pieces already separated. Encoding on the way out mirrors the decoding done by parseQuery.
 */
#include "platform/routing/location.h"

#include <QUrl>

namespace tavik {

namespace {

QString decodePercent(const QString& text) {
    if (!text.contains(u'%')) {
        return text;
    }
    return QUrl::fromPercentEncoding(text.toUtf8());
}

QString decodeQueryComponent(QString text) {
    // "+" has to be replaced before percent-decoding: "a%2Bb+c" reads as "a+b c", whereas the
    // other order would turn the encoded plus into a space as well.
    text.replace(u'+', u' ');
    return decodePercent(text);
}

QueryItems parseQuery(const QString& rawQuery) {
    QueryItems items;
    for (const QString& piece : rawQuery.split(u'&', Qt::SkipEmptyParts)) {
        // Only the first "=" divides, so "k=a=b" gives "k" and "a=b". Repeated keys stay separate
        // items.
        const qsizetype eq = piece.indexOf(u'=');
        if (eq < 0) {
            items.append({decodeQueryComponent(piece), QString()});
        } else {
            items.append({decodeQueryComponent(piece.left(eq)), decodeQueryComponent(piece.mid(eq + 1))});
        }
    }
    return items;
}

}  // namespace

QString ParsedLocation::location() const {
    return rawQuery.isEmpty() ? path : path + u'?' + rawQuery;
}

std::optional<ParsedLocation> parseLocation(const QString& location) {
    if (!location.startsWith(u'/')) {
        return std::nullopt;
    }
    QString rest = location;
    // Cut before "?" is looked for: "/a#b?c" has the path "/a" and no query.
    const qsizetype hash = rest.indexOf(u'#');
    if (hash >= 0) {
        rest.truncate(hash);
    }
    ParsedLocation parsed;
    const qsizetype question = rest.indexOf(u'?');
    if (question >= 0) {
        parsed.rawQuery = rest.mid(question + 1);
        rest.truncate(question);
    }

    // Raw segments are split before decoding, so an encoded "/" stays inside its parameter.
    // Empty segments ("//", a trailing slash) are ignored and dot segments resolved as a browser
    // would, so "/a/./b/" and "/a/b" are the same location.
    QStringList raw;
    for (const QString& segment : rest.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == u".") {
            continue;
        }
        if (segment == u"..") {
            // At the root ".." has nothing to remove, so "/../a" becomes "/a".
            if (!raw.isEmpty()) {
                raw.removeLast();
            }
            continue;
        }
        raw.append(segment);
    }
    parsed.path = u'/' + raw.join(u'/');
    parsed.segments.reserve(raw.size());
    for (const QString& segment : raw) {
        parsed.segments.append(decodePercent(segment));
    }
    parsed.query = parseQuery(parsed.rawQuery);
    return parsed;
}

QString encodeQueryComponent(const QString& value) {
    // Spaces are left out of the encoding so that they can become "+"; a literal plus is "%2B" by
    // then, so the two stay distinct.
    return QString::fromLatin1(QUrl::toPercentEncoding(value, " ")).replace(u' ', u'+');
}

QString buildQueryString(const QueryItems& items) {
    QStringList pieces;
    pieces.reserve(items.size());
    for (const auto& [key, value] : items) {
        pieces.append(encodeQueryComponent(key) + u'=' + encodeQueryComponent(value));
    }
    return pieces.join(u'&');
}

}  // namespace tavik
