/*
 * Turns claims into signed text and back. Issuing and checking both compute the signature through
 * the same sign method, over the encoded header and payload, so a token passes only under the key
 * it was issued with. The expiry check is a layer on top of the signature check, and the caller
 * supplies the clock for both issuing and expiry.
 */
#include "backend/demo_tokens.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace tavik::demo {

namespace {

constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray randomBytes(int count) {
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes;
}

}  // namespace

DemoTokens::DemoTokens() : key_(randomBytes(32)) {}

// The 32 bytes of the HMAC become 43 characters, the padding being left out.
QByteArray DemoTokens::sign(const QByteArray& headerAndPayload) const {
    return QMessageAuthenticationCode::hash(headerAndPayload, key_, QCryptographicHash::Sha256)
        .toBase64(kBase64Url);
}

// An "iat" or "exp" already in the claims is overwritten.
QString DemoTokens::issue(QJsonObject claims, std::chrono::seconds lifetime, const QDateTime& now) const {
    claims.insert(QStringLiteral("iat"), qint64(now.toSecsSinceEpoch()));
    claims.insert(QStringLiteral("exp"), qint64(now.toSecsSinceEpoch() + lifetime.count()));
    const QByteArray header = QByteArray(R"({"alg":"HS256","typ":"JWT"})").toBase64(kBase64Url);
    const QByteArray payload = QJsonDocument(claims).toJson(QJsonDocument::Compact).toBase64(kBase64Url);
    const QByteArray signedPart = header + '.' + payload;
    return QString::fromLatin1(signedPart + '.' + sign(signedPart));
}

std::optional<QJsonObject> DemoTokens::verify(const QString& token, const QDateTime& now) const {
    std::optional<QJsonObject> claims = verifySignature(token);
    // A missing "exp" reads as 0 and so counts as expired. The limit itself is excluded: issued at
    // 1000 for 60 seconds, a token passes at 1059 but not at 1060.
    if (claims && claims->value(QStringLiteral("exp")).toInteger(0) <= now.toSecsSinceEpoch()) {
        return std::nullopt;
    }
    return claims;
}

std::optional<QJsonObject> DemoTokens::verifySignature(const QString& token) const {
    const QByteArray bytes = token.toLatin1();
    const QList<QByteArray> parts = bytes.split('.');
    if (parts.size() != 3) {
        return std::nullopt;
    }
    const QByteArray expected = sign(parts[0] + '.' + parts[1]);
    // Compared whole, whatever the first difference, so that timing tells nothing.
    if (expected.size() != parts[2].size()) {
        return std::nullopt;
    }
    char difference = 0;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // Gathers the differing bits, so it stays 0 only when all the bytes match.
        difference |= char(expected[i] ^ parts[2][i]);
    }
    if (difference != 0) {
        return std::nullopt;
    }
    const auto decoded = QByteArray::fromBase64Encoding(parts[1], kBase64Url);
    if (!decoded) {
        return std::nullopt;
    }
    // A payload that is no JSON object gives empty claims rather than none; verify then refuses
    // them for want of "exp".
    return QJsonDocument::fromJson(*decoded).object();
}

QString DemoTokens::opaque() {
    return QString::fromLatin1(randomBytes(32).toBase64(kBase64Url));
}

}  // namespace tavik::demo
