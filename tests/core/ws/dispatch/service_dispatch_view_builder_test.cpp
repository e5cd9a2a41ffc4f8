/*
 * Checks how a raw dispatch snapshot is turned into the view that is shown, either run by run or
 * with the runs of an order merged into one card. In both modes the ready runs are split into
 * ready, served at the counter, and click and collect, and repeated dish lines within a run are
 * gathered. Merging by order also sorts the cards by first update, counts the units again and
 * works out a waiting time for the cards that are ready soon. The raw snapshot is left unchanged,
 * so one snapshot can be built into several views. The last test joins the reader and the builder
 * on a full frame.
 */
#include <gtest/gtest.h>

#include "core/ws/dispatch/service_dispatch_snapshot_reader.h"
#include "core/ws/dispatch/service_dispatch_view_builder.h"
#include "dispatch_test_support.h"

using namespace tavik;
using dispatch_test::line;
using dispatch_test::run;

namespace {

// Modes are matched exactly: a later test shows that "commande" in lower case gives the view by
// run.
const QString kTournee = QStringLiteral("TOURNEE");
const QString kCommande = QStringLiteral("COMMANDE");

// Leaves the two counter lists absent; filling them is the builder's work.
WsServiceDispatch snapshotOf(WsServiceDispatchTournees readyNow, WsServiceDispatchTournees readySoon = {}) {
    WsServiceDispatch s;
    s.generatedAt = QStringLiteral("2024-05-03T12:00:00.000Z");
    s.readyNow = std::move(readyNow);
    s.readySoon = std::move(readySoon);
    return s;
}

Component component(const char* section, QList<Ingredient> ingredients) {
    return Component{.section = QString::fromUtf8(section), .ingredients = std::move(ingredients)};
}

Ingredient ingredient(const char* name, qint64 quantite) {
    return Ingredient{.ingredient = QString::fromUtf8(name), .quantite = quantite};
}

// Gives "-" for a run without an id, so that it still takes a place in the compared list.
QStringList tourneeIds(const WsServiceDispatchTournees& runs) {
    QStringList ids;
    for (const auto& r : runs) {
        ids << r.tourneeId.value_or(QStringLiteral("-"));
    }
    return ids;
}

}  // namespace

TEST(ServiceDispatchView, ReadyRunsAreSplitByPickupCode) {
    WsServiceDispatchTournee plain = run("plain", "c1", "a", {line("p", {"u1"})});
    WsServiceDispatchTournee takeAwayWithoutCode = run("emporter", "c2", "b", {line("p", {"u2"}, {}, "")});
    takeAwayWithoutCode.isEmporter = true;
    WsServiceDispatchTournee counter =
        run("comptoir", "c3", "c", {line("p", {"u3"}), line("q", {"u4"}, {}, "K1")});
    WsServiceDispatchTournee counterFlagFalse = run("comptoir2", "c4", "d", {line("p", {"u5"}, {}, "K2")});
    counterFlagFalse.isEmporter = false;
    WsServiceDispatchTournee cnc = run("cnc", "c5", "e", {line("p", {"u6"}, {}, "K3")});
    cnc.isEmporter = true;
    WsServiceDispatchTournee soonWithCode =
        run("soon", "c6", "f", {line("p", {"u7"}, {}, "K4")}, kLaneReadySoon);
    soonWithCode.isEmporter = true;

    // A ready run goes to the counter as soon as one of its lines has a pickup code, as K1 does
    // for "comptoir", and to click and collect when it is also marked as take-away. Take-away
    // without a code stays among the ready runs, since an empty code counts as none. Runs that are
    // ready soon are not split, even with a code and the flag.
    WsServiceDispatch raw =
        snapshotOf({plain, takeAwayWithoutCode, counter, counterFlagFalse, cnc}, {soonWithCode});
    // The snapshot's own counter lists are not read.
    raw.servedCounter = WsServiceDispatchTournees{run("ignored", "x", "z", {})};

    // Each run has its own order, so merging by order joins nothing and both modes must give the
    // same split.
    for (const QString& mode : {kTournee, kCommande}) {
        SCOPED_TRACE(mode.toStdString());
        const WsServiceDispatch view = rebuildServiceDispatchView(raw, mode);
        EXPECT_EQ(view.generatedAt, raw.generatedAt);
        EXPECT_EQ(tourneeIds(*view.readyNow), QStringList({"plain", "emporter"}));
        EXPECT_EQ(tourneeIds(*view.servedCounter), QStringList({"comptoir", "comptoir2"}));
        EXPECT_EQ(tourneeIds(*view.clickAndCollect), QStringList({"cnc"}));
        EXPECT_EQ(tourneeIds(*view.readySoon), QStringList({"soon"}));
    }

    const WsServiceDispatch empty = rebuildServiceDispatchView(WsServiceDispatch{}, kTournee);
    // All four lists are filled even when the snapshot has none, so the view can be read without
    // testing for absence.
    ASSERT_TRUE(empty.readyNow && empty.servedCounter && empty.clickAndCollect && empty.readySoon);
    EXPECT_TRUE(empty.readyNow->isEmpty() && empty.readySoon->isEmpty());
}

TEST(ServiceDispatchView, ByRunGathersRepeatedLinesAndKeepsTheRunsFigures) {
    WsServiceDispatchItem first = line("burger", {"u1", "u2"}, {"Ana", "Bob"}, "K1");
    first.remarques = QStringLiteral("sans oignon");
    WsServiceDispatchItem other = line("frites", {"u3"}, {}, std::nullopt);
    other.nomClient = QStringLiteral("Chloé");
    WsServiceDispatchItem again = line("burger", {"u2", "u4"}, {"Bob", "Dan"}, "K9");
    again.remarques = first.remarques;
    again.nomProduit = QStringLiteral("Autre nom");  // not part of the key
    WsServiceDispatchItem otherRemark = line("burger", {"u5"});
    WsServiceDispatchItem thirdTime = line("burger", {"u6"});
    thirdTime.remarques = first.remarques;
    thirdTime.nomClient = QStringLiteral("Eve");  // no clients: the name joins
    WsServiceDispatchItem moreFries = line("frites", {"u7"}, {}, std::nullopt);
    moreFries.nomClient = QStringLiteral("Chloé");  // already held

    WsServiceDispatchTournee t =
        run("t1", "c1", "2024-05-03T12:01:00.000Z", {first, other, again, otherRemark, thirdTime, moreFries});
    // Counting these lines again would give 0 for the bar and 8 for the kitchen, so the odd
    // figures prove that the run's own counts are kept.
    t.counts = {.bar = 7, .cuisine = 1};  // the server's, kept in the view by run
    t.etaSeconds = 30;
    t.etaHuman = QStringLiteral("bientôt");

    const WsServiceDispatch raw = snapshotOf({t});
    const WsServiceDispatch before = raw;
    const WsServiceDispatch view = rebuildServiceDispatchView(raw, kTournee);
    EXPECT_EQ(raw, before);  // pure

    // A line with a pickup code: the run is served at the counter.
    ASSERT_EQ(view.servedCounter->size(), 1);
    const WsServiceDispatchTournee& shown = view.servedCounter->at(0);
    EXPECT_EQ(shown.counts, t.counts);
    EXPECT_EQ(shown.etaSeconds, 30);
    EXPECT_EQ(shown.etaHuman, QStringLiteral("bientôt"));
    EXPECT_EQ(shown.firstUpdatedAt, t.firstUpdatedAt);
    ASSERT_EQ(shown.items.size(), 3);

    const WsServiceDispatchItem& burger = shown.items[0];
    // Quantities are added as they are, 2 + 2 + 1 = 5, while unit ids are joined without repeats.
    // u2 stands in two lines, so there are four ids for a quantity of five.
    EXPECT_EQ(burger.quantite, 5);
    EXPECT_EQ(burger.contenirIds, QStringList({"u1", "u2", "u4", "u6"}));
    EXPECT_EQ(burger.clients, QStringList({"Ana", "Bob", "Dan", "Eve"}));
    EXPECT_EQ(burger.nomClient, QStringLiteral("Ana & Bob & Dan & Eve"));
    // Product name and pickup code come from the first line of the group; K9 and "Autre nom" are
    // lost.
    EXPECT_EQ(burger.pickupCode, QStringLiteral("K1"));
    EXPECT_EQ(burger.nomProduit, QStringLiteral("Produit burger"));
    // Each gathered line receives its run's id, first update and estimate, so it can still be
    // traced to its run once lines of several runs share a card.
    EXPECT_EQ(burger.tourneeId, QStringLiteral("t1"));
    EXPECT_EQ(burger.tourneeFirstUpdatedAt, t.firstUpdatedAt);
    EXPECT_EQ(burger.etaSeconds, 30);
    EXPECT_FALSE(burger.tempsPreparation || burger.tempsCuisson);

    const WsServiceDispatchItem& fries = shown.items[1];
    EXPECT_EQ(fries.quantite, 2);
    // With no customer list, the line's own name becomes the list, and the second "Chloé" is not
    // added again.
    EXPECT_EQ(fries.clients, QStringList({"Chloé"}));
    EXPECT_EQ(fries.nomClient, QStringLiteral("Chloé"));

    // The same product without the remark is a separate line, placed after the fries because
    // groups keep the order in which they first appear.
    const WsServiceDispatchItem& plainBurger = shown.items[2];
    EXPECT_EQ(plainBurger.contenirIds, QStringList({"u5"}));
    EXPECT_TRUE(plainBurger.clients.isEmpty());
    EXPECT_FALSE(plainBurger.nomClient);
}

TEST(ServiceDispatchView, LinesAreGatheredByProductRemarksMenuAndComponents) {
    WsServiceDispatchItem a = line("menu", {"u1"});
    a.isMenu = true;
    a.nomMenu = QStringLiteral("Midi");
    a.component = {component("Plat", {ingredient("Frites", 1), ingredient("Sauce", 2)}),
                   component("Boisson", {ingredient("Cola", 1)})};
    WsServiceDispatchItem sameInOtherOrder = a;
    sameInOtherOrder.contenirIds = {"u2"};
    // Both the sections and the ingredients within them are reordered, and the line must still
    // join the first one.
    sameInOtherOrder.component = {component("Boisson", {ingredient("Cola", 1)}),
                                  component("Plat", {ingredient("Sauce", 2), ingredient("Frites", 1)})};
    WsServiceDispatchItem otherQuantity = a;
    otherQuantity.contenirIds = {"u3"};
    otherQuantity.component = {component("Plat", {ingredient("Frites", 2), ingredient("Sauce", 2)}),
                               component("Boisson", {ingredient("Cola", 1)})};
    WsServiceDispatchItem otherMenu = a;
    otherMenu.contenirIds = {"u4"};
    otherMenu.nomMenu = QStringLiteral("Soir");
    WsServiceDispatchItem notMenu = a;
    notMenu.contenirIds = {"u5"};
    notMenu.isMenu.reset();  // absent reads as false, unlike a menu
    WsServiceDispatchItem absentIngredients = a;
    absentIngredients.contenirIds = {"u6"};
    absentIngredients.component = {Component{.section = QStringLiteral("Plat")}};
    WsServiceDispatchItem emptyIngredients = absentIngredients;
    emptyIngredients.contenirIds = {"u7"};
    emptyIngredients.component = {component("Plat", {})};

    const WsServiceDispatch view = rebuildServiceDispatchView(
        snapshotOf({run(
            "t", "c", "x",
            {a, sameInOtherOrder, otherQuantity, otherMenu, notMenu, absentIngredients, emptyIngredients})}),
        kTournee);
    QList<QStringList> groups;
    for (const auto& item : view.readyNow->at(0).items) {
        groups << item.contenirIds;
    }
    // The seven lines give five groups. One more portion of fries, another menu name or no menu
    // flag is enough to separate lines, while absent and empty ingredients are the same.
    EXPECT_EQ(groups, (QList<QStringList>{{"u1", "u2"}, {"u3"}, {"u4"}, {"u5"}, {"u6", "u7"}}));
}

TEST(ServiceDispatchView, ByOrderMergesTheRunsOfAnOrder) {
    WsServiceDispatchTournee a =
        run("a", "c1", "2024-05-03T12:05:00.000Z", {line("burger", {"u1"}), line("burger", {"u2"})});
    a.numeroTable = 4;
    a.tableLabel = QStringLiteral("4");
    WsServiceDispatchItem beer = line("biere", {"u3"});
    beer.poste = QStringLiteral("bar");
    WsServiceDispatchTournee b = run("b", "c1", "2024-05-03T12:01:00.000Z", {line("burger", {"u9"}), beer});
    b.numeroTable = 5;
    b.tableLabel = QStringLiteral("5");
    b.tableIds = {"t5"};
    b.etaSeconds = 40;  // ready runs carry no estimate once merged
    WsServiceDispatchTournee other = run("o", "c2", "2024-05-03T12:03:00.000Z", {line("x", {"u5"})});

    // The two runs of c1 are sent with another order between them and the later one first, so
    // neither position nor sending order can explain the result.
    const WsServiceDispatch view = rebuildServiceDispatchView(snapshotOf({a, other, b}), kCommande);
    ASSERT_EQ(view.readyNow->size(), 2);
    const WsServiceDispatchTournee& merged = view.readyNow->at(0);  // sorted by first update
    EXPECT_EQ(merged.commandeId, QStringLiteral("c1"));
    // The runs are put in order of first update, 12:01 before 12:05, before their ids are joined.
    EXPECT_EQ(merged.tourneeId, QStringLiteral("b,a"));
    EXPECT_EQ(merged.firstUpdatedAt, QStringLiteral("2024-05-03T12:01:00.000Z"));
    EXPECT_EQ(merged.numeroTable, 5);  // the first run's
    EXPECT_EQ(merged.tableLabel, QStringLiteral("5"));
    EXPECT_EQ(merged.tableIds, QStringList({"t5"}));
    EXPECT_FALSE(merged.etaSeconds || merged.etaHuman || merged.sumPrepSeconds);
    // Lines of b, then of a; the same product in two runs stays two lines.
    QStringList lines;
    for (const auto& item : merged.items) {
        lines << item.tourneeId.value_or(QString()) + u':' + item.contenirIds.join(u'+');
    }
    // Gathering happens inside each run: the two burgers of a become one line, but the burger of b
    // stays apart because it comes from another run.
    EXPECT_EQ(lines, QStringList({"b:u9", "b:u3", "a:u1+u2"}));
    // Made again from the merged lines: one beer for the bar, and one burger from b plus two from
    // a for the kitchen.
    EXPECT_EQ(merged.counts, (WsServiceDispatchCounts{.bar = 1, .cuisine = 3}));
    EXPECT_EQ(view.readyNow->at(1).tourneeId, QStringLiteral("o"));
}

TEST(ServiceDispatchView, ByOrderGroupsRunsWithoutOrderAndOrdersByFirstUpdate) {
    const WsServiceDispatchTournee noOrder1 =
        run("n1", nullptr, "2024-05-03T12:10:00.000Z", {line("p", {"u1"})});
    const WsServiceDispatchTournee noOrder2 = run("n2", "", nullptr, {line("p", {"u2"})});
    const WsServiceDispatchTournee unknown =
        run("n3", "unknown", "2024-05-03T12:00:00.000Z", {line("p", {"u3"})});
    const WsServiceDispatchTournee dated = run("d", "c9", "2024-05-03T12:05:00.000Z", {line("p", {"u4"})});
    const WsServiceDispatchTournee undated = run("u", "c8", nullptr, {line("p", {"u5"})});

    // A null order id, an empty one and the text "unknown" all mean that there is no order.
    const WsServiceDispatch view =
        rebuildServiceDispatchView(snapshotOf({noOrder1, dated, noOrder2, undated, unknown}), kCommande);
    // The runs without order merge into one card, which loses the order id "unknown" too; runs
    // without a date sort first.
    EXPECT_EQ(tourneeIds(*view.readyNow), QStringList({"u", "n2,n3,n1", "d"}));
    const WsServiceDispatchTournee& anonymous = view.readyNow->at(1);
    EXPECT_FALSE(anonymous.commandeId);
    // The card takes the earliest date that is present. n2 has none and comes first among the ids,
    // but it does not make the card undated, which would have put it level with u at the front.
    EXPECT_EQ(anonymous.firstUpdatedAt, QStringLiteral("2024-05-03T12:00:00.000Z"));
    EXPECT_EQ(anonymous.items.size(), 3);
    EXPECT_FALSE(view.readyNow->at(0).firstUpdatedAt);
}

TEST(ServiceDispatchView, ByOrderReadySoonCardsGetAWaitingTime) {
    WsServiceDispatchTournee s1 =
        run("s1", "c1", "2024-05-03T12:00:00.000Z", {line("p", {"u1"})}, kLaneReadySoon);
    s1.etaSeconds = 120;
    s1.sumPrepSeconds = 300;
    WsServiceDispatchTournee s2 =
        run("s2", "c1", "2024-05-03T12:02:00.000Z", {line("p", {"u2"})}, kLaneReadySoon);
    s2.etaSeconds = 3720;
    WsServiceDispatchTournee s3 =
        run("s3", "c2", "2024-05-03T12:03:00.000Z", {line("p", {"u3"})}, kLaneReadySoon);

    const WsServiceDispatch view = rebuildServiceDispatchView(snapshotOf({}, {s1, s2, s3}), kCommande);
    ASSERT_EQ(view.readySoon->size(), 2);
    EXPECT_EQ(view.readySoon->at(0).lane, QStringLiteral("READY_SOON"));
    // The card waits for its slowest run: the longer of 120 and 3720 seconds, not their sum.
    // Preparation times are added, and the one missing from s2 counts as nothing.
    EXPECT_EQ(view.readySoon->at(0).etaSeconds, 3720);
    EXPECT_EQ(view.readySoon->at(0).sumPrepSeconds, 300);
    EXPECT_EQ(view.readySoon->at(0).etaHuman, QStringLiteral("~1h02"));
    // With no figures at all, the estimate and the preparation time become zero rather than
    // absent, and zero has its own text.
    EXPECT_EQ(view.readySoon->at(1).etaSeconds, 0);
    EXPECT_EQ(view.readySoon->at(1).sumPrepSeconds, 0);
    EXPECT_EQ(view.readySoon->at(1).etaHuman, QStringLiteral("< 1 min"));
}

TEST(ServiceDispatchView, AnyOtherModeIsTheViewByRun) {
    // Both runs belong to c1, so a view by order would show one card; two ids prove that the runs
    // were not merged.
    const WsServiceDispatch raw =
        snapshotOf({run("a", "c1", "1", {line("p", {"u1"})}), run("b", "c1", "2", {line("p", {"u2"})})});
    for (const QString& mode : {QStringLiteral("tournee"), QStringLiteral("commande"), QString()}) {
        EXPECT_EQ(tourneeIds(*rebuildServiceDispatchView(raw, mode).readyNow), QStringList({"a", "b"}));
    }
}

TEST(ServiceDispatchView, WaitingTimeTexts) {
    // Zero and below give the shortest text, and seconds are shown up to 59. From 60 on, minutes
    // are rounded up: 61 seconds give 2 minutes, and 3541 give 60, already written as one hour.
    // Minutes after the hour take two digits and are left out when zero: 3720 seconds are 62
    // minutes, "~1h02".
    const std::pair<qint64, const char*> rows[] = {
        {-5, "< 1 min"}, {0, "< 1 min"},  {1, "1 sec"},      {45, "45 sec"},  {59, "59 sec"},
        {60, "~1 min"},  {61, "~2 min"},  {3540, "~59 min"}, {3541, "~1h"},   {3600, "~1h"},
        {3720, "~1h02"}, {7260, "~2h01"}, {36000, "~10h"},   {4200, "~1h10"},
    };
    for (const auto& [seconds, text] : rows) {
        EXPECT_EQ(formatServiceEta(seconds), QString::fromUtf8(text)) << seconds;
    }
}

// A snapshot as the server sends it: order c1 has runs in both lists and twice in the ready list,
// around a run of c2; a run repeats its dish lines; first updates mix milliseconds and
// microseconds.
TEST(ServiceDispatchView, SnapshotWithRepeatedGroups) {
    // The runs without an order id take c1 from the top level; only x names its own order, c2.
    const WsServiceDispatch raw = readServiceDispatchSnapshot(Json::parse(R"({"commande_id":"c1",
      "a_courir":{"tournees":[
        {"tournee_id":"a","first_updated_at":"2025-01-06T11:00:00.123456Z","items":[
          {"produit_id":"p1","quantite":1,"contenir_ids":["u1"],"nom_client":"Ana","poste":"cuisine"},
          {"produit_id":"p2","quantite":1,"contenir_ids":["u2"],"poste":"BAR"},
          {"produit_id":"p1","quantite":2,"contenir_ids":["u3","u1"],"clients":["Bo","Ana"],"poste":"CUISINE"}]},
        {"tournee_id":"x","commande_id":"c2","first_updated_at":"2025-01-06T10:59:00Z","items":[
          {"produit_id":"p1","quantite":1,"contenir_ids":["u9"]}]},
        {"tournee_id":"b","first_updated_at":"2025-01-06T11:00:00.123Z","items":[
          {"produit_id":"p1","quantite":1,"contenir_ids":["u4"],"poste":"CUISINE"}]}]},
      "bientot_prets":{"tournees":[
        {"tournee_id":"s1","eta_seconds":3720,"sum_prep_seconds":60,"items":[]},
        {"tournee_id":"s2","eta_seconds":45,"sum_prep_seconds":30,"items":[]}]}})"));

    // By run: each run's lines gathered, the runs as sent.
    const WsServiceDispatch byRun = rebuildServiceDispatchView(raw, kTournee);
    EXPECT_EQ(tourneeIds(*byRun.readyNow), QStringList({"a", "x", "b"}));
    const WsServiceDispatchTournee& a = byRun.readyNow->at(0);
    ASSERT_EQ(a.items.size(), 2);
    // The two p1 lines join although their stations are written "cuisine" and "CUISINE".
    // Quantities give 1 + 2 = 3, and the repeated u1 is kept once.
    EXPECT_EQ(a.items[0].quantite, 3);
    EXPECT_EQ(a.items[0].contenirIds, QStringList({"u1", "u3"}));
    // Ana comes from the single name of the first line, Bo from the list of the second, where Ana
    // is already known.
    EXPECT_EQ(a.items[0].nomClient, QStringLiteral("Ana & Bo"));
    EXPECT_EQ(a.commandeId, QStringLiteral("c1"));  // from the top level

    // By order: c1's two ready runs are one card, b (123 ms) before a (123.456 ms).
    const WsServiceDispatch byOrder = rebuildServiceDispatchView(raw, kCommande);
    // These dates cannot be compared as plain text: after the shared ".123", the digit 4 sorts
    // before Z and would put a first. Comparing whole milliseconds would make them equal and leave
    // a first as well, as sent. The microseconds have to count.
    EXPECT_EQ(tourneeIds(*byOrder.readyNow), QStringList({"x", "b,a"}));
    const WsServiceDispatchTournee& c1 = byOrder.readyNow->at(1);
    EXPECT_EQ(c1.firstUpdatedAt, QStringLiteral("2025-01-06T11:00:00.123Z"));
    QStringList lines;
    for (const auto& item : c1.items) {
        lines << item.tourneeId.value_or(QString()) + u':' + item.contenirIds.join(u'+');
    }
    EXPECT_EQ(lines, QStringList({"b:u4", "a:u1+u3", "a:u2"}));
    // The kitchen has one unit from b and three from a; "BAR" in capitals counts for the bar.
    EXPECT_EQ(c1.counts, (WsServiceDispatchCounts{.bar = 1, .cuisine = 4}));
    // Lists are merged separately: c1 keeps one card among the ready runs and another among those
    // ready soon.
    ASSERT_EQ(byOrder.readySoon->size(), 1);
    // Neither run has a date, so they keep the order in which they were sent.
    EXPECT_EQ(byOrder.readySoon->at(0).tourneeId, QStringLiteral("s1,s2"));
    // The longer estimate comes first this time, which shows that the maximum is taken and not the
    // last value. Preparation gives 60 + 30 = 90.
    EXPECT_EQ(byOrder.readySoon->at(0).etaSeconds, 3720);
    EXPECT_EQ(byOrder.readySoon->at(0).sumPrepSeconds, 90);
    EXPECT_EQ(byOrder.readySoon->at(0).etaHuman, QStringLiteral("~1h02"));

    EXPECT_EQ(c1.counts.toString(), QStringLiteral("WsServiceDispatchCounts(bar: 1, cuisine: 4)"));
    // The frame has no date of its own, so the text says null; the start of the real text is
    // printed when the check fails.
    EXPECT_TRUE(byOrder.toString().startsWith(u"WsServiceDispatch(generatedAt: null, readyNow: ["))
        << byOrder.toString().left(60).toStdString();
    // Empty counter lists are written as [], which shows that the view has filled them.
    EXPECT_TRUE(byOrder.toString().contains(u", servedCounter: [], clickAndCollect: [], readySoon: ["));
}
