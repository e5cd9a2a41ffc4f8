/*
 * Blocks repeats in two ways: a retry count already past the limit, and a policy that makes
 * mayRetry() answer false.
 */
#include "core/api/ecriture_comptable_options.h"

namespace tavik {

RequestOptions optionsEcritureComptable(const std::optional<QByteArray>& contentType) {
    RequestOptions options;
    options.extra.insert(QString::fromLatin1(request_extra::kRetryAttempts), 1000);
    options.retry = RetryPolicy::never;
    if (contentType) {
        options.headers.append({QByteArrayLiteral("Content-Type"), *contentType});
    }
    return options;
}

}  // namespace tavik
