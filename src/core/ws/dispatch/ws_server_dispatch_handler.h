#pragma once

// Keeps the floor service's dispatch current from four pushed events: a full snapshot
// ("server_dispatch_and_eta"), units just served ("commande_lines_served_patch"), an order moved
// to another table ("commande_table_transferred") and tables linked or unlinked
// ("table_link_changed"). After each change it also rebuilds the view in the current mode.
//
// The service page registers it by watching wsServerDispatchHandlerProvider when it is built:
//
//   ref.watch(wsServerDispatchHandlerProvider);
//
// and, when it refreshes, hands the replayed document to applyReplayedServiceDispatch.

#include "core/utils/json.h"
#include "core/ws/dispatch/service_dispatch_snapshot_reader.h"
#include "core/ws/dispatch/service_dispatch_view_builder.h"
#include "core/ws/dispatch/ws_service_dispatch.h"
#include "core/ws/ws_frame.h"
#include "platform/state/state.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik {

class WsHandlerRegistration;

class WsServerDispatchHandler {
  public:
    // Transfers remembered at most, the oldest forgotten first.
    static constexpr qsizetype kMaxRememberedTransfers = 20;

    // `ref` reaches the dispatch holders; it must outlive the handler.
    explicit WsServerDispatchHandler(Ref& ref) : ref_(ref) {}

    // Registers the four operations, in order.
    void registerOn(WsHandlerRegistration& registration);

    // Reads the snapshot, applies the remembered transfers the server does not show yet, publishes.
    // A list or object of the wrong kind throws JsonReadError before anything is published.
    void handleServerDispatchAndEta(JsonView frame);
    // The same for a pushed frame: from its text, only the runs written otherwise than in the
    // last snapshot pushed are read, and only the lines of runs that changed are gathered again;
    // the snapshot and the view are those the whole frame gives.
    void handleServerDispatchFrame(const WsFrame& frame);
    void handleServedPatch(JsonView frame);
    void handleCommandeTableTransferred(JsonView frame);
    void handleTableLinkChanged(JsonView frame);

    // Forgets the remembered transfers (the user or the restaurant changed).
    void forgetTransfers() { transferts_.clear(); }
    // Order ids of the remembered transfers, oldest first.
    QStringList rememberedTransfers() const;

  private:
    struct Transfert {
        QString commandeId;
        qint64 numeroTable = 0;
        std::optional<QString> tableId;
    };

    void publishSnapshot(WsServiceDispatch snapshot);
    void memoriserTransfert(Transfert transfert);
    void appliquerTransfertsRecents(WsServiceDispatch& snapshot);

    Ref& ref_;
    // The latest transfer of each order, oldest first.
    QList<Transfert> transferts_;
    ServiceDispatchSnapshotMemo snapshots_;
    ServiceDispatchGatheredLines lines_;
};

// Publishes a dispatch document fetched again from the server (the service page's refresh), as a
// fresh snapshot: no remembered transfer is applied to it. Throws JsonReadError as the handler.
void applyReplayedServiceDispatch(const Scope& scope, JsonView document);

namespace detail {
void registerServerDispatchHandler(Ref& ref);
}  // namespace detail

// Creating it registers one handler on the dispatcher (again on a new dispatcher, with an empty
// memory, when the dispatcher is replaced).
extern const EffectProvider wsServerDispatchHandlerProvider;

}  // namespace tavik
