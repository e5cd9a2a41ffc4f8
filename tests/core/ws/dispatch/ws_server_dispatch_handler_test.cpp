/*
 * Drives the live dispatch handler from end to end: each test pushes server frames into a session,
 * then reads back the raw snapshot and the view built from it. Snapshots replace the raw state,
 * while served, transfer and table-link frames patch it, and the view follows in the current mode.
 * Transfers are also remembered, so the order in which frames are pushed decides the result. Later
 * tests compare frames pushed as text, where unchanged runs keep their records, with the same
 * frames read whole.
 */
#include "core/ws/dispatch/ws_server_dispatch_handler.h"
#include "../live_test_session.h"
#include "core/ws/click_and_collect/ws_click_and_collect_handler.h"
#include "core/ws/dispatch/service_dispatch_snapshot_reader.h"
#include "core/ws/dispatch/service_dispatch_view_builder.h"
#include "core/ws/dispatch/ws_service_dispatch_providers.h"
#include "dispatch_test_support.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

// One order "c1" at table 3 with one run ready now (two identical lines and a line without unit
// ids) and one run of order "c2" ready soon.
const char* kSnapshot = R"({"event":"server_dispatch_and_eta","generated_at":"2025-01-06T12:00:00.250Z",
  "a_courir":{"tournees":[{"tournee_id":"t1","commande_id":"c1","numero_table":3,"table_id":"tb3",
    "first_updated_at":"2025-01-06T11:58:00Z","items":[
      {"produit_id":"p1","nom_produit":"Steak","poste":"CUISINE","quantite":1,"contenir_ids":["u1"],"nom_client":"Ana"},
      {"produit_id":"p1","nom_produit":"Steak","poste":"CUISINE","quantite":1,"contenir_ids":["u2"],"nom_client":"Bo"},
      {"produit_id":"p2","nom_produit":"Pain","poste":"CUISINE","quantite":1}]}]},
  "bientot_prets":{"tournees":[{"tournee_id":"t2","commande_id":"c2","numero_table":5,"eta_seconds":90,
    "items":[{"produit_id":"p3","poste":"BAR","quantite":2,"contenir_ids":["u3","u4"]}]}]}})";

// A snapshot with one run of `commande` at that table.
Json snapshotAt(const char* commande, qint64 table, const char* tableId) {
    // The chained arg calls fill %1, %2 and %3 in turn. The run has one line with the single unit
    // "u1" and no label, so a table label seen later comes from the handler and not from the
    // frame.
    return Json::parse(QStringLiteral(R"({"event":"server_dispatch_and_eta","a_courir":{"tournees":[{
        "tournee_id":"t1","commande_id":"%1","numero_table":%2,"table_id":"%3",
        "items":[{"produit_id":"p1","quantite":1,"contenir_ids":["u1"]}]}]}})")
                           .arg(QString::fromUtf8(commande))
                           .arg(table)
                           .arg(QString::fromUtf8(tableId)));
}

// Builds a transfer frame. Without `tableId` the key "table_cible_id" is left out altogether
// rather than sent as null; with it, the fragment brings its own leading comma, because %3 follows
// the number directly in the template.
Json transfer(const QString& commande, qint64 table, const char* tableId = nullptr) {
    const QString target =
        tableId ? QStringLiteral(R"(,"table_cible_id":"%1")").arg(QString::fromUtf8(tableId)) : QString();
    return Json::parse(
        QStringLiteral(
            R"({"event":"commande_table_transferred","commande_id":"%1","numero_table_cible":%2%3})")
            .arg(commande)
            .arg(table)
            .arg(target));
}

// Shared setup for most tests: a session with the handler alive and a listener counting how often
// the raw snapshot is published. Tests compare `rawChanges` before and after a push to tell a
// patch that changed something from one that was dropped.
class ServerDispatchHandlerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Reading the provider is what creates and registers the handler; without this line the
        // pushed frames would not reach it.
        container().read(wsServerDispatchHandlerProvider);
        rawSub = container().listen(wsServiceDispatchProvider,
                                    [this](const std::optional<WsServiceDispatch>&) { ++rawChanges; });
    }
    ProviderContainer& container() { return session.container; }
    std::optional<WsServiceDispatch> raw() { return container().read(wsServiceDispatchProvider); }
    std::optional<WsServiceDispatch> view() { return container().read(wsServiceDispatchViewProvider); }
    // Needs a snapshot with at least one ready run, since neither the optional nor the index is
    // checked here. It returns a copy because raw() itself returns a temporary.
    WsServiceDispatchTournee firstReady() { return raw()->readyNow->at(0); }

    // Declared before `rawSub` on purpose: members are destroyed in reverse order, so the
    // subscription ends while the container it listens to still exists.
    test::LiveTestSession session;
    ProviderSubscription rawSub;
    int rawChanges = 0;
};

TEST_F(ServerDispatchHandlerTest, SnapshotSetsTheRawListAndTheViewInTheCurrentMode) {
    EXPECT_FALSE(raw());
    EXPECT_FALSE(view());
    session.push(kSnapshot);
    ASSERT_TRUE(raw());
    EXPECT_EQ(raw()->generatedAt, QStringLiteral("2025-01-06T12:00:00.250Z"));
    EXPECT_EQ(raw()->readyNow->at(0).items.size(), 3);  // raw: as sent
    // The raw snapshot leaves the served counter unset when the frame has none, whereas the view
    // below fills in an empty one.
    EXPECT_FALSE(raw()->servedCounter);

    ASSERT_TRUE(view());
    EXPECT_EQ(view()->readyNow->at(0).items.size(), 2);  // the two steaks are one line
    // Both steak lines share product and station and differ in client and unit id, so the view
    // gathers them and joins the names. Three raw lines become two.
    EXPECT_EQ(view()->readyNow->at(0).items.at(0).nomClient, QStringLiteral("Ana & Bo"));
    EXPECT_TRUE(view()->servedCounter->isEmpty());

    // The waiter's switch to the view by order rebuilds from the raw snapshot.
    container().notifier(wsServiceViewModeProvider).switchTo(QStringLiteral("COMMANDE"));
    EXPECT_EQ(container().read(wsServiceViewModeProvider), QStringLiteral("COMMANDE"));
    // Order c2 waits 90 seconds, that is 1.5 minutes, which is shown as 2.
    EXPECT_EQ(view()->readySoon->at(0).etaHuman, QStringLiteral("~2 min"));
    session.push(kSnapshot);
    EXPECT_EQ(view()->readySoon->at(0).etaHuman, QStringLiteral("~2 min"));  // the next one too

    // An empty mode leaves the view as it was; the raw snapshot still follows.
    container().notifier(wsServiceViewModeProvider).switchTo(QString());
    // Taken after the switch to the empty mode, so the comparison below shows that the next frame
    // did not rebuild the view.
    const std::optional<WsServiceDispatch> before = view();
    session.push(R"({"event":"server_dispatch_and_eta"})");
    // A frame with no lists at all still sets `readyNow`, to an empty list, so the dereference
    // here holds.
    EXPECT_TRUE(raw()->readyNow->isEmpty());
    EXPECT_EQ(view(), before);
}

TEST_F(ServerDispatchHandlerTest, AnUnreadableSnapshotKeepsThePreviousStateAndStopsTheFrame) {
    // The order matters: the dispatch handler was registered in SetUp and sees the frame first, so
    // its exception keeps this second handler from running.
    container().read(wsClickAndCollectHandlerProvider);  // registered after, for the same event
    session.push(kSnapshot);
    // Read after the good snapshot, since that frame reaches the second handler too and may
    // already have moved the counter.
    const qint64 bumps = container().read(wsClickAndCollectLiveProvider);
    const std::optional<WsServiceDispatch> before = raw();
    const std::optional<WsServiceDispatch> beforeView = view();
    EXPECT_THROW(session.push(R"({"event":"server_dispatch_and_eta","a_courir":{"tournees":"t1"}})"),
                 JsonReadError);
    // The list is a text instead of an array, so reading fails before anything is published and
    // both states stay equal to their copies.
    EXPECT_EQ(raw(), before);
    EXPECT_EQ(view(), beforeView);
    EXPECT_EQ(container().read(wsClickAndCollectLiveProvider), bumps);
}

TEST_F(ServerDispatchHandlerTest, ServedUnitsLeaveAndLinesWithoutUnitIdsStay) {
    // Before any snapshot: a snapshot with two empty lists.
    session.push(R"({"event":"commande_lines_served_patch","served_ids":["u9"]})");
    // A served patch creates the snapshot if there is none, unlike transfer and link frames, which
    // leave it unset.
    ASSERT_TRUE(raw());
    EXPECT_TRUE(raw()->readyNow->isEmpty());
    EXPECT_TRUE(raw()->readySoon->isEmpty());

    session.push(kSnapshot);
    const int changes = rawChanges;
    // Served units are collected from several shapes at once: "changes" entries whose status is
    // served in whatever letter case, and "servedIds", here with a nested array. That names u1 and
    // u3; u2 has another status and stays.
    session.push(R"({"event":"commande_lines_served_patch","changes":[{"contenir_id":"u1","status":"servi"},
        {"contenir_id":"u2","status":"EN_COURS"}],"servedIds":[["u3"]]})");
    // Both lists change, but they are published together as one new snapshot.
    EXPECT_EQ(rawChanges, changes + 1);
    const WsServiceDispatchTournee run = firstReady();
    // The first steak line held only u1, so it goes with its last unit: three lines become two.
    ASSERT_EQ(run.items.size(), 2);
    EXPECT_EQ(run.items.at(0).contenirIds, QStringList({"u2"}));
    EXPECT_EQ(run.items.at(1).produitId, QStringLiteral("p2"));  // no unit ids: kept
    // The counts are computed again from what is left: one steak (u2) and one bread make 2.
    EXPECT_EQ(run.counts.cuisine, 2);
    // This line had two units and loses only u3, so it stays with u4 and the bar count drops from
    // 2 to 1.
    EXPECT_EQ(raw()->readySoon->at(0).items.at(0).contenirIds, QStringList({"u4"}));
    EXPECT_EQ(raw()->readySoon->at(0).counts.bar, 1);
    EXPECT_EQ(view()->readyNow->at(0).items.size(), 2);
    EXPECT_EQ(raw()->generatedAt, QStringLiteral("2025-01-06T12:00:00.250Z"));

    // Nothing named: nothing published.
    session.push(R"({"event":"commande_lines_served_patch","changes":[{"id":"u2","status":"PRET"}]})");
    // PRET is not a served status, so no unit is collected and listeners are not woken.
    EXPECT_EQ(rawChanges, changes + 1);
}

TEST_F(ServerDispatchHandlerTest, TransfersAreRememberedUntilTheServerShowsThem) {
    // Received before any snapshot: remembered, applied to the first one.
    session.push(transfer(QStringLiteral("c1"), 8, "tb8"));
    // A transfer alone does not create a snapshot; it is only kept for later.
    EXPECT_FALSE(raw());
    session.push(snapshotAt("c1", 3, "tb3"));
    // The frame says table 3, but the remembered transfer overrides number, id, label and id list
    // together, so the run never mixes two tables.
    EXPECT_EQ(firstReady().numeroTable, 8);
    EXPECT_EQ(firstReady().tableId, QStringLiteral("tb8"));
    EXPECT_EQ(firstReady().tableLabel, QStringLiteral("8"));
    EXPECT_EQ(firstReady().tableIds, QStringList({"tb8"}));

    // A snapshot still computed before the transfer is corrected again.
    session.push(snapshotAt("c1", 3, "tb3"));
    // Applying the transfer once does not use it up, because the server may send several frames
    // that still carry the old table.
    EXPECT_EQ(firstReady().numeroTable, 8);

    // Once the server shows the order at its new table, its later snapshots win: the order moved
    // on to table 12 from another device is not pulled back to 8.
    session.push(snapshotAt("c1", 8, "tb8"));
    // The frame before this one showed c1 at table 8, which matches the transfer and ends it. Had
    // it been kept, this frame would be turned back from 12 to 8.
    session.push(snapshotAt("c1", 12, "tb12"));
    EXPECT_EQ(firstReady().numeroTable, 12);
    EXPECT_EQ(firstReady().tableId, QStringLiteral("tb12"));
}

TEST_F(ServerDispatchHandlerTest, TransferPatchesTheCurrentSnapshotOnlyWhenSomethingMoves) {
    session.push(snapshotAt("c1", 3, "tb3"));
    (void)view();
    const int changes = rawChanges;

    // Without a target id: the number changes, the id stays, the label is the number.
    session.push(transfer(QStringLiteral("c1"), 7));
    EXPECT_EQ(rawChanges, changes + 1);
    EXPECT_EQ(firstReady().numeroTable, 7);
    EXPECT_EQ(firstReady().tableId, QStringLiteral("tb3"));
    EXPECT_EQ(firstReady().tableLabel, QStringLiteral("7"));
    // The old id list would describe the previous table, and no target id was sent to replace it,
    // so it is emptied.
    EXPECT_TRUE(firstReady().tableIds.isEmpty());
    EXPECT_EQ(view()->readyNow->at(0).numeroTable, 7);

    session.push(transfer(QStringLiteral("c1"), 7));  // already there
    session.push(transfer(QStringLiteral("c9"), 4));  // not in the snapshot
    // A table number that cannot be read and, on the next line, a missing order id both make the
    // frame a no-op instead of an error.
    session.push(R"({"event":"commande_table_transferred","commande_id":"c1","numero_table_cible":"x"})");
    session.push(R"({"event":"commande_table_transferred","numero_table_cible":2})");
    // Four frames, no publication: a patch that leaves the snapshot equal does not notify
    // listeners.
    EXPECT_EQ(rawChanges, changes + 1);
}

// Uses its own session without the fixture, so it must read the handler provider itself before the
// first push.
TEST(ServerDispatchHandlerMemory, KeepsTheLatestTwentyOrders) {
    test::LiveTestSession session;
    session.container.read(wsServerDispatchHandlerProvider);
    // 21 orders transferred, then the first again: a snapshot naming every order shows which
    // transfers are still remembered.
    for (int i = 0; i <= 20; ++i) {
        // Order ci goes to table 100 + i, so each expected number tells which transfer was
        // applied. The twenty-first order, c20, pushes out c0.
        session.push(transfer(QStringLiteral("c%1").arg(i), 100 + i));
    }
    // c1 is already remembered, so this replaces its table and takes no extra place; otherwise
    // another order would have to leave.
    session.push(transfer(QStringLiteral("c1"), 201));  // again: now the newest
    QString runs;
    for (int i = 0; i <= 20; ++i) {
        runs +=
            QStringLiteral(R"({"tournee_id":"t%1","commande_id":"c%1","numero_table":1,"items":[]},)").arg(i);
    }
    // Each run was added with a comma after it, and JSON does not allow one after the last
    // element.
    runs.chop(1);
    session.push(Json::parse(
        QStringLiteral(R"({"event":"server_dispatch_and_eta","a_courir":{"tournees":[%1]}})").arg(runs)));
    const WsServiceDispatchTournees ready = *session.container.read(wsServiceDispatchProvider)->readyNow;
    // Run i belongs to order ci. c0 shows table 1 as sent, c1 its second transfer, and c20 its
    // table 100 + 20 = 120.
    EXPECT_EQ(ready.at(0).numeroTable, 1);  // c0, the oldest, forgotten
    EXPECT_EQ(ready.at(1).numeroTable, 201);
    EXPECT_EQ(ready.at(20).numeroTable, 120);
}

TEST_F(ServerDispatchHandlerTest, LinkedTablesShareTheGroupLabel) {
    session.push(R"({"event":"table_link_changed","primary_table_id":"tb3","member_table_ids":["tb3","tb4"],
        "label":"3+4"})");
    EXPECT_FALSE(raw());  // not remembered
    session.push(snapshotAt("c1", 3, "tb3"));
    // The link frame came before the snapshot and was dropped, so the run has no label. Transfers
    // behave the other way and wait for the first snapshot.
    EXPECT_EQ(firstReady().tableLabel, std::nullopt);

    const int changes = rawChanges;
    // The same link in looser form: "table_id" instead of "primary_table_id", the members as a
    // JSON text, and spaces around id and label, which are trimmed.
    session.push(R"({"event":"table_link_changed","table_id":" tb3 ","member_table_ids":"[\"tb3\",\"tb4\"]",
        "label":" 3+4 "})");
    EXPECT_EQ(firstReady().tableLabel, QStringLiteral("3+4"));
    EXPECT_EQ(firstReady().tableIds, QStringList({"tb3", "tb4"}));
    EXPECT_EQ(view()->readyNow->at(0).tableLabel, QStringLiteral("3+4"));
    session.push(R"({"event":"table_link_changed","primary_table_id":"tb3","member_table_ids":["tb3","tb4"],
        "label":"3+4"})");  // already so
    session.push(R"({"event":"table_link_changed"})");
    // Of the three link frames since `changes` was read, only the first altered the run; the
    // repeated one and the one without tables published nothing.
    EXPECT_EQ(rawChanges, changes + 1);

    // The run sits at tb3, which is listed as removed from the group of tb4. It falls back to its
    // own number as label and to its own id as the only member.
    session.push(R"({"event":"table_link_changed","primary_table_id":"tb4","removed_table_ids":["tb3"]})");
    EXPECT_EQ(firstReady().tableLabel, QStringLiteral("3"));
    EXPECT_EQ(firstReady().tableIds, QStringList({"tb3"}));
}

// A run of order `commande` with two identical lines and one other, waiting `eta` seconds.
QString runText(int run, int commande, int eta) {
    // The run number goes into the run id, unit ids and minute, so two different runs never share
    // a unit. For example, runText(2, 1, 90) gives run t2 of order c1 with units u2a to u2d,
    // updated at 11:02. The minute is padded to two digits to stay a valid date.
    return QStringLiteral(
               R"({"tournee_id":"t%1","commande_id":"c%2","numero_commande":"%2","eta_seconds":%3,)"
               R"("first_updated_at":"2025-01-06T11:%4:00Z","items":[)"
               R"({"produit_id":"p1","poste":"CUISINE","quantite":1,"contenir_ids":["u%1a"],"nom_client":"Ana"},)"
               R"({"produit_id":"p1","poste":"CUISINE","quantite":1,"contenir_ids":["u%1b"],"nom_client":"Bo"},)"
               R"({"produit_id":"p%1","poste":"BAR","quantite":2,"contenir_ids":["u%1c","u%1d"],)"
               R"("component":[{"section":"Cuisson","ingredients":[{"ingredient":"Sel","quantite":1}]}]}]})")
        .arg(run)
        .arg(commande)
        .arg(eta)
        .arg(run % 60, 2, 10, QLatin1Char('0'));
}

// `top` is placed between two keys, so it must be empty or end with a comma. The three texts go in
// through a single arg call, which does not look for markers inside text it has just inserted.
QString framesOf(const QStringList& now, const QStringList& soon, const QString& top = QString()) {
    return QStringLiteral(R"({"event":"server_dispatch_and_eta",%1"a_courir":{"tournees":[%2]},)"
                          R"("bientot_prets":{"tournees":[%3]}})")
        .arg(top, now.join(u','), soon.join(u','));
}

TEST_F(ServerDispatchHandlerTest, AFrameWithOneRunChangedReadsThatRunAndKeepsTheOthers) {
    const QStringList runs{runText(1, 1, 60), runText(2, 1, 120), runText(3, 2, 180)};
    session.push(framesOf(runs, {runText(4, 3, 600)}));
    // These copies also keep the old lists alive. Without them a freed buffer could be reused at
    // the same address, and the sharing checks below could match by accident.
    const WsServiceDispatch rawBefore = *raw();
    const WsServiceDispatch viewBefore = *view();

    QStringList changed = runs;
    changed[1] = runText(2, 1, 90);
    const QString text = framesOf(changed, {runText(4, 3, 600)});
    session.push(text);

    // The snapshot and the view are those of the whole frame read afresh.
    const WsServiceDispatch fresh = readServiceDispatchSnapshot(Json::parse(text));
    // The expected state comes from the plain reader and view builder, so keeping runs must not
    // change any value.
    EXPECT_EQ(*raw(), fresh);
    EXPECT_EQ(*view(), rebuildServiceDispatchView(fresh, QStringLiteral("TOURNEE")));
    EXPECT_EQ(raw()->readyNow->at(1).etaSeconds, 90);
    // The unchanged runs kept their records and their gathered lines; the changed one has new ones.
    for (const qsizetype i : {0, 2}) {
        // Equal content is not enough here: isSharedWith holds only if both lists still use the
        // same buffer, which proves that the run was not read again.
        EXPECT_TRUE(raw()->readyNow->at(i).items.isSharedWith(rawBefore.readyNow->at(i).items)) << i;
        EXPECT_TRUE(view()->readyNow->at(i).items.isSharedWith(viewBefore.readyNow->at(i).items)) << i;
    }
    EXPECT_TRUE(raw()->readySoon->at(0).items.isSharedWith(rawBefore.readySoon->at(0).items));
    EXPECT_FALSE(raw()->readyNow->at(1).items.isSharedWith(rawBefore.readyNow->at(1).items));
    EXPECT_FALSE(view()->readyNow->at(1).items.isSharedWith(viewBefore.readyNow->at(1).items));
    // The lines carry no wait of their own; they take it from the run, so a change from 120 to 90
    // seconds must reach the gathered line as well.
    EXPECT_EQ(view()->readyNow->at(1).items.at(0).etaSeconds, 90);
    EXPECT_EQ(view()->readyNow->at(1).items.at(0).nomClient, QStringLiteral("Ana & Bo"));
}

TEST_F(ServerDispatchHandlerTest, AfterEachFrameTheStateIsWhatTheLastGoodFrameGivesAfresh) {
    // The same frames, and a transfer, pushed to a second session as decoded trees: it reads each
    // whole frame afresh.
    test::LiveTestSession fresh;
    // The second session needs its handler too, and it gets the same transfer below so that both
    // remember the same orders.
    fresh.container.read(wsServerDispatchHandlerProvider);
    const Json moved = transfer(QStringLiteral("c2"), 9, "tb9");
    session.push(moved);
    fresh.push(moved);

    const QString a = runText(1, 1, 60);
    const QString b = runText(2, 2, 120);
    const QString c = runText(3, 2, 180);
    const QString d = runText(4, 3, 30);
    const QString top =
        QStringLiteral(R"("numero_table":5,"table_id":"tb5","generated_at":"2025-01-06T12:00:00Z",)");
    const auto reversed = [&](QStringView eventKey) {
        return QStringLiteral(R"(  {"bientot_prets" : { "tournees" : [ %1 ] } ,)"
                              "\n"
                              R"( "a_courir":{"tournees":[%2 , %3]},"%4":"server_dispatch_and_eta"}  )")
            .arg(c, b, a, eventKey);
    };
    struct Step {
        const char* what;
        QString text;
        bool refused = false;
    };
    // The steps depend on their order, since each frame is compared with what the previous one
    // left behind. In the two fallback steps the run texts are identical and only the frame's
    // table id differs, tb5 then tb6, so a run kept on its own text alone would show the wrong
    // table.
    const Step steps[] = {
        {"first", framesOf({a, b}, {c})},
        {"added", framesOf({a, b, d}, {c})},
        {"removed", framesOf({a, d}, {c})},
        {"changed", framesOf({a, runText(4, 3, 45)}, {c})},
        {"reordered and moved to the other list", framesOf({c, a}, {runText(4, 3, 45)})},
        {"the same run twice", framesOf({a, a}, {b})},
        {"top-level fallbacks the runs take", framesOf({a, b}, {c}, top)},
        {"other fallbacks",
         framesOf({a, b}, {c}, QString(top).replace(QStringLiteral("tb5"), QStringLiteral("tb6")))},
        {"elements that are not objects, one a text holding a run",
         framesOf({a, QStringLiteral("3"), QStringLiteral("null"), Json(b).toText()}, {c})},
        {"not JSON", framesOf({a, b}, {c}).chopped(1), true},
        {"a list of the wrong kind",
         QStringLiteral(R"({"event":"server_dispatch_and_eta","a_courir":{"tournees":[%1]},)"
                        R"("bientot_prets":{"tournees":{"t3":%2}}})")
             .arg(a, c),
         true},
        {"a line of the wrong kind",
         framesOf(
             {a, QString(b).replace(QStringLiteral(R"("items":[)"), QStringLiteral(R"("items":"x","z":[)"))},
             {c}),
         true},
        {"lists written in the other order, with spaces, and a key with an escape", reversed(u"\\u0065vent")},
        {"the same without the escape", reversed(u"event")},
        {"no lists", QStringLiteral(R"({"event":"server_dispatch_and_eta","a_courir":null})")},
        {"back", framesOf({a, b}, {c})},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::optional<WsServiceDispatch> before = raw();
        const std::optional<WsServiceDispatch> viewBefore = view();
        if (step.refused) {
            // Any exception will do, because the cut-off text already fails in the parser while
            // the other refused frames fail in the reader.
            EXPECT_ANY_THROW(readServiceDispatchSnapshot(Json::parse(step.text)));
            // The push may throw or simply drop the frame; what counts is that the state is
            // unchanged. An exception of another type still fails the test.
            try {
                session.push(step.text);
            } catch (const JsonReadError&) {
            }
            EXPECT_EQ(raw(), before);
            EXPECT_EQ(view(), viewBefore);
            // The second session is not given refused frames, so both stay at the last good one.
            continue;
        }
        session.push(step.text);
        // Pushed as a tree, the frame is read whole, which makes this session the reference for
        // the kept runs of the first.
        fresh.push(Json::parse(step.text));
        EXPECT_EQ(raw(), fresh.container.read(wsServiceDispatchProvider));
        EXPECT_EQ(view(), fresh.container.read(wsServiceDispatchViewProvider));
        ASSERT_TRUE(view());
        if (std::string_view(step.what) == "changed") {
            // The view by order too, then back to the view by run.
            for (const char* mode : {"COMMANDE", "TOURNEE"}) {
                // Both sessions must switch together. The loop ends with TOURNEE, so the remaining
                // steps run in the mode they started in.
                container().notifier(wsServiceViewModeProvider).switchTo(QString::fromLatin1(mode));
                fresh.container.notifier(wsServiceViewModeProvider).switchTo(QString::fromLatin1(mode));
                session.push(step.text);
                fresh.push(Json::parse(step.text));
                EXPECT_EQ(view(), fresh.container.read(wsServiceDispatchViewProvider)) << mode;
            }
        }
    }
    // The transfer still applies: the server never showed order c2 at table 9.
    EXPECT_EQ(raw()->readyNow->at(1).numeroTable, 9);
}

TEST_F(ServerDispatchHandlerTest, AReplayedDocumentIsTakenAsTheServerSendsIt) {
    session.push(transfer(QStringLiteral("c1"), 8));
    applyReplayedServiceDispatch(container(), snapshotAt("c1", 3, "tb3"));
    // The transfer to table 8 is still remembered but is not applied to a replayed document, which
    // keeps its own table 3.
    EXPECT_EQ(firstReady().numeroTable, 3);
    EXPECT_EQ(view()->readyNow->at(0).numeroTable, 3);
    // Here the section is an array where an object is expected. The replay throws before it stores
    // anything, so the previous snapshot remains.
    EXPECT_THROW(applyReplayedServiceDispatch(container(), Json::parse(R"({"bientot_prets":[]})")),
                 JsonReadError);
    EXPECT_EQ(firstReady().numeroTable, 3);
}

}  // namespace
}  // namespace tavik
