/*
 * Runs the wish list page over a scripted back-end and checks both what it displays and which
 * requests it sends. open() saves a client state, scripts default answers and starts the session;
 * showPage() then builds the page, whose list request takes whichever answer is scripted at that
 * moment. A test that needs another answer therefore replaces it after open() and before the
 * action that sends the request. Held answers freeze a change halfway, and request counts taken
 * beforehand show whether a reload followed.
 */
#include "features/client_web/pages/wish_list_page.h"

#include "core/toast/toast_notifier.h"
#include "core/utils/money.h"
#include "features/client_web/state/cart_contents_notifier.h"
#include "features/client_web/state/cart_notifier.h"
#include "features/client_web/state/current_and_past_client_ids_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/state/wish_list_notifier.h"
#include "features/client_web/widgets/panier_lines.h"
#include "platform/async/launch.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

namespace tavik::client_web {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

const QDateTime kWishTestNow(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);

// Prices are text with a decimal comma, and the total comes ready-made in the answer: 11,00 + 8,50
// = 19,50. Keep the three in step when changing a line. The long second name goes through the
// clipping check at a width of 390.
QJsonObject wishTestList() {
    return QJsonObject{
        {u"client_id"_s, u"cl-1"_s},
        {u"client_nom"_s, u"Léa"_s},
        {u"items"_s, QJsonArray{QJsonObject{{u"ligne_id"_s, u"w-1"_s},
                                            {u"produit_nom"_s, u"Champagne"_s},
                                            {u"unit_price"_s, u"11,00"_s}},
                                QJsonObject{{u"ligne_id"_s, u"w-2"_s},
                                            {u"produit_nom"_s,
                                             u"Tarte Tatin à la crème d'Isigny et caramel au beurre salé"_s},
                                            {u"unit_price"_s, u"8,50"_s}}}},
        {u"total_by_client"_s, u"19,50"_s},
        {u"is_employee"_s, false}};
}

class WishListPageTest : public test::StaffScreenTest {
  protected:
    // With withClient false only idClient stays unset; the restaurant, table and order are still
    // there. The saved state and both GET answers must be in place before start() and the provider
    // reads at the end.
    void open(bool withClient = true, QSize size = {390, 844}) {
        const QrCodePublicResp scan{
            .idResto = u"r1"_s, .idTable = u"t4"_s, .tableNumero = 4, .paymentMode = PaymentMode::payAtEnd};
        ClientInfosState state{
            .idCommande = u"cmd-1"_s,
            .table = restoTableFromScan(scan),
            .resto = RestoPublicResp{.id = u"r1"_s, .nom = u"Bistrot des Halles"_s, .isOpen = true},
            .qrCodeResolved = scan,
            .numeroCommande = u"1043"_s};
        if (withClient) {
            state.idClient = u"cl-1"_s;
        }
        session.prefs->setString(u"ff_clientInfosState"_s, state.toJson().toText());
        backend.on("GET", u"/contenir/panier-secondaire-details/"_s, StandInResponse::json(wishTestList()));
        backend.on("GET", u"/contenir/quantites-panier/"_s, StandInResponse::json(QJsonArray{}));
        start({}, size, kWishTestNow);
        // Both client providers are awaited here, so the page built next starts from resolved
        // identifiers rather than from a loading state.
        test::runTask(scope().future(currentClientStateProvider));
        test::runTask(scope().future(currentAndPastClientIdsProvider));
    }
    // A second call in the same test overwrites the pointer, so listShown() then looks at the
    // newer page.
    WishListPage* showPage() {
        page = place(new WishListPage(scope()));
        return page;
    }
    // Gives false on timeout. An empty list also counts as shown, since it is displayed in the
    // content view and not in a view of its own.
    bool listShown() {
        return test::waitUntil([&] { return page && page->shownBody() == page->contentView(); });
    }

    // Null until showPage() runs; listShown() tests for that, so calling it too early times out
    // instead of crashing.
    WishListPage* page = nullptr;
};

TEST_F(WishListPageTest, ShowsTheLinesTheirSubtotalAndTheTable) {
    open();
    showPage();
    ASSERT_TRUE(listShown());
    const RecordedRequest* asked = backend.lastRequest("GET", u"/contenir/panier-secondaire-details/"_s);
    ASSERT_TRUE(asked);
    // The three identifiers come from the state saved by open(): the client from idClient, the
    // restaurant and the table from the scanned code.
    EXPECT_EQ(asked->query.queryItemValue(u"client_id"_s), u"cl-1"_s);
    EXPECT_EQ(asked->query.queryItemValue(u"id_resto"_s), u"r1"_s);
    EXPECT_EQ(asked->query.queryItemValue(u"id_table"_s), u"t4"_s);
    EXPECT_EQ(page->lines().size(), 2);
    EXPECT_TRUE(test::findByText<QLabel>(w(), u"Table 4 • Commande #1043"_s));
    EXPECT_TRUE(test::findByText(w(), u"MES ARTICLES ENREGISTRÉS"_s));
    // The expected amount goes through the application's own formatter, so this checks the value
    // shown and not how a price is written.
    EXPECT_TRUE(test::findByText(w(), formatPriceStringToFrench(u"19,50"_s)));
    test::saveSnapshot(w(), u"client_wishlist_lines"_s);
    test::expectNothingClipped(w());
}

// Two separate roads to the empty list: without a client id no request leaves at all, and with one
// a 404 is read as "no list" rather than as an error.
TEST_F(WishListPageTest, EmptyWithoutAClientOrWhenTheServerHasNone) {
    // The two-line answer is scripted even here, so an empty page together with a request count of
    // 0 shows that the server was not asked.
    open(false);
    showPage();
    ASSERT_TRUE(listShown());
    EXPECT_EQ(backend.count("GET", u"/contenir/panier-secondaire-details/"_s), 0);
    EXPECT_TRUE(test::findByText(w(), u"WishList vide !"_s));
    EXPECT_TRUE(test::findByText(w(), formatPriceStringToFrench(u"0,00"_s)));
    test::saveSnapshot(w(), u"client_wishlist_empty"_s);
    test::expectNothingClipped(w());
    // Ends the first session before open() starts another one within the same test.
    stop();

    open();
    // Replaces the two-line answer that open() has just scripted, so it has to stand between
    // open() and showPage().
    backend.on("GET", u"/contenir/panier-secondaire-details/"_s, StandInResponse::json(QJsonObject{}, 404));
    showPage();
    ASSERT_TRUE(listShown()) << "a 404 is the empty list";
    EXPECT_TRUE(page->lines().isEmpty());
}

// A 403 leads to the error view, unlike the 404 above, which is displayed as an empty list.
TEST_F(WishListPageTest, ALoadFailureShowsTheErrorAndItsRetry) {
    open();
    backend.on("GET", u"/contenir/panier-secondaire-details/"_s,
               StandInResponse::json(QJsonObject{{u"detail"_s, u"Interdit"_s}}, 403));
    showPage();
    ASSERT_TRUE(test::waitUntil([&] { return page->shownBody() == page->errorView(); }));
    EXPECT_TRUE(test::findByText(w(), u"Impossible de charger la liste de souhaits"_s));
    test::saveSnapshot(w(), u"client_wishlist_error"_s);
    test::expectNothingClipped(w());
    // Scripted before the click because the retry sends the same GET; with the 403 still in place
    // the error view would come back.
    backend.on("GET", u"/contenir/panier-secondaire-details/"_s, StandInResponse::json(wishTestList()));
    ASSERT_TRUE(test::clickText(w(), u"Réessayer"_s));
    ASSERT_TRUE(listShown());
}

TEST_F(WishListPageTest, AMoveSendsOnceReloadsAndDropsTheCartQuantities) {
    open();
    // The held answer keeps the move in flight until releaseHeld(), which leaves time to look at
    // the buttons and to try a second move.
    backend.on("PATCH", u"/contenir/panier"_s, StandInResponse::empty().heldUntilReleased());
    showPage();
    ASSERT_TRUE(listShown());
    // The catalogue's quantities are known before: the move drops them.
    const ProviderSubscription watching = scope().listen(
        cartProvider, [](const auto&) {}, FireImmediately);
    // The count is taken only once the first quantities request has arrived. Otherwise that first
    // load could pass for the refetch expected after the move.
    ASSERT_TRUE(backend.waitForRequests("GET", u"/contenir/quantites-panier/"_s, 1));
    const int quantities = backend.count("GET", u"/contenir/quantites-panier/"_s);
    // Clicking runs events that may delete the line. The QPointer then turns null and the
    // assertion below reports it, where a raw pointer would dangle.
    const QPointer<WishListLine> line = page->lineOf(u"w-1"_s);
    test::click(line->moveButton());
    ASSERT_TRUE(backend.waitForRequests("PATCH", u"/contenir/panier"_s, 1));
    ASSERT_TRUE(line) << "line went while the events ran";
    EXPECT_FALSE(line->moveButton()->isEnabled());
    EXPECT_TRUE(line->detailsButton()->isEnabled());
    // Calls the move directly because the button is disabled by now: moveToCart() itself has to
    // ignore a line already on its way, so the PATCH count stays at 1.
    launch(page, page->moveToCart(u"w-1"_s));
    test::flushEvents();
    EXPECT_EQ(backend.count("PATCH", u"/contenir/panier"_s), 1);
    EXPECT_EQ(QJsonDocument::fromJson(backend.lastRequest("PATCH", u"/contenir/panier"_s)->body).object(),
              (QJsonObject{{u"contenir_id"_s, u"w-1"_s}, {u"table_id"_s, u"t4"_s}}));
    // The list as the server would give it after the move, with w-2 alone. It must be scripted
    // before the release, since the reload follows the PATCH answer.
    QJsonObject after = wishTestList();
    QJsonArray items = after.value("items"_L1).toArray();
    items.removeFirst();
    after.insert(u"items"_s, items);
    backend.on("GET", u"/contenir/panier-secondaire-details/"_s, StandInResponse::json(after));
    backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil(
        [&] { return page->lines().size() == 1 && page->shownBody() == page->contentView(); }));
    // The subscription is still alive, so dropping the quantities makes the provider fetch again:
    // with 1 request before the move, this waits for the second.
    ASSERT_TRUE(backend.waitForRequests("GET", u"/contenir/quantites-panier/"_s, quantities + 1));
    EXPECT_EQ(toasts(), QStringList{u"Succès | Produit déplacé dans le panier."_s})
        << "the moved line's view went with the reload: the page says it";
}

TEST_F(WishListPageTest, FailedChangesKeepTheLineAndSayWhy) {
    open();
    showPage();
    ASSERT_TRUE(listShown());
    const int loads = backend.count("GET", u"/contenir/panier-secondaire-details/"_s);
    // One failing answer and the change that meets it: `move` picks the button to click, and
    // `toast` is the expected "title | message" text.
    struct WishFailure {
        QByteArray method;
        QString path;
        StandInResponse answer;
        bool move;
        QString toast;
    };
    // A dropped connection gives the connection message and an HTTP error the general one, for
    // both kinds of change; the server's own detail is not what is expected on screen. A 404 on a
    // removal is a failure, although a 404 on the list is not.
    const WishFailure cases[] = {
        {"PATCH", u"/contenir/panier"_s, StandInResponse::drop(), true,
         u"Erreur | Vérifiez votre connexion et réessayez."_s},
        {"PATCH", u"/contenir/panier"_s, StandInResponse::json(QJsonObject{{u"detail"_s, u"Non"_s}}, 409),
         true, u"Erreur | Une erreur est survenue."_s},
        {"DELETE", u"/contenir/client-panier/"_s,
         StandInResponse::json(QJsonObject{{u"detail"_s, u"Introuvable"_s}}, 404), false,
         u"Erreur | Une erreur est survenue."_s},
        {"DELETE", u"/contenir/client-panier/"_s, StandInResponse::drop(), false,
         u"Erreur | Vérifiez votre connexion et réessayez."_s},
    };
    for (const WishFailure& c : cases) {
        SCOPED_TRACE(c.toast.toStdString() + (c.move ? " move" : " remove"));
        // Discards the previous case's toast. The second and third cases expect the same text, so
        // a leftover would satisfy the wait before the third request had even been answered.
        scope().invalidate(toastNotifierProvider);
        backend.on(c.method, c.path, c.answer);
        const QPointer<WishListLine> line = page->lineOf(u"w-2"_s);
        test::click(c.move ? line->moveButton() : line->removeButton());
        ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(c.toast); }));
        // The very same widget must remain, not a rebuilt one. Two null pointers would also
        // compare equal, which is why the next line checks that the line still exists.
        EXPECT_EQ(page->lineOf(u"w-2"_s), line);
        ASSERT_TRUE(line) << "line went while the events ran";
        EXPECT_FALSE(line->isBusy());
    }
    EXPECT_EQ(backend.count("GET", u"/contenir/panier-secondaire-details/"_s), loads)
        << "no reload after a failure";

    // The line that survived four failures can still be removed: this success triggers exactly the
    // reload that the failures did not.
    backend.on("DELETE", u"/contenir/client-panier/"_s, StandInResponse::empty());
    test::click(page->lineOf(u"w-2"_s)->removeButton());
    ASSERT_TRUE(backend.waitForRequests("GET", u"/contenir/panier-secondaire-details/"_s, loads + 1));
    // A removal carries its identifiers in the query, whereas a move sends them in a JSON body.
    const QUrlQuery sent = backend.lastRequest("DELETE", u"/contenir/client-panier/"_s)->query;
    EXPECT_EQ(sent.queryItemValue(u"id_ligne"_s), u"w-2"_s);
    EXPECT_EQ(sent.queryItemValue(u"id_client"_s), u"cl-1"_s);
}

}  // namespace
}  // namespace tavik::client_web
