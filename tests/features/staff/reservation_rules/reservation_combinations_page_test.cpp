// The table combinations page, its two sheets and the reservable tables page over the stand-in
// back-end.

#include "features/staff/reservations/config/pages/reservation_combinations_page.h"
#include "features/staff/reservations/config/pages/reservation_reservable_tables_page.h"
#include "features/staff/reservations/config/sheets/reservation_combination_create_sheet.h"
#include "features/staff/reservations/config/sheets/reservation_combination_suggestions_sheet.h"
#include "rules_screen_fixture.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toggle_switch.h"
#include "shared/widgets/gated_page.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace tavik::reservations::rules_test {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Builds one suggestion for two tables. The ids are "t" plus the number, so 4 and 7 give t4 and
// t7, and the capacity range is 5 to 6 whatever the tables.
QJsonObject suggestionJson(int a, int b) {
    return QJsonObject{{"table_ids", QJsonArray{QString("t%1").arg(a), QString("t%1").arg(b)}},
                       {"numeros", QJsonArray{a, b}},
                       {"cap_min_prop", 5},
                       {"cap_max_prop", 6},
                       {"distance", 1.5}};
}

// Shared set-up for the combinations tests. A test scripts the back-end's answers first, then
// opens the page, then waits for the text it needs, since rows arrive from a request. The page
// pointer is null until openCombinations has run, and comboSwitch relies on it.
class CombinationsScreensTest : public RulesScreenTest {
  protected:
    // Waits for the title and not for the list, so a test that needs rows waits for one of them
    // itself. The page sits behind a read gate; the manage right decides what can be changed in
    // it.
    ReservationCombinationsPage* openCombinations(PermissionSet permissions) {
        startRules(std::move(permissions));
        combinations = new ReservationCombinationsPage(container->scope());
        place(new GatedPage(container->scope(), PermissionCode::reservationRead, combinations));
        EXPECT_TRUE(test::waitForText(window.get(), u"Combinaisons de tables"_s));
        return combinations;
    }
    // Looks the switch up by name at each call and may give null. Callers ask again after events
    // have run instead of keeping the pointer.
    ToggleSwitch* comboSwitch(const QString& id) {
        return test::findByName<ToggleSwitch>(combinations, u"combinationSwitch_"_s + id);
    }
    // Two combinations, both switched on: c1 for tables 4 and 7, c2 for tables 12 and 14.
    void scriptCombinations() {
        backend.on("GET", "/reservations/combinations",
                   StandInResponse::json(
                       QJsonArray{rulesCombinationJson(u"c1"_s, u"Tables 4 + 7"_s, true, 4, 7),
                                  rulesCombinationJson(u"c2"_s, u"Tables 12 + 14"_s, true, 12, 14)}));
    }

    ReservationCombinationsPage* combinations = nullptr;
};

TEST_F(CombinationsScreensTest, ARefusedSwitchSpringsBackWithItsMessage) {
    scriptCombinations();
    openCombinations({PermissionCode::reservationRead, PermissionCode::reservationManage});
    ASSERT_TRUE(test::waitForText(combinations, u"T4 + T7 · 5 à 6 couverts"_s));
    test::saveSnapshot(window.get(), u"reservation_combinations_1280"_s);
    test::expectNothingClipped(window.get());
    window->resize(390, 844);
    // The new size must be laid out before the snapshot, or the picture would show the old layout.
    test::flushEvents();
    test::saveSnapshot(window.get(), u"reservation_combinations_390"_s);
    window->resize(1280, 900);

    // The 100 ms delay leaves time to see the switch off before the refusal arrives. With an
    // immediate answer the next wait could miss that state.
    backend.on(
        "PATCH", "/reservations/combinations/c1",
        StandInResponse::json(QJsonObject{{"detail", "x"}, {"code", "RESERVATION_COMBINATION_INVALID"}}, 409)
            .withDelay(100ms));
    test::click(comboSwitch(u"c1"_s));
    // The switch goes off at once, before the back-end has answered.
    ASSERT_TRUE(test::waitUntil([&] { return comboSwitch(u"c1"_s) && !comboSwitch(u"c1"_s)->isChecked(); }));
    ASSERT_TRUE(test::waitUntil([&] { return lastToast().has_value(); }));
    EXPECT_EQ(lastToast()->title, u"Erreur"_s);
    EXPECT_EQ(lastToast()->description, u"Combinaison de tables invalide."_s);
    // After the 409 the switch returns to on, the value the back-end still holds.
    ASSERT_TRUE(test::waitUntil([&] { return comboSwitch(u"c1"_s)->isChecked(); }));

    // Cancelling the delete confirmation sends nothing.
    test::click(test::findByName<QWidget>(combinations, u"combinationDelete_c2"_s));
    ASSERT_TRUE(test::waitUntil([&] { return modal() != nullptr; }));
    EXPECT_TRUE(test::findByText<QLabel>(modal(), u"Supprimer cette combinaison ?"_s));
    test::clickText(modal(), u"Annuler"_s);
    ASSERT_TRUE(test::waitUntil([&] { return modal() == nullptr; }));
    // Counted once the dialog has closed, so a request sent on closing would show up here.
    EXPECT_EQ(backend.count("DELETE", u"/reservations/combinations/c2"_s), 0);
}

// The same page opened with the read right alone: the gate lets it show, but the ways to change
// something are disabled or absent.
TEST_F(CombinationsScreensTest, WithoutTheManageRightNothingChanges) {
    // An empty array is a successful answer, so the page shows its empty state and not an error.
    backend.on("GET", "/reservations/combinations", StandInResponse::json(QJsonArray{}));
    openCombinations({PermissionCode::reservationRead});
    ASSERT_TRUE(test::waitForText(combinations, u"Aucune combinaison"_s));
    EXPECT_FALSE(test::findByName<QPushButton>(combinations, u"combinationsCreate"_s)->isEnabled());
    EXPECT_FALSE(test::findByName<QPushButton>(combinations, u"combinationsSuggestions"_s)->isEnabled());
    // The two header buttons stay visible but disabled, while the empty state's own shortcut is
    // not there at all.
    EXPECT_FALSE(test::findByText<QPushButton>(combinations, u"Voir les suggestions"_s));
    test::expectNothingClipped(window.get());
}

// Three suggestions are ticked and sent as three separate requests, of which the second fails. The
// two others must still be created, and one toast sums up the result.
TEST_F(CombinationsScreensTest, CreatesFromSuggestionsAndTellsAPartialFailure) {
    scriptCombinations();
    // The first two suggestions name the same tables as c1 and c2. The sheet still offers all
    // three.
    backend.on("GET", "/reservations/combinations/suggestions",
               StandInResponse::json(
                   QJsonArray{suggestionJson(4, 7), suggestionJson(12, 14), suggestionJson(1, 2)}));
    openCombinations({PermissionCode::reservationRead, PermissionCode::reservationManage});
    ASSERT_TRUE(test::waitForText(combinations, u"Tables 4 + 7"_s));
    test::click(test::findByName<QPushButton>(combinations, u"combinationsSuggestions"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return modal() && test::findByText<QLabel>(modal(), u"T12 + T14 · 6 pl."_s); }));
    // Boxes are named by their position in the answer, counted from 0.
    for (const QString& box : {u"suggestionBox_0"_s, u"suggestionBox_1"_s, u"suggestionBox_2"_s}) {
        test::click(test::waitForShown<QCheckBox>(modal(), box));
    }
    // The button's count follows the ticked boxes, so this also proves that the three clicks
    // landed.
    ASSERT_TRUE(test::waitForText(modal(), u"Créer (3)"_s));
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    test::saveSnapshot(window.get(), u"reservation_suggestions_sheet_1280"_s);
    test::expectNothingClipped(window.get());

    // The handler holds this counter by reference, so requests must be finished before the test
    // body ends.
    int posts = 0;
    backend.on("POST", "/reservations/combinations", [&posts](const test::RecordedRequest&) {
        // The counter rises before it is compared: requests 1 and 3 get a 201 and request 2 a 409.
        // A refusal in the middle shows that the batch goes on after a failure.
        return ++posts == 2
                   ? StandInResponse::json(
                         QJsonObject{{"detail", "x"}, {"code", "RESERVATION_COMBINATION_INVALID"}}, 409)
                   : StandInResponse::json(rulesCombinationJson(u"n"_s, u"Nouvelle"_s, true, 1, 2), 201);
    });
    test::clickText(modal(), u"Créer (3)"_s);
    ASSERT_TRUE(test::waitUntil([&] { return modal() == nullptr; }));
    ASSERT_TRUE(lastToast().has_value());
    EXPECT_EQ(lastToast()->title, u"2 créée(s), 1 en échec"_s);
    // The description carries the message of the request that failed.
    EXPECT_EQ(lastToast()->description, u"Combinaison de tables invalide."_s);
    EXPECT_EQ(backend.count("POST", u"/reservations/combinations"_s), 3);
    // One read when the page opens and one after the batch, not one per created combination.
    EXPECT_EQ(backend.count("GET", u"/reservations/combinations"_s), 2);
}

// Goes through the create sheet from picking on the map to the saved row: the offered tables, the
// proposed capacity, the limit of three tables, the local check and the request body.
TEST_F(CombinationsScreensTest, CreatesFromTablesPickedOnTheMap) {
    scriptCombinations();
    backend.on("GET", "/tables/map/r1", StandInResponse::json(rulesMapJson()));
    openCombinations({PermissionCode::reservationRead, PermissionCode::reservationManage});
    ASSERT_TRUE(test::waitForText(combinations, u"Tables 4 + 7"_s));
    test::click(test::findByName<QPushButton>(combinations, u"combinationsCreate"_s));
    // The sheet can open before its map has loaded, so the wait is for a table and not just for
    // the sheet.
    ASSERT_TRUE(test::waitUntil(
        [&] { return modal() && test::findByName<QWidget>(modal(), u"selectableTable_t4"_s); }));
    // A QPointer turns null if the sheet is deleted while events run, so the checks further down
    // fail cleanly instead of reading freed memory.
    const QPointer sheet =
        test::findByName<ReservationCombinationCreateSheet>(modal(), u"combinationCreateSheet"_s);
    // Counters and tables closed to booking are not offered.
    EXPECT_FALSE(test::findByName<QWidget>(sheet, u"selectableTable_k1"_s));
    EXPECT_FALSE(test::findByName<QWidget>(sheet, u"selectableTable_t9"_s));
    EXPECT_TRUE(test::findByText<QLabel>(sheet, u"Étage 1"_s));
    // Below two tables the button states the minimum; later, with enough tables picked, it reads
    // "Créer la combinaison".
    EXPECT_TRUE(test::findByText<QPushButton>(sheet, u"Créer (2 tables min)"_s));
    for (const QString& id : {u"t4"_s, u"t7"_s}) {
        test::click(test::waitForShown(sheet, u"selectableTable_"_s + id));
    }
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // The sheet fills in a capacity from the selection: 5 to 6 for T4 and T7, then 7 to 12 once
    // T12 joins.
    EXPECT_EQ(sheet->minField()->text(), u"5"_s);
    EXPECT_EQ(sheet->maxField()->text(), u"6"_s);
    EXPECT_TRUE(test::findByText<QLabel>(sheet, u"Combinaison : T4 + T7"_s));
    test::click(test::waitForShown(sheet, u"selectableTable_t12"_s));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_EQ(sheet->minField()->text(), u"7"_s);
    EXPECT_EQ(sheet->maxField()->text(), u"12"_s);
    test::click(test::waitForShown(sheet, u"selectableTable_t14"_s));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // The fourth table is refused: the selection stays at three and a toast tells the limit.
    EXPECT_EQ(sheet->selection().size(), 3);
    EXPECT_EQ(lastToast()->title, u"3 tables maximum"_s);
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    test::saveSnapshot(window.get(), u"reservation_create_sheet_1280"_s);
    test::expectNothingClipped(window.get());

    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // A minimum of 8 above a maximum of 6 is caught in the sheet, so no request leaves.
    test::replaceText(sheet->minField()->lineEdit(), u"8"_s);
    test::replaceText(sheet->maxField()->lineEdit(), u"6"_s);
    test::clickText(sheet, u"Créer la combinaison"_s);
    EXPECT_EQ(lastToast()->title, u"Capacité invalide"_s);
    EXPECT_EQ(backend.count("POST", u"/reservations/combinations"_s), 0);

    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // Both fields may be left empty. The request then carries no capacity keys at all, as the body
    // below shows.
    test::replaceText(sheet->minField()->lineEdit(), u""_s);
    test::replaceText(sheet->maxField()->lineEdit(), u""_s);
    backend.on("POST", "/reservations/combinations",
               StandInResponse::json(rulesCombinationJson(u"c3"_s, u"Tables 4 + 7 + 12"_s, true, 4, 7), 201));
    test::clickText(sheet, u"Créer la combinaison"_s);
    ASSERT_TRUE(test::waitUntil([&] { return modal() == nullptr; }));
    // The ids follow the order in which the tables were picked.
    EXPECT_EQ(backend.lastRequest("POST", u"/reservations/combinations"_s)->body,
              QByteArray(R"({"table_ids":["t4","t7","t12"]})"));
    EXPECT_EQ(lastToast()->title, u"Combinaison créée"_s);
    // The scripted list still holds just c1 and c2, so this row cannot come from reading the list
    // again.
    ASSERT_TRUE(test::waitForText(combinations, u"Tables 4 + 7 + 12"_s));
}

// Switches one table, which the back-end refuses, then turns all tables off in one request, which
// it accepts.
TEST_F(CombinationsScreensTest, ReservableTablesSwitchOneOrAll) {
    backend.on("GET", "/tables/map/r1", StandInResponse::json(rulesMapJson()));
    startRules({PermissionCode::reservationRead, PermissionCode::reservationManage});
    auto* page = new ReservationReservableTablesPage(container->scope());
    place(new GatedPage(container->scope(), PermissionCode::reservationManage, page));
    // Counters are listed on this page, unlike in the sheet that creates combinations.
    ASSERT_TRUE(test::waitForText(page, u"Comptoir N°2"_s));
    EXPECT_TRUE(test::findByText<QWidget>(page, u"Table N°7"_s));
    // Finds the switch anew at each call, so no pointer is kept across the events that an answer
    // sets off.
    const auto toggleOf = [&](const QString& id) {
        return test::findByName<ToggleSwitch>(page, u"reservableSwitch_"_s + id);
    };
    EXPECT_TRUE(toggleOf(u"t7"_s)->isChecked());  // unknown counts as bookable
    EXPECT_FALSE(toggleOf(u"t9"_s)->isChecked());
    test::saveSnapshot(window.get(), u"reservable_tables_1280"_s);
    test::expectNothingClipped(window.get());
    window->resize(390, 844);
    test::flushEvents();
    test::saveSnapshot(window.get(), u"reservable_tables_390"_s);
    window->resize(1280, 900);

    // This refusal has no code, just a detail text, so the message shown has to be chosen without
    // one.
    backend.on("PATCH", "/reservations/tables/reservable",
               StandInResponse::json(QJsonObject{{"detail", "x"}}, 409).withDelay(50ms));
    test::click(toggleOf(u"t7"_s));
    ASSERT_TRUE(test::waitUntil([&] { return lastToast().has_value(); }));
    EXPECT_EQ(lastToast()->description,
              u"Conflit avec l'état actuel des tables. Rafraîchissez et réessayez."_s);
    ASSERT_TRUE(test::waitUntil([&] { return toggleOf(u"t7"_s) && toggleOf(u"t7"_s)->isChecked(); }));
    // The body carries the wanted state, not the old one: t7 was on, so false is sent.
    EXPECT_EQ(backend.lastRequest("PATCH", u"/reservations/tables/reservable"_s)->body,
              QByteArray(R"({"table_id":"t7","is_reservable":false})"));

    backend.on("PATCH", "/reservations/tables/bulk-reservable", StandInResponse::empty(204));
    test::click(test::findByName<QPushButton>(page, u"reservableAllOff"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return backend.count("PATCH", u"/reservations/tables/bulk-reservable"_s) == 1; }));
    // The bulk request names every table of the list, including the counter k1 and t9, which was
    // already off.
    EXPECT_EQ(backend.lastRequest("PATCH", u"/reservations/tables/bulk-reservable"_s)->body,
              QByteArray(R"({"table_ids":["t4","t7","k1","t9","t12","t14"],"is_reservable":false})"));
    // Read as soon as the request has been counted, with no wait for another change on the page.
    for (const QString& id : {u"t4"_s, u"k1"_s, u"t14"_s}) {
        EXPECT_FALSE(toggleOf(id)->isChecked()) << id.toStdString();
    }
}

}  // namespace
}  // namespace tavik::reservations::rules_test
