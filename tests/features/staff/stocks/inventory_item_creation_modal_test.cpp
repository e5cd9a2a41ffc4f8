// The stock article modal over the stand-in back-end: suggestions from the product bank, the
// pickers, the checks, the save and the barcodes entered before the article exists.

#include "features/staff/stocks/sheets/inventory_item_creation_modal.h"
#include "features/staff/stocks/widgets/picker_field.h"
#include "shared/components/labelled_field.h"
#include "shared/components/toggle_switch.h"
#include "stock_modal_fixture.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::stocks {
namespace {

using test::StandInResponse;

// Takes the article modal from typing to the request that leaves it, including the suggestions,
// the pickers, the server's refusals and the barcodes sent once the article exists. openModal
// calls start itself, so a test registers the answers it needs first on the backend and replaces
// them later to play another reply. The search wait and the hiding of the suggestions follow the
// session's clock, which the tests move by hand, while sheets opening and answers arriving are
// waited for in real time. The helpers aim at the article form even when another sheet lies above
// it.
const QJsonObject kCoca{
    {"id", "p1"},
    {"libelle", "Coca-Cola 33cl"},
    {"unite", "u"},
    {"marque", "Coca-Cola"},
    {"tva_achat", QJsonObject{{"id", "t55"}, {"taux", 5.5}, {"libelle", "Réduit"}}},
    {"ligne_compte_achat", QJsonObject{{"id", "l607"}, {"numero", "607"}, {"libelle", "Achats"}}}};

class ArticleModalTest : public test_support::StockModalFixture {
  protected:
    // No article means creation, an article means editing. restoId is the session's restaurant,
    // and its default r1 is what ends up as id_resto in the created article.
    void openModal(std::optional<InventoryItem> article = std::nullopt,
                   std::optional<QString> restoId = u"r1"_s) {
        start(std::move(restoId));
        open([this, article] {
            return std::make_unique<InventoryItemCreationModal>(container->scope(), article);
        });
    }
    // Takes the overlay at index 0, which is the article form. top() would give the picker or the
    // barcode sheet whenever one is open above it.
    QWidget* modal() { return TavikModalOverlay::openIn(window.get()).value(0)->content(); }
    // Names are set on the inner line edit, so the field is reached through its parent. Gives null
    // when no line edit has that name.
    KitTextField* field(const QString& name) {
        auto* edit = test::findByName<QLineEdit>(modal(), name);
        return edit ? qobject_cast<KitTextField*>(edit->parentWidget()) : nullptr;
    }
    // Needs the field to exist. To check that a field is absent, search with findByName directly,
    // as the editing test does for the quantity.
    QLineEdit* edit(const QString& name) { return field(name)->lineEdit(); }
    PickerField* picker(const QString& name) { return test::findByName<PickerField>(modal(), name); }
    // Moves the session's clock, not real time, then handles the pending events so that whatever
    // the timers started has taken effect before the next line.
    void advance(std::chrono::milliseconds by) {
        session.clock->advance(by);
        test::flushEvents();
    }
    // Takes the chip's text, which may differ from the code shown afterwards, so it waits for the
    // placeholder to disappear instead of for a given value. It therefore suits a form where no
    // unit has been chosen yet.
    void chooseUnite(const QString& chip) {
        test::click(picker(u"pickUnite"_s));
        ASSERT_TRUE(test::waitUntil([&] { return openCount() == 2; }));
        test::runEventsFor(250ms);
        test::clickText(top(), chip);
        ASSERT_TRUE(test::waitUntil(
            [&] { return openCount() == 1 && picker(u"pickUnite"_s)->shownValue() != u"Sélectionnez"_s; }));
    }
    void pressPrimary(const QString& label = u"Créer"_s) { test::clickText(modal(), label); }
    QWidget* suggestions() { return test::findByName<QWidget>(modal(), u"banqueSuggestions"_s); }
};

TEST_F(ArticleModalTest, ASuggestionFillsTheFormThenTheArticleIsCreated) {
    backend.on("GET", "/banque/produits", StandInResponse::json(QJsonArray{kCoca}));
    backend.on("POST", "/inventory-items/", StandInResponse::json(QJsonObject{{"id", "a9"}}, 201));
    openModal();
    EXPECT_TRUE(test::findByText<QLabel>(modal(), u"Ajouter un ingrédient au catalogue"_s));
    EXPECT_EQ(edit(u"articleQuantite"_s)->text(), u"0"_s);
    for (const QString& name :
         {u"pickUnite"_s, u"pickLigneStock"_s, u"pickLigneAchat"_s, u"pickTva"_s, u"pickFournisseur"_s}) {
        EXPECT_EQ(picker(name)->shownValue(), u"Sélectionnez"_s) << name.toStdString();
    }
    EXPECT_TRUE(test::findByName<ToggleSwitch>(modal(), u"articleActif"_s)->isChecked());
    test::saveSnapshot(window.get(), u"stocks_article_modal"_s);
    test::expectNothingClipped(window.get());

    // One character never searches; typing on restarts the wait.
    test::typeText(edit(u"articleLibelle"_s), u"C"_s);
    // Longer than the 250 ms the search waits for, so it is the length of the text and not the
    // delay that prevents a request here.
    advance(300ms);
    test::typeText(edit(u"articleLibelle"_s), u"o"_s);
    advance(200ms);
    test::typeText(edit(u"articleLibelle"_s), u"c"_s);
    // 400 ms have passed since the "o" but only 200 since the "c". No request yet proves that each
    // key restarts the wait instead of letting the first one run out.
    advance(200ms);
    EXPECT_TRUE(backend.requests().isEmpty());
    // Brings the time since the last key to 250 ms. The wait therefore ends after more than 200
    // and at most 250 ms.
    advance(50ms);
    ASSERT_TRUE(backend.waitForRequests("GET", "/banque/produits", 1));
    // A single search with the whole text: neither "C" nor "Co" was sent on its own.
    EXPECT_EQ(backend.lastRequest("GET", "/banque/produits")->queryItem("search"), u"Coc"_s);
    ASSERT_TRUE(test::waitUntil([&] { return suggestions()->isVisible(); }));
    EXPECT_TRUE(test::findByText<QLabel>(suggestions(), u"Coca-Cola · u"_s));
    test::runEventsFor(100ms);
    test::saveSnapshot(window.get(), u"stocks_article_suggestions"_s);
    test::expectNothingClipped(window.get());

    // The click must fill every field the product has a value for, in one go. The product has a
    // purchase account line but no stock one, so that picker is expected to keep its placeholder.
    test::click(test::findByName<QPushButton>(suggestions(), u"banqueSuggestion"_s));
    EXPECT_EQ(edit(u"articleLibelle"_s)->text(), u"Coca-Cola 33cl"_s);
    EXPECT_FALSE(suggestions()->isVisible());
    EXPECT_EQ(picker(u"pickUnite"_s)->shownValue(), u"u"_s);
    EXPECT_EQ(picker(u"pickTva"_s)->shownValue(), u"Réduit 5,5%"_s);
    EXPECT_EQ(picker(u"pickLigneAchat"_s)->shownValue(), u"607"_s);
    EXPECT_EQ(picker(u"pickLigneStock"_s)->shownValue(), u"Sélectionnez"_s);
    // Filling the label from the suggestion searched nothing more.
    advance(500ms);
    // The label changed through code, not typing. After twice the search wait the count is still
    // the one from before the click.
    EXPECT_EQ(backend.requests("GET", "/banque/produits").size(), 1);

    test::replaceText(edit(u"articleQuantite"_s), u"2,5"_s);
    test::replaceText(edit(u"articleReappro"_s), u"24"_s);
    // The switch starts on, so this click is what makes the body say "actif":false.
    test::click(test::findByName<ToggleSwitch>(modal(), u"articleActif"_s));
    pressPrimary();
    ASSERT_TRUE(test::waitUntil([&] { return *closed; }));
    // Commas become decimal points, and the pickers send identifiers while showing labels. Fields
    // left empty, such as the threshold and the supplier, have no key at all instead of a null.
    EXPECT_EQ(backend.lastRequest("POST", "/inventory-items/")->body,
              R"({"libelle":"Coca-Cola 33cl","unite":"u","quantite_stock":2.5,"actif":false,"id_resto":"r1",)"
              R"("quantite_reappro":24.0,"id_tva_achat":"t55","id_ligne_compte_achat":"l607"})");
    EXPECT_EQ(toasts(), QStringList{u"Produit créé | Le produit a été ajouté au catalogue"_s});
}

TEST_F(ArticleModalTest, LeavingTheLabelHidesTheSuggestionsAfterAWhile) {
    backend.on("GET", "/banque/produits", StandInResponse::json(QJsonArray{kCoca}));
    openModal();
    // The hiding starts when the label loses the focus, so the label must really have it first.
    // The two ASSERT checks on hasFocus keep the timing below from being judged on a focus that
    // never moved.
    edit(u"articleLibelle"_s)->setFocus();
    test::typeText(edit(u"articleLibelle"_s), u"Co"_s);
    advance(250ms);
    ASSERT_TRUE(test::waitUntil([&] { return suggestions()->isVisible(); }));
    ASSERT_TRUE(edit(u"articleLibelle"_s)->hasFocus());
    edit(u"articleSeuil"_s)->setFocus();
    test::flushEvents();
    ASSERT_FALSE(edit(u"articleLibelle"_s)->hasFocus());
    advance(200ms);
    // Still visible after 200 ms and gone after 250, so the delay lies between the two. A change
    // to it must be matched by these steps.
    EXPECT_TRUE(suggestions()->isVisible());
    advance(50ms);
    EXPECT_FALSE(suggestions()->isVisible());
}

TEST_F(ArticleModalTest, TheFieldsAreCheckedBeforeAnythingIsSent) {
    openModal();
    struct Case {
        QString name;
        QString text;
        QString message;
    };
    // Quantity and threshold differ on purpose: an empty quantity is an error, while the threshold
    // and the reorder quantity may stay blank and accept 0. Each has its own wording for a
    // negative number.
    const QList<Case> cases{
        {u"articleLibelle"_s, u"   "_s, u"Libellé requis"_s},
        {u"articleQuantite"_s, u""_s, u"Quantité requise"_s},
        {u"articleQuantite"_s, u"abc"_s, u"Valeur numérique invalide"_s},
        {u"articleQuantite"_s, u"-1"_s, u"La quantité ne peut pas être négative"_s},
        {u"articleSeuil"_s, u"-1"_s, u"Doit être un nombre positif ou nul."_s},
        {u"articleSeuil"_s, u"x"_s, u"Doit être un nombre."_s},
        {u"articleReappro"_s, u"-0,5"_s, u"Doit être un nombre positif ou nul."_s},
    };
    for (const Case& c : cases) {
        // Every round puts the four fields back to valid values before spoiling one, so the
        // message can only come from the field named in the case. Without this the errors of
        // earlier rounds would remain.
        test::replaceText(edit(u"articleLibelle"_s), u"Farine"_s);
        test::replaceText(edit(u"articleQuantite"_s), u"0"_s);
        test::replaceText(edit(u"articleSeuil"_s), u""_s);
        test::replaceText(edit(u"articleReappro"_s), u""_s);
        test::replaceText(edit(c.name), c.text);
        pressPrimary();
        EXPECT_EQ(field(c.name)->error(), c.message) << c.name.toStdString() << " " << c.text.toStdString();
    }
    test::saveSnapshot(window.get(), u"stocks_article_modal_errors"_s);
    test::expectNothingClipped(window.get());
    // A valid form without a unit is not sent either.
    test::replaceText(edit(u"articleReappro"_s), u""_s);
    pressPrimary();
    EXPECT_EQ(field(u"articleReappro"_s)->error(), std::nullopt);
    // The unit is checked after the fields and reported by toast, not under the picker. Exactly
    // one toast also shows that the seven refused presses before it were silent.
    EXPECT_EQ(toasts(), QStringList{u"Attention | Veuillez choisir une unité"_s});
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(ArticleModalTest, ARefusedSaveKeepsTheDialogWithItsMessages) {
    // The end of each loc names the field, and the messages must land under the matching inputs.
    // The "Value error, " prefix is removed before display, leaving "Déjà pris".
    const QJsonObject invalid{
        {"detail",
         QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "libelle"}}, {"msg", "Value error, Déjà pris"}},
                    QJsonObject{{"loc", QJsonArray{"body", "seuil_reappro"}}, {"msg", "Trop grand"}}}}};
    backend.on("POST", "/inventory-items/", StandInResponse::json(invalid, 422));
    openModal();
    test::typeText(edit(u"articleLibelle"_s), u"Farine"_s);
    test::typeText(edit(u"articleSeuil"_s), u"1000"_s);
    // Without a unit the modal would stop at its own check and the server's refusal would never be
    // reached.
    chooseUnite(u"kg"_s);
    pressPrimary();
    ASSERT_TRUE(test::waitUntil([&] { return !toasts().isEmpty(); }));
    // The toast stays general because the details are shown under the two fields, so the user can
    // correct them without losing what was typed.
    EXPECT_EQ(toasts(), QStringList{u"Erreur | Une erreur est survenue"_s});
    EXPECT_EQ(field(u"articleLibelle"_s)->error(), u"Déjà pris"_s);
    EXPECT_EQ(field(u"articleSeuil"_s)->error(), u"Trop grand"_s);
    EXPECT_FALSE(*closed);
    EXPECT_EQ(edit(u"articleLibelle"_s)->text(), u"Farine"_s);

    // For a 403 the server's own "Interdit" is not shown. The modal uses its fixed sentence,
    // unlike the 409 further down, whose message is quoted.
    backend.on("POST", "/inventory-items/", StandInResponse::json(QJsonObject{{"detail", "Interdit"}}, 403));
    pressPrimary();
    ASSERT_TRUE(test::waitUntil([&] { return toasts().size() == 2; }));
    EXPECT_EQ(toasts().last(), u"Erreur | Action non autorisée"_s);
    // The next save starts without the server's field messages.
    EXPECT_EQ(field(u"articleLibelle"_s)->error(), std::nullopt);

    // A name another article holds: said in the toast and under the name, until it is changed.
    backend.on("POST", "/inventory-items/",
               StandInResponse::json(
                   QJsonObject{{"detail", QJsonObject{{"code", "ARTICLE_DEJA_EXISTANT"},
                                                      {"message", "Un article porte déjà ce nom."}}}},
                   409));
    pressPrimary();
    ASSERT_TRUE(test::waitUntil([&] { return toasts().size() == 3; }));
    EXPECT_EQ(toasts().last(), u"Erreur | Un article porte déjà ce nom."_s);
    EXPECT_EQ(field(u"articleLibelle"_s)->error(), u"Un article porte déjà ce nom."_s);
    // One typed character is enough to remove the message, since the name it spoke of is no longer
    // the one in the field.
    test::typeText(edit(u"articleLibelle"_s), u"s"_s);
    EXPECT_EQ(field(u"articleLibelle"_s)->error(), std::nullopt);
}

TEST_F(ArticleModalTest, PendingBarcodesAreAttachedAndFailuresReported) {
    backend.on("POST", "/inventory-items/", StandInResponse::json(QJsonObject{{"id", "a9"}}, 201));
    // Three answers used in order, one per code. The refusal is in the middle so that the third
    // request shows whether the modal carries on after a failure.
    backend.onSequence(
        "POST", "/inventory-items/a9/barcodes",
        {StandInResponse::json(QJsonObject{}), StandInResponse::json(QJsonObject{{"detail", "x"}}, 409),
         StandInResponse::json(QJsonObject{})});
    openModal();
    EXPECT_TRUE(test::findByText<QLabel>(
        modal(),
        u"Aucun code-barres. Ajoutez celui de la bouteille et celui du carton pour les reconnaître au scan."_s));
    // Returns when the add sheet has closed, which also happens for a code already listed. The
    // internal box must be ticked before Ajouter, because the check of the code runs on that
    // press.
    const auto addCode = [&](const QString& code, bool interne = false) {
        test::click(test::findByName<QPushButton>(modal(), u"pendingBarcodeAdd"_s));
        ASSERT_TRUE(test::waitUntil([&] { return openCount() == 2; }));
        test::runEventsFor(250ms);
        test::typeText(test::findByName<QLineEdit>(top(), u"barcodeCode"_s), code);
        if (interne) {
            test::click(test::findByName<QCheckBox>(top(), u"codeInterne"_s));
        }
        test::clickText(top(), u"Ajouter"_s);
        ASSERT_TRUE(test::waitUntil([&] { return openCount() == 1; }));
        test::runEventsFor(50ms);
    };
    addCode(u"96385074"_s);
    // The add sheet refuses this code for its check digit unless it is marked as internal, hence
    // the second argument.
    addCode(u"4006381333932"_s, true);
    addCode(u"ETIQ-1"_s);
    // The same code left-padded is the same code.
    addCode(u"0000096385074"_s);
    ASSERT_TRUE(test::waitUntil([&] { return !toasts().isEmpty(); }));
    EXPECT_EQ(toasts(), QStringList{u"Code déjà saisi | Ce code-barres est déjà dans la liste."_s});
    // Four entries give three rows, since the padded repeat was turned away with a toast and not
    // added.
    EXPECT_EQ(modal()->findChildren<QWidget*>(u"barcodeRowTile"_s).size(), 3);
    EXPECT_TRUE(test::findByText<QLabel>(modal(), u"Unité de base"_s));
    test::saveSnapshot(window.get(), u"stocks_article_pending_barcodes"_s);
    test::expectNothingClipped(window.get());

    test::typeText(edit(u"articleLibelle"_s), u"Biere"_s);
    chooseUnite(u"L"_s);
    pressPrimary();
    ASSERT_TRUE(test::waitUntil([&] { return *closed; }));
    // The path contains a9, so the codes can only be sent after the creation has answered with the
    // article's identifier. All three are tried although the second is refused.
    EXPECT_EQ(backend.requests("POST", "/inventory-items/a9/barcodes").size(), 3);
    // The second request belongs to the internal code and carries "manual": true, so the choice
    // made in the sheet reaches the server.
    EXPECT_EQ(backend.requests("POST", "/inventory-items/a9/barcodes").value(1).jsonObject(),
              (QJsonObject{{"code", "4006381333932"}, {"manual", true}}));
    // The first toast is the one about the repeated code and is skipped. The creation is still
    // announced as a success, and only the refused code is named afterwards.
    EXPECT_EQ(toasts().mid(1),
              (QStringList{u"Produit créé | Le produit a été ajouté au catalogue"_s,
                           u"Codes-barres non enregistrés | 1 code(s) non ajouté(s) : 4006381333932. "
                           u"Ajoutez-les depuis la fiche de l'article."_s}));
}

TEST_F(ArticleModalTest, WhenTheNewArticleCannotBeFoundTheCodesAreReportedLost) {
    // The creation succeeds but its answer has no body, so no identifier is known. The list of
    // articles is empty too, which leaves nothing to attach the code to.
    backend.on("POST", "/inventory-items/", StandInResponse::empty(201));
    backend.on("GET", "/inventory-items/", StandInResponse::json(QJsonArray{}));
    openModal();
    test::click(test::findByName<QPushButton>(modal(), u"pendingBarcodeAdd"_s));
    ASSERT_TRUE(test::waitUntil([&] { return openCount() == 2; }));
    test::runEventsFor(250ms);
    test::typeText(test::findByName<QLineEdit>(top(), u"barcodeCode"_s), u"ETIQ-1"_s);
    // Enter in the code field does the same as pressing Ajouter, and the sheet closes on it.
    test::pressKey(test::findByName<QLineEdit>(top(), u"barcodeCode"_s), Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return openCount() == 1; }));
    test::typeText(edit(u"articleLibelle"_s), u"Biere"_s);
    chooseUnite(u"L"_s);
    pressPrimary();
    ASSERT_TRUE(test::waitUntil([&] { return *closed; }));
    // The dialog closes and success is said first, because the article does exist. The second
    // message concerns the codes alone and tells where to enter them again.
    EXPECT_EQ(toasts(),
              (QStringList{u"Produit créé | Le produit a été ajouté au catalogue"_s,
                           u"Codes-barres non enregistrés | L'article est bien créé, mais les codes-barres "
                           u"n'ont pas pu être ajoutés. Ajoutez-les depuis la fiche de l'article."_s}));
}

TEST_F(ArticleModalTest, TheAddSheetChecksTheCode) {
    openModal();
    test::click(test::findByName<QPushButton>(modal(), u"pendingBarcodeAdd"_s));
    ASSERT_TRUE(test::waitUntil([&] { return openCount() == 2; }));
    test::runEventsFor(250ms);
    const QPointer<QLineEdit> code = test::findByName<QLineEdit>(top(), u"barcodeCode"_s);
    EXPECT_TRUE(code->hasFocus());
    // Reads the message anew at each call, which matters because the same field is checked before
    // and after every step below.
    const auto error = [&] { return qobject_cast<KitTextField*>(code->parentWidget())->error(); };
    test::clickText(top(), u"Ajouter"_s);
    EXPECT_EQ(error(), u"Saisissez ou scannez un code-barres."_s);
    // Typing clears the previous error at once. A variable-weight code only brings a notice under
    // the field, so it is not treated as an error.
    test::typeText(code, u"2012345000001"_s);
    EXPECT_EQ(error(), std::nullopt);
    EXPECT_TRUE(
        test::findByText<QLabel>(top(),
                                 u"Code à poids variable : il change à chaque pesée, il ne reconnaîtra "
                                 u"pas toujours cet article."_s));
    test::replaceText(code, u"4006381333932"_s);
    test::clickText(top(), u"Ajouter"_s);
    EXPECT_EQ(error(), u"Clé de contrôle invalide : vérifiez la saisie, ou cochez « Code interne »."_s);
    test::saveSnapshot(window.get(), u"stocks_barcode_add_sheet"_s);
    test::expectNothingClipped(window.get());
    // Ticking the box must remove the message without another press, as the reason for refusing
    // the code no longer applies.
    test::click(test::findByName<QCheckBox>(top(), u"codeInterne"_s));
    EXPECT_EQ(error(), std::nullopt);
    test::clickText(top(), u"Annuler"_s);
    ASSERT_TRUE(test::waitUntil([&] { return openCount() == 1; }));
    // The code had become acceptable but was never confirmed, so cancelling leaves the list empty.
    EXPECT_TRUE(modal()->findChildren<QWidget*>(u"barcodeRowTile"_s).isEmpty());
}

TEST_F(ArticleModalTest, EditingSendsTheLoadedStockAndHasNoCreationParts) {
    // The update answers 204 without a body, so closing and reporting success must not depend on
    // reading an article back.
    backend.on("PUT", "/inventory-items/a1", StandInResponse::empty(204));
    backend.on("GET", "/inventory-items/a1/barcodes",
               StandInResponse::json(QJsonArray{QJsonObject{
                   {"id", "b1"}, {"code_normalise", "3017620422003"}, {"code_brut", "3017620422003"}}}));
    InventoryItem farine;
    farine.id = u"a1"_s;
    farine.libelle = u"Farine"_s;
    farine.unite = u"kg"_s;
    farine.quantiteStock = 12;
    farine.seuilReappro = 5;
    farine.idTvaAchat = u"t1"_s;
    farine.idResto = u"r1"_s;
    openModal(farine);
    EXPECT_TRUE(test::findByText<QLabel>(modal(), u"Modifier Farine"_s));
    // The stock quantity cannot be edited here. The 12.0 in the body below therefore comes from
    // the loaded article, and losing it would overwrite the stock.
    EXPECT_FALSE(test::findByName<QLineEdit>(modal(), u"articleQuantite"_s));
    EXPECT_FALSE(test::findByName<QWidget>(modal(), u"pendingBarcodes"_s));
    // The article's live codes take the pending list's place.
    EXPECT_TRUE(test::findByName<QWidget>(modal(), u"inventoryItemBarcodesSection"_s));
    EXPECT_TRUE(test::waitForText(modal(), u"3017620422003"_s));
    EXPECT_EQ(edit(u"articleSeuil"_s)->text(), u"5"_s);
    EXPECT_EQ(edit(u"articleReappro"_s)->text(), u""_s);
    EXPECT_EQ(picker(u"pickUnite"_s)->shownValue(), u"kg"_s);
    EXPECT_EQ(picker(u"pickTva"_s)->shownValue(), u"Sélectionnez"_s);
    // No suggestion in edit mode.
    test::typeText(edit(u"articleLibelle"_s), u" T55"_s);
    advance(500ms);
    pressPrimary(u"Modifier"_s);
    ASSERT_TRUE(test::waitUntil([&] { return *closed; }));
    EXPECT_EQ(
        backend.lastRequest("PUT", "/inventory-items/a1")->body,
        R"({"libelle":"Farine T55","unite":"kg","quantite_stock":12.0,"actif":true,"id_resto":"r1","seuil_reappro":5.0})");
    EXPECT_EQ(backend.requests("PUT", "/inventory-items/a1").size(), 1);
    EXPECT_EQ(toasts(), QStringList{u"Enregistré | "_s});
}

TEST_F(ArticleModalTest, ThePickersSetTheAccountLinesVatAndSupplier) {
    const QJsonObject ligne3{
        {"id", "l31"}, {"numero", "31"}, {"libelle", "Matières premières"}, {"id_compte", "c3"}};
    const QJsonObject tva{{"id", "t20"},
                          {"created_at", "2025-01-01T00:00:00Z"},
                          {"updated_at", "2025-01-01T00:00:00Z"},
                          {"taux", 20},
                          {"libelle", "Normal"},
                          {"id_ligne_compte", "l445"}};
    const QJsonObject metro{{"id", "f1"},
                            {"nom", "Metro"},
                            {"actif", true},
                            {"id_resto", "r1"},
                            {"created_at", "2025-01-01T00:00:00Z"},
                            {"updated_at", "2025-01-01T00:00:00Z"}};
    backend.on("GET", "/ligne-comptes/3/", StandInResponse::json(QJsonArray{ligne3}));
    backend.on("GET", "/tva/", StandInResponse::json(QJsonArray{tva}));
    backend.on("GET", "/fournisseurs/by-resto/r1", StandInResponse::json(QJsonArray{metro}));
    backend.on("POST", "/inventory-items/", StandInResponse::json(QJsonObject{{"id", "a9"}}, 201));
    openModal();
    const auto pick = [&](const QString& pickerName, const QString& row) {
        test::click(picker(pickerName));
        ASSERT_TRUE(test::waitUntil([&] { return openCount() == 2; }));
        ASSERT_TRUE(test::waitForText(top(), row));
        test::runEventsFor(250ms);
        test::saveSnapshot(window.get(), u"stocks_article_"_s + pickerName);
        test::expectNothingClipped(window.get());
        test::clickText(top(), row);
        ASSERT_TRUE(test::waitUntil([&] { return openCount() == 1; }));
        test::runEventsFor(50ms);
    };
    pick(u"pickLigneStock"_s, u"31"_s);
    pick(u"pickTva"_s, u"Normal"_s);
    pick(u"pickFournisseur"_s, u"Metro"_s);
    ASSERT_TRUE(test::waitUntil([&] { return picker(u"pickFournisseur"_s)->shownValue() == u"Metro"_s; }));
    EXPECT_EQ(picker(u"pickLigneStock"_s)->shownValue(), u"31"_s);
    EXPECT_EQ(picker(u"pickTva"_s)->shownValue(), u"Normal 20%"_s);
    // A list closed without a choice changes nothing.
    test::click(picker(u"pickTva"_s));
    ASSERT_TRUE(test::waitUntil([&] { return openCount() == 2; }));
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    // The value chosen earlier must survive a list closed from outside, so an absent choice is not
    // taken as a wish to clear the field.
    clickOutside();
    ASSERT_TRUE(test::waitUntil([&] { return openCount() == 1; }));
    EXPECT_EQ(picker(u"pickTva"_s)->shownValue(), u"Normal 20%"_s);

    test::typeText(edit(u"articleLibelle"_s), u"Farine"_s);
    // The chip's long text and the stored code differ: the picker and the request both carry u.
    chooseUnite(u"u (pièce/unité)"_s);
    EXPECT_EQ(picker(u"pickUnite"_s)->shownValue(), u"u"_s);
    pressPrimary();
    ASSERT_TRUE(test::waitUntil([&] { return *closed; }));
    // Read as an object and not compared as text, since only the four chosen values matter here
    // and the order of the keys is already fixed by the creation test above.
    const QJsonObject sent = backend.lastRequest("POST", "/inventory-items/")->jsonObject();
    EXPECT_EQ(sent.value("id_ligne_compte"), u"l31"_s);
    EXPECT_EQ(sent.value("id_tva_achat"), u"t20"_s);
    EXPECT_EQ(sent.value("id_fournisseur_prefere"), u"f1"_s);
    EXPECT_EQ(sent.value("unite"), u"u"_s);
}

}  // namespace
}  // namespace tavik::stocks
