// The refunds page over the stand-in back-end: what it asks, its search, paging and views.

#include "features/staff/ventes/pages/remboursements_page.h"
#include "features/staff/ventes/state/sales_filter_notifiers.h"
#include "features/staff/ventes/state/sales_list_providers.h"
#include "features/staff/ventes/ventes_fixtures.h"
#include "features/staff/ventes/widgets/sales_page_parts.h"
#include "features/staff/ventes/widgets/sales_table.h"
#include "shared/widgets/pagination_bar.h"
#include "theme/context_extensions.h"
#include "ventes_page_fixture.h"

#include <QLineEdit>

namespace tavik::ventes::page_test {
namespace {

using namespace Qt::StringLiterals;
using namespace fixtures;
using test::StandInResponse;

// Checks the refunds page through its widgets, with answers worked out from each request's own
// offset so that paging runs end to end. A test installs its handler first and then opens the
// page, because opening it already sends a request. To play a change on the server, the tests
// register a new answer for the same path and invalidate the list provider, which makes the page
// ask again. The filter provider holds the offset and the search; the tests move it directly or by
// the widgets, then compare the screen with the requests recorded.
QJsonArray refunds(int from, int count) {
    QJsonArray items;
    for (int i = from; i < from + count; ++i) {
        // Numbers start at 0 and are padded to four digits, so REMB-0001 is the second row: a test
        // waiting for it must serve at least two refunds.
        items.append(remboursementJson(u"rb%1"_s.arg(i), u"REMB-%1"_s.arg(i, 4, 10, QLatin1Char('0'))));
    }
    return items;
}

// Answers each offset with its slice of `total` refunds, counting the requests.
void serveRefunds(test::StandInBackend& backend, int total) {
    // The handler runs later, on each request, so it captures `total` by value; a reference would
    // outlive the call.
    backend.on("GET", "/remboursements/by-resto/r1/search", [total](const test::RecordedRequest& r) {
        // toInt gives 0 for text that is no number, so such a request is answered with the first
        // page.
        const int offset = r.queryItem(u"offset"_s).toInt();
        // With 120 refunds, offset 100 gives min(50, 20) = 20 rows. Offset 150 would give -30,
        // which max brings back to 0, an empty page that still names the total.
        return StandInResponse::json(
            pageJson(refunds(offset, std::max(0, std::min(50, total - offset))), total, offset));
    });
}

class RemboursementsPageTest : public VentesPageTest {
  protected:
    RemboursementsPage* openPage(QSize size = {1280, 800}) {
        return open<RemboursementsPage>([](Scope s) { return new RemboursementsPage(s); }, size);
    }
    // Counts the requests for r1 only; what is asked for another restaurant doesn't show here.
    int requests() { return backend.requests("GET", "/remboursements/by-resto/r1/search").size(); }
};

TEST_F(RemboursementsPageTest, AsksForTheBusinessMonthAndSearchesAfterTheLastKeystroke) {
    serveRefunds(backend, 3);
    RemboursementsPage* page = openPage();
    ASSERT_TRUE(test::waitForText(w(), u"REMB-0001"_s));
    const test::RecordedRequest* first = backend.lastRequest("GET", "/remboursements/by-resto/r1/search");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->queryItem(u"start_date"_s).isEmpty());
    // Both bounds fall at six in the morning; only the hour is checked and the dates are left
    // free.
    EXPECT_TRUE(first->queryItem(u"start_date"_s).contains(u"T06:00:00"_s));
    EXPECT_TRUE(first->queryItem(u"end_date"_s).contains(u"T06:00:00"_s));
    EXPECT_FALSE(first->hasQueryItem(u"q"_s));
    EXPECT_EQ(first->queryItem(u"limit"_s), u"50"_s);

    // Three letters typed quickly make one request, 150 ms after the last one.
    const int before = requests();
    // The count is taken just before typing, so the checks below don't depend on how many requests
    // the opening sent.
    test::typeText(page->searchField()->edit(), u"fro"_s);
    test::flushEvents();
    EXPECT_EQ(requests(), before);
    passSearchWait();
    ASSERT_TRUE(test::waitUntil([&] { return requests() == before + 1; }));
    // The whole word must be in the request: one sent after the first letter would carry only "f".
    EXPECT_EQ(backend.lastRequest("GET", "/remboursements/by-resto/r1/search")->queryItem(u"q"_s), u"fro"_s);

    // The cross sends one request without "q" at once.
    test::click(test::findByName<QWidget>(w(), u"listSearchClear"_s));
    // No passSearchWait here, unlike after typing: clearing doesn't go through the wait.
    ASSERT_TRUE(test::waitUntil([&] { return requests() == before + 2; }));
    EXPECT_FALSE(backend.lastRequest("GET", "/remboursements/by-resto/r1/search")->hasQueryItem(u"q"_s));
    EXPECT_TRUE(page->searchField()->edit()->text().isEmpty());
}

TEST_F(RemboursementsPageTest, PagesAndComesBackOntoTheLastPageWhenRefundsGoAway) {
    serveRefunds(backend, 120);
    openPage();
    ASSERT_TRUE(test::waitForText(w(), u"1–50 sur 120 · Page 1/3"_s));
    auto* bar = test::findByName<PaginationBar>(w(), u"listPagination"_s);
    // The signal is emitted on the bar itself, so this tests what the page does with it, not the
    // button that normally raises it.
    Q_EMIT bar->nextRequested();
    ASSERT_TRUE(test::waitForText(w(), u"51–100 sur 120 · Page 2/3"_s));
    // The bar is looked up again after the new page shows, so the test doesn't rely on the same
    // widget having been kept.
    bar = test::findByName<PaginationBar>(w(), u"listPagination"_s);
    Q_EMIT bar->nextRequested();
    ASSERT_TRUE(test::waitForText(w(), u"101–120 sur 120 · Page 3/3"_s));
    test::saveSnapshot(w(), u"ventes_remboursements_desktop"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // 30 refunds went: the third page is past the end, its view names the 90 left, then the list
    // moves back onto the second page by itself.
    backend.on("GET", "/remboursements/by-resto/r1/search", [](const test::RecordedRequest& r) {
        const int offset = r.queryItem(u"offset"_s).toInt();
        // The past-the-end answer comes at once while the page before it takes 300 ms. Without
        // that gap the message about the 90 left could be replaced before the wait below sees it.
        // Offset 50 gives min(50, 40) = 40 rows, hence "51–90".
        return offset >= 100
                   ? StandInResponse::json(pageJson({}, 90, offset)).withDelay(std::chrono::milliseconds(0))
                   : StandInResponse::json(pageJson(refunds(offset, std::min(50, 90 - offset)), 90, offset))
                         .withDelay(std::chrono::milliseconds(300));
    });
    // The filter still holds offset 100, so this reads the third page again, now beyond the 90
    // refunds.
    scope().invalidate(remboursementsListProvider);
    ASSERT_TRUE(test::waitForText(w(), u"Les 90 remboursements tiennent sur les pages précédentes."_s));
    ASSERT_TRUE(test::waitForText(w(), u"51–90 sur 90 · Page 2/2"_s));
    // The filter itself must have moved, not only the view, or the next reading would ask for
    // offset 100 again.
    EXPECT_EQ(scope().read(remboursementsFilterProvider).offset, 50);
}

TEST_F(RemboursementsPageTest, ARestaurantSwitchShowsTheFirstPageOfTheOtherRestaurant) {
    serveRefunds(backend, 120);
    // r2's rows start at 500, out of reach of r1's 0 to 119, so REMB-0500 proves whose list is
    // shown. This answer ignores the offset, which is why the request is checked as well.
    backend.on("GET", "/remboursements/by-resto/r2/search",
               StandInResponse::json(pageJson(refunds(500, 2), 2)));
    openPage();
    ASSERT_TRUE(test::waitForText(w(), u"1–50 sur 120 · Page 1/3"_s));
    scope().notifier(remboursementsFilterProvider).pageSuivante(120);
    ASSERT_TRUE(test::waitForText(w(), u"51–100 sur 120 · Page 2/3"_s));
    switchResto(u"r2"_s);
    ASSERT_TRUE(test::waitForText(w(), u"REMB-0500"_s));
    EXPECT_EQ(backend.lastRequest("GET", "/remboursements/by-resto/r2/search")->queryItem(u"offset"_s),
              u"0"_s);
}

TEST_F(RemboursementsPageTest, EmptyErrorAndPhoneViews) {
    backend.on("GET", "/remboursements/by-resto/r1/search", StandInResponse::json(pageJson({}, 0)));
    // Set before the page opens, so the very first request already has to leave the blanks out.
    scope().notifier(remboursementsFilterProvider).setQuery(u"   "_s);
    openPage();
    // Blanks are no search: the empty view speaks of the period.
    ASSERT_TRUE(test::waitForText(w(), u"Aucun remboursement sur cette période."_s));
    EXPECT_FALSE(backend.lastRequest("GET", "/remboursements/by-resto/r1/search")->hasQueryItem(u"q"_s));

    backend.on("GET", "/remboursements/by-resto/r1/search",
               StandInResponse::json(QJsonObject{{"detail", "x"}}, 403));
    scope().invalidate(remboursementsListProvider);
    ASSERT_TRUE(test::waitForText(w(), u"Une erreur est survenue."_s));
    // The working answer must be in place before the retry is clicked, or the retry would get the
    // 403 again.
    serveRefunds(backend, 2);
    ASSERT_TRUE(test::clickText(w(), u"Réessayer"_s));
    ASSERT_TRUE(test::waitForText(w(), u"REMB-0001"_s));

    window->resize(390, 844);
    test::flushEvents();
    // The narrow layout is waited for through a column that goes away; only then do the checks on
    // what stays and what goes mean anything.
    ASSERT_TRUE(test::waitUntil([&] { return test::findByText(w(), u"Montant HT"_s) == nullptr; }));
    EXPECT_NE(test::findByText(w(), u"Montant TTC"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"Plat froid"_s), nullptr);
    EXPECT_EQ(test::findByText(w(), u"Carte bancaire"_s), nullptr);
    test::saveSnapshot(w(), u"ventes_remboursements_phone"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(RemboursementsPageTest, NoRestaurantAsksNothing) {
    switchResto(std::nullopt);
    openPage();
    // Waiting for the empty view first gives the page time to ask; a count of 0 read straight
    // after opening would prove little.
    ASSERT_TRUE(test::waitForText(w(), u"Aucun remboursement"_s));
    EXPECT_EQ(requests(), 0);
}

}  // namespace
}  // namespace tavik::ventes::page_test
