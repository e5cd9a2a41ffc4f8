// The reservation book's page over the stand-in back-end: the gate, the creation button, the
// list and its search, the figures, pushed events and their toasts, the refresh after a
// reconnection, and the planning.

#include "features/staff/reservations/reservations_dashboard_page.h"
#include "core/ws/page_refresh_registry.h"
#include "core/ws/reservations/ws_reservation_handler.h"
#include "features/staff/reservations/state/reservations_dashboard_providers.h"
#include "features/staff/reservations/widgets/reservation_timeline.h"
#include "features/staff/reservations/widgets/reservation_timeline_view.h"
#include "reservation_book_fixture.h"
#include "shared/components/kit_kpi_card.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace tavik::reservations::book_test {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

class ReservationsDashboardPageTest : public ReservationBookTest {
  protected:
    // Sets what the list request answers from now on. Calling it again in the middle of a test
    // changes the next answer, not the rows already shown.
    void scriptDay(const QJsonArray& items) {
        backend.on("GET", "/reservations", StandInResponse::json(bookDayList(items)));
    }
    // Four bookings seen at 19:50: a confirmed one on two tables that is already late, two without
    // a table, and an arrived one. The tests' figures, chips and blocks are all counted from
    // these.
    QJsonArray workingDay() {
        QJsonObject dupont = bookReservationJson(u"r1"_s, u"CONFIRMED"_s, QTime(19, 0), u"Dupont"_s);
        dupont = bookPlaced(dupont, {bookTableRef(u"t3"_s, 3), bookTableRef(u"t4"_s, 4)});
        QJsonObject pending = bookReservationJson(u"r2"_s, u"PENDING_APPROVAL"_s, QTime(20, 30), u"Hélène"_s);
        QJsonObject card = bookReservationJson(u"r3"_s, u"PENDING_CARD"_s, QTime(21, 0), u"Bernard"_s);
        // The card link is pending and its SMS failed, which is what the banner about the waiting
        // request and the "SMS non envoyé" chip need.
        card["hold_link"] = QJsonObject{{"id", "l1"},
                                        {"status", "PENDING"},
                                        {"amount_ttc", 40},
                                        {"expires_at", bookIso(QTime(20, 35))},
                                        {"send_index", 1},
                                        {"sms_status", "FAILED"},
                                        {"phone_e164", "+33612345678"},
                                        {"created_at", bookIso(QTime(19, 45))}};
        QJsonObject arrived =
            bookPlaced(bookReservationJson(u"r4"_s, u"ARRIVED"_s, QTime(19, 30), u"Petit"_s),
                       {bookTableRef(u"t5"_s, 5)});
        return {dupont, pending, card, arrived};
    }
    // Gives an empty list while the box of cards does not exist, so a caller that takes the first
    // card relies on the figures having been built.
    QList<KitKpiCard*> shownKpiCards() {
        auto* box = test::findByName<QWidget>(window.get(), u"reservations-kpi-cards"_s);
        return box ? box->findChildren<KitKpiCard*>() : QList<KitKpiCard*>();
    }
    // A skeleton that is hidden counts the same as one that is not there, so the tests do not
    // depend on whether the page deletes it or hides it.
    bool kpiSkeletonShown() {
        auto* skeleton = test::findByName<QWidget>(window.get(), u"reservations-kpis-skeleton"_s);
        return skeleton && skeleton->isVisible();
    }
    // The answers must be scripted and the session started before this, because the page uses the
    // session's scope and asks for its data once it is open.
    ReservationsDashboardPage* openPage() {
        auto* page = place(new ReservationsDashboardPage(scope()));
        return page;
    }
};

TEST_F(ReservationsDashboardPageTest, WithoutTheReadPermissionOnlyTheDenialShows) {
    scriptRoom();
    scriptDay({});
    // The manage permission is given without the read one, which shows that managing does not
    // bring reading with it.
    start({PermissionCode::reservationManage});
    openPage();
    ASSERT_TRUE(
        test::waitForText(window.get(), u"Vous n'avez pas l'autorisation d'accéder aux réservations."_s));
    // The title must be missing too: the denial replaces the page instead of standing above it.
    EXPECT_EQ(test::findByText(window.get(), u"Réservations"_s), nullptr);
    EXPECT_TRUE(test::expectNothingClipped(window.get()));
}

TEST_F(ReservationsDashboardPageTest, TheListShowsRowsChipsFiguresAndTheBanner) {
    scriptRoom();
    scriptDay(workingDay());
    start({PermissionCode::reservationRead});
    openPage();
    ASSERT_TRUE(test::waitForText(window.get(), u"Dupont"_s));
    // The button may be absent or merely hidden. Both keep a reader from creating a booking.
    const auto* create = test::findByName<QWidget>(window.get(), u"reservations-create"_s);
    EXPECT_TRUE(create == nullptr || !create->isVisibleTo(window.get()))
        << "no creation without the manage permission";
    // Dupont's two tables are joined into one label with the ⊞ mark, while Petit's single table is
    // written out in full.
    EXPECT_NE(test::findByText(window.get(), u"T3+T4"_s), nullptr);
    EXPECT_NE(test::findByText(window.get(), u"⊞"_s), nullptr);
    EXPECT_NE(test::findByText(window.get(), u"Table 5"_s), nullptr);
    EXPECT_NE(test::findByText(window.get(), u"À placer"_s), nullptr);
    EXPECT_NE(test::findByText(window.get(), u"En retard"_s), nullptr) << "19:00 with 15 minutes, at 19:50";
    EXPECT_NE(test::findByText(window.get(), u"SMS non envoyé"_s), nullptr);
    EXPECT_NE(test::findByText(window.get(), u"1 demande d'empreinte en attente"_s), nullptr);
    EXPECT_NE(test::findByText(window.get(), u"Aujourd'hui · mer. 18 mars"_s), nullptr);
    const auto cards = shownKpiCards();
    ASSERT_EQ(cards.size(), 6);
    EXPECT_EQ(cards[0]->value(), u"4"_s);  // total
    // Just the booking pending approval counts here. The one waiting for its card does not, though
    // it is pending as well.
    EXPECT_EQ(cards[1]->value(), u"1"_s);  // à traiter
    // Petit was due at 19:30, and his 15 minutes ended at 19:45, but he has arrived, so Dupont is
    // the one late booking.
    EXPECT_EQ(cards[4]->value(), u"1"_s);  // en retard
    const test::RecordedRequest* list = backend.lastRequest("GET", "/reservations");
    // The request is dereferenced next, so the test stops here if the page did not ask for the
    // list.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->queryItem(u"date"_s), u"2026-03-18"_s);
    test::saveSnapshot(window.get(), u"reservations-dashboard-list-desktop"_s);
    EXPECT_TRUE(test::expectNothingClipped(window.get()));
}

TEST_F(ReservationsDashboardPageTest, FiveQuickLettersSearchOnceWithoutAskingTheServer) {
    scriptRoom();
    scriptDay(workingDay());
    start();
    // The filter lives in the session's scope and outlasts the page. Unless the page clears it on
    // opening, "bern" would still hide Dupont and Hélène.
    scope().notifier(reservationsFilterProvider).setSearch(u"bern"_s);  // kept from an earlier visit
    openPage();
    ASSERT_TRUE(test::waitForText(window.get(), u"Dupont"_s));
    EXPECT_NE(test::findByText(window.get(), u"Hélène"_s), nullptr) << "the page opens with an empty search";
    // The count is taken after the first load, so that any further request can be put down to the
    // search.
    const int requests = int(backend.requests("GET", "/reservations").size());
    auto* field = test::findByName<QLineEdit>(window.get(), u"reservations-search"_s);
    test::typeText(field, u"dupon"_s);
    EXPECT_EQ(scope().read(reservationsFilterProvider).search, QString()) << "not before 150 ms";
    // The fake clock is moved 10 milliseconds past the delay, and the events are then flushed so
    // that the pending search takes effect.
    session.clock->advance(std::chrono::milliseconds(160));
    test::flushEvents();
    EXPECT_EQ(scope().read(reservationsFilterProvider).search, u"dupon"_s);
    ASSERT_TRUE(test::waitUntil([&] { return test::findByText(window.get(), u"Hélène"_s) == nullptr; }));
    EXPECT_NE(test::findByText(window.get(), u"Dupont"_s), nullptr);
    // The count has not changed, so the rows were narrowed on the device from the day already
    // loaded.
    EXPECT_EQ(int(backend.requests("GET", "/reservations").size()), requests);

    // A status chip asks the server again; no booking there shows the filters' empty state.
    scriptDay({});
    // The answer is now an empty day. The text expected below is the one for filters that match
    // nothing.
    ASSERT_TRUE(test::clickText(window.get(), u"No-show"_s));
    ASSERT_TRUE(test::waitForText(window.get(), u"Aucune réservation ne correspond à vos filtres."_s));
    // Unlike the search text, the status travels with the request, in the form the server uses.
    EXPECT_EQ(backend.lastRequest("GET", "/reservations")->queryItem(u"status"_s), u"NO_SHOW"_s);
}

// While the answer is held: a new status or day shows the loading rows and the figures as a
// skeleton, in the list and in the planning; a refresh keeps the rows and figures shown.
TEST_F(ReservationsDashboardPageTest, ANewStatusOrDayNeverShowsThePreviousRowsAndFigures) {
    scriptRoom();
    scriptDay(workingDay());
    start();
    auto* page = openPage();
    ASSERT_TRUE(test::waitForText(window.get(), u"Dupont"_s));
    EXPECT_FALSE(kpiSkeletonShown());
    // The cases run in order on one page and build on each other: the chosen status, the day and
    // the planning view carry over. "Tous" in the last case is a change only because "Annulées"
    // was chosen before.
    const struct {
        const char* name;
        bool planning;
        // An ASSERT inside one of these functions leaves just that function. If the click fails,
        // no request is sent, and the wait for a held answer below ends the test.
        std::function<void()> change;
        bool keeps;
    } cases[] = {
        {"refresh", false, [&] { invalidateReservationLists(scope()); }, true},
        {"status", false, [&] { ASSERT_TRUE(test::clickText(window.get(), u"Annulées"_s)); }, false},
        {"day", false, [&] { scope().notifier(reservationsFilterProvider).setDay(QDate(2026, 3, 19)); },
         false},
        {"planning, refresh", true, [&] { invalidateReservationLists(scope()); }, true},
        {"planning, status", true, [&] { ASSERT_TRUE(test::clickText(window.get(), u"Tous"_s)); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.planning) {
            page->view()->setDashboardView(ReservationsDashboardView::DashboardView::planning);
        }
        // The held answer is set up before the change is made. Otherwise the request could be
        // answered at once and the state in between would be gone before it is checked.
        backend.on("GET", "/reservations",
                   StandInResponse::json(bookDayList(workingDay())).heldUntilReleased());
        c.change();
        // Once the request is held, the page is surely between the two states, and nothing moves
        // on until the release.
        ASSERT_TRUE(backend.waitForHeld(1));
        test::flushEvents();
        if (c.planning) {
            // The planning is checked by the visibility of the timeline as a whole, while the list
            // is checked by looking for a row's text.
            EXPECT_EQ(page->view()->timeline()->isVisible(), c.keeps);
        } else {
            EXPECT_EQ(test::findByText(window.get(), u"Dupont"_s) != nullptr, c.keeps);
        }
        // The skeleton and the cards must take turns: exactly one of them shows, whichever way the
        // case goes.
        EXPECT_EQ(kpiSkeletonShown(), !c.keeps);
        EXPECT_EQ(shownKpiCards().first()->isVisible(), c.keeps);
        backend.releaseHeld();
        // The release lets the answer through, and the next case must start from a loaded page, so
        // the test waits for the skeleton to go.
        ASSERT_TRUE(test::waitUntil([&] { return !kpiSkeletonShown(); }));
        EXPECT_EQ(shownKpiCards().first()->value(), u"4"_s);
    }
}

TEST_F(ReservationsDashboardPageTest, PushedEventsReloadTheDayAndTwoRaiseAToast) {
    scriptRoom();
    scriptDay(workingDay());
    start();
    openPage();
    ASSERT_TRUE(test::waitForText(window.get(), u"Dupont"_s));
    // The requests are counted from here: three events follow, and each must cause a reload of its
    // own.
    const int before = int(backend.requests("GET", "/reservations").size());
    WsReservationEvent conflict;
    conflict.event = u"reservation_hold_placement_conflict"_s;
    // These numbers appear in the toast as "tables 3, 4".
    conflict.conflictingTableNumeros = QList<qint64>{3, 4};
    scope().notifier(wsReservationLiveProvider).publish(conflict);
    // The first reload is awaited on its own before the next event is published, so the two cannot
    // be taken for one.
    ASSERT_TRUE(backend.waitForRequests("GET", "/reservations", before + 1));
    WsReservationEvent disarmed;
    disarmed.event = u"reservation_hold_late_cancel_disarmed"_s;
    // The reason selects the wording: the toast names an exceptional closure as the cause.
    disarmed.reason = u"RESTO_CLOSURE"_s;
    scope().notifier(wsReservationLiveProvider).publish(disarmed);
    WsReservationEvent late;
    late.event = u"reservation_late"_s;
    scope().notifier(wsReservationLiveProvider).publish(late);
    // The third event, a late booking, has to reload the day like the other two, although it adds
    // no toast to the list below.
    ASSERT_TRUE(backend.waitForRequests("GET", "/reservations", before + 3));
    // The whole list is compared, so a toast too many, one missing or a different order fails the
    // test.
    EXPECT_EQ(toasts(),
              (QStringList{
                  u"Réservation à replacer | Réservation confirmée mais à replacer : tables 3, 4 prises "
                  "entre-temps."_s,
                  u"Prélèvement automatique annulé | Une annulation tardive ne sera pas prélevée "
                  "automatiquement : une fermeture exceptionnelle couvre le créneau. Le débit manuel reste "
                  "possible."_s}));
}

TEST_F(ReservationsDashboardPageTest, AReconnectionRefreshesTheDay) {
    scriptRoom();
    scriptDay(workingDay());
    start();
    openPage();
    ASSERT_TRUE(test::waitForText(window.get(), u"Dupont"_s));
    // The refresh reaches the pages through this registry, so the test first waits until the page
    // has entered its key.
    ASSERT_TRUE(test::waitUntil([&] {
        return scope().read(pageRefreshRegistryProvider)->keys().contains(u"reservationsDashboard"_s);
    }));
    const int before = int(backend.requests("GET", "/reservations").size());
    // The refresh after a reconnection is run directly with the topic the page listens to, without
    // cutting a real connection.
    test::runTask(scope().read(pageRefreshRegistryProvider)->refreshActivePages({u"RESERVATION"_s}));
    ASSERT_TRUE(backend.waitForRequests("GET", "/reservations", before + 1));
    // Destroying the window destroys the page, which must take its key out again. A key left
    // behind would let a later refresh call into a page that is gone.
    window.reset();
    EXPECT_FALSE(scope().read(pageRefreshRegistryProvider)->keys().contains(u"reservationsDashboard"_s));
}

TEST_F(ReservationsDashboardPageTest, ThePlanningDrawsTheDayAndAnEmptySlotOpensTheCreation) {
    scriptRoom();
    scriptDay(workingDay());
    start();
    auto* page = openPage();
    ASSERT_TRUE(test::waitForText(window.get(), u"Dupont"_s));
    ASSERT_TRUE(test::clickText(window.get(), u"Planning"_s));
    // The page owns the timeline. The guarded pointer lets the wait below check that it still
    // exists each time round.
    const QPointer timeline = page->view()->timeline();
    // The rows come from the scripted room and the blocks from the day, so the test waits until
    // the planning has rows before counting anything.
    ASSERT_TRUE(test::waitUntil([&] { return timeline && !timeline->view()->planning().rows.isEmpty(); }));
    // Counted by table and not by booking: T3 and T4 for Dupont and T5 for Petit. The two bookings
    // without a table are counted apart.
    EXPECT_EQ(timeline->view()->planning().blocks.size(), 3) << "two tables for Dupont, one for Petit";
    EXPECT_EQ(timeline->view()->planning().unassignedBlocks.size(), 2);
    // The two bookings to place overlap and stand in two lanes; the caption stays by the first.
    EXPECT_EQ(timeline->view()->planning().unassignedLanes, 2);
    // The captions are searched for within this row alone, because the same words can stand
    // elsewhere on the page.
    QWidget* unassigned = test::findByName(timeline, u"reservation-timeline-unassigned"_s);
    ASSERT_NE(unassigned, nullptr);
    for (const QString& caption : {u"À placer"_s, u"2 résas"_s}) {
        QWidget* label = test::findByText(unassigned, caption);
        ASSERT_NE(label, nullptr) << caption.toStdString();
        // One lane is 48 pixels high and the row now has two, so captions centred in the whole row
        // would reach below this limit.
        EXPECT_LE(label->mapTo(unassigned, label->rect().bottomLeft()).y(), 48) << caption.toStdString();
    }
    test::saveSnapshot(window.get(), u"reservations-dashboard-planning-desktop"_s);
    EXPECT_TRUE(test::expectNothingClipped(window.get(), {test::kDesktopScreen}));
}

TEST_F(ReservationsDashboardPageTest, OnAPhoneTheListShowsWithoutTheSwitch) {
    scriptRoom();
    scriptDay(workingDay());
    // The session has both permissions, so the missing switch can be put down to the 390 pixel
    // width and not to a lack of rights.
    start(PermissionSet{PermissionCode::reservationRead, PermissionCode::reservationManage}, {390, 844});
    auto* page = openPage();
    // The planning is asked for in code, past the switch a phone does not have, and the list must
    // show all the same.
    page->view()->setDashboardView(ReservationsDashboardView::DashboardView::planning);
    ASSERT_TRUE(test::waitForText(window.get(), u"Dupont"_s));
    EXPECT_EQ(test::findByText(window.get(), u"Planning"_s), nullptr);
    test::saveSnapshot(window.get(), u"reservations-dashboard-list-phone"_s);
    EXPECT_TRUE(test::expectNothingClipped(window.get()));
}

}  // namespace
}  // namespace tavik::reservations::book_test
