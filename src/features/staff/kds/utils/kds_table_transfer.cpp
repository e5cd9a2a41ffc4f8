/*
 * Rewrites the table shown by a moved order's runs, either the number or the label with its ids,
 * on a copy that is returned only if a run differed.
 */
#include "features/staff/kds/utils/kds_table_transfer.h"

namespace tavik::kds {

WsOrderDispatch appliquerTransfertTableKds(const WsOrderDispatch& dispatch, const QString& commandeId,
                                           qint64 numeroTable) {
    // An empty id would otherwise match runs that have no order id.
    if (commandeId.isEmpty()) {
        return dispatch;
    }
    WsOrderDispatch moved = dispatch;
    bool changed = false;
    for (WsOrderTournee& t : moved.tournees) {
        if (t.commandeId == commandeId && t.numeroTable != numeroTable) {
            t.numeroTable = numeroTable;
            changed = true;
        }
    }
    return changed ? moved : dispatch;
}

WsOrderDispatch withSalleApresTransfert(const WsOrderDispatch& dispatch, const QString& commandeId,
                                        const KdsSalleApresTransfert& salle, bool& changed) {
    changed = false;
    // Number 12 with id "t4" gives label "12" and ids ["t4"]; an empty id clears the run's ids.
    const QStringList ids = salle.tableIds();
    const QString label = salle.tableLabel();
    WsOrderDispatch moved = dispatch;
    for (WsOrderTournee& t : moved.tournees) {
        if (t.commandeId != commandeId || (t.tableLabel == label && t.tableIds == ids)) {
            continue;
        }
        t.tableLabel = label;
        t.tableIds = ids;
        changed = true;
    }
    return changed ? moved : dispatch;
}

}  // namespace tavik::kds
