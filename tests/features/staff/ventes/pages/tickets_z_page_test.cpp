// The Z tickets page over the stand-in back-end: the local search, the banner of the sessions
// closed without their Z ticket and the generation of a missing one.

#include "features/staff/ventes/pages/tickets_z_page.h"
#include "features/staff/ventes/state/sales_filter_notifiers.h"
#include "features/staff/ventes/state/sales_list_providers.h"
#include "features/staff/ventes/ventes_fixtures.h"
#include "features/staff/ventes/widgets/sales_page_parts.h"
#include "features/staff/ventes/widgets/sessions_sans_ticket_z_banner.h"
#include "router/app_router.h"
#include "shared/components/tavik_modal.h"
#include "theme/context_extensions.h"
#include "ventes_page_fixture.h"

#include <QLineEdit>

namespace tavik::ventes::page_test {
namespace {

using namespace Qt::StringLiterals;
using namespace fixtures;
using test::StandInResponse;

// Runs the Z tickets page as a real widget against recorded requests, so each test checks both
// what the screen shows and what was asked of the server. SetUp serves three Z tickets for r1 and
// no session lacking one. A test that needs the banner calls serveSansZ before openPage, because
// the page reads the sessions as it loads. Actions then go through the visible texts, and results
// are read back from the widgets, the toasts and the request counts.
class TicketsZPageTest : public VentesPageTest {
  protected:
    // The base SetUp has to run first: it creates the container that scope() dereferences when the
    // router is attached below.
    void SetUp() override {
        VentesPageTest::SetUp();
        // The third row lacks an operator and a till and has a null cash difference, so the search
        // and the table both meet a row with missing fields.
        QJsonObject bare = ticketZListJson(u"z3"_s, u"Z-2026-0003"_s, u"2026-01-11T22:40:00Z"_s);
        bare.remove("operateur_nom");
        bare.remove("device_name");
        bare["ecart_especes"] = QJsonValue::Null;
        backend.on(
            "GET", "/ticket-z/by-resto/r1",
            StandInResponse::json(QJsonArray{
                ticketZListJson(u"z1"_s, u"Z-2026-0001"_s, u"2026-01-09T22:40:00Z"_s, u"Alice Martin"_s),
                ticketZListJson(u"z2"_s, u"Z-2026-0002"_s, u"2026-01-10T22:40:00Z"_s, u"Bruno Leroy"_s,
                                u"Tablette salle"_s),
                bare}));
        // With no session served the banner stays hidden. serveSansZ registers another answer for
        // this same path.
        backend.on("GET", "/ticket-z/sessions-sans-z/by-resto/r1", StandInResponse::json(QJsonArray{}));
        scope().read(appRouterProvider)->attach(scope());
    }
    TicketsZPage* openPage(QSize size = {1280, 800}) {
        return open<TicketsZPage>([](Scope s) { return new TicketsZPage(s); }, size);
    }
    SessionsSansTicketZBanner* banner() {
        return test::findByName<SessionsSansTicketZBanner>(w(), u"sessionsSansTicketZBanner"_s);
    }
    // Serves sessions s0, s1 and so on, the first `notCatchable` of them closed on 5 January and
    // the rest on 12 January. With serveSansZ(5, 1), s0 is too old and s1 to s4 can be caught up.
    // The index becomes the two-digit seconds of the closing time, 22:40:01 for s1, so `count` has
    // to stay at 60 or below for the times to be valid.
    void serveSansZ(int count, int notCatchable = 0) {
        QJsonArray sessions;
        for (int i = 0; i < count; ++i) {
            // The latest Z ticket ends on 11 January at 22:40: a day closed before it cannot be caught up.
            const QString closed = i < notCatchable
                                       ? u"2026-01-05T22:40:00Z"_s
                                       : u"2026-01-12T22:40:%1Z"_s.arg(i, 2, 10, QLatin1Char('0'));
            sessions.append(sessionJson(u"s%1"_s.arg(i), u"FERMEE"_s, closed));
        }
        backend.on("GET", "/ticket-z/sessions-sans-z/by-resto/r1", StandInResponse::json(sessions));
    }
};

TEST_F(TicketsZPageTest, SearchesTheLoadedRowsByNumberOperatorAndTill) {
    TicketsZPage* page = openPage();
    ASSERT_TRUE(test::waitForText(w(), u"Z-2026-0002"_s));  // the sample rows show Z-2026-0001
    // No period is chosen yet, so the request must carry no start date, only the limit of 100
    // rows.
    const test::RecordedRequest* list = backend.lastRequest("GET", "/ticket-z/by-resto/r1");
    EXPECT_FALSE(list->hasQueryItem(u"date_from"_s));
    EXPECT_EQ(list->queryItem(u"limit"_s), u"100"_s);
    // A Z ticket the server sent no cash difference for shows it as unknown.
    EXPECT_NE(test::findByText(w(), u"—"_s), nullptr);
    // The banner widget exists even with nothing to tell; it is hidden, not absent, and banner()
    // must therefore find it.
    EXPECT_EQ(banner()->isVisible(), false);
    test::saveSnapshot(w(), u"ventes_tickets_z_desktop"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // Taken before the searches and compared after them: an equal count proves that typing filters
    // the loaded rows without a new request.
    const int asked = backend.requests("GET", "/ticket-z/by-resto/r1").size();
    // Each query lists the numbers that must remain. "0001 alice" takes one word from the number
    // and the other from the operator, so the words may match different columns. A query made of
    // spaces filters nothing.
    const struct {
        const char* query;
        QStringList shown;
    } searches[] = {
        {"bruno", {u"Z-2026-0002"_s}},
        {"tablette", {u"Z-2026-0002"_s}},
        {"0001 alice", {u"Z-2026-0001"_s}},
        {"0003", {u"Z-2026-0003"_s}},
        {"   ", {u"Z-2026-0001"_s, u"Z-2026-0002"_s, u"Z-2026-0003"_s}},
    };
    for (const auto& search : searches) {
        SCOPED_TRACE(search.query);
        test::replaceText(page->searchField()->edit(), QString::fromUtf8(search.query));
        // The typed text only takes effect once the search wait has passed on the fake clock;
        // without this step the rows of the previous query would be checked.
        passSearchWait();
        // All three numbers are looked for every time, so a row that should have gone fails the
        // test as much as one that is missing. For "bruno", 0002 must be found while 0001 and 0003
        // must not.
        for (const QString& numero : {u"Z-2026-0001"_s, u"Z-2026-0002"_s, u"Z-2026-0003"_s}) {
            EXPECT_EQ(test::findByText(w(), numero) != nullptr, search.shown.contains(numero))
                << numero.toStdString();
        }
    }
    EXPECT_EQ(backend.requests("GET", "/ticket-z/by-resto/r1").size(), asked);
}

// While the answer is held: a new period or restaurant shows the loading table, never the rows of
// the previous choice; a retry of the same list keeps the rows on screen.
TEST_F(TicketsZPageTest, ANewPeriodOrRestaurantShowsTheLoadingTableWhileARefreshKeepsTheRows) {
    openPage();
    ASSERT_TRUE(test::waitForText(w(), u"Z-2026-0002"_s));
    // The restaurant change has to stay last. After it the page asks for r2, so a later case
    // waiting on the r1 path would never see its request held. The period case shares its path
    // with the refresh because only the query differs.
    expectWhileHeld(
        {
            {"refresh", [&] { scope().invalidate(ticketsZListProvider); }, "/ticket-z/by-resto/r1", true},
            {"period",
             [&] {
                 scope().notifier(ticketsZDateRangeProvider).setRange(QDate(2026, 1, 1), QDate(2026, 1, 31));
             },
             "/ticket-z/by-resto/r1", false},
            {"restaurant", [&] { switchResto(u"r2"_s); }, "/ticket-z/by-resto/r2", false},
        },
        StandInResponse::json(
            QJsonArray{ticketZListJson(u"z2"_s, u"Z-2026-0002"_s, u"2026-01-10T22:40:00Z"_s)}),
        u"Z-2026-0002"_s);
}

TEST_F(TicketsZPageTest, TheBannerExplainsAndListsThreeDaysOnADesktop) {
    // Of the five sessions only s0 cannot be caught up. The desktop banner shows three days, which
    // leaves the 2 others of the text, and s0 is among those three, hence two generate buttons
    // instead of three.
    serveSansZ(5, 1);
    openPage();
    ASSERT_TRUE(test::waitForText(w(), u"5 caisses fermées sans ticket Z"_s));
    EXPECT_NE(
        test::findByText(
            w(), u"Et 2 autre(s) journée(s) dans le même cas : elles apparaîtront ici au fur et à mesure."_s),
        nullptr);
    EXPECT_NE(test::findByText(w(), u"les autres se régularisent auprès de l’éditeur."_s,
                               test::TextMatch::Contains),
              nullptr);
    EXPECT_EQ(test::findAllByText(w(), u"Générer le ticket Z"_s).size(), 2);
    test::saveSnapshot(w(), u"ventes_banner_wide"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // The same page is narrowed in place, so this also checks that the banner changes its layout
    // on a resize. The days then sit behind a button that opens a sheet.
    window->resize(390, 844);
    ASSERT_TRUE(test::waitForText(w(), u"Voir"_s));
    test::saveSnapshot(w(), u"ventes_banner_narrow"_s);
    ASSERT_TRUE(test::clickText(w(), u"Voir"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Caisses fermées sans ticket Z"_s));
    ASSERT_TRUE(test::waitForAnimations(w()));
    // Counting inside the top overlay keeps buttons of the page underneath out of the result. The
    // sheet lists all five days, and every one but s0 has its button: four.
    EXPECT_EQ(test::findAllByText(TavikModalOverlay::openIn(w()).last()->content(), u"Générer le ticket Z"_s)
                  .size(),
              4);
    test::saveSnapshot(w(), u"ventes_banner_sheet"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(TicketsZPageTest, AGenerationIsConfirmedThenToldByItsOutcome) {
    serveSansZ(1);
    openPage();
    ASSERT_TRUE(test::waitForText(w(), u"Une caisse fermée sans ticket Z"_s));

    // The message follows the status of the answer, and the server's own detail never appears in
    // the expected text. The strings have the "title | description" form that toasts() builds. The
    // 409 here has no code and gives the general message; the one with a code is tried at the end
    // of the test.
    const struct {
        StandInResponse answer;
        const char* toast;
    } failures[] = {
        {StandInResponse::json(QJsonObject{{"detail", "Déjà fait"}}, 400),
         "Caisse déjà traitée | Un ticket Z a déjà été généré pour cette journée. Actualisez la page pour le "
         "voir "
         "apparaître."},
        {StandInResponse::json(QJsonObject{{"detail", "x"}}, 409),
         "Le ticket Z n'a pas pu être généré | Vos ventes et votre caisse sont intactes. Vous pouvez "
         "réessayer."},
        {StandInResponse::json(QJsonObject{{"detail", "x"}}, 403),
         "Autorisation manquante | Votre compte n'a pas le droit de générer un ticket Z. Demandez-le au "
         "responsable "
         "de l’établissement."},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.toast);
        // The answer for s0 is replaced before each click. The session itself is still served as
        // lacking its ticket, so the button is there again for the next failure.
        backend.on("POST", "/ticket-z/from-session/s0", failure.answer);
        ASSERT_TRUE(test::clickText(w(), u"Générer le ticket Z"_s));
        ASSERT_TRUE(test::waitForText(w(), u"Générer le ticket Z manquant"_s));
        ASSERT_TRUE(test::waitForAnimations(w()));
        const QList<TavikModalOverlay*> modals = TavikModalOverlay::openIn(w());
        ASSERT_FALSE(modals.isEmpty());
        // The page button and the confirming button bear the same label, so the click is limited
        // to the content of the last modal. A search over the whole window could hit the page
        // button instead.
        ASSERT_TRUE(test::clickText(modals.last()->content(), u"Générer le ticket Z"_s));
        ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(QString::fromUtf8(failure.toast)); }));
        // Waits until no overlay widget is left under the window, so that the next round finds the
        // page button and not a dialog that is still going away.
        ASSERT_TRUE(test::waitUntil([&] { return w()->findChildren<TavikModalOverlay*>().isEmpty(); }));
    }

    // Cancelling sends nothing.
    const qsizetype sent = backend.requests("POST", "/ticket-z/from-session/s0").size();
    ASSERT_TRUE(test::clickText(w(), u"Générer le ticket Z"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Annuler"_s));
    ASSERT_TRUE(test::waitForAnimations(w()));
    ASSERT_TRUE(test::clickText(TavikModalOverlay::openIn(w()).last()->content(), u"Annuler"_s));
    ASSERT_TRUE(test::waitUntil([&] { return w()->findChildren<TavikModalOverlay*>().isEmpty(); }));
    EXPECT_EQ(backend.requests("POST", "/ticket-z/from-session/s0").size(), sent);

    // Out of order: the days are read again and this one can no longer be caught up.
    backend.on(
        "POST", "/ticket-z/from-session/s0",
        StandInResponse::json(QJsonObject{{"detail", "x"}, {"code", "TICKET_Z_HORS_CHRONOLOGIE"}}, 409));
    const qsizetype listed = backend.requests("GET", "/ticket-z/sessions-sans-z/by-resto/r1").size();
    // Served while the page still shows the earlier list: the button remains for one more click,
    // and only the new reading learns that s0 closed on 5 January.
    serveSansZ(1, 1);
    ASSERT_TRUE(test::clickText(w(), u"Générer le ticket Z"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Générer le ticket Z manquant"_s));
    ASSERT_TRUE(test::waitForAnimations(w()));
    ASSERT_TRUE(test::clickText(TavikModalOverlay::openIn(w()).last()->content(), u"Générer le ticket Z"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return toasts().join(u'\n').contains(u"Journée à régulariser par l’éditeur"_s); }));
    // The count must exceed the one taken before the click, which proves that the refusal itself
    // made the page read the sessions again.
    ASSERT_TRUE(test::waitUntil(
        [&] { return backend.requests("GET", "/ticket-z/sessions-sans-z/by-resto/r1").size() > listed; }));
    // The dialog has to be gone before the last check, since its confirming button has the very
    // label that must no longer be found.
    ASSERT_TRUE(test::waitUntil([&] { return w()->findChildren<TavikModalOverlay*>().isEmpty(); }));
    ASSERT_TRUE(test::waitForText(w(), u"Contactez l’éditeur pour régulariser cette journée."_s,
                                  test::TextMatch::Contains));
    EXPECT_TRUE(test::findAllByText(w(), u"Générer le ticket Z"_s).isEmpty());
}

}  // namespace
}  // namespace tavik::ventes::page_test
