/*
 * These tests drive the customer cart page and its rules with canned JSON answers, then check what
 * is shown and which requests leave. The rule tests call the page's functions directly on a parsed
 * cart. The page tests go through a fixture: open() saves a client state, registers the answers
 * and starts the session, showPage() builds the page, and cartShown() waits for its content. An
 * answer registered later for the same path takes the place of the earlier one, so its position
 * relative to showPage(), a click or a clock step decides which load receives it. The same
 * three-section cart feeds nearly all of them, and many expected captions repeat its amounts.
 */
#include "features/client_web/pages/panier_page.h"

#include "core/api/app_exception.h"
#include "core/conditions/conditions_api.h"
#include "core/toast/toast_notifier.h"
#include "core/utils/money.h"
#include "features/client_web/state/cart_contents_notifier.h"
#include "features/client_web/state/current_and_past_client_ids_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/state/last_payment_session_id_notifier.h"
#include "features/client_web/utils/cart_page_rules.h"
#include "features/client_web/widgets/info_avant_commande_sheet.h"
#include "features/client_web/widgets/panier_cta_bar.h"
#include "features/client_web/widgets/panier_lines.h"
#include "l10n/app_localizations.h"
#include "l10n/unscoped_language.h"
#include "platform/async/launch.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_primary_button.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tavik::client_web {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// The session starts at this fixed instant, given in UTC so that the time zone of the machine
// running the tests has no effect.
const QDateTime kPanierTestNow(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);

// Both price fields get the same text, so a line built here carries no discount. Prices are
// strings with a decimal comma, as in "19,00", and the photo is an explicit JSON null rather than
// a missing key.
QJsonObject panierTestLine(const QString& id, const QString& nom, const QString& price) {
    return QJsonObject{{u"ligne_id"_s, id},
                       {u"produit_nom"_s, nom},
                       {u"unit_price"_s, price},
                       {u"unit_price_after_remise"_s, price},
                       {u"photo_url"_s, QJsonValue::Null}};
}

// The total is taken as given and not summed from the items. A test that adds or removes a line
// has to pass the new section total, and update the cart's own total, itself.
QJsonObject panierTestSection(const QString& clientId, const QString& nom, const QJsonArray& items,
                              const QString& total, bool employee = false) {
    return QJsonObject{{u"client_id"_s, clientId},
                       {u"client_nom"_s, nom},
                       {u"items"_s, items},
                       {u"total_by_client"_s, total},
                       {u"is_employee"_s, employee}};
}

// Table 4: Léa (the guest) with two lines, Hugo with one, the staff with one.
QJsonObject panierTestCart() {
    // The order of the sections is part of the contract: later tests replace index 0 for Hugo and
    // index 1 for Léa. The leading spaces in "  hugo" are deliberate input for code that has to
    // trim names. Changing the total here also changes the captions expected on the send button.
    return QJsonObject{
        {u"total"_s, u"42,50"_s},
        {u"sections"_s,
         QJsonArray{
             panierTestSection(u"cl-hugo"_s, u"  hugo"_s,
                               QJsonArray{panierTestLine(u"l-3"_s, u"Steak frites"_s, u"19,00"_s)},
                               u"19,00"_s),
             panierTestSection(
                 u"cl-1"_s, u"Léa"_s,
                 QJsonArray{panierTestLine(u"l-1"_s, u"Burger des Halles avec supplément cheddar et bacon"_s,
                                           u"20,00"_s),
                            panierTestLine(u"l-2"_s, u"Kir"_s, u"5,00"_s)},
                 u"25,00"_s),
             panierTestSection(u"cl-staff"_s, u"Service"_s,
                               QJsonArray{panierTestLine(u"l-4"_s, u"Eau gazeuse"_s, u"3,50"_s)}, u"3,50"_s,
                               true)}},
        {u"deposit_credit_remaining"_s, 0}};
}

// The defaults describe a table with service where guests pay at the end of the meal. Tests
// override fields with designated initializers, which must follow the declaration order, so mode
// has to come before tableNumero. A null commande stands for a guest who has no order yet.
struct PanierSeed {
    std::optional<QString> commande = u"cmd-1"_s;
    PaymentMode mode = PaymentMode::payAtEnd;
    bool tableService = true;
    bool clickAndCollect = false;
    int tableNumero = 4;
};

class PanierPageTest : public test::StaffScreenTest {
  protected:
    // Everything the session reads at start-up has to be in place before start(), and answers for
    // the first cart load before showPage(). A test that needs another cart or a failure registers
    // it after open(), because open() itself registers the successful answers.
    void open(const PanierSeed& seed = {}, QSize size = {390, 844}) {
        const QrCodePublicResp scan{.idResto = u"r1"_s,
                                    .idTable = u"t4"_s,
                                    .tableNumero = seed.tableNumero,
                                    .paymentMode = seed.mode};
        // The table is derived from the scan, but the scan above sets nothing about table service,
        // so that flag is applied afterwards.
        RestoTable table = restoTableFromScan(scan);
        table.isTableService = seed.tableService;
        const ClientInfosState state{
            .idCommande = seed.commande,
            .idClient = u"cl-1"_s,
            .clientName = u"Léa"_s,
            .table = table,
            .resto = RestoPublicResp{.id = u"r1"_s, .nom = u"Bistrot des Halles"_s, .isOpen = true},
            .qrCodeResolved = scan,
            .numeroCommande = u"1043"_s,
            .isClickAndCollect = seed.clickAndCollect};
        // The client state is stored as JSON text in the preferences, the way a returning guest
        // would have it. The page then takes the order, the client, the table and the order number
        // from this entry; "Commande #1043" in a later test comes from here.
        session.prefs->setString(u"ff_clientInfosState"_s, state.toJson().toText());
        backend.on("GET", u"/contenir/shared-cart-details/"_s, StandInResponse::json(panierTestCart()));
        backend.on("GET", u"/contenir/quantites-panier/"_s, StandInResponse::json(QJsonArray{}));
        // The id "cv-3" matters beyond this answer: the sending and free-payment tests expect it
        // back as conditions_version_id in their request bodies.
        backend.on("GET", u"/restos/public/r1/conditions"_s,
                   StandInResponse::json(QJsonObject{{u"id"_s, u"cv-3"_s},
                                                     {u"id_resto"_s, u"r1"_s},
                                                     {u"numero"_s, 3},
                                                     {u"published_at"_s, u"2026-09-14T14:05:00.000Z"_s},
                                                     {u"template_code"_s, u"RESTAURATION_CGV"_s},
                                                     {u"template_version"_s, u"2026.1"_s},
                                                     {u"contenu_markdown"_s, u"# CGV"_s},
                                                     {u"contenu_sha256"_s, u"x"_s},
                                                     {u"est_active"_s, true},
                                                     {u"url_html"_s, u"https://c.example/v3"_s}}));
        // Once the session runs, both providers are awaited, so a page built afterwards finds the
        // client state and the client ids already loaded instead of racing with them.
        start({}, size, kPanierTestNow);
        test::runTask(scope().future(currentClientStateProvider));
        test::runTask(scope().future(currentAndPastClientIdsProvider));
    }

    // The fixture keeps a single page pointer, and a second call overwrites it. A test that shows
    // the page again deletes the old one first, as the language test does.
    PanierPage* showPage() {
        page = place(new PanierPage(scope()));
        return page;
    }
    // Polls until the body shown is the content view, so a page that is still loading or shows its
    // error does not count. An empty cart does count, since it is drawn in the same view. The
    // result is false if the wait runs out, hence the ASSERT_TRUE around the calls.
    bool cartShown() {
        return test::waitUntil([&] { return page && page->shownBody() == page->contentView(); });
    }
    QString sentBody(const QByteArray& method, const QString& path) {
        const RecordedRequest* request = backend.lastRequest(method, path);
        return request ? QString::fromUtf8(request->body) : QString();
    }

    PanierPage* page = nullptr;
};

// --- the rules of the page and its bar ---

TEST(PanierRulesTest, PartsAndBarFollowTheTableAndTheGuest) {
    // The cart is turned into JSON bytes and parsed again, so the rules work on the same model the
    // page would get from a server answer.
    const SharedCartResp cart =
        SharedCartResp::fromJson(Json::parse(QJsonDocument(panierTestCart()).toJson()));
    // paysFirst comes from panierPartsFor and barPaysBefore from panierCtaStateFor. They are
    // separate columns because the two functions can disagree for the same table.
    struct ModeCase {
        const char* name;
        PaymentMode mode;
        bool cc;
        bool paysAtEnd;
        bool paysFirst;
        bool barPaysBefore;
    };
    // The last row shows the difference: with payAtEnd and click-and-collect, the parts have both
    // paysAtEnd and paysFirst set, while the bar's paysBeforeOrder stays false. An unknown mode
    // sets neither flag of the parts, and the bar does not treat it as paying before the order.
    const ModeCase modes[] = {
        {"pay at the end", PaymentMode::payAtEnd, false, true, false, false},
        {"unknown pays at the end in the bar", PaymentMode::unknown, false, false, false, false},
        {"before ordering", PaymentMode::payBeforeOrder, false, false, true, true},
        {"click-and-collect at a pay-at-end table", PaymentMode::payAtEnd, true, true, true, false},
    };
    for (const ModeCase& c : modes) {
        SCOPED_TRACE(c.name);
        const PanierParts parts = panierPartsFor(cart, u"cl-1"_s, c.mode, c.cc);
        EXPECT_EQ(parts.paysAtEnd, c.paysAtEnd);
        EXPECT_EQ(parts.paysFirst, c.paysFirst);
        // The mode does not affect how the cart is split: cl-1 keeps l-1 and l-2, and the sections
        // of Hugo and the staff make up the two others.
        EXPECT_EQ(parts.myLines.size(), 2);
        EXPECT_EQ(parts.others.size(), 2);
        EXPECT_EQ(panierCtaStateFor(cart, u"cl-1"_s, c.mode, c.cc, false, false).paysBeforeOrder,
                  c.barPaysBefore);
    }
    // A client id without a section is not an error. It gives no lines, a subtotal of "0,00", and
    // all three sections as others.
    const PanierParts stranger = panierPartsFor(cart, u"cl-x"_s, PaymentMode::payAtEnd, false);
    EXPECT_TRUE(stranger.myLines.isEmpty());
    EXPECT_EQ(stranger.mySubtotal, u"0,00"_s);
    EXPECT_EQ(stranger.others.size(), 3);

    // The send column is checked against both showsSendToPrep and showsBill, which agree in all of
    // these cases. The empty cart checked after the loop is where they part.
    struct ButtonCase {
        const char* name;
        QString client;
        PaymentMode mode;
        bool cc, signedIn, loyalty;
        bool points, send, pay, payEnabled, call;
    };
    // Points need three things together: a signed-in guest, a loyalty programme and a line of
    // one's own. For cl-1 with both flags set they show; for cl-x with the same flags they do not,
    // and the pay button is then shown but disabled. Calling the server goes with paying before
    // the order, except for click-and-collect.
    const ButtonCase buttons[] = {
        {"pay at the end, member with a programme", u"cl-1"_s, PaymentMode::payAtEnd, false, true, true, true,
         true, false, true, false},
        {"before ordering", u"cl-1"_s, PaymentMode::payBeforeOrder, false, true, true, true, false, true,
         true, true},
        {"click-and-collect calls nobody", u"cl-1"_s, PaymentMode::payBeforeOrder, true, false, false, false,
         false, true, true, false},
        {"no line of mine", u"cl-x"_s, PaymentMode::payBeforeOrder, false, true, true, false, false, true,
         false, true},
        {"not signed in", u"cl-1"_s, PaymentMode::payAtEnd, false, false, true, false, true, false, true,
         false},
        {"no programme", u"cl-1"_s, PaymentMode::payAtEnd, false, true, false, false, true, false, true,
         false},
    };
    for (const ButtonCase& c : buttons) {
        SCOPED_TRACE(c.name);
        const PanierCtaState s = panierCtaStateFor(cart, c.client, c.mode, c.cc, c.signedIn, c.loyalty);
        EXPECT_EQ(s.showsPoints, c.points);
        EXPECT_EQ(s.showsSendToPrep, c.send);
        EXPECT_EQ(s.showsBill, c.send);
        EXPECT_EQ(s.showsPayOnline, c.pay);
        EXPECT_EQ(s.payOnlineEnabled, c.payEnabled);
        EXPECT_EQ(s.showsCallServer, c.call);
    }
    // A cart without any line has nothing to send, and the bill stays within reach.
    const PanierCtaState empty =
        panierCtaStateFor(SharedCartResp{}, u"cl-1"_s, PaymentMode::payAtEnd, false, false, false);
    EXPECT_FALSE(empty.showsSendToPrep);
    EXPECT_TRUE(empty.showsBill);
    // A guest without lines still gets a formatted total, so the bar has an amount to show instead
    // of an empty text.
    EXPECT_EQ(panierCtaStateFor(cart, u"cl-x"_s, PaymentMode::payAtEnd, false, false, false).myTotal,
              formatPriceStringToFrench(u"0,00"_s));
    // QStringList equality depends on order, so the ids must come out in the order of the cart's
    // lines.
    EXPECT_EQ(panierCtaStateFor(cart, u"cl-1"_s, PaymentMode::payAtEnd, false, false, false).myLineIds,
              (QStringList{u"l-1"_s, u"l-2"_s}));
}

TEST(PanierRulesTest, AmountsInitialsAndErrorTexts) {
    // The parser has to accept what the formatter produces, which is why "1234,5" is first
    // formatted for display and must then read back as 1234.5. The euro sign is ignored, a minus
    // sign is kept, and text without a number or a null string gives 0 instead of failing.
    const std::pair<QString, double> amounts[] = {
        {u"12,50 €"_s, 12.5}, {formatPriceStringToFrench(u"1234,5"_s), 1234.5},
        {u"0,00 €"_s, 0},     {u"abc"_s, 0},
        {QString(), 0},       {u"-3,20"_s, -3.2}};
    for (const auto& [text, amount] : amounts) {
        EXPECT_DOUBLE_EQ(panierAmountFromText(text), amount) << text.toStdString();
    }
    // The name is trimmed before its first letter is taken and upper-cased: "  hugo" gives "H". A
    // name made of spaces gives an empty string, not a space.
    EXPECT_EQ(panierMemberInitial(u"  hugo"_s), u"H"_s);
    EXPECT_EQ(panierMemberInitial(u"   "_s), QString());

    // The parameter is auto so that the exception pointer holds the concrete class. A parameter of
    // a base type would slice the object, and the message key depends on the class.
    const auto error = [](auto e) { return std::make_exception_ptr(e); };
    const AppErrorDetails notFree{.code = u"LOYALTY_PAYMENT_NOT_FREE"_s};
    EXPECT_STREQ(payOffertErrorMessageKey(error(ConflictException({}, notFree))),
                 "clientWebLoyaltyPayOffertNotFree");
    // A network failure carrying the loyalty code gets the "not free" text, whereas the same class
    // without a code, just below, gets the connection text.
    EXPECT_STREQ(payOffertErrorMessageKey(error(NetworkException({}, notFree))),
                 "clientWebLoyaltyPayOffertNotFree")
        << "the code is read first";
    EXPECT_STREQ(payOffertErrorMessageKey(error(NetworkException())), "clientWebCatalogueMenuErrorSubtitle");
    EXPECT_STREQ(payOffertErrorMessageKey(error(ConflictException())), "clientWebLoyaltyPayOffertError");
    EXPECT_STREQ(cartMutationErrorMessageKey(error(NetworkException())),
                 "clientWebCatalogueMenuErrorSubtitle");
    // Cart changes do not know the loyalty code: the same conflict that has its own text when
    // settling a free part falls back to the generic one here.
    EXPECT_STREQ(cartMutationErrorMessageKey(error(ConflictException({}, notFree))),
                 "clientWebWishlistGenericError");
}

// --- the contents ---

TEST_F(PanierPageTest, WithoutAnOrderTheCartIsEmptyWithoutARequestNorBar) {
    // Without an order id there is nothing to ask the server for, so the page goes straight to its
    // content view. The request count of 0 proves that the empty cart is decided locally, and the
    // action bar is not created at all, rather than hidden.
    open({.commande = std::nullopt});
    showPage();
    ASSERT_TRUE(cartShown());
    EXPECT_EQ(backend.count("GET", u"/contenir/shared-cart-details/"_s), 0);
    EXPECT_EQ(page->ctaBar(), nullptr);
    EXPECT_TRUE(test::findByText<QLabel>(w(), u"Table 4"_s));
    EXPECT_TRUE(test::findByText(w(), u"Aucun produit dans votre panier."_s));
    EXPECT_FALSE(test::findByText(w(), u"Léa"_s)) << "no name chip without an order";
    test::saveSnapshot(w(), u"client_panier_empty"_s);
    test::expectNothingClipped(w());
}

TEST_F(PanierPageTest, Table4ShowsMembersTheStaffAndTheBar) {
    open();
    showPage();
    ASSERT_TRUE(cartShown());
    const RecordedRequest* asked = backend.lastRequest("GET", u"/contenir/shared-cart-details/"_s);
    ASSERT_TRUE(asked);
    // The order id in the query comes from the saved client state, not from anything passed to the
    // page.
    EXPECT_EQ(asked->query.queryItemValue(u"commande_id"_s), u"cmd-1"_s);
    ASSERT_EQ(page->myLines().size(), 2);
    EXPECT_TRUE(page->myLines().first()->moveButton())
        << "a pay-at-the-end table moves lines to the wish list";
    EXPECT_TRUE(test::findByText<QLabel>(w(), u"Table 4 • Commande #1043"_s));
    EXPECT_TRUE(test::findByText(w(), u"SERVEUR ÉTABLISSEMENT"_s));
    EXPECT_TRUE(test::findByText(w(), u"ARTICLES DE LA TABLE"_s));
    // The two sections are Hugo and the staff. The guest's own lines are listed apart through
    // myLines() and are not repeated as a member section.
    ASSERT_EQ(page->memberSections().size(), 2);
    ASSERT_TRUE(page->ctaBar());
    // Sending covers the table, so this caption carries the cart total of 42,50 and not the
    // guest's own 25,00.
    EXPECT_EQ(page->ctaBar()->sendButton()->shownCaption(),
              u"Envoyer en préparation • "_s + formatPriceStringToFrench(u"42,50"_s));
    EXPECT_TRUE(page->ctaBar()->billButton()->isVisibleTo(page));
    EXPECT_FALSE(page->ctaBar()->payButton()->isVisibleTo(page));
    // Hugo's section comes first in the cart, so clicking the first header concerns his line. Its
    // text is waited for, since it need not be there as soon as the click returns.
    test::click(page->memberSections().first()->header());
    ASSERT_TRUE(test::waitForText(w(), u"Steak frites"_s));
    EXPECT_TRUE(test::findByText(w(), u"Voir"_s));
    test::saveSnapshot(w(), u"client_panier_table4"_s);
    test::expectNothingClipped(w());
}

TEST_F(PanierPageTest, Table23PaysFirstWithoutTheTablesPart) {
    open({.mode = PaymentMode::payBeforeOrder, .tableNumero = 23});
    showPage();
    ASSERT_TRUE(cartShown());
    EXPECT_FALSE(test::findByText(w(), u"ARTICLES DE LA TABLE"_s));
    // moveButton() returns null at a table that pays first, unlike the bar's buttons, which exist
    // and are merely hidden. Code using it has to check for null.
    EXPECT_FALSE(page->myLines().first()->moveButton());
    ASSERT_TRUE(page->ctaBar());
    EXPECT_TRUE(page->ctaBar()->payButton()->isVisibleTo(page));
    // Paying online settles the guest's own part, so the caption shows 25,00 where the send button
    // would show the amount of the table.
    EXPECT_EQ(page->ctaBar()->payButton()->shownCaption(),
              u"Payer en ligne • "_s + formatPriceStringToFrench(u"25,00"_s));
    EXPECT_TRUE(page->ctaBar()->callServerButton()->isVisibleTo(page));
    EXPECT_FALSE(page->ctaBar()->sendButton()->isVisibleTo(page));
    test::saveSnapshot(w(), u"client_panier_table23"_s);
    test::expectNothingClipped(w());
}

TEST_F(PanierPageTest, ALoadFailureShowsTheErrorAndItsRetry) {
    open();
    // Registered after open(), which would otherwise put the good cart back, and before
    // showPage(), so that the first load is the one refused.
    backend.on("GET", u"/contenir/shared-cart-details/"_s,
               StandInResponse::json(QJsonObject{{u"detail"_s, u"Interdit"_s}}, 403));
    showPage();
    ASSERT_TRUE(test::waitUntil([&] { return page->shownBody() == page->errorView(); }));
    EXPECT_TRUE(test::findByText(w(), u"Impossible de charger le panier"_s));
    EXPECT_EQ(page->ctaBar(), nullptr);
    test::saveSnapshot(w(), u"client_panier_error"_s);
    test::expectNothingClipped(w());
    // The answer is changed before the retry is clicked, so the load it starts gets the cart and
    // the page leaves its error.
    backend.on("GET", u"/contenir/shared-cart-details/"_s, StandInResponse::json(panierTestCart()));
    ASSERT_TRUE(test::clickText(w(), u"Réessayer"_s));
    ASSERT_TRUE(cartShown());
}

// --- the guest's lines ---

TEST_F(PanierPageTest, ADoubleTapOnRemoveSendsOneRequestThenReloads) {
    open();
    // Holding the answer keeps the removal in flight, which gives the test time to look at the
    // disabled button and to try a second removal.
    backend.on("DELETE", u"/contenir/client-panier/"_s, StandInResponse::empty().heldUntilReleased());
    showPage();
    ASSERT_TRUE(cartShown());
    // The reload after a removal may destroy the line's widget. A QPointer turns null in that
    // case, where a raw pointer would dangle.
    const QPointer<PanierMyCartLine> line = page->lineOf(u"l-2"_s);
    test::click(line->removeButton());
    ASSERT_TRUE(backend.waitForRequests("DELETE", u"/contenir/client-panier/"_s, 1));
    ASSERT_TRUE(line) << "line went while the events ran";
    EXPECT_FALSE(line->removeButton()->isEnabled());
    // A click on the disabled button would have no effect, so the second attempt calls
    // removeLine() directly. This checks that the method itself refuses a line whose removal is
    // still running. The events are flushed before counting, to give a wrongly sent request the
    // chance to appear.
    launch(page, page->removeLine(u"l-2"_s));
    test::flushEvents();
    EXPECT_EQ(backend.count("DELETE", u"/contenir/client-panier/"_s), 1);
    const QUrlQuery sent = backend.lastRequest("DELETE", u"/contenir/client-panier/"_s)->query;
    EXPECT_EQ(sent.queryItemValue(u"id_ligne"_s), u"l-2"_s);
    EXPECT_EQ(sent.queryItemValue(u"id_client"_s), u"cl-1"_s);
    EXPECT_EQ(sent.queryItemValue(u"id_table"_s), u"t4"_s);
    // Counted before the answer is released, so that exactly one further load can be attributed to
    // the finished removal.
    const int loads = backend.count("GET", u"/contenir/shared-cart-details/"_s);
    backend.releaseHeld();
    ASSERT_TRUE(
        test::waitUntil([&] { return toasts().contains(u"Supprimé | Produit retiré du panier."_s); }));
    EXPECT_EQ(backend.count("GET", u"/contenir/shared-cart-details/"_s), loads + 1);
    ASSERT_TRUE(cartShown());
}

TEST_F(PanierPageTest, AFailedChangeKeepsTheCartAndSaysWhy) {
    open();
    showPage();
    ASSERT_TRUE(cartShown());
    // No failed change may load the cart again, so this count is compared once more after the last
    // case.
    const int loads = backend.count("GET", u"/contenir/shared-cart-details/"_s);
    struct FailureCase {
        QByteArray method;
        QString path;
        StandInResponse answer;
        bool move;
        QString toast;
    };
    // The text depends on the kind of failure and not on the action: a dropped connection gives
    // the connection text for both a removal and a move, while a refusal with 409 gives the
    // generic one. The server's own detail text is not shown.
    const FailureCase cases[] = {
        {"DELETE", u"/contenir/client-panier/"_s, StandInResponse::drop(), false,
         u"Erreur | Vérifiez votre connexion et réessayez."_s},
        {"DELETE", u"/contenir/client-panier/"_s,
         StandInResponse::json(QJsonObject{{u"detail"_s, u"Déjà envoyée"_s}, {u"code"_s, u"LIGNE_ENVOYEE"_s}},
                               409),
         false, u"Erreur | Une erreur est survenue."_s},
        {"PATCH", u"/contenir/panier_secondaire"_s, StandInResponse::drop(), true,
         u"Erreur | Vérifiez votre connexion et réessayez."_s},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.toast.toStdString());
        // Two cases expect the same toast. Without emptying the list, the toast of the first would
        // satisfy the wait of the third at once.
        scope().invalidate(toastNotifierProvider);
        backend.on(c.method, c.path, c.answer);
        const QPointer<PanierMyCartLine> line = page->lineOf(u"l-1"_s);
        test::click(c.move ? line->moveButton() : line->removeButton());
        ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(c.toast); }));
        // Comparing the widget itself, and not just its id, shows that the line was not rebuilt.
        EXPECT_EQ(page->lineOf(u"l-1"_s), line) << "no reload";
        ASSERT_TRUE(line) << "line went while the events ran";
        // The button was disabled while the request ran; after a failure it has to work again so
        // the guest can retry.
        EXPECT_TRUE(line->removeButton()->isEnabled());
    }
    EXPECT_EQ(backend.count("GET", u"/contenir/shared-cart-details/"_s), loads);
}

TEST_F(PanierPageTest, AReloadFailingAfterAMoveTurnsThePageToItsError) {
    open();
    showPage();
    ASSERT_TRUE(cartShown());
    backend.on("PATCH", u"/contenir/panier_secondaire"_s, StandInResponse::empty());
    // The refusal is set after the cart has been shown, so the move succeeds and the load that
    // follows it fails. The page then gives up the cart for its error, unlike a failed change,
    // which keeps the cart.
    backend.on("GET", u"/contenir/shared-cart-details/"_s,
               StandInResponse::json(QJsonObject{{u"detail"_s, u"Interdit"_s}}, 403));
    test::click(page->lineOf(u"l-1"_s)->moveButton());
    ASSERT_TRUE(test::waitUntil([&] { return page->shownBody() == page->errorView(); }));
    // The whole object is compared, so an additional field in the body would fail the test as much
    // as a missing one.
    EXPECT_EQ(QJsonDocument::fromJson(backend.lastRequest("PATCH", u"/contenir/panier_secondaire"_s)->body)
                  .object(),
              (QJsonObject{{u"contenir_id"_s, u"l-1"_s}, {u"table_id"_s, u"t4"_s}}));
}

TEST_F(PanierPageTest, RenamingShowsTheSavedNameAtOnce) {
    open();
    // The answer holds the id but no name, so the name seen afterwards has to come from what the
    // guest typed.
    backend.on("PATCH", u"/clients/cl-1/name"_s, StandInResponse::json(QJsonObject{{u"id"_s, u"cl-1"_s}}));
    showPage();
    ASSERT_TRUE(cartShown());
    // editName() waits for its dialog, and the lines below are what answers it. It is therefore
    // launched and not run to its end.
    launch(page, page->editName());
    ASSERT_TRUE(test::waitUntil([&] { return topModal(); }));
    auto* field = topModal()->findChild<QLineEdit*>(u"nomClientField"_s);
    ASSERT_TRUE(field);
    test::replaceText(field, u"Léa M."_s);
    ASSERT_TRUE(test::clickText(topModal(), u"Valider"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return scope().read(currentClientStateProvider).valueOrNull()->clientName == u"Léa M."_s; }));
    ASSERT_TRUE(test::waitUntil([&] { return !topModal(); }));
    // The search covers labels within the page, so the line edit of the dialog cannot be taken for
    // the chip.
    EXPECT_TRUE(test::findByText<QLabel>(page, u"Léa M."_s)) << "the chip shows the saved name";
}

// --- the action bar ---

TEST_F(PanierPageTest, SendingAsksTheScopeAndSendsIt) {
    open({.tableService = false});
    backend.on("PATCH", u"/contenir/preparation"_s, StandInResponse::empty());
    showPage();
    ASSERT_TRUE(cartShown());
    // The conditions are loaded beforehand, so the version id is known by the time the send
    // request is built.
    test::runTask(scope().future(activeConditionsProvider(u"r1"_s)));

    struct SendCase {
        QString choice;  // empty: dismissed
        QString scope;
    };
    // The choice on the sheet decides the scope sent: the guest's own lines or the whole table.
    // The dismissal comes last and compares against the number of requests made so far.
    const SendCase cases[] = {{u"Seulement mes articles"_s, u"COMMAND_CLIENT_PANIER"_s},
                              {u"Toute la table"_s, u"COMMAND_ALL_PANIER"_s},
                              {QString(), QString()}};
    // Counts the requests expected up to now. It is 1 after the first choice and 2 after the
    // second, and it must still be 2 once the sheet is dismissed.
    int sent = 0;
    for (const SendCase& c : cases) {
        SCOPED_TRACE(c.scope.toStdString());
        ASSERT_TRUE(cartShown());
        test::click(page->ctaBar()->sendButton());
        ASSERT_TRUE(test::waitUntil([&] { return topModal(); }));
        EXPECT_TRUE(test::findByText(topModal(),
                                     u"Service au comptoir. Suivez l'avancement sur la page de suivi et "
                                     u"récupérez-la une fois prête."_s))
            << "a counter table is told where to collect";
        if (c.choice.isEmpty()) {
            test::saveSnapshot(w(), u"client_panier_before_order_sheet"_s);
            test::expectNothingClipped(w());
            ASSERT_TRUE(test::clickText(topModal(), u"Annuler"_s));
            ASSERT_TRUE(test::waitUntil([&] { return !topModal(); }));
            // The request count is read after the pending events have run; checked earlier, it
            // could miss a request that was about to leave.
            test::flushEvents();
            EXPECT_EQ(backend.count("PATCH", u"/contenir/preparation"_s), sent) << "dismissed: nothing sent";
            continue;
        }
        ASSERT_TRUE(test::clickText(topModal(), c.choice));
        ASSERT_TRUE(backend.waitForRequests("PATCH", u"/contenir/preparation"_s, ++sent));
        const QJsonObject body =
            QJsonDocument::fromJson(backend.lastRequest("PATCH", u"/contenir/preparation"_s)->body).object();
        EXPECT_EQ(body.value("scope"_L1).toString(), c.scope);
        EXPECT_EQ(body.value("conditions_version_id"_L1).toString(), u"cv-3"_s);
        ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(u"Succès | Envoyé en préparation."_s); }));
        // The two sending cases show the same success toast, so it is cleared before the next
        // round waits for it.
        scope().invalidate(toastNotifierProvider);
    }

    backend.on("PATCH", u"/contenir/preparation"_s, StandInResponse::drop());
    ASSERT_TRUE(cartShown());
    test::click(page->ctaBar()->sendButton());
    ASSERT_TRUE(test::waitUntil([&] { return topModal(); }));
    ASSERT_TRUE(test::clickText(topModal(), u"Toute la table"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return toasts().contains(u"Non envoyé | Vérifiez votre connexion et réessayez."_s); }));
    // A failed send has to release the bar, otherwise the guest could not try again.
    EXPECT_FALSE(page->ctaBar()->isBusy());
}

TEST_F(PanierPageTest, TheSendButtonShowsTheAmountSentOnceAnotherGuestAdded) {
    open();
    backend.on("PATCH", u"/contenir/preparation"_s, StandInResponse::empty());
    showPage();
    ASSERT_TRUE(cartShown());
    EXPECT_EQ(page->ctaBar()->sendButton()->shownCaption(),
              u"Envoyer en préparation • "_s + formatPriceStringToFrench(u"42,50"_s));
    // Hugo adds a dessert from his own phone.
    QJsonObject later = panierTestCart();
    // toArray() returns a copy, so the changed array has to be inserted back into the cart. The
    // dessert adds 7,80 to both totals: 19,00 becomes 26,80 for Hugo and 42,50 becomes 50,30 for
    // the table.
    QJsonArray sections = later.value("sections"_L1).toArray();
    sections.replace(0, panierTestSection(u"cl-hugo"_s, u"  hugo"_s,
                                          QJsonArray{panierTestLine(u"l-3"_s, u"Steak frites"_s, u"19,00"_s),
                                                     panierTestLine(u"l-5"_s, u"Tarte fine"_s, u"7,80"_s)},
                                          u"26,80"_s));
    later.insert(u"sections"_s, sections);
    later.insert(u"total"_s, u"50,30"_s);
    backend.on("GET", u"/contenir/shared-cart-details/"_s, StandInResponse::json(later));
    const int reads = backend.count("GET", u"/contenir/shared-cart-details/"_s);
    test::click(page->ctaBar()->sendButton());
    ASSERT_TRUE(test::waitUntil([&] { return topModal(); }));
    // The tap reads the cart once more before the sheet opens, so the guest chooses with the
    // current amount in view and not the one from the first load.
    EXPECT_EQ(backend.count("GET", u"/contenir/shared-cart-details/"_s), reads + 1) << "read again first";
    EXPECT_EQ(page->ctaBar()->sendButton()->shownCaption(),
              u"Envoyer en préparation • "_s + formatPriceStringToFrench(u"50,30"_s))
        << "the amount the choice sends";
    ASSERT_TRUE(test::clickText(topModal(), u"Toute la table"_s));
    ASSERT_TRUE(backend.waitForRequests("PATCH", u"/contenir/preparation"_s, 1));

    // The cart cannot be read: its error shows and nothing is sent.
    ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(u"Succès | Envoyé en préparation."_s); }));
    // The first send must be completely over before the answer changes. Otherwise its sheet could
    // still be open and spoil the later check that no sheet appears.
    ASSERT_TRUE(test::waitUntil([&] { return !topModal(); }));
    backend.on("GET", u"/contenir/shared-cart-details/"_s, StandInResponse::drop());
    test::click(page->ctaBar()->sendButton());
    ASSERT_TRUE(test::waitUntil([&] { return page->shownBody() != page->contentView(); }));
    test::flushEvents();
    EXPECT_FALSE(topModal());
    // Still the one request of the first send: a cart that cannot be read stops the second before
    // the choice is offered.
    EXPECT_EQ(backend.count("PATCH", u"/contenir/preparation"_s), 1);
}

// The table's other guests act on their own phones; the open cart follows within a few seconds,
// without a wait shown, and keeps what it shows when a read fails.
TEST_F(PanierPageTest, AnOpenCartFollowsWhatTheTableSendsRemovesAndPays) {
    using namespace std::chrono_literals;
    open();
    showPage();
    ASSERT_TRUE(cartShown());
    ASSERT_EQ(page->myLines().size(), 2);
    // Builds a fresh cart in which Hugo's section alone is replaced. The cart's total is left as
    // it was, so a caller whose change affects it has to set it.
    const auto hugoWith = [](const QJsonArray& lines, const QString& total) {
        QJsonObject cart = panierTestCart();
        QJsonArray sections = cart.value("sections"_L1).toArray();
        sections.replace(0, panierTestSection(u"cl-hugo"_s, u"  hugo"_s, lines, total));
        cart.insert(u"sections"_s, sections);
        return cart;
    };
    QJsonObject withoutKir =
        hugoWith(QJsonArray{panierTestLine(u"l-3"_s, u"Steak frites"_s, u"19,00"_s)}, u"19,00"_s);
    {
        QJsonArray sections = withoutKir.value("sections"_L1).toArray();
        sections.replace(
            1, panierTestSection(u"cl-1"_s, u"Léa"_s,
                                 QJsonArray{panierTestLine(u"l-1"_s, u"Burger des Halles"_s, u"20,00"_s)},
                                 u"20,00"_s));
        withoutKir.insert(u"sections"_s, sections);
        // The kir cost 5,00, so Léa's part goes from 25,00 to 20,00 and the table's total from
        // 42,50 to 37,50.
        withoutKir.insert(u"total"_s, u"37,50"_s);
    }
    QJsonObject allSent{
        {u"total"_s, u"0,00"_s}, {u"sections"_s, QJsonArray{}}, {u"deposit_credit_remaining"_s, 0}};
    // The cases build on one another: the page stays open throughout, and the last one expects the
    // state left by the one before.
    struct FollowCase {
        const char* what;
        StandInResponse answer;
        int myLines;
        bool offersSending;
    };
    // The failed read comes last: the client tries a dropped read again, which may land in the next
    // case's three seconds.
    const FollowCase cases[] = {
        {"Hugo removed the kir he had added for Léa", StandInResponse::json(withoutKir), 1, true},
        {"Hugo sent the whole table", StandInResponse::json(allSent), 0, false},
        {"a read that fails keeps the cart shown", StandInResponse::drop(), 0, false},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.what);
        backend.on("GET", u"/contenir/shared-cart-details/"_s, c.answer);
        const int reads = backend.count("GET", u"/contenir/shared-cart-details/"_s);
        // The page reads the cart again every three seconds of the session clock, which the test
        // moves by hand. At 2.9 seconds no request may have left; the remaining 100 ms make it
        // due.
        session.clock->advance(2900ms);
        test::flushEvents();
        EXPECT_EQ(backend.count("GET", u"/contenir/shared-cart-details/"_s), reads) << "not yet";
        session.clock->advance(100ms);
        ASSERT_TRUE(backend.waitForRequests("GET", u"/contenir/shared-cart-details/"_s, reads + 1));
        ASSERT_TRUE(test::waitUntil([&] { return page->myLines().size() == c.myLines; }));
        // A background read must not swap the content for a loading or error view, even when it
        // fails.
        EXPECT_EQ(page->shownBody(), page->contentView()) << "no wait shown";
        ASSERT_TRUE(page->ctaBar());
        // Once nothing is left to send, the button is hidden while the bar itself stays, because
        // the order still exists. Without an order there would be no bar.
        EXPECT_EQ(page->ctaBar()->sendButton()->isVisibleTo(page), c.offersSending);
    }
    EXPECT_FALSE(test::findByText(w(), u"Burger des Halles"_s));
    test::expectNothingClipped(w());
}

// Another guest sent the lines between this guest's tap and their choice: the server answers 409
// "CART_EMPTY", with the sender's name when it knows it, and the guest reads that in their language.
TEST_F(PanierPageTest, ASendWithNothingLeftSaysWhoSentIt) {
    open();
    showPage();
    ASSERT_TRUE(cartShown());
    struct NothingLeftCase {
        QString language;
        QJsonObject answer;
        QString toast;
    };
    const QJsonObject empty{{u"detail"_s, u"Le panier est vide."_s}, {u"code"_s, u"CART_EMPTY"_s}};
    // A copy, so that the answer without a sender's name stays unchanged for the French case.
    QJsonObject byHelene = empty;
    byHelene.insert(u"sent_by"_s, u"Ελένη"_s);
    // The code and the optional name choose the text: CART_EMPTY with sent_by names the sender,
    // CART_EMPTY alone says that nothing is left, and another code with the same 409 status gives
    // the generic failure. The French detail from the server is not shown, whatever the language.
    const NothingLeftCase cases[] = {
        {u"de"_s, byHelene,
         u"Bereits gesendet | Ελένη hat diese Artikel bereits zur Zubereitung gesendet."_s},
        {u"ja"_s, byHelene, u"送信済み | Ελένηさんがすでにこの商品を調理に送信しました。"_s},
        {u"fr"_s, empty,
         u"Déjà envoyé | Il n'y a plus rien à envoyer : les articles sont déjà en préparation."_s},
        {u"en"_s, QJsonObject{{u"detail"_s, u"Conflit"_s}, {u"code"_s, u"AUTRE"_s}},
         u"Not sent | Something went wrong."_s},
    };
    for (const NothingLeftCase& c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        scope().invalidate(toastNotifierProvider);
        // As the customer pages' frame holds the guest's language, for what is built before it
        // has a parent (the sheets) as for the page.
        holdUnscopedLanguage(w(), c.language);
        AppLocalizations::setLanguageScope(w(), c.language);
        // The page is rebuilt for each language, so that its texts are created after the language
        // was set. The old one is deleted before showPage() overwrites the pointer.
        delete page;
        showPage();
        ASSERT_TRUE(cartShown());
        backend.on("PATCH", u"/contenir/preparation"_s, StandInResponse::json(c.answer, 409));
        test::click(page->ctaBar()->sendButton());
        ASSERT_TRUE(test::waitUntil([&] { return topModal(); }));
        // The sheet is left to finish its animation before one of its buttons is clicked.
        ASSERT_TRUE(test::waitForAnimations(w()));
        // The caption differs by language, so it is looked up by its key instead of being written
        // out for each case.
        ASSERT_TRUE(test::clickText(
            topModal(), AppLocalizations::lookup(c.language).text("clientWebBeforeOrderWholeTable")));
        ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(c.toast); }))
            << toasts().join(u"; "_s).toStdString();
        EXPECT_FALSE(page->ctaBar()->isBusy());
        // The sheet has to be gone before the next case deletes the page and opens a sheet of its
        // own.
        ASSERT_TRUE(test::waitUntil([&] { return !topModal(); }));
    }
    releaseUnscopedLanguage(w());
}

TEST_F(PanierPageTest, TheChoiceSheetWarnsOnlyWithoutTableService) {
    open();
    showPage();
    ASSERT_TRUE(cartShown());
    test::click(page->ctaBar()->sendButton());
    ASSERT_TRUE(test::waitUntil([&] { return topModal(); }));
    EXPECT_TRUE(test::findByText(topModal(), u"Envoyer la commande ?"_s));
    // The warning is looked up by object name and not by text, so a change of wording cannot make
    // this check pass by accident. The default seed has table service, which is why it must be
    // absent.
    EXPECT_FALSE(topModal()->findChild<QWidget*>(u"beforeOrderCounterWarning"_s));
}

TEST_F(PanierPageTest, AFreePartIsSettledAndTheOrderForgotten) {
    open({.mode = PaymentMode::payBeforeOrder, .tableNumero = 23});
    QJsonObject cart = panierTestCart();
    QJsonArray sections = cart.value("sections"_L1).toArray();
    // Léa's section keeps its two lines and their prices; only its total becomes "0,00". The part
    // is free because of the total, not because it has no lines.
    QJsonObject mine = sections.at(1).toObject();
    mine.insert(u"total_by_client"_s, u"0,00"_s);
    sections.replace(1, mine);
    cart.insert(u"sections"_s, sections);
    backend.on("GET", u"/contenir/shared-cart-details/"_s, StandInResponse::json(cart));
    // The first attempt is refused, as if the total had changed in the meantime. The same button
    // is used again later with an accepting answer, so both outcomes are checked on one page.
    backend.on(
        "POST", u"/customer-payment/pay-offert"_s,
        StandInResponse::json(
            QJsonObject{{u"detail"_s, u"Total non nul"_s}, {u"code"_s, u"LOYALTY_PAYMENT_NOT_FREE"_s}}, 409));
    showPage();
    ASSERT_TRUE(cartShown());
    test::runTask(scope().future(activeConditionsProvider(u"r1"_s)));
    // An amount of zero does not disable the button: it depends on the guest having lines. Here it
    // leads to the pay-offert request.
    ASSERT_TRUE(page->ctaBar()->payButton()->isEnabled());
    test::click(page->ctaBar()->payButton());
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(
            u"Impossible | Le total n'est plus à 0 € — un paiement classique est requis."_s);
    }));
    EXPECT_TRUE(scope().read(currentClientStateProvider).valueOrNull()->idCommande)
        << "refused: the order stays";

    backend.on("POST", u"/customer-payment/pay-offert"_s,
               StandInResponse::json(QJsonObject{{u"ok"_s, true}}));
    // The callback does nothing. The subscription lasts until the end of the test, so the payment
    // state has a listener while the payment runs and when its value is read below.
    const ProviderSubscription progress = scope().listen(
        paymentStripeStateProvider, [](const auto&) {}, FireImmediately);
    // The bar is busy during the refused attempt, so the second click waits until it is free
    // again.
    ASSERT_TRUE(test::waitUntil([&] { return !page->ctaBar()->isBusy(); }));
    test::click(page->ctaBar()->payButton());
    // Forgetting the order means clearing idCommande in the client state. The rest of the test
    // relies on this having happened.
    ASSERT_TRUE(
        test::waitUntil([&] { return !scope().read(currentClientStateProvider).valueOrNull()->idCommande; }));
    const QJsonObject body =
        QJsonDocument::fromJson(backend.lastRequest("POST", u"/customer-payment/pay-offert"_s)->body)
            .object();
    // The request lists the guest's own lines in cart order, and none of those belonging to Hugo
    // or the staff.
    EXPECT_EQ(body.value("line_ids"_L1).toArray(), (QJsonArray{u"l-1"_s, u"l-2"_s}));
    EXPECT_EQ(body.value("conditions_version_id"_L1).toString(), u"cv-3"_s);
    EXPECT_EQ(scope().read(paymentStripeStateProvider), u"SUCCEED"_s);
    // The client id must still be known once the order is forgotten, so it is looked for among the
    // current and past ids.
    EXPECT_TRUE(scope().read(currentAndPastClientIdsProvider).valueOrNull()->contains(u"cl-1"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Aucun produit dans votre panier."_s)) << "the reload finds no order";
    EXPECT_EQ(page->ctaBar(), nullptr);
}

}  // namespace
}  // namespace tavik::client_web
