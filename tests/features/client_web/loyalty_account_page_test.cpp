#include "features/client_web/loyalty/pages/loyalty_account_page.h"

#include "core/customer_auth/customer_session_notifier.h"
#include "features/client_web/loyalty/state/loyalty_account_rules.h"
#include "features/client_web/loyalty/widgets/loyalty_account_parts.h"
#include "features/client_web/loyalty/widgets/loyalty_account_sheets.h"
#include "features/client_web/loyalty/widgets/loyalty_form_parts.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "router/app_router.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/pull_to_refresh.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/icon_button.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace tavik::client_web {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// Fixed clock handed to start(), so that what is rendered does not depend on the day the tests
// run.
const QDateTime kAccountTestNow(QDate(2026, 12, 18), QTime(18, 0), Qt::UTC);

// Builds receipt n as the server would send it. Receipt 0 alone is paid 12.99, which gives the
// tests a fractional amount to look for; the others are paid 20.5.
QJsonObject accountTicket(int n) {
    QJsonObject ticket{{u"id"_s, u"t-%1"_s.arg(n)},
                       {u"numero_ticket_addition"_s, u"TA-%1"_s.arg(n)},
                       {u"resto_nom"_s, u"Le Bistrot des Halles"_s},
                       {u"montant_paye"_s, n == 0 ? 12.99 : 20.5}};
    // Number 44 is the last of the default 45 and gets no date, so the final page holds the
    // undated case.
    if (n != 44) {
        // The modulo keeps the day between 01 and 28, valid in December: n = 27 gives 28 and n =
        // 28 goes back to 01. The day is padded to two digits as the ISO form requires.
        ticket.insert(u"date_edition"_s, u"2026-12-%1T12:30:00Z"_s.arg(1 + n % 28, 2, 10, QChar(u'0')));
    }
    return ticket;
}

// What varies between accounts. The defaults describe a verified customer with a restaurant and
// three pages of receipts (20, 20 and 5), so a test names only the fields that differ, in
// declaration order as designated initializers demand.
struct AccountSetup {
    QString firstName = u"Léa"_s;
    QString email = u"lea@example.fr"_s;
    bool verified = true;
    bool withRestaurant = true;
    int tickets = 45;
    bool statusFails = false;
    QString rewardsRestoNom = u"Le Bistrot des Halles"_s;
};

// Keeps the page under test and the helpers that wait for it. A test calls open() once, or does
// the start itself when it needs a session that open() cannot write.
class LoyaltyAccountPageTest : public test::StaffScreenTest {
  protected:
    // The order matters: preferences and routes first, then start(), then the page. Routes
    // registered after the page is built could miss its first requests.
    void open(const AccountSetup& setup = {}) {
        QJsonObject stored{{u"accessToken"_s, u"acc"_s},
                           {u"refreshToken"_s, u"ref"_s},
                           {u"email"_s, setup.email},
                           {u"emailVerified"_s, setup.verified}};
        // An empty first name is left out of the stored session, while the profile answer below
        // still carries it as an empty text. Both must lead to the email being shown as the name.
        if (!setup.firstName.isEmpty()) {
            stored.insert(u"firstName"_s, setup.firstName);
        }
        session.prefs->setString(u"tavik.clientWeb.loyalty.session"_s,
                                 QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
        // The id r1 stored here is the one in the status and rewards routes below; change one and
        // the others must follow.
        if (setup.withRestaurant) {
            const ClientInfosState state{
                .idClient = u"cl-1"_s,
                .resto = RestoPublicResp{.id = u"r1"_s, .nom = u"Le Bistrot des Halles"_s}};
            session.prefs->setString(u"ff_clientInfosState"_s, state.toJson().toText());
        }
        backend.on("GET", u"/auth/customer/me"_s,
                   StandInResponse::json(QJsonObject{{u"id"_s, u"cust-1"_s},
                                                     {u"email"_s, setup.email},
                                                     {u"email_verified"_s, setup.verified},
                                                     {u"first_name"_s, setup.firstName}}));
        // The second restaurant has no town and no visits, which covers the line that shows the
        // visit count alone.
        backend.on("GET", u"/loyalty/customer/overview"_s,
                   StandInResponse::json(QJsonObject{
                       {u"restos"_s, QJsonArray{QJsonObject{{u"resto_nom"_s, u"Le Bistrot des Halles"_s},
                                                            {u"resto_ville"_s, u"Paris"_s},
                                                            {u"points"_s, 320},
                                                            {u"visites"_s, 1}},
                                                QJsonObject{{u"resto_nom"_s, u"La Table de Margaux"_s},
                                                            {u"points"_s, 85},
                                                            {u"visites"_s, 0}}}}}));
        // The failing variant is a refusal with status 403, not an answer saying the programme is
        // inactive. The page must treat the two alike for the banner test to pass.
        backend.on("GET", u"/loyalty/public/restaurants/r1/status"_s,
                   setup.statusFails ? StandInResponse::json(QJsonObject{{u"detail"_s, u"Non"_s}}, 403)
                                     : StandInResponse::json(QJsonObject{{u"active"_s, true}}));
        // The second reward contradicts its own numbers on purpose of the test: it needs 300
        // points, the customer has 320, yet atteignable is false. The third is truly out of reach,
        // with 500 - 320 = 180 points missing.
        backend.on("GET", u"/loyalty/customer/restaurants/r1/rewards"_s,
                   StandInResponse::json(QJsonObject{
                       {u"resto_nom"_s, setup.rewardsRestoNom},
                       {u"points"_s, 320},
                       {u"rewards"_s, QJsonArray{QJsonObject{{u"id"_s, u"rw-1"_s},
                                                             {u"libelle"_s, u"Café offert"_s},
                                                             {u"points_requis"_s, 40},
                                                             {u"target_nom"_s, u"Café"_s},
                                                             {u"atteignable"_s, true}},
                                                 QJsonObject{{u"id"_s, u"rw-2"_s},
                                                             {u"libelle"_s, u"Planche apéro"_s},
                                                             {u"points_requis"_s, 300},
                                                             {u"target_nom"_s, u"Planche"_s},
                                                             {u"atteignable"_s, false}},
                                                 QJsonObject{{u"id"_s, u"rw-3"_s},
                                                             {u"libelle"_s, u"Menu dégustation"_s},
                                                             {u"points_requis"_s, 500},
                                                             {u"target_nom"_s, u"Menu"_s},
                                                             {u"atteignable"_s, false}}}}}));
        // Copied because the handler outlives this call, while setup may refer to a temporary that
        // ends with the caller's statement.
        const int total = setup.tickets;
        backend.on("GET", u"/loyalty/customer/tickets"_s, [total](const RecordedRequest& request) {
            // A request without an offset reads as an empty text, which toInt() turns into 0, the
            // first page.
            const int offset = request.query.queryItemValue(u"offset"_s).toInt();
            QJsonArray items;
            // Serves up to 20 receipts from the offset: with 45 in total, offset 40 gives numbers
            // 40 to 44. An offset at or past the total gives an empty list.
            for (int i = offset; i < total && i < offset + 20; ++i) {
                items.append(accountTicket(i));
            }
            return StandInResponse::json(QJsonObject{{u"items"_s, items}, {u"total"_s, total}});
        });
        start({}, {390, 844}, kAccountTestNow);
        scope().read(appRouterProvider)->attach(scope());
        // The client state is run before the page is constructed, so the restaurant written to the
        // preferences above has been read by then.
        test::runTask(scope().future(currentClientStateProvider));
        page = place(new LoyaltyAccountPage(scope()));
    }
    // Waits for exactly n receipts. The count alone would not do: for n = 0 it could already hold
    // before the first fetch has ended, hence the ready and loading conditions.
    bool ticketsShown(int n) {
        return test::waitUntil(
            [&] { return page->isReady() && !page->isLoadingTickets() && page->tickets().size() == n; });
    }
    // Every section of the default account in: the page's height no longer changes.
    bool wholeAccountShown() {
        return ticketsShown(20) && test::waitForText(w(), u"MES RÉCOMPENSES"_s) &&
               test::waitForText(w(), u"320 pts"_s);
    }
    QString location() { return scope().read(appRouterProvider)->router().location(); }

    // Null until the page is placed, so the helpers that read it may be called only after that.
    LoyaltyAccountPage* page = nullptr;
};

// Checks the pure functions behind the page's texts, without opening it.
TEST_F(LoyaltyAccountPageTest, NamesPointsAndEarnings) {
    EXPECT_EQ(loyaltyDisplayName(u"  Léa "_s, u"lea@x.fr"_s), u"Léa"_s);
    // A first name of spaces alone counts as missing, so the email stands in for it.
    EXPECT_EQ(loyaltyDisplayName(u"  "_s, u"lea@x.fr"_s), u"lea@x.fr"_s);
    EXPECT_EQ(loyaltyInitial(u"lea@x.fr"_s), u"L"_s);
    EXPECT_EQ(loyaltyInitial(QString()), u"?"_s);
    EXPECT_EQ(loyaltyMissingPoints(300, 320), 0) << "never below 0";
    EXPECT_EQ(loyaltyMissingPoints(500, 320), 180);
    // Points are the whole euros paid: 12.99 gives 12, not the 13 that rounding would give.
    EXPECT_EQ(loyaltyPointsEarned(12.99), 12);
    EXPECT_EQ(loyaltyPointsEarned(12.5), 12);
    LoyaltyTicket undated{.numeroTicketAddition = u"TA-9"_s};
    // Without a date the line falls back to the receipt number instead of showing an empty or
    // invalid date.
    EXPECT_EQ(LoyaltyTicketTile::dateLine(undated, u"fr"_s), u"TA-9"_s);
}

TEST_F(LoyaltyAccountPageTest, ShowsTheAccountAndPagesTheReceiptsTwentyAtATime) {
    open();
    ASSERT_TRUE(ticketsShown(20));
    EXPECT_TRUE(test::waitForText(w(), u"Bonjour Léa"_s));
    // isVisibleTo(page) asks whether the notice is hidden within the page itself, whatever the
    // state of the window around it.
    EXPECT_FALSE(page->headerCard()->notVerifiedNotice()->isVisibleTo(page));
    ASSERT_TRUE(test::waitForText(w(), u"320 pts"_s));
    EXPECT_TRUE(test::findByText(w(), u"Paris • 1 visite"_s));
    // French keeps the singular for zero, so the expected text is "visite" as for one.
    EXPECT_TRUE(test::findByText(w(), u"0 visite"_s)) << "no town: only the visits";
    ASSERT_TRUE(test::waitForText(w(), u"MES RÉCOMPENSES"_s));
    EXPECT_TRUE(test::findByText(w(), u"Chez Le Bistrot des Halles"_s));
    // Comes from the 300-point reward: the missing points stop at 0 instead of showing -20, but
    // the reward is still listed as not reached, because the flag decides and not the balance.
    EXPECT_TRUE(test::findByText(w(), u"Encore 0 pts"_s)) << "the server's reachable flag holds";
    EXPECT_TRUE(test::findByText(w(), u"Encore 180 pts"_s));
    EXPECT_TRUE(test::waitForText(w(), u"Payé 12,99 €"_s));
    EXPECT_TRUE(test::findByText(w(), u"+12 pts"_s));
    // The button is tested for null before its visibility is read, since loadMoreButton() returns
    // null when there is nothing left to load.
    ASSERT_TRUE(
        test::waitUntil([&] { return page->loadMoreButton() && page->loadMoreButton()->isVisible(); }));
    test::saveSnapshot(w(), u"client_loyalty_account"_s);
    test::expectNothingClipped(w());

    test::click(page->loadMoreButton());
    ASSERT_TRUE(ticketsShown(40));
    // The second page starts at 20, the number of receipts already held.
    EXPECT_EQ(backend.lastRequest("GET", u"/loyalty/customer/tickets"_s)->query.queryItemValue(u"offset"_s),
              u"20"_s);
    ASSERT_TRUE(
        test::waitUntil([&] { return page->loadMoreButton() && page->loadMoreButton()->isVisible(); }));
    test::click(page->loadMoreButton());
    // The last page is a short one: 40 held plus the 5 that remain.
    ASSERT_TRUE(ticketsShown(45));
    EXPECT_FALSE(page->loadMoreButton()) << "all 45 held";
    EXPECT_TRUE(test::waitForText(w(), u"TA-44"_s)) << "no date: the receipt's number";
}

// The restaurant's name is its own: a name that looks like markup shows as typed.
TEST_F(LoyaltyAccountPageTest, ARestaurantNameThatLooksLikeMarkupShowsAsTyped) {
    // Only the rewards answer carries this name, so the text looked for below can come from
    // nowhere else.
    open({.rewardsRestoNom = u"<b>x</b>"_s});
    ASSERT_TRUE(test::waitForText(w(), u"MES RÉCOMPENSES"_s));
    EXPECT_TRUE(test::waitForText(w(), u"Chez <b>x</b>"_s));
    test::saveSnapshot(w(), u"client_loyalty_markup_name_as_typed"_s);
}

TEST_F(LoyaltyAccountPageTest, APullDuringAFetchStartsNoSecondOne) {
    open();
    ASSERT_TRUE(ticketsShown(20));
    ASSERT_TRUE(
        test::waitUntil([&] { return page->loadMoreButton() && page->loadMoreButton()->isVisible(); }));
    // Replaces the answer only after the first page is in, so the fetch started by the button is
    // the one held open.
    backend.on("GET", u"/loyalty/customer/tickets"_s,
               StandInResponse::json(QJsonObject{{u"items"_s, QJsonArray{accountTicket(0)}}, {u"total"_s, 1}})
                   .heldUntilReleased());
    // Opening the page has already sent requests, so the checks below compare with these counts
    // and not with zero.
    const int fetches = backend.count("GET", u"/loyalty/customer/tickets"_s);
    const int overviews = backend.count("GET", u"/loyalty/customer/overview"_s);
    test::click(page->loadMoreButton());
    // The receipts fetch must be under way before the pull, otherwise the pull would meet an idle
    // page and could rightly fetch.
    ASSERT_TRUE(backend.waitForRequests("GET", u"/loyalty/customer/tickets"_s, fetches + 1));
    page->pull()->refresh();
    // Proves that the pull was carried out. Without this, the final count would also pass if the
    // pull had done nothing at all.
    ASSERT_TRUE(backend.waitForRequests("GET", u"/loyalty/customer/overview"_s, overviews + 1))
        << "the points are read again";
    backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return !page->isLoadingTickets(); }));
    // Lets work queued by the released answer run, so a late second fetch would still be counted.
    test::flushEvents();
    EXPECT_EQ(backend.count("GET", u"/loyalty/customer/tickets"_s), fetches + 1) << "no second fetch";
}

TEST_F(LoyaltyAccountPageTest, UnverifiedWithoutRestaurantOrReceipts) {
    // Combines the empty states in one account: no name, unverified email, no restaurant, no
    // receipts.
    open({.firstName = QString(), .verified = false, .withRestaurant = false, .tickets = 0});
    ASSERT_TRUE(ticketsShown(0));
    ASSERT_TRUE(test::waitForText(w(), u"Bonjour lea@example.fr"_s));
    EXPECT_TRUE(page->headerCard()->notVerifiedNotice()->isVisibleTo(page));
    EXPECT_TRUE(test::waitForText(w(), u"Aucun ticket pour l'instant"_s));
    EXPECT_FALSE(page->rewardsSection()->isVisibleTo(page)) << "no restaurant: no rewards and no banner";
    // The status route is registered all the same, so a count of 0 means that the page did not
    // ask.
    EXPECT_EQ(backend.count("GET", u"/loyalty/public/restaurants/r1/status"_s), 0);
    test::saveSnapshot(w(), u"client_loyalty_account_unverified"_s);
    test::expectNothingClipped(w());

    // The answer carries both a 429 and a code. The message looked for speaks of a link already
    // sent, which is more precise than a plain "too many attempts".
    backend.on(
        "POST", u"/auth/customer/resend-verification"_s,
        StandInResponse::json(
            QJsonObject{{u"detail"_s, u"Trop"_s}, {u"code"_s, u"CUSTOMER_VERIFICATION_THROTTLED"_s}}, 429));
    test::click(page->headerCard()->resendButton());
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(
            u"Mon compte fidélité | Un lien vient déjà d'être envoyé. Patiente quelques minutes."_s);
    }));
}

// The receipts must still load when the programme status is refused: only the rewards give way to
// the banner.
TEST_F(LoyaltyAccountPageTest, AFailedProgrammeStatusShowsTheInactiveBanner) {
    open({.statusFails = true});
    ASSERT_TRUE(ticketsShown(20));
    ASSERT_TRUE(
        test::waitForText(w(),
                          u"La fidélité n'est pas encore activée dans cet établissement — tes points des "
                          u"autres établissements restent disponibles."_s));
    EXPECT_FALSE(test::findByText(w(), u"MES RÉCOMPENSES"_s));
    test::saveSnapshot(w(), u"client_loyalty_account_inactive"_s);
    test::expectNothingClipped(w());
}

TEST_F(LoyaltyAccountPageTest, WithoutBothTokensTheSignInPageOpens) {
    // The refresh token is missing. open() would store both tokens, so this test writes the
    // session and starts the app by itself.
    session.prefs->setString(u"tavik.clientWeb.loyalty.session"_s,
                             uR"({"accessToken":"acc","email":"l@x.fr"})"_s);
    start({}, {390, 844}, kAccountTestNow);
    scope().read(appRouterProvider)->attach(scope());
    page = place(new LoyaltyAccountPage(scope()));
    ASSERT_TRUE(test::waitUntil([&] { return location() == u"/client/fidelite/connexion"_s; }));
    // The page must not count as ready on the half session, even though it was built before the
    // redirect.
    EXPECT_FALSE(page->isReady());
}

// The back button stays at the top left while the list scrolls: the list is read below it, never
// under it, wherever the wheel stops.
TEST_F(LoyaltyAccountPageTest, TheListScrollsBelowTheBackButtonNotUnderIt) {
    open();
    // A section arriving during the scroll would move the bar's maximum, so everything has to be
    // in place first.
    ASSERT_TRUE(wholeAccountShown());
    auto* back = test::findByName<QWidget>(w(), u"loyaltyAccountBack"_s);
    // A guarded pointer, because the waits run the event loop, which may delete the widget. It
    // then turns null and the assertions stop the test instead of a crash.
    const QPointer list = test::findByName<QScrollArea>(w(), u"loyaltyAccountScroll"_s);
    ASSERT_TRUE(back && list);
    ASSERT_TRUE(test::waitUntil([&] { return back->isVisible(); }));
    ASSERT_TRUE(list) << "list went while the events ran";
    const QPointer<QScrollBar> bar = list->verticalScrollBar();
    // If the list fitted on the screen, the loop would not run and the check for faults would pass
    // without having looked at anything.
    ASSERT_GT(bar->maximum(), 0);
    QStringList under;
    // Turns the wheel one step at a time and inspects the window at each stop. The limit of 100
    // ends the loop if the bar no longer moves; the comparison with the maximum then reports it.
    for (int turns = 0; turns < 100 && bar->value() < bar->maximum(); ++turns) {
        test::turnWheel(list->viewport(), -1);
        for (const QString& fault : test::faultsAsShown(w())) {
            // The faults cover the whole window; those that do not name the back button are left
            // aside here.
            if (fault.contains(u"loyaltyAccountBack"_s)) {
                ASSERT_TRUE(bar) << "bar went while the events ran";
                under.append(u"at %1: "_s.arg(bar->value()) + fault);
            }
        }
    }
    EXPECT_EQ(bar->value(), bar->maximum()) << "the wheel reached the end of the list";
    EXPECT_TRUE(under.isEmpty()) << under.join(u"\n"_s).toStdString();
}

TEST_F(LoyaltyAccountPageTest, ExportShowsTheIndentedData) {
    open();
    ASSERT_TRUE(wholeAccountShown());
    backend.on(
        "GET", u"/auth/customer/export-personal-data"_s,
        StandInResponse::json(QJsonObject{{u"compte"_s, QJsonObject{{u"email"_s, u"lea@example.fr"_s}}}}));
    ASSERT_TRUE(test::clickText(w(), u"Exporter mes données (RGPD)"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    QPointer sheet = qobject_cast<LoyaltyExportDataSheet*>(topModal()->content());
    ASSERT_TRUE(sheet);
    // Expects two spaces per level, whereas the indented output of QJsonDocument uses four, so the
    // sheet's text cannot be that output unchanged.
    EXPECT_TRUE(sheet->textView()->toPlainText().contains(u"\n  \"compte\": {\n    \"email\""_s))
        << sheet->textView()->toPlainText().toStdString();
    // The snapshot has to show the sheet at rest, not partway through its opening.
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::saveSnapshot(w(), u"client_loyalty_export_sheet"_s);
    test::expectNothingClipped(w());
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    sheet->copy();
    EXPECT_TRUE(toasts().contains(u"Mes données personnelles | Données copiées dans le presse-papier."_s));
}

TEST_F(LoyaltyAccountPageTest, DeletionNeedsThePasswordAndClosesWhenTheSessionIsGone) {
    open();
    ASSERT_TRUE(ticketsShown(20));
    ASSERT_TRUE(test::clickText(w(), u"Supprimer mon compte"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    const QPointer sheet = qobject_cast<LoyaltyDeleteAccountSheet*>(topModal()->content());
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(test::waitForAnimations(w()));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // Confirms with the password still empty. The sheet must answer by itself, which the DELETE
    // count of 0 verifies.
    test::click(sheet->confirmButton());
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_EQ(sheet->passwordField()->note(), u"Mot de passe incorrect."_s);
    EXPECT_EQ(backend.count("DELETE", u"/auth/customer/account"_s), 0) << "nothing sent";
    test::saveSnapshot(w(), u"client_loyalty_delete_sheet"_s);
    test::expectNothingClipped(w());
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // One character does two jobs: it clears the error and makes the password non-empty, so that
    // the next confirmation is sent.
    test::typeText(sheet->passwordField()->edit(), u"x"_s);
    EXPECT_FALSE(sheet->error()) << "typing clears the error";

    // Refused, and the renewal fails too: the session is gone, the sheet closes.
    backend.on("DELETE", u"/auth/customer/account"_s,
               StandInResponse::json(QJsonObject{{u"detail"_s, u"Non"_s}}, 401));
    backend.on("POST", u"/auth/customer/refresh-token"_s,
               StandInResponse::json(QJsonObject{{u"detail"_s, u"Non"_s}}, 401));
    // Once closed, the sheet may be destroyed or simply no longer be the top modal, and the wait
    // accepts either. The guarded pointer makes the first case readable.
    const QPointer<QWidget> shown = sheet.data();
    test::click(sheet->confirmButton());
    ASSERT_TRUE(test::waitUntil([&] { return !shown || !topModal(); }));
    EXPECT_FALSE(scope().read(isCustomerLoggedInProvider));
}

}  // namespace
}  // namespace tavik::client_web
