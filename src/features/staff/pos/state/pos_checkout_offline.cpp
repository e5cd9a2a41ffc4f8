// The checkout's operations without network: the drawer opened on a pre-bill worked out on the
// device, and the sale queued in the offline outbox with a provisional receipt.

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/offline/offline_cache_store.h"
#include "core/offline/offline_outbox_store.h"
#include "core/offline/offline_printer_config_cache.h"
#include "core/printing/degraded_receipt_payload.h"
#include "core/printing/printer_service_provider.h"
#include "core/state/current_context_providers.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "features/staff/pos/state/pos_tables_providers.h"
#include "features/staff/pos/utils/offline_sale_texts.h"
#include "platform/time/clock_provider.h"

#include <QUuid>

namespace tavik::pos {

namespace {

// The pre-bill the drawer shows without network: the cart's local total, no server figures.
PreTicket localPreTicket(const OrderPreview& preview, const QDateTime& now,
                         const std::optional<TableEntity>& table) {
    // Both totals take the same local figure, so no discount shows on this pre-bill.
    // numeroCommande is not filled in here, and validerOffline later passes whatever it holds on
    // to the receipt header.
    PreTicket ticket;
    ticket.dateEdition = now;
    ticket.tableNumero = numeroEmplacementLocal(table);
    ticket.totalBeforeRemise = preview.total;
    ticket.totalTtc = preview.total;
    return ticket;
}

// The draft's lines exactly as its JSON writer gives them, copied through JSON text.
QList<Json> offlineDraftLines(const OrderDraft& draft) {
    // The parsed copy stays in a named local because `items` is a view into it. Each line is then
    // turned into a Json of its own before the copy goes out of scope.
    const Json copy = Json::parse(draft.toJson().toBytes());
    const JsonView items = copy["items"];
    QList<Json> lines;
    for (qsizetype i = 0; i < items.size(); ++i) {
        lines << items.at(i).toJson();
    }
    return lines;
}

}  // namespace

// Finds the server order that the present cart stands for. The order of the state comes first;
// otherwise keptOrder_ counts only while its draft equals the cart's, so one more article in the
// cart makes it no match. An empty result makes validerOffline queue a new sale instead of
// settling an order.
std::optional<AddItemsResult> PosCheckoutNotifier::serverOrderOfCart() const {
    if (state().order) {
        return state().order;
    }
    if (keptOrder_ && keptOrder_->draft == ref().read(posCartProvider).orderDraft) {
        return keptOrder_->order;
    }
    return std::nullopt;
}

// Opens the drawer without creating an order. It does nothing while a drawer is open or an
// operation runs, so an order and choices already on screen are not wiped.
void PosCheckoutNotifier::openCheckoutOffline() {
    if (state().isSubmitting || state().isDrawerOpen) {
        return;
    }
    const std::optional<TableEntity> table = ref().read(currentTableProvider);
    if (!table || table->id.isEmpty()) {
        push(PosCheckoutSelectionnezTable{});
        return;
    }
    const QDateTime now = ref().read(clockProvider)->now().toLocalTime();
    // The changes are made on a copy and published with one setState, so no half-opened drawer is
    // seen. Actions still waiting in the queue stay in it.
    PosCheckoutState next = state();
    next.isDrawerOpen = true;
    next.preTicket = localPreTicket(ref().read(posCartProvider).orderPreview, now, table);
    // Only the state's order is dropped. keptOrder_ is left as it is, so serverOrderOfCart can
    // still return an order made online for this same draft.
    next.order.reset();
    next.paiementType = QString();
    next.showCashPad = false;
    next.optionsPaiementSupp.reset();
    next.consommateur.reset();
    next.printTicketToggle = true;
    setState(std::move(next));
}

// Checks the means of payment, table, cart and establishment, stores the sale in the outbox, then
// prints and closes the drawer. Each refusal pushes its own message and returns before anything is
// stored.
QCoro::Task<> PosCheckoutNotifier::validerOffline(QString code) {
    auto keep = retain();
    if (state().isSubmitting) {
        co_return;
    }
    if (code.isEmpty() || code == u"TAP_TO_PAY") {
        push(PosCheckoutSelectionnezPaiement{});
        co_return;
    }
    // The outbox carries no business customer: such a sale could never be charged to the account.
    if (code == u"COMPTE_PRO") {
        push(PosCheckoutErrorToast{QStringLiteral("Paiement sur compte client indisponible hors ligne.")});
        co_return;
    }
    // The cart, table and time are taken as local values before the wait for the printer, so the
    // entry and the receipt describe the same sale. The UTC time goes into the entry and is turned
    // back to local time for the receipt.
    const PosCartEngineState cart = ref().read(posCartProvider);
    const std::optional<TableEntity> table = ref().read(currentTableProvider);
    const EncaissementDeviceContext context = ref().read(encaissementDeviceContextProvider);
    const QDateTime now = ref().read(clockProvider)->now().toUTC();
    const qint64 articles = offlineArticleCount(cart.orderPreview);
    if (!table || table->id.isEmpty()) {
        push(PosCheckoutSelectionnezTable{});
        co_return;
    }
    if (articles <= 0) {
        push(PosCheckoutErrorToast{QStringLiteral("Panier vide")});
        co_return;
    }
    const std::optional<QString> restoId = ref().read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        push(PosCheckoutErrorToast{QStringLiteral("Établissement introuvable")});
        co_return;
    }
    const std::shared_ptr<OfflineOutboxStore> outbox = ref().read(offlineOutboxStoreProvider);
    const std::shared_ptr<OfflineCacheStore> cache = ref().read(offlineCacheStoreProvider);
    const std::shared_ptr<PrinterService> printer = ref().read(printerServiceProvider);
    bool failed = false;
    try {
        OfflineOutboxEntry entry;
        if (const std::optional<AddItemsResult> order = serverOrderOfCart()) {
            // A drawer opened online: the server holds the order and its lines already. The sale
            // pays those lines when it is replayed, as the online payment would have, rather than
            // ordering them a second time and leaving the first ones to pay.
            entry.kind = OfflineKind::settleOrder;
            entry.idCommande = order->commandeId;
            // Lines and menus are joined into one list: ids 4 and 5 followed by menu id 9 give 4,
            // 5, 9. This branch fills neither items nor idTable, which belong to a new sale.
            entry.lineIds = order->createdContenirIds + order->createdContenirMenuIds;
        } else {
            entry.kind = OfflineKind::newSale;
            entry.items = offlineDraftLines(cart.orderDraft);
            entry.idTable = table->id;
        }
        entry.displayLabel = offlineDisplayLabel(articles, cart.orderPreview.total);
        // There is no co_await between the isSubmitting check and this point, so a second call on
        // the same thread finds the flag raised and returns.
        publishSubmitting(true);

        // A fresh key for each sale, also given to the provisional receipt header, which ties the
        // paper to the outbox entry.
        entry.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
        entry.idResto = *restoId;
        entry.typePaiement = code;
        entry.capturedAt = now;
        entry.createdAt = now;
        entry.idDevice = context.isDeviceLoggedIn ? std::optional<QString>(context.deviceId) : std::nullopt;
        entry.pourboireMontant = 0;
        entry.status = OfflineEntryStatus::pending;
        // Stored before printing starts, so a printer that fails or a screen that closes meanwhile
        // does not lose the sale.
        outbox->upsert(entry);

        const Json lines = Json(offlineReceiptLines(cart.orderPreview));
        // A drawer opened online has the server's order number.
        const QString numero = state().preTicket ? state().preTicket->numeroCommande : QString();
        const Json payload = buildDegradedReceiptPayload(
            now.toLocalTime(), table->isComptoir, lines, offlineMeansLabel(code), numeroEmplacementNu(*table),
            readCachedPrinterConfig(*cache, restoId), cart.orderPreview.total,
            provisionalReceiptHeader(*cache, restoId, numero, entry.idempotencyKey, code));
        auto printing = printer->printTicket(payload);
        const bool printed = co_await printing;
        // The notifier may be gone once the printer answers. State is then left alone, and the
        // sale is already in the outbox.
        if (!mounted()) {
            co_return;
        }
        // A failed print is only reported. The sale still counts as saved, and the cart and drawer
        // are handled as after a good print.
        if (!printed) {
            push(PosCheckoutPrintError{});
        }
        // Without this, a later cart with an equal draft, such as the same two coffees again,
        // would match the kept order and be queued as a settlement of an order already paid.
        keptOrder_.reset();
        ref().notifier(posCartProvider).orderInit(table->id);
        setState(state().withDrawerClosed().withAction(PosCheckoutOfflineSaved{}));
    } catch (const std::exception&) {
        ErrorReporter::log(QStringLiteral("Unhandled exception in PosCheckoutNotifier.validerOffline"),
                           log_names::kPos, std::current_exception());
        failed = true;
    }
    if (!mounted()) {
        co_return;
    }
    if (failed) {
        push(PosCheckoutErrorToast{QStringLiteral("Une erreur est survenue")});
    }
    // Reached after success and after a caught exception alike, so the drawer does not stay
    // blocked by isSubmitting.
    publishSubmitting(false);
}

}  // namespace tavik::pos
