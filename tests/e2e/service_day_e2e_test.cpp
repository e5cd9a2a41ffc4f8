// One service day's way through the demo: the till sends a lunch menu and a coffee to the
// kitchen, whose open display gets them pushed as a run under the order's own number; the cook
// marks the coffee ready on the screen and it reaches the service page under the same number.
// A guest's click-and-collect order reaches the kitchen as take-away, and the guest's tracking
// follows the dish the kitchen has ready. A discounted sale, paid in cash and printed as its
// ticket, a replayed one, a bill paid at the counter and a refund agree on the Z ticket, the dashboard, the
// bill tickets, the FEC and the CA3 preview; a sale from before six is the night's. The till asks for its
// cart alone on a table with an open order. Cash sales taken while the back-end was down print provisionally
// on the printer, which runs apart, and are replayed once each.

#include "areas/area_support.h"
#include "backend/receipt_printer_stand_in.h"
#include "core/api/app_exception.h"
#include "core/api/services/encaissement_api.h"
#include "core/api/services/offline_encaissement_api.h"
#include "core/api/services/service_providers.h"
#include "core/offline/offline_outbox_store.h"
#include "core/offline/offline_providers.h"
#include "core/offline/offline_status_controller.h"
#include "core/printing/escpos/esc_pos_reader.h"
#include "core/printing/loopback_printer.h"
#include "core/printing/printer_service_provider.h"
#include "core/state/session_caisse_provider.h"
#include "core/toast/toast_notifier.h"
#include "core/utils/business_day.h"
#include "core/ws/dispatch/ws_service_dispatch_providers.h"
#include "e2e/demo_app.h"
#include "features/client_web/data/cart_api.h"
#include "features/client_web/data/shared_cart_api.h"
#include "features/client_web/state/client_web_api_providers.h"
#include "features/staff/dashboard/data/dashboard_api.h"
#include "features/staff/exploitation/data/remises_api.h"
#include "features/staff/exploitation/state/remises_providers.h"
#include "features/staff/kds/pages/preparation_page.h"
#include "features/staff/kds/state/ws_order_dispatch_notifier.h"
#include "features/staff/pos/state/cloture_caisse_notifier.h"
#include "features/staff/pos/state/cloture_caisse_providers.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "features/staff/pos/state/pos_menu_composition_notifier.h"
#include "features/staff/pos/state/pos_on_load_orchestrator.h"
#include "features/staff/pos/state/pos_send_to_preparation_controller.h"
#include "features/staff/pos/state/pos_tables_providers.h"
#include "features/staff/ventes/data/ventes_api.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QUuid>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// The kitchen's card of the order, if it shows.
std::optional<kds::WsOrderTournee> kitchenCardOf(DemoApp& demo, const QString& commandeId) {
    for (const kds::WsOrderTournee& card :
         demo.container().read(kds::wsOrderDispatchNotifierProvider).view.tournees) {
        if (card.commandeId == commandeId) {
            return card;
        }
    }
    return std::nullopt;
}

std::optional<WsServiceDispatchTournee> serviceRunOf(DemoApp& demo, const QString& commandeId) {
    const std::optional<WsServiceDispatch> view = demo.container().read(wsServiceDispatchViewProvider);
    for (const WsServiceDispatchTournee& run :
         view ? view->readyNow.value_or(WsServiceDispatchTournees()) : WsServiceDispatchTournees()) {
        if (run.commandeId == commandeId) {
            return run;
        }
    }
    return std::nullopt;
}

// The kitchen's card of the order numbered `numero`, as its heading names it.
QWidget* kitchenCardWidget(QWidget* page, const QString& numero) {
    if (!page) {
        return {};
    }
    for (QWidget* card : page->findChildren<QWidget*>(u"kdsOrderCard"_s)) {
        if (test::findByText<QWidget>(card, u"Commande #"_s + numero)) {
            return card;
        }
    }
    return nullptr;
}

// The cook picks the dish's line on the order's card and presses "Prêt à servir".
bool markReadyOnTheKitchen(QWidget* page, const QString& numero, const QString& dish) {
    QWidget* card = kitchenCardWidget(page, numero);
    QWidget* box = nullptr;
    for (QWidget* candidate : card ? card->findChildren<QWidget*>(u"kdsLineBox"_s) : QList<QWidget*>{}) {
        if (test::findByText<QWidget>(candidate, dish)) {
            box = candidate;
        }
    }
    if (box == nullptr) {
        return false;
    }
    test::click(box);
    if (!test::waitUntil(
            [&] { return test::findByText<QWidget>(page, u"1 produit sélectionné"_s) != nullptr; })) {
        return false;
    }
    test::click(test::findByText<QWidget>(page, u"Prêt à servir"_s));
    return true;
}

// The owner signs in and opens the kitchen's display; `page` is set once its runs are `loaded`.
void openTheKitchen(DemoApp& demo, const std::function<bool(qsizetype)>& loaded,
                    QPointer<kds::PreparationPage>& page) {
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    launch(&demo.app(), demo.app().appRouter().router().go(RouteNames::staffKdsPreparation));
    ASSERT_TRUE(demo.reach(RouteNames::staffKdsPreparation)) << demo.location().toStdString();
    ASSERT_TRUE(test::waitUntil(
        [&] {
            page = demo.app().findChild<kds::PreparationPage*>();
            return page &&
                   loaded(demo.container().read(kds::wsOrderDispatchNotifierProvider).view.tournees.size());
        },
        15s));
}

// The lunch menu at `table`: the egg mayonnaise, then the dish of the day with `remarkOnMain`,
// no dessert; put in the cart's draft once the menu may go to the cart.
void composeTheLunchMenu(ProviderContainer& c, const QString& table,
                         const std::optional<QString>& remarkOnMain) {
    pos::PosMenuCompositionNotifier& menu = c.notifier(pos::posMenuCompositionProvider);
    menu.orderMenuStart(u"menu-formule-midi"_s, table);
    menu.ensureMenuSectionRule(u"msec-midi-entree"_s, 1, 1);
    menu.ensureMenuSectionRule(u"msec-midi-plat"_s, 1, 1);
    menu.ensureMenuSectionRule(u"msec-midi-dessert"_s, 0, 1);
    menu.menuSelectProduct(u"msec-midi-entree"_s, u"prod-oeuf-mayo"_s, false, std::nullopt, 1);
    menu.menuSelectProduct(u"msec-midi-plat"_s, u"prod-plat-du-jour"_s, false, remarkOnMain, 1);
    menu.recomputeAddableToCart();
    ASSERT_TRUE(menu.state().isAddableToCart);
    menu.orderMenuSyncToDraft();
}

// The counter's till, unlocked and loaded on its table. The drawer's state lives while `drawer`
// does.
void openTheCounterTill(DemoApp& demo, ProviderSubscription& drawer) {
    ASSERT_TRUE(demo.unlockTerminal(u"CAISSE-HALLES"_s, u"comptoir-halles-2026"_s, u"432100"_s));
    ProviderContainer& c = demo.container();
    ASSERT_EQ(test::runTask(c.read(pos::posOnLoadOrchestratorProvider)->run(), 10s),
              pos::PosOnLoadOutcome::ready);
    drawer = c.listen(pos::posCheckoutProvider, [](const auto&) {});
}

// The products sold at the counter and paid in cash, as the cashier validates the drawer.
void sellInCashAtTheCounter(ProviderContainer& c, const QStringList& products) {
    pos::PosCartNotifier& cart = c.notifier(pos::posCartProvider);
    for (const QString& product : products) {
        cart.orderAddSimpleDelta(product);
    }
    pos::PosCheckoutNotifier& checkout = c.notifier(pos::posCheckoutProvider);
    test::runTask(checkout.openCheckout(), 10s);
    checkout.selectPaymentMethod(u"ESPECES"_s);
    test::runTask(checkout.valider(false), 10s);
}

TEST(ServiceDayE2e, AnOrderSentFromTheTillGoesThroughTheKitchenToTheServicePage) {
    DemoApp demo({1920, 1080});
    QPointer<kds::PreparationPage> page;
    ASSERT_NO_FATAL_FAILURE(openTheKitchen(
        demo, [](qsizetype runs) { return runs == 3; }, page));
    ProviderContainer& c = demo.container();
    // The seed's run of table 4 carries the number the service page shows for that table.
    const std::optional<kds::WsOrderTournee> seeded = kitchenCardOf(demo, u"cmd-halles-1043"_s);
    ASSERT_TRUE(seeded);
    EXPECT_EQ(seeded->numeroCommande, u"1043"_s);

    // The till of the bar counter: a lunch menu with a remark on its main course, and a coffee.
    ASSERT_EQ(test::runTask(c.read(pos::posOnLoadOrchestratorProvider)->run(), 10s),
              pos::PosOnLoadOutcome::ready);
    const QString table = c.read(pos::currentTableProvider)->id;
    pos::PosCartNotifier& cart = c.notifier(pos::posCartProvider);
    EXPECT_EQ(cart.orderAddSimpleDelta(u"prod-cafe"_s), 1);
    ASSERT_NO_FATAL_FAILURE(composeTheLunchMenu(c, table, std::nullopt));
    pos::PosSendToPreparationController& sender = c.notifier(pos::posSendToPreparationControllerProvider);
    ASSERT_TRUE(test::runTask(sender.preparer(), 10s)) << sender.state().toString().toStdString();

    // The kitchen's open display gets the run pushed, under the number the order has everywhere.
    std::optional<QJsonObject> order;
    for (const QJsonObject& row : demo.backend().store().where(u"commandes"_s, u"id_table"_s, table)) {
        if (row.value("statut_commande"_L1).toString() == u"OUVERTE"_s) {
            order = row;
        }
    }
    ASSERT_TRUE(order);
    const QString commandeId = order->value("id"_L1).toString();
    const QString numero = QString::number(order->value("numero_commande"_L1).toInteger());
    ASSERT_TRUE(test::waitUntil([&] { return kitchenCardOf(demo, commandeId).has_value(); }, 10s));
    const kds::WsOrderTournee card = *kitchenCardOf(demo, commandeId);
    EXPECT_EQ(card.numeroCommande, numero);
    EXPECT_EQ(card.countTotal, 3);  // the coffee and the menu's two dishes
    EXPECT_TRUE(card.date &&
                QDateTime::fromString(*card.date, Qt::ISODateWithMs).secsTo(QDateTime::currentDateTimeUtc()) <
                    60);
    ASSERT_TRUE(test::waitForText(page, u"Œuf mayonnaise"_s));

    // The coffee is ready.
    QString coffeeUnit;
    for (const kds::WsOrderItem& item : card.items) {
        if (item.produitId == u"prod-cafe"_s) {
            coffeeUnit = item.contenirIds.value(0);
        }
    }
    ASSERT_FALSE(coffeeUnit.isEmpty());
    ASSERT_TRUE(markReadyOnTheKitchen(page, numero, u"Café"_s));

    // The coffee leaves the card; the waiter's service page shows it under the same number, and
    // its order line is ready.
    EXPECT_TRUE(test::waitUntil(
        [&] {
            const std::optional<kds::WsOrderTournee> left = kitchenCardOf(demo, commandeId);
            return left && left->countTotal == 2;
        },
        10s));
    launch(&demo.app(), demo.app().appRouter().router().go(RouteNames::staffService));
    ASSERT_TRUE(demo.reach(RouteNames::staffService)) << demo.location().toStdString();
    ASSERT_TRUE(test::waitUntil([&] { return serviceRunOf(demo, commandeId).has_value(); }, 15s));
    EXPECT_EQ(serviceRunOf(demo, commandeId)->numeroCommande, numero);
    const std::optional<QJsonObject> line = demo.backend().store().find(u"contenir"_s, coffeeUnit);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->value("statut"_L1).toString(), u"PRET_A_SERVIR"_s);
}

TEST(ServiceDayE2e, AGuestsClickAndCollectOrderIsTakeAwayInTheKitchenAndItsTrackingFollowsIt) {
    DemoApp demo({1920, 1080});
    QPointer<kds::PreparationPage> page;
    ASSERT_NO_FATAL_FAILURE(openTheKitchen(
        demo, [](qsizetype runs) { return runs > 0; }, page));
    ProviderContainer& c = demo.container();

    // The guest's click-and-collect link opens a take-away order at its counter at once: no
    // request waits in the waiters' inbox.
    client_web::CartApi& cart = *c.read(client_web::cartApiProvider);
    const qsizetype inboxBefore = demo.backend().store().rows(u"service_inbox"_s).size();
    const QString counter = u"comptoir-halles-click-collect"_s;
    const client_web::CommandeCreateResponse opened = test::runTask(cart.postCommande(counter, true), 10s);
    ASSERT_FALSE(opened.isRequest);
    ASSERT_TRUE(opened.idCommande && opened.numeroCommande);
    EXPECT_EQ(demo.backend().store().rows(u"service_inbox"_s).size(), inboxBefore);
    const QString numero = QString::number(*opened.numeroCommande);
    const client_web::ClientCreateResp me =
        test::runTask(cart.postClient(*opened.idCommande, u"Inès"_s), 10s);
    const QString line =
        test::runTask(cart.postContenir(me.id, me.id, u"prod-croque"_s, false, std::nullopt), 10s);
    test::runTask(
        cart.sendContenirsToPreparation(me.id, *opened.idCommande, std::nullopt, u"COMMAND_CLIENT_PANIER"_s),
        10s);

    // The kitchen gets it live as a take-away order under its number.
    ASSERT_TRUE(test::waitUntil([&] { return kitchenCardOf(demo, *opened.idCommande).has_value(); }, 10s));
    const kds::WsOrderTournee card = *kitchenCardOf(demo, *opened.idCommande);
    EXPECT_TRUE(card.isEmporter);
    EXPECT_EQ(card.numeroCommande, numero);
    ASSERT_TRUE(test::waitUntil([&] { return kitchenCardWidget(page, numero) != nullptr; }));
    EXPECT_NE(test::findByName<QWidget>(kitchenCardWidget(page, numero), u"kdsEmporterBadge"_s), nullptr);
    demo.snapshotAtBothWidths(u"service_day_kitchen_click_and_collect"_s);
    page = demo.app().findChild<kds::PreparationPage*>();
    ASSERT_NE(page, nullptr);

    // The guest's tracking lists the dish until the kitchen has it ready.
    client_web::SharedCartApi& tracking = *c.read(client_web::sharedCartApiProvider);
    const auto tracked = [&] {
        const SharedCartResp now = test::runTask(tracking.getPreparationDetails({me.id}, counter), 10s);
        for (const SharedCartSection& section : now.sections) {
            for (const auto& item : section.items) {
                if (item.ligneId == line) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(tracked());
    ASSERT_TRUE(markReadyOnTheKitchen(page, numero, u"Croque-monsieur"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] {
            const std::optional<QJsonObject> row = demo.backend().store().find(u"contenir"_s, line);
            return row && row->value("statut"_L1).toString() == u"PRET_A_SERVIR"_s;
        },
        10s));
    EXPECT_FALSE(tracked());
}

// A cash sale of `qty` of one product at `table`, as the till's outbox keeps it when it was taken
// `secondsAgo` while the back-end did not answer.
OfflineOutboxEntry offlineCashSale(const QString& productId, int qty, const QString& table, int secondsAgo) {
    OfflineOutboxEntry sale;
    sale.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
    sale.idResto = u"resto-bistrot-halles"_s;
    sale.typePaiement = u"ESPECES"_s;
    sale.capturedAt = QDateTime::currentDateTime().addSecs(-secondsAgo);
    sale.idTable = table;
    sale.items = {Json::object({{"kind", "simple"}, {"id_produit", productId}, {"qty", qty}})};
    return sale;
}

// The figures of a demo route as the owner reads them (the cashier's role does not see the
// dashboard).
QByteArray ownerDownloads(DemoApp& demo, const QString& path) {
    const QJsonObject tokens = demo::area::userTokens(demo.backend(), u"user-camille-moreau"_s);
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(demo.backend().baseUrl().toString() + path));
    request.setRawHeader("Authorization", "Bearer " + tokens.value("access_token"_L1).toString().toUtf8());
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    if (!test::waitUntil([&] { return reply->isFinished(); }, 10s)) {
        return {};
    }
    return reply->readAll();
}

QJsonObject ownerReads(DemoApp& demo, const QString& path) {
    return QJsonDocument::fromJson(ownerDownloads(demo, path)).object();
}

// What a day's FEC holds, in cents: by entry kind (the till's sales, the refunds) the
// amount including VAT of its sales and VAT lines, and the VAT collected net by account.
struct DayBooks {
    QMap<QString, qint64> ttcBySource;
    QMap<QString, qint64> vatByAccount;
};

DayBooks dayBooks(DemoApp& demo, const QDate& day) {
    const QString d = day.toString(Qt::ISODate);
    const QString fec = QString::fromUtf8(ownerDownloads(
        demo, u"/fec/export?id_resto=resto-bistrot-halles&date_debut="_s + d + u"&date_fin="_s + d));
    const auto cents = [](QString amount) { return qRound64(amount.replace(u',', u'.').toDouble() * 100); };
    DayBooks books;
    const QStringList lines = fec.split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(u'|');
        if (f.size() != 18 || f[0] != u"VE"_s) {
            continue;
        }
        const qint64 net = cents(f[12]) - cents(f[11]);
        // The revenue accounts (services 706, goods 707) and the VAT collected.
        if (f[4].startsWith(u"706"_s) || f[4].startsWith(u"707"_s) || f[4].startsWith(u"4457"_s)) {
            books.ttcBySource[f[10].section(u' ', 0, 0)] += net;
        }
        if (f[4].startsWith(u"4457"_s)) {
            books.vatByAccount[f[4]] += net;
        }
    }
    return books;
}

qint64 ca3CollectedVat(DemoApp& demo, const QDate& day) {
    const QJsonObject preview = ownerReads(
        demo, u"/ca3/preview?id_resto=resto-bistrot-halles&periode="_s + day.toString(u"yyyy-MM"_s));
    return qRound64(preview["cadre_b_tva_brute"_L1]["ligne_16_total_tva_brute"_L1]["decimal_precis"_L1]
                        .toString()
                        .toDouble() *
                    100);
}

TEST(ServiceDayE2e, TheDaysSalesAndRefundAgreeOnTheZTicketTheDashboardTheBillTicketsAndTheBooks) {
    DemoApp demo;
    const QDate today = jourReference(QDateTime::currentDateTime(), ConventionJournee::commerciale6h);
    const qint64 ca3Before = ca3CollectedVat(demo, today);
    printing_test::LoopbackPrinter printer;
    demo.giveCounterRegisterAPrinter(printer.port());
    ProviderSubscription drawer;
    ASSERT_NO_FATAL_FAILURE(openTheCounterTill(demo, drawer));
    ProviderContainer& c = demo.container();
    ASSERT_TRUE(test::waitUntil([&] { return c.read(sessionCaisseProvider).has_value(); }, 10s));
    const QString sessionId = c.read(sessionCaisseProvider)->id;
    const QString table = c.read(pos::currentTableProvider)->id;

    // A lunch menu whose main course has a remark, and a coffee: 19,90 € + 2,20 €.
    pos::PosCartNotifier& cart = c.notifier(pos::posCartProvider);
    cart.orderAddSimpleDelta(u"prod-cafe"_s);
    ASSERT_NO_FATAL_FAILURE(composeTheLunchMenu(c, table, u"Sans sauce"_s));
    pos::PosCheckoutNotifier& checkout = c.notifier(pos::posCheckoutProvider);
    test::runTask(checkout.openCheckout(), 10s);
    ASSERT_TRUE(checkout.state().isDrawerOpen && checkout.state().order && checkout.state().preTicket)
        << checkout.state().toString().toStdString();
    EXPECT_DOUBLE_EQ(checkout.state().preTicket->totalTtc, 22.1);

    // 10 % off the order: the pre-bill the drawer asks for is the discounted one.
    exploitation::CreateRemiseRequest remise;
    remise.appliqueeAt = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    remise.idCommande = checkout.state().order->commandeId;
    remise.libelle = u"Habitué"_s;
    remise.motif = u"Client fidèle"_s;
    remise.scope = u"COMMANDE"_s;
    remise.taux = 10;
    test::runTask(c.read(exploitation::exploitationRemisesApiProvider)->create(remise), 10s);
    test::runTask(checkout.refreshPreTicket(), 10s);
    EXPECT_DOUBLE_EQ(checkout.state().preTicket->totalTtc, 19.89);  // 17,91 € + 1,98 €

    // The bill tickets are numbered by calendar year: after the year's last (the seed's and the
    // lived days'), or the first of a new year (a run past midnight on the 31st of December).
    const int year = QDate::currentDate().year();
    const QString prefix = u"TA-%1-"_s.arg(year);
    qint64 lastOfYear = 0;
    for (const QString& collection : {u"paiements"_s, u"ventes_tickets_addition"_s}) {
        for (const QJsonObject& row : demo.backend().store().rows(collection)) {
            const QString numero = row.value("numero_ticket_addition"_L1).toString();
            if (numero.startsWith(prefix)) {
                lastOfYear = std::max(lastOfYear, numero.mid(prefix.size()).toLongLong());
            }
        }
    }
    if (year == 2026) {
        EXPECT_GE(lastOfYear, 120) << "after the seed's TA-2026-00120";
    }
    const QString ticket = u"Ticket: "_s + prefix + QString::number(lastOfYear + 1).rightJustified(5, u'0');

    // Paid in cash: the drawer takes the amount due, and the receipt is the sale's ticket.
    checkout.selectPaymentMethod(u"ESPECES"_s);
    test::runTask(checkout.valider(false), 10s);
    ASSERT_TRUE(test::waitUntil([&] { return printer.connectionCount() == 1 && printer.allClosed(); }, 10s));
    const QString receipt = escPosReadableText(printer.connection(0).bytes);
    for (const QString& expected : {u"ORIGINALE ADDITION"_s, ticket, u"Formule midi [MENU]"_s,
                                    u"- Plat du jour (Sans sauce)"_s, u"REMISES"_s, u"Sur commande"_s}) {
        EXPECT_TRUE(receipt.contains(expected)) << expected.toStdString() << "\n" << receipt.toStdString();
    }
    EXPECT_FALSE(receipt.contains(u"PRE-ADDITION"_s)) << receipt.toStdString();
    QList<double> cashSales;
    const auto readCashSales = [&] {
        cashSales.clear();
        const QJsonObject session = *demo.backend().store().find(u"sessions_caisse"_s, sessionId);
        for (const QJsonValue& m : session.value("mouvements"_L1).toArray()) {
            if (m.toObject().value("type"_L1).toString() == u"VENTE_ESPECES"_s) {
                cashSales.append(m.toObject().value("montant"_L1).toDouble());
            }
        }
    };
    readCashSales();
    // After the 4,00 € table 1 paid in cash at this register 20 minutes before the demo started.
    EXPECT_EQ(cashSales, (QList<double>{4.0, 19.89}));

    // A kir (20 %) sold while the network was down, replayed into the same session.
    OfflineOutboxEntry offline = offlineCashSale(u"prod-kir"_s, 1, table, 30);
    offline.idDevice = u"device-caisse-comptoir"_s;
    test::runTask(c.read(offlineEncaissementApiProvider)->drain(offline), 10s);
    readCashSales();
    EXPECT_EQ(cashSales, (QList<double>{4.0, 19.89, 5.0}));

    // The coffee of the first sale is given back in cash.
    const QList<QJsonObject> paid = demo.backend().store().rows(u"paiements"_s);
    const auto firstSale = std::find_if(paid.cbegin(), paid.cend(), [](const QJsonObject& p) {
        return std::abs(p.value("montant"_L1).toDouble() - 19.89) < 0.001;
    });
    ASSERT_NE(firstSale, paid.cend());
    test::runTask(
        c.read(ventes::ventesApiProvider)
            ->createRemboursement(u"ticket-"_s + firstSale->value("id"_L1).toString(), 1.98, std::nullopt,
                                  u"ESPECES"_s, u"Café renversé"_s, u"device-caisse-comptoir"_s, QString()),
        10s);

    // Table 1 pays its jug of water at the counter, in cash.
    EncaissementApi& encaissement = *c.read(encaissementApiProvider);
    PaymentSessionRequest lock;
    lock.idTable = u"table-halles-1"_s;
    lock.idCommande = u"cmd-halles-1042"_s;
    lock.lineIds = {u"bill-1042-2"_s};
    lock.paymentMethod = u"ESPECES"_s;
    lock.startedFromDeviceId = u"device-caisse-comptoir"_s;
    const PaymentSessionResp locked = test::runTask(encaissement.startPaymentSession(lock), 10s);
    CreatePaiementRequest bill = CreatePaiementRequest::forSession(locked);
    bill.idResto = u"resto-bistrot-halles"_s;
    bill.idDevice = u"device-caisse-comptoir"_s;
    bill.typePaiement = u"ESPECES"_s;
    bill.fromStaffAddition = true;
    test::runTask(encaissement.createPaiement(bill), 10s);
    readCashSales();
    EXPECT_EQ(cashSales, (QList<double>{4.0, 19.89, 5.0, 6.5}));

    // Before the close, the dashboard's register card is the session's drawer.
    const double drawerBalance =
        demo.backend().store().find(u"sessions_caisse"_s, sessionId)->value("solde_theorique"_L1).toDouble();
    // The coffee given back in cash left the drawer.
    EXPECT_NEAR(drawerBalance, 150 + 4.0 + 19.89 + 5.0 + 6.5 - 1.98, 0.001);
    const QJsonObject live = ownerReads(demo, u"/dashboard/resto-bistrot-halles/realtime"_s);
    EXPECT_DOUBLE_EQ(live.value("cash_register"_L1).toObject().value("solde_actuel"_L1).toDouble(),
                     drawerBalance);

    // The close: the Z ticket, the dashboard's today and the day's bill tickets agree.
    ProviderSubscription closingSheet = c.listen(pos::clotureCaisseNotifierProvider, [](const auto&) {});
    const CloseSessionCaisseResponse closed = test::runTask(
        c.notifier(pos::clotureCaisseNotifierProvider).close(std::nullopt, sessionId, drawerBalance), 10s);
    ASSERT_TRUE(closed.ticketZ.has_value());
    const ventes::TicketZ z =
        test::runTask(c.read(ventes::ventesApiProvider)->getTicketZ(closed.ticketZ->id), 10s);
    // The day's sales and table 1's 4,00 € of this morning.
    EXPECT_EQ(z.totalTtc, u"35.39"_s);
    // The average of the four bill tickets it lists (two of them on one order).
    EXPECT_EQ(z.nbTicketAddition, 4);
    EXPECT_EQ(z.ticketMoyen, u"8.85"_s);
    QUrlQuery bounds;
    for (const auto& [key, value] : dashboard::dashboardBornesQuery(today, today)) {
        bounds.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value.toString())));
    }
    const QJsonObject period =
        ownerReads(demo, u"/dashboard/resto-bistrot-halles/period?"_s + bounds.toString(QUrl::FullyEncoded));
    // The dashboard holds the day's sales: the register's Z, with the 4,00 € table 1 paid shortly
    // before the demo started, which is the day's at any hour (right after 06:00 too).
    const qint64 tableOne = 400;
    const qint64 tableOneVat = 36;
    // And the click-and-collect orders paid online today, at the counter's 10 %, in no Z of the
    // register.
    qint64 online = 0;
    qint64 onlineVat = 0;
    int onlineTickets = 0;
    for (const QJsonObject& p : demo.backend().store().rows(u"paiements"_s)) {
        if (p.value("id"_L1).toString().startsWith(u"pay-cc-")) {
            const qint64 ttc = qRound64(p.value("montant"_L1).toDouble() * 100);
            online += ttc;
            onlineVat += ttc - qRound64(double(ttc) * 1000.0 / 1100.0);
            ++onlineTickets;
        }
    }
    EXPECT_GT(onlineTickets, 0);
    EXPECT_DOUBLE_EQ(period.value("ca_ttc"_L1).toObject().value("value"_L1).toDouble(),
                     double(3139 + tableOne + online) / 100)
        << QJsonDocument(period).toJson().left(400).toStdString();
    const ventes::TicketAdditionStats stats = test::runTask(
        c.read(ventes::ventesApiProvider)
            ->getTicketsAdditionStats(u"resto-bistrot-halles"_s,
                                      QDateTime(today, QTime(6, 0)).toUTC().toString(Qt::ISODateWithMs),
                                      std::nullopt),
        10s);
    // Table 1's 4,00 € has its bill ticket too.
    EXPECT_EQ(stats.totalCount, 4 + onlineTickets);
    EXPECT_EQ(qRound64(stats.totalCaTtc * 100), 3139 + tableOne + online);

    // The books of the day: the same sales with the Z's VAT by rate (and table 1's 4,00 € at 10 %),
    // the refund taking back its part, and the month's CA3 preview grown by the day's net VAT, all
    // to the cent.
    const DayBooks books = dayBooks(demo, today);
    EXPECT_EQ(books.ttcBySource, (QMap<QString, qint64>{{u"Encaissement"_s, 3139 + tableOne + online},
                                                        {u"Remboursement"_s, -198}}));
    QMap<QString, qint64> zVat;
    for (const ventes::VentilationTvaItem& rate : z.ventilationTva) {
        zVat[rate.taux == u"20.00"_s ? u"445711"_s : u"445712"_s] += qRound64(rate.tva.toDouble() * 100);
    }
    EXPECT_EQ(zVat, (QMap<QString, qint64>{{u"445711"_s, 83}, {u"445712"_s, 181 + 59 + 36}}));
    EXPECT_EQ(
        books.vatByAccount,
        (QMap<QString, qint64>{{u"445711"_s, 83}, {u"445712"_s, 181 + 59 - 18 + tableOneVat + onlineVat}}));
    // The return declares each rate's VAT as the month's base times the rate, rounded once: it grows
    // by the day's VAT, give or take the cent each of the two rates' rounding moves.
    EXPECT_LE(std::abs(ca3CollectedVat(demo, today) - ca3Before - (83 + 181 + 59 - 18)), 2);
}

// The rows of a receipt's VAT table ("20% 4.17 0.83 5"), its columns' spacing aside, and its
// title line.
QStringList vatRowsOf(const QString& receipt) {
    QStringList rows;
    bool inTable = false;
    for (const QString& line : receipt.split(u'\n')) {
        const QString row = line.simplified();
        if (row == u"TVA HT TVA TTC"_s) {
            inTable = true;
        } else if (inTable && row.startsWith(u"---"_s)) {
            break;
        } else if (inTable) {
            rows.append(row);
        }
    }
    return rows;
}

// The till's receipt of a payment, printed again on its printer (as "Réimprimer" does).
void reprintTheReceipt(DemoApp& demo, const QString& paiementId) {
    ProviderContainer& c = demo.container();
    PrintTicketOptions options;
    options.paiementId = paiementId;
    const PosPrintTicketResp answer =
        test::runTask(c.read(encaissementApiProvider)
                          ->posDrawerPrintAddition(true, u"device-caisse-comptoir"_s, false, options),
                      10s);
    ASSERT_TRUE(test::runTask(
        c.read(printerServiceProvider)->printTicket(answer.agentPayload.value_or(Json())), 10s));
}

TEST(ServiceDayE2e, AReceiptPrintsOneVatRowPerRateAtTheCounterAndFromABillAndACopyIsADuplicate) {
    demo::ReceiptPrinterStandIn printer(QString{});
    DemoApp demo;
    demo.giveCounterRegisterAPrinter(printer.port());
    ProviderSubscription drawer;
    ASSERT_NO_FATAL_FAILURE(openTheCounterTill(demo, drawer));
    ProviderContainer& c = demo.container();
    // A kir (20 %) and a coffee (10 %) at the counter, paid in cash.
    sellInCashAtTheCounter(c, {u"prod-kir"_s, u"prod-cafe"_s});
    ASSERT_TRUE(test::waitUntil([&] { return printer.jobs().size() == 1; }, 10s));
    const QStringList bothRates{u"10% 2 0.2 2.2"_s, u"20% 4.17 0.83 5"_s};
    const QString counter = printer.jobs().at(0).text;
    EXPECT_EQ(vatRowsOf(counter), bothRates) << counter.toStdString();
    EXPECT_TRUE(counter.contains(u"ORIGINALE ADDITION"_s)) << counter.toStdString();

    // The same sale's receipt printed again is its first copy, then its second: never a second
    // original; the bill tickets' list counts the prints.
    const QJsonObject sale = demo.backend().store().rows(u"paiements"_s).last();
    ASSERT_NEAR(sale.value("montant"_L1).toDouble(), 7.2, 0.001);
    for (const QString& title : {u"DUPLICATA N1 ADDITION"_s, u"DUPLICATA N2 ADDITION"_s}) {
        const qsizetype before = printer.jobs().size();
        ASSERT_NO_FATAL_FAILURE(reprintTheReceipt(demo, sale.value("id"_L1).toString()));
        ASSERT_TRUE(test::waitUntil([&] { return printer.jobs().size() == before + 1; }, 10s));
        const QString copy = printer.jobs().last().text;
        EXPECT_TRUE(copy.contains(title)) << copy.toStdString();
        EXPECT_FALSE(copy.contains(u"ORIGINALE"_s)) << copy.toStdString();
        EXPECT_EQ(vatRowsOf(copy), bothRates);
    }
    const ventes::TicketAdditionListResponse listed = test::runTask(
        c.read(ventes::ventesApiProvider)
            ->listTicketsAddition(u"resto-bistrot-halles"_s, std::nullopt, std::nullopt, 0, QString()),
        10s);
    const auto ticket = std::find_if(listed.items.cbegin(), listed.items.cend(), [&](const auto& t) {
        return t.id == u"ticket-"_s + sale.value("id"_L1).toString();
    });
    ASSERT_NE(ticket, listed.items.cend());
    EXPECT_EQ(ticket->ticketPrintCount, 3);
    EXPECT_DOUBLE_EQ(ticket->totalHt, 6.17);
    EXPECT_DOUBLE_EQ(ticket->totalTva, 1.03);

    // A table's bill with the same two lines, sent to the kitchen from the till and paid from the
    // bill: its receipt prints the same two rows.
    const QList<TableEntity> tables = test::runTask(c.future(pos::tablesByRestoProvider), 10s);
    const auto free = std::find_if(tables.cbegin(), tables.cend(), [&](const TableEntity& t) {
        return !t.isComptoir && demo.backend().store().where(u"commandes"_s, u"id_table"_s, t.id).isEmpty();
    });
    ASSERT_NE(free, tables.cend());
    c.notifier(pos::currentTableProvider).set(*free);
    pos::PosCartNotifier& cart = c.notifier(pos::posCartProvider);
    cart.orderInit(free->id);
    cart.orderAddSimpleDelta(u"prod-kir"_s);
    cart.orderAddSimpleDelta(u"prod-cafe"_s);
    ASSERT_TRUE(test::runTask(c.notifier(pos::posSendToPreparationControllerProvider).preparer(), 10s));
    const QList<QJsonObject> orders = demo.backend().store().where(u"commandes"_s, u"id_table"_s, free->id);
    ASSERT_EQ(orders.size(), 1);
    PaymentSessionRequest lock;
    lock.idTable = free->id;
    lock.idCommande = orders.first().value("id"_L1).toString();
    for (const QJsonObject& line :
         demo.backend().store().where(u"contenir"_s, u"id_commande"_s, lock.idCommande)) {
        lock.lineIds.append(line.value("id"_L1).toString());
    }
    ASSERT_EQ(lock.lineIds.size(), 2);
    lock.paymentMethod = u"CARTE_BANCAIRE"_s;
    lock.startedFromDeviceId = u"device-caisse-comptoir"_s;
    EncaissementApi& encaissement = *c.read(encaissementApiProvider);
    const PaymentSessionResp locked = test::runTask(encaissement.startPaymentSession(lock), 10s);
    CreatePaiementRequest bill = CreatePaiementRequest::forSession(locked);
    bill.idResto = u"resto-bistrot-halles"_s;
    bill.idDevice = u"device-caisse-comptoir"_s;
    bill.typePaiement = u"CARTE_BANCAIRE"_s;
    bill.fromStaffAddition = true;
    const CreatePaiementResp paid = test::runTask(encaissement.createPaiement(bill), 10s);
    const qsizetype before = printer.jobs().size();
    ASSERT_NO_FATAL_FAILURE(reprintTheReceipt(demo, paid.idPaiement));
    ASSERT_TRUE(test::waitUntil([&] { return printer.jobs().size() == before + 1; }, 10s));
    const QString fromTheBill = printer.jobs().last().text;
    EXPECT_TRUE(fromTheBill.contains(u"ORIGINALE ADDITION"_s)) << fromTheBill.toStdString();
    EXPECT_EQ(vatRowsOf(fromTheBill), bothRates) << fromTheBill.toStdString();
}

// A kir taken at 05:30, before the day's service opened at 06:00, and replayed later: it is the
// night's sale, in the books of the previous business day as on the dashboard, not in today's.
TEST(ServiceDayE2e, ASaleReplayedFromBeforeSixIsInTheBooksOfTheNightsServiceAsOnTheDashboard) {
    DemoApp demo;
    ProviderSubscription drawer;
    ASSERT_NO_FATAL_FAILURE(openTheCounterTill(demo, drawer));
    const QDate today = jourReference(QDateTime::currentDateTime(), ConventionJournee::commerciale6h);
    const auto dashboardOf = [&](const QDate& day) {
        QUrlQuery bounds;
        for (const auto& [key, value] : dashboard::dashboardBornesQuery(day, day)) {
            bounds.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value.toString())));
        }
        return qRound64(ownerReads(demo, u"/dashboard/resto-bistrot-halles/period?"_s +
                                             bounds.toString(QUrl::FullyEncoded))["ca_ttc"_L1]["value"_L1]
                            .toDouble() *
                        100);
    };
    const qint64 todayBefore = dashboardOf(today);
    const qint64 nightBefore = dayBooks(demo, today.addDays(-1)).ttcBySource.value(u"Encaissement"_s);

    OfflineOutboxEntry kir = offlineCashSale(u"prod-kir"_s, 1, u"comptoir-halles-bar"_s, 0);
    kir.capturedAt = QDateTime(today, QTime(5, 30));
    test::runTask(demo.container().read(offlineEncaissementApiProvider)->drain(kir), 10s);

    EXPECT_EQ(dashboardOf(today), todayBefore);
    EXPECT_EQ(dayBooks(demo, today).ttcBySource.value(u"Encaissement"_s), todayBefore);
    EXPECT_EQ(dayBooks(demo, today.addDays(-1)).ttcBySource.value(u"Encaissement"_s), nightBefore + 500);
}

// At the till, the drawer asks for what the cart holds, even on a table whose order has other
// lines still to pay (those are the bill's to settle).
TEST(ServiceDayE2e, TheTillAsksForItsCartOnATableWithAnOpenOrder) {
    DemoApp demo;
    ProviderSubscription drawer;
    ASSERT_NO_FATAL_FAILURE(openTheCounterTill(demo, drawer));
    ProviderContainer& c = demo.container();
    const QList<TableEntity> tables = test::runTask(c.future(pos::tablesByRestoProvider), 10s);
    const auto one = std::find_if(tables.cbegin(), tables.cend(),
                                  [](const TableEntity& t) { return t.id == u"table-halles-1"_s; });
    ASSERT_NE(one, tables.cend());
    c.notifier(pos::currentTableProvider).set(*one);
    c.notifier(pos::posCartProvider).orderInit(one->id);
    c.notifier(pos::posCartProvider).orderAddSimpleDelta(u"prod-cafe"_s);
    pos::PosCheckoutNotifier& checkout = c.notifier(pos::posCheckoutProvider);
    test::runTask(checkout.openCheckout(), 10s);
    ASSERT_TRUE(checkout.state().isDrawerOpen && checkout.state().preTicket)
        << checkout.state().toString().toStdString();
    EXPECT_EQ(checkout.state().order->commandeId, u"cmd-halles-1042"_s) << "the table's open order";
    EXPECT_DOUBLE_EQ(checkout.state().preTicket->totalTtc, 2.2);
}

// The till, while its server is down: two cash sales go to the outbox and print their provisional
// receipts on the register's printer, which runs apart; back online, the application replays
// them and the demo records each once, at the time it was taken.
TEST(ServiceDayE2e, TheTillsOfflineCashSalesPrintProvisionallyAndAreReplayedWhenTheServerIsBack) {
    demo::ReceiptPrinterStandIn printer(QString{});
    DemoApp demo;
    demo.giveCounterRegisterAPrinter(printer.port());
    ProviderSubscription drawer;
    ASSERT_NO_FATAL_FAILURE(openTheCounterTill(demo, drawer));
    ProviderContainer& c = demo.container();
    ProviderSubscription status = c.listen(offlineStatusProvider, [](const auto&) {});
    pos::PosCartNotifier& cart = c.notifier(pos::posCartProvider);
    pos::PosCheckoutNotifier& checkout = c.notifier(pos::posCheckoutProvider);
    // A first sale online: the register learns where its printer is.
    sellInCashAtTheCounter(c, {u"prod-cafe"_s});
    ASSERT_TRUE(test::waitUntil([&] { return printer.jobs().size() == 1; }, 10s));
    const qsizetype paymentsBefore = demo.backend().store().rows(u"paiements"_s).size();

    demo.backend().suspend();
    c.notifier(offlineStatusProvider).reportNetworkError();
    ASSERT_TRUE(test::waitUntil([&] { return c.read(offlineStatusProvider); }, 5s));
    for (const QString& product : {u"prod-cafe"_s, u"prod-kir"_s}) {
        cart.orderAddSimpleDelta(product);
        checkout.openCheckoutOffline();
        ASSERT_TRUE(checkout.state().isDrawerOpen) << checkout.state().toString().toStdString();
        test::runTask(checkout.validerOffline(u"ESPECES"_s), 10s);
    }
    ASSERT_TRUE(test::waitUntil([&] { return printer.jobs().size() == 3; }, 10s)) << printer.jobs().size();
    for (qsizetype job : {1, 2}) {
        EXPECT_TRUE(printer.jobs().at(job).text.contains(u"TICKET PROVISOIRE"_s))
            << printer.jobs().at(job).text.toStdString();
    }
    EXPECT_EQ(demo.backend().store().rows(u"paiements"_s).size(), paymentsBefore);

    ASSERT_TRUE(demo.backend().resume());
    ASSERT_TRUE(
        demo.waitForToast(u"Connexion rétablie"_s) ||
        test::waitUntil(
            [&] { return demo.backend().store().rows(u"paiements"_s).size() == paymentsBefore + 2; }, 30s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return demo.backend().store().rows(u"paiements"_s).size() == paymentsBefore + 2; }, 30s));
    const QList<QJsonObject> payments = demo.backend().store().rows(u"paiements"_s);
    EXPECT_NEAR(payments.at(paymentsBefore).value("montant"_L1).toDouble(), 2.2, 0.001);
    EXPECT_NEAR(payments.at(paymentsBefore + 1).value("montant"_L1).toDouble(), 5.0, 0.001);
}

// The lines of an order, and how many of them are paid.
struct DrawerOrderLines {
    qsizetype all = 0;
    qsizetype paid = 0;
};
DrawerOrderLines drawerOrderLines(DemoApp& demo, const QString& commandeId) {
    DrawerOrderLines lines;
    for (const QJsonObject& line :
         demo.backend().store().where(u"contenir"_s, u"id_commande"_s, commandeId)) {
        ++lines.all;
        lines.paid += line.value("paye"_L1).toBool() ? 1 : 0;
    }
    return lines;
}

// The drawer was opened while the server answered, so the order and its lines are the server's;
// the network goes before the cashier validates, in the drawer or after closing it (its basket
// then stays on the server) and opening it again offline. The sale is taken offline and, once
// replayed, pays that very order: one payment of its amount, its lines paid, no second order of
// the same lines left to pay, whichever means the cashier chose.
TEST(ServiceDayE2e, ASaleValidatedOfflineFromADrawerOpenedOnlinePaysTheOrderTheDrawerOpenedOnce) {
    const struct {
        QString means;
        bool reopenedOffline;
    } cases[] = {{u"ESPECES"_s, false}, {u"CARTE_BANCAIRE"_s, false}, {u"ESPECES"_s, true}};
    for (const auto& k : cases) {
        const QString& means = k.means;
        SCOPED_TRACE(means.toStdString() + (k.reopenedOffline ? " reopened offline" : " in the drawer"));
        DemoApp demo;
        ProviderSubscription drawer;
        ASSERT_NO_FATAL_FAILURE(openTheCounterTill(demo, drawer));
        ProviderContainer& c = demo.container();
        ProviderSubscription status = c.listen(offlineStatusProvider, [](const auto&) {});
        pos::PosCartNotifier& cart = c.notifier(pos::posCartProvider);
        pos::PosCheckoutNotifier& checkout = c.notifier(pos::posCheckoutProvider);
        cart.orderAddSimpleDelta(u"prod-cafe"_s);
        cart.orderAddSimpleDelta(u"prod-kir"_s);
        test::runTask(checkout.openCheckout(), 10s);
        ASSERT_TRUE(checkout.state().order) << checkout.state().toString().toStdString();
        const QString commandeId = checkout.state().order->commandeId;
        ASSERT_EQ(drawerOrderLines(demo, commandeId).all, 2);
        checkout.selectPaymentMethod(means);
        const qsizetype paymentsBefore = demo.backend().store().rows(u"paiements"_s).size();
        const qsizetype ordersBefore = demo.backend().store().rows(u"commandes"_s).size();

        demo.backend().suspend();
        c.notifier(offlineStatusProvider).reportNetworkError();
        ASSERT_TRUE(test::waitUntil([&] { return c.read(offlineStatusProvider); }, 5s));
        if (k.reopenedOffline) {
            test::runTask(checkout.closeDrawer(), 10s);
            checkout.openCheckoutOffline();
            ASSERT_TRUE(checkout.state().isDrawerOpen);
            checkout.selectPaymentMethod(means);
        }
        test::runTask(checkout.valider(false), 10s);
        EXPECT_FALSE(checkout.state().isDrawerOpen) << "the sale was not taken offline";
        ASSERT_EQ(c.read(offlineOutboxStoreProvider)->readAll().size(), 1);

        ASSERT_TRUE(demo.backend().resume());
        ASSERT_TRUE(test::waitUntil(
            [&] { return demo.backend().store().rows(u"paiements"_s).size() > paymentsBefore; }, 30s));
        ASSERT_TRUE(test::waitUntil(
            [&] {
                return c.read(offlineOutboxStoreProvider)->readAll().value(0).status ==
                       OfflineEntryStatus::sealed;
            },
            10s));
        const QList<QJsonObject> payments = demo.backend().store().rows(u"paiements"_s);
        ASSERT_EQ(payments.size(), paymentsBefore + 1);
        EXPECT_EQ(payments.last().value("id_commande"_L1).toString(), commandeId);
        EXPECT_NEAR(payments.last().value("montant"_L1).toDouble(), 7.2, 0.001);
        const DrawerOrderLines lines = drawerOrderLines(demo, commandeId);
        EXPECT_EQ(lines.paid, lines.all) << "the order the drawer opened is left to pay";
        EXPECT_EQ(demo.backend().store().rows(u"commandes"_s).size(), ordersBefore)
            << "the same lines were ordered a second time";
    }
}

TEST(ServiceDayE2e, CashSalesTakenWhileTheBackEndWasDownAreReplayedOnceAndPrinted) {
    // The printer runs apart from the back-end, as run-app starts it.
    demo::ReceiptPrinterStandIn printer(QString{});
    DemoApp demo;
    ASSERT_TRUE(demo.unlockTerminal(u"SALLE-HALLES"_s, u"salle-halles-2026"_s, u"135790"_s));
    demo.giveCounterRegisterAPrinter(printer.port());
    const qsizetype paymentsBefore = demo.backend().store().rows(u"paiements"_s).size();

    // The back-end goes down: nothing answers, the printer still takes a job.
    const quint16 port = demo.backend().port();
    demo.backend().suspend();
    QTcpSocket probe;
    probe.connectToHost(u"127.0.0.1"_s, port);
    EXPECT_FALSE(probe.waitForConnected(2000));
    QTcpSocket job;
    job.connectToHost(u"127.0.0.1"_s, printer.port());
    ASSERT_TRUE(job.waitForConnected(2000));
    job.write("\x1b@PROVISOIRE\n");
    job.disconnectFromHost();
    ASSERT_TRUE(test::waitUntil([&] { return printer.jobs().size() == 1; }, 5s));
    ASSERT_TRUE(demo.backend().resume());

    // Back: the two sales taken meanwhile are replayed, the first one twice (its answer lost).
    const auto entry = [](const QString& productId, int qty) {
        return offlineCashSale(productId, qty, u"comptoir-halles-bar"_s, 120);
    };
    const std::shared_ptr<OfflineEncaissementApi> api = demo.container().read(offlineEncaissementApiProvider);
    const OfflineOutboxEntry coffees = entry(u"prod-cafe"_s, 2);
    const OfflineOutboxEntry kir = entry(u"prod-kir"_s, 1);
    const Json first = test::runTask(api->drain(coffees), 10s);
    const Json again = test::runTask(api->drain(coffees), 10s);
    const Json second = test::runTask(api->drain(kir), 10s);
    ASSERT_TRUE(first["numero_ticket_addition"].isString());
    EXPECT_EQ(first["numero_ticket_addition"].toString(), again["numero_ticket_addition"].toString());
    EXPECT_NE(first["numero_ticket_addition"].toString(), second["numero_ticket_addition"].toString());
    const QList<QJsonObject> payments = demo.backend().store().rows(u"paiements"_s);
    ASSERT_EQ(payments.size(), paymentsBefore + 2);
    EXPECT_NEAR(payments.at(paymentsBefore).value("montant"_L1).toDouble(), 4.4, 0.001);
    EXPECT_EQ(payments.at(paymentsBefore).value("created_at"_L1).toString().left(16),
              coffees.capturedAt.toUTC().toString(Qt::ISODate).left(16));

    // A settlement of lines already paid is a conflict, which the sync keeps for a person.
    OfflineOutboxEntry settle = entry(u"prod-cafe"_s, 1);
    settle.kind = OfflineKind::settleOrder;
    settle.items = {};
    settle.idCommande = first["id_commande"].toString();
    settle.lineIds = QStringList{};
    EXPECT_THROW(test::runTask(api->drain(settle), 10s), ConflictException);
}

}  // namespace
}  // namespace tavik::e2e
