#include "core/auth/token_decoder.h"

#include <QByteArray>

#include <cmath>
#include <limits>

namespace tavik {

namespace {

// Beyond this many seconds an instant no longer fits QDateTime's range in milliseconds.
constexpr double kMaxClaimSeconds = 9.0e12;

}  // namespace

std::optional<Json> TokenDecoder::decodeClaims(const QString& token) const {
    const QStringList parts = token.split(u'.');
    if (parts.size() != 3) {
        return std::nullopt;
    }
    QByteArray payload = parts.at(1).toLatin1();
    // Tokens drop the base64 padding; put it back before decoding.
    while (payload.size() % 4 != 0) {
        payload.append('=');
    }
    const auto decoded = QByteArray::fromBase64Encoding(
        payload, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    try {
        Json claims = Json::parse(decoded.decoded);
        if (!claims.isObject()) {
            return std::nullopt;
        }
        return claims;
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

std::optional<qint64> claimMillis(JsonView claim) {
    if (!claim.isNumber()) {
        return std::nullopt;
    }
    try {
        if (claim.isInteger()) {
            const std::int64_t seconds = claim.toInt64();
            if (std::abs(static_cast<double>(seconds)) > kMaxClaimSeconds) {
                return std::nullopt;
            }
            return static_cast<qint64>(seconds) * 1000;
        }
        const double seconds = claim.toDouble();
        if (!std::isfinite(seconds) || std::abs(seconds) > kMaxClaimSeconds) {
            return std::nullopt;
        }
        return static_cast<qint64>(std::llround(seconds * 1000.0));
    } catch (const JsonError&) {
        // An integer beyond 64 bits.
        return std::nullopt;
    }
}

std::optional<QDateTime> TokenDecoder::readExpiry(const QString& token) const {
    const std::optional<Json> claims = decodeClaims(token);
    if (!claims) {
        return std::nullopt;
    }
    const std::optional<qint64> millis = claimMillis((*claims)["exp"]);
    if (!millis) {
        return std::nullopt;
    }
    return QDateTime::fromMSecsSinceEpoch(*millis, Qt::UTC);
}

bool TokenDecoder::isExpired(const QString& token, const QDateTime& now) const {
    const std::optional<QDateTime> expiry = readExpiry(token);
    return !expiry || now > *expiry;
}

}  // namespace tavik
