#include "features/reservation_public/pages/reservable_restos_list_page.h"

#include "features/reservation_public/widgets/resto_reservable_card.h"
#include "platform/time/fake_clock.h"
#include "router/app_router.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/product_image.h"
#include "support/async_test.h"
#include "support/pdf_samples.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"
#include "theme/context_extensions.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

namespace tavik::reservation_public {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::StandInResponse;

const QString kRestosListPath = u"/reservations/public/restaurants"_s;

// ville is a QJsonValue rather than a string so that a test can pass null for a restaurant without
// a city. The picture path is null as well, which makes the card show its placeholder until a test
// overrides it.
QJsonObject restosListResto(const QString& id, const QString& nom, bool open, QJsonValue ville = u"Paris"_s) {
    return QJsonObject{{u"id"_s, id},
                       {u"nom"_s, nom},
                       {u"adresse"_s, u"12 rue Montorgueil"_s},
                       {u"code_postal"_s, u"75001"_s},
                       {u"ville"_s, ville},
                       {u"path_image"_s, QJsonValue()},
                       {u"is_open"_s, open}};
}

// The three differ on purpose: open with a city, open without one, and closed. The layout checks
// rely on this order, since the page keeps the order of the answer.
QJsonArray restosListThree() {
    return QJsonArray{restosListResto(u"resto-bistrot-halles"_s, u"Le Bistrot des Halles"_s, true),
                      restosListResto(u"resto-petit-comptoir"_s, u"Le Petit Comptoir"_s, true, QJsonValue()),
                      restosListResto(u"resto-cafe-canal"_s, u"Café du Canal"_s, false)};
}

class RestosListPageTest : public test::StaffScreenTest {
  protected:
    // The router is attached before the page is built because tapping a card navigates through it.
    // The default size is wide enough for two cards a row; tests of the phone layout pass their
    // own.
    ReservableRestosListPage* open(QSize size = {1280, 800}) {
        start({}, size, QDateTime(QDate(2026, 3, 12), QTime(10, 0), Qt::UTC));
        scope().read(appRouterProvider)->attach(scope());
        return place(new ReservableRestosListPage(scope()));
    }
    QLineEdit* searchEdit(ReservableRestosListPage* page) { return page->searchField()->edit(); }
};

TEST_F(RestosListPageTest, ShowsTheRestaurantsAndOpensTheWizardOfTheOneTapped) {
    backend.on("GET", kRestosListPath, StandInResponse::json(restosListThree()));
    ReservableRestosListPage* page = open();
    ASSERT_TRUE(test::waitUntil([&] { return page->cards().size() == 3; }));
    ASSERT_TRUE(test::waitForText(w(), u"Ouvert"_s));
    EXPECT_NE(test::findByText(w(), u"Fermé"_s), nullptr);
    // "Ouvert" on a pill: its corners show the card, the middle of its ends its fill.
    QWidget* badge = test::findByText(w(), u"Ouvert"_s);
    // Stops the test here when the badge is missing, since the lines below dereference it.
    ASSERT_TRUE(badge);
    const QImage drawn = badge->grab().toImage();
    const QColor fill = colors(badge).primary;
    EXPECT_NE(drawn.pixelColor(0, 0).rgb(), fill.rgb()) << "a square corner";
    // One pixel below the top edge, halfway along, lies inside the pill's fill but above the
    // letters, so no glyph can change the colour that is read.
    EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, 1).rgb(), fill.rgb());
    EXPECT_NE(test::findByText(w(), u"75001 Paris"_s), nullptr);
    // A postal code without a city shows alone.
    EXPECT_NE(test::findByText(w(), u"75001"_s), nullptr);
    EXPECT_TRUE(page->cards()[0]->image()->showsPlaceholder());
    // Without a search the q parameter is left out altogether rather than sent empty.
    EXPECT_EQ(backend.lastRequest()->query.toString(), u"offset=0&limit=50"_s);
    test::saveSnapshot(w(), u"reservation_public_list"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // Two cards a row on a wide window, in the server's order; one a row on a phone.
    auto cardAt = [&](int i) { return page->cards()[i]->mapTo(page, QPoint(0, 0)); };
    // With three cards and two columns, the first two share a row and the third starts the next
    // one, right under the first.
    EXPECT_EQ(cardAt(0).y(), cardAt(1).y());
    EXPECT_LT(cardAt(0).x(), cardAt(1).x());
    EXPECT_GT(cardAt(2).y(), cardAt(0).y());
    EXPECT_EQ(cardAt(2).x(), cardAt(0).x());
    EXPECT_LE(page->cards()[0]->width(), 360);
    w()->resize(390, 844);
    // The resize takes effect only once its layout events have run; the card positions read before
    // that would still be those of the wide window.
    test::flushEvents();
    EXPECT_GT(cardAt(1).y(), cardAt(0).y());
    EXPECT_EQ(cardAt(1).x(), cardAt(0).x());
    EXPECT_TRUE(test::expectNothingClipped(w()));
    w()->resize(1280, 800);
    test::flushEvents();
    // A page whose list came before the window laid it out, as the router builds a page.
    {
        // This page gets its three cards while it is in no window, so the columns cannot come from
        // a width known when the list arrived. Once placed, its first two cards must still share a
        // row.
        auto* built = new ReservableRestosListPage(scope());
        ASSERT_TRUE(test::waitUntil([&] { return built->cards().size() == 3; }));
        page->hide();
        place(built);
        test::flushEvents();
        EXPECT_EQ(built->cards()[0]->mapTo(built, QPoint(0, 0)).y(),
                  built->cards()[1]->mapTo(built, QPoint(0, 0)).y());
        // Removed before the first page is shown again, because the checks below search the whole
        // window and click a card of that first page.
        delete built;
        page->show();
        test::flushEvents();
    }
    // Opened directly: no way back.
    EXPECT_FALSE(test::findByName<QWidget>(w(), u"restosListBack"_s)->isVisible());

    // The id of the tapped restaurant becomes the last part of the route, so a mix-up between
    // cards would show in the location.
    test::click(page->cards()[0]);
    ASSERT_TRUE(test::waitUntil([&] {
        return scope().read(appRouterProvider)->router().location() ==
               u"/client/reservation/resto-bistrot-halles"_s;
    }));
}

// A restaurant's picture follows the card's rounded top corners: the corner shows the card's
// ground, not the picture, while the picture fills the card's top edge between them.
TEST_F(RestosListPageTest, ThePicturesFollowTheCardsRoundedTopCorners) {
    backend.on("GET", u"/media/bistrot.png"_s, StandInResponse::bytes(test::samplePng(64, 36), "image/png"));
    QJsonObject pictured = restosListResto(u"resto-bistrot-halles"_s, u"Le Bistrot des Halles"_s, true);
    pictured.insert(u"path_image"_s, backend.url(u"/media/bistrot.png"_s).toString());
    backend.on("GET", kRestosListPath, StandInResponse::json(QJsonArray{pictured}));
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        ReservableRestosListPage* page = open(size);
        ASSERT_TRUE(test::waitUntil([&] { return page->cards().size() == 1; }));
        // Events run during the waits below and may destroy the image; the QPointer then turns
        // null instead of dangling.
        const QPointer<ProductImage> image = page->cards()[0]->image();
        // Both conditions are needed: a picture that failed to load is no longer loading either,
        // but still shows the placeholder.
        ASSERT_TRUE(
            test::waitUntil([&] { return image && !image->isLoading() && !image->showsPlaceholder(); }));
        test::flushEvents();
        // The whole window is drawn, not the image alone, because a rounded corner has to show the
        // card that lies behind it.
        const QImage shown = w()->grab().toImage();
        ASSERT_TRUE(image) << "image went while the events ran";
        const QPoint topLeft = image->mapTo(w(), QPoint(0, 0));
        // The last column is width - 1: an image 100 pixels wide ends at x = 99.
        const QPoint topRight = image->mapTo(w(), QPoint(image->width() - 1, 0));
        // The sample picture's one colour, (200, 80, 60).
        const auto isPicture = [&](QPoint at) {
            const QColor shownColor = shown.pixelColor(at);
            // Each channel may be up to 11 away from the sample, which leaves room for scaling and
            // blending: a red of 211 still matches, 212 does not.
            return std::abs(shownColor.red() - 200) < 12 && std::abs(shownColor.green() - 80) < 12 &&
                   std::abs(shownColor.blue() - 60) < 12;
        };
        EXPECT_FALSE(isPicture(topLeft + QPoint(1, 1))) << size.width() << ": a square top left corner";
        EXPECT_FALSE(isPicture(topRight + QPoint(-1, 1))) << size.width() << ": a square top right corner";
        EXPECT_TRUE(isPicture(QPoint((topLeft.x() + topRight.x()) / 2, topLeft.y() + 1)));
        // Only the top corners are rounded, so a point just inside the bottom left corner must
        // still show the picture.
        EXPECT_TRUE(isPicture(image->mapTo(w(), QPoint(1, image->height() - 2)))) << "square at the bottom";
        test::saveSnapshot(w(), u"reservation_public_list_picture_%1"_s.arg(size.width()));
        EXPECT_TRUE(test::expectNothingClipped(w()));
        delete page;
    }
}

TEST_F(RestosListPageTest, SearchWaitsForThePauseAndSendsOnlyTheLastTrimmedText) {
    backend.on("GET", kRestosListPath, StandInResponse::json(restosListThree()));
    ReservableRestosListPage* page = open();
    ASSERT_TRUE(test::waitUntil([&] { return backend.count("GET", kRestosListPath) == 1; }));
    test::typeText(searchEdit(page), u" bis"_s);
    session.clock->advance(200ms);
    test::typeText(searchEdit(page), u"trot "_s);
    // 499 ms have gone by since the first letters but only 299 since the last ones. No request yet
    // proves that typing restarts the 300 ms pause instead of letting the first one run out.
    session.clock->advance(299ms);
    EXPECT_EQ(backend.count("GET", kRestosListPath), 1);
    EXPECT_FALSE(page->query());
    // Replaced before the clock moves, because the last millisecond ends the pause and sets off
    // the request.
    backend.on("GET", kRestosListPath, StandInResponse::json(QJsonArray{}));
    session.clock->advance(1ms);
    // The field holds " bistrot " by now; the spaces at both ends are dropped before the text
    // becomes the query.
    EXPECT_EQ(page->query(), u"bistrot"_s);
    ASSERT_TRUE(test::waitUntil([&] { return backend.count("GET", kRestosListPath) == 2; }));
    EXPECT_EQ(backend.lastRequest()->query.toString(), u"q=bistrot&offset=0&limit=50"_s);
    ASSERT_TRUE(test::waitForText(w(), u"Aucun résultat pour « bistrot »"_s));
    EXPECT_NE(test::findByText(w(), u"Essaie un autre nom ou efface ta recherche."_s), nullptr);
    test::saveSnapshot(w(), u"reservation_public_list_no_match"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // Spaces only: back to every restaurant.
    test::replaceText(searchEdit(page), u"   "_s);
    // The back-end still answers with an empty list, so only the missing query explains why the
    // page now says there are no restaurants instead of no match.
    session.clock->advance(300ms);
    EXPECT_FALSE(page->query());
    ASSERT_TRUE(test::waitForText(w(), u"Aucun restaurant réservable"_s));
    EXPECT_EQ(backend.lastRequest()->query.toString(), u"offset=0&limit=50"_s);
}

TEST_F(RestosListPageTest, LeavingDuringThePauseSendsNothing) {
    backend.on("GET", kRestosListPath, StandInResponse::json(restosListThree()));
    ReservableRestosListPage* page = open();
    ASSERT_TRUE(test::waitUntil([&] { return backend.count("GET", kRestosListPath) == 1; }));
    test::typeText(searchEdit(page), u"canal"_s);
    // The pause is still running when the page goes, and its timer must go with it.
    delete page;
    session.clock->advance(1s);
    // The clock is already well past the 300 ms. Real events run a little longer so that a request
    // sent by mistake would reach the back-end and be counted.
    test::runEventsFor(20ms);
    EXPECT_EQ(backend.count("GET", kRestosListPath), 1);
}

TEST_F(RestosListPageTest, LoadingErrorAndRetry) {
    // The answer is held back so that the loading state stays on screen long enough to be
    // examined; releaseHeld() then lets the 403 through.
    backend.on("GET", kRestosListPath,
               StandInResponse::json(QJsonObject{{u"detail"_s, u"non"_s}}, 403).heldUntilReleased());
    ReservableRestosListPage* page = open({390, 844});
    ASSERT_TRUE(test::waitUntil([&] { return backend.heldCount() == 1; }));
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByName<QWidget>(w(), u"restosLoading"_s) != nullptr; }));
    // This name is in no answer of the test: it is the sample text of the loading state's cards.
    EXPECT_NE(test::findByText(w(), u"Le Restaurant du Coin"_s), nullptr);
    test::saveSnapshot(w(), u"reservation_public_list_loading"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    backend.releaseHeld();
    ASSERT_TRUE(test::waitForText(w(), u"Impossible de charger les restaurants"_s));
    EXPECT_NE(test::findByText(w(), u"Vérifie ta connexion et réessaie."_s), nullptr);
    test::saveSnapshot(w(), u"reservation_public_list_error"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    backend.on("GET", kRestosListPath, StandInResponse::json(restosListThree()));
    ASSERT_TRUE(test::clickText(w(), u"Réessayer"_s));
    ASSERT_TRUE(test::waitUntil([&] { return page->cards().size() == 3; }));
    // One request for the failed load and one for the tap on "Réessayer": the page does not retry
    // by itself.
    EXPECT_EQ(backend.count("GET", kRestosListPath), 2);
}

}  // namespace
}  // namespace tavik::reservation_public
