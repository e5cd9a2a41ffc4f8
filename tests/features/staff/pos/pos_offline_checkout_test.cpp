// The checkout without network: the local pre-bill, the sale queued in the outbox with its
// provisional receipt, and the texts worked out on the device.

#include "checkout_test_support.h"
#include "core/offline/offline_cache_store.h"
#include "core/offline/offline_outbox_store.h"
#include "core/offline/offline_printer_config_cache.h"
#include "features/staff/pos/utils/offline_sale_texts.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

#include <QUuid>

namespace tavik::pos {
namespace {

using namespace Qt::StringLiterals;
using tavik::test::runTask;

// Every table gets the same id and restaurant, so a label can differ from one row to the next only
// through the counter flag, the two numbers and the link label.
TableEntity place(bool comptoir, std::optional<qint64> numero, std::optional<qint64> numeroComptoir = {},
                  std::optional<QString> linkLabel = {}) {
    TableEntity t;
    t.id = u"t"_s;
    t.idResto = u"r1"_s;
    t.isComptoir = comptoir;
    t.numero = numero;
    t.numeroComptoir = numeroComptoir;
    t.linkLabel = std::move(linkLabel);
    return t;
}

// Pins the order in which a place finds its label. A counter prefers its own number: with 5 and 2
// it reads "2", and falls back to 5 when it has none. A dining table prefers its link label, "7-8"
// over 7, but an empty link label counts as none. The local form differs from the bare one for
// counters alone, and drops "n°" when no number is known.
TEST(OfflineSaleTexts, PlaceLabels) {
    struct Row {
        TableEntity table;
        QString bare;
        QString local;
    };
    const QList<Row> rows{
        {place(true, 5, 2), u"2"_s, u"Comptoir n°2"_s},
        {place(true, 5), u"5"_s, u"Comptoir n°5"_s},
        {place(true, std::nullopt), u""_s, u"Comptoir"_s},
        {place(false, 7), u"7"_s, u"7"_s},
        {place(false, 7, std::nullopt, u"7-8"_s), u"7-8"_s, u"7-8"_s},
        {place(false, 7, std::nullopt, u""_s), u"7"_s, u"7"_s},
        {place(false, std::nullopt), u""_s, u""_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.table.toString().toStdString());
        EXPECT_EQ(numeroEmplacementNu(row.table), row.bare);
        EXPECT_EQ(numeroEmplacementLocal(row.table), row.local);
    }
    // No table at all gives an empty text rather than a bare "Comptoir".
    EXPECT_EQ(numeroEmplacementLocal(std::nullopt), u""_s);
}

TEST(OfflineSaleTexts, CountLabelLinesAndMeans) {
    OrderPreview preview;
    preview.total = 23.5;
    // One line of each kind. The total of 23.5 is the sum of the subtotals, 5 + 3.5 + 15, and the
    // unknown item brings neither amount nor quantity.
    preview.items = {
        OrderPreviewItemSimple{.qty = 2, .productName = u"Soda"_s, .unitPrice = 2.5, .subtotal = 5},
        OrderPreviewItemUnknown{},
        OrderPreviewItemCustom{.qty = 2, .productName = u"Burger"_s, .subtotal = 3.5},
        OrderPreviewItemMenu{.menuName = u"Menu midi"_s, .qty = 1, .subtotal = 15}};
    // Quantities are added, not lines: 2 sodas, 2 burgers and 1 menu make 5, and the unknown item
    // counts for 0.
    EXPECT_EQ(offlineArticleCount(preview), 5);
    EXPECT_EQ(offlineDisplayLabel(5, 23.5), u"5 articles — 23,50 €"_s);
    EXPECT_EQ(offlineDisplayLabel(1, 2), u"1 articles — 2,00 €"_s);
    const QList<Json> lines = offlineReceiptLines(preview);
    // Four items give three receipt lines because the unknown one is skipped, so the menu moves up
    // to index 2. "prix" holds the line's subtotal: two sodas at 2.5 are written as 5.0.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], Json::parse(R"({"libelle":"Soda","qte":2,"prix":5.0})"));
    EXPECT_EQ(lines[2], Json::parse(R"({"libelle":"Menu midi","qte":1,"prix":15.0})"));
    EXPECT_EQ(offlineArticleCount(OrderPreview{.items = {OrderPreviewItemUnknown{}}}), 0);

    // The first five codes have a French label. The last two come back unchanged, so a means
    // without a label still prints something readable.
    const QList<std::pair<QString, QString>> means{
        {u"ESPECES"_s, u"Espèces"_s},       {u"CARTE_BANCAIRE"_s, u"Carte bancaire"_s},
        {u"CHEQUE"_s, u"Chèque"_s},         {u"TICKET_RESTAURANT"_s, u"Ticket restaurant"_s},
        {u"AUTRE"_s, u"Autre"_s},           {u"VIREMENT"_s, u"VIREMENT"_s},
        {u"COMPTE_PRO"_s, u"COMPTE_PRO"_s},
    };
    for (const auto& [code, label] : means) {
        EXPECT_EQ(offlineMeansLabel(code), label);
    }
}

// Adds a local printer and shortcuts to the offline stores on top of the shared checkout session.
// The stores are read through the session's container, so the tests see the same entries as the
// checkout they drive.
struct OfflineCheckoutTest : ::testing::Test, test::CheckoutSession {
    printing_test::LoopbackPrinter printer;

    QList<OfflineOutboxEntry> outbox() { return container.read(offlineOutboxStoreProvider)->readAll(); }
    // Puts the printer's address in the offline cache under restaurant r1, where the offline sale
    // looks for it. No "ticket" is stored here, so no restaurant header is available from the
    // cache.
    void printerAt(int port) {
        cacheDevicePrinterConfig(*container.read(offlineCacheStoreProvider), u"r1"_s,
                                 test::jsonOf(QJsonObject{{"printer_config", test::networkPrinter(port)}}));
    }
    // Copies the pending actions before consuming them, since consuming empties the list. Each
    // call therefore returns just what was raised since the one before, which lets a test check
    // several steps in turn.
    QList<PosCheckoutAction> drain() {
        QList<PosCheckoutAction> actions = state().pendingActions;
        checkout().consumePendingActions();
        return actions;
    }
};

TEST_F(OfflineCheckoutTest, OpeningShowsALocalPreBill) {
    start(test::personalAccount(u"u1"_s, u"staff-token"_s));
    cart().orderAddSimpleDelta(u"p-soda"_s);
    // Switched off first so that the later check on the toggle proves that opening turns it back
    // on.
    checkout().setPrintTicketToggle(false);
    checkout().openCheckoutOffline();
    const PosCheckoutState s = state();
    ASSERT_TRUE(s.isDrawerOpen);
    // No order exists on the server yet, so the drawer works from the pre-bill alone: the order
    // number is blank, the totals come from the cart's own preview, and the edition date from the
    // session's clock.
    EXPECT_EQ(s.order, std::nullopt);
    EXPECT_EQ(s.paiementType, u""_s);
    EXPECT_TRUE(s.printTicketToggle);
    EXPECT_EQ(s.preTicket->tableNumero, u"Comptoir n°1"_s);
    EXPECT_EQ(s.preTicket->numeroCommande, u""_s);
    EXPECT_EQ(s.preTicket->totalTtc, cart().state().orderPreview.total);
    EXPECT_EQ(s.preTicket->totalBeforeRemise, cart().state().orderPreview.total);
    EXPECT_EQ(s.preTicket->netToPay, std::nullopt);
    EXPECT_EQ(s.preTicket->dateEdition, session.clock->now());

    // Already open: nothing changes.
    checkout().selectPaymentMethod(u"CHEQUE"_s);
    // The cheque just chosen makes this state differ from a freshly opened one. A second opening
    // that started over would blank the payment type and fail the comparison.
    const PosCheckoutState before = state();
    checkout().openCheckoutOffline();
    EXPECT_EQ(state(), before);
    EXPECT_EQ(backend.requests().size(), 0);
}

TEST_F(OfflineCheckoutTest, OpeningWithoutTableAsksForOne) {
    // With the table removed, opening must stop before the drawer shows and ask the user to pick
    // one.
    container.notifier(currentTableProvider).clear();
    checkout().openCheckoutOffline();
    EXPECT_EQ(drain(), QList<PosCheckoutAction>{PosCheckoutSelectionnezTable{}});
    EXPECT_FALSE(state().isDrawerOpen);
}

TEST_F(OfflineCheckoutTest, ASaleIsQueuedWithItsProvisionalReceipt) {
    start(test::terminalWithOperator({.hasCaisse = true}));
    // The session's cart already holds one soda, so this addition brings the line to a quantity of
    // 2, the figure expected in the label and in the queued item.
    cart().orderAddSimpleDelta(u"p-soda"_s);
    printerAt(printer.port());
    const double total = cart().state().orderPreview.total;
    EXPECT_GT(total, 0);
    checkout().openCheckoutOffline();
    runTask(checkout().validerOffline(u"ESPECES"_s));

    EXPECT_EQ(drain(), QList<PosCheckoutAction>{PosCheckoutOfflineSaved{}});
    const QList<OfflineOutboxEntry> entries = outbox();
    ASSERT_EQ(entries.size(), 1);
    const OfflineOutboxEntry& e = entries[0];
    // The key must be a random UUID: it identifies the sale in the outbox and also supplies the
    // provisional order number on paper.
    EXPECT_EQ(QUuid::fromString(e.idempotencyKey).version(), QUuid::Random);
    EXPECT_EQ(e.kind, OfflineKind::newSale);
    EXPECT_EQ(e.idResto, u"r1"_s);
    EXPECT_EQ(e.typePaiement, u"ESPECES"_s);
    EXPECT_EQ(e.capturedAt, session.clock->now());
    EXPECT_EQ(e.createdAt, e.capturedAt);
    // A terminal session stamps its device on the sale; a personal account leaves this field
    // unset, as the test with the printer down shows.
    EXPECT_EQ(e.idDevice, u"dev-1"_s);
    EXPECT_EQ(e.idTable, u"c1"_s);
    EXPECT_EQ(e.displayLabel, offlineDisplayLabel(2, total));
    ASSERT_EQ(e.items.size(), 1);
    EXPECT_EQ(e.items[0]["id_produit"].toString(), u"p-soda"_s);
    EXPECT_EQ(e.items[0]["qty"].toInt64(), 2);
    EXPECT_EQ(e.status, OfflineEntryStatus::pending);
    // A new sale refers to no server order and no server lines; it carries its own items instead.
    EXPECT_EQ(e.idCommande, std::nullopt);
    EXPECT_EQ(e.lineIds, std::nullopt);
    // Stored in UTC, with its zone.
    const QString stored =
        session.prefs->getString(QString::fromLatin1(OfflineOutboxStore::kKey)).value_or(QString());
    EXPECT_TRUE(stored.contains(u"\"capturedAt\":\"2025-01-06T09:00:00.000Z\""_s)) << stored.toStdString();

    // The sale's task can end before the printer has received everything, so the bytes are read
    // once the single connection has closed.
    ASSERT_TRUE(
        tavik::test::waitUntil([&] { return printer.connectionCount() == 1 && printer.allClosed(); }));
    const QByteArray bytes = printer.connection(0).bytes;
    EXPECT_TRUE(bytes.contains("TICKET PROVISOIRE - Mode hors-ligne"));
    // Byte 8A is "è" in the printer's code page. The literal is cut in two because the hex escape
    // would otherwise swallow the following "c" and "e", which are hex digits too.
    EXPECT_TRUE(
        bytes.contains("Esp\x8a"
                       "ces"));
    // ESC p is the ESC/POS command that sends the opening pulse to the cash drawer.
    EXPECT_TRUE(bytes.contains("\x1bp")) << "a cash sale opens the drawer";

    EXPECT_FALSE(state().isDrawerOpen);
    EXPECT_FALSE(state().isSubmitting);
    // Once the sale is queued the cart is emptied but stays on table c1, ready for the next sale
    // at the same place.
    EXPECT_TRUE(cart().state().orderDraft.items.isEmpty());
    EXPECT_EQ(cart().state().orderDraft.idTable, u"c1"_s);
    EXPECT_EQ(backend.requests().size(), 0);
}

// The provisional paper is headed as the online receipts are: the restaurant kept from the last
// online receipt, the order's number (the server's, or the sale's own reference), and the drawer
// opened for cash only.
TEST_F(OfflineCheckoutTest, TheProvisionalPaperCarriesTheRestaurantTheOrderAndOpensTheDrawerForCash) {
    const struct {
        const char* what;
        const char* code;
        bool headerKept;
        bool openedOnline;
        const char* name;  // none: blank
        bool siret;
        bool drawer;
    } rows[] = {
        {"cash, no online paper yet", "ESPECES", false, false, nullptr, false, true},
        {"cash, opened offline", "ESPECES", true, false, "Le Bistrot des Halles", true, true},
        {"card, opened offline", "CARTE_BANCAIRE", true, false, "Le Bistrot des Halles", true, false},
        // The pre-bill of the drawer opened online heads the paper.
        {"cash, opened online before the cut", "ESPECES", true, true, "Chez Tavik", false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A new printer for each row, so that connection 0 and the count of 1 concern this row's
        // paper and no earlier one.
        printing_test::LoopbackPrinter paper;
        start(test::terminalWithOperator({.hasCaisse = true}));
        // The kept ticket has an order number of its own, C-0. It lends its restaurant header,
        // while the number printed must still be that of the current sale.
        const QJsonObject ticket{{"resto_nom", "Le Bistrot des Halles"},
                                 {"resto_adresse", "12 rue des Halles, 75001 Paris"},
                                 {"resto_siret", "81234567800012"},
                                 {"numero_commande", "C-0"}};
        cacheDevicePrinterConfig(
            *container.read(offlineCacheStoreProvider), u"r1"_s,
            test::jsonOf(
                row.headerKept
                    ? QJsonObject{{"printer_config", test::networkPrinter(paper.port())}, {"ticket", ticket}}
                    : QJsonObject{{"printer_config", test::networkPrinter(paper.port())}}));
        // Opening online obtains a server order and a pre-bill before the offline validation. That
        // pre-bill then wins over the cached ticket as a whole: "Chez Tavik" is printed without
        // the cached address or SIRET.
        if (row.openedOnline) {
            runTask(checkout().openCheckout());
            ASSERT_TRUE(state().order.has_value());
        } else {
            checkout().openCheckoutOffline();
        }
        runTask(checkout().validerOffline(QString::fromLatin1(row.code)));
        ASSERT_EQ(outbox().size(), 1);
        const QString key = outbox().first().idempotencyKey;
        ASSERT_TRUE(
            tavik::test::waitUntil([&] { return paper.connectionCount() == 1 && paper.allClosed(); }));
        const QByteArray bytes = paper.connection(0).bytes;
        // The null test comes first because a row without a name holds a null pointer, which must
        // not be turned into a string view.
        EXPECT_EQ(bytes.contains("Le Bistrot des Halles"),
                  row.name && row.name == std::string_view("Le Bistrot des Halles"));
        EXPECT_EQ(bytes.contains("Chez Tavik"), row.name && row.name == std::string_view("Chez Tavik"));
        EXPECT_EQ(bytes.contains("12 rue des Halles"), row.siret);
        EXPECT_EQ(bytes.contains("SIRET: 81234567800012"), row.siret);
        // An order known to the server keeps its number. Otherwise the reference is HL- and the
        // first eight characters of the key in capitals: a key starting with 3f2a91bc prints
        // HL-3F2A91BC.
        const QByteArray commande = row.openedOnline
                                        ? QByteArray("Commande: C-12")
                                        : QByteArray("Commande: HL-") + key.left(8).toUpper().toUtf8();
        EXPECT_TRUE(bytes.contains(commande)) << commande.toStdString() << "\n" << bytes.toStdString();
        EXPECT_EQ(bytes.contains("\x1bp"), row.drawer);
        // The outbox outlives the row, so its entry is removed to let the next row find exactly
        // one.
        container.read(offlineOutboxStoreProvider)->remove(key);
    }
}

TEST_F(OfflineCheckoutTest, APrinterDownStillQueuesTheSale) {
    start(test::personalAccount(u"u1"_s, u"staff-token"_s));
    printerAt(test::closedPrinterPort());
    checkout().openCheckoutOffline();
    runTask(checkout().validerOffline(u"VIREMENT"_s));
    // The print error is raised before the confirmation, and does not prevent it: the sale is
    // stored whether or not paper comes out.
    EXPECT_EQ(drain(), (QList<PosCheckoutAction>{PosCheckoutPrintError{}, PosCheckoutOfflineSaved{}}));
    ASSERT_EQ(outbox().size(), 1);
    EXPECT_EQ(outbox()[0].idDevice, std::nullopt);
    EXPECT_EQ(outbox()[0].typePaiement, u"VIREMENT"_s);
}

TEST_F(OfflineCheckoutTest, AnOutboxThatCannotBeWrittenKeepsTheDrawerAndTheCart) {
    start(test::personalAccount(u"u1"_s, u"staff-token"_s));
    printerAt(printer.port());
    checkout().openCheckoutOffline();
    // Writes start failing after the drawer is open, so the failure strikes the queuing of the
    // sale itself.
    session.prefs->setWritesFail(true);
    runTask(checkout().validerOffline(u"ESPECES"_s));
    EXPECT_EQ(drain(), QList<PosCheckoutAction>{PosCheckoutErrorToast{u"Une erreur est survenue"_s}});
    // The drawer and the cart line remain so that the cashier can try again, and the submitting
    // flag is lowered or the retry would be blocked.
    EXPECT_TRUE(state().isDrawerOpen);
    EXPECT_FALSE(state().isSubmitting);
    EXPECT_EQ(cart().state().orderDraft.items.size(), 1);
    // A connection could come late, so events run for a moment before checking that nothing was
    // printed. A sale that was not stored must leave no receipt.
    tavik::test::runEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(printer.connectionCount(), 0);
}

TEST_F(OfflineCheckoutTest, RefusedMeansAndEmptyCarts) {
    start(test::personalAccount(u"u1"_s, u"staff-token"_s));
    checkout().openCheckoutOffline();
    // The cart holds an article here, so each refusal is due to the means. TAP_TO_PAY and an empty
    // code are both treated as no choice made, while the client account gets its own message.
    runTask(checkout().validerOffline(u"TAP_TO_PAY"_s));
    runTask(checkout().validerOffline(QString()));
    runTask(checkout().validerOffline(u"COMPTE_PRO"_s));
    EXPECT_EQ(drain(), (QList<PosCheckoutAction>{
                           PosCheckoutSelectionnezPaiement{}, PosCheckoutSelectionnezPaiement{},
                           PosCheckoutErrorToast{u"Paiement sur compte client indisponible hors ligne."_s}}));

    // Restarting the order empties the cart. With cash, an accepted means, the refusal can now
    // come from the empty cart alone.
    cart().orderInit(u"c1"_s);
    runTask(checkout().validerOffline(u"ESPECES"_s));
    EXPECT_EQ(drain(), QList<PosCheckoutAction>{PosCheckoutErrorToast{u"Panier vide"_s}});
    EXPECT_TRUE(outbox().isEmpty());
    EXPECT_TRUE(state().isDrawerOpen);
}

}  // namespace
}  // namespace tavik::pos
