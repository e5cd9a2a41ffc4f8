#pragma once

#include "platform/crash/crash_event.h"

#include <QString>
#include <QVariant>

#include <exception>
#include <optional>

// Removes personal data and secrets from what leaves the device or reaches a log.
namespace tavik {

inline constexpr qsizetype kScrubMaxLength = 2000;

// Hides the secrets the application holds (HeldSecrets), e-mail addresses, IP addresses, phone numbers,
// IBANs, web tokens, API keys, bearer credentials, the values of secret-looking keys (password, PIN, token,
// secret...), the secret token of links, every URL query value and the values quoted by failed type checks;
// then cuts the text to `maxLength` characters followed by "…".
QString scrubText(const QString& text, qsizetype maxLength = kScrubMaxLength);

// Only the secrets of scrubText (held secrets, tokens, keys, credentials, secret values, link tokens, query
// values), for the application's own log lines, which keep the rest for support.
QString redactSecrets(const QString& text);

// Whether a map key names a secret ("password", "pin_code", "access_token", "api_key"...).
bool isSecretKey(const QString& key);

// Texts through scrubText; maps and lists item by item (a secret key's value becomes
// "[Filtered]"); beyond depth 8 the whole value becomes "[Filtered]".
QVariant scrubValue(const QVariant& value, int depth = 0);

// "a=1&&b" -> "a=[Filtered]&b=[Filtered]": every value hidden, names kept.
QString filterQueryString(const QString& query);

Breadcrumb scrubBreadcrumb(Breadcrumb breadcrumb);
std::optional<Breadcrumb> scrubBreadcrumb(std::optional<Breadcrumb> breadcrumb);

// The text of an exception entry, rewritten for the thrown `error` (a parse error with its
// position, an invalid argument without its value) and scrubbed.
std::optional<QString> rewriteExceptionValue(const std::exception_ptr& error,
                                             const std::optional<QString>& text);

// Scrubs everything an event carries: exception texts, breadcrumbs, the request (kept: address,
// method, query names, fragment, User-Agent), extra data, contexts, tags, and the user (only the
// id is kept).
void scrubEvent(CrashEvent& event);

}  // namespace tavik
