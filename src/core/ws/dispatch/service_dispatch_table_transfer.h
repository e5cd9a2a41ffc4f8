#pragma once

// Patches of a dispatch snapshot for tables: an order moved to another table, and tables linked
// or unlinked. Each works on every list that is present and answers whether some run changed, so
// that an event that changes nothing publishes nothing.

#include "core/ws/dispatch/ws_service_dispatch.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavik {

// Puts the runs of order `commandeId` at table `numeroTable` (and `tableId` when given), unless a
// run already stands there.
bool appliquerTransfertTableDispatch(WsServiceDispatch& dispatch, const QString& commandeId,
                                     qint64 numeroTable, const std::optional<QString>& tableId);

// The room after a transfer: the runs of the order show the table number as their label and the
// target table as their only table id (none when no id was given).
bool withSalleApresTransfert(WsServiceDispatch& dispatch, const QString& commandeId, qint64 numeroTable,
                             const std::optional<QString>& tableId);

// Whether every run of the order already stands at the target (and at least one run shows it):
// the snapshot was made after the transfer.
bool dispatchShowsTransfer(const WsServiceDispatch& dispatch, const QString& commandeId, qint64 numeroTable,
                           const std::optional<QString>& tableId);

// A "table_link_changed" event, read.
struct TableLinkChange {
    QString primaryTableId{};
    QStringList memberTableIds{};
    QStringList removedTableIds{};
    QString label{};
};

// Runs served to a linked group take its label and member ids; runs of unlinked tables go back to
// their own number and id.
bool withSalleApresLien(WsServiceDispatch& dispatch, const TableLinkChange& change);

}  // namespace tavik
