/*
 * Keeps the list of customer ids both in memory and in the preference store. `build` fetches the
 * store and loads the saved list; `addClientId` starts from the published value, publishes the new
 * list, then writes it through the same `store_`. A failure on either path is caught and logged.
 */
#include "features/client_web/state/current_and_past_client_ids_notifier.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "platform/storage/preference_store.h"
#include "platform/storage/preference_store_provider.h"

#include <stdexcept>

namespace tavik::client_web {

const AsyncNotifierProvider<CurrentAndPastClientIdsNotifier> currentAndPastClientIdsProvider{
    "currentAndPastClientIdsProvider"};

QCoro::Task<QStringList> CurrentAndPastClientIdsNotifier::build(Ref& ref) {
    store_ = ref.read(preferenceStoreProvider);
    QStringList ids;
    try {
        if (!store_) {
            throw std::runtime_error("preference store unavailable");
        }
        ids = store_->getStringList(kStoreKey).value_or(QStringList{});
    } catch (...) {
        ErrorReporter::log(
            QStringLiteral("currentAndPastClientIdsProvider: hydratation shared_preferences echouee"),
            log_names::kTavik, std::current_exception());
        ids.clear();
    }
    co_return ids;
}

void CurrentAndPastClientIdsNotifier::addClientId(const QString& clientId) {
    const AsyncValue<QStringList>& value = state();
    // A value that is still loading or carries an error counts as an empty list.
    QStringList candidates = value.hasValue() && !value.hasError() ? value.value() : QStringList{};
    candidates.prepend(clientId);
    QStringList next;
    // Prepending first and keeping the first occurrence moves a known id to the front: adding c to
    // a, b, c gives c, a, b. With five ids held, a new one pushes out the last.
    for (const QString& id : candidates) {
        if (!id.trimmed().isEmpty() && !next.contains(id)) {
            next << id;
        }
        if (next.size() == kMaxIds) {
            break;
        }
    }
    setData(next);
    try {
        if (!store_) {
            throw std::runtime_error("preference store unavailable");
        }
        store_->setStringList(kStoreKey, next);
    } catch (...) {
        ErrorReporter::log(
            QStringLiteral("currentAndPastClientIdsProvider: persistance shared_preferences echouee"),
            log_names::kTavik, std::current_exception());
    }
}

}  // namespace tavik::client_web
