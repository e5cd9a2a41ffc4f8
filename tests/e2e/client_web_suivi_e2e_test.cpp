// A guest of the take-away counter's order 1020 against the demo back-end: the tracking page with
// the two lines the kitchen is preparing and their countdowns, a cancellation asked for one of
// them, then the counter's view with the guest's items under their pick-up codes and Hugo's.

#include "e2e/demo_app.h"
#include "features/client_web/pages/suivi_page.h"
#include "features/client_web/state/current_and_past_client_ids_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/widgets/create_cancel_req_sheet.h"
#include "features/client_web/widgets/eta_countdown.h"
#include "features/client_web/widgets/suivi_parts.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "shared/components/kit_button.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace tavik::client_web;

const QString kTakeawayCounterToken = u"9b1f5e3c7a2d4e6f8a0b1c2d"_s;

// The guest's identity is written straight into the state, then the rest goes through the page as
// a guest would use it; the request is checked in the back-end's store and not only on screen. The
// steps build on each other, so those that later ones depend on are ASSERTs, which end the test at
// once.
TEST(ClientWebSuiviE2e, TheCounterGuestFollowsPreparationAsksACancellationAndSeesThePickupCodes) {
    DemoApp demo({390, 844});
    // Navigation is launched without being awaited. The wait for the menu button shows that the
    // redirection has landed before the client state is written below.
    launch(&demo.app(),
           demo.app().appRouter().router().go(u"/client/redirection?token="_s + kTakeawayCounterToken));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Voir la carte"_s, test::TextMatch::Exact, 10s));
    // Léa joined the counter's order earlier on this device.
    ProviderContainer& c = demo.container();
    // No join request is sent here, so these ids have to match rows the demo back-end already
    // holds. The order has two identifiers: cmd-halles-1058 is its id, 1020 the number guests
    // read.
    c.notifier(currentClientStateProvider).applyClient(u"Léa"_s, u"client-comptoir-lea"_s);
    c.notifier(currentClientStateProvider).applyCommande(u"cmd-halles-1058"_s, u"1020"_s);
    c.notifier(currentAndPastClientIdsProvider).addClientId(u"client-comptoir-lea"_s);

    launch(&demo.app(), demo.app().appRouter().router().go(u"/client/suivi"_s));
    ASSERT_TRUE(demo.reach(u"/client/suivi"_s)) << demo.location().toStdString();
    // Waiting runs the event loop, which may destroy the page; a QPointer then turns null where a
    // raw pointer would dangle.
    QPointer<SuiviPage> page;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            // Read again at each poll, since the current page can change while waiting. Two cards
            // alone do not pass: the preparation content must also be the body shown.
            page = qobject_cast<SuiviPage*>(demo.app().currentPage());
            return page && page->prepCards().size() == 2 && page->shownPrepBody() == page->prepContent();
        },
        10s));
    EXPECT_TRUE(test::findByText(page, u"Croque-monsieur"_s));
    EXPECT_TRUE(test::findByText(page, u"Burger des Halles"_s));
    ASSERT_TRUE(page) << "page went while the events ran";
    for (SuiviPrepCard* card : page->prepCards()) {
        ASSERT_TRUE(card->countdown()) << "the restaurant shows its estimates";
        // value(0) gives an empty string when the countdown shows no text, so the check fails
        // instead of reading out of range.
        EXPECT_EQ(card->countdown()->shownTexts().value(0), u"Temps estimé"_s);
    }
    demo.snapshotAtBothWidths(u"client_demo_suivi_preparation"_s);
    // The page and its cards are looked up afresh after the snapshots, before a raw card pointer
    // is taken.
    page = qobject_cast<SuiviPage*>(demo.app().currentPage());
    ASSERT_TRUE(page);
    ASSERT_TRUE(test::waitUntil([&] { return page && page->prepCards().size() == 2; }, 10s));

    // A cancellation asked for the croque-monsieur.
    SuiviPrepCard* croque = page->prepCards().first();
    // Ties the first card to the id searched for in the inbox below; with another order of cards,
    // the request would be for the wrong line.
    ASSERT_EQ(croque->line().ligneId, u"ligne-comptoir-1"_s);
    test::click(croque->cancelBanner());
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Motif"_s, test::TextMatch::Exact, 5s));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    const QPointer sheet = demo.app().findChild<CreateCancelReqSheet*>();
    ASSERT_TRUE(sheet);
    test::typeText(sheet->reasonField(), u"Commandé deux fois"_s);
    test::click(sheet->confirmButton());
    ASSERT_TRUE(test::waitUntil(
        [&] {
            // Both the line and the kind must match, so another sort of inbox entry for the same
            // line does not count.
            for (const QJsonObject& row : demo.backend().store().rows(u"service_inbox"_s)) {
                if (row.value("contenir_id"_L1).toString() == u"ligne-comptoir-1" &&
                    row.value("kind"_L1).toString() == u"CANCEL_REQUEST") {
                    return true;
                }
            }
            return false;
        },
        10s))
        << "the request reaches the kitchen's inbox";
    QPointer<QPushButton> close;
    ASSERT_TRUE(test::waitUntil([&] {
        // Finding the button is not enough: it must also be visible within the sheet before it can
        // be clicked.
        close = test::findByName<QPushButton>(sheet, u"requestClose"_s);
        return close && close->isVisibleTo(sheet);
    }));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    test::click(close);
    // The sheet has to be gone before the page beneath it is clicked.
    ASSERT_TRUE(test::waitUntil([&] { return !DemoApp::topModal(&demo.app()); }, 5s));

    // What waits at the counter: two codes for Léa's three items, then Hugo's part.
    ASSERT_TRUE(test::clickText(page, u"Servi au comptoir"_s));
    ASSERT_TRUE(
        test::waitUntil([&] { return page && page->shownServedBody() == page->servedContent(); }, 10s));
    // Three items under two codes means one code covers two of them, and it must still be written
    // once, not once per item.
    EXPECT_EQ(test::findAllByText(page, u"CODE RETRAIT : E21"_s).size(), 1);
    EXPECT_EQ(test::findAllByText(page, u"CODE RETRAIT : E24"_s).size(), 1);
    EXPECT_TRUE(test::findByText(page, u"Hugo"_s));
    EXPECT_TRUE(test::findByText(page, u"Steak frites"_s));
    // This is the number passed to applyCommande, not the digits of the order's id.
    EXPECT_EQ(test::findAllByText(page, u"COMMANDE #1020"_s).size(), 2);
    demo.snapshotAtBothWidths(u"client_demo_suivi_served"_s);
}

}  // namespace
}  // namespace tavik::e2e
