#pragma once

// An order moved to another table: its kitchen runs show the target table.

#include "features/staff/kds/models/ws_order_dispatch.h"

namespace tavik::kds {

// Every run of `commandeId` shows `numeroTable`; the same dispatch when the id is empty or no run
// changed.
WsOrderDispatch appliquerTransfertTableKds(const WsOrderDispatch& dispatch, const QString& commandeId,
                                           qint64 numeroTable);

// The table a run of a moved order shows: the number as its label, the table id as its only id.
struct KdsSalleApresTransfert {
    qint64 numero = 0;
    QString tableId{};

    QStringList tableIds() const { return tableId.isEmpty() ? QStringList() : QStringList{tableId}; }
    QString tableLabel() const { return QString::number(numero); }
};

// Every run of the order whose label or table ids differ takes the target's; `changed` tells
// whether one did.
WsOrderDispatch withSalleApresTransfert(const WsOrderDispatch& dispatch, const QString& commandeId,
                                        const KdsSalleApresTransfert& salle, bool& changed);

}  // namespace tavik::kds
