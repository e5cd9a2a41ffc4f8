/*
 * Checks the notifier that keeps the kitchen's state by feeding it the JSON events of the server.
 * A handler reads its event, changes the source runs or the cancel requests, and the cards of the
 * view are then derived from these and the current settings. Most checks look at the source, where
 * lines are not yet merged or filtered, and at the number of updates, since an event without
 * effect must not notify. Later tests cover replays, the reuse of unchanged cards and the
 * registration of the handlers with the dispatcher.
 */
#include "features/staff/kds/state/ws_order_dispatch_notifier.h"
#include "core/ws/ws_dispatcher.h"
#include "features/staff/kds/state/ws_order_handler_provider.h"
#include "kds_test_support.h"
#include "platform/state/provider_container.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace tavik;
using namespace tavik::kds;
using kds::test::frame;
using kds::test::lineIds;

namespace {

// Gives each test its own container and counts the state changes it reports. Tests compare the
// count before and after an event, so whatever setup adds to it does not matter.
struct KdsStateFixture : ::testing::Test {
    ProviderContainer container;
    int updates = 0;
    // Must stay below container and updates: members are built in this order, and the callback
    // writes to updates. On destruction the subscription goes first, while its container still
    // exists.
    ProviderSubscription counting =
        container.listen(wsOrderDispatchNotifierProvider, [this](const WsOrderDispatchState&) { ++updates; });

    WsOrderDispatchNotifier& kitchen() { return container.notifier(wsOrderDispatchNotifierProvider); }
    const WsOrderDispatchState& state() { return kitchen().state(); }
    // Reads the source, not the view, so the order and splitting of lines are those the handlers
    // made, before any sorting or merging for display.
    QList<QStringList> sourceLines() {
        QList<QStringList> out;
        for (const WsOrderTournee& t : state().source.tournees) {
            out.append(lineIds(t));
        }
        return out;
    }
    void batch(const char* json) { kitchen().handleNewOrderBatch(frame(json)); }
};

// One line of three units without a quantity, so the number of ids counts. The blank table label
// and the given table id matter to the merge test: the first may be filled in later, the second
// must stay.
const char kThreeUnits[] =
    R"({"event":"new_order_batch","commande_id":"c1","tournee_id":"t1","numero_table":4,
    "numero_commande":"12","date":"2026-01-01T12:00:00Z","table_label":"  ","table_ids":["tb4"],
    "lignes":[{"id":["u1","u2","u3"],"produit_id":"p1","nom_produit":"Burger","poste":"cuisine",
               "temps_cuisson":600,"temps_preparation":120}]})";

}  // namespace

TEST_F(KdsStateFixture, FreshStateAndSettings) {
    EXPECT_TRUE(state().view.tournees.isEmpty());
    EXPECT_EQ(state().viewMode, "TOURNEE");
    EXPECT_EQ(state().channelFilter, "ALL");
    EXPECT_EQ(state().prepStationFilter, "ALL");

    batch(kThreeUnits);
    batch(R"({"commande_id":"c1","tournee_id":"t2","date":"2026-01-01T12:05:00Z",
              "lignes":[{"id":["b1"],"poste":"BAR"}]})");
    // The text is accepted but does not match the mode exactly, so both runs keep a card of their
    // own.
    kitchen().setViewMode(QStringLiteral("commande"));
    EXPECT_EQ(state().view.tournees.size(), 2);
    kitchen().setViewMode(QStringLiteral("COMMANDE"));
    EXPECT_EQ(state().view.tournees.size(), 1);
    // The order's card stays with its bar line alone, as the burger line is filtered out.
    kitchen().setChannelFilter(QStringLiteral("bar"));
    ASSERT_EQ(state().view.tournees.size(), 1);
    EXPECT_EQ(lineIds(state().view.tournees.first()), QStringList{"b1"});

    kitchen().setChannelFilter(QStringLiteral("CUISINE"));
    // A replay starts from empty runs, but the mode and the filters are the user's choice and have
    // to survive it.
    kitchen().resetForReplay();
    EXPECT_TRUE(state().view.tournees.isEmpty());
    EXPECT_TRUE(state().source.tournees.isEmpty());
    EXPECT_EQ(state().viewMode, "COMMANDE");
    EXPECT_EQ(state().channelFilter, "CUISINE");
}

TEST_F(KdsStateFixture, BatchReadsTheRunAndItsLines) {
    // Values come in loose forms: numbers as text, a list as JSON text, a truth value as a word or
    // a number. Scalars are converted where possible, and unusable entries in a list are dropped
    // without losing their neighbours.
    batch(R"({"commande_id":"c1","tournee_id":"t1","numero_table":"4","numero_commande":"A12",
              "is_emporter":"yes","table_label":" Terrasse ","table_ids":"[\"x\",\"y\"]",
              "lignes":[
                {"id":["a","b"],"quantite":"2","poste":"bar","prep_stations":["s1",null,"",7],
                 "component":[{"section":"Sauce","ingredients":[{"ingredient":"mayo","quantite":"2"},"bad"]},3],
                 "is_menu":1,"nom_menu":"Midi","temps_cuisson":"90"},
                {"id":["c"],"quantite":2.7,"prep_station":"s2"},
                {"id":["d"],"quantite":"deux"},
                "{\"id\":[\"e\"]}",
                {"id":[]},
                {"nom_produit":"sans id"},
                42]})");
    ASSERT_EQ(state().source.tournees.size(), 1);
    const WsOrderTournee& t = state().source.tournees.first();
    EXPECT_EQ(t.numeroTable, 4);
    EXPECT_EQ(t.numeroCommande, "A12");
    EXPECT_FALSE(t.numeroTicket.has_value());
    EXPECT_TRUE(t.isEmporter);
    EXPECT_EQ(t.tableLabel, "Terrasse");
    EXPECT_EQ(t.tableIds, (QStringList{"x", "y"}));
    // The fourth line came as JSON text and is decoded. The ones with an empty id list or no id,
    // and the bare 42, are dropped, as a line without units could never be addressed by a later
    // event.
    EXPECT_EQ(lineIds(t), (QStringList{"a,b", "c", "d", "e"}));
    const WsOrderItem& first = t.items.at(0);
    EXPECT_EQ(first.poste, "BAR");
    EXPECT_EQ(first.quantite, 2);
    // Null and the empty text are dropped, and the number 7 becomes text.
    EXPECT_EQ(first.prepStations, (QStringList{"s1", "7"}));
    // The 3 is no component and the "bad" entry no ingredient, so one of each is left.
    ASSERT_EQ(first.component.size(), 1);
    EXPECT_EQ(first.component.first().ingredients->size(), 1);
    EXPECT_EQ(first.component.first().ingredients->first().quantite, 2);
    EXPECT_TRUE(first.isMenu);
    EXPECT_EQ(first.tempsCuisson, 90);
    EXPECT_EQ(t.items.at(1).quantite, 2);  // 2.7 truncated
    // The single station field is read when there is no list of stations.
    EXPECT_EQ(t.items.at(1).prepStations, QStringList{"s2"});
    EXPECT_EQ(t.items.at(2).quantite, 1);  // "deux": the number of ids
    EXPECT_EQ(t.countBar, 2);
    // Only the line a,b names a channel. The units c, d and e are on the card but in no count.
    EXPECT_EQ(t.countTotal, 2);  // lines without channel are not counted
}

TEST_F(KdsStateFixture, BatchMergeRules) {
    const int before = updates;
    // Neither line has a unit, so no run is made for t0 and listeners are not called.
    batch(R"({"tournee_id":"t0","lignes":[{"nom_produit":"x"},{"id":[]}]})");
    EXPECT_EQ(updates, before);  // no line: no update

    batch(kThreeUnits);
    // The same run id with known units adds nothing, so a batch delivered twice is harmless.
    batch(kThreeUnits);
    EXPECT_EQ(sourceLines(), (QList<QStringList>{{"u1,u2,u3"}}));

    // u1 and u2 are already in run t1, so a new line is made for u4 alone. Its quantity becomes 1,
    // not the 3 of the batch, which still counted the known units.
    batch(R"({"tournee_id":"t1","is_emporter":true,"table_label":"Patio","table_ids":["other"],
              "lignes":[{"id":["u1","u2","u4"],"quantite":3}]})");
    const WsOrderTournee& t = state().source.tournees.first();
    EXPECT_EQ(lineIds(t), (QStringList{"u1,u2,u3", "u4"}));
    EXPECT_EQ(t.items.last().quantite, 1);
    EXPECT_TRUE(t.isEmporter);
    EXPECT_EQ(t.tableLabel, "Patio");  // it had none (blank)
    // A table id that is already there is kept. The batch fills gaps in the run and does not
    // overwrite it.
    EXPECT_EQ(t.tableIds, QStringList{"tb4"});
    // u4 names no channel, so the count stays at the first three units.
    EXPECT_EQ(t.countCuisine, 3);

    // Without a run id there is nothing to match on, even when order and unit are the same. Run t1
    // and these two make three.
    batch(R"({"commande_id":"c9","lignes":[{"id":["z"]}]})");
    batch(R"({"commande_id":"c9","lignes":[{"id":["z"]}]})");
    EXPECT_EQ(state().source.tournees.size(), 3);  // no run id: always a new run
}

TEST_F(KdsStateFixture, RemarkCorrectedFlagFromTheBatch) {
    // A remark counts as corrected when it was changed strictly after the launch, or at any time
    // while the line still waits. A time that can't be read gives no flag and is stored as an
    // empty text.
    batch(R"({"lignes":[
        {"id":["later"],"remarque_modifiee_at":"2026-01-01T12:05:00Z","launched_at":"2026-01-01T12:00:00Z"},
        {"id":["same"],"remarque_modifiee_at":"2026-01-01T12:00:00Z","launched_at":"2026-01-01T12:00:00Z"},
        {"id":["waiting"],"remarque_modifiee_at":"2026-01-01T12:00:00Z"},
        {"id":["bad"],"remarque_modifiee_at":"hier"}]})");
    const QList<WsOrderItem>& items = state().source.tournees.first().items;
    EXPECT_TRUE(items.at(0).remarqueCorrigee);
    EXPECT_FALSE(items.at(1).remarqueCorrigee);
    EXPECT_TRUE(items.at(2).remarqueCorrigee);
    EXPECT_FALSE(items.at(3).remarqueCorrigee);
    EXPECT_EQ(items.at(3).remarqueCorrigeeAt, "");
}

TEST_F(KdsStateFixture, LaunchSplitsAndReadyRemovesUnits) {
    batch(kThreeUnits);
    const int before = updates;
    // Ignored for lack of a launch time; the next event is ignored because no line holds its unit.
    // Neither may notify.
    kitchen().handleItemPreparationStarted(frame(R"({"contenir_ids":["u2"]})"));
    kitchen().handleItemPreparationStarted(
        frame(R"({"contenir_ids":["nobody"],"launched_at":"2026-01-01T12:01:00Z"})"));
    EXPECT_EQ(updates, before);

    kitchen().handleItemPreparationStarted(
        frame(R"({"contenir_ids":["u2"],"launched_at":"2026-01-01T12:01:00Z"})"));
    const QList<WsOrderItem>& items = state().source.tournees.first().items;
    // The launched unit is cut out of its line and put in front of the rest. This is the source
    // order; the view places launched lines after the waiting ones.
    EXPECT_EQ(sourceLines(), (QList<QStringList>{{"u2", "u1,u3"}}));
    EXPECT_EQ(items.at(0).launchedAt, "2026-01-01T12:01:00Z");
    EXPECT_EQ(items.at(0).quantite, 1);
    EXPECT_EQ(items.at(1).launchedAt, "");
    EXPECT_EQ(items.at(1).quantite, 2);

    const int beforeReady = updates;
    // SERVI is not the status this handler acts on, and a change without status is skipped, so u1
    // and u3 stay.
    kitchen().handleLinesReadyPatch(
        frame(R"({"changes":[{"statut_nom":"SERVI","contenir_id":"u1"},{"contenir_id":"u3"}]})"));
    EXPECT_EQ(updates, beforeReady);
    // The status is compared without regard to case, and a change that arrives as JSON text is
    // decoded first. u1 and u2 leave two different lines in one event.
    kitchen().handleLinesReadyPatch(frame(R"({"changes":[{"statut_nom":"pret_a_servir","contenir_id":"u1"},
                                                         "{\"statut_nom\":\"PRET_A_SERVIR\",\"contenir_id\":\"u2\"}"]})"));
    EXPECT_EQ(sourceLines(), (QList<QStringList>{{"u3"}}));
    EXPECT_EQ(state().source.tournees.first().items.first().quantite, 1);
    kitchen().handleLinesServedComptoir(
        frame(R"({"changes":[{"statut_nom":"SERVI_AU_COMPTOIR","contenir_id":"u3"}]})"));
    // A run that loses its last unit is removed as well, so no empty card remains.
    EXPECT_TRUE(state().source.tournees.isEmpty());
}

TEST_F(KdsStateFixture, CancelPatchRemovesUnitAndItsRequest) {
    batch(kThreeUnits);
    // The request is made first so that the cancel patch has something to clean up: once the unit
    // is gone, a request for it would point at nothing.
    kitchen().handleCancelRequestCreated(
        frame(R"({"cancel_request_id":"r1","contenir_id":"u1","reason":"erreur","status":"PENDING"})"));
    ASSERT_EQ(state().cancelRequests.size(), 1);
    kitchen().handleLinesCancelPatch(frame(R"({"changes":[{"statut_nom":"REMBOURSE","contenir_id":"u1"}]})"));
    EXPECT_TRUE(state().cancelRequests.isEmpty());
    EXPECT_EQ(sourceLines(), (QList<QStringList>{{"u2,u3"}}));
}

TEST_F(KdsStateFixture, WrongKindOfListFailsBeforeAnyChange) {
    batch(kThreeUnits);
    // A copy, as the state behind the reference would change along with the notifier.
    const WsOrderDispatchState before = state();
    // A bad entry inside a list is skipped, but another kind of value where a list belongs makes
    // the whole event fail. Here that is the list of lines, of ids, of components and of
    // ingredients in turn.
    const char* bad[] = {R"({"lignes":"x"})", R"({"lignes":[{"id":"u9"}]})",
                         R"({"lignes":[{"id":["u9"],"component":{"a":1}}]})",
                         R"({"lignes":[{"id":["u9"],"component":[{"ingredients":5}]}]})"};
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        EXPECT_THROW(batch(json), JsonReadError);
    }
    EXPECT_THROW(kitchen().handleItemPreparationStarted(frame(R"({"contenir_ids":"u1","launched_at":"x"})")),
                 JsonReadError);
    EXPECT_THROW(kitchen().handleLinesReadyPatch(frame(R"({"changes":{}})")), JsonReadError);
    EXPECT_THROW(kitchen().handleLineRemarkPatch(frame(R"({"changes":1})")), JsonReadError);
    // The events are read in full before anything is stored, so u9 has not entered the source and
    // the event can be rejected as a whole.
    EXPECT_EQ(state(), before);
}

TEST_F(KdsStateFixture, CancellationRequestLife) {
    batch(kThreeUnits);
    const int before = updates;
    // A request that names no unit can't be shown on a line, so it is ignored.
    kitchen().handleCancelRequestCreated(frame(R"({"cancel_request_id":"r0"})"));
    EXPECT_EQ(updates, before);

    kitchen().handleCancelRequestCreated(
        frame(R"({"cancel_request_id":"r1","contenir_id":"u1","reason":"a"})"));
    kitchen().handleCancelRequestCreated(frame(R"({"cancel_request_id":"r2","contenir_id":"u2"})"));
    kitchen().handleCancelRequestCreated(
        frame(R"({"cancel_request_id":"r1","contenir_id":"u1","reason":"b"})"));
    // The second r1 replaces the first and moves to the end of the list, which leaves r2 in front.
    ASSERT_EQ(state().cancelRequests.size(), 2);
    EXPECT_EQ(state().cancelRequests.last().cancelRequestId, "r1");
    EXPECT_EQ(state().cancelRequests.last().reason, "b");

    // This event names no unit and changes nothing. r2 keeps PENDING, the status a request gets
    // when its creation names none.
    kitchen().handleCancelRequestForwarded(frame(R"({"cancel_request_id":"r2"})"));
    EXPECT_EQ(state().cancelRequests.first().status, "PENDING");
    // r3 was not known before. Forwarding adds it from the event's own fields, with an empty
    // reason because none was sent.
    kitchen().handleCancelRequestForwarded(
        frame(R"({"cancel_request_id":"r3","contenir_id":"u3","commande_id":"c1","status":"FORWARDED"})"));
    EXPECT_EQ(state().cancelRequests.last().status, "FORWARDED");
    EXPECT_EQ(state().cancelRequests.last().reason, "");
    EXPECT_EQ(state().view.tournees.first().items.size(), 3);  // three units under request

    // A refusal needs just the request id. With r2 and r3 gone, u2 and u3 are waiting again and
    // merge into one line, in front of u1.
    kitchen().handleCancelRequestRefused(frame(R"({"cancel_request_id":"r3"})"));
    kitchen().handleCancelRequestRefused(frame(R"({"cancel_request_id":"r2"})"));
    EXPECT_EQ(lineIds(state().view.tournees.first()), (QStringList{"u2,u3", "u1"}));

    // Accepted: the unit goes even without a pending request for it.
    kitchen().handleCancelRequestAccepted(frame(R"({"cancel_request_id":"unknown","contenir_id":"u3"})"));
    kitchen().handleCancelRequestAccepted(frame(R"({"cancel_request_id":"r1","contenir_id":"u1"})"));
    EXPECT_TRUE(state().cancelRequests.isEmpty());
    EXPECT_EQ(sourceLines(), (QList<QStringList>{{"u2"}}));
    // The unit id is enough without any request id. u2 was the last unit, so the run goes too.
    kitchen().handleCancelRequestAccepted(frame(R"({"contenir_id":"u2"})"));
    EXPECT_TRUE(state().source.tournees.isEmpty());
}

TEST_F(KdsStateFixture, TableTransfersAreAppliedAndRemembered) {
    batch(kThreeUnits);
    // The target number may be a text. It also becomes the table label, and the target id replaces
    // the former list of table ids.
    kitchen().handleCommandeTableTransferred(
        frame(R"({"commande_id":"c1","numero_table_cible":"9","table_cible_id":"tb9"})"));
    WsOrderTournee t = state().source.tournees.first();
    EXPECT_EQ(t.numeroTable, 9);
    EXPECT_EQ(t.tableLabel, "9");
    EXPECT_EQ(t.tableIds, QStringList{"tb9"});

    const int before = updates;
    kitchen().handleCommandeTableTransferred(
        frame(R"({"commande_id":"c1","numero_table_cible":9,"table_cible_id":"tb9"})"));
    EXPECT_EQ(updates, before);  // already there: remembered, no update
    // Without a target number there is nowhere to move the order, so the event is ignored.
    kitchen().handleCommandeTableTransferred(frame(R"({"commande_id":"c1"})"));
    EXPECT_EQ(updates, before);

    // This batch still carries the old table 4, as if it had been made before the transfer. The
    // remembered transfer overrides number, label and ids, so both runs of c1 show table 9.
    batch(R"({"commande_id":"c1","tournee_id":"t2","numero_table":4,"table_label":"4","table_ids":["tb4"],
              "lignes":[{"id":["n1"]}]})");
    t = state().source.tournees.last();
    EXPECT_EQ(t.numeroTable, 9);
    EXPECT_EQ(t.tableLabel, "9");
    EXPECT_EQ(t.tableIds, QStringList{"tb9"});

    // A target without an id empties the list. Keeping tb9 next to table 3 would name the wrong
    // table.
    kitchen().handleCommandeTableTransferred(frame(R"({"commande_id":"c1","numero_table_cible":3})"));
    EXPECT_TRUE(state().source.tournees.first().tableIds.isEmpty());
    EXPECT_EQ(state().source.tournees.first().tableLabel, "3");

    // After 21 other orders, the first one's transfer is forgotten.
    for (int i = 0; i < 21; ++i) {
        // These orders have no run in the source. Their transfers are remembered all the same,
        // since a batch for them may still arrive.
        kitchen().handleCommandeTableTransferred(
            Json::object({{"commande_id", QStringLiteral("o%1").arg(i)}, {"numero_table_cible", i + 20}}));
    }
    // c1 and 21 others make 22 transfers for 20 places, so two are dropped, c1 among them. This
    // bounds the memory, and a later batch for c1 keeps the table it names.
    EXPECT_EQ(kitchen().rememberedTransfers().size(), 20);
    EXPECT_FALSE(kitchen().rememberedTransfers().contains("c1"));
    batch(R"({"commande_id":"c1","numero_table":4,"lignes":[{"id":["n2"]}]})");
    EXPECT_EQ(state().source.tournees.last().numeroTable, 4);
    EXPECT_EQ(state().source.tournees.last().tableLabel, std::nullopt);

    kitchen().resetForReplay();
    EXPECT_TRUE(kitchen().rememberedTransfers().isEmpty());
}

TEST_F(KdsStateFixture, RemarkPatches) {
    batch(R"({"tournee_id":"t1","lignes":[{"id":["u1","u2","u3"],"remarques":"sans sel",
              "remarque_modifiee_at":"2026-01-01T12:00:00Z","launched_at":"2026-01-01T12:00:00Z"},
              {"id":["f1"],"remarques":"x"}]})");
    const int before = updates;
    // For u1 the patch is older than the stored remark. For u2 it has the same time and text. Both
    // are passed over, so patches that arrive late or twice do no damage.
    kitchen().handleLineRemarkPatch(frame(R"({"changes":[{"contenir_id":"u1","remarques":"old",
                                              "remarque_modifiee_at":"2026-01-01T11:00:00Z"},
                                              {"contenir_id":"u2","remarques":"sans sel",
                                              "remarque_modifiee_at":"2026-01-01T12:00:00Z"}]})"));
    EXPECT_EQ(updates, before);  // older, and same remark at the same time

    // The change has no time of its own and takes that of the event, 12:10. This is later than
    // both the stored 12:00 and the launch, so it applies and counts as corrected. The second
    // change names no unit and is skipped.
    kitchen().handleLineRemarkPatch(frame(R"({"generated_at":"2026-01-01T12:10:00Z",
                                              "changes":[{"contenir_id":"u2","remarques":"avec sel"},{"remarques":"?"}]})"));
    // Copied, because another patch follows further down.
    const QList<WsOrderItem> items = state().source.tournees.first().items;
    // Only u2 has the new remark, so it is split off ahead of u1 and u3. Both parts keep the
    // launch time.
    EXPECT_EQ(lineIds(state().source.tournees.first()), (QStringList{"u2", "u1,u3", "f1"}));
    EXPECT_EQ(items.at(0).remarques, "avec sel");
    EXPECT_TRUE(items.at(0).remarqueCorrigee);
    EXPECT_EQ(items.at(0).remarqueCorrigeeAt, "2026-01-01T12:10:00Z");
    EXPECT_EQ(items.at(0).quantite, 1);
    EXPECT_EQ(items.at(1).remarques, "sans sel");
    EXPECT_EQ(items.at(1).quantite, 2);
    EXPECT_EQ(items.at(0).launchedAt, "2026-01-01T12:00:00Z");

    // A line never changed takes any change; removing the remark corrects it.
    kitchen().handleLineRemarkPatch(frame(R"({"changes":[{"contenir_id":"f1","remarques":""}]})"));
    EXPECT_TRUE(state().source.tournees.first().items.last().remarqueCorrigee);
    EXPECT_EQ(state().source.tournees.first().items.last().remarques, "");
}

TEST_F(KdsStateFixture, FailingViewRebuildKeepsTheCardsAndTheNewSource) {
    batch(kThreeUnits);
    const WsOrderDispatch shown = state().view;
    // Makes each rebuild fail. The batch below does not throw, so the notifier catches the error
    // itself: the new run is stored while the last good cards stay on screen.
    kitchen().setViewBuilder(
        [](const OrderDispatchViewInput&) -> WsOrderDispatch { throw std::runtime_error("boom"); });
    batch(R"({"lignes":[{"id":["z"]}]})");
    EXPECT_EQ(state().source.tournees.size(), 2);
    EXPECT_EQ(state().view, shown);
    kitchen().setViewBuilder(buildOrderDispatchView);
    // Uses a setter that leaves the filter at its former value. With the working builder back, the
    // view catches up and shows both runs.
    kitchen().setChannelFilter(QStringLiteral("ALL"));
    EXPECT_EQ(state().view.tournees.size(), 2);
}

TEST_F(KdsStateFixture, EventsDuringAReplayAreAppliedAgainAfterIt) {
    batch(kThreeUnits);
    // From here on events are applied at once and also kept, because the reset that comes with the
    // answer wipes whatever they did.
    kitchen().beginReplay();
    // Pushed while the replay request is in flight.
    batch(R"({"commande_id":"c2","lignes":[{"id":["n1"]}]})");
    batch(R"({"commande_id":"c3","lignes":[{"id":["k1","k2"]}]})");
    kitchen().handleLinesReadyPatch(
        frame(R"({"changes":[{"statut_nom":"PRET_A_SERVIR","contenir_id":"u3"}]})"));
    // The answer: made before the ready patch, it already holds c3's run (under its own id).
    kitchen().resetForReplay();
    // Batches between the reset and the end are the answer itself. They bring back u3, which was
    // reported ready in the meantime.
    kitchen().handleNewOrderBatch(frame(kThreeUnits));
    kitchen().handleNewOrderBatch(
        frame(R"({"commande_id":"c3","tournee_id":"t3","lignes":[{"id":["k1"]}]})"));
    // The kept events are applied on top of the answer: n1 is added, k1 is already there so only
    // k2 makes a new run, and the ready patch takes u3 away again. Without the check for known
    // units, k1 would show twice.
    kitchen().endReplay();
    EXPECT_EQ(sourceLines(), (QList<QStringList>{{"u1,u2"}, {"k1"}, {"n1"}, {"k2"}}));
    EXPECT_FALSE(kitchen().replaying());

    // A failed request applies nothing again.
    kitchen().beginReplay();
    batch(R"({"lignes":[{"id":["late"]}]})");
    kitchen().endReplay(false);
    // The four runs from before and the late one, which was applied as it arrived. There was no
    // reset, so nothing has to be restored.
    EXPECT_EQ(state().source.tournees.size(), 5);
}

TEST_F(KdsStateFixture, KeptCardsAreTheCardsBuiltAfresh) {
    // Each step, then the view the notifier keeps must be the one built from nothing.
    const std::vector<std::function<void()>> steps = {
        [&] { batch(kThreeUnits); },
        [&] {
            // A second run of the same order, so the switch to the other mode further down has two
            // runs to join. Its channel and station give the filter steps something to keep.
            batch(R"({"commande_id":"c1","tournee_id":"t2","date":"2026-01-01T12:05:00Z",
                      "lignes":[{"id":["b1","b2"],"poste":"BAR","prep_stations":["s1"]}]})");
        },
        [&] { batch(R"({"commande_id":"c2","date":"2026-01-01T11:00:00Z","lignes":[{"id":["x1"]}]})"); },
        // The same batch without run id makes a second, equal run.
        [&] { batch(R"({"commande_id":"c2","date":"2026-01-01T11:00:00Z","lignes":[{"id":["x1"]}]})"); },
        [&] {
            kitchen().handleItemPreparationStarted(
                frame(R"({"contenir_ids":["u2"],"launched_at":"2026-01-01T12:01:00Z"})"));
        },
        [&] {
            kitchen().handleCancelRequestCreated(
                frame(R"({"cancel_request_id":"r1","contenir_id":"u3","reason":"erreur"})"));
        },
        [&] {
            // Same request and same unit, with just another reason. A card reused because its ids
            // are unchanged would show the old text.
            kitchen().handleCancelRequestCreated(
                frame(R"({"cancel_request_id":"r1","contenir_id":"u3","reason":"autre"})"));
        },
        [&] { kitchen().setViewMode(kViewModeCommande); },
        [&] { kitchen().handleCancelRequestRefused(frame(R"({"cancel_request_id":"r1"})")); },
        [&] {
            kitchen().handleLineRemarkPatch(frame(R"({"changes":[{"contenir_id":"b1","remarques":"Sec"}]})"));
        },
        [&] { kitchen().setChannelFilter(kPosteBar); },
        [&] { kitchen().setPrepStationFilter(QStringLiteral("s1")); },
        [&] { kitchen().setViewMode(kViewModeTournee); },
        [&] { kitchen().setPrepStationFilter(kFilterAll); },
        [&] { kitchen().setChannelFilter(kFilterAll); },
        [&] {
            // Changes the head of the cards and none of their lines, so reuse can't be decided
            // from the lines alone.
            kitchen().handleCommandeTableTransferred(
                frame(R"({"commande_id":"c1","numero_table_cible":9,"table_cible_id":"tb9"})"));
        },
        [&] {
            kitchen().handleLinesReadyPatch(
                frame(R"({"changes":[{"statut_nom":"PRET_A_SERVIR","contenir_id":"x1"}]})"));
        },
        [&] { kitchen().handleCancelRequestAccepted(frame(R"({"contenir_id":"u1"})")); },
        [&] { kitchen().resetForReplay(); },
        [&] { batch(kThreeUnits); },
    };
    // The steps build on one another, so their order matters. Comparing after each one shows the
    // first step at which the kept view goes wrong.
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        steps[i]();
        const WsOrderDispatchState& s = state();
        // The reference view is built from the same state in one go, with nothing reused. The
        // input is filled by position in the order of its fields.
        EXPECT_EQ(s.view, buildOrderDispatchView(OrderDispatchViewInput{
                              s.cancelRequests, s.channelFilter, s.prepStationFilter, s.source, s.viewMode}));
    }
}

TEST_F(KdsStateFixture, AnEventRebuildsOnlyTheCardItTouches) {
    for (int i = 0; i < 6; ++i) {
        // Every %1 is replaced by the same number, which gives order, run, units and minute. Dates
        // rise from 12:00 to 12:05, so card i belongs to order ci and the rows below can name
        // cards by index.
        const QString json = QStringLiteral(
                                 R"({"commande_id":"c%1","tournee_id":"t%1","date":"2026-01-01T12:0%1:00Z",
                                     "lignes":[{"id":["u%1a","u%1b"],"temps_cuisson":60},{"id":["v%1"]}]})")
                                 .arg(i);
        kitchen().handleNewOrderBatch(Json::parse(json.toUtf8().constData()));
    }
    const WsOrderDispatch before = state().view;
    // One event with the number of cards it may rebuild and the index of the card that must
    // change. The rows run in sequence on the same state.
    struct Row {
        const char* what;
        std::function<void()> event;
        qsizetype rebuilt;
        qsizetype changedCard;
    };
    const Row rows[] = {
        {"ready",
         [&] {
             // Order 2 still has its other line after this, so the card changes but does not
             // disappear and the number of cards holds.
             kitchen().handleLinesReadyPatch(
                 frame(R"({"changes":[{"statut_nom":"PRET_A_SERVIR","contenir_id":"v2"}]})"));
         },
         1, 2},
        {"launch",
         [&] {
             kitchen().handleItemPreparationStarted(
                 frame(R"({"contenir_ids":["u4a"],"launched_at":"2026-01-01T12:10:00Z"})"));
         },
         1, 4},
        {"request",
         [&] {
             kitchen().handleCancelRequestCreated(frame(R"({"cancel_request_id":"r","contenir_id":"u1b"})"));
         },
         1, 1},
        {"remark",
         [&] {
             kitchen().handleLineRemarkPatch(
                 frame(R"({"changes":[{"contenir_id":"v5","remarques":"Bien cuit"}]})"));
         },
         1, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // This copy keeps the former lists alive during the event. Otherwise a freed block could
        // be used again and the address comparison would prove nothing.
        const WsOrderDispatch shown = state().view;
        row.event();
        EXPECT_EQ(kitchen().cardsRebuiltByLastChange(), row.rebuilt);
        const QList<WsOrderTournee>& cards = state().view.tournees;
        ASSERT_EQ(cards.size(), shown.tournees.size());
        for (qsizetype c = 0; c < cards.size(); ++c) {
            // A kept card is the former one, its lines shared rather than copied.
            EXPECT_EQ(cards.at(c).items.constData() == shown.tournees.at(c).items.constData(),
                      c != row.changedCard)
                << c;
        }
    }
    // Another mode builds every card again.
    kitchen().setViewMode(kViewModeCommande);
    // The orders have one run each, so the other mode shows six cards as well, but none is taken
    // over from before.
    EXPECT_EQ(kitchen().cardsRebuiltByLastChange(), before.tournees.size());
}

TEST(KdsHandlers, RegisteredOnceAndFollowedWithoutThePage) {
    ProviderContainer container;
    const auto dispatcher = container.read(wsDispatcherProvider);
    container.read(wsOrderHandlerProvider);
    // The second read must not register the handlers again, or each event would be applied twice.
    container.read(wsOrderHandlerProvider);
    EXPECT_EQ(dispatcher->events(), kdsDispatchEvents());
    for (const QString& e : kdsDispatchEvents()) {
        EXPECT_EQ(dispatcher->handlerCount(e), 1) << e.toStdString();
    }
    // Nothing has read or listened to the kitchen notifier yet. The dispatched event alone has to
    // reach it, so orders are followed while the page is closed.
    const Json batch = frame(R"({"event":"new_order_batch","lignes":[{"id":["a"]}]})");
    tavik::test::runTask(dispatcher->dispatch(batch));
    EXPECT_EQ(container.read(wsOrderDispatchNotifierProvider).view.tournees.size(), 1);
}
