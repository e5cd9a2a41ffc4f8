/*
 * Holds the two lists behind the table filter, one fetched from the server and one read from the
 * device's preferences. The first starts empty and is filled only by `load()`, while the second is
 * read from storage as soon as it is built. Errors are caught and recorded here, so callers see a
 * list in every case.
 */
#include "features/staff/service/state/service_providers.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "features/staff/service/data/service_dispatch_api.h"
#include "platform/crash/crash_event.h"
#include "platform/storage/preference_store.h"
#include "platform/storage/preference_store_provider.h"

namespace tavik::service {

QList<Table> MesTablesServiceNotifier::build(Ref&) {
    return {};
}

QCoro::Task<> MesTablesServiceNotifier::load() {
    // Held in the coroutine frame until the load ends, so it spans the wait below.
    auto keep = retain();
    const std::optional<QString> restoId = ref().read(currentRestoIdProvider);
    // Without a current restaurant no request is sent and the list stays as it is, rather than
    // being emptied.
    if (!restoId || restoId->isEmpty()) {
        co_return;
    }
    const std::shared_ptr<ServiceDispatchApi> api = ref().read(serviceDispatchApiProvider);
    try {
        QList<Table> tables = co_await api->getTablesByResto(*restoId);
        // The provider may have gone away during the wait, so the state is set only while the
        // notifier is still mounted.
        if (mounted()) {
            setState(std::move(tables));
        }
    } catch (...) {
        ErrorReporter::reportCaughtError(std::current_exception(), CrashStackTrace::current(),
                                         log_names::kService,
                                         QStringLiteral("mesTablesService.load: echec chargement tables"));
    }
}

QStringList MesTablesIdsNotifier::build(Ref& ref) {
    try {
        return ref.read(preferenceStoreProvider)->getStringList(kKey).value_or(QStringList());
    } catch (...) {
        ErrorReporter::log(
            QStringLiteral("mesTablesIdsProvider: lecture du stockage des préférences impossible"),
            log_names::kTavik, std::current_exception(), CrashStackTrace::current());
        return {};
    }
}

QCoro::Task<> MesTablesIdsNotifier::save(QStringList ids) {
    // The state changes before the write, so the filter follows the new choice even when storage
    // fails.
    setState(ids);
    try {
        ref().read(preferenceStoreProvider)->setStringList(kKey, ids);
    } catch (...) {
        ErrorReporter::log(
            QStringLiteral("mesTablesIdsProvider: écriture dans le stockage des préférences impossible"),
            log_names::kTavik, std::current_exception(), CrashStackTrace::current());
    }
    // Nothing is awaited in this body; this statement is what makes it a coroutine that can return
    // a Task.
    co_return;
}

const NotifierProvider<MesTablesServiceNotifier> mesTablesServiceProvider{"mesTablesServiceProvider"};
const NotifierProvider<MesTablesIdsNotifier> mesTablesIdsProvider{"mesTablesIdsProvider"};

}  // namespace tavik::service
