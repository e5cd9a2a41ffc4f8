// The menu page as a real widget over the stand-in back-end: the grid, the composition, the
// pickers it opens, the submission and its toasts.

#include "features/staff/catalogue/pages/create_menu_page.h"
#include "core/offline/offline_test_session.h"
#include "core/toast/toast_notifier.h"
#include "features/staff/catalogue/state/menu_form_fields.h"
#include "features/staff/catalogue/widgets/menu_composition_section_card.h"
#include "platform/async/launch.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/universal_round_checkbox.h"
#include "shared/layouts/masonry_layout.h"
#include "shared/utils/widget_scope.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <any>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace tavik::catalogue {
namespace {

using test::StandInResponse;

const QJsonObject kMenuPlatsCategorie{{"id", "c1"},
                                      {"libelle", "Plats"},
                                      {"created_at", "2025-01-01T00:00:00Z"},
                                      {"updated_at", "2025-01-01T00:00:00Z"}};

// A saved menu for the edit tests. The default visibility "only_solo" belongs to neither of the
// page's two boxes, so neither is ticked; a test that needs the "shown" box ticked passes
// "solo_and_menu".
MenuDetail soir(double prix, const QString& visibility = u"only_solo"_s) {
    MenuDetail menu{.id = u"m1"_s,
                    .nom = u"Soir"_s,
                    .prix = prix,
                    .isDisponible = true,
                    .idResto = u"r1"_s,
                    .idCategorie = u"c1"_s,
                    .catalogVisibility = visibility};
    // The bounds matter to the tests: the first section starts at 1 to 1, so raising its minimum
    // to 3 makes it invalid, and the third holds three products, so deleting it brings up a
    // question that names their number.
    menu.sections = {{.id = u"s1"_s, .nom = u"Entrées"_s, .minChoix = 1, .maxChoix = 1},
                     {.id = u"s2"_s, .nom = u"Plats"_s, .minChoix = 1, .maxChoix = 1},
                     {.id = u"s3"_s,
                      .nom = u"Desserts"_s,
                      .produits = {{.id = u"p1"_s, .nom = u"Tarte"_s},
                                   {.id = u"p2"_s, .nom = u"Glace"_s},
                                   {.id = u"p3"_s, .nom = u"Flan"_s}}}};
    return menu;
}

// Runs the page inside a real modal over a real window, with the back-end replaced by `backend`. A
// test scripts the answers it needs, calls open(), then acts through the helpers. They read
// `window` or `container`, which stay null until open() has run, so it has to come first.
class CreateMenuPageTest : public ::testing::Test {
  protected:
    void SetUp() override { applyAppTheme(AppTheme::light()); }
    // The window goes before the container because the page inside it was built on the container's
    // scope, and its widgets may still use that scope while they are destroyed.
    void TearDown() override {
        window.reset();
        container.reset();
    }

    // Without a menu the page opens for creation, with one for editing. The size decides the
    // layout under test: 1280 wide gives the grid two columns, 700 gives one.
    void open(std::optional<MenuDetail> menu = std::nullopt, QSize size = {1280, 900}) {
        // The restaurant id "r1" is the one soir() carries and the one in the path of the scripted
        // product list, so the page's requests meet the scripted answers.
        container = std::make_unique<ProviderContainer>(session.overrides(backend, u"r1"_s));
        window = std::make_unique<QWidget>();
        window->resize(size);
        provideScope(window.get(), container->scope());
        window->show();
        // Qt gives keyboard focus only inside the active window, and a test window may not become
        // active by itself. The check on the picker's search field depends on focus.
        QApplication::setActiveWindow(window.get());
        // Shared with the coroutine below, which keeps its own reference, so the flag lives as
        // long as either side needs it.
        closed = std::make_shared<bool>(false);
        // The coroutine waits on the modal long after open() has returned, so it captures by
        // value. A reference to the `menu` parameter would dangle by then.
        launch(
            window.get(),
            [w = window.get(), s = container->scope(), m = std::move(menu), c = closed]() -> QCoro::Task<> {
                auto shown = showTavikModalAny(w, std::make_unique<CreateMenuPage>(s, m),
                                               {.isScrollControlled = true});
                co_await shown;
                *c = true;
            });
        // The modal is opened from a coroutine, so the page may not exist yet when launch()
        // returns. The 300 ms after it let pending events and animations run before a test touches
        // the page.
        ASSERT_TRUE(test::waitUntil([&] { return page() != nullptr; }));
        test::runEventsFor(300ms);
    }
    // The page, while its modal is the lowest one open.
    CreateMenuPage* page() {
        const auto open = TavikModalOverlay::openIn(window.get());
        // The list runs from the lowest modal to the topmost. The cast gives null when the lowest
        // one holds something other than the menu page, and an empty list gives null too, so
        // page() can be polled.
        return open.isEmpty() ? nullptr : qobject_cast<CreateMenuPage*>(open.first()->content());
    }
    // The content of the modal opened over the page.
    QWidget* topSheet() {
        const auto open = TavikModalOverlay::openIn(window.get());
        // Fewer than two open modals means that nothing lies over the page. Tests rely on this
        // null both to wait for a picker to open and to wait for it to close.
        return open.size() < 2 ? nullptr : open.last()->content();
    }
    bool waitForSheet() {
        return test::waitUntil([&] { return topSheet() != nullptr; });
    }
    // Searches the page only. A widget inside a picker or a sheet has to be looked up from
    // topSheet() instead.
    template <class W = QWidget>
    W* named(const QString& name) {
        return test::findByName<W>(page(), name);
    }
    // Reads the provider's state rather than widgets, so it still works after the page has closed.
    // A toast titled "Succès" with the description "Menu créé" comes out as "Succès | Menu créé";
    // without a description the text ends after the bar.
    QStringList toasts() {
        QStringList out;
        for (const ToastConfig& t : container->read(toastNotifierProvider)) {
            out << t.title + u" | "_s + t.description.value_or(QString());
        }
        return out;
    }
    // Lists the cards in the order Qt finds them and leaves hidden ones out, so that size and
    // index match what a user sees. Tests call it again after a change instead of keeping the
    // pointers, since a card may have been replaced.
    QList<MenuCompositionSectionCard*> cards() {
        QList<MenuCompositionSectionCard*> out;
        for (auto* card : page()->findChildren<MenuCompositionSectionCard*>()) {
            if (card->isVisible()) {
                out << card;
            }
        }
        return out;
    }
    // Picks "Plats" in the category picker.
    void pickPlats() {
        // Needs "/categories/" scripted beforehand, otherwise the picker has no "Plats" to offer.
        // The click goes to the inner "menuCell" frame, not to the named cell around it.
        test::click(named(u"menuCategorieCell"_s)->findChild<QFrame*>(u"menuCell"_s));
        ASSERT_TRUE(waitForSheet());
        // The list arrives from the back-end after the sheet has opened, so the box to tick exists
        // only once the name is shown.
        ASSERT_TRUE(test::waitForText(topSheet(), u"Plats"_s));
        test::click(test::findByName(topSheet(), u"categoryBox"_s));
        // Ticking the box is not enough: the choice reaches the page when "Valider" is tapped.
        test::clickText(topSheet(), u"Valider"_s);
        ASSERT_TRUE(test::waitForText(page(), u"Catégorie : Plats"_s));
    }
    void addSection(const QString& nom) {
        // Counted before the sheet opens, so the wait at the end works with any number of sections
        // already there. The new card appears some events after "Valider", not at once.
        const qsizetype before = cards().size();
        test::click(named(u"menuAddSection"_s));
        ASSERT_TRUE(waitForSheet());
        test::typeText(test::findByName<QLineEdit>(topSheet(), u"menuSectionNom"_s), nom);
        test::clickText(topSheet(), u"Valider"_s);
        ASSERT_TRUE(test::waitUntil([&] { return cards().size() == before + 1; }));
    }

    // Members are destroyed in reverse order, so the back-end and the session, declared first,
    // outlive the container that was built from them.
    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    // Turns true once the modal awaited in open() has ended, so it tells a page that closed from
    // one that stayed open after a refusal.
    std::shared_ptr<bool> closed;
};

// Goes through a whole creation: fields, category, visibility, one section with one product. It
// then compares the recorded POST body with what was entered, so the form's state and its
// serialisation are checked together.
TEST_F(CreateMenuPageTest, ANewMenuIsComposedAndCreated) {
    backend.on("GET", "/categories/", StandInResponse::json(QJsonArray{kMenuPlatsCategorie}));
    // The steak's own price is 14. It must not turn into the extra price of the section's product,
    // which starts at zero.
    backend.on(
        "GET", "/produits/all-categories-with-products/r1/",
        StandInResponse::json(QJsonArray{QJsonObject{
            {"id", "c1"},
            {"libelle", "Plats"},
            {"items", QJsonArray{QJsonObject{{"id", "p1"}, {"nom", "Steak frites"}, {"prix", 14}}}}}}));
    backend.on("POST", "/menus/", StandInResponse::json(QJsonObject{{"id", "m1"}}, 201));
    open();
    EXPECT_EQ(test::shownText(named(u"createMenuTitle"_s)), u"Créer un menu"_s);
    EXPECT_EQ(page()->grid()->columns(), 2);

    test::typeText(page()->nomField()->edit(), u"Midi"_s);
    // Typed with a comma, as a French user would. The body checked at the end must carry the
    // number 12.5.
    test::typeText(page()->prixField()->edit(), u"12,50"_s);

    // The category from the picker.
    pickPlats();

    // Not shown on the card.
    test::click(named(u"visibilityHidden"_s));
    // The tick follows from the form's state after the click, so it is waited for. The two boxes
    // exclude each other, hence the check that the other one is off.
    ASSERT_TRUE(
        test::waitUntil([&] { return named<UniversalRoundCheckbox>(u"visibilityHidden"_s)->value(); }));
    EXPECT_FALSE(named<UniversalRoundCheckbox>(u"visibilityShown"_s)->value());

    // A section with one product.
    addSection(u"Plats"_s);
    // Fatal, because the next lines index cards()[0].
    ASSERT_EQ(cards().size(), 1);
    EXPECT_EQ(test::shownText(test::findByName(cards()[0], u"sectionTitle"_s)), u"1. Plats"_s);
    // A lone section has no "up" button at all. With three sections the button exists and is only
    // disabled at the ends, as the edit test shows.
    EXPECT_EQ(test::findByName(cards()[0], u"sectionUp"_s), nullptr);
    test::click(test::findByName(cards()[0], u"sectionAddProduct"_s));
    ASSERT_TRUE(waitForSheet());
    ASSERT_TRUE(test::waitForText(topSheet(), u"Steak frites"_s));
    // Focus, snapshot and clipping are looked at once the sheet has stopped moving; halfway
    // through its animation the geometry would not be final.
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    // It opens to be searched: what the keyboard types goes to its search field.
    ASSERT_NE(window->focusWidget(), nullptr);
    EXPECT_EQ(window->focusWidget()->objectName(), u"pickerSearch"_s);
    test::saveSnapshot(window.get(), u"create_menu_products_picker"_s);
    // The picker stays inside a window that gets shorter than the one it opened in.
    test::expectNothingClipped(window.get(), {test::kPhoneScreen, test::kDesktopScreen, {1280, 600}});
    // The picker must ask the server to leave menus out of the product list, and the query string
    // is the only place where that shows.
    EXPECT_EQ(backend.lastRequest("GET", "/produits/all-categories-with-products/r1/")
                  ->queryItem(u"include_menu"_s),
              u"false"_s);
    // Tapping a product picks it and closes the sheet by itself; unlike the category picker, there
    // is no "Valider" here.
    test::click(test::findByName(topSheet(), u"pickerProduct"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topSheet() == nullptr; }));
    ASSERT_TRUE(test::waitForText(page(), u"Steak frites"_s));
    // This is the extra price inside the menu, so it reads zero although the product itself costs
    // 14.
    EXPECT_TRUE(test::waitForText(page(), u"0,00 €"_s));
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    test::saveSnapshot(window.get(), u"create_menu_page"_s);
    test::expectNothingClipped(window.get());

    test::click(named(u"menuSubmit"_s));
    // First the request, then the closing: the page closes only after the answer has come, so a
    // request that was never sent is reported here rather than as a page that stayed open.
    ASSERT_TRUE(backend.waitForRequests("POST", "/menus/", 1));
    ASSERT_TRUE(test::waitUntil([&] { return *closed; }));
    const Json body = Json::parse(backend.lastRequest("POST", "/menus/")->body);
    EXPECT_EQ(body["nom"].toString(), u"Midi"_s);
    EXPECT_EQ(body["prix"].toDouble(), 12.5);
    EXPECT_EQ(body["id_categorie"].toString(), u"c1"_s);
    // The box named "visibilityHidden" is sent as "only_in_menu".
    EXPECT_EQ(body["catalog_visibility"].toString(), u"only_in_menu"_s);
    // Compares the raw bytes, so key order and number format count too, for example 0.0 and not 0.
    // The order sent starts at 0 while the card's title starts at 1, and a new section gets the
    // bounds 0 and 1.
    EXPECT_EQ(
        body["sections"].toBytes(),
        R"([{"nom":"Plats","ordre":0,"min_choix":0,"max_choix":1,"produits":[{"id_produit":"p1","prix_extra":0.0,"nom":"Steak frites"}]}])");
    EXPECT_TRUE(toasts().contains(u"Succès | Menu créé"_s));
}

// Nothing is scripted before the submission, so any request the page made would be listed by
// unscripted(). That is how the test shows that the checks are made locally.
TEST_F(CreateMenuPageTest, LocalErrorsShowUnderTheFieldsAndToastOnce) {
    open(std::nullopt, {700, 900});
    EXPECT_EQ(page()->grid()->columns(), 1);
    // A text that is no number gives "Prix invalide", while the empty name gives the "requis"
    // message. The two kinds of error are shown together.
    test::typeText(page()->prixField()->edit(), u"abc"_s);
    test::click(named(u"menuSubmit"_s));
    ASSERT_TRUE(test::waitUntil([&] { return page()->nomField()->error().has_value(); }));
    EXPECT_EQ(page()->nomField()->error(), u"Le champ « Nom » est requis."_s);
    EXPECT_EQ(page()->prixField()->error(), u"Prix invalide"_s);
    EXPECT_EQ(test::shownText(named(u"menuCategorieError"_s)), u"Sélectionnez une catégorie"_s);
    // Submitting again with the same errors must not stack a second toast. The events are flushed
    // first, so that a second one would have had time to arrive before the count.
    test::click(named(u"menuSubmit"_s));
    test::flushEvents();
    EXPECT_EQ(toasts().count(u"Échec | Vérifiez les champs"_s), 1);
    test::saveSnapshot(window.get(), u"create_menu_page_errors"_s);
    test::expectNothingClipped(window.get());
    // Has to stay before the categories are scripted below: from then on a call for them would no
    // longer count as unscripted.
    EXPECT_TRUE(backend.unscripted().isEmpty());

    // Closing the category picker without an answer keeps no category.
    backend.on("GET", "/categories/", StandInResponse::json(QJsonArray{kMenuPlatsCategorie}));
    test::click(named(u"menuCategorieCell"_s)->findChild<QFrame*>(u"menuCell"_s));
    ASSERT_TRUE(waitForSheet());
    test::clickText(topSheet(), u"Annuler"_s);
    ASSERT_TRUE(test::waitUntil([&] { return topSheet() == nullptr; }));
    EXPECT_TRUE(test::waitForText(page(), u"Catégorie"_s));
    // Cancelling the picker closes that sheet alone and leaves the page open.
    EXPECT_FALSE(*closed);
}

TEST_F(CreateMenuPageTest, AnEditedMenuIsFilledAndItsSectionsEdited) {
    // The answer is held back until releaseHeld(), which keeps the update in flight long enough to
    // look at the busy button.
    backend.on("PUT", "/menus/m1", StandInResponse::json(QJsonObject{}).heldUntilReleased());
    open(soir(12.0));
    EXPECT_EQ(test::shownText(named(u"createMenuTitle"_s)), u"Modifier \"Soir\""_s);
    // A whole price is shown without decimals: 12.0 reads "12". The fields are filled some events
    // after opening, so this is waited for before the rest is read directly.
    ASSERT_TRUE(test::waitUntil([&] { return page()->prixField()->text() == u"12"_s; }));
    EXPECT_EQ(page()->nomField()->text(), u"Soir"_s);
    // The categories are not served: the category's name stays unknown (its id is kept); an
    // unknown visibility ticks neither box.
    EXPECT_EQ(test::shownText(named(u"menuCategorieText"_s)), u"Catégorie"_s);
    EXPECT_FALSE(named<UniversalRoundCheckbox>(u"visibilityHidden"_s)->value());
    EXPECT_FALSE(named<UniversalRoundCheckbox>(u"visibilityShown"_s)->value());

    ASSERT_EQ(cards().size(), 3);
    // The ends of the list cannot move further: the first card's "up" and the last card's "down"
    // are disabled, while the first can still go down.
    EXPECT_FALSE(test::findByName<QWidget>(cards()[0], u"sectionUp"_s)->isEnabled());
    EXPECT_TRUE(test::findByName<QWidget>(cards()[0], u"sectionDown"_s)->isEnabled());
    EXPECT_FALSE(test::findByName<QWidget>(cards()[2], u"sectionDown"_s)->isEnabled());

    // Deleting the section of three products asks first; "Annuler" keeps it.
    test::click(test::findByName(cards()[2], u"sectionDelete"_s));
    ASSERT_TRUE(waitForSheet());
    // The count in the message comes from the three products of "Desserts". The next line also
    // pins the wording, so the check does not rest on the function under test alone.
    EXPECT_TRUE(test::findByText(topSheet(), sectionDeletionMessage(3)));
    EXPECT_TRUE(sectionDeletionMessage(3).startsWith(u"Ses 3 produits seront retirés du menu"_s));
    test::clickText(topSheet(), u"Annuler"_s);
    ASSERT_TRUE(test::waitUntil([&] { return topSheet() == nullptr; }));
    EXPECT_EQ(cards().size(), 3);

    // The minimum typed with a comma is rounded; moving the first section down.
    test::click(test::findByName(cards()[0], u"sectionMin"_s));
    ASSERT_TRUE(waitForSheet());
    // The bound is a whole number of choices: 2,6 becomes 3. "Entrées" now has a minimum of 3 and
    // a maximum of 1, which the submission below has to refuse.
    test::replaceText(test::findByName<QLineEdit>(topSheet(), u"qtyEditField"_s), u"2,6"_s);
    test::clickText(topSheet(), u"Valider"_s);
    // The size is checked before the index, so a moment with fewer cards makes the condition false
    // instead of reading past the end of the list.
    ASSERT_TRUE(test::waitUntil([&] {
        return cards().size() == 3 &&
               test::shownText(test::findByName(cards()[0], u"sectionMin"_s)) == u"3"_s;
    }));
    // "Entrées" goes from index 0 to 1 and "Plats" takes its place. The number in the title
    // follows the position, hence "1. Plats".
    test::click(test::findByName(cards()[0], u"sectionDown"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        return cards().size() == 3 &&
               test::shownText(test::findByName(cards()[0], u"sectionTitle"_s)) == u"1. Plats"_s;
    }));

    // A minimum above the maximum stops the submission; the message shows on that section's card.
    test::click(named(u"menuSubmit"_s));
    ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(u"Échec | Vérifiez les champs"_s); }));
    // Looked for on the second card, because the section was moved there. The message has to
    // follow the section, not the position it had when its minimum was typed.
    EXPECT_EQ(test::shownText(test::findByName(cards()[1], u"sectionError"_s)),
              u"La quantité min ne peut pas dépasser la quantité max (Entrées)"_s);
    // The error label exists on a card without an error too and is merely hidden, so its
    // visibility is checked rather than its presence.
    EXPECT_FALSE(test::findByName(cards()[0], u"sectionError"_s)->isVisibleTo(cards()[0]));
    test::expectNothingClipped(window.get());
    test::click(test::findByName(cards()[1], u"sectionMax"_s));
    ASSERT_TRUE(waitForSheet());
    // With a maximum of 4 the minimum of 3 is within bounds again, and the next submission can
    // pass.
    test::replaceText(test::findByName<QLineEdit>(topSheet(), u"qtyEditField"_s), u"4"_s);
    test::clickText(topSheet(), u"Valider"_s);
    ASSERT_TRUE(test::waitUntil([&] {
        return cards().size() == 3 &&
               test::shownText(test::findByName(cards()[1], u"sectionMax"_s)) == u"4"_s;
    }));

    // While the update runs the button is busy; the page then closes.
    test::click(named(u"menuSubmit"_s));
    // The request has been recorded but its answer is still held, so the page is in the middle of
    // saving. The button must be busy and disabled, so that a second tap sends nothing.
    ASSERT_TRUE(backend.waitForRequests("PUT", "/menus/m1", 1));
    EXPECT_TRUE(named<KitButton>(u"menuSubmit"_s)->isBusy());
    EXPECT_FALSE(named<KitButton>(u"menuSubmit"_s)->isEnabled());
    const Json body = Json::parse(backend.lastRequest("PUT", "/menus/m1")->body);
    // The category id is sent back although its name was never found, so saving does not lose the
    // category.
    EXPECT_EQ(body["id_categorie"].toString(), u"c1"_s);
    // Index 1 shows that the sections are sent in the order reached by the move, and the next line
    // that the rounded minimum went with its section.
    EXPECT_EQ(body["sections"].at(1)["nom"].toString(), u"Entrées"_s);
    EXPECT_EQ(body["sections"].at(1)["min_choix"].toInt64(), 3);
    backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return *closed; }));
    EXPECT_TRUE(toasts().contains(u"Succès | Menu modifié"_s));
}

// An edited menu shows its category by name once the restaurant's categories are known, and
// saving it without touching the cell keeps the category.
TEST_F(CreateMenuPageTest, AnEditedMenuShowsItsCategoryAndKeepsIt) {
    // The categories are served here, so the cell can go from the bare label to the label with the
    // name once the list has loaded. If that never happens, the text it showed is printed.
    backend.on("GET", "/categories/", StandInResponse::json(QJsonArray{kMenuPlatsCategorie}));
    backend.on("PUT", "/menus/m1", StandInResponse::json(QJsonObject{}));
    open(soir(12.0));
    ASSERT_TRUE(test::waitUntil([&] {
        return test::shownText(named(u"menuCategorieText"_s)) == u"Catégorie : Plats"_s;
    })) << test::shownText(named(u"menuCategorieText"_s)).toStdString();
    test::click(named(u"menuSubmit"_s));
    ASSERT_TRUE(backend.waitForRequests("PUT", "/menus/m1", 1));
    EXPECT_EQ(Json::parse(backend.lastRequest("PUT", "/menus/m1")->body)["id_categorie"].toString(), u"c1"_s);
}

TEST_F(CreateMenuPageTest, TheNewSectionSheetNeedsANameAndAddsNothingWhenLeft) {
    open();
    test::click(named(u"menuAddSection"_s));
    ASSERT_TRUE(waitForSheet());
    // A name made of spaces only counts as empty: the sheet stays open with the error under the
    // field.
    test::typeText(test::findByName<QLineEdit>(topSheet(), u"menuSectionNom"_s), u"   "_s);
    test::clickText(topSheet(), u"Valider"_s);
    EXPECT_TRUE(test::waitForText(topSheet(), u"Le champ « Nom » est requis."_s));
    test::runEventsFor(300ms);
    test::saveSnapshot(window.get(), u"new_menu_section_refused"_s);
    test::expectNothingClipped(window.get());
    test::clickText(topSheet(), u"Annuler"_s);
    ASSERT_TRUE(test::waitUntil([&] { return topSheet() == nullptr; }));
    // Leaves time for a section added late to appear. Without this wait the check for no cards
    // could pass too early.
    test::runEventsFor(100ms);
    EXPECT_TRUE(cards().isEmpty());

    // A name with spaces around it is kept as typed, with its description.
    test::click(named(u"menuAddSection"_s));
    ASSERT_TRUE(waitForSheet());
    test::typeText(test::findByName<QLineEdit>(topSheet(), u"menuSectionNom"_s), u" Desserts "_s);
    test::typeText(test::findByName<QPlainTextEdit>(topSheet(), u"menuSectionDescription"_s), u"Au choix"_s);
    test::clickText(topSheet(), u"Valider"_s);
    ASSERT_TRUE(test::waitUntil([&] { return cards().size() == 1; }));
    // Spaces are ignored when checking for an empty name but not removed from the stored one: "1.
    // " followed by " Desserts " gives two spaces after the dot.
    EXPECT_EQ(test::shownText(test::findByName(cards()[0], u"sectionTitle"_s)), u"1.  Desserts "_s);
    EXPECT_EQ(test::shownText(test::findByName(cards()[0], u"sectionDescription"_s)), u"Au choix"_s);
}

TEST_F(CreateMenuPageTest, AFailedSubmissionLeavesThePageReady) {
    // For a 403 the toast shows the app's own text "Action non autorisée", not the server's "non".
    backend.on("PUT", "/menus/m1", StandInResponse::json(QJsonObject{{"detail", "non"}}, 403));
    open(soir(12.5, u"solo_and_menu"_s));
    // The price as a French user types it.
    ASSERT_TRUE(test::waitUntil([&] { return page()->prixField()->text() == u"12,50"_s; }));
    EXPECT_TRUE(named<UniversalRoundCheckbox>(u"visibilityShown"_s)->value());
    test::click(named(u"menuSubmit"_s));
    ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(u"Échec | Action non autorisée"_s); }));
    // After a refusal the button must be usable again and the page still open, so the user can try
    // once more without typing everything again.
    EXPECT_TRUE(named<KitButton>(u"menuSubmit"_s)->isEnabled());
    EXPECT_FALSE(named<KitButton>(u"menuSubmit"_s)->isBusy());
    EXPECT_FALSE(*closed);
}

// The server's refusal names the price and the category: each message shows under its own cell,
// and the price stays as the field showed it.
TEST_F(CreateMenuPageTest, AServerRefusalShowsEachMessageUnderTheCellOfItsKey) {
    // A 422 lists its errors with a path and a message. The last element of the path names the
    // field: "prix" goes to the price field and "id_categorie" to the category cell, while the
    // name, which is not listed, stays without an error.
    backend.on("PUT", "/menus/m1",
               StandInResponse::json(
                   QJsonObject{{"detail", QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "id_categorie"}},
                                                                 {"msg", "Catégorie archivée"}},
                                                     QJsonObject{{"loc", QJsonArray{"body", "prix"}},
                                                                 {"msg", "Prix trop élevé"}}}}},
                   422));
    open(soir(12.5, u"solo_and_menu"_s));
    ASSERT_TRUE(test::waitUntil([&] { return page()->prixField()->text() == u"12,50"_s; }));
    test::click(named(u"menuSubmit"_s));
    ASSERT_TRUE(backend.waitForRequests("PUT", "/menus/m1", 1));
    // The request is recorded before its answer has been handled, so the error is waited for
    // separately.
    ASSERT_TRUE(test::waitUntil([&] { return page()->prixField()->error().has_value(); }));
    EXPECT_TRUE(page()->prixField()->error()->contains(u"Prix trop élevé"_s));
    EXPECT_TRUE(test::shownText(named(u"menuCategorieError"_s)).contains(u"Catégorie archivée"_s));
    EXPECT_FALSE(page()->nomField()->error().has_value());
    EXPECT_EQ(page()->prixField()->text(), u"12,50"_s);
    EXPECT_EQ(Json::parse(backend.lastRequest("PUT", "/menus/m1")->body)["prix"].toDouble(), 12.5);
    EXPECT_FALSE(*closed);
    // The price mended, its message goes, and stays gone when something else of the menu changes.
    test::replaceText(page()->prixField()->edit(), u"12,40"_s);
    // Checked without a wait: the edit itself removes the message.
    EXPECT_FALSE(page()->prixField()->error().has_value());
    test::click(named<UniversalRoundCheckbox>(u"visibilityHidden"_s));
    ASSERT_TRUE(
        test::waitUntil([&] { return named<UniversalRoundCheckbox>(u"visibilityHidden"_s)->value(); }));
    // Another change of the menu updates the form's state again. The old refusal must not be put
    // back under the price when that happens.
    EXPECT_FALSE(page()->prixField()->error().has_value());
}

// Checks the texts alone, without a page. A menu price drops its decimals when it is whole, while
// an extra price keeps two and adds the euro sign: 12.0 reads "12" but 2 reads "2,00 €".
TEST(MenuPageTextsTest, PricesAndExtraPricesAsShown) {
    EXPECT_EQ(menuPrixText(12.0), u"12"_s);
    EXPECT_EQ(menuPrixText(12.5), u"12,50"_s);
    // 18.05 has no exact binary form and a zero in its decimals; both must survive the formatting.
    EXPECT_EQ(menuPrixText(18.05), u"18,05"_s);
    EXPECT_EQ(prixExtraText(1.5), u"1,50 €"_s);
    EXPECT_EQ(prixExtraText(0), u"0,00 €"_s);
    EXPECT_EQ(prixExtraText(2), u"2,00 €"_s);
    // The first 24 characters end just after "retiré ", which is enough to check the singular.
    // With no product the message speaks of the description and the quantities instead.
    EXPECT_EQ(sectionDeletionMessage(1).left(24), u"Son produit sera retiré "_s);
    EXPECT_TRUE(sectionDeletionMessage(0).startsWith(u"Sa description et ses quantités"_s));
}

TEST_F(CreateMenuPageTest, ClosingTheCategoryPickerWithoutAnAnswerKeepsTheCategory) {
    backend.on("GET", "/categories/", StandInResponse::json(QJsonArray{kMenuPlatsCategorie}));
    backend.on("POST", "/menus/", StandInResponse::json(QJsonObject{}));
    open();
    // A category has to be chosen first. Otherwise closing the picker would have nothing to lose
    // and the test would prove nothing.
    pickPlats();

    // Opened again and left by a click outside it: the category stays.
    test::click(named(u"menuCategorieCell"_s)->findChild<QFrame*>(u"menuCell"_s));
    ASSERT_TRUE(waitForSheet());
    // The last overlay is the picker's. The guarded pointer becomes null when the overlay is
    // deleted, which the click below may cause.
    const QPointer<TavikModalOverlay> overlay = TavikModalOverlay::openIn(window.get()).last();
    // The sheet must have reached its final place, so that the point near the overlay's corner
    // lies outside it and the click counts as leaving.
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(test::waitUntil([&] { return topSheet() == nullptr; }));
    // Gives the page time to handle the picker's missing answer. Read any sooner, the cell could
    // still show the category just because nothing had been processed yet.
    test::runEventsFor(100ms);
    EXPECT_EQ(test::shownText(named(u"menuCategorieText"_s)), u"Catégorie : Plats"_s);

    test::typeText(page()->nomField()->edit(), u"Midi"_s);
    test::typeText(page()->prixField()->edit(), u"12,50"_s);
    test::click(named(u"menuSubmit"_s));
    ASSERT_TRUE(backend.waitForRequests("POST", "/menus/", 1));
    const Json body = Json::parse(backend.lastRequest("POST", "/menus/")->body);
    // The cell's text alone could be stale, so the request is checked as well: the id must still
    // be in the form's state.
    EXPECT_EQ(body["id_categorie"].toString(), u"c1"_s);
    EXPECT_EQ(body["prix"].toDouble(), 12.5);
}

TEST_F(CreateMenuPageTest, ScreenshotsAtPhoneAndDesktopWidths) {
    open(soir(12.5));
    ASSERT_TRUE(test::waitUntil([&] { return cards().size() == 3; }));
    test::expectNothingClipped(window.get());
    // Each width gets its own snapshot name, so the second picture does not replace the first. The
    // 200 ms let the grid lay itself out again after the resize.
    for (const test::ScreenSize size : {test::kDesktopScreen, test::kPhoneScreen}) {
        window->resize(size.width, size.height);
        test::runEventsFor(200ms);
        test::saveSnapshot(window.get(), u"create_menu_page_%1"_s.arg(size.width));
    }
}

}  // namespace
}  // namespace tavik::catalogue
