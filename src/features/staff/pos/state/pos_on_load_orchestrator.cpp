#include "features/staff/pos/state/pos_on_load_orchestrator.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/offline/offline_cache_store.h"
#include "core/state/current_context_providers.h"
#include "features/staff/pos/data/pos_api.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_catalog_provider.h"
#include "features/staff/pos/state/pos_menu_composition_notifier.h"
#include "features/staff/pos/state/pos_tables_providers.h"

namespace tavik::pos {

namespace {

void logLoading(const char* message, const std::exception_ptr& error) {
    ErrorReporter::log(QString::fromUtf8(message), log_names::kTavik, error);
}

// A table's group: its primary table when it is linked, else itself.
QString tableGroupKey(const TableEntity& table) {
    return table.linkPrimaryTableId && !table.linkPrimaryTableId->isEmpty() ? *table.linkPrimaryTableId
                                                                            : table.id;
}

}  // namespace

QCoro::Task<PosOnLoadOutcome> PosOnLoadOrchestrator::run() {
    Ref& ref = *ref_;
    try {
        const std::shared_ptr<PosApi> api = ref.read(posApiProvider);
        auto dropping = api->deletePanierServeur();
        co_await dropping;
    } catch (const std::exception&) {
        logLoading("PosOnLoadOrchestrator: deletePanierServeur best-effort failed", std::current_exception());
    }
    if (disposed_) {
        co_return PosOnLoadOutcome::noCurrentUser;
    }

    const std::optional<QString> restoId = ref.read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        co_return PosOnLoadOutcome::noCurrentUser;
    }

    CurrentTableNotifier& tables = ref.notifier(currentTableProvider);
    std::optional<TableEntity> table = ref.read(currentTableProvider);
    if (table && table->idResto != *restoId) {
        tables.clear();
        table.reset();
    }

    if (!table) {
        QList<TableEntity> counters;
        try {
            auto loading = ref.readFuture(comptoirsByRestoProvider);
            counters = co_await loading;
        } catch (const std::exception&) {
            logLoading("PosOnLoadOrchestrator: comptoirsByResto fetch failed", std::current_exception());
        }
        if (disposed_) {
            co_return PosOnLoadOutcome::noCurrentUser;
        }
        if (counters.isEmpty()) {
            co_return PosOnLoadOutcome::noComptoir;
        }
        table = counters.first();
        tables.set(*table);
    }

    PosCartNotifier& cart = ref.notifier(posCartProvider);
    PosMenuCompositionNotifier& composition = ref.notifier(posMenuCompositionProvider);
    if (cart.reprendreApresVerrou(table->id)) {
        composition.reprendreApresVerrou();
    } else {
        cart.orderInit(table->id);
        composition.resetForInit();
    }

    QList<CategoryWithProducts> catalogue;
    try {
        auto loading = ref.readFuture(posCatalogProvider);
        catalogue = co_await loading;
    } catch (const std::exception&) {
        logLoading("PosOnLoadOrchestrator: posCatalog fetch failed (surfaced via provider)",
                   std::current_exception());
    }
    if (disposed_) {
        co_return PosOnLoadOutcome::noCurrentUser;
    }
    cart.setCatalog(catalogue);

    auto warming = warmOfflineCache(*restoId, table->id, catalogue);
    co_await warming;
    co_return PosOnLoadOutcome::ready;
}

QCoro::Task<> PosOnLoadOrchestrator::warmOfflineCache(QString restoId, std::optional<QString> tableId,
                                                      QList<CategoryWithProducts> catalogue) {
    try {
        const std::shared_ptr<OfflineCacheStore> cache = ref_->read(offlineCacheStoreProvider);
        if (tableId && !tableId->isEmpty() && !catalogue.isEmpty()) {
            cache->putJson(OfflineCacheStore::catalogue(restoId, *tableId), catalogToJson(catalogue));
        }
        // What the counters provider holds now (none while it is not loaded): the list of an
        // earlier fetch may belong to another moment or restaurant.
        const std::optional<QList<TableEntity>>& counters =
            ref_->read(comptoirsByRestoProvider).valueOrNull();
        if (counters && !counters->isEmpty()) {
            Json list = Json::array();
            for (const TableEntity& counter : *counters) {
                list.append(counter.toJson());
            }
            cache->putJson(OfflineCacheStore::tables(restoId), list);
        }
    } catch (const std::exception&) {
        logLoading("PosOnLoadOrchestrator: warm offline cache failed (best-effort)",
                   std::current_exception());
    }
    co_return;
}

const Provider<std::shared_ptr<PosOnLoadOrchestrator>> posOnLoadOrchestratorProvider{
    "posOnLoadOrchestratorProvider", [](Ref& ref) {
        auto orchestrator = std::make_shared<PosOnLoadOrchestrator>(ref);
        ref.onDispose([weak = std::weak_ptr<PosOnLoadOrchestrator>(orchestrator)] {
            if (const auto alive = weak.lock()) {
                alive->markDisposed();
            }
        });
        return orchestrator;
    }};

QCoro::Task<> changePosTable(PosCartNotifier& cart, PosMenuCompositionNotifier& composition,
                             std::optional<TableEntity> current, TableEntity next,
                             CurrentTableNotifier& tables) {
    if (current && current->id == next.id) {
        co_return;
    }
    if (current && tableGroupKey(*current) == tableGroupKey(next)) {
        co_return;
    }
    auto resetting = cart.resetCart();
    co_await resetting;
    tables.set(next);
    cart.orderInit(next.id);
    composition.resetForInit();
}

}  // namespace tavik::pos
