/*
 * Moves orders between tables and relabels linked tables inside a dispatch snapshot, in place. The
 * three patching functions hand a lambda to `patchRuns`, which asks it about the runs one by one
 * and detaches a list only when a run in it has to change. A transfer takes two patches, one for
 * the table's number and id and one for its label and ids; neither needs the other to have run
 * first. `dispatchShowsTransfer` only reads, with the same test of the target as the first patch.
 */
#include "core/ws/dispatch/service_dispatch_table_transfer.h"

#include <QSet>

#include <algorithm>

namespace tavik {

namespace {

// Calls `patch` on each run of each present list; true when some call changed its run.
template <typename F>
bool patchRuns(WsServiceDispatch& dispatch, F&& patch) {
    bool changed = false;
    for (std::optional<WsServiceDispatchTournees>* list :
         {&dispatch.readyNow, &dispatch.servedCounter, &dispatch.clickAndCollect, &dispatch.readySoon}) {
        if (!*list) {
            continue;
        }
        for (qsizetype i = 0; i < (*list)->size(); ++i) {
            // Look before writing, so that an unchanged list is not detached. The patch reads the
            // run before it writes, so it may be given the same run twice.
            if (patch(std::as_const(**list)[i], nullptr)) {
                // The non-const access detaches a shared list, which gives its runs new addresses,
                // so the reference is taken afresh here.
                WsServiceDispatchTournee& run = (**list)[i];
                patch(run, &run);
                changed = true;
            }
        }
    }
    return changed;
}

// A run without an order id belongs to no order, so a transfer leaves it alone.
bool isOfOrder(const WsServiceDispatchTournee& run, const QString& commandeId) {
    return run.commandeId && *run.commandeId == commandeId;
}

// Without a target id the number alone decides: a run at table 12 with id "a" stands at (12, none)
// but not at (12, "b"). A run without a number stands nowhere, since an empty optional equals no
// number.
bool standsAtTarget(const WsServiceDispatchTournee& run, qint64 numeroTable,
                    const std::optional<QString>& tableId) {
    return run.numeroTable == numeroTable && (!tableId || run.tableId == tableId);
}

QStringList idsOrNone(const std::optional<QString>& tableId) {
    return tableId && !tableId->isEmpty() ? QStringList{*tableId} : QStringList();
}

// Replaces a run's room by (label, ids) when it differs; answers whether it did.
bool setRoom(const WsServiceDispatchTournee& run, WsServiceDispatchTournee* out,
             const std::optional<QString>& label, const QStringList& ids) {
    if (run.tableLabel == label && run.tableIds == ids) {
        return false;
    }
    if (out) {
        out->tableLabel = label;
        out->tableIds = ids;
    }
    return true;
}

}  // namespace

bool appliquerTransfertTableDispatch(WsServiceDispatch& dispatch, const QString& commandeId,
                                     qint64 numeroTable, const std::optional<QString>& tableId) {
    if (commandeId.isEmpty()) {
        return false;
    }
    return patchRuns(dispatch, [&](const WsServiceDispatchTournee& run, WsServiceDispatchTournee* out) {
        if (!isOfOrder(run, commandeId) || standsAtTarget(run, numeroTable, tableId)) {
            return false;
        }
        if (out) {
            out->numeroTable = numeroTable;
            // Without a target id the run keeps its own; `standsAtTarget` then looks at the number
            // only, so a second pass finds nothing to change.
            if (tableId) {
                out->tableId = tableId;
            }
        }
        return true;
    });
}

bool withSalleApresTransfert(WsServiceDispatch& dispatch, const QString& commandeId, qint64 numeroTable,
                             const std::optional<QString>& tableId) {
    const QString label = QString::number(numeroTable);
    const QStringList ids = idsOrNone(tableId);
    // Runs already at the target are not skipped here, since their label or ids may still be the
    // old ones.
    return patchRuns(dispatch, [&](const WsServiceDispatchTournee& run, WsServiceDispatchTournee* out) {
        return isOfOrder(run, commandeId) && setRoom(run, out, label, ids);
    });
}

bool dispatchShowsTransfer(const WsServiceDispatch& dispatch, const QString& commandeId, qint64 numeroTable,
                           const std::optional<QString>& tableId) {
    // An order with no run in the snapshot must give false too: its absence tells nothing about
    // where it stands.
    bool seen = false;
    for (const std::optional<WsServiceDispatchTournees>* list :
         {&dispatch.readyNow, &dispatch.servedCounter, &dispatch.clickAndCollect, &dispatch.readySoon}) {
        if (!*list) {
            continue;
        }
        for (const WsServiceDispatchTournee& run : **list) {
            if (isOfOrder(run, commandeId)) {
                if (!standsAtTarget(run, numeroTable, tableId)) {
                    return false;
                }
                seen = true;
            }
        }
    }
    return seen;
}

bool withSalleApresLien(WsServiceDispatch& dispatch, const TableLinkChange& change) {
    QSet<QString> named(change.memberTableIds.cbegin(), change.memberTableIds.cend());
    named.unite(QSet<QString>(change.removedTableIds.cbegin(), change.removedTableIds.cend()));
    const bool linked = !change.memberTableIds.isEmpty() && !change.label.isEmpty();

    return patchRuns(dispatch, [&](const WsServiceDispatchTournee& run, WsServiceDispatchTournee* out) {
        // The emptiness test keeps a run with an empty table id from matching an event whose
        // primary id is empty.
        const bool byOwnTable = run.tableId && !run.tableId->isEmpty() &&
                                (*run.tableId == change.primaryTableId || named.contains(*run.tableId));
        const bool concerned =
            byOwnTable || std::any_of(run.tableIds.cbegin(), run.tableIds.cend(),
                                      [&](const QString& id) { return named.contains(id); });
        if (!concerned) {
            return false;
        }
        if (linked) {
            return setRoom(run, out, change.label, change.memberTableIds);
        }
        // No group is given: a run with number 7 and id "t7" goes back to label "7" and ids
        // ["t7"]. Without a number it has no label, without an id its list is empty.
        const std::optional<QString> ownLabel =
            run.numeroTable ? std::optional<QString>(QString::number(*run.numeroTable)) : std::nullopt;
        return setRoom(run, out, ownLabel, idsOrNone(run.tableId));
    });
}

}  // namespace tavik
