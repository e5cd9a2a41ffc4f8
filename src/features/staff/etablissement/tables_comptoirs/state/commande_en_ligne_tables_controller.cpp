/*
 * Holds the current restaurant's locations and switches their online ordering on or off, showing a
 * change before the server has answered. The two public setters both end in setOrdering, which
 * updates the state, sends the request and, on failure, undoes its own part and rethrows.
 * Reloading goes through the provider, which runs build again.
 */
#include "features/staff/etablissement/tables_comptoirs/state/commande_en_ligne_tables_controller.h"

#include "core/state/current_context_providers.h"
#include "features/staff/etablissement/data/tables_api.h"
#include "features/staff/etablissement/tables_comptoirs/utils/commande_en_ligne_texts.h"

#include <QSet>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

// Used both to apply a change and to recognise it during the undo, so the two cannot drift apart.
// Opening clears the reason; cutting sets it to MANUAL.
RestoTable tableWithOrdering(RestoTable table, bool enabled) {
    table.orderingEnabled = enabled;
    table.orderingBlockReason = enabled ? std::nullopt : std::optional<QString>(u"MANUAL"_s);
    return table;
}

}  // namespace

QCoro::Task<QList<RestoTable>> CommandeEnLigneTablesController::build(Ref& ref) {
    // Watched, so another restaurant triggers a new build; the API below is only read. No
    // restaurant gives an empty list, not an error.
    const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        co_return QList<RestoTable>();
    }
    auto loading = ref.read(tablesApiProvider)->listByResto(*restoId);
    co_return trierCommandeEnLigne(co_await loading);
}

QCoro::Task<> CommandeEnLigneTablesController::toggleOrdering(QString tableId, bool enabled) {
    return setOrdering({tableId}, enabled, false);
}

QCoro::Task<> CommandeEnLigneTablesController::bulkSetOrdering(QStringList tableIds, bool enabled) {
    return setOrdering(std::move(tableIds), enabled, true);
}

QCoro::Task<> CommandeEnLigneTablesController::setOrdering(QStringList tableIds, bool enabled, bool bulk) {
    if (!state().hasValue() || tableIds.isEmpty()) {
        co_return;
    }
    auto keep = retain();
    const QSet<QString> ids(tableIds.begin(), tableIds.end());
    // Copies of the changed locations as they were, for the undo. Ids absent from the list are
    // left out here but are still sent.
    QList<RestoTable> previous;
    QList<RestoTable> next = state().value();
    for (RestoTable& table : next) {
        if (ids.contains(table.id)) {
            previous << table;
            table = tableWithOrdering(table, enabled);
        }
    }
    // Comes before the first co_await, so the new values show without waiting for the network.
    setData(next);
    const std::shared_ptr<TablesApi> api = ref().read(tablesApiProvider);
    try {
        if (bulk) {
            auto sending = api->bulkPatchOrderingEnabled(tableIds, enabled);
            co_await sending;
        } else {
            auto sending = api->patchOrderingEnabled(tableIds.first(), enabled);
            co_await sending;
        }
    } catch (...) {
        // Only the locations this change set, and still as it set them, go back.
        if (mounted() && state().hasValue()) {
            QList<RestoTable> restored = state().value();
            for (RestoTable& table : restored) {
                for (const RestoTable& before : previous) {
                    // Say a location was open and this change cut it, giving false with MANUAL. If
                    // it is still exactly that, it goes back to open; if its reason has meanwhile
                    // become RESERVATION, it differs and is left alone.
                    if (before.id == table.id && table == tableWithOrdering(before, enabled)) {
                        table = before;
                    }
                }
            }
            setData(restored);
        }
        throw;
    }
}

QCoro::Task<> CommandeEnLigneTablesController::recharger(Scope scope) {
    // Invalidated before the future is taken, so the wait is for the new load and not the finished
    // one.
    scope.invalidate(commandeEnLigneTablesControllerProvider);
    auto reloading = scope.future(commandeEnLigneTablesControllerProvider);
    co_await reloading;
}

const AsyncNotifierProvider<CommandeEnLigneTablesController> commandeEnLigneTablesControllerProvider{
    "commandeEnLigneTablesControllerProvider", AutoDispose};

}  // namespace tavik::etablissement
