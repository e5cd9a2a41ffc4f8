/*
 * Checks how a server frame in JSON becomes a dispatch snapshot, with one list of runs that are
 * ready and one of those ready soon. Single values are read leniently: numbers may come as text,
 * text as numbers, and an unreadable value falls back on the frame's top level, on zero or on
 * absence, depending on the field. The lists and objects that carry the structure are read
 * strictly, and one of the wrong kind makes the reader throw. Two helpers wrap a small piece of
 * JSON and return the single run or dish line read from it, so that most tests look at one level
 * only.
 */
#include <gtest/gtest.h>

#include "core/ws/dispatch/service_dispatch_snapshot_reader.h"
#include "dispatch_test_support.h"

#include <QDateTime>

using namespace tavik;
using dispatch_test::frame;

namespace {

// Uses EXPECT because the ASSERT macros need a function that returns void. When the list is empty,
// value(0) gives a default run instead of reading out of range, so the test fails without
// crashing.
WsServiceDispatchTournee onlyRun(const char* json) {
    const WsServiceDispatch s = readServiceDispatchSnapshot(frame(json));
    EXPECT_EQ(s.readyNow->size(), 1);
    return s.readyNow->value(0);
}

// Puts the line inside one run of the ready list, so it passes through the whole reader. The JSON
// text is held in a local variable because constData() points into it.
WsServiceDispatchItem onlyItem(const char* itemJson) {
    const QByteArray json = QByteArray(R"({"a_courir":{"tournees":[{"items":[)") + itemJson + "]}]}}";
    const WsServiceDispatchTournee run = onlyRun(json.constData());
    EXPECT_EQ(run.items.size(), 1);
    return run.items.value(0);
}

}  // namespace

TEST(ServiceDispatchSnapshotReader, FrameWithoutListsGivesTwoEmptyListsAndItsDate) {
    const WsServiceDispatch s =
        readServiceDispatchSnapshot(frame(R"({"event":"server_dispatch_and_eta","generated_at":0})"));
    // Zero is a valid date, the epoch in milliseconds, and must not be taken for a missing one.
    EXPECT_EQ(s.generatedAt, QStringLiteral("1970-01-01T00:00:00.000Z"));
    ASSERT_TRUE(s.readyNow && s.readySoon);
    EXPECT_TRUE(s.readyNow->isEmpty());
    EXPECT_TRUE(s.readySoon->isEmpty());
    // The reader leaves both counter lists absent; they are not the same as empty lists, which the
    // two lanes get.
    EXPECT_FALSE(s.servedCounter);
    EXPECT_FALSE(s.clickAndCollect);

    // Null counts as missing, both for a whole lane and for the list inside it. Other wrong kinds
    // are refused, as the last test shows.
    const WsServiceDispatch nulls =
        readServiceDispatchSnapshot(frame(R"({"a_courir":null,"bientot_prets":{"tournees":null}})"));
    EXPECT_TRUE(nulls.readyNow->isEmpty() && nulls.readySoon->isEmpty());
    EXPECT_FALSE(nulls.generatedAt);
}

TEST(ServiceDispatchSnapshotReader, LanesFollowTheirListsInOrder) {
    const WsServiceDispatch s = readServiceDispatchSnapshot(frame(R"({
        "a_courir": {"tournees": [{"tournee_id": "n1"}, 42, "pas un objet", "{\"tournee_id\": \"n2\"}", null]},
        "bientot_prets": {"tournees": [{"tournee_id": "s1"}]}})"));
    // Five entries give two runs: 42, the plain text and null are skipped without disturbing the
    // order of the others. The lane is set from the list a run was found in, as the runs
    // themselves carry none.
    ASSERT_EQ(s.readyNow->size(), 2);
    EXPECT_EQ(s.readyNow->at(0).tourneeId, QStringLiteral("n1"));
    EXPECT_EQ(s.readyNow->at(1).tourneeId, QStringLiteral("n2"));  // an object written as text
    EXPECT_EQ(s.readyNow->at(0).lane, QStringLiteral("READY_NOW"));
    ASSERT_EQ(s.readySoon->size(), 1);
    EXPECT_EQ(s.readySoon->at(0).lane, QStringLiteral("READY_SOON"));
}

TEST(ServiceDispatchSnapshotReader, RunsFallBackOnTheTopLevel) {
    struct Row {
        const char* json;
        std::optional<QString> commandeId, tableId, numeroCommande;
        std::optional<qint64> numeroTable, numeroTicket;
    };
    // Each field falls back separately. In the second row the order id is empty, the table id
    // null, the order number missing and "cinq" is not a number, so each takes the top value, with
    // 7 turned into text and "9" into a number. In the first row 11.8 is cut to 11.
    const Row rows[] = {
        // Own values win.
        {R"({"commande_id":"top","table_id":"T","numero_commande":7,"numero_table":3,"numero_ticket":"9",
             "a_courir":{"tournees":[{"commande_id":"c1","table_id":"t1","numero_commande":"12",
             "numero_table":"5","numero_ticket":11.8}]}})",
         "c1", "t1", "12", 5, 11},
        // Missing, empty or unreadable own values take the top level's.
        {R"({"commande_id":"top","table_id":"T","numero_commande":7,"numero_table":3,"numero_ticket":"9",
             "a_courir":{"tournees":[{"commande_id":"","table_id":null,"numero_table":"cinq"}]}})",
         "top", "T", "7", 3, 9},
        // Missing or empty on both sides: absent, not an empty text.
        {R"({"commande_id":"","a_courir":{"tournees":[{"commande_id":""}]}})", std::nullopt, std::nullopt,
         std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        const WsServiceDispatchTournee run = onlyRun(row.json);
        EXPECT_EQ(run.commandeId, row.commandeId);
        EXPECT_EQ(run.tableId, row.tableId);
        EXPECT_EQ(run.numeroCommande, row.numeroCommande);
        EXPECT_EQ(run.numeroTable, row.numeroTable);
        EXPECT_EQ(run.numeroTicket, row.numeroTicket);
    }
}

TEST(ServiceDispatchSnapshotReader, TableLabelsAndTableIds) {
    const WsServiceDispatch s = readServiceDispatchSnapshot(frame(R"({
        "table_label": " Salon ", "table_ids": "[\"a\",\"b\"]",
        "a_courir": {"tournees": [
            {"table_ids": [], "table_label": "   "},
            {"table_label": " T4 "},
            {"table_ids": "t9"},
            {"table_ids": null}]}})"));
    // An empty list is an answer and stops the fallback, while a missing or null one takes the top
    // level's ids, here a list written as JSON text. The plain text "t9" becomes a list of one.
    // Labels are trimmed first, so one made of spaces is empty and falls back too.
    const WsServiceDispatchTournees& runs = *s.readyNow;
    EXPECT_TRUE(runs[0].tableIds.isEmpty());  // names its tables: none
    EXPECT_EQ(runs[0].tableLabel, QStringLiteral("Salon"));
    EXPECT_EQ(runs[1].tableLabel, QStringLiteral("T4"));
    EXPECT_EQ(runs[1].tableIds, QStringList({"a", "b"}));
    EXPECT_EQ(runs[2].tableIds, QStringList({"t9"}));
    EXPECT_EQ(runs[3].tableIds, QStringList({"a", "b"}));

    const WsServiceDispatchTournee blank = onlyRun(R"({"table_label":"  ","a_courir":{"tournees":[{}]}})");
    EXPECT_FALSE(blank.tableLabel);
    EXPECT_TRUE(blank.tableIds.isEmpty());
}

TEST(ServiceDispatchSnapshotReader, CountsFlagsAndEstimates) {
    struct Row {
        const char* run;
        qint64 bar, cuisine;
    };
    // Upper and lower case keys are both read, the upper case one first: CUISINE 1 beats cuisine
    // 9, but a null BAR lets bar give 4. Decimals are cut, 2.7 to 2. Counts of the wrong kind give
    // zeros and do not refuse the frame.
    const Row counts[] = {
        {R"({"counts":{"bar":"3","CUISINE":2.7}})", 3, 2},
        {R"({"counts":{"BAR":null,"bar":4,"CUISINE":1,"cuisine":9}})", 4, 1},
        {R"({"counts":"{\"BAR\":5}"})", 5, 0},
        {R"({"counts":[1,2]})", 0, 0},
        {R"({})", 0, 0},
    };
    for (const Row& row : counts) {
        SCOPED_TRACE(row.run);
        const QByteArray json = QByteArray(R"({"a_courir":{"tournees":[)") + row.run + "]}}";
        const WsServiceDispatchTournee run = onlyRun(json.constData());
        EXPECT_EQ(run.counts.bar, row.bar);
        EXPECT_EQ(run.counts.cuisine, row.cuisine);
    }

    const WsServiceDispatchTournee run = onlyRun(R"({"a_courir":{"tournees":[{
        "eta_seconds": "90", "eta_human": "", "sum_prep_seconds": 600.9, "is_emporter": "Yes ",
        "items": [{}]}]}})");
    EXPECT_EQ(run.etaSeconds, 90);
    EXPECT_FALSE(run.etaHuman);
    EXPECT_EQ(run.sumPrepSeconds, 600);
    // The capital and the trailing space in "Yes " do not stop it from reading as true.
    EXPECT_EQ(run.isEmporter, true);
    EXPECT_EQ(run.items[0].isMenu, false);  // missing is_menu reads false...
    EXPECT_FALSE(
        onlyRun(R"({"a_courir":{"tournees":[{"is_emporter":null}]}})").isEmporter);  // ...is_emporter absent
    // Zero is an explicit false and stays apart from the absent flag that null gives.
    EXPECT_EQ(onlyRun(R"({"a_courir":{"tournees":[{"is_emporter":0}]}})").isEmporter, false);
}

TEST(ServiceDispatchSnapshotReader, ServerViewLinesWinOverItems) {
    // Presence decides, not content: an empty server view list hides the items, and only a null
    // one lets them through.
    EXPECT_TRUE(onlyRun(R"({"a_courir":{"tournees":[{"itemsServeurView":[],"items":[{"produit_id":"p"}]}]}})")
                    .items.isEmpty());
    EXPECT_EQ(onlyRun(R"({"a_courir":{"tournees":[{"itemsServeurView":null,"items":[{"produit_id":"p"}]}]}})")
                  .items.size(),
              1);
}

TEST(ServiceDispatchSnapshotReader, DishLineFields) {
    const WsServiceDispatchItem item = onlyItem(R"({
        "produit_id": 17, "nom_produit": "Burger", "poste": "cuisine", "is_menu": "1", "nom_menu": "Midi",
        "photo_url": "", "contenir_ids": "[\"u1\",\"u2\"]", "quantite": "2", "nom_client": "Ana",
        "clients": ["Ana", 7, null], "remarques": "sans oignon",
        "component": [{"section": "Sauce", "ingredients": [{"ingredient": "Mayo", "quantite": "2"}, "x",
                       {"quantite": 1.5}]}, "pas un objet", {}],
        "temps_preparation": 4.5, "temps_cuisson": "n/a", "pickup_code": "AB12"})");
    EXPECT_EQ(item.produitId, QStringLiteral("17"));
    EXPECT_EQ(item.nomProduit, QStringLiteral("Burger"));
    EXPECT_EQ(item.poste, QStringLiteral("cuisine"));
    EXPECT_EQ(item.isMenu, true);
    EXPECT_EQ(item.nomMenu, QStringLiteral("Midi"));
    EXPECT_FALSE(item.photoUrl);
    EXPECT_EQ(item.contenirIds, QStringList({"u1", "u2"}));
    EXPECT_EQ(item.quantite, 2);
    EXPECT_EQ(item.nomClient, QStringLiteral("Ana"));
    // The null customer is kept as an empty text, so the list still has three entries.
    EXPECT_EQ(item.clients, QStringList({"Ana", "7", ""}));
    EXPECT_EQ(item.remarques, QStringLiteral("sans oignon"));
    // The text entry is skipped, but the empty object counts as a component. Ingredients follow
    // the same rule: "x" disappears, and the one without a name stays with an empty name and 1.5
    // cut to 1.
    ASSERT_EQ(item.component.size(), 2);
    EXPECT_EQ(item.component[0].section, QStringLiteral("Sauce"));
    const QList<Ingredient> expected{{.ingredient = QStringLiteral("Mayo"), .quantite = 2},
                                     {.ingredient = QString(), .quantite = 1}};
    EXPECT_EQ(item.component[0].ingredients, expected);
    // Both fields are always filled.
    EXPECT_EQ(item.component[1].section, QString());
    EXPECT_EQ(item.component[1].ingredients, QList<Ingredient>());
    EXPECT_EQ(item.tempsPreparation, 4);
    // An unreadable time gives zero here and not an absent value.
    EXPECT_EQ(item.tempsCuisson, 0);
    EXPECT_EQ(item.pickupCode, QStringLiteral("AB12"));
    // These three are not part of what is read for a line; the view builder copies them from the
    // run.
    EXPECT_FALSE(item.tourneeId || item.tourneeFirstUpdatedAt || item.etaSeconds);

    const WsServiceDispatchItem empty = onlyItem("{}");
    EXPECT_EQ(empty.quantite, 0);
    EXPECT_EQ(empty.isMenu, false);
    EXPECT_TRUE(empty.contenirIds.isEmpty() && empty.clients.isEmpty() && empty.component.isEmpty());
    EXPECT_FALSE(empty.produitId || empty.nomClient || empty.pickupCode);
}

TEST(ServiceDispatchSnapshotReader, DatesBecomeUtcTexts) {
    struct Row {
        const char* value;  // JSON
        std::optional<QString> text;
    };
    // Digits beyond the sixth are cut, not rounded: .0000019 gives .000001. A space in place of
    // the T and a comma before the fraction are accepted. A number has to be whole milliseconds,
    // so 17.5 gives no date, and neither does true.
    const Row rows[] = {
        {"1714761727250", "2024-05-03T18:42:07.250Z"},
        {R"("2024-05-03T18:42:07.250Z")", "2024-05-03T18:42:07.250Z"},
        {R"("2024-05-03T20:42:07+02:00")", "2024-05-03T18:42:07.000Z"},
        // Microseconds are kept: six digits, three when they are zero.
        {R"("2024-05-03T18:42:07.250123Z")", "2024-05-03T18:42:07.250123Z"},
        {R"("2024-05-03T18:42:07.250123+00:00")", "2024-05-03T18:42:07.250123Z"},
        {R"("2024-05-03T18:42:07.250000Z")", "2024-05-03T18:42:07.250Z"},
        {R"("2024-05-03T18:42:07.0000019Z")", "2024-05-03T18:42:07.000001Z"},
        {R"("2024-05-03 18:42:07,5Z")", "2024-05-03T18:42:07.500Z"},
        {R"("hier")", std::nullopt},
        {"17.5", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        // The same value goes into the snapshot's date and a run's first update, so both fields
        // are held to the same rules.
        const QByteArray json = QByteArray(R"({"generated_at":)") + row.value +
                                R"(,"a_courir":{"tournees":[{"first_updated_at":)" + row.value + "}]}}";
        const WsServiceDispatch s = readServiceDispatchSnapshot(frame(json.constData()));
        EXPECT_EQ(s.generatedAt, row.text);
        EXPECT_EQ(s.readyNow->at(0).firstUpdatedAt, row.text);
    }

    // Without a zone: the device's local time.
    const QDateTime local(QDate(2024, 5, 3), QTime(18, 42, 7, 250), Qt::LocalTime);
    const WsServiceDispatch s =
        readServiceDispatchSnapshot(frame(R"({"generated_at":"2024-05-03T18:42:07.250123"})"));
    // QDateTime holds milliseconds only, so the expected text is built up to .250 and the
    // microseconds 123 are added by hand. Converting from local time keeps the check valid in
    // whatever zone the test runs.
    EXPECT_EQ(s.generatedAt, local.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + "123Z");
}

TEST(ServiceDispatchSnapshotReader, AListOrObjectOfAnotherKindRefusesTheFrame) {
    // One wrong container refuses the whole frame, however deep it lies. Text is not parsed at
    // these places, even when it holds "{}" or "[]", unlike a run or a list of unit ids written as
    // text.
    const char* frames[] = {
        R"({"a_courir":[]})",
        R"({"bientot_prets":"{}"})",
        R"({"a_courir":{"tournees":"[]"}})",
        R"({"a_courir":{"tournees":[{"items":{}}]}})",
        R"({"bientot_prets":{"tournees":[{"itemsServeurView":"[]"}]}})",
        R"({"a_courir":{"tournees":[{"items":[{"clients":"Ana"}]}]}})",
        R"({"a_courir":{"tournees":[{"items":[{"component":{"section":"x"}}]}]}})",
        R"({"a_courir":{"tournees":[{"items":[{"component":[{"ingredients":3}]}]}]}})",
    };
    for (const char* json : frames) {
        SCOPED_TRACE(json);
        EXPECT_THROW(readServiceDispatchSnapshot(frame(json)), JsonReadError);
    }
}
