/*
 * Checks the edits applied to a dispatch snapshot: taking served units out of its runs, moving an
 * order to another table, and linking or unlinking tables. Serving takes two steps, the unit ids
 * being read from a frame first and then handed to a function that returns a new list of runs. The
 * table edits change the snapshot they are given and return whether anything changed, so the tests
 * edit a copy and compare it with the untouched original. A transfer takes two calls with the same
 * arguments, and their result is checked together.
 */
#include <gtest/gtest.h>

#include "core/ws/dispatch/service_dispatch_served_patch.h"
#include "core/ws/dispatch/service_dispatch_table_transfer.h"
#include "dispatch_test_support.h"

#include <algorithm>

using namespace tavik;
using dispatch_test::frame;
using dispatch_test::line;
using dispatch_test::run;

namespace {

// A set has no stable order, so the ids are sorted before they meet an expected list. Digits come
// before letters, which is why "7" opens the first row.
QStringList sorted(const QSet<QString>& ids) {
    QStringList list(ids.cbegin(), ids.cend());
    std::sort(list.begin(), list.end());
    return list;
}

// Works on its own copy of the run. The label is the number as text and the id list holds just the
// run's table, the same state an unlinked table returns to in the link test.
WsServiceDispatchTournee atTable(WsServiceDispatchTournee t, qint64 numero, const char* tableId) {
    t.numeroTable = numero;
    t.tableId = QString::fromUtf8(tableId);
    t.tableLabel = QString::number(numero);
    t.tableIds = {QString::fromUtf8(tableId)};
    return t;
}

}  // namespace

TEST(ServedPatch, ServedIdsFromEveryKeyAndFromServedChanges) {
    struct Row {
        const char* frame;
        QStringList ids;
    };
    // Nested lists are flattened, a single text counts as a list of one, the number 7 becomes
    // text, and null and the empty text give no id. Among the changes, "servi", "Served" and
    // "SERVI_AU_COMPTOIR" all mean served, a change written as JSON text is parsed, and the bare 3
    // is skipped.
    const Row rows[] = {
        {R"({"served_ids":["a",["b",["c"]]],"servedIds":"d","ids_servis":[7],"contenir_ids":null,
             "contenirIds":["", "e"]})",
         {"7", "a", "b", "c", "d", "e"}},
        {R"({"changes":[{"status":"servi","id":"f"},{"statut_nom":"SERVI_AU_COMPTOIR","contenir_ids":["g","h"]},
             {"newStatus":"Served","ids":"i"},{"status":"PRET","id":"no"},{"id":"none"},
             "{\"etat\":\"SERVI\",\"contenirId\":\"j\"}", 3]})",
         {"f", "g", "h", "i", "j"}},
        // The first status present wins, even when another key would say served.
        {R"({"changes":[{"statut_nom":null,"statutNom":"PRET","status":"SERVI","id":"x"},
             {"statut_nom":null,"new_status":"SERVI","id":"y"}]})",
         {"y"}},
        {R"({"changes":"pas une liste","contenir_id":"not-a-top-level-key"})", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.frame);
        EXPECT_EQ(sorted(extractServedIds(frame(row.frame))), row.ids);
    }
}

TEST(ServedPatch, RemovesServedUnitsAndTrimsCustomers) {
    WsServiceDispatchItem three = line("burger", {"u1", "u2", "u3"}, {"Ana", "Bob", "Chloé"});
    three.nomClient = QStringLiteral("Ana & Bob & Chloé");
    WsServiceDispatchItem fewNames = line("frites", {"u4", "u5", "u6"}, {"Dan"});
    WsServiceDispatchItem beer = line("biere", {"u7", "u8"});
    beer.poste = QStringLiteral("Bar");
    beer.nomClient = QStringLiteral("Eve");
    WsServiceDispatchItem noIds = line("pain", {});
    noIds.quantite = 2;
    const WsServiceDispatchTournee kept = run("t1", "c1", "x", {three, fewNames, beer, noIds});
    const WsServiceDispatchTournee emptied = run("t2", "c2", "y", {line("cafe", {"u9"})});

    // u1 and u2 leave one burger, u4 leaves two portions of fries, u7 leaves one beer. u9 was the
    // only unit of the only line of t2.
    const WsServiceDispatchTournees out =
        applyServedToTournees({kept, emptied}, QSet<QString>{"u1", "u2", "u4", "u9", "u7"});
    ASSERT_EQ(out.size(), 1);  // t2 had nothing left
    const WsServiceDispatchTournee& t = out[0];
    ASSERT_EQ(t.items.size(), 4);

    EXPECT_EQ(t.items[0].contenirIds, QStringList({"u3"}));
    EXPECT_EQ(t.items[0].quantite, 1);
    // Names are cut from the end of the list down to the number of units left; they are not paired
    // with units. The third unit, u3, is the one that stays, yet the name kept is Ana, the first.
    // The joined name follows the shortened list.
    EXPECT_EQ(t.items[0].clients, QStringList({"Ana"}));
    EXPECT_EQ(t.items[0].nomClient, QStringLiteral("Ana"));

    EXPECT_EQ(t.items[1].quantite, 2);
    EXPECT_EQ(t.items[1].clients, QStringList({"Dan"}));  // not longer than what is left
    EXPECT_EQ(t.items[1].nomClient, QStringLiteral("Dan"));

    EXPECT_EQ(t.items[2].contenirIds, QStringList({"u8"}));
    EXPECT_EQ(t.items[2].nomClient, QStringLiteral("Eve"));  // no customers: its own name stays

    // A line without unit ids cannot have been named: it stays whole.
    EXPECT_EQ(t.items[3], noIds);

    // Counts are made again from what is left: one beer for the bar, then one burger, two fries
    // and two breads for the kitchen. The breads count by their quantity, as they have no unit
    // ids, and "Bar" is recognised in mixed case.
    EXPECT_EQ(t.counts, (WsServiceDispatchCounts{.bar = 1, .cuisine = 1 + 2 + 2}));
    EXPECT_EQ(t.tourneeId, kept.tourneeId);
}

TEST(ServedPatch, RunWithOnlyLinesWithoutIdsStays) {
    // An empty id list here does not mean that everything was served, so the run must not be
    // dropped as t2 was above.
    const WsServiceDispatchTournee onlyNoIds = run("t", "c", "x", {line("pain", {})});
    EXPECT_EQ(applyServedToTournees({onlyNoIds}, QSet<QString>{"u1"}).size(), 1);
}

TEST(TableTransfer, MovesTheRunsOfTheOrder) {
    WsServiceDispatch s;
    // Runs a and c belong to c1 but sit in different lists, while b shares their table and belongs
    // to c2. The transfer follows the order and not the table, so b has to come out equal to its
    // original.
    s.readyNow = WsServiceDispatchTournees{atTable(run("a", "c1", "x", {}), 3, "t3"),
                                           atTable(run("b", "c2", "x", {}), 3, "t3")};
    s.readySoon = WsServiceDispatchTournees{atTable(run("c", "c1", "x", {}), 3, "t3")};

    // Without a target table id: the number changes, the id stays, the room shows the number.
    WsServiceDispatch moved = s;
    EXPECT_TRUE(appliquerTransfertTableDispatch(moved, QStringLiteral("c1"), 8, std::nullopt));
    EXPECT_TRUE(withSalleApresTransfert(moved, QStringLiteral("c1"), 8, std::nullopt));
    // One run from each list. With the target's id unknown, the old t3 remains as the run's table
    // id but leaves the list of ids shown for the room.
    for (const auto& t : {moved.readyNow->at(0), moved.readySoon->at(0)}) {
        EXPECT_EQ(t.numeroTable, 8);
        EXPECT_EQ(t.tableId, QStringLiteral("t3"));
        EXPECT_EQ(t.tableLabel, QStringLiteral("8"));
        EXPECT_TRUE(t.tableIds.isEmpty());
    }
    EXPECT_EQ(moved.readyNow->at(1), s.readyNow->at(1));
    EXPECT_FALSE(moved.servedCounter);

    // With one: both change, and the room lists it.
    WsServiceDispatch withId = s;
    EXPECT_TRUE(appliquerTransfertTableDispatch(withId, QStringLiteral("c1"), 8, QStringLiteral("t8")));
    EXPECT_TRUE(withSalleApresTransfert(withId, QStringLiteral("c1"), 8, QStringLiteral("t8")));
    EXPECT_EQ(withId.readyNow->at(0).tableId, QStringLiteral("t8"));
    EXPECT_EQ(withId.readyNow->at(0).tableIds, QStringList({"t8"}));

    // Already there: nothing changes.
    WsServiceDispatch same = s;
    EXPECT_FALSE(appliquerTransfertTableDispatch(same, QStringLiteral("c1"), 3, QStringLiteral("t3")));
    EXPECT_FALSE(withSalleApresTransfert(same, QStringLiteral("c1"), 3, QStringLiteral("t3")));
    // An empty order id and an order without a run here match nothing, even though table 9 would
    // be a real change.
    EXPECT_FALSE(appliquerTransfertTableDispatch(same, QString(), 9, std::nullopt));
    EXPECT_FALSE(appliquerTransfertTableDispatch(same, QStringLiteral("c404"), 9, std::nullopt));
    EXPECT_EQ(same, s);
}

TEST(TableTransfer, TellsWhetherASnapshotAlreadyShowsTheTransfer) {
    WsServiceDispatch s;
    s.readyNow = WsServiceDispatchTournees{atTable(run("a", "c1", "x", {}), 8, "t8")};
    s.readySoon = WsServiceDispatchTournees{atTable(run("b", "c1", "x", {}), 8, "t8")};
    // True needs at least one run of the order, and all its runs in both lists on the new table.
    // The id is compared when one is given: nullopt accepts number 8 alone, while t9 is refused
    // although the number fits.
    EXPECT_TRUE(dispatchShowsTransfer(s, QStringLiteral("c1"), 8, QStringLiteral("t8")));
    EXPECT_TRUE(dispatchShowsTransfer(s, QStringLiteral("c1"), 8, std::nullopt));
    EXPECT_FALSE(dispatchShowsTransfer(s, QStringLiteral("c1"), 8, QStringLiteral("t9")));
    EXPECT_FALSE(dispatchShowsTransfer(s, QStringLiteral("c2"), 8, std::nullopt));  // not in it
    (*s.readySoon)[0].numeroTable = 3;
    EXPECT_FALSE(dispatchShowsTransfer(s, QStringLiteral("c1"), 8, std::nullopt));  // one run lags
}

TEST(TableLink, LinkedTablesShareALabelAndUnlinkedOnesGetTheirOwnBack) {
    WsServiceDispatch s;
    s.readyNow = WsServiceDispatchTournees{atTable(run("a", "c1", "x", {}), 1, "t1"),
                                           atTable(run("b", "c2", "x", {}), 2, "t2"),
                                           atTable(run("c", "c3", "x", {}), 3, "t3")};

    WsServiceDispatch linked = s;
    const TableLinkChange link{.primaryTableId = QStringLiteral("t1"),
                               .memberTableIds = {"t1", "t2"},
                               .removedTableIds = {},
                               .label = QStringLiteral("Groupe A")};
    EXPECT_TRUE(withSalleApresLien(linked, link));
    for (int i : {0, 1}) {
        EXPECT_EQ(linked.readyNow->at(i).tableLabel, QStringLiteral("Groupe A"));
        EXPECT_EQ(linked.readyNow->at(i).tableIds, QStringList({"t1", "t2"}));
    }
    // Table t3 is not a member of the group, so its run must not change at all.
    EXPECT_EQ(linked.readyNow->at(2), s.readyNow->at(2));
    EXPECT_FALSE(withSalleApresLien(linked, link));  // already so

    // Unlinking t2: its run finds its own number and id again; t1, still named by the group's
    // ids, too.
    WsServiceDispatch unlinked = linked;
    EXPECT_TRUE(withSalleApresLien(
        unlinked, TableLinkChange{.primaryTableId = QStringLiteral("t1"), .removedTableIds = {"t2"}}));
    EXPECT_EQ(unlinked.readyNow->at(1).tableLabel, QStringLiteral("2"));
    EXPECT_EQ(unlinked.readyNow->at(1).tableIds, QStringList({"t2"}));
    EXPECT_EQ(unlinked.readyNow->at(0).tableLabel, QStringLiteral("1"));
    EXPECT_EQ(unlinked.readyNow->at(0).tableIds, QStringList({"t1"}));

    // A run without number or id goes back to no label and no ids.
    WsServiceDispatch bare;
    // This run is found through t5 in its id list alone, since it has no table number or id of its
    // own to fall back on.
    WsServiceDispatchTournee anonymous = run("z", "c9", "x", {});
    anonymous.tableLabel = QStringLiteral("Groupe A");
    anonymous.tableIds = {"t5"};
    bare.readySoon = WsServiceDispatchTournees{anonymous};
    EXPECT_TRUE(withSalleApresLien(bare, TableLinkChange{.removedTableIds = {"t5"}}));
    EXPECT_FALSE(bare.readySoon->at(0).tableLabel);
    EXPECT_TRUE(bare.readySoon->at(0).tableIds.isEmpty());

    // Members without a label do not make a group.
    WsServiceDispatch noLabel = s;
    (*noLabel.readyNow)[2].tableLabel = QStringLiteral("Groupe B");
    // Without a label, t3 is treated like an unlinked table: "Groupe B" gives way to its own
    // number, which is why the call reports a change.
    EXPECT_TRUE(withSalleApresLien(noLabel, TableLinkChange{.memberTableIds = {"t3"}}));
    EXPECT_EQ(noLabel.readyNow->at(2).tableLabel, QStringLiteral("3"));
    EXPECT_EQ(noLabel.readyNow->at(2).tableIds, QStringList({"t3"}));
}
