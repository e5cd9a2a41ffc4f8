#pragma once

// Reads the claims of the access tokens the server issues (three dot-separated parts, the middle
// one a base64url JSON object) to schedule renewals. Signatures are not checked: the server stays
// the judge of a token's validity.

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik {

class TokenDecoder {
  public:
    // The claims object, or nothing for a token that does not decode to a JSON object.
    std::optional<Json> decodeClaims(const QString& token) const;
    // The `exp` claim (seconds since the epoch, integer or real) as a UTC instant.
    std::optional<QDateTime> readExpiry(const QString& token) const;
    // Expired when `now` is strictly after the expiry; a token without a readable expiry counts
    // as expired.
    bool isExpired(const QString& token, const QDateTime& now) const;
};

// A numeric claim read as milliseconds since the epoch: an integer times 1000, a real times 1000
// rounded to the nearest integer; anything else (text, missing, out of range) gives nothing.
std::optional<qint64> claimMillis(JsonView claim);

}  // namespace tavik
