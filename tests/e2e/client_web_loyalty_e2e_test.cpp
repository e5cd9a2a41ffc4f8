// Léa, at table 4 of Le Bistrot des Halles, signs in to her loyalty account against the demo
// back-end: her points at two restaurants, the bistrot's rewards and her receipts (a second page,
// then one opened); back in the cart she spends points on her lunch menu; then she signs out.

#include "core/utils/money.h"
#include "e2e/demo_app.h"
#include "features/client_web/loyalty/pages/loyalty_account_page.h"
#include "features/client_web/loyalty/pages/loyalty_auth_page.h"
#include "features/client_web/loyalty/widgets/loyalty_account_parts.h"
#include "features/client_web/loyalty/widgets/loyalty_form_parts.h"
#include "features/client_web/loyalty/widgets/loyalty_redeem_sheet.h"
#include "features/client_web/pages/panier_page.h"
#include "features/client_web/state/client_locale_notifier.h"
#include "features/client_web/state/current_and_past_client_ids_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/widgets/panier_cta_bar.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_primary_button.h"
#include "shared/widgets/icon_button.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace tavik::client_web;

// One scenario on one container, where each stage needs what the one before left: the link sets
// the table, the session is given a customer and an order, signing in opens the account, and the
// cart then spends the points that the account shows. Pages and sheets can be replaced while
// events run, so they are held in QPointers, looked up again after snapshots and navigations, and
// checked before use. Expected values come from fixed demo data, except the receipt's amounts,
// which are worked out from the stored ticket.
const QString kLoyaltyTable4Token = u"5824fcca6da0a5c95d084d07"_s;

// Polls the current page for up to ten seconds until it is a P. The result of the wait is dropped
// on purpose: on a timeout the last cast has left null in page, so the caller must check what it
// gets. The pointer is not owned, and callers that keep it put it in a QPointer.
template <typename P>
P* loyaltyShownPage(DemoApp& demo) {
    P* page = nullptr;
    (void)test::waitUntil(
        [&] {
            page = qobject_cast<P*>(demo.app().currentPage());
            return page != nullptr;
        },
        10s);
    return page;
}

TEST(ClientWebLoyaltyE2e, LeaSignsInSeesHerAccountSpendsPointsAndSignsOut) {
    DemoApp demo({390, 844});
    launch(&demo.app(),
           demo.app().appRouter().router().go(u"/client/redirection?token="_s + kLoyaltyTable4Token));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Voir la carte"_s, test::TextMatch::Exact, 10s));
    // Léa joined table 4's order earlier on this device.
    ProviderContainer& c = demo.container();
    // Written straight into the state, and only after the welcome page is shown, so that the
    // link's own session is in place first.
    c.notifier(currentClientStateProvider).applyClient(u"Léa"_s, u"client-halles-lea"_s);
    c.notifier(currentClientStateProvider).applyCommande(u"cmd-halles-1043"_s, u"1043"_s);
    // The list of current and past customers is a separate notifier, so the id is given to it as
    // well.
    c.notifier(currentAndPastClientIdsProvider).addClientId(u"client-halles-lea"_s);

    launch(&demo.app(), demo.app().appRouter().router().go(u"/client/fidelite"_s));
    // Without a session the account's route must lead to the sign-in page; the same route is
    // reached for good only after the form is sent.
    ASSERT_TRUE(demo.reach(u"/client/fidelite/connexion"_s)) << demo.location().toStdString();
    QPointer<LoyaltyAuthPage> auth = loyaltyShownPage<LoyaltyAuthPage>(demo);
    ASSERT_TRUE(auth);
    test::typeText(auth->emailField()->edit(), u"lea.martin@example.fr"_s);
    test::typeText(auth->passwordField()->edit(), u"Montorgueil26!"_s);
    demo.snapshotAtBothWidths(u"client_demo_loyalty_sign_in"_s);
    // Looked up again after the snapshots. Nothing is retyped, so the fields must still hold what
    // was entered before them.
    auth = loyaltyShownPage<LoyaltyAuthPage>(demo);
    ASSERT_TRUE(auth);
    test::click(test::findByName<QWidget>(auth, u"loyaltySubmit"_s));
    ASSERT_TRUE(demo.reach(u"/client/fidelite"_s)) << demo.location().toStdString();

    QPointer<LoyaltyAccountPage> account = loyaltyShownPage<LoyaltyAccountPage>(demo);
    ASSERT_TRUE(account);
    ASSERT_TRUE(test::waitForText(account, u"Bonjour Léa"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::waitForText(account, u"320 pts"_s, test::TextMatch::Exact, 10s));
    EXPECT_TRUE(test::findByText(account, u"La Table de Margaux"_s));
    ASSERT_TRUE(test::waitForText(account, u"MES RÉCOMPENSES"_s, test::TextMatch::Exact, 10s));
    EXPECT_TRUE(test::findByText(account, u"Formule midi offerte"_s));
    // The first page is 20 receipts with a button for more. After the tap the list must hold 40,
    // so the second page is added to the first and does not replace it.
    ASSERT_TRUE(test::waitUntil(
        [&] { return account && account->tickets().size() == 20 && account->loadMoreButton(); }, 10s));
    demo.snapshotAtBothWidths(u"client_demo_loyalty_account"_s);
    account = loyaltyShownPage<LoyaltyAccountPage>(demo);
    ASSERT_TRUE(account);
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return account &&
                   (account->loadMoreButton() != nullptr && account->loadMoreButton()->isVisible());
        },
        10s));
    test::click(account->loadMoreButton());
    ASSERT_TRUE(test::waitUntil([&] { return account && account->tickets().size() == 40; }, 10s));

    // A receipt, opened and closed.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            // The receipts' data can be there before their tiles are shown, and a tap needs a
            // visible tile.
            return account &&
                   (!account->ticketTiles().isEmpty() && account->ticketTiles().first()->isVisible());
        },
        10s));
    // The check below looks up the first entry of tickets(), so the first tile has to stand for
    // that same receipt.
    test::click(account->ticketTiles().first());
    ASSERT_TRUE(test::waitUntil(
        [&] { return demo.app().findChild<QWidget*>(u"ticketViewSheet"_s) != nullptr; }, 10s));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    {
        // Its VAT recap by rate, each row's base and VAT beside the totals' (one rate: each shown twice).
        const std::optional<QJsonObject> ticket =
            demo.backend().store().find(u"customer_tickets"_s, account->tickets().first().id);
        ASSERT_TRUE(ticket);
        // Summed in whole cents, each line rounded on its own, so that no floating-point error
        // builds up: 18.50 counts as 1850.
        qint64 ttc = 0;
        for (const QJsonValue& line : ticket->value("lignes"_L1).toArray()) {
            // Dividing the whole sum by 1.1 holds only if each line is taxed at 10 %, so another
            // rate stops the test here.
            ASSERT_EQ(line[u"taux_tva"_s].toDouble(), 10.0) << "a ticket of meals at one rate";
            ttc += qRound64(line[u"prix_total"_s].toDouble() * 100.0);
        }
        // The VAT is what remains after the rounded base, so the two always add up to the total:
        // 1850 / 1.1 gives 1682 of base and 168 of VAT.
        const qint64 ht = qRound64(double(ttc) / 1.1);
        QWidget* receipt = DemoApp::topModal(&demo.app());
        for (const double amount : {ht / 100.0, (ttc - ht) / 100.0}) {
            // Counts the labels whose whole text is the formatted amount. Two are needed, the
            // rate's row and the totals; more are allowed, as another price may happen to be
            // equal.
            int shown = 0;
            for (QLabel* label : receipt->findChildren<QLabel*>()) {
                shown += label->text() == formatPriceDoubleToFrench(amount) ? 1 : 0;
            }
            EXPECT_GE(shown, 2) << formatPriceDoubleToFrench(amount).toStdString();
        }
    }
    test::pressKey(DemoApp::topModal(&demo.app()), Qt::Key_Escape);
    // The receipt has to be gone before the cart opens, since later steps take the absence of a
    // modal as the sign that the redeem sheet has closed.
    ASSERT_TRUE(test::waitUntil([&] { return !DemoApp::topModal(&demo.app()); }, 5s));

    // In the cart, points spent on her lunch menu.
    launch(&demo.app(), demo.app().appRouter().router().go(u"/client/panier"_s));
    ASSERT_TRUE(demo.reach(u"/client/panier"_s)) << demo.location().toStdString();
    const QPointer<PanierPage> panier = loyaltyShownPage<PanierPage>(demo);
    ASSERT_TRUE(panier);
    // The bar may not exist yet and its button may be hidden, so both are tested at each try.
    ASSERT_TRUE(test::waitUntil(
        [&] { return panier && panier->ctaBar() && panier->ctaBar()->pointsButton()->isVisibleTo(panier); },
        10s));
    test::click(panier->ctaBar()->pointsButton());
    QPointer<LoyaltyRedeemSheet> sheet;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            // Searched for again at each try, as the sheet appears some time after the tap and its
            // tiles may come later still.
            sheet = demo.app().findChild<LoyaltyRedeemSheet*>();
            return sheet && !sheet->tiles().isEmpty() && sheet->tiles().first()->isVisible();
        },
        10s));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    LoyaltyRedeemRewardTile* formule = nullptr;
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    for (LoyaltyRedeemRewardTile* tile : sheet->tiles()) {
        // Chosen by id, since a reward's title changes with the language. With no match the
        // pointer stays null and the assertion stops the test.
        if (tile->rewardId() == u"reward-halles-formule") {
            formule = tile;
        }
    }
    ASSERT_TRUE(formule);
    test::click(formule);
    // The toast confirms that the reward was applied; the sheet closing alone would not tell this
    // from a cancelled choice.
    ASSERT_TRUE(demo.waitForToast(u"Récompense appliquée"_s));
    ASSERT_TRUE(test::waitUntil([&] { return !DemoApp::topModal(&demo.app()); }, 5s));

    // Signed out, back to the sign-in page.
    launch(&demo.app(), demo.app().appRouter().router().go(u"/client/fidelite"_s));
    // The session is still open, so this time the route stays on the account.
    ASSERT_TRUE(demo.reach(u"/client/fidelite"_s)) << demo.location().toStdString();
    account = loyaltyShownPage<LoyaltyAccountPage>(demo);
    ASSERT_TRUE(account);
    // 320 points at the start less the 250 spent leave 70, which shows that the spending in the
    // cart reached the account.
    ASSERT_TRUE(test::waitForText(account, u"70 pts"_s, test::TextMatch::Exact, 10s)) << "250 points spent";

    // In English, the rewards too read in her language, as the menu they are taken from.
    c.notifier(localeProvider).setLocale(u"en"_s);
    // Going to the menu and back opens the account again after the change of language.
    launch(&demo.app(), demo.app().appRouter().router().go(u"/client/catalogue"_s));
    ASSERT_TRUE(demo.reach(u"/client/catalogue"_s)) << demo.location().toStdString();
    launch(&demo.app(), demo.app().appRouter().router().go(u"/client/fidelite"_s));
    ASSERT_TRUE(demo.reach(u"/client/fidelite"_s)) << demo.location().toStdString();
    // The page shown is made anew in the language chosen: each read takes the one shown.
    const auto shownAccount = [&] { return qobject_cast<LoyaltyAccountPage*>(demo.app().currentPage()); };
    ASSERT_TRUE(test::waitUntil(
        [&] { return shownAccount() && test::findByText(shownAccount(), u"Free lunch set menu"_s); }, 10s))
        << (shownAccount() ? test::shownTexts(shownAccount()).join(u" | "_s).toStdString()
                           : "no account page");
    account = shownAccount();
    EXPECT_TRUE(test::findByText(account, u"Free coffee"_s));
    // Checked only after an English reward has appeared, so the absence of the French titles
    // cannot pass on a list that is still empty.
    for (const QString& french : {u"Café offert"_s, u"Formule midi offerte"_s, u"Cappuccino offert"_s}) {
        EXPECT_FALSE(test::findByText(account, french)) << french.toStdString();
    }
    test::click(account->headerCard()->logoutButton());
    // Signing out must lead back to the sign-in page by itself, with no navigation from the test.
    ASSERT_TRUE(demo.reach(u"/client/fidelite/connexion"_s)) << demo.location().toStdString();
}

}  // namespace
}  // namespace tavik::e2e
