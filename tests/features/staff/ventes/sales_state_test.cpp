// The filters, periods and lists of the sales pages, and the sessions closed without a Z ticket,
// over the stand-in back-end.

#include "core/api/app_exception.h"
#include "core/offline/offline_test_session.h"
#include "core/utils/date_format.h"
#include "features/staff/ventes/state/sales_filter_notifiers.h"
#include "features/staff/ventes/state/sales_list_providers.h"
#include "features/staff/ventes/state/sessions_sans_ticket_z.h"
#include "support/async_test.h"
#include "ventes_fixtures.h"

#include <gtest/gtest.h>

namespace tavik::ventes {
namespace {

using namespace Qt::StringLiterals;
using namespace fixtures;
using namespace std::chrono_literals;
using test::StandInResponse;

// Drives the filter, period and list providers in a container, without widgets. A test changes a
// notifier, lets the dependent list provider run, then compares its value and the request the
// back-end recorded. The restaurant comes from the provider below, which the fixture puts in place
// of the current one, so a test can switch it or take it away midway. The later tests cover which
// closed sessions can still get a Z ticket and the issue of a missing one.
const StateProvider<std::optional<QString>> switchableRestoProvider{
    "switchableRestoProvider", [](Ref&) -> std::optional<QString> { return u"r1"_s; }};

// The container is declared last and so destroyed first, while the back-end and the session it was
// built from still exist. Keep that order when adding members.
class SalesStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        container = std::make_unique<ProviderContainer>(
            session.overrides(backend, u"r1"_s, {currentRestoIdProvider.overrideWith([](Ref& ref) {
                                  // Watched and not merely read: this is what makes switchTo reach
                                  // the providers that depend on the current restaurant.
                                  return ref.watch(switchableRestoProvider);
                              })}));
    }
    Scope scope() { return container->scope(); }
    // Passing std::nullopt stands for no restaurant at all.
    void switchTo(std::optional<QString> resto) { scope().update(switchableRestoProvider, std::move(resto)); }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(SalesStateTest, FiltersPageWithinTheTotalAndKeepTheirOtherFields) {
    // Pages are 50 rows long. With a total of 120 the offset goes 0, 50, 100, and the third call
    // changes nothing because 150 would lie past the last row.
    auto& remises = scope().notifier(remisesFilterProvider);
    remises.setQuery(u"chef"_s);
    remises.pageSuivante(120);
    remises.pageSuivante(120);
    remises.pageSuivante(120);
    EXPECT_EQ(scope().read(remisesFilterProvider), (RemisesFilterState{u"TOUS"_s, u"chef"_s, 100}));
    // Another usage filter brings the offset back to 0, since the old page has no meaning in the
    // new result, but the typed query stays.
    remises.setUsageFilter(u"UTILISEE"_s);
    EXPECT_EQ(scope().read(remisesFilterProvider), (RemisesFilterState{u"UTILISEE"_s, u"chef"_s, 0}));
    // Moves to offset 50 first, so that the return to 0 made by clearQuery can be seen.
    remises.pageSuivante(120);
    remises.clearQuery();
    EXPECT_EQ(scope().read(remisesFilterProvider), (RemisesFilterState{u"UTILISEE"_s, u""_s, 0}));

    auto& refunds = scope().notifier(remboursementsFilterProvider);
    refunds.setQuery(u"froid"_s);
    refunds.pageSuivante(200);
    refunds.pageSuivante(200);
    refunds.pageSuivante(200);
    // Three steps within 200 rows lead to offset 150. When the total shrinks to 120 that page no
    // longer exists, and the offset falls back to 100, the start of the last page that still has
    // rows.
    refunds.recalerSurTotal(120);
    EXPECT_EQ(scope().read(remboursementsFilterProvider), (RemboursementsFilterState{u"froid"_s, 100}));
    // An empty list has no last page to go to; the offset becomes 0 and must not turn negative.
    // Going back from there leaves it at 0 as well.
    refunds.recalerSurTotal(0);
    EXPECT_EQ(scope().read(remboursementsFilterProvider).offset, 0);
    refunds.pagePrecedente();
    EXPECT_EQ(scope().read(remboursementsFilterProvider).offset, 0);

    // A new period goes back to the first page, except for the Z tickets, which have none.
    refunds.pageSuivante(200);
    // The filter stands at offset 50 here, so the reset by the period notifier is visible, and the
    // query must survive it.
    scope().notifier(remboursementsDateRangeProvider).setRange(QDate(2026, 1, 1), QDate(2026, 1, 31));
    EXPECT_EQ(scope().read(remboursementsFilterProvider), (RemboursementsFilterState{u"froid"_s, 0}));
    scope().notifier(ticketsZFilterProvider).setQuery(u"Z-1"_s);
    scope().notifier(ticketsZDateRangeProvider).setRange(QDate(2026, 1, 1), QDate(2026, 1, 2));
    EXPECT_EQ(scope().read(ticketsZFilterProvider).searchQuery, u"Z-1"_s);
    EXPECT_EQ(scope().read(ticketsZFilterProvider).toString(), u"TicketsZFilterState(searchQuery: Z-1)"_s);
    EXPECT_EQ((SessionsCaisseFilterState{u"OUVERTE"_s, 50}).toString(),
              u"SessionsCaisseFilterState(statut: OUVERTE, offset: 50)"_s);
    // The offsets are equal, so only the missing status can make the two states differ.
    EXPECT_NE((SessionsCaisseFilterState{std::nullopt, 50}), (SessionsCaisseFilterState{u"OUVERTE"_s, 50}));
}

TEST_F(SalesStateTest, ARestaurantSwitchBringsThePagedListsBackToTheirFirstPage) {
    // The wildcard answers for r1 and r2 alike, which the switch below needs.
    backend.on("GET", "/remboursements/by-resto/*/search", StandInResponse::json(pageJson({}, 0)));
    // The filters are all set before anything listens to the list, so its first request already
    // carries their final values. Two steps within 500 rows give the offset 100 expected of that
    // request.
    auto& refunds = scope().notifier(remboursementsFilterProvider);
    auto& zFilter = scope().notifier(ticketsZFilterProvider);
    auto& sessions = scope().notifier(sessionsCaisseFilterProvider);
    refunds.setQuery(u"froid"_s);
    refunds.pageSuivante(500);
    refunds.pageSuivante(500);
    sessions.setStatut(u"FERMEE"_s);
    sessions.pageSuivante(500);
    zFilter.setQuery(u"alice"_s);
    scope().notifier(ticketsZDateRangeProvider).setRange(QDate(2026, 1, 1), QDate(2026, 1, 2));
    // Kept to show that the switch leaves the chosen period alone.
    const RemboursementsDateRange period = scope().read(remboursementsDateRangeProvider);

    // The list follows the filter: it asks for the third page of r1.
    const auto listen = scope().listen(remboursementsListProvider, [](const auto&) {});
    ASSERT_TRUE(backend.waitForRequests("GET", "/remboursements/by-resto/r1/search", 1));
    EXPECT_EQ(backend.lastRequest()->queryItem(u"offset"_s), u"100"_s);

    // Only the offsets return to 0. The query, the status and the period are choices of the user
    // and stay as they were.
    switchTo(u"r2"_s);
    EXPECT_EQ(scope().read(remboursementsFilterProvider), (RemboursementsFilterState{u"froid"_s, 0}));
    EXPECT_EQ(scope().read(sessionsCaisseFilterProvider), (SessionsCaisseFilterState{u"FERMEE"_s, 0}));
    EXPECT_EQ(scope().read(ticketsZFilterProvider).searchQuery, u"alice"_s);
    EXPECT_EQ(scope().read(remboursementsDateRangeProvider), period);
    // No one asks for the list again here: the subscription taken above is what makes the switch
    // send the request for r2.
    ASSERT_TRUE(backend.waitForRequests("GET", "/remboursements/by-resto/r2/search", 1));
    EXPECT_EQ(backend.lastRequest("GET", u"/remboursements/by-resto/r2/search"_s)->queryItem(u"offset"_s),
              u"0"_s);
}

TEST_F(SalesStateTest, TheFirstRefundsPeriodIsTheBusinessMonth) {
    struct Case {
        QTime time;
        QDate first;
        QDate last;
    };
    // The business day changes at 06:00 local time. At 05:30 on 1 March it is still 29 February,
    // so the month runs from 1 to 29 February 2024, a leap year; at 06:00 it is March.
    const Case cases[] = {
        {QTime(5, 30), QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {QTime(6, 0), QDate(2024, 3, 1), QDate(2024, 3, 31)},
    };
    for (const Case& c : cases) {
        // The clock is set before the first read, since that read fixes the period. A fresh
        // container for each case keeps the first case's period from being found again in the
        // second.
        session.clock->setNow(QDateTime(QDate(2024, 3, 1), c.time, Qt::LocalTime).toUTC());
        ProviderContainer fresh(session.overrides(backend, u"r1"_s));
        const RemboursementsDateRange range = fresh.scope().read(remboursementsDateRangeProvider);
        EXPECT_EQ(range.start, c.first) << c.time.toString().toStdString();
        EXPECT_EQ(range.end, c.last);
        // Computed once: a later month does not move it.
        session.clock->setNow(QDateTime(QDate(2024, 5, 10), QTime(12, 0), Qt::LocalTime).toUTC());
        // It is 10 May by now, yet the same container must still give the period it computed
        // first.
        EXPECT_EQ(fresh.scope().read(remboursementsDateRangeProvider), range);
    }
    // The discounts, unlike the refunds, start without any period.
    EXPECT_FALSE(scope().read(remisesDateRangeProvider).isSet());
}

TEST_F(SalesStateTest, ListsWithoutARestaurantAskNothing) {
    // Every list must then complete with an empty value instead of failing or waiting, and the
    // last check proves that no request left at all.
    switchTo(std::nullopt);
    EXPECT_EQ(test::runTask(scope().future(remboursementsListProvider)).limit, 50);
    EXPECT_TRUE(test::runTask(scope().future(remisesListProvider)).items.isEmpty());
    EXPECT_EQ(test::runTask(scope().future(ticketsAdditionStatsProvider)), std::nullopt);
    EXPECT_TRUE(test::runTask(scope().future(ticketsZListProvider)).isEmpty());
    EXPECT_TRUE(test::runTask(scope().future(sessionsSansTicketZProvider)).isEmpty());
    EXPECT_EQ(test::runTask(scope().future(sessionsCaisseListProvider)).totalCount, 0);
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(SalesStateTest, PeriodsBecomeBusinessOrCivilDayBounds) {
    backend.on("GET", "/remises/by-resto/r1/search", StandInResponse::json(remisesPageJson({}, 0)));
    backend.on("GET", "/caisse/sessions/historique/by-resto/r1", StandInResponse::json(pageJson({}, 0)));
    // As long as no period is set, the request has no date bounds.
    test::runTask(scope().future(remisesListProvider));
    EXPECT_FALSE(backend.lastRequest()->hasQueryItem(u"date_from"_s));
    scope().notifier(remisesDateRangeProvider).setRange(QDate(2026, 1, 5), QDate(2026, 1, 6));
    test::runTask(scope().future(remisesListProvider));
    // The same two dates are turned into bounds in two ways: the discounts use business days that
    // begin at 6 h, the cash sessions further down use the bounds of the journal. The expected
    // values come from the shared helpers, so the test holds in whatever time zone it runs.
    const PlageHoraire business =
        bornesHoraires(QDate(2026, 1, 5), QDate(2026, 1, 6), ConventionJournee::commerciale6h);
    EXPECT_EQ(backend.lastRequest()->queryItem(u"date_from"_s), isoAvecOffset(business.debut));
    EXPECT_EQ(backend.lastRequest()->queryItem(u"date_to"_s), isoAvecOffset(business.fin));

    scope().notifier(sessionsCaisseDateRangeProvider).setRange(QDate(2026, 1, 5), QDate(2026, 1, 6));
    scope().notifier(sessionsCaisseFilterProvider).setStatut(u"OUVERTE"_s);
    test::runTask(scope().future(sessionsCaisseListProvider));
    const BornesQuery civil = bornesQueryJournal(QDate(2026, 1, 5), QDate(2026, 1, 6));
    // The cash session request names its bounds date_debut and date_fin, where the discounts use
    // date_from and date_to.
    const test::RecordedRequest* r = backend.lastRequest();
    EXPECT_EQ(r->queryItem(u"statut"_s), u"OUVERTE"_s);
    EXPECT_EQ(r->queryItem(u"date_debut"_s), *civil.debut);
    EXPECT_EQ(r->queryItem(u"date_fin"_s), *civil.fin);
    EXPECT_EQ(r->queryItem(u"limit"_s), u"50"_s);
}

TEST_F(SalesStateTest, TheZTicketsSearchFiltersTheLoadedRowsOnly) {
    // The last row is written out by hand without an operator or a till, so the filter has to cope
    // with both being absent.
    backend.on(
        "GET", "/ticket-z/by-resto/r1",
        StandInResponse::json(QJsonArray{
            ticketZListJson(u"z1"_s, u"Z-2026-0001"_s, u"2026-01-01T22:00:00Z"_s),
            ticketZListJson(u"z2"_s, u"Z-2026-0002"_s, u"2026-01-02T22:00:00Z"_s, u"Bob Durand"_s, u"Bar"_s),
            QJsonObject{{"id", "z3"},
                        {"numero_ticket_z", "Z-2026-0003"},
                        {"date", "2026-01-03T22:00:00Z"},
                        {"plage_horaire", "-"},
                        {"total_ttc", "1.00"}}}));
    const auto listen = scope().listen(filteredTicketsZProvider, [](const auto&) {});
    // The filtered list is derived from the loaded one. Calling value() is only sensible once it
    // holds data, so the test waits for that before the first search.
    ASSERT_TRUE(test::waitUntil([&] { return scope().read(filteredTicketsZProvider).isData(); }));
    struct Case {
        QString query;
        QStringList ids;
    };
    // Case does not matter, and a query of several words needs each of them in the row, though not
    // in the same field: "0002 bob" takes the number and the operator of z2.
    const Case cases[] = {
        {u"ALICE"_s, {u"z1"_s}},
        {u"bar"_s, {u"z2"_s}},
        {u"0003"_s, {u"z3"_s}},
        {u"0002 bob"_s, {u"z2"_s}},
        {u"   "_s, {u"z1"_s, u"z2"_s, u"z3"_s}},
    };
    for (const Case& c : cases) {
        // The new query shows at the next read, with no wait to let pass; the delay while typing
        // belongs to the page.
        scope().notifier(ticketsZFilterProvider).setQuery(c.query);
        QStringList ids;
        for (const TicketZListItem& item : scope().read(filteredTicketsZProvider).value()) {
            ids << item.id;
        }
        EXPECT_EQ(ids, c.ids) << c.query.toStdString();
    }
    // One request for all five searches: filtering never reads the list again.
    EXPECT_EQ(backend.count("GET", "/ticket-z/by-resto/r1"), 1);
}

TEST(SessionsSansTicketZ, CatchableUnlessALaterZTicketExists) {
    const QDateTime closing(QDate(2026, 1, 9), QTime(22, 40), Qt::UTC);
    SessionCaisse closed;
    closed.fermeeAt = closing;
    SessionCaisse open;
    struct Case {
        const char* what;
        const SessionCaisse& session;
        std::optional<QDateTime> finDuDernierZ;
        bool expected;
    };
    // The limit is strict. A Z ticket ending exactly at 22:40:00, when the session closed, still
    // allows the catch-up, while one ending at 22:40:01 forbids it. A session without a closing
    // time passes whatever the last Z ticket is.
    const Case cases[] = {
        {"no Z ticket yet", closed, std::nullopt, true},
        {"Z ending when it closed", closed, closing, true},
        {"Z ending one second after", closed, closing.addSecs(1), false},
        {"Z ending one second before", closed, closing.addSecs(-1), true},
        {"no closing time", open, closing.addDays(3), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(estRattrapable(c.session, c.finDuDernierZ), c.expected) << c.what;
    }
    // Unreadable dates are skipped and the others compared as instants, not as text: 10:00+01:00
    // on 3 January is 09:00 UTC, later than 10:00 UTC on the 2nd.
    EXPECT_EQ(finDuDernierZ({u"pas une date"_s, u"2026-01-02T10:00:00Z"_s, u"2026-01-03T10:00:00+01:00"_s}),
              QDateTime(QDate(2026, 1, 3), QTime(9, 0), Qt::UTC));
    // With nothing readable the result is the same as with no Z ticket, and estRattrapable then
    // accepts the session.
    EXPECT_EQ(finDuDernierZ({u"?"_s}), std::nullopt);
}

TEST_F(SalesStateTest, SessionsWithoutZKeepTheServersOrderAndMarkEachOne) {
    const QString path = u"/ticket-z/sessions-sans-z/by-resto/r1"_s;
    // The four sessions meet a last Z ticket of 7 January at 22:00. s1 closed on the 5th and is
    // too old, s3 closed on the 8th and can be caught up, and s4 has no closing time and can be
    // too. s2 already names its Z ticket and is left out, which gives three results.
    backend.on("GET", path,
               StandInResponse::json(
                   QJsonArray{sessionJson(u"s1"_s, u"FERMEE"_s, u"2026-01-05T22:00:00Z"_s),
                              sessionJson(u"s2"_s, u"FERMEE"_s, u"2026-01-05T22:00:00Z"_s, u"z9"_s),
                              sessionJson(u"s3"_s, u"FERMEE"_s, u"2026-01-08T23:00:00Z"_s, u""_s),
                              sessionJson(u"s4"_s, u"FERMEE"_s, QJsonValue::Null)}));
    // The unreadable date of the second ticket must not hide the valid one beside it.
    backend.on("GET", "/ticket-z/by-resto/r1",
               StandInResponse::json(QJsonArray{ticketZListJson(u"z1"_s, u"Z-1"_s, u"2026-01-07T22:00:00Z"_s),
                                                ticketZListJson(u"z2"_s, u"Z-2"_s, u"illisible"_s)}));
    // Held to the end of the test, so that each invalidate below acts on a provider still in use.
    const auto keep = scope().listen(sessionsSansTicketZProvider, [](const auto&) {});
    const QList<SessionSansTicketZ> list = test::runTask(scope().future(sessionsSansTicketZProvider));
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].session.id, u"s1"_s);
    EXPECT_FALSE(list[0].rattrapable);
    EXPECT_EQ(list[1].session.id, u"s3"_s);
    EXPECT_TRUE(list[1].rattrapable);
    EXPECT_TRUE(list[2].rattrapable);
    // The end of the last Z ticket is looked for in the first hundred rows, whatever period the
    // page shows.
    EXPECT_EQ(backend.lastRequest("GET", "/ticket-z/by-resto/r1")->query.toString(), u"offset=0&limit=100"_s);

    // Nothing left after the Z tickets are dropped: the Z tickets are not read.
    backend.clearRequests();
    backend.on("GET", path,
               StandInResponse::json(QJsonArray{sessionJson(u"s2"_s, u"CLOTUREE"_s, {}, u"z9"_s)}));
    // Replacing the answer is not enough: the provider keeps its value until it is invalidated.
    container->scope().invalidate(sessionsSansTicketZProvider);
    EXPECT_TRUE(test::runTask(scope().future(sessionsSansTicketZProvider)).isEmpty());
    EXPECT_EQ(backend.count("GET", "/ticket-z/by-resto/r1"), 0);

    // A failed listing gives no sessions; failed Z tickets make every session catchable.
    backend.on("GET", path, StandInResponse::json(QJsonObject{{"detail", "x"}}, 404));
    container->scope().invalidate(sessionsSansTicketZProvider);
    // runTask returning at all matters here, since the 404 must be turned into an empty list and
    // not thrown.
    EXPECT_TRUE(test::runTask(scope().future(sessionsSansTicketZProvider)).isEmpty());
    backend.on("GET", path, StandInResponse::json(QJsonArray{sessionJson(u"s1"_s, u"FERMEE"_s)}));
    backend.on("GET", "/ticket-z/by-resto/r1", StandInResponse::json(QJsonObject{{"detail", "x"}}, 403));
    container->scope().invalidate(sessionsSansTicketZProvider);
    // When the Z tickets cannot be read there is no end date to compare with, so s1 is offered for
    // catch-up and the server has the last word.
    const QList<SessionSansTicketZ> all = test::runTask(scope().future(sessionsSansTicketZProvider));
    ASSERT_EQ(all.size(), 1);
    EXPECT_TRUE(all[0].rattrapable);
}

TEST_F(SalesStateTest, OneReissueAtATimeThenTheListsReload) {
    // The answer is held to keep the first issue under way while the second one is tried.
    backend.on("POST", "/ticket-z/from-session/s1",
               StandInResponse::json(QJsonObject{{"id", "z42"}}).heldUntilReleased());
    auto& reemission = scope().notifier(reemissionTicketZProvider);
    const auto keepAlive = scope().listen(reemissionTicketZProvider, [](const auto&) {});
    auto first = reemission.reemettre(u"s1"_s);
    ASSERT_TRUE(backend.waitForHeld(1));
    // While an issue runs, the state is the id of its session; std::nullopt means that none is
    // running.
    EXPECT_EQ(scope().read(reemissionTicketZProvider), u"s1"_s);
    try {
        // The refusal comes from the notifier itself, before any request; the count of 0 for s2
        // further down confirms it.
        test::runTask(reemission.reemettre(u"s2"_s));
        ADD_FAILURE() << "a second issue ran";
    } catch (const ConflictException& e) {
        EXPECT_EQ(e.message(), u"Réémission déjà en cours"_s);
    }
    backend.releaseHeld();
    // The held task is moved into runTask, which finishes it and gives the id of the new ticket.
    EXPECT_EQ(test::runTask(std::move(first)).id, u"z42"_s);
    EXPECT_EQ(scope().read(reemissionTicketZProvider), std::nullopt);
    EXPECT_EQ(backend.count("POST", "/ticket-z/from-session/s2"), 0);

    backend.on("POST", "/ticket-z/from-session/s1", StandInResponse::json(QJsonObject{{"detail", "x"}}, 400));
    // A refused issue reaches the caller as an exception and must still clear the state, or every
    // later issue would be turned away as already running.
    EXPECT_THROW(test::runTask(reemission.reemettre(u"s1"_s)), AppException);
    EXPECT_EQ(scope().read(reemissionTicketZProvider), std::nullopt);
}

}  // namespace
}  // namespace tavik::ventes
