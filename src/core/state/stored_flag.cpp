/*
 * Wraps the preference store's boolean access so that a missing store or a store call that throws
 * does not interrupt the notifier using it.
 */
#include "core/state/stored_flag.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "platform/storage/preference_store.h"

namespace tavik {

std::optional<bool> readStoredFlag(PreferenceStore* store, const QString& key,
                                   const QString& failureMessage) {
    if (!store) {
        return std::nullopt;
    }
    try {
        return store->getBool(key);
    } catch (...) {
        ErrorReporter::log(failureMessage, log_names::kTavik, std::current_exception());
    }
    return std::nullopt;
}

// Without a store the value is dropped and nothing is logged. After a failed write the caller is
// not told, so its own state may differ from the stored one.
void writeStoredFlag(PreferenceStore* store, const QString& key, bool value, const QString& failureMessage) {
    if (!store) {
        return;
    }
    try {
        store->setBool(key, value);
    } catch (...) {
        ErrorReporter::log(failureMessage, log_names::kTavik, std::current_exception());
    }
}

}  // namespace tavik
