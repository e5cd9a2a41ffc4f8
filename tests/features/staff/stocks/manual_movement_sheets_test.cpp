// The manual stock entry and exit sheets over the stand-in back-end: the checks of typed numbers,
// the article picker, what is sent and how the server's refusals show.

#include "features/staff/stocks/sheets/manual_movement_sheets.h"
#include "features/staff/stocks/sheets/sortie_manuelle_item_picker_sheet.h"
#include "shared/components/labelled_field.h"
#include "stock_ledger_fixtures.h"

#include "core/utils/json_reader.h"
#include "platform/async/launch.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tavik::stocks {
namespace {

using namespace ledger_fixtures;
using test::StandInResponse;

// Drives the entry and exit sheets by clicks and typed text, with the back-end's answers
// registered by route before the press that needs them. The fixture launches the opening function
// as a coroutine and keeps its outcome in a shared holder, which stays empty while the sheet is
// up, then holds true for a recorded movement or false after a cancel. The tests go from refused
// input, read back from the fields, to the request the back-end received.
const QDateTime kSheetsNow(QDate(2026, 3, 10), QTime(14, 0), Qt::UTC);

InventoryItem farineT55() {
    // The fixture builds Qt's JSON and the model reads the type Json::parse returns, so the object
    // is written out as compact bytes and parsed again.
    return InventoryItem::fromJson(
        Json::parse(QJsonDocument(itemJson(u"a1"_s, u"Farine T55"_s, 12)).toJson(QJsonDocument::Compact)));
}

class ManualMovementSheetsTest : public test::StaffScreenTest {
  protected:
    void SetUp() override {
        test::StaffScreenTest::SetUp();
        start({PermissionCode::stockRead, PermissionCode::stockManage}, {1280, 800}, kSheetsNow);
        // The names matter to the picker test: "la" occurs in "Lait entier" and "Salade romaine"
        // but not in "Farine T55".
        backend.on("GET", "/inventory-items/",
                   StandInResponse::json(QJsonArray{itemJson(u"a1"_s, u"Farine T55"_s),
                                                    itemJson(u"a2"_s, u"Lait entier"_s, 8, u"L"_s),
                                                    itemJson(u"a3"_s, u"Salade romaine"_s, 6, u"u"_s)}));
        backend.on("GET", "/inventory-container-types/by-item/*", StandInResponse::json(QJsonArray{}));
    }
    // Opens a sheet as the movements page does; `result` gets what it closes with.
    ManualMovementSheet* openSheet(bool entree, std::optional<InventoryItem> item = {}) {
        // Each opening gets its own holder, and the coroutine keeps a copy of the pointer, so it
        // writes to the holder it started with even if result has since been replaced.
        result = std::make_shared<std::optional<bool>>();
        launch(w(), [this, entree, item, r = result]() -> QCoro::Task<> {
            auto opening = entree ? showEntreeManuelleSheet(w(), scope(), item)
                                  : showSortieManuelleSheet(w(), scope(), item);
            *r = co_await opening;
        });
        EXPECT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
        test::runEventsFor(std::chrono::milliseconds(300));
        // The cast gives null when the top modal holds another kind of content, which is why the
        // tests assert on the returned pointer first.
        return qobject_cast<ManualMovementSheet*>(topModal()->content());
    }
    // Flushing events once is enough for the checks made before sending. What depends on a server
    // answer has to be waited for after this returns.
    void press(ManualMovementSheet* sheet) {
        test::click(sheet->footer()->primaryButton());
        test::flushEvents();
    }
    std::shared_ptr<std::optional<bool>> result;
};

TEST_F(ManualMovementSheetsTest, AnExitChecksTypedNumbersPicksTheArticleAndIsRecorded) {
    backend.on("POST", "/stock-movements/sortie-manuelle",
               StandInResponse::json(movementJson(u"m9"_s, u"SORTIE_MANUELLE"_s, -2.5), 201));
    // The event loop runs between steps and may delete the sheet; a QPointer then turns null
    // instead of dangling.
    const QPointer<ManualMovementSheet> sheet = openSheet(false);
    ASSERT_NE(sheet, nullptr);
    // Without an article the warning shows, and under the article's box, whose message comes and
    // goes without moving the fields below.
    const auto quantityAt = [&] { return sheet->quantiteField()->mapTo(sheet, QPoint(0, 0)); };
    // Taken before the first press, while no message shows, and relative to the sheet, so a move
    // of the sheet itself would not count as a shift of the field.
    const QPoint before = quantityAt();
    press(sheet);
    EXPECT_TRUE(toasts().contains(u"Attention | Veuillez choisir un article"_s));
    EXPECT_EQ(test::findByName<QLabel>(sheet, u"manualArticleError"_s)->text(),
              u"Veuillez choisir un article"_s);
    // The quantity is still empty here, yet it carries no error: with no article chosen, only the
    // article is reported.
    EXPECT_FALSE(sheet->quantiteField()->error());
    EXPECT_EQ(quantityAt(), before);

    test::click(sheet->articleBox());
    ASSERT_TRUE(test::waitForText(w(), u"Salade romaine"_s));
    const QPointer picker = qobject_cast<SortieManuelleItemPickerSheet*>(topModal()->content());
    ASSERT_NE(picker, nullptr);
    // The spaces and capitals check that the search trims and ignores case: "  LA " has to act as
    // "la", found at the start of "Lait" and inside "Salade".
    test::typeText(picker->searchEdit(), u"  LA "_s);
    test::flushEvents();
    // The picker is tested for null on each turn because it could close while the wait runs
    // events.
    ASSERT_TRUE(test::waitUntil([&] { return picker && picker->shownCount() == 2; }));
    EXPECT_NE(test::findByText(picker, u"Salade romaine"_s), nullptr);
    EXPECT_NE(test::findByText(picker, u"Lait entier"_s), nullptr);
    EXPECT_EQ(test::findByText(picker, u"Farine T55"_s), nullptr);
    test::saveSnapshot(w(), u"stocks_article_picker"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::click(test::findByText(picker, u"Salade romaine"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        return test::findByName<QLabel>(sheet, u"manualArticleName"_s)->text() == u"Salade romaine"_s;
    }));
    EXPECT_EQ(test::findByName<QLabel>(sheet, u"manualArticleError"_s)->text(), QString());
    EXPECT_EQ(quantityAt(), before);

    // Numbers a double would take for infinity or NaN are refused like any other bad text.
    for (const QString& typed : {u"nan"_s, u"inf"_s, u"1e999"_s, u"0"_s, u"-1"_s, u"deux"_s}) {
        SCOPED_TRACE(typed.toStdString());
        ASSERT_TRUE(sheet) << "sheet went while the events ran";
        test::replaceText(sheet->quantiteField()->edit(), typed);
        press(sheet);
        EXPECT_EQ(sheet->quantiteField()->error(), u"Saisissez une quantité valide (supérieure à 0)"_s);
    }
    // The decimal comma is accepted: "2,5" leaves as the JSON number 2.5 in the request checked
    // below.
    test::replaceText(sheet->quantiteField()->edit(), u"2,5"_s);
    // Chosen by position, so adding or moving a reason ahead of it changes what this selects. This
    // reason makes the detail compulsory, as the new caption says.
    sheet->motifCombo()->setCurrentIndex(6);  // "Autre"
    EXPECT_EQ(sheet->detailField()->caption(), u"Précisez (obligatoire)"_s);
    // Three spaces count as no detail at all.
    test::replaceText(sheet->detailField()->edit(), u"   "_s);
    press(sheet);
    EXPECT_EQ(sheet->detailField()->error(), u"Précisez le motif"_s);
    // Eight presses so far, one without an article, six with a bad quantity and one with a blank
    // detail, and none reached the server.
    EXPECT_TRUE(backend.requests("POST", "/stock-movements/sortie-manuelle").isEmpty());

    test::replaceText(sheet->detailField()->edit(), u" Prêt au voisin "_s);
    press(sheet);
    ASSERT_TRUE(test::waitUntil([&] { return result->has_value(); }));
    // The first star goes through the shared pointer and the second through the optional, which
    // the wait above has shown to be filled.
    EXPECT_TRUE(**result);
    const QJsonObject sent = backend.lastRequest("POST", "/stock-movements/sortie-manuelle")->jsonObject();
    // Comparing the whole object also fails on an extra or missing key. The quantity goes out as
    // positive 2.5 although the recorded movement carries -2.5, and the detail has lost its outer
    // spaces.
    EXPECT_EQ(sent, (QJsonObject{{"inventory_item_id", "a3"},
                                 {"quantite", 2.5},
                                 {"motif", "AUTRE"},
                                 {"id_resto", "r1"},
                                 {"motif_detail", "Prêt au voisin"}}));
    EXPECT_TRUE(toasts().contains(u"Sortie enregistrée | Le stock a été mis à jour."_s));
}

TEST_F(ManualMovementSheetsTest, AnEntryShowsTheServersRefusalsWhereTheyBelong) {
    // The article is handed over at opening, so this test never goes through the picker.
    const QPointer<ManualMovementSheet> sheet = openSheet(true, farineT55());
    ASSERT_NE(sheet, nullptr);
    test::saveSnapshot(w(), u"stocks_entree_manuelle"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // A valid quantity is typed first, so the price is the only field left to refuse.
    test::replaceText(sheet->quantiteField()->edit(), u"3"_s);
    for (const QString& typed : {u"-1"_s, u"inf"_s, u"NaN"_s}) {
        SCOPED_TRACE(typed.toStdString());
        test::replaceText(sheet->prixField()->edit(), typed);
        press(sheet);
        EXPECT_EQ(sheet->prixField()->error(), u"Saisissez un prix valide (positif ou zéro)"_s);
    }
    test::replaceText(sheet->prixField()->edit(), u"1,20"_s);

    // The server's 422 names the faulty field at the end of "loc". Its "msg" must appear as it
    // stands under the quantity, though 3 passed the sheet's own check.
    backend.on("POST", "/stock-movements/entree-manuelle",
               StandInResponse::json(
                   QJsonObject{{"detail", QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "quantite"}},
                                                                 {"msg", "Quantité trop grande"},
                                                                 {"type", "value_error"}}}}},
                   422));
    press(sheet);
    ASSERT_TRUE(test::waitUntil([&] { return sheet && sheet->quantiteField()->error().has_value(); }));
    EXPECT_EQ(sheet->quantiteField()->error(), u"Quantité trop grande"_s);
    // A refusal tied to a field is shown there only, and the sheet's general message stays hidden.
    EXPECT_FALSE(test::findByName<QLabel>(sheet, u"manualGlobalError"_s)->isVisible());
    EXPECT_EQ(
        backend.lastRequest("POST", "/stock-movements/entree-manuelle")->jsonObject().value("prix_unitaire"),
        1.2);

    // Registering the route again replaces the 422. The next press sends the same values, so an
    // error left by the server must not block another try.
    backend.on("POST", "/stock-movements/entree-manuelle",
               StandInResponse::json(QJsonObject{{"detail", "x"}}, 404));
    press(sheet);
    // The text is the sheet's own for a 404, since the body's detail is only "x".
    ASSERT_TRUE(test::waitForText(sheet, u"Article introuvable."_s));
    // The footer has to leave its submitting state after a failure, or the user could not try
    // again.
    EXPECT_FALSE(sheet->footer()->isSubmitting());

    test::click(sheet->footer()->cancelButton());
    ASSERT_TRUE(test::waitUntil([&] { return result->has_value(); }));
    // Cancelling completes the opening function with false, even after failed attempts.
    EXPECT_FALSE(**result);
}

}  // namespace
}  // namespace tavik::stocks
