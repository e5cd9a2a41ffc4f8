#pragma once

// The kitchen display's one state: every kitchen event pushed on the socket is merged into it,
// also while another page is shown, and each change rebuilds the cards.
//
//   auto& kitchen = scope.notifier(wsOrderDispatchNotifierProvider);
//   kitchen.setChannelFilter(QStringLiteral("BAR"));
//   scope.read(wsOrderDispatchNotifierProvider).view.tournees;   // the cards
//
// The handlers read the frames with the tolerant readers of WsMessageParser; a key that must hold
// a list and holds something else throws JsonReadError before anything changes.
//
// A replay of the open work (the kitchen page's refresh) goes:
//   kitchen.beginReplay();            // from the request's sending: events are kept aside too
//   ... the request ...
//   kitchen.resetForReplay(); merge the batches and requests;
//   kitchen.endReplay();              // events received meanwhile are applied again
// so that a batch pushed while the request was in flight is not wiped by the reset.

#include "core/utils/json.h"
#include "features/staff/kds/models/ws_order_dispatch.h"
#include "features/staff/kds/utils/kds_table_transfer.h"
#include "features/staff/kds/utils/order_dispatch_view.h"
#include "platform/state/notifier.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace tavik::kds {

class WsOrderDispatchNotifier : public Notifier<WsOrderDispatchState> {
  public:
    // Transfers remembered at most, the oldest forgotten first.
    static constexpr qsizetype kMaxRememberedTransfers = 20;

    WsOrderDispatchState build(Ref&) override { return {}; }

    void setChannelFilter(const QString& value);
    void setPrepStationFilter(const QString& value);
    void setViewMode(const QString& value);
    // Empties the runs, the requests and the remembered transfers; keeps the settings.
    void resetForReplay();

    // Events received from now on until resetForReplay are also kept, to be applied again by
    // endReplay.
    void beginReplay();
    // Applies again what was received since beginReplay (units already shown are not added twice)
    // when `reapply`; a failed request passes false.
    void endReplay(bool reapply = true);
    bool replaying() const { return capturing_; }

    void handleNewOrderBatch(JsonView frame);
    void handleItemPreparationStarted(JsonView frame);
    void handleLinesReadyPatch(JsonView frame);
    void handleLinesServedComptoir(JsonView frame);
    void handleLinesCancelPatch(JsonView frame);
    void handleCancelRequestCreated(JsonView frame);
    void handleCancelRequestForwarded(JsonView frame);
    void handleCancelRequestAccepted(JsonView frame);
    void handleCancelRequestRefused(JsonView frame);
    void handleCommandeTableTransferred(JsonView frame);
    void handleLineRemarkPatch(JsonView frame);

    // Expires with this notifier (its container gone): what awaits checks it before coming back.
    std::weak_ptr<void> lifetime() const { return retain(); }

    // The orders of the remembered transfers, oldest first.
    QStringList rememberedTransfers() const { return transferOrder_; }

    // The source without those units; their lines shrink, empty lines and runs go.
    static WsOrderDispatch sourceWithoutContenirIds(const WsOrderDispatch& source, const QSet<QString>& ids);

    // Replaces the view builder (a test makes it fail); none goes back to the cache.
    void setViewBuilder(std::function<WsOrderDispatch(const OrderDispatchViewInput&)> builder) {
        viewBuilder_ = std::move(builder);
    }
    // Cards the last change of the view built anew (the others were kept).
    qsizetype cardsRebuiltByLastChange() const { return viewCache_.rebuiltByLastBuild(); }

  private:
    struct KeptEvent {
        QString event;
        Json frame;
    };

    void keepDuringReplay(const char* event, JsonView frame);
    void storeSource(WsOrderDispatch source);
    void storeRequests(QList<WsOrderCancelRequest> requests);
    void storeSourceAndRequests(WsOrderDispatch source, QList<WsOrderCancelRequest> requests);
    void rebuildView();
    void removeUnits(JsonView frame, const QSet<QString>& statuses, const char* event);
    void memoriserTransfert(const QString& commandeId, qint64 numero, const QString& tableId);
    void applyAgain(const KeptEvent& kept);

    QHash<QString, KdsSalleApresTransfert> transfers_;
    QStringList transferOrder_;
    bool capturing_ = false;
    bool reapplying_ = false;
    QList<KeptEvent> kept_;
    std::function<WsOrderDispatch(const OrderDispatchViewInput&)> viewBuilder_;
    OrderDispatchViewCache viewCache_;
};

// Created on first read and kept for the application's life: kitchen events keep arriving while
// the kitchen page is closed.
extern const NotifierProvider<WsOrderDispatchNotifier> wsOrderDispatchNotifierProvider;

// One kitchen event and the notifier's handler for it.
struct KdsEventRoute {
    QString event;
    void (WsOrderDispatchNotifier::*handler)(JsonView);
};
// The eleven kitchen events and their handlers, in registration order.
const QList<KdsEventRoute>& kdsEventRoutes();
QStringList kdsDispatchEvents();

}  // namespace tavik::kds
