/*
 * Finds headers, writes JSON as compact text and takes request bodies apart for the local server.
 * Names are compared through sameHeaderName() throughout, for the request's own headers and for
 * those of a multipart part alike. json() and multipart() parse the body anew on each call and
 * keep nothing, so a handler that needs the result twice should hold on to it.
 */
#include "local_http/http_exchange.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace tavik::local_http {

namespace {

// Tells a header sent with an empty value from one not sent; headerValue() returns an empty array
// for both.
bool hasHeaderNamed(const HeaderList& headers, QByteArrayView name) {
    for (const auto& header : headers) {
        if (sameHeaderName(header.first, name)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool sameHeaderName(QByteArrayView a, QByteArrayView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QByteArray headerValue(const HeaderList& headers, QByteArrayView name) {
    for (const auto& [key, value] : headers) {
        if (sameHeaderName(key, name)) {
            return value;
        }
    }
    return {};
}

// Looks through every header of that name, as a list may be spread over several. "Connection:
// keep-alive, Upgrade" holds the token "upgrade": the split gives " Upgrade", trimmed and compared
// whole, so "Upgrade-X" would not match.
bool headerHasToken(const HeaderList& headers, QByteArrayView name, QByteArrayView token) {
    for (const auto& [key, value] : headers) {
        if (!sameHeaderName(key, name)) {
            continue;
        }
        for (const QByteArray& part : value.split(',')) {
            if (sameHeaderName(part.trimmed(), token)) {
                return true;
            }
        }
    }
    return false;
}

QByteArray compactJson(const QJsonValue& value) {
    if (value.isObject()) {
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    }
    if (value.isArray()) {
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    }
    // QJsonDocument only writes objects and arrays: wrap the scalar and unwrap it.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // Compact output has no spaces or line end, so the brackets are exactly the first and last
    // bytes: 42 is written as [42], and the 2 bytes from index 1 are 42.
    return wrapped.mid(1, wrapped.size() - 2);
}

// The slash in front goes on before those at the end come off, so "api//" becomes "/api" and "/"
// alone becomes empty.
QString normalisedPrefix(QString prefix) {
    if (!prefix.isEmpty() && !prefix.startsWith(u'/')) {
        prefix.prepend(u'/');
    }
    while (prefix.endsWith(u'/')) {
        prefix.chop(1);
    }
    return prefix;
}

QByteArray HttpRequest::header(QByteArrayView name) const {
    return headerValue(headers, name);
}

bool HttpRequest::hasHeader(QByteArrayView name) const {
    return hasHeaderNamed(headers, name);
}

QString HttpRequest::queryItem(const QString& key) const {
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

bool HttpRequest::hasQueryItem(const QString& key) const {
    return query.hasQueryItem(key);
}

// Undefined sets a body that failed to parse apart from an empty object; jsonObject() turns both,
// and an array too, into an empty object.
QJsonValue HttpRequest::json() const {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        return QJsonValue(QJsonValue::Undefined);
    }
    if (document.isArray()) {
        return document.array();
    }
    return document.object();
}

QList<MultipartPart> HttpRequest::multipart() const {
    static const QRegularExpression boundaryRx(QString::fromLatin1(R"rx(boundary="?([^";]+)"?)rx"),
                                               QRegularExpression::CaseInsensitiveOption);
    // The name must follow the start or a semicolon, else name= would also match inside filename=.
    // The rx marks are needed because the pattern itself holds a parenthesis followed by a quote,
    // which would end a plain raw string.
    static const QRegularExpression nameRx(QString::fromLatin1(R"rx((?:^|;)\s*name="([^"]*)")rx"));
    static const QRegularExpression fileNameRx(QString::fromLatin1(R"rx((?:^|;)\s*filename="([^"]*)")rx"));

    const QString contentType = QString::fromLatin1(header("Content-Type"));
    if (!contentType.startsWith(u"multipart/", Qt::CaseInsensitive)) {
        return {};
    }
    const QRegularExpressionMatch boundaryMatch = boundaryRx.match(contentType);
    if (!boundaryMatch.hasMatch()) {
        return {};
    }
    const QByteArray delimiter = "--" + boundaryMatch.captured(1).toLatin1();
    QList<MultipartPart> parts;
    qsizetype pos = body.indexOf(delimiter);
    if (pos < 0) {
        return {};
    }
    pos += delimiter.size();
    // After a delimiter, "--" marks the end of the body and a line break the start of a part. With
    // boundary X, "--X" at 0 puts pos at 3, and the line break moves it to 5, the part's first
    // byte.
    while (body.mid(pos, 2) != "--") {
        if (body.mid(pos, 2) == "\r\n") {
            pos += 2;
        }
        // The line break before a delimiter belongs to the delimiter, so it stays out of the
        // part's body. A last part with no delimiter after it is dropped.
        const qsizetype next = body.indexOf(QByteArray("\r\n" + delimiter), pos);
        if (next < 0) {
            break;
        }
        const QByteArray raw = body.mid(pos, next - pos);
        pos = next + 2 + delimiter.size();

        MultipartPart part;
        const qsizetype headEnd = raw.indexOf("\r\n\r\n");
        const QByteArray head = headEnd < 0 ? QByteArray() : raw.left(headEnd);
        part.body = headEnd < 0 ? raw : raw.mid(headEnd + 4);
        // Splitting at the line feed leaves a carriage return on each line, which trimmed() takes
        // off the value.
        for (const QByteArray& line : head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0) {
                part.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
            }
        }
        const QString disposition = QString::fromUtf8(headerValue(part.headers, "Content-Disposition"));
        part.name = nameRx.match(disposition).captured(1);
        part.fileName = fileNameRx.match(disposition).captured(1);
        part.contentType = headerValue(part.headers, "Content-Type");
        parts.append(part);
    }
    return parts;
}

}  // namespace tavik::local_http
