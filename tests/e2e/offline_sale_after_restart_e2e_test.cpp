// A cash sale taken at the counter while the back-end is down: its provisional receipt prints on
// the register's printer, which runs apart; the close is refused meanwhile and "Voir" leads to the
// offline sync page. The back-end comes back without the operator's session (a restart that
// forgot it): the old tokens are refused and the cashier types the PIN again, which replays the
// sale once; the server prints its definitive ticket, and the session then closes.

#include "backend/receipt_printer_stand_in.h"
#include "core/api/services/caisse_api.h"
#include "core/api/services/service_providers.h"
#include "core/auth/auth_providers.h"
#include "core/offline/offline_providers.h"
#include "core/offline/offline_status_controller.h"
#include "core/state/session_caisse_provider.h"
#include "core/toast/toast_notifier.h"
#include "e2e/demo_app.h"
#include "e2e/tablet_cash_waiting.h"
#include "features/staff/pos/pages/pos_header.h"
#include "features/staff/pos/pages/pos_page.h"
#include "features/staff/pos/sheets/cloture_caisse_sheet_content.h"
#include "features/staff/pos/sheets/mouvement_caisse_sheet.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "features/staff/pos/widgets/pos_catalog_zone.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/kit_button.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/tavik_toast.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

const QString kOwnerPin = u"241190"_s;

// The till's cash sheet, opened from the till's header on its "Clôturer la caisse" tab.
MouvementCaisseSheet* openTheClosingTab(DemoApp& demo, pos::PosPage* page) {
    if (!page) {
        ADD_FAILURE() << "no till to open the cash sheet from";
        return nullptr;
    }
    test::click(page->header()->caisseButton());
    QPointer<MouvementCaisseSheet> sheet;
    EXPECT_TRUE(test::waitUntil(
        [&] {
            QWidget* top = DemoApp::topModal(demo.app().window());
            sheet = top ? (qobject_cast<MouvementCaisseSheet*>(top) ? qobject_cast<MouvementCaisseSheet*>(top)
                                                                    : top->findChild<MouvementCaisseSheet*>())
                        : nullptr;
            return sheet != nullptr;
        },
        10s));
    if (!sheet) {
        return nullptr;
    }
    EXPECT_TRUE(test::waitForAnimations(demo.app().window()));
    if (!sheet) {
        ADD_FAILURE() << "the cash sheet closed while it came up";
        return nullptr;
    }
    QTabBar* tabs = sheet->tabs();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    return sheet;
}

// The till's count typed as the cashier types it: the drawer's balance, with a decimal comma.
QString drawerCount(DemoApp& demo, const QString& sessionId) {
    const double balance =
        demo.backend().store().find(u"sessions_caisse"_s, sessionId)->value("solde_theorique"_L1).toDouble();
    return QString::number(balance, 'f', 2).replace(u'.', u',');
}

TEST(OfflineSaleAfterRestartE2e, ASaleTakenWhileTheServerWasDownIsReplayedOnceAfterTheOperatorSignsInAgain) {
    demo::ReceiptPrinterStandIn printer(QString{});
    DemoApp demo;
    demo.giveCounterRegisterAPrinter(printer.port());
    // The owner at the counter's register: she may close it.
    ASSERT_TRUE(demo.unlockTerminal(u"CAISSE-HALLES"_s, u"comptoir-halles-2026"_s, kOwnerPin));
    launch(&demo.app(), demo.app().appRouter().router().go(RouteNames::staffPos));
    ASSERT_TRUE(demo.reach(RouteNames::staffPos)) << demo.location().toStdString();
    QPointer page = qobject_cast<pos::PosPage*>(demo.app().currentPage());
    ASSERT_TRUE(page);
    ASSERT_TRUE(test::waitUntil(
        [&] { return page && page->catalogZone()->view() == pos::PosCatalogZone::View::products; }, 10s));
    ProviderContainer& c = demo.container();
    ProviderSubscription drawer = c.listen(pos::posCheckoutProvider, [](const auto&) {});
    ProviderSubscription status = c.listen(offlineStatusProvider, [](const auto&) {});
    ASSERT_TRUE(test::waitUntil([&] { return c.read(sessionCaisseProvider).has_value(); }, 10s));
    const QString sessionId = c.read(sessionCaisseProvider)->id;
    pos::PosCartNotifier& cart = c.notifier(pos::posCartProvider);
    pos::PosCheckoutNotifier& checkout = c.notifier(pos::posCheckoutProvider);

    // A first sale online: the register keeps its printer's settings for the outage.
    cart.orderAddSimpleDelta(u"prod-cafe"_s);
    test::runTask(checkout.openCheckout(), 10s);
    checkout.selectPaymentMethod(u"ESPECES"_s);
    test::runTask(checkout.valider(false), 10s);
    ASSERT_TRUE(test::waitUntil([&] { return printer.jobs().size() == 1; }, 10s));
    const QString tabletCash = addTabletCashWaitingForDeposit(demo.backend());
    const qsizetype paymentsBefore = demo.backend().store().rows(u"paiements"_s).size();

    // The cash a tablet took this morning is put in the drawer first: the close waits for it.
    test::runTask(c.read(caisseApiProvider)->dropCash({tabletCash}, sessionId), 10s);

    // The cashier has the close sheet open when the back-end goes down; a kir is sold in cash
    // meanwhile and its provisional receipt prints.
    QPointer<MouvementCaisseSheet> sheet = openTheClosingTab(demo, page);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(test::waitUntil([&] { return sheet && sheet->cloture()->closeButton()->isVisible(); }, 10s));
    demo.backend().suspend();
    c.notifier(offlineStatusProvider).reportNetworkError();
    ASSERT_TRUE(test::waitUntil([&] { return c.read(offlineStatusProvider); }, 5s));
    cart.orderAddSimpleDelta(u"prod-kir"_s);
    checkout.openCheckoutOffline();
    ASSERT_TRUE(checkout.state().isDrawerOpen) << checkout.state().toString().toStdString();
    test::runTask(checkout.validerOffline(u"ESPECES"_s), 10s);
    ASSERT_TRUE(test::waitUntil([&] { return printer.jobs().size() == 2; }, 10s)) << printer.jobs().size();
    EXPECT_TRUE(printer.jobs().at(1).text.contains(u"TICKET PROVISOIRE"_s))
        << printer.jobs().at(1).text.toStdString();
    const std::optional<QString> restoId = c.read(currentRestoIdProvider);
    ASSERT_EQ(c.read(offlineOutboxStoreProvider)->unsyncedCount(restoId), 1);

    // The close is refused while the sale waits; "Voir" closes the sheet and opens the sync page.
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    test::replaceText(sheet->cloture()->comptageField(), drawerCount(demo, sessionId));
    ASSERT_TRUE(sheet->cloture()->closeButton()->isEnabled());
    test::click(sheet->cloture()->closeButton());
    QPointer<TavikToast> refused;
    QStringList seen;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            for (const ToastConfig& t : c.read(toastNotifierProvider)) {
                seen << t.title;
            }
            refused = nullptr;
            for (TavikToast* toast : demo.app().window()->findChildren<TavikToast*>()) {
                if (toast->isVisible() && toast->actionButton() &&
                    toast->toast().title == u"Encaissements hors-ligne à régler"_s) {
                    refused = toast;
                }
            }
            return refused != nullptr;
        },
        10s))
        << seen.join(u",").toStdString();
    ASSERT_TRUE(test::waitForAnimations(demo.app().window()));
    ASSERT_TRUE(refused) << "refused went while the events ran";
    EXPECT_EQ(refused->actionButton()->text(), u"Voir"_s);
    test::click(refused->actionButton());
    ASSERT_TRUE(demo.reach(RouteNames::staffOfflineSync)) << demo.location().toStdString();
    EXPECT_TRUE(
        test::waitUntil([&] { return TavikModalOverlay::openIn(demo.app().window()).isEmpty(); }, 10s))
        << "the cash sheet stays over the sync page";

    // The back-end comes back without the operator's session: its tokens are refused, and the
    // terminal asks for the PIN again before anything is sent.
    for (const QJsonObject& session : demo.backend().store().rows(u"operator_sessions"_s)) {
        demo.backend().store().merge(
            u"operator_sessions"_s, session.value("id"_L1).toString(),
            QJsonObject{{u"ended_at"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
                        {u"end_reason"_s, u"RESTART"_s}});
    }
    ASSERT_TRUE(demo.backend().resume());
    QWidget* pin = demo.pinSheet();
    ASSERT_TRUE(pin) << demo.location().toStdString();
    EXPECT_EQ(demo.backend().store().rows(u"paiements"_s).size(), paymentsBefore);
    QTest::keyClicks(pin, kOwnerPin);
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return std::holds_alternative<AuthStateAuthenticatedDeviceOperator>(c.read(authNotifierProvider));
        },
        10s));

    // Signed in again: the sale is replayed once, at the time it was taken, and its definitive
    // ticket prints.
    ASSERT_TRUE(test::waitUntil(
        [&] { return c.read(offlineOutboxStoreProvider)->unsyncedCount(restoId) == 0; }, 30s));
    ASSERT_TRUE(test::waitUntil([&] { return printer.jobs().size() == 3; }, 10s)) << printer.jobs().size();
    const QList<QJsonObject> payments = demo.backend().store().rows(u"paiements"_s);
    ASSERT_EQ(payments.size(), paymentsBefore + 1);
    EXPECT_NEAR(payments.last().value("montant"_L1).toDouble(), 5.0, 0.001);
    const QString definitive = printer.jobs().at(2).text;
    EXPECT_FALSE(definitive.contains(u"PROVISOIRE"_s)) << definitive.toStdString();
    EXPECT_TRUE(definitive.contains(u"Kir"_s)) << definitive.toStdString();
    const std::optional<OfflineOutboxEntry> sealed = c.read(offlineOutboxStoreProvider)->readAll().last();
    ASSERT_TRUE(sealed && sealed->sealedTicketNumero);
    EXPECT_TRUE(definitive.contains(*sealed->sealedTicketNumero)) << definitive.toStdString();

    // Another pass sends nothing again.
    test::runTask(c.read(offlineSyncServiceProvider)->drainAll(), 10s);
    EXPECT_EQ(demo.backend().store().rows(u"paiements"_s).size(), paymentsBefore + 1);
    EXPECT_EQ(printer.jobs().size(), 3);

    // The close is accepted now, with its Z ticket.
    launch(&demo.app(), demo.app().appRouter().router().go(RouteNames::staffPos));
    ASSERT_TRUE(demo.reach(RouteNames::staffPos)) << demo.location().toStdString();
    page = qobject_cast<pos::PosPage*>(demo.app().currentPage());
    ASSERT_TRUE(page);
    sheet = openTheClosingTab(demo, page);
    ASSERT_TRUE(sheet);
    test::replaceText(sheet->cloture()->comptageField(), drawerCount(demo, sessionId));
    test::click(sheet->cloture()->closeButton());
    ASSERT_TRUE(test::waitUntil(
        [&] {
            const std::optional<QJsonObject> row =
                demo.backend().store().find(u"sessions_caisse"_s, sessionId);
            return row && row->value("statut"_L1).toString() == u"CLOTUREE"_s;
        },
        10s))
        << demo.backend()
               .store()
               .find(u"sessions_caisse"_s, sessionId)
               ->value("statut"_L1)
               .toString()
               .toStdString();
    // The till has the answer: its session is over and the sheet gives way to the Z ticket.
    EXPECT_TRUE(test::waitUntil([&] { return !c.read(sessionCaisseProvider).has_value(); }, 10s));
    EXPECT_TRUE(
        test::waitUntil([&] { return TavikModalOverlay::openIn(demo.app().window()).isEmpty(); }, 10s));
}

}  // namespace
}  // namespace tavik::e2e
