// The stock article page over the stand-in back-end: its figures and cards, the barcodes (add,
// collision, move, doubtful check digit), the containers, deletion, the active switch, a manual
// exit and what each right shows.

#include "features/staff/stocks/details_stock_page.h"
#include "features/staff/stocks/details_stock_page/utils/details_stock_text.h"
#include "features/staff/stocks/details_stock_page/widgets/details_stock_cards.h"
#include "features/staff/stocks/details_stock_page/widgets/details_stock_menu.h"
#include "features/staff/stocks/sheets/barcode_add_sheet.h"
#include "shared/components/labelled_field.h"
#include "stock_ledger_fixtures.h"

#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toggle_switch.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::stocks {
namespace {

using test::StandInResponse;

const QDateTime kDetailsNow(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC);

// With the default stock of 12 and an average price of 0.9, the page should show a value of 10,80
// €. The threshold of 5 lies below that stock, which gives the EN STOCK badge.
QJsonObject detailsItemJson(double stock = 12) {
    QJsonObject json = ledger_fixtures::itemJson(u"a1"_s, u"Farine T55"_s, stock);
    json.insert("seuil_reappro", 5);
    json.insert("prix_achat_moyen", 0.9);
    json.insert("fournisseur_prefere_nom", "Metro");
    return json;
}

// The container always belongs to article a1 and restaurant r1, matching the page that open
// builds.
QJsonObject detailsContainerJson(const QString& id, const QString& nom, double contenance, bool isDefault) {
    return QJsonObject{{"id", id},
                       {"nom", nom},
                       {"contenance", contenance},
                       {"is_default", isDefault},
                       {"inventory_item_id", "a1"},
                       {"id_resto", "r1"},
                       {"created_at", "2026-01-01T10:00:00Z"},
                       {"updated_at", "2026-01-01T10:00:00Z"}};
}

// The raw and normalised codes are the same here, so the page shows the same text whichever it
// uses.
QJsonObject detailsBarcodeJson(const QString& id, const QString& code) {
    return QJsonObject{{"id", id}, {"code_normalise", code}, {"code_brut", code}, {"symbologie", "EAN13"}};
}

// The detail is an object with a code, not a plain sentence. The page picks its own wording from
// that code, so "refusé" is not among the texts the tests expect.
QJsonObject detailsError(const QString& code) {
    return QJsonObject{{"detail", QJsonObject{{"code", code}, {"message", "refusé"}}}};
}

TEST(DetailsStockText, AverageAndMissingFigures) {
    StockWeeklyConsumption consumption{.labels = {u"S1"_s, u"S2"_s, u"S3"_s},
                                       .series = {StockChartSeries{.name = u"Conso"_s, .values = {1, 2, 4}}}};
    // (1 + 2 + 4) / 3 is 2.333…, and the function itself rounds it to 2.33: DOUBLE_EQ would not
    // accept the unrounded figure.
    EXPECT_DOUBLE_EQ(consommationMoyenne(consumption), 2.33);
    EXPECT_EQ(consommationMoyenneText(consumption, u"kg"_s),
              u"Moyenne : 2,33kg/sem. • 7 dernières semaines"_s);
    // Without any series the average is 0, not a division by zero.
    EXPECT_DOUBLE_EQ(consommationMoyenne({}), 0);
    // A missing figure shows a dash, so it cannot be mistaken for a real zero.
    EXPECT_EQ(nombreOuTiret(std::nullopt), u"—"_s);
    EXPECT_EQ(nombreOuTiret(12.5), u"12,5"_s);
}

class DetailsStockPageTest : public test::StaffScreenTest {
  protected:
    // The default rights allow everything these tests do; the rights test passes a smaller set.
    // The wait uses EXPECT because an ASSERT cannot be used in a function that returns a value.
    DetailsStockPage* open(PermissionSet permissions = {PermissionCode::stockRead,
                                                        PermissionCode::stockManage,
                                                        PermissionCode::productsManage},
                           QSize size = {1280, 800}) {
        start(std::move(permissions), size, kDetailsNow);
        auto* page = place(new DetailsStockPage(scope(), u"a1"_s));
        EXPECT_TRUE(test::waitForText(w(), u"Farine T55"_s));
        return page;
    }
    // Can be called again in mid-test with another stock to change what the next reload finds.
    void serve(double stock = 12) {
        backend.on("GET", "/inventory-items/a1", StandInResponse::json(detailsItemJson(stock)));
        backend.on("GET", "/stock-movements/by-item/a1",
                   StandInResponse::json(QJsonArray{ledger_fixtures::movementJson(u"m1"_s)}));
        backend.on("GET", "/stock-movements/bar-chart/weekly-consumption/a1",
                   StandInResponse::json(
                       QJsonObject{{"labels", QJsonArray{"S1", "S2", "S3"}},
                                   {"series", QJsonArray{QJsonObject{{"name", "Consommation"},
                                                                     {"values", QJsonArray{1, 2, 4}}}}}}));
        backend.on("GET", "/inventory-container-types/by-item/a1",
                   StandInResponse::json(QJsonArray{detailsContainerJson(u"c1"_s, u"Sac"_s, 25, true)}));
        backend.on("GET", "/inventory-items/a1/barcodes",
                   StandInResponse::json(QJsonArray{detailsBarcodeJson(u"b1"_s, u"3017620422003"_s)}));
    }
    // Types a code in the add sheet the barcodes card opens, and adds it.
    void addBarcode(const QString& code) {
        test::click(test::findByName<QWidget>(w(), u"barcodesAdd"_s));
        // Checking the type of the content, not just that a modal exists, avoids typing into some
        // other dialog that is still open.
        ASSERT_TRUE(test::waitUntil(
            [&] { return topModal() && qobject_cast<BarcodeAddSheet*>(topModal()->content()); }));
        // Guarded, because the sheet may go away while the events of the typing and the click run.
        const QPointer sheet = qobject_cast<BarcodeAddSheet*>(topModal()->content());
        test::typeText(sheet->findChild<QLineEdit*>(), code);
        test::clickText(sheet, u"Ajouter"_s);
    }
};

TEST_F(DetailsStockPageTest, ShowsTheArticlesCardsAndRecordsAManualExit) {
    serve();
    open();
    // The chart, containers and barcodes come from separate requests, so each is awaited by a text
    // of its own.
    ASSERT_TRUE(test::waitForText(w(), u"Moyenne : 2,33kg/sem. • 7 dernières semaines"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Contenance : 25 kg"_s));
    ASSERT_TRUE(test::waitForText(w(), u"3017620422003"_s));
    EXPECT_TRUE(test::findByText(w(), u"EN STOCK"_s));
    EXPECT_TRUE(test::findByText(w(), u"12 kg"_s));
    // The article has a threshold but no reorder quantity, hence the dash.
    EXPECT_TRUE(test::findByText(w(), u"Seuil 5 • Réappro —"_s));
    EXPECT_TRUE(test::findByText(w(), u"10,80 €"_s));  // 12 × 0,90
    EXPECT_TRUE(test::findByText(w(), u"Créer le produit de vente"_s));
    test::saveSnapshot(w(), u"details_stock_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    backend.on("POST", "/stock-movements/sortie-manuelle",
               StandInResponse::json(ledger_fixtures::movementJson(u"m9"_s, u"SORTIE_MANUELLE"_s, -2), 201));
    // Returns the count at the time of the call, so it serves both for the starting figures and,
    // further down, for the comparison after the exit.
    const auto before = [&](const char* path) { return backend.requests("GET", path).size(); };
    const qsizetype item = before("/inventory-items/a1");
    const qsizetype moves = before("/stock-movements/by-item/a1");
    const qsizetype chart = before("/stock-movements/bar-chart/weekly-consumption/a1");
    // The lower stock is registered before the exit is sent: 12 minus the 2 typed below leaves the
    // 10 that the reload must find.
    serve(10);
    test::click(test::findByName<QWidget>(w(), u"ficheSortieManuelle"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    test::runEventsFor(300ms);
    // Looks for the quantity field by name, then falls back to the first line edit. value(0) gives
    // null on an empty list, which the assertion below catches.
    auto* quantite = topModal()->content()->findChild<QLineEdit*>(u"sortieQuantite"_s);
    if (!quantite) {
        quantite = topModal()->content()->findChildren<QLineEdit*>().value(0);
    }
    ASSERT_NE(quantite, nullptr);
    test::typeText(quantite, u"2"_s);
    auto* footer = topModal()->content()->findChild<TavikSheetFooter*>();
    ASSERT_NE(footer, nullptr);
    test::click(footer->primaryButton());
    ASSERT_TRUE(backend.waitForRequests("POST", "/stock-movements/sortie-manuelle", 1));
    // A manual exit must refresh the article, its movements and the chart. Each count has to pass
    // its own starting figure, so the first load cannot satisfy the wait.
    ASSERT_TRUE(test::waitUntil([&] {
        return before("/inventory-items/a1") > item && before("/stock-movements/by-item/a1") > moves &&
               before("/stock-movements/bar-chart/weekly-consumption/a1") > chart;
    }));
    ASSERT_TRUE(test::waitForText(w(), u"10 kg"_s));
}

TEST_F(DetailsStockPageTest, BarcodeConflictsOfferToMoveTheCodeOrNameTheArticle) {
    serve();
    open();
    ASSERT_TRUE(test::waitForText(w(), u"3017620422003"_s));

    // Held by another article that can give it up: "Réassocier" moves it here.
    QJsonObject conflict = detailsError(u"BARCODE_ALREADY_ASSOCIATED"_s);
    // The article's name and the barcode id sit beside detail, not inside it.
    conflict.insert("existing_item_libelle", "Farine T65");
    conflict.insert("existing_barcode_id", "b7");
    backend.on("POST", "/inventory-items/a1/barcodes", StandInResponse::json(conflict, 409));
    backend.on("POST", "/inventory-items/barcodes/b7/reassign",
               StandInResponse::json(QJsonObject{{"warning", QJsonValue::Null}}));
    // Codes such as ABC-1 are not shaped like a GTIN, so the local check digit test lets them
    // through and the server's answer decides.
    addBarcode(u"ABC-1"_s);
    ASSERT_TRUE(
        test::waitForText(w(),
                          u"Ce code-barres est déjà associé à « Farine T65 ». Voulez-vous le réassocier à "
                          u"cet article ?"_s));
    test::saveSnapshot(w(), u"details_stock_reassocier"_s);
    test::clickText(topModal(), u"Réassocier"_s);
    ASSERT_TRUE(backend.waitForRequests("POST", "/inventory-items/barcodes/b7/reassign", 1));
    // The request must name the article that receives the code, a1, while b7 in the path names the
    // barcode that moves.
    const Json sent = Json::parse(backend.lastRequest("POST", "/inventory-items/barcodes/b7/reassign")->body);
    EXPECT_EQ(JsonView(sent)["inventory_item_id"].toString(), u"a1"_s);
    // Nothing follows the separator because this toast has a title and no message.
    ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(u"Code-barres réassocié | "_s); }));

    // Without an id: the article is named; without a label either: "un autre article".
    conflict.remove("existing_barcode_id");
    // Registered again because the earlier answer was built while the object still held the
    // barcode id. Without that id there is nothing to reassign, so a toast takes the place of the
    // question.
    backend.on("POST", "/inventory-items/a1/barcodes", StandInResponse::json(conflict, 409));
    addBarcode(u"ABC-2"_s);
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(u"Code déjà utilisé | Ce code-barres est déjà associé à « Farine T65 »."_s);
    }));
    backend.on("POST", "/inventory-items/a1/barcodes",
               StandInResponse::json(detailsError(u"BARCODE_ALREADY_ASSOCIATED"_s), 409));
    addBarcode(u"ABC-3"_s);
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(
            u"Code déjà utilisé | Ce code-barres est déjà associé à un autre article."_s);
    }));
    // The local check accepted ABC-4, so this warning can only come from the server's error code.
    backend.on("POST", "/inventory-items/a1/barcodes",
               StandInResponse::json(detailsError(u"BARCODE_INVALID_CHECKSUM"_s), 422));
    addBarcode(u"ABC-4"_s);
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(u"Erreur | Lecture douteuse (clé de contrôle invalide), re-scannez."_s);
    }));
}

TEST_F(DetailsStockPageTest, TheCardsSpeakTheNewUnitAfterAnEdit) {
    serve();
    // Replaces the plain barcode from serve with one tied to a container, so that the barcode row
    // shows a unit as well.
    backend.on("GET", "/inventory-items/a1/barcodes",
               StandInResponse::json(QJsonArray{QJsonObject{{"id", "b1"},
                                                            {"code_normalise", "3017620422003"},
                                                            {"code_brut", "3017620422003"},
                                                            {"container_nom", "Sac"},
                                                            {"container_contenance", 25}}}));
    DetailsStockPage* page = open();
    ASSERT_TRUE(test::waitForText(w(), u"Contenance : 25 kg"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Sac · 25 kg"_s));

    // Modifier, then the unit picker: litres.
    test::click(test::findByName<QWidget>(w(), u"detailsStockMenu"_s));
    ASSERT_TRUE(test::waitUntil([&] { return page->menu() && page->menu()->isVisible(); }));
    test::click(page->menu()->modifierButton());
    ASSERT_TRUE(
        test::waitUntil([&] { return topModal() && topModal()->findChild<QWidget*>(u"pickUnite"_s); }));
    // Remembers the edit dialog, because the unit picker opens on top of it. A different top modal
    // means the picker is open, and the same one again means that it has closed.
    const QPointer<QWidget> modal = topModal();
    test::click(modal->findChild<QWidget*>(u"pickUnite"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != modal; }));
    test::runEventsFor(250ms);
    ASSERT_TRUE(test::clickText(topModal()->content(), u"L"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == modal; }));
    // The codes in the dialog already speak the form's unit.
    EXPECT_TRUE(test::waitForText(modal, u"Sac · 25 L"_s));

    QJsonObject litres = detailsItemJson();
    litres.insert("unite", "L");
    // The answer to the edit has no body, so the new unit has to come from a fresh GET. That
    // answer is switched to litres before the form is submitted.
    backend.on("PUT", "/inventory-items/a1", StandInResponse::empty(204));
    backend.on("GET", "/inventory-items/a1", StandInResponse::json(litres));
    ASSERT_TRUE(test::clickText(modal, u"Modifier"_s));
    ASSERT_TRUE(backend.waitForRequests("PUT", "/inventory-items/a1", 1));
    // The container, the chart average and the barcode row come from other requests than the
    // article, yet each must follow its unit.
    EXPECT_TRUE(test::waitForText(w(), u"Contenance : 25 L"_s));
    EXPECT_TRUE(test::waitForText(w(), u"Unité de référence : L"_s));
    EXPECT_TRUE(test::waitForText(w(), u"Moyenne : 2,33L/sem. • 7 dernières semaines"_s));
    EXPECT_TRUE(test::waitForText(w(), u"Sac · 25 L"_s));
    // Also checks that no label with the old unit is left beside the new one.
    EXPECT_FALSE(test::findByText(w(), u"Contenance : 25 kg"_s));
}

TEST_F(DetailsStockPageTest, RefusalsLeaveThePageTheSwitchAndTheRowsAsTheServerHasThem) {
    serve();
    DetailsStockPage* page = open();
    ASSERT_TRUE(test::waitForText(w(), u"Contenance : 25 kg"_s));

    // Deleting a consumed article from the menu, at once: both refusals say so and the page stays.
    for (int status : {409, 422}) {
        backend.on("DELETE", "/inventory-items/a1",
                   StandInResponse::json(detailsError(u"ITEM_CONSUMED"_s), status));
        test::click(test::findByName<QWidget>(w(), u"detailsStockMenu"_s));
        ASSERT_TRUE(test::waitUntil([&] { return page->menu() && page->menu()->isVisible(); }));
        EXPECT_TRUE(page->menu()->modifierButton()->isEnabled());
        if (status == 409) {
            test::saveSnapshot(w(), u"details_stock_menu"_s);
        }
        test::click(page->menu()->supprimerButton());
        // The menu pointer is null once the menu has closed. Waiting for that keeps the second
        // pass from picking up the first pass's menu.
        ASSERT_TRUE(test::waitUntil([&] { return !page->menu(); }));
        ASSERT_TRUE(test::waitUntil(
            [&] { return toasts().contains(u"Impossible | Le produit a déjà été consommé."_s); }));
        // On the second pass the toast may still be there from the first, so the request count, 1
        // and then 2, is what shows that another deletion was sent.
        ASSERT_TRUE(test::waitUntil([&] {
            return backend.requests("DELETE", "/inventory-items/a1").size() == (status == 409 ? 1 : 2);
        }));
        // Leaves time for the page to go away, if it were going to, before checking that it is
        // still there.
        test::runEventsFor(50ms);
        EXPECT_TRUE(test::findByText(w(), u"Farine T55"_s));
    }
    // The two refusals below are silent, so the number of toasts must not move from here on.
    const qsizetype toastsBefore = toasts().size();

    // A refused switch springs back to where it was.
    backend.on("PATCH", "/inventory-items/a1/actif/false",
               StandInResponse::json(detailsError(u"REFUSED"_s), 403));
    const QPointer<ToggleSwitch> actif = page->ficheCard()->actifSwitch();
    // The switch has to start on: the click then asks for false, which is the path answered above.
    ASSERT_TRUE(actif->isChecked());
    test::click(actif);
    ASSERT_TRUE(backend.waitForRequests("PATCH", "/inventory-items/a1/actif/false", 1));
    ASSERT_TRUE(test::waitUntil([&] { return page->actifShown() == true; }));
    // Asked from the card again instead of through the earlier pointer, so the check holds even if
    // the card was rebuilt.
    EXPECT_TRUE(page->ficheCard()->actifSwitch()->isChecked());
    EXPECT_EQ(toasts().size(), toastsBefore);

    // A refused container deletion leaves its row.
    backend.on("DELETE", "/inventory-container-types/c1",
               StandInResponse::json(detailsError(u"USED"_s), 409));
    test::click(test::findByName<QWidget>(w(), u"contenantDelete"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    test::runEventsFor(300ms);
    test::clickText(topModal(), u"Confirmer"_s);
    ASSERT_TRUE(backend.waitForRequests("DELETE", "/inventory-container-types/c1", 1));
    // There is no change to wait for after a refusal, so the events run for a fixed time before
    // the row is checked.
    test::runEventsFor(100ms);
    EXPECT_TRUE(test::findByText(w(), u"Contenance : 25 kg"_s));
    EXPECT_EQ(toasts().size(), toastsBefore);
}

TEST_F(DetailsStockPageTest, RightsHideWhatTheUserMayNotDo) {
    serve();
    open({PermissionCode::stockRead}, {390, 844});
    // The data must be on screen first. Before it loads the buttons would be absent for everyone
    // and the checks below would prove nothing.
    ASSERT_TRUE(test::waitForText(w(), u"3017620422003"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Contenance : 25 kg"_s));
    for (const QString& name :
         {u"detailsStockMenu"_s, u"ficheSortieManuelle"_s, u"ficheEntreeManuelle"_s, u"ficheActif"_s,
          u"contenantsAdd"_s, u"contenantDelete"_s, u"barcodesAdd"_s, u"ficheCreerProduit"_s}) {
        auto* widget = test::findByName<QWidget>(w(), name);
        // A control the user has no right to may be either never created or merely hidden; both
        // count.
        EXPECT_TRUE(!widget || !widget->isVisible()) << name.toStdString();
    }
    EXPECT_FALSE(test::findByText(w(), u"Créer le produit de vente"_s));
    test::saveSnapshot(w(), u"details_stock_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(DetailsStockPageTest, BarcodesReloadAfterAFailureAndAreDeletedOnlyOnceConfirmed) {
    serve();
    // Replaces the barcode answer after serve, so this card fails while the rest of the page
    // loads.
    backend.on("GET", "/inventory-items/a1/barcodes", StandInResponse::json(detailsError(u"DOWN"_s), 409));
    open();
    ASSERT_TRUE(test::waitForText(w(), u"Impossible de charger les codes-barres."_s));
    backend.on("GET", "/inventory-items/a1/barcodes",
               StandInResponse::json(QJsonArray{detailsBarcodeJson(u"b1"_s, u"3017620422003"_s)}));
    // Clicks inside the barcode card's own error state, so a retry button elsewhere could not be
    // hit by mistake.
    test::clickText(test::findByName<QWidget>(w(), u"barcodesErrorState"_s), u"Réessayer"_s);
    ASSERT_TRUE(test::waitForText(w(), u"3017620422003"_s));

    // A confirmation dismissed from outside sends nothing; confirmed, the code goes.
    backend.on("DELETE", "/inventory-items/barcodes/b1", StandInResponse::empty(204));
    // Looks the button up at each call, since the rows may have been rebuilt between the two
    // deletions. Gives null when there is no row.
    auto deleteIcon = [&] {
        auto* tile = test::findByName<QWidget>(w(), u"barcodeRowTile"_s);
        return tile ? tile->findChild<QToolButton*>() : nullptr;
    };
    test::click(deleteIcon());
    ASSERT_TRUE(test::waitForText(w(), u"Supprimer ce code-barres ?"_s));
    // The dialog must have stopped moving before a click at a fixed position.
    ASSERT_TRUE(test::waitForAnimations(w()));
    // A point three pixels from the corner lies outside the dialog's content, so this dismisses it
    // without touching either button.
    QTest::mouseClick(topModal(), Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    // Closing the question this way must count as a no: no deletion may have been sent.
    EXPECT_TRUE(backend.requests("DELETE", "/inventory-items/barcodes/b1").isEmpty());
    // The empty list is registered before the confirmation, so that the reload after the deletion
    // finds no code.
    backend.on("GET", "/inventory-items/a1/barcodes", StandInResponse::json(QJsonArray{}));
    test::click(deleteIcon());
    ASSERT_TRUE(test::waitForText(w(), u"Supprimer ce code-barres ?"_s));
    test::runEventsFor(300ms);
    test::clickText(topModal(), u"Supprimer"_s);
    ASSERT_TRUE(backend.waitForRequests("DELETE", "/inventory-items/barcodes/b1", 1));
    ASSERT_TRUE(test::waitForText(w(), u"Aucun code-barres"_s));
    EXPECT_TRUE(toasts().contains(u"Code-barres supprimé | "_s));
}

}  // namespace
}  // namespace tavik::stocks
