#pragma once

// Tokens shaped like the server's (header.payload.signature, base64url without padding).

#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace tavik::test {

inline QString tokenWithPayload(const QByteArray& payloadJson) {
    const auto part = [](const QByteArray& bytes) {
        return QString::fromLatin1(
            bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    };
    return part(R"({"alg":"HS256","typ":"JWT"})") + u'.' + part(payloadJson) + u'.' + part("signature");
}

inline QString tokenWithClaims(const QJsonObject& claims) {
    return tokenWithPayload(QJsonDocument(claims).toJson(QJsonDocument::Compact));
}

// A token issued at `issuedAt` that expires at `expiresAt`; `subject` tells tokens apart.
inline QString jwt(const QDateTime& issuedAt, const QDateTime& expiresAt, const QString& subject = "u") {
    return tokenWithClaims(QJsonObject{{"sub", subject},
                                       {"iat", qint64(issuedAt.toSecsSinceEpoch())},
                                       {"exp", qint64(expiresAt.toSecsSinceEpoch())}});
}

}  // namespace tavik::test
