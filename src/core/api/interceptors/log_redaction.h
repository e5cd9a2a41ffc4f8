#pragma once

// What the request log may show. Secrets never reach it: the Authorization and cookie headers,
// the values of body and query keys naming a password, PIN, secret or token, and every answer
// body of the sign-in and credential calls.

#include "core/api/api_request.h"
#include "core/utils/json.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace tavik::log_redaction {

inline constexpr char kMask[] = "***";

// A key whose value is a secret: one of its words (split at "_", "-", "." and camelCase humps)
// is password, passwd, pwd, passe, pin, secret, token, otp, cvc or cvv, or ends with password,
// secret or token ("accesstoken"); also "authorization", "cookie", and the links that grant
// access by themselves ("consent_url" of a bank's consent page, "download_url" of a document).
bool isSecretKey(QStringView key);
// Whether the value under `key` is hidden: a secret key's value, unless null or a flag.
bool masks(QStringView key, JsonView value);
// The value with every hidden value (see masks) replaced by "***", at any depth.
Json redacted(JsonView value);
// The path with the segments that are credentials in themselves masked: the token after
// "/hold-links/" (a guest's card-hold link). The rest, query included, as it was.
QString redactedPath(QStringView path);
// Sign-in, renewal and credential calls: their answers hold tokens and secrets.
bool isCredentialPath(QStringView path);

HttpHeaders redactedHeaders(const HttpHeaders& headers);
QueryParams redactedQuery(const QueryParams& query);
// A body for the log: JSON redacted and cut to `maxChars`; anything else only as its size.
QString describeBody(const QByteArray& body, QByteArrayView contentType, qsizetype maxChars = 2000);
QString describeBody(const RequestBody& body, qsizetype maxChars = 2000);

}  // namespace tavik::log_redaction
