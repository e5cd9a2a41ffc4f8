// The till's sheets: the menu and product composition sheets, the remark sheet, sending to
// preparation, the past orders, the place pickers, the display settings, the allergens and the
// pre-ticket preview.

#include "features/staff/pos/sheets/allergenes_info_sheet.h"
#include "features/staff/pos/sheets/menu_details_sheet.h"
#include "features/staff/pos/sheets/parametres_pos_sheet.h"
#include "features/staff/pos/sheets/past_orders_sheet.h"
#include "features/staff/pos/sheets/pre_ticket_preview_sheet.h"
#include "features/staff/pos/sheets/product_details_sheet.h"
#include "features/staff/pos/sheets/product_no_custom_details_sheet.h"
#include "features/staff/pos/sheets/send_to_preparation_sheet.h"
#include "features/staff/pos/sheets/tables_map_sheet.h"
#include "features/staff/pos/state/comptoir_settings_notifier.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "features/staff/pos/state/pos_send_to_preparation_controller.h"
#include "features/staff/pos/state/pos_tables_providers.h"
#include "features/staff/pos/widgets/choice_controls.h"
#include "platform/async/launch.h"
#include "pos_screen_fixture.h"
#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/product_image.h"
#include "shared/widgets/remarks/pos_remark_editor.h"
#include "shared/widgets/remarks/rapid_remark_chips.h"
#include "shared/widgets/remarks/set_remark_sheet.h"
#include "shared/widgets/sheets/guard_sheets.h"
#include "support/accessible_tree.h"
#include "support/auth/sign_in_session.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

namespace tavik::pos::test {
namespace {

using namespace std::chrono_literals;
using tavik::test::click;
using tavik::test::clickText;
using tavik::test::findByName;
using tavik::test::findByText;
using tavik::test::shownText;
using tavik::test::StandInResponse;
using tavik::test::waitUntil;

// A checkout whose state the test gives.
class GivenCheckout : public PosCheckoutNotifier {
  public:
    // The default state holds until a test calls give(), so a test that gives nothing sees a
    // checkout without a pre-ticket.
    PosCheckoutState build(Ref&) override { return {}; }
    // Opens setState to the tests, which can then change the checkout while a sheet is already
    // showing it.
    void give(PosCheckoutState state) { setState(std::move(state)); }
};

// A test starts a sheet's coroutine, waits for the modal it opens, acts on its widgets, then reads
// the cart, the composition, the toasts or the answer. A click or a wait runs events that may
// delete widgets, so those held across one are mostly kept in a QPointer and checked again before
// use.
class PosSheetsTest : public PosScreenTest {
  protected:
    // The session comes first, since serve(), cart() and scope() work on its container. The
    // checkout override has to go in as the container is built; the pre-ticket test relies on it
    // when it casts the notifier to GivenCheckout.
    void SetUp() override {
        startSession(QStringLiteral("r1"),
                     {posCheckoutProvider.overrideWith([] { return std::make_shared<GivenCheckout>(); })});
        serve(QStringLiteral("c1"));
        cart().setCatalog(catalogue());
        host = show(new QWidget, {1280, 800});
    }
    // Parsed afresh from the JSON at each call, so a test may change what it gets without touching
    // the cart's catalogue.
    QList<CategoryWithProducts> catalogue() const {
        return json::readList(jsonOf(screensCatalogJson()), &CategoryWithProducts::fromJson);
    }
    // An unknown id gives a default-built item and no failure here, so a mistyped id shows up
    // later, in the sheet opened for it.
    CatalogItem item(const QString& id) const {
        for (const CategoryWithProducts& category : catalogue()) {
            for (const CatalogItem& i : category.items) {
                if (i.id == id) {
                    return i;
                }
            }
        }
        return {};
    }
    // Starts `task` and waits for the modal it opens.
    template <typename Task>
    QWidget* open(Task task, const QString& objectName) {
        // The task's result is not kept. A test that needs a sheet's answer launches its own
        // lambda and stores the answer in a local.
        launch(host, std::move(task));
        return waitForModal(objectName);
    }
    QList<ChoiceControl*> controls(QWidget* sheet) { return sheet->findChildren<ChoiceControl*>(); }
    // Controls are told apart by their "componentId" property; null when the sheet has none with
    // that id.
    ChoiceControl* control(QWidget* sheet, const QString& componentId) {
        for (ChoiceControl* c : controls(sheet)) {
            if (c->property("componentId").toString() == componentId) {
                return c;
            }
        }
        return nullptr;
    }
    // The section is matched by its shown name before the product, because one product may be
    // offered by several sections. Null when no row matches.
    QWidget* menuRow(QWidget* sheet, const QString& productId, const QString& sectionName) {
        for (QWidget* block : sheet->findChildren<QWidget*>(QStringLiteral("menuSectionBlock"))) {
            if (shownText(findByName<QLabel>(block, QStringLiteral("sectionName"))) != sectionName) {
                continue;
            }
            for (QWidget* row : block->findChildren<QWidget*>(QStringLiteral("menuProductRow"))) {
                if (row->property("productId").toString() == productId) {
                    return row;
                }
            }
        }
        return nullptr;
    }
    // `row` must not be null. The result is null when the row has no radio button.
    QAbstractButton* radio(QWidget* row) {
        return row->findChild<QAbstractButton*>(QStringLiteral("menuSectionProductRadio"));
    }
    // Without a guard sheet the text is empty, so the caller's comparison fails with a readable
    // message instead of dereferencing null.
    QString guardMessage() {
        QWidget* guard = waitForModal(QStringLiteral("mauvaisChoixMsgSheet"));
        return guard ? shownText(findByName<QLabel>(guard, QStringLiteral("guardText"))) : QString();
    }
    // A fatal assertion ends just this helper, not the test that called it, as is usual for
    // GoogleTest in a void function.
    void closeTop(const QString& buttonText) {
        QWidget* top = topModal();
        ASSERT_NE(top, nullptr);
        ASSERT_TRUE(clickText(top, buttonText));
        // Lets the events queued by the click run before the caller looks at what is on top.
        tavik::test::flushEvents();
    }

    // Held by the fixture's window, not by this class; the sheets open over it and the tasks are
    // launched on it.
    QWidget* host = nullptr;
};

// Follows one menu through its refusals: nothing chosen, then a dish chosen but left incomplete,
// then the sheet closed. The draft line exists from the opening of the sheet, so closing has to
// take it out again.
TEST_F(PosSheetsTest, TheMenuSheetAsksForItsMissingDishReplacesAOneChoiceAndCloseDropsTheLine) {
    // A coffee goes in first, so that dropping the menu's draft can be told from emptying the
    // cart: 2 items while the sheet is open, 1 after it closes.
    cart().orderAddSimpleDelta(QStringLiteral("p-cafe"));
    const QPointer<QWidget> sheet =
        open(showMenuDetailsSheet(host, scope(), QStringLiteral("c1"), item(QStringLiteral("m-midi"))),
             QStringLiteral("menuDetailsSheet"));
    ASSERT_NE(sheet, nullptr);
    tavik::test::flushEvents();
    // Opening the sheet has already written the menu's draft line beside the coffee, before
    // anything is chosen.
    ASSERT_EQ(cart().readDraftRaw()["items"].size(), 2);
    // "Plat" takes exactly one, hence "Choisissez-en 1"; "Boisson" takes 0 to 2 and shows both
    // bounds.
    EXPECT_NE(findByText<QLabel>(sheet, QStringLiteral("Choisissez-en 1")), nullptr);
    EXPECT_NE(findByText<QLabel>(sheet, QStringLiteral("Choisissez entre 0 et 2")), nullptr);
    snapshot(QStringLiteral("pos_menu_sheet_1280"));
    {
        // The menu sheet's close button, a 48-pixel square, sits at its top right.
        QWidget* menuClose = findByName<QWidget>(topModal(), QStringLiteral("productSheetClose"));
        ASSERT_NE(menuClose, nullptr);
        EXPECT_EQ(menuClose->size(), QSize(48, 48));
        EXPECT_GT(menuClose->mapTo(topModal(), QPoint(0, 0)).x(), topModal()->width() / 2);
    }
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));

    // Nothing is chosen yet, so adding opens the guard over the sheet, and the sheet stays open
    // below it.
    click(findByName<QPushButton>(sheet, QStringLiteral("menuAddButton")));
    EXPECT_EQ(guardMessage(), QStringLiteral("Choisissez 1 produit dans la section « Plat »."));
    closeTop(QStringLiteral("Fermer"));

    // The salad is not customisable: its row chooses it and opens its plain sheet.
    const QPointer<QWidget> salade = menuRow(sheet, QStringLiteral("p-salade"), QStringLiteral("Plat"));
    ASSERT_NE(salade, nullptr);
    click(radio(salade));
    // The choice may reach the composition some events after the click, so it is waited for rather
    // than read at once.
    ASSERT_TRUE(waitUntil([&] {
        return composition().existsInPayload(QStringLiteral("ms-plat"), QStringLiteral("p-salade"));
    }));
    ASSERT_TRUE(salade) << "salade went while the events ran";
    // The row's "readiness" property is text with three readings: "true" when complete, "false"
    // when choices are missing, empty when the product is not chosen.
    EXPECT_EQ(salade->property("readiness").toString(), QStringLiteral("true"));
    // Choosing the burger's row replaces the salad, then opens the burger's own sheet.
    click(menuRow(sheet, QStringLiteral("p-burger"), QStringLiteral("Plat")));
    QWidget* burgerSheet = waitForModal(QStringLiteral("productDetailsSheet"));
    ASSERT_NE(burgerSheet, nullptr);
    // "Plat" holds one product, so the burger has pushed the salad out by the time its own sheet
    // is open, before any of its choices is made.
    EXPECT_FALSE(composition().existsInPayload(QStringLiteral("ms-plat"), QStringLiteral("p-salade")));
    EXPECT_TRUE(composition().existsInPayload(QStringLiteral("ms-plat"), QStringLiteral("p-burger")));
    EXPECT_NE(findByText<QLabel>(burgerSheet, QStringLiteral("+2,00 € supplémentaire")), nullptr);
    // Closing the burger's sheet without adding does not undo the choice: the burger stays in the
    // menu, but incomplete.
    click(findByName<QWidget>(burgerSheet, QStringLiteral("productSheetClose")));
    // The menu sheet must be on top again before its rows are read.
    ASSERT_TRUE(waitUntil([&] { return topModal() == sheet; }));
    tavik::test::flushEvents();
    // The salad's row has to be the same widget as before: losing the choice clears its property
    // and does not rebuild the row.
    ASSERT_TRUE(salade) << "salade went while the events ran";
    EXPECT_EQ(salade->property("readiness").toString(), QString());
    EXPECT_EQ(
        menuRow(sheet, QStringLiteral("p-burger"), QStringLiteral("Plat"))->property("readiness").toString(),
        QStringLiteral("false"));
    EXPECT_NE(findByText<QLabel>(sheet, QStringLiteral("À compléter")), nullptr);
    // The count is now right, 1 of 1, so the guard goes past it and names the dish whose required
    // choices are missing.
    click(findByName<QPushButton>(sheet, QStringLiteral("menuAddButton")));
    EXPECT_EQ(guardMessage(),
              QStringLiteral("Terminez les choix obligatoires de « Burger » (section « Plat »)."));
    closeTop(QStringLiteral("Fermer"));

    click(findByName<QWidget>(sheet, QStringLiteral("productSheetClose")));
    ASSERT_TRUE(waitUntil([&] { return topModal() == nullptr; }));
    // Just the coffee is left: closing dropped the draft line and nothing else.
    EXPECT_EQ(cart().readDraftRaw()["items"].size(), 1);
    // -1 is the index when no line of the cart is the menu's draft.
    EXPECT_EQ(composition().state().menuDraftItemIndex, -1);
}

TEST_F(PosSheetsTest, AComposedMenuGoesIntoItsDraftLine) {
    const QPointer<QWidget> sheet =
        open(showMenuDetailsSheet(host, scope(), QStringLiteral("c1"), item(QStringLiteral("m-midi"))),
             QStringLiteral("menuDetailsSheet"));
    ASSERT_NE(sheet, nullptr);
    tavik::test::flushEvents();
    // The salad's sections are all optional and "Boisson" may stay empty, so this one click makes
    // the menu complete.
    click(radio(menuRow(sheet, QStringLiteral("p-salade"), QStringLiteral("Plat"))));
    ASSERT_TRUE(waitUntil([&] {
        return composition().existsInPayload(QStringLiteral("ms-plat"), QStringLiteral("p-salade"));
    }));
    click(findByName<QPushButton>(sheet, QStringLiteral("menuAddButton")));
    ASSERT_TRUE(waitUntil([&] { return topModal() == nullptr; }));
    // Builds the preview from the cart as it now stands, so that cartLines() does not depend on
    // when it was last built.
    cart().orderBuildPreviewFromCache();
    // A single line shows that adding filled the draft made at opening and did not append a second
    // menu.
    EXPECT_EQ(cartLines(), QStringList{QStringLiteral("1 Menu midi")});
}

// Goes through the two kinds of choice, the sauces' steppers sharing a maximum and the cooking's
// single required choice, then adds the burger and reads what the cart stored.
TEST_F(PosSheetsTest, TheProductSheetStopsItsSteppersAtTheMaximumAndNamesTheMissingChoice) {
    const QPointer<QWidget> sheet =
        open(showProductDetailsSheet(host, scope(), item(QStringLiteral("p-burger"))),
             QStringLiteral("productDetailsSheet"));
    ASSERT_NE(sheet, nullptr);
    tavik::test::flushEvents();
    // The controls are looked up once and kept through the clicks below, so the checks between
    // clicks also show that the sheet updates them in place.
    const QPointer<ChoiceControl> apoint = control(sheet, QStringLiteral("inv-apoint"));
    const QPointer<ChoiceControl> bbq = control(sheet, QStringLiteral("inv-bbq"));
    const QPointer<ChoiceControl> mayo = control(sheet, QStringLiteral("inv-mayo"));
    const QPointer<ChoiceControl> curry = control(sheet, QStringLiteral("inv-curry"));
    ASSERT_TRUE(apoint && bbq && mayo && curry);
    // The kind of control follows the section's rule: "Cuisson", exactly one, gets a check mark,
    // and "Sauces", 0 to 2, gets steppers.
    EXPECT_TRUE(apoint->isCheck());
    EXPECT_FALSE(bbq->isCheck());
    EXPECT_NE(findByText<QLabel>(sheet, QStringLiteral("Barbecue +0,50 €")), nullptr);
    EXPECT_NE(findByText<QLabel>(sheet, QStringLiteral("12,00 €")), nullptr);
    snapshot(QStringLiteral("pos_product_sheet_1280"));
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));

    ASSERT_TRUE(bbq) << "bbq went while the events ran";
    click(bbq->plusButton());
    ASSERT_TRUE(bbq) << "bbq went while the events ran";
    click(bbq->plusButton());
    ASSERT_TRUE(bbq) << "bbq went while the events ran";
    // Two of one sauce fill the section's maximum of 2, so the plus goes off for mayonnaise as
    // well, although none of it was taken: the limit is on the section's total.
    EXPECT_EQ(shownText(bbq->quantityLabel()), QStringLiteral("2"));
    EXPECT_FALSE(bbq->plusButton()->isEnabled());
    ASSERT_TRUE(mayo) << "mayo went while the events ran";
    EXPECT_FALSE(mayo->plusButton()->isEnabled());
    // A minus is off at zero.
    EXPECT_TRUE(mayo->minusButton()->isEnabled() == false);
    // Going back from 2 to 1 frees one place in the section, which turns the other sauces' plus on
    // again.
    click(bbq->minusButton());
    ASSERT_TRUE(curry) << "curry went while the events ran";
    EXPECT_TRUE(curry->plusButton()->isEnabled());

    // The sauces are within their bounds, so what stops the adding is the cooking, still unchosen.
    click(findByName<QPushButton>(sheet, QStringLiteral("productAddButton")));
    EXPECT_EQ(guardMessage(), QStringLiteral("Sélectionnez 1 choix dans la section « Cuisson »."));
    closeTop(QStringLiteral("Fermer"));
    // The refusal leaves the sheet open and puts nothing in the cart.
    ASSERT_EQ(topModal(), sheet);
    EXPECT_TRUE(cartLines().isEmpty());

    ASSERT_TRUE(apoint) << "apoint went while the events ran";
    click(apoint->checkMark());
    ASSERT_TRUE(apoint) << "apoint went while the events ran";
    EXPECT_TRUE(apoint->checkMark()->isChecked());
    // A second click does not untick the mark: a section of one required choice changes by picking
    // another one, as a radio button does.
    click(apoint->checkMark());
    ASSERT_TRUE(apoint) << "apoint went while the events ran";
    EXPECT_TRUE(apoint->checkMark()->isChecked());
    // Picking another cooking takes the place of the first, which keeps the section at one choice.
    click(control(sheet, QStringLiteral("inv-saignant"))->checkMark());
    ASSERT_TRUE(apoint) << "apoint went while the events ran";
    EXPECT_FALSE(apoint->checkMark()->isChecked());
    // The cast is unchecked and rests on the object name that open() waited for.
    PosRemarkEditor* remark = static_cast<ProductDetailsSheet*>(sheet.data())->remarkEditor();
    ASSERT_TRUE(clickText(remark, QStringLiteral("Sans sauce")));
    click(findByName<QPushButton>(sheet, QStringLiteral("productAddButton")));
    ASSERT_TRUE(waitUntil([&] { return topModal() == nullptr; }));
    EXPECT_EQ(cartLines(), QStringList{QStringLiteral("1 Burger")});
    const Json draft = cart().readDraftRaw();
    const JsonView line = draft["items"].at(0);
    EXPECT_EQ(line["remarques"].toString(), QStringLiteral("Sans sauce"));
    // The two components are the cooking chosen last and the one barbecue sauce left after the
    // minus; the replaced cooking is not stored.
    EXPECT_EQ(line["components"].size(), 2);
}

TEST_F(PosSheetsTest, AnOptionalOnlyProductAddedBareBecomesALineWithoutComponents) {
    const QPointer<QWidget> sheet =
        open(showProductDetailsSheet(host, scope(), item(QStringLiteral("p-salade"))),
             QStringLiteral("productDetailsSheet"));
    ASSERT_NE(sheet, nullptr);
    tavik::test::flushEvents();
    // No guard comes, since all the sections of this product accept zero choices.
    click(findByName<QPushButton>(sheet, QStringLiteral("productAddButton")));
    ASSERT_TRUE(waitUntil([&] { return topModal() == nullptr; }));
    EXPECT_EQ(cartLines(), QStringList{QStringLiteral("1 Salade")});
}

TEST_F(PosSheetsTest, TheRemarkSheetTogglesChipsAndNeverReturnsAnEmptyRemark) {
    // Two levels of optional: the outer one is empty while the sheet is open, the inner one is
    // what the sheet answered. The coroutine writes here by reference, so the test waits for the
    // answer before it ends.
    std::optional<std::optional<QString>> answer;
    launch(host, [&]() -> QCoro::Task<> {
        answer = co_await showSetRemarkSheet(host, QStringLiteral("Sans sauce"));
    });
    const QPointer<QWidget> sheet = waitForModal(QStringLiteral("setRemarkSheet"));
    ASSERT_NE(sheet, nullptr);
    const QPointer editor = static_cast<SetRemarkSheet*>(sheet.data())->editor();
    // The chip starts ticked because the remark given at opening already holds its words.
    EXPECT_TRUE(findByText<QAbstractButton>(editor, QStringLiteral("Sans sauce"))->isChecked());
    // Chips edit the same text as the keyboard: a ticked one is joined with ", ", and an unticked
    // one leaves with its separator, so "Sans sauce, Saignant" becomes "Saignant".
    ASSERT_TRUE(clickText(editor, QStringLiteral("Saignant")));
    ASSERT_TRUE(editor) << "editor went while the events ran";
    EXPECT_EQ(editor->text(), QStringLiteral("Sans sauce, Saignant"));
    ASSERT_TRUE(clickText(editor, QStringLiteral("Sans sauce")));
    ASSERT_TRUE(editor) << "editor went while the events ran";
    EXPECT_EQ(editor->text(), QStringLiteral("Saignant"));
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));
    ASSERT_TRUE(editor) << "editor went while the events ran";
    // An emptied field must not be confirmed: the sheet shows an error and stays open, so `answer`
    // still holds nothing.
    editor->field()->clear();
    ASSERT_TRUE(clickText(sheet, QStringLiteral("Valider")));
    EXPECT_NE(findByText<QLabel>(sheet, QStringLiteral("Une remarque est requise")), nullptr);
    EXPECT_FALSE(answer.has_value());
    ASSERT_TRUE(editor) << "editor went while the events ran";
    // The typed text ends with a separator on purpose: the chip must not add a second one, and the
    // answer reads "Bien cuit, Bleue".
    tavik::test::typeText(editor->field(), QStringLiteral("Bien cuit, "));
    ASSERT_TRUE(clickText(editor, QStringLiteral("Bleue")));
    ASSERT_TRUE(clickText(sheet, QStringLiteral("Valider")));
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::optional<QString>(QStringLiteral("Bien cuit, Bleue")));
}

TEST_F(PosSheetsTest, ARefusedSendSaysWhichArticleIsGoneAndKeepsTheCart) {
    // The back-end refuses with a 409 and a code inside "detail"; the toast checked below is the
    // wording for that code, not the "message" sent along.
    backend.on("POST", "/contenir/items/preparer",
               StandInResponse::json(QJsonObject{{"detail", QJsonObject{{"code", "PRODUIT_INDISPONIBLE"},
                                                                        {"message", "Indisponible"}}}},
                                     409));
    // Three waters and one juice make two lines. The sheet's "2 articles" therefore counts lines,
    // not units, and the total is 3 × 2,50 + 4,00 = 11,50.
    cart().orderAddSimpleDelta(QStringLiteral("p-eau"));
    cart().orderAddSimpleDelta(QStringLiteral("p-eau"));
    cart().orderAddSimpleDelta(QStringLiteral("p-eau"));
    cart().orderAddSimpleDelta(QStringLiteral("p-jus"));
    std::optional<bool> sent;
    launch(host, [&]() -> QCoro::Task<> { sent = co_await showSendToPreparationSheet(host, scope()); });
    const QPointer<QWidget> sheet = waitForModal(QStringLiteral("sendToPreparationSheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(shownText(findByName<QLabel>(sheet, QStringLiteral("sendCount"))),
              QStringLiteral("2 articles"));
    EXPECT_EQ(shownText(findByName<QLabel>(sheet, QStringLiteral("sendLocation"))),
              QStringLiteral("Comptoir n°1"));
    EXPECT_NE(findByText<QLabel>(sheet, QStringLiteral("3 Eau")), nullptr);
    EXPECT_NE(findByText<QLabel>(sheet, QStringLiteral("7,50 €")), nullptr);
    EXPECT_NE(findByText<QLabel>(sheet, QStringLiteral("2,50€/u")), nullptr);
    EXPECT_EQ(shownText(findByName<QLabel>(sheet, QStringLiteral("sendTotal"))), QStringLiteral("11,50 €"));
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));
    ASSERT_TRUE(clickText(sheet, QStringLiteral("Envoyer en préparation")));
    ASSERT_TRUE(waitUntil([&] { return !toastTitles().isEmpty(); }));
    // toastTitles() gives a toast as its title and text joined by " | ".
    EXPECT_EQ(toastTitles().last(),
              QStringLiteral(
                  "Envoi impossible | Un article du panier n’est plus disponible (retiré de la carte). Rien "
                  "n’a été envoyé : retirez-le du panier, puis renvoyez."));
    // After a refusal the sheet stays open and both lines stay in the cart, so the order can be
    // corrected and sent again.
    EXPECT_EQ(topModal(), sheet);
    EXPECT_EQ(cartLines().size(), 2);
    // The refusal is told by the toast and is not left behind as an error in the controller's
    // state.
    EXPECT_EQ(container->read(posSendToPreparationControllerProvider).globalError, std::nullopt);

    // The same route now answers with success, and the second try goes from the sheet that is
    // still open.
    backend.on("POST", "/contenir/items/preparer",
               StandInResponse::json(
                   QJsonObject{{"commande_id", "cmd-1"}, {"created_contenir_ids", QJsonArray{"l1"}}}, 201));
    ASSERT_TRUE(clickText(sheet, QStringLiteral("Envoyer en préparation")));
    ASSERT_TRUE(waitUntil([&] { return sent.has_value(); }));
    // The sheet answers true once the sending has succeeded, and the cart is empty by then.
    EXPECT_TRUE(*sent);
    EXPECT_TRUE(cartLines().isEmpty());
}

// The order numbered 100 + `i` at table 12, as the orders' list answers it.
QJsonObject listedOrderJson(int i, const char* statut, double total) {
    // The id and the order number both follow `i`: 1 gives "o1" and 101, which a card shows as
    // "Commande #101 • Table 12".
    return QJsonObject{{"id", QStringLiteral("o%1").arg(i)},
                       {"total", total},
                       {"date_heure", "2026-12-16T12:00:00.000Z"},
                       {"statut_commande", statut},
                       {"numero_commande", 100 + i},
                       {"numero_commande_code", "C"},
                       {"id_table", "t12"},
                       {"created_at", "2026-12-16T12:00:00.000Z"},
                       {"updated_at", "2026-12-16T12:00:00.000Z"},
                       {"num_table", 12}};
}

TEST_F(PosSheetsTest, PastOrdersLoadMoreAndFilter) {
    QJsonArray first;
    // Odd numbers are open and even ones closed: of 15 orders, 7 are open (1, 3, up to 13) and 8
    // closed. The first has a total of 0, which its card shows as "- €".
    for (int i = 0; i < 15; ++i) {
        first.append(listedOrderJson(i, i % 2 ? "OUVERTE" : "FERMEE", i == 0 ? 0.0 : 12.5));
    }
    // The requests are answered in turn: a page of 15, then an empty one that marks the end of the
    // list.
    backend.onSequence("GET", "/commandes/restos/r1",
                       {StandInResponse::json(first), StandInResponse::json(QJsonArray{})});
    std::optional<std::optional<PastOrder>> chosen;
    launch(host, [&]() -> QCoro::Task<> {
        chosen = co_await showPastOrdersPicker(host, scope(), QStringLiteral("r1"));
    });
    const QPointer<QWidget> sheet = waitForModal(QStringLiteral("pastOrdersSheet"));
    ASSERT_NE(sheet, nullptr);
    // The sheet is checked inside the condition because the wait runs events, which could delete
    // it.
    ASSERT_TRUE(waitUntil([&] {
        return sheet && sheet->findChildren<QWidget*>(QStringLiteral("pastOrderCard")).size() == 15;
    }));
    EXPECT_NE(findByText<QLabel>(sheet, QStringLiteral("Commande #101 • Table 12")), nullptr);
    EXPECT_NE(findByText<QLabel>(sheet, QStringLiteral("- €")), nullptr);
    const QPointer<QPushButton> more = findByName<QPushButton>(sheet, QStringLiteral("pastOrdersLoadMore"));
    ASSERT_NE(more, nullptr);
    tavik::test::saveSnapshot(window.get(), QStringLiteral("pos_past_orders_sheet"));
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));
    click(more);
    ASSERT_TRUE(backend.waitForRequests("GET", "/commandes/restos/r1", 2));
    // The next page starts after the orders already loaded, hence an offset of 15.
    EXPECT_EQ(backend.lastRequest("GET", "/commandes/restos/r1")->queryItem("offset"), QStringLiteral("15"));
    // The empty page says there is nothing more, so the button hides.
    ASSERT_TRUE(waitUntil([&] { return more && !more->isVisible(); }));
    ASSERT_TRUE(clickText(sheet, QStringLiteral("Ouvertes")));
    // The 7 cards are the odd-numbered orders, the open ones.
    ASSERT_TRUE(waitUntil(
        [&] { return sheet && sheet->findChildren<QWidget*>(QStringLiteral("pastOrderCard")).size() == 7; }));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    click(sheet->findChildren<QWidget*>(QStringLiteral("pastOrderCard")).first());
    ASSERT_TRUE(waitUntil([&] { return chosen.has_value(); }));
    // The outer optional tells that the sheet closed, the inner one that an order was picked.
    ASSERT_TRUE(chosen->has_value());
    EXPECT_EQ((*chosen)->statutCommande, CommandeStatut::ouverte);
}

// By the keyboard, the cards come between the filters and "Charger plus", as they show, whichever
// page of orders built them; the keyboard stays on "Charger plus" while the next page comes.
TEST_F(PosSheetsTest, PastOrdersCardsComeByTabBetweenTheFiltersAndLoadMore) {
    // Gives 15 orders from index `from`: page(0) is numbered 100 to 114 and page(15) 115 to 129.
    const auto page = [](int from) {
        QJsonArray orders;
        for (int i = from; i < from + 15; ++i) {
            orders.append(listedOrderJson(i, "OUVERTE", 12.5));
        }
        return orders;
    };
    backend.onSequence("GET", "/commandes/restos/r1",
                       {StandInResponse::json(page(0)), StandInResponse::json(page(15))});
    launch(host,
           [&]() -> QCoro::Task<> { co_await showPastOrdersPicker(host, scope(), QStringLiteral("r1")); });
    const QPointer<QWidget> sheet = waitForModal(QStringLiteral("pastOrdersSheet"));
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] {
        return sheet && sheet->findChildren<QWidget*>(QStringLiteral("pastOrderCard")).size() == 15;
    }));
    // Reads the accessible name, what a screen reader would say. Null gives "(none)", so a failure
    // message can still be printed when nothing has the focus.
    const auto spoken = [](QWidget* w) {
        return w ? tavik::test::accessibleOf(w)->text(QAccessible::Name) : QStringLiteral("(none)");
    };
    const auto named = [&](const QString& name) {
        // `name` is copied because the predicate outlives this call's parameter; `spoken` can stay
        // a reference, as it lives as long as the test.
        return [&, name](QWidget* w) { return spoken(w) == name; };
    };
    // `last` is the number on the last card: 114 with one page loaded, 129 with two. The same walk
    // runs both times, so cards added later must also fall into their place in the tab order.
    for (const int last : {114, 129}) {
        SCOPED_TRACE(last);
        ASSERT_NE(tavik::test::tabUntil(sheet, named(QStringLiteral("Fermées"))), nullptr);
        // One Tab after the last filter must land on the first card, number 100.
        EXPECT_TRUE(spoken(tavik::test::pressTab(sheet)).contains(QStringLiteral("100 • Table 12")))
            << spoken(QApplication::focusWidget()).toStdString();
        ASSERT_NE(tavik::test::tabUntil(sheet, named(QStringLiteral("Charger plus"))), nullptr);
        // One Shift+Tab from "Charger plus" must land on the last card loaded.
        EXPECT_TRUE(spoken(tavik::test::pressTab(sheet, Qt::ShiftModifier))
                        .contains(QString::number(last) + QStringLiteral(" • Table 12")))
            << spoken(QApplication::focusWidget()).toStdString();
        if (last == 114) {
            // The Shift+Tab above moved the focus to a card, so one Tab brings it back to the
            // button, which Space then presses.
            QWidget* more = tavik::test::pressTab(sheet);
            ASSERT_EQ(spoken(more), QStringLiteral("Charger plus"));
            tavik::test::pressKeyOnFocus(sheet, Qt::Key_Space);
            ASSERT_TRUE(waitUntil([&] {
                return sheet && sheet->findChildren<QWidget*>(QStringLiteral("pastOrderCard")).size() == 30;
            }));
            tavik::test::flushEvents();
            // Compares the widget itself, not its name: a rebuilt button with the same text would
            // fail here.
            EXPECT_EQ(QApplication::focusWidget(), more)
                << "the keyboard left the button while the page came";
        }
    }
}

TEST_F(PosSheetsTest, PastOrdersThatFailToLoadCanBeAskedAgain) {
    // The first request fails with a 403 and the second succeeds with no orders, so the retry has
    // to end on the text for an empty list and not on the error.
    backend.onSequence("GET", "/commandes/restos/r1",
                       {StandInResponse::json(tavik::test::errorJson("FORBIDDEN", "Refusé"), 403),
                        StandInResponse::json(QJsonArray{})});
    launch(host,
           [&]() -> QCoro::Task<> { co_await showPastOrdersPicker(host, scope(), QStringLiteral("r1")); });
    const QPointer<QWidget> sheet = waitForModal(QStringLiteral("pastOrdersSheet"));
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(tavik::test::waitForText(sheet, QStringLiteral("Impossible de charger les commandes")));
    tavik::test::saveSnapshot(window.get(), QStringLiteral("pos_past_orders_sheet_error"));
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));
    ASSERT_TRUE(clickText(sheet, QStringLiteral("Réessayer")));
    // A second request shows that the retry asked the back-end again.
    ASSERT_TRUE(backend.waitForRequests("GET", "/commandes/restos/r1", 2));
    EXPECT_TRUE(tavik::test::waitForText(sheet, QStringLiteral("Aucune commande passée")));
}

TEST_F(PosSheetsTest, ThePickerShowsOneFloorAtATimeWithItsTileLabels) {
    // The outer optional fills when the sheet closes; the inner one stays empty if it closes
    // without a choice.
    std::optional<std::optional<TableEntity>> chosen;
    launch(host, [&]() -> QCoro::Task<> {
        chosen = co_await showTablesMapSheet(host, scope(), PosLocationPicker::desktop);
    });
    const QPointer<QWidget> sheet = waitForModal(QStringLiteral("tablesMapSheet"));
    ASSERT_NE(sheet, nullptr);
    const auto tileTexts = [&] {
        QStringList texts;
        for (QAbstractButton* tile :
             sheet->findChildren<QAbstractButton*>(QStringLiteral("emplacementTile"))) {
            // The tiles of the floor left go at the next pass of the event loop, hidden meanwhile.
            if (tile->isVisibleTo(sheet)) {
                texts << tile->text();
            }
        }
        return texts;
    };
    ASSERT_TRUE(waitUntil([&] { return !tileTexts().isEmpty(); }));
    // Counter 1 has no number of its own (sorted as 0, shown by its counter number); then tables 1 and 12.
    EXPECT_EQ(tileTexts(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"),
                                        QStringLiteral("12")}));
    snapshot(QStringLiteral("pos_tables_picker_1280"));
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));
    // The tiles follow the floor shown: one step up from floor 0 leaves tables 4 and 5.
    click(findByName<QPushButton>(sheet, QStringLiteral("etagePlus")));
    EXPECT_EQ(tileTexts(), (QStringList{QStringLiteral("4"), QStringLiteral("5")}));
    QAbstractButton* linked = nullptr;
    for (QAbstractButton* tile : sheet->findChildren<QAbstractButton*>(QStringLiteral("emplacementTile"))) {
        // Keeps the first visible tile: once `linked` is set it is not replaced, and hidden tiles
        // are passed over.
        linked = linked != nullptr || !tile->isVisibleTo(sheet) ? linked : tile;
    }
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->toolTip(), QStringLiteral("Rassemblée : tables 4+5"));
    // Two steps down from floor 1 lead to -1. Floors below zero can be shown even without a place
    // on them; the list is then empty but the counters' heading stays.
    click(findByName<QPushButton>(sheet, QStringLiteral("etageMinus")));
    click(findByName<QPushButton>(sheet, QStringLiteral("etageMinus")));
    tavik::test::flushEvents();
    EXPECT_EQ(shownText(findByName<QLabel>(sheet, QStringLiteral("etageValue"))), QStringLiteral("-1"));
    EXPECT_TRUE(tileTexts().isEmpty());
    EXPECT_NE(findByText<QLabel>(sheet, QStringLiteral("Comptoir(s)")), nullptr);
    // A tap on the card's title closes it without a choice.
    click(findByName<QLabel>(sheet, QStringLiteral("tablesMapTitle")));
    ASSERT_TRUE(waitUntil([&] { return chosen.has_value(); }));
    // The sheet has answered, but with no place.
    EXPECT_FALSE(chosen->has_value());
}

// The places answered again (the tables' news) build the tiles again: the keyboard stays on the
// tile it was on.
TEST_F(PosSheetsTest, TheKeyboardStaysOnATileWhileThePlacesComeAgain) {
    launch(host, [&]() -> QCoro::Task<> {
        co_await showTablesMapSheet(host, scope(), PosLocationPicker::desktop);
    });
    const QPointer<QWidget> sheet = waitForModal(QStringLiteral("tablesMapSheet"));
    ASSERT_NE(sheet, nullptr);
    const auto spoken = [](QWidget* w) {
        return w ? tavik::test::accessibleOf(w)->text(QAccessible::Name) : QStringLiteral("(none)");
    };
    const auto table12 = [&](QWidget* w) { return spoken(w) == QStringLiteral("Table n°12"); };
    // The tiles come once the places are loaded, so the table must be reachable by Tab before the
    // walk starts.
    ASSERT_TRUE(tavik::test::waitForTabStop(sheet, table12));
    QWidget* tile = tavik::test::tabUntil(sheet, table12);
    ASSERT_NE(tile, nullptr);
    // Follows the old tile, which the reload is expected to hide or delete.
    const QPointer<QWidget> before = tile;
    // Makes the places load again while the keyboard is on a tile.
    scope().invalidate(tablesByRestoProvider);
    // Without this wait the check on the focus could pass on the old tile, before anything was
    // built again.
    ASSERT_TRUE(waitUntil([&] { return !before || before->isHidden(); })) << "the tiles built again";
    tavik::test::flushEvents();
    // The tile is recognised by its accessible name, because the widget holding the focus is now a
    // new one.
    EXPECT_EQ(spoken(QApplication::focusWidget()), QStringLiteral("Table n°12"));
    EXPECT_TRUE(QApplication::focusWidget() && QApplication::focusWidget()->isVisible());
}

TEST_F(PosSheetsTest, EveryTableOfAFullFloorShowsAndCanBeChosen) {
    // Three rows of tiles on floor 2, as a dining room of eighteen tables.
    QJsonArray floor;
    // The ids run from "f1" to "f18"; the last is the one chosen further down.
    for (int numero = 1; numero <= 18; ++numero) {
        QJsonObject table = tableJson(QStringLiteral("f%1").arg(numero), false, numero);
        table["etage"] = 2;
        floor.append(table);
    }
    backend.on("GET", "/tables/by-resto/r1", StandInResponse::json(floor));
    // Each presentation is tried at its own window size, since the number of rows depends on the
    // room there is.
    for (const auto& screen : {std::pair{PosLocationPicker::desktop, QSize(1280, 800)},
                               std::pair{PosLocationPicker::phone, QSize(390, 844)}}) {
        const PosLocationPicker presentation = screen.first;
        window->resize(screen.second);
        tavik::test::flushEvents();
        // Declared anew for each presentation, so the answer of the first cannot satisfy the wait
        // of the second.
        std::optional<std::optional<TableEntity>> chosen;
        launch(host, [&, presentation]() -> QCoro::Task<> {
            chosen = co_await showTablesMapSheet(host, scope(), presentation);
        });
        const QPointer<QWidget> sheet =
            waitForModal(presentation == PosLocationPicker::desktop ? QStringLiteral("tablesMapSheet")
                                                                    : QStringLiteral("tablesMapMobileSheet"));
        ASSERT_NE(sheet, nullptr);
        // All these tables are on floor 2 and the picker opens on floor 0, so it takes two steps
        // up.
        click(findByName<QPushButton>(sheet, QStringLiteral("etagePlus")));
        click(findByName<QPushButton>(sheet, QStringLiteral("etagePlus")));
        QList<QAbstractButton*> tiles;
        ASSERT_TRUE(waitUntil([&] {
            if (!sheet) {
                return false;
            }
            tiles = sheet->findChildren<QAbstractButton*>(QStringLiteral("emplacementTile"));
            return tiles.size() == 18;
        }));
        // A tile still moving could look cut or covered, so the geometry is measured once the
        // animations have ended.
        ASSERT_TRUE(tavik::test::waitForAnimations(sheet));
        tavik::test::flushEvents();
        // The floor's step buttons keep their square.
        for (const char* name : {"etageMinus", "etagePlus"}) {
            EXPECT_EQ(findByName<QPushButton>(sheet, QString::fromLatin1(name))->size(), QSize(34, 34))
                << name;
        }
        for (QAbstractButton* tile : tiles) {
            // A tile cut by a parent, such as the edge of a scrolling area, has a visible region
            // smaller than its own rectangle; the next check looks for a widget lying over it.
            EXPECT_EQ(tile->visibleRegion().boundingRect(), tile->rect())
                << "table " << tile->text().toStdString();
            EXPECT_EQ(tavik::test::whatCovers(tile), QString()) << "table " << tile->text().toStdString();
        }
        // The last table is the likeliest to be out of reach when the rows do not fit.
        click(tiles.last());
        ASSERT_TRUE(waitUntil([&] { return chosen.has_value(); }));
        ASSERT_TRUE(chosen->has_value());
        EXPECT_EQ((*chosen)->id, QStringLiteral("f18"));
    }
}

TEST_F(PosSheetsTest, ChoosingAnotherPlaceStartsItsOrderButTheSamePlaceChangesNothing) {
    // The line in the cart is the witness: it must survive choosing the same place and be gone
    // after choosing another.
    cart().orderAddSimpleDelta(QStringLiteral("p-eau"));
    launch(host, pickAndApplyPosLocation(host, scope(), PosLocationPicker::desktop));
    QPointer<QWidget> sheet = waitForModal(QStringLiteral("tablesMapSheet"));
    ASSERT_TRUE(waitUntil([&] {
        return sheet && !sheet->findChildren<QAbstractButton*>(QStringLiteral("emplacementTile")).isEmpty();
    }));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    click(sheet->findChildren<QAbstractButton*>(QStringLiteral("emplacementTile"))
              .first());  // c1, the place served
    ASSERT_TRUE(waitUntil([&] { return topModal() == nullptr; }));
    // A wrongly emptied cart could come some events after the sheet closed, so they are given time
    // to run before the line is counted.
    tavik::test::runEventsFor(30ms);
    EXPECT_EQ(cartLines().size(), 1);
    launch(host, pickAndApplyPosLocation(host, scope(), PosLocationPicker::desktop));
    sheet = waitForModal(QStringLiteral("tablesMapSheet"));
    ASSERT_TRUE(waitUntil([&] {
        return sheet && !sheet->findChildren<QAbstractButton*>(QStringLiteral("emplacementTile")).isEmpty();
    }));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    click(sheet->findChildren<QAbstractButton*>(QStringLiteral("emplacementTile")).last());  // table 12
    // The place changes after the sheet's answer has been applied, so it is waited for. The
    // dereference relies on a place being served since SetUp().
    ASSERT_TRUE(
        waitUntil([&] { return container->read(currentTableProvider)->id == QStringLiteral("t12"); }));
    // The new place starts with an empty cart; the line for counter 1 does not follow.
    EXPECT_TRUE(cartLines().isEmpty());
}

TEST_F(PosSheetsTest, TheSettingsTakeAValueTwoSecondsAfterTheLastChangeAndRefuseBadOnes) {
    const QPointer<QWidget> sheet =
        open(showParametresPosSheet(host, scope()), QStringLiteral("parametresPosSheet"));
    ASSERT_NE(sheet, nullptr);
    // The cast rests on the object name waited for above. The fields are asked from the sheet each
    // time they are needed.
    const QPointer settings = static_cast<ParametresPosSheet*>(sheet.data());
    EXPECT_EQ(settings->nbField()->text(), QStringLiteral("6"));
    EXPECT_EQ(settings->ratioField()->text(), QStringLiteral("0.9"));
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));
    struct Row {
        const char* text;
        bool accepted;
    };
    // In each row the text is replaced, the delay runs out, and an error must show exactly when
    // the value is refused.
    for (const Row row : {Row{"2", true}, Row{"24", true}, Row{"10", true}, Row{"1", false}, Row{"25", false},
                          Row{"02", false}, Row{"2.0", false}, Row{" 9", false}}) {
        ASSERT_TRUE(settings) << "settings went while the events ran";
        tavik::test::replaceText(settings->nbField(), QString::fromLatin1(row.text));
        // The session's clock moves by hand, so the two seconds of the delay take no real time.
        session.clock->advance(2s);
        tavik::test::flushEvents();
        ASSERT_TRUE(settings) << "settings went while the events ran";
        EXPECT_EQ(settings->nbError().has_value(), !row.accepted) << row.text;
        if (row.accepted) {
            EXPECT_EQ(container->read(comptoirSettingsProvider).nbProduitsParLigne,
                      QString::fromLatin1(row.text).toLongLong());
        }
    }
    // The last row was refused, so its error is still showing.
    EXPECT_EQ(settings->nbError(), QStringLiteral("Saisir un nombre entre 2 et 24"));
    for (const Row row : {Row{".5", true}, Row{"0.05", true}, Row{"14.999", true}, Row{"0", false},
                          Row{"15", false}, Row{"1.", false}, Row{"01", false}, Row{"1,5", false}}) {
        // The ratio goes through the same delay as the number of products, with 0 and 15 both
        // excluded.
        tavik::test::replaceText(settings->ratioField(), QString::fromLatin1(row.text));
        session.clock->advance(2s);
        tavik::test::flushEvents();
        ASSERT_TRUE(settings) << "settings went while the events ran";
        EXPECT_EQ(settings->ratioError().has_value(), !row.accepted) << row.text;
    }
    EXPECT_EQ(settings->ratioError(), QStringLiteral("Saisir entre > 0 et < 15"));
    // Typed 1 then 12 within the delay: only 12 is taken.
    tavik::test::replaceText(settings->nbField(), QStringLiteral("1"));
    session.clock->advance(1s);
    ASSERT_TRUE(settings) << "settings went while the events ran";
    tavik::test::replaceText(settings->nbField(), QStringLiteral("12"));
    // The delay starts again at the second text: with the first typed at 0 s and the second at 1
    // s, 12 is taken at 3 s.
    session.clock->advance(2s);
    tavik::test::flushEvents();
    EXPECT_EQ(container->read(comptoirSettingsProvider).nbProduitsParLigne, 12);
    ASSERT_TRUE(settings) << "settings went while the events ran";
    // The error left by the earlier refused texts goes away once a valid value is taken.
    EXPECT_FALSE(settings->nbError().has_value());

    settings->scrollField()->setCurrentIndex(1);
    // QComboBox emits activated() for a choice by the user, not for setCurrentIndex(), so the test
    // emits it itself.
    Q_EMIT settings->scrollField()->activated(1);
    EXPECT_EQ(container->read(comptoirSettingsProvider).scrollDirection, QStringLiteral("Horizontale"));
    // The reset puts all three fields back to their defaults: 6, 0.9 and "Verticale".
    ASSERT_TRUE(clickText(sheet, QStringLiteral("Réinitialiser")));
    ASSERT_TRUE(settings) << "settings went while the events ran";
    EXPECT_EQ(settings->nbField()->text(), QStringLiteral("6"));
    EXPECT_EQ(settings->ratioField()->text(), QStringLiteral("0.9"));
    EXPECT_EQ(settings->scrollField()->currentText(), QStringLiteral("Verticale"));

    // A value typed less than 2 s before "Confirmer" is dropped with the sheet.
    tavik::test::replaceText(settings->nbField(), QStringLiteral("8"));
    ASSERT_TRUE(clickText(sheet, QStringLiteral("Confirmer")));
    ASSERT_TRUE(waitUntil([&] { return topModal() == nullptr; }));
    // 8 is a valid number, so if it were still waiting, going past the delay would store it; the
    // setting stays at the 6 of the reset.
    session.clock->advance(3s);
    tavik::test::flushEvents();
    EXPECT_EQ(container->read(comptoirSettingsProvider).nbProduitsParLigne, 6);
}

TEST_F(PosSheetsTest, AllergensListReadableEntriesOnly) {
    QWidget* sheet = open(showAllergenesInfoSheet(host, item(QStringLiteral("p-jus"))),
                          QStringLiteral("allergenesInfoSheet"));
    ASSERT_NE(sheet, nullptr);
    // One row is expected for the juice, the one that reads "Agrumes".
    EXPECT_EQ(sheet->findChildren<QWidget*>(QStringLiteral("allergeneRow")).size(), 1);
    EXPECT_NE(findByText<QLabel>(sheet, QStringLiteral("Agrumes")), nullptr);
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));
    closeTop(QStringLiteral("Fermer"));
    // A product without allergens still opens the sheet, which then says so in place of the rows.
    sheet = open(showAllergenesInfoSheet(host, item(QStringLiteral("p-eau"))),
                 QStringLiteral("allergenesInfoSheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(findByText<QLabel>(sheet, QStringLiteral("Aucun allergène signalé pour ce produit")), nullptr);
}

// The remark is stored under the menu section and the product together. The test checks it after a
// chip, after typing followed at once by the add button, and when the sheet is opened again.
TEST_F(PosSheetsTest, APlainMenuChoiceStoresItsRemarkBeforeClosing) {
    CatalogItem eau = item(QStringLiteral("p-eau"));
    QPointer<QWidget> sheet =
        open(showProductNoCustomDetailsSheet(host, scope(), eau, QStringLiteral("ms-boisson"), eau.id),
             QStringLiteral("productNoCustomDetailsSheet"));
    ASSERT_NE(sheet, nullptr);
    const QPointer remark = static_cast<ProductNoCustomDetailsSheet*>(sheet.data())->remarkEditor();
    ProductImage* header = static_cast<ProductNoCustomDetailsSheet*>(sheet.data())->headerImage();
    EXPECT_TRUE(header->showsPlaceholder());
    // The close and allergens row lies over the top of the picture, close on the left.
    QWidget* close = findByName<QWidget>(sheet, QStringLiteral("productSheetClose"));
    QWidget* allergenes = findByName<QWidget>(sheet, QStringLiteral("productSheetAllergenes"));
    // The picture and the buttons may have different parents, so their corners are mapped to the
    // sheet before the rectangles are compared.
    const QRect headerBox(header->mapTo(sheet, QPoint(0, 0)), header->size());
    EXPECT_TRUE(headerBox.contains(QRect(close->mapTo(sheet, QPoint(0, 0)), close->size())));
    EXPECT_TRUE(headerBox.contains(QRect(allergenes->mapTo(sheet, QPoint(0, 0)), allergenes->size())));
    EXPECT_LT(close->mapTo(sheet, QPoint(0, 0)).x(), allergenes->mapTo(sheet, QPoint(0, 0)).x());
    EXPECT_EQ(close->size(), QSize(48, 48));
    snapshot(QStringLiteral("pos_menu_choice_sheet_1280"));
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));
    ASSERT_TRUE(clickText(remark, QStringLiteral("Sans sauce")));
    // A chip writes its remark into the composition at once, before the sheet is confirmed.
    EXPECT_EQ(composition().menuRemarkFor(QStringLiteral("ms-boisson"), eau.id),
              QStringLiteral("Sans sauce"));
    ASSERT_TRUE(remark) << "remark went while the events ran";
    // The cursor goes to the end first; otherwise the words could land inside the text already
    // there.
    remark->field()->moveCursor(QTextCursor::End);
    remark->field()->insertPlainText(QStringLiteral(" tiède"));
    // Comes straight after the typing, with no events run between, so adding must itself store the
    // latest text before the sheet closes.
    click(findByName<QPushButton>(sheet, QStringLiteral("productAddButton")));
    ASSERT_TRUE(waitUntil([&] { return topModal() == nullptr; }));
    EXPECT_EQ(composition().menuRemarkFor(QStringLiteral("ms-boisson"), eau.id),
              QStringLiteral("Sans sauce tiède"));
    // Opening the same section and product again must bring the stored remark back into the
    // editor.
    sheet = open(showProductNoCustomDetailsSheet(host, scope(), eau, QStringLiteral("ms-boisson"), eau.id),
                 QStringLiteral("productNoCustomDetailsSheet"));
    EXPECT_EQ(static_cast<ProductNoCustomDetailsSheet*>(sheet.data())->remarkEditor()->text(),
              QStringLiteral("Sans sauce tiède"));
}

TEST_F(PosSheetsTest, ThePreTicketIsSavedAsAPictureNamedAfterItsOrder) {
    // The folder and what was saved in it are deleted when this goes out of scope, so the picture
    // is read before the test ends.
    QTemporaryDir folder;
    os->setTemporaryFolder(folder.path());
    PreTicket ticket;
    ticket.numeroCommande = QStringLiteral("1041");
    ticket.restoNom = QStringLiteral("Le Bistrot");
    ticket.tableNumero = QStringLiteral("12");
    ticket.totalBeforeRemise = 12.5;
    PosCheckoutState checkout;
    checkout.isDrawerOpen = true;
    checkout.preTicket = ticket;
    // The cast holds because SetUp() put a GivenCheckout behind this provider.
    auto& given = static_cast<GivenCheckout&>(container->notifier(posCheckoutProvider));
    // Given before the sheet opens, so that the sheet finds a pre-ticket to show.
    given.give(checkout);
    const QPointer<QWidget> sheet =
        open(showPreTicketPreviewSheet(host, scope()), QStringLiteral("preTicketPreviewSheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(findByText<QLabel>(sheet, QStringLiteral("#1041"), tavik::test::TextMatch::Contains), nullptr);
    // A refreshed pre-bill shows at once and names the picture.
    checkout.preTicket->numeroCommande = QStringLiteral("1042");
    // give() takes its state by value, so changing `checkout` alone shows nothing; the new state
    // has to be given again.
    given.give(checkout);
    tavik::test::flushEvents();
    EXPECT_NE(findByText<QLabel>(sheet, QStringLiteral("#1042"), tavik::test::TextMatch::Contains), nullptr);
    snapshot(QStringLiteral("pos_pre_ticket_1280"));
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));
    click(findByName<QPushButton>(sheet, QStringLiteral("preTicketDownload")));
    ASSERT_TRUE(waitUntil([&] { return !toastTitles().isEmpty(); }));
    // The toast has a title and no text, which leaves the separator at the end.
    EXPECT_EQ(toastTitles().last(), QStringLiteral("Ticket téléchargé | "));
    // The download makes a single call to the system, sharing the file, whose path ends with the
    // refreshed number 1042 and not 1041.
    ASSERT_EQ(os->callNames(), QStringList{QStringLiteral("shareFile")});
    EXPECT_EQ(os->calls().first().arguments.first(), folder.filePath(QStringLiteral("ticket-1042.png")));
    QImage saved(folder.filePath(QStringLiteral("ticket-1042.png")));
    // QImage is null when the file is absent or cannot be decoded, so this checks that a real
    // picture was written.
    EXPECT_FALSE(saved.isNull());
    // Without a pre-ticket the name has no number part.
    EXPECT_EQ(preTicketFileName(std::nullopt), QStringLiteral("ticket.png"));
    // The order number becomes part of a file name, and a slash kept in it would make the name
    // point into another folder.
    PreTicket sneaky;
    sneaky.numeroCommande = QStringLiteral("../../etc/x");
    EXPECT_FALSE(preTicketFileName(sneaky).contains(u'/'));
    click(findByName<QWidget>(sheet, QStringLiteral("preTicketClose")));
    ASSERT_TRUE(waitUntil([&] { return topModal() == nullptr; }));
}

TEST_F(PosSheetsTest, WithoutPreTicketOnlyFermerShows) {
    // No state was given, so the checkout is still the default one, without a pre-ticket.
    QWidget* sheet = open(showPreTicketPreviewSheet(host, scope()), QStringLiteral("preTicketPreviewSheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(findByText<QLabel>(sheet, QStringLiteral("Pré-ticket non disponible")), nullptr);
    // The download button is still built, just hidden, which is why it can be looked up here.
    EXPECT_FALSE(findByName<QPushButton>(sheet, QStringLiteral("preTicketDownload"))->isVisible());
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));
    closeTop(QStringLiteral("Fermer"));
    ASSERT_TRUE(waitUntil([&] { return topModal() == nullptr; }));
}

TEST_F(PosSheetsTest, GuardSheetsShowTheirTexts) {
    // Called without a message, this sheet shows its general text; the composition sheets pass it
    // their own.
    QWidget* sheet = open(showMauvaisChoixMsgSheet(host), QStringLiteral("mauvaisChoixMsgSheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(shownText(findByName<QLabel>(sheet, QStringLiteral("guardText"))),
              QStringLiteral("Veuillez respecter la sélection"));
    closeTop(QStringLiteral("Fermer"));
    // Each sheet must be gone before the next opens, so that closeTop() acts on the right one.
    ASSERT_TRUE(waitUntil([&] { return topModal() == nullptr; }));
    sheet = open(showInfoEmplacementCmdSheet(host), QStringLiteral("infoEmplacementCmdSheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));
    closeTop(QStringLiteral("Fermer"));
    ASSERT_TRUE(waitUntil([&] { return topModal() == nullptr; }));
    sheet = open(showSelectionnezPaiementSheet(host), QStringLiteral("selectionnezPaiementSheet"));
    EXPECT_NE(findByText<QLabel>(sheet, QStringLiteral("Veuillez sélectionner un moyen de paiement")),
              nullptr);
}

}  // namespace
}  // namespace tavik::pos::test
