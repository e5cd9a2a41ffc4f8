// The stock movements page over the stand-in back-end: its search, paging, rows, totals and the
// "+" that only users who manage stock see.

#include "features/staff/stocks/mouvements_stock/mouvements_stock_page.h"
#include "features/staff/stocks/mouvements_stock/state/mouvements_stock_providers.h"
#include "stock_ledger_fixtures.h"

#include "shared/widgets/icon_button.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/pagination_bar.h"
#include "shared/widgets/period_selector.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QLineEdit>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace tavik::stocks {
namespace {

using namespace ledger_fixtures;
using test::StandInResponse;

// Shows the movements page with chosen rights and window size, and checks both what it displays
// and which queries it sends. The list and the totals come from two separate routes, so each can
// be answered, delayed or refused on its own. Tests register these answers before placing the
// page, which starts loading by itself. Typing is timed by the session clock, which the test moves
// forward by hand, and paging goes through the shared filter provider.
const QDateTime kMovementsNow(QDate(2026, 3, 10), QTime(14, 0), Qt::UTC);
const char* const kSearch = "/stock-movements/by-resto/r1/search";

class MouvementsStockPageTest : public test::StaffScreenTest {
  protected:
    MouvementsStockPage* open(PermissionSet rights = {PermissionCode::stockRead, PermissionCode::stockManage},
                              QSize size = {1280, 800}) {
        start(rights, size, kMovementsNow);
        return place(new MouvementsStockPage(scope()));
    }
    // Counts the searches received since the start of the test, so a check on new ones compares
    // with a count taken just before.
    qsizetype searches() { return backend.requests("GET", kSearch).size(); }
    void serveStats() {
        backend.on("GET", "/stock-movements/stats/by-resto/r1", StandInResponse::json(statsJson()));
    }
};

TEST_F(MouvementsStockPageTest, SearchesOnceAfterQuickKeystrokesAndShowsTheRows) {
    serveStats();
    // Answering through a function lets the reply repeat the offset that was asked for, instead of
    // a fixed one.
    backend.on("GET", kSearch, [](const test::RecordedRequest& r) {
        QJsonObject exit = movementJson(u"m2"_s, u"SORTIE_MANUELLE"_s, -2.5, u"Beurre doux"_s);
        exit["motif"] = "CASSE";
        // With no value from the server, this row has to show "0,00 €".
        exit["valeur_mouvement"] = QJsonValue::Null;
        QJsonObject detailed = movementJson(u"m4"_s, u"SORTIE_MANUELLE"_s, -1, u"Citrons"_s);
        detailed["motif"] = "AUTRE";
        detailed["motif_detail"] = "Offerts à l'équipe";
        return StandInResponse::json(movementsPageJson(
            {movementJson(u"m1"_s), exit, movementJson(u"m3"_s, u"TRANSFERT"_s, 1, u"Sel fin"_s), detailed},
            4, r.queryItem(u"offset"_s).toInt()));
    });
    MouvementsStockPage* page = open();
    ASSERT_TRUE(test::waitForText(w(), u"Beurre doux"_s));
    const test::RecordedRequest* first = backend.lastRequest("GET", kSearch);
    // Filters that are not set are left out of the query rather than sent empty, which matches the
    // period selector still showing its prompt.
    EXPECT_FALSE(first->hasQueryItem(u"date_from"_s));
    EXPECT_FALSE(first->hasQueryItem(u"q"_s));
    EXPECT_EQ(first->queryItem(u"limit"_s), u"50"_s);
    EXPECT_EQ(page->periodSelector()->periodText(), u"Sélectionnez"_s);
    EXPECT_TRUE(page->addButton()->isVisible());
    // A negative quantity in red text, a missing value as zero, an unknown type as "Autre".
    EXPECT_NE(test::findByText(w(), u"-2,5 kg"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"Sortie manuelle • Casse"_s), nullptr);
    // The detail typed under "Précisez" comes back beside its reason.
    EXPECT_NE(test::findByText(w(), u"Sortie manuelle • Autre — Offerts à l'équipe"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"0,00 €"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"Autre"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"1500,00 €"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"AJUSTEMENTS"_s), nullptr);

    // The first load has already been counted, so the typed search is measured from here.
    const qsizetype before = searches();
    test::typeText(page->searchField()->edit(), u"lai"_s);
    test::flushEvents();
    // Three letters are in the field but the clock has not moved, so the search is still held
    // back.
    EXPECT_EQ(searches(), before);
    // Moving the clock by 160 ms lets the typing delay run out. The three keystrokes must then
    // give one request with "lai", not one each for "l", "la" and "lai".
    session.clock->advance(std::chrono::milliseconds(160));
    ASSERT_TRUE(test::waitUntil([&] { return searches() == before + 1; }));
    const test::RecordedRequest* typed = backend.lastRequest("GET", kSearch);
    EXPECT_EQ(typed->queryItem(u"q"_s), u"lai"_s);
    EXPECT_EQ(typed->queryItem(u"offset"_s), u"0"_s);
    // Leaves time for a late second request to turn up before the count is checked again.
    test::runEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(searches(), before + 1);
    test::saveSnapshot(w(), u"stocks_mouvements_desktop"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // A phone drops the adjustments card and the rows' containers and times.
    window->resize(390, 844);
    // The new layout arrives through events, so the card's disappearance is awaited before the
    // rows are looked for.
    ASSERT_TRUE(test::waitUntil([&] { return test::findByText(w(), u"AJUSTEMENTS"_s) == nullptr; }));
    EXPECT_TRUE(test::waitForText(w(), u"-2,5 kg"_s));
    test::saveSnapshot(w(), u"stocks_mouvements_phone"_s);
}

TEST_F(MouvementsStockPageTest, APagePastTheEndNamesWhatIsLeftThenMovesBack) {
    serveStats();
    backend.on("GET", kSearch, [](const test::RecordedRequest& r) {
        const int offset = r.queryItem(u"offset"_s).toInt();
        // With 60 movements in pages of 50, offsets 0 and 50 hold rows while 100 is past the end.
        if (offset >= 100) {
            return StandInResponse::json(movementsPageJson({}, 60, offset));
        }
        // The delay on pages that hold rows keeps the empty page's message on screen long enough
        // to be read before the page moves back.
        return StandInResponse::json(movementsPageJson({movementJson(u"m%1"_s.arg(offset))}, 60, offset))
            .withDelay(std::chrono::milliseconds(200));
    });
    // Calls start directly instead of open, because the filter has to be moved after the scope
    // exists and before the page makes its first request.
    start({PermissionCode::stockRead}, {1280, 800}, kMovementsNow);
    // Two steps of 50 take the offset from 0 to 100. The 1000 passed in leaves room for both,
    // although the back-end will report only 60.
    scope().notifier(mouvementsStockFilterProvider).pageSuivante(1000);
    scope().notifier(mouvementsStockFilterProvider).pageSuivante(1000);
    place(new MouvementsStockPage(scope()));
    ASSERT_TRUE(test::waitForText(w(), u"Cette page est vide"_s));
    EXPECT_NE(test::findByText(w(), u"Les 60 mouvements tiennent sur les pages précédentes."_s), nullptr);
    // The page goes back by itself to offset 50, where the last 10 of the 60 movements begin.
    ASSERT_TRUE(test::waitUntil(
        [&] { return backend.lastRequest("GET", kSearch)->queryItem(u"offset"_s) == u"50"; }));
    ASSERT_TRUE(test::waitForText(w(), u"Farine T55"_s));
    // The filter itself has moved, not just the request, so further paging starts from 50.
    EXPECT_EQ(scope().read(mouvementsStockFilterProvider).offset, 50);
}

TEST_F(MouvementsStockPageTest, NoAddButtonWithoutTheRightAndZerosWhenTheTotalsFail) {
    backend.on("GET", "/stock-movements/stats/by-resto/r1",
               StandInResponse::json(QJsonObject{{"detail", "x"}}, 403));
    // An empty list also keeps rows from adding their own "0,00 €" to the amounts counted below.
    backend.on("GET", kSearch, StandInResponse::json(movementsPageJson({}, 0)));
    MouvementsStockPage* page = open({PermissionCode::stockRead});
    ASSERT_TRUE(test::waitForText(w(), u"Aucun mouvement de stock sur cette période."_s));
    // The button object exists without the right to manage stock; it is only hidden.
    EXPECT_FALSE(page->addButton()->isVisible());
    // A refused totals request leaves four zero amounts on the page, and the list's own message
    // still shows.
    ASSERT_TRUE(test::waitUntil([&] { return test::findAllByText(w(), u"0,00 €"_s).size() == 4; }));

    // A failed list offers a retry that asks again.
    backend.on("GET", kSearch, StandInResponse::json(QJsonObject{{"detail", "Accès refusé"}}, 403));
    // Invalidating the provider makes the page already on screen load its list again, this time
    // with the refusal just registered.
    scope().invalidate(stockMovementsProvider);
    ASSERT_TRUE(test::waitForText(w(), u"Réessayer"_s));
    // The good answer is registered before the click, so the row can only appear if the retry
    // really sends a new request.
    backend.on("GET", kSearch, StandInResponse::json(movementsPageJson({movementJson(u"m1"_s)}, 1)));
    ASSERT_TRUE(test::clickText(w(), u"Réessayer"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Farine T55"_s));
}

}  // namespace
}  // namespace tavik::stocks
