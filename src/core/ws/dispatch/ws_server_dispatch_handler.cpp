/*
 * Keeps the raw dispatch snapshot and the waiters' view up to date from live frames. A full frame
 * is read, then corrected with the remembered table transfers; the smaller events patch a copy of
 * the current snapshot. Whatever is to be shown goes through `publish`, which sets the raw
 * snapshot and rebuilds the view from it, while table events that change no run stop before that.
 * Between frames the handler keeps runs by their text, gathered lines and recent transfers.
 */
#include "core/ws/dispatch/ws_server_dispatch_handler.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/ws/dispatch/service_dispatch_served_patch.h"
#include "core/ws/dispatch/service_dispatch_snapshot_reader.h"
#include "core/ws/dispatch/service_dispatch_table_transfer.h"
#include "core/ws/dispatch/service_dispatch_view_builder.h"
#include "core/ws/dispatch/ws_service_dispatch_providers.h"
#include "core/ws/live/ws_live_handler.h"
#include "core/ws/live/ws_live_scope.h"
#include "core/ws/ws_dispatcher.h"
#include "core/ws/ws_message_parser.h"

#include <exception>
#include <memory>

namespace tavik {

namespace {

using P = WsMessageParser;

// Sets the raw snapshot, then the view in the current mode (its runs' gathered lines kept in
// `lines` when given). `Access` is the handler's Ref or the page's Scope. A failure of the view
// leaves the raw snapshot set and the view as it was.
template <class Access>
void publish(Access& access, WsServiceDispatch snapshot, ServiceDispatchGatheredLines* lines = nullptr) {
    access.read(wsServiceDispatchProvider);  // emptied first when the restaurant changed
    // Not moved, because the view is built from `snapshot` below.
    access.notifier(wsServiceDispatchProvider).set(snapshot);
    const QString mode = access.read(wsServiceViewModeProvider);
    // Without a mode there is no view to build, and only the raw snapshot is set.
    if (mode.isEmpty()) {
        return;
    }
    try {
        WsServiceDispatch view = rebuildServiceDispatchView(snapshot, mode, lines);
        access.read(wsServiceDispatchViewProvider);
        access.notifier(wsServiceDispatchViewProvider).set(std::move(view));
    } catch (const std::exception& error) {
        ErrorReporter::log(QStringLiteral("[WsServerDispatchHandler] rebuild view error: ") +
                               QString::fromUtf8(error.what()),
                           log_names::kWs, std::current_exception());
    }
}

std::optional<QString> nonEmptyText(JsonView value) {
    QString text = P::textForm(value);
    return text.isEmpty() ? std::nullopt : std::optional<QString>(std::move(text));
}

}  // namespace

void WsServerDispatchHandler::registerOn(WsHandlerRegistration& registration) {
    // This frame is taken as a `WsFrame` to keep its text, by which unchanged runs are recognised;
    // the other events are taken as parsed JSON. The lambdas hold `this`, so the handler must
    // outlive the registration.
    registration.add({QStringLiteral("server_dispatch_and_eta")},
                     makeSyncWsHandler([this](const WsFrame& f) { handleServerDispatchFrame(f); }));
    registration.add({QStringLiteral("commande_lines_served_patch")},
                     makeSyncWsHandler([this](const Json& f) { handleServedPatch(f); }));
    registration.add({QStringLiteral("commande_table_transferred")},
                     makeSyncWsHandler([this](const Json& f) { handleCommandeTableTransferred(f); }));
    registration.add({QStringLiteral("table_link_changed")},
                     makeSyncWsHandler([this](const Json& f) { handleTableLinkChanged(f); }));
}

void WsServerDispatchHandler::handleServerDispatchAndEta(JsonView frame) {
    publishSnapshot(readServiceDispatchSnapshot(frame));
}

void WsServerDispatchHandler::handleServerDispatchFrame(const WsFrame& frame) {
    const JsonCheckedText* text = frame.text();
    // Without a text, runs cannot be recognised and the whole document is read. An exception from
    // either reader leaves before anything is published.
    publishSnapshot(text ? snapshots_.read(*text) : readServiceDispatchSnapshot(frame.json()));
}

void WsServerDispatchHandler::publishSnapshot(WsServiceDispatch snapshot) {
    // Done before publishing, so that neither the raw snapshot nor the view puts a remembered
    // order back at its old table.
    appliquerTransfertsRecents(snapshot);
    publish(ref_, std::move(snapshot), &lines_);
}

void WsServerDispatchHandler::handleServedPatch(JsonView frame) {
    const QSet<QString> served = extractServedIds(frame);
    if (served.isEmpty()) {
        return;
    }
    const WsServiceDispatch current = ref_.read(wsServiceDispatchProvider).value_or(WsServiceDispatch());
    WsServiceDispatch next;
    next.generatedAt = current.generatedAt;
    // Only the two lists that the view is built from are carried over, an absent one being patched
    // as an empty list.
    next.readyNow = applyServedToTournees(current.readyNow.value_or(WsServiceDispatchTournees()), served);
    next.readySoon = applyServedToTournees(current.readySoon.value_or(WsServiceDispatchTournees()), served);
    publish(ref_, std::move(next), &lines_);
}

void WsServerDispatchHandler::handleCommandeTableTransferred(JsonView frame) {
    const QString commandeId = P::textForm(frame["commande_id"]);
    const std::optional<qint64> numero = P::asInt(frame["numero_table_cible"]);
    if (commandeId.isEmpty() || !numero) {
        return;
    }
    const std::optional<QString> tableId = nonEmptyText(frame["table_cible_id"]);
    // Remembered before looking at the snapshot: if none has been received yet, the transfer still
    // applies to the first one that comes.
    memoriserTransfert({commandeId, *numero, tableId});

    std::optional<WsServiceDispatch> snapshot = ref_.read(wsServiceDispatchProvider);
    if (!snapshot) {
        return;
    }
    // Both patches must run, so their answers are taken first; inside the `||`, the second would
    // be skipped once the first had changed a run.
    const bool moved = appliquerTransfertTableDispatch(*snapshot, commandeId, *numero, tableId);
    const bool relabelled = withSalleApresTransfert(*snapshot, commandeId, *numero, tableId);
    if (moved || relabelled) {
        publish(ref_, std::move(*snapshot), &lines_);
    }
}

void WsServerDispatchHandler::handleTableLinkChanged(JsonView frame) {
    // "table_id" is used only when "primary_table_id" is absent.
    const JsonView primary =
        frame["primary_table_id"].isAbsent() ? frame["table_id"] : frame["primary_table_id"];
    const TableLinkChange change{
        .primaryTableId = P::textForm(primary).trimmed(),
        .memberTableIds = P::parseStringList(frame["member_table_ids"]),
        .removedTableIds = P::parseStringList(frame["removed_table_ids"]),
        .label = P::textForm(frame["label"]).trimmed(),
    };
    if (change.primaryTableId.isEmpty() && change.memberTableIds.isEmpty() &&
        change.removedTableIds.isEmpty()) {
        return;
    }
    std::optional<WsServiceDispatch> snapshot = ref_.read(wsServiceDispatchProvider);
    if (snapshot && withSalleApresLien(*snapshot, change)) {
        publish(ref_, std::move(*snapshot), &lines_);
    }
}

QStringList WsServerDispatchHandler::rememberedTransfers() const {
    QStringList ids;
    for (const Transfert& t : transferts_) {
        ids.append(t.commandeId);
    }
    return ids;
}

void WsServerDispatchHandler::memoriserTransfert(Transfert transfert) {
    // One transfer per order, the latest: for an order moved to 5 and then to 9, only 9 is kept,
    // at the end. The list is thus ordered by age, and the loop drops the oldest beyond the limit.
    transferts_.removeIf([&](const Transfert& t) { return t.commandeId == transfert.commandeId; });
    transferts_.append(std::move(transfert));
    while (transferts_.size() > kMaxRememberedTransfers) {
        transferts_.removeFirst();
    }
}

// A transfer is remembered so that a snapshot computed before it (still showing the order at its
// old table) does not move the order back. Once a snapshot shows the order at its new table, the
// server knows of the transfer: the memory is dropped, so that later snapshots (the order moved
// again, from this device or another) are taken as the server sends them.
void WsServerDispatchHandler::appliquerTransfertsRecents(WsServiceDispatch& snapshot) {
    // Must come before the patches below: once they have run, the orders in the snapshot stand at
    // their targets and their transfers would be forgotten at once. A transfer whose order is not
    // in the snapshot stays remembered.
    transferts_.removeIf([&](const Transfert& t) {
        return dispatchShowsTransfer(snapshot, t.commandeId, t.numeroTable, t.tableId);
    });
    for (const Transfert& t : std::as_const(transferts_)) {
        appliquerTransfertTableDispatch(snapshot, t.commandeId, t.numeroTable, t.tableId);
        withSalleApresTransfert(snapshot, t.commandeId, t.numeroTable, t.tableId);
    }
}

void applyReplayedServiceDispatch(const Scope& scope, JsonView document) {
    // Neither the remembered transfers nor the gathered lines are used here: the document is
    // published as read, and a reading error goes to the caller.
    publish(scope, readServiceDispatchSnapshot(document));
}

namespace detail {

void registerServerDispatchHandler(Ref& ref) {
    const std::shared_ptr<WsServerDispatchHandler> handler =
        registerLiveHandler<WsServerDispatchHandler>(ref);
    // The listener shares ownership, so the handler lives at least as long as the listener.
    // Transfers remembered under one scope must not touch snapshots of the next, so they are
    // dropped when it changes.
    ref.listen(wsLiveScopeProvider, [handler](const QString&) { handler->forgetTransfers(); });
}

}  // namespace detail

const EffectProvider wsServerDispatchHandlerProvider{"wsServerDispatchHandlerProvider",
                                                     detail::registerServerDispatchHandler};

}  // namespace tavik
