// The product creation page as a real widget over the stand-in back-end: the pickers it opens,
// the confirmation, the request it sends, and the refusals it shows.

#include "features/staff/catalogue/pages/create_produit_page.h"
#include "core/offline/offline_test_session.h"
#include "core/toast/toast_notifier.h"
#include "features/staff/catalogue/state/produit_form_notifier.h"
#include "features/staff/etablissement/prep_stations/state/prep_stations_providers.h"
#include "platform/async/launch.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/universal_round_checkbox.h"
#include "shared/layouts/masonry_layout.h"
#include "shared/utils/widget_scope.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/async_test.h"
#include "support/catalogue/tva_rates_fixture.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOption>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace tavik::catalogue {
namespace {

using test::StandInResponse;

// Its id "c1" is also the category of savedBurger(), and the category test copies this object to
// make a second entry.
const QJsonObject kProduitPlatsCategorie{{"id", "c1"},
                                         {"libelle", "Plats"},
                                         {"created_at", "2025-01-01T00:00:00Z"},
                                         {"updated_at", "2025-01-01T00:00:00Z"}};

// Same arrangement as for the menu page: a real window, the page in a modal, a scripted back-end.
// Most helpers here act as a user would, scrolling to a widget, tapping it and waiting for the
// sheet to come or go. open() has to run first, since it creates the window and the container they
// read.
class CreateProduitPageTest : public ::testing::Test {
  protected:
    // Scripts the lists behind the form's pickers for every test. A test may script the same path
    // again, and the later answer is then the one served, as the category test does with two
    // categories.
    void SetUp() override {
        applyAppTheme(AppTheme::light());
        backend.on("GET", "/tva/",
                   StandInResponse::json(QJsonArray{test::tvaRateJson(u"t20"_s, u"Normal"_s, 20),
                                                    test::tvaRateJson(u"t55"_s, u"Réduit"_s, 5.5)}));
        backend.on("GET", "/categories/", StandInResponse::json(QJsonArray{kProduitPlatsCategorie}));
        // The id "l706" is what the form stores and sends; the number "706100" is what its row
        // shows.
        backend.on("GET", "/ligne-comptes/7/",
                   StandInResponse::json(QJsonArray{QJsonObject{
                       {"id", "l706"}, {"numero", "706100"}, {"libelle", "Ventes"}, {"id_compte", "c7"}}}));
        // Two names contain "Steak" and one does not, so the name suggestions have something to
        // find and something to leave out. The units differ so that the quantity label can be
        // checked.
        backend.on("GET", "/inventory-items/",
                   StandInResponse::json(
                       QJsonArray{QJsonObject{{"id", "i1"}, {"libelle", "Steak haché"}, {"unite", "kg"}},
                                  QJsonObject{{"id", "i2"}, {"libelle", "Steak de thon"}, {"unite", "kg"}},
                                  QJsonObject{{"id", "i3"}, {"libelle", "Salade"}, {"unite", "pièce"}}}));
    }
    void TearDown() override {
        // The page was built on the container's scope, so the window that owns it is destroyed
        // first.
        window.reset();
        container.reset();
    }

    // Opens the page in one of three ways: empty for a creation, filled from `produit` for an
    // edit, or started from the stock article `item`. A test may call it several times; each call
    // builds a new container and a new window.
    void open(QSize size = {1280, 900}, std::optional<ProduitDetail> produit = std::nullopt,
              std::optional<CatalogueInventoryItem> item = std::nullopt) {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, u"r1"_s));
        window = std::make_unique<QWidget>();
        window->resize(size);
        provideScope(window.get(), container->scope());
        window->show();
        // Keyboard focus in Qt needs an active window, and a window shown by a test may not become
        // active by itself.
        QApplication::setActiveWindow(window.get());
        // A new flag for each opening. The coroutine of an earlier page keeps its own, so it
        // cannot mark the page opened later as closed.
        closed = std::make_shared<bool>(false);
        // Everything is captured by value or moved in, because the coroutine goes on after open()
        // has returned and its parameters are gone.
        launch(window.get(),
               [w = window.get(), s = container->scope(), c = closed, produit = std::move(produit),
                item = std::move(item)]() -> QCoro::Task<> {
                   auto shown = showTavikModalAny(w, std::make_unique<CreateProduitPage>(s, produit, item),
                                                  {.isScrollControlled = true});
                   co_await shown;
                   *c = true;
               });
        // The modal appears from the coroutine, not from this call, so the page is waited for. The
        // following 300 ms let animations and the first answers go through.
        ASSERT_TRUE(test::waitUntil([&] { return page() != nullptr; }));
        test::runEventsFor(300ms);
    }
    // Null when no modal is open or when the lowest one holds something else, which lets a test
    // check that the page is still there after a refusal.
    CreateProduitPage* page() {
        const auto open = TavikModalOverlay::openIn(window.get());
        return open.isEmpty() ? nullptr : qobject_cast<CreateProduitPage*>(open.first()->content());
    }
    // Null while the page is the only modal. A picker, a quantity sheet or a confirmation is the
    // last in the list once it has opened.
    QWidget* topSheet() {
        const auto open = TavikModalOverlay::openIn(window.get());
        return open.size() < 2 ? nullptr : open.last()->content();
    }
    bool waitForSheet() {
        return test::waitUntil([&] { return topSheet() != nullptr; });
    }
    // Also true when the page itself has closed, since it only asks that fewer than two modals are
    // open. Whether the page stayed is a matter for page() or `closed`.
    bool waitForNoSheet() {
        return test::waitUntil([&] { return topSheet() == nullptr; });
    }
    template <class W = QWidget>
    W* named(const QString& name) {
        return test::findByName<W>(page(), name);
    }
    // Looks the widget up again at each try, so one replaced in the meantime is still found. It
    // returns false when the exact text never comes.
    bool showsIn(const QString& name, const QString& text) {
        return test::waitUntil([&] { return test::shownText(named(name)) == text; });
    }
    // Scrolls the page to the widget, as a user would before tapping it.
    QWidget* reach(QWidget* widget) {
        // The form is taller than most of the windows used here, and a widget scrolled out of view
        // cannot be tapped. The widget is returned so that the call fits inside a click.
        page()->findChild<QScrollArea*>()->ensureWidgetVisible(widget);
        test::flushEvents();
        return widget;
    }
    // The named row is a wrapper; the part that takes the tap is the "menuCell" frame inside it.
    void tapRow(const QString& name) { test::click(reach(named(name)->findChild<QFrame*>(u"menuCell"_s))); }
    // Joins title and description with a bar. A toast that has a title only ends after the bar,
    // which is why the success toast is compared with "Produit créé | ".
    QStringList toasts() {
        QStringList out;
        for (const ToastConfig& t : container->read(toastNotifierProvider)) {
            out << t.title + u" | "_s + t.description.value_or(QString());
        }
        return out;
    }
    // Name, price, the on-site rate, the category and the sales account: a form that passes the
    // checks.
    void fillValid() {
        // Fills just what the local checks ask for and leaves the rest at its defaults. A test
        // that needs a component or another visibility adds it afterwards.
        test::typeText(page()->nomField()->edit(), u"Burger"_s);
        test::typeText(page()->prixField()->edit(), u"12,50"_s);

        tapRow(u"produitTva"_s);
        ASSERT_TRUE(waitForSheet());
        // The rates come from the back-end after the sheet has opened, so the row to tap has to be
        // waited for.
        ASSERT_TRUE(test::waitForText(topSheet(), u"Réduit"_s));
        // The label is only the text of a row; its parent is the row that takes the tap. One tap
        // picks the rate and closes the sheet.
        test::click(test::findByText<QLabel>(topSheet(), u"Réduit"_s)->parentWidget());
        ASSERT_TRUE(waitForNoSheet());
        // The rate 5.5 is shown with a comma and without a trailing zero. Waiting for it here
        // ensures that the choice has reached the form before the next picker opens.
        ASSERT_TRUE(showsIn(u"produitTvaText"_s, u"TVA : Réduit · 5,5%"_s));

        tapRow(u"produitCategorie"_s);
        ASSERT_TRUE(waitForSheet());
        ASSERT_TRUE(test::waitForText(topSheet(), u"Plats"_s));
        test::click(test::findByName(topSheet(), u"categoryBox"_s));
        // The category picker needs "Valider" after the tick, unlike the rate and the account
        // pickers, where the tap on a row is enough.
        test::clickText(topSheet(), u"Valider"_s);
        ASSERT_TRUE(waitForNoSheet());
        ASSERT_TRUE(showsIn(u"produitCategorieText"_s, u"Catégorie : Plats"_s));

        tapRow(u"produitLigneCompte"_s);
        ASSERT_TRUE(waitForSheet());
        ASSERT_TRUE(test::waitForText(topSheet(), u"706100"_s));
        // Found by its number, then tapped through the row around the label. The form keeps the
        // account's id, and the text checked below shows the number.
        test::click(test::findByText<QLabel>(topSheet(), u"706100"_s)->parentWidget());
        ASSERT_TRUE(waitForNoSheet());
        ASSERT_TRUE(showsIn(u"produitLigneCompteText"_s, u"Num. sous compte comptable : 706100"_s));
    }
    // Moves the page's clock past the name's wait.
    void passNomDelay() {
        // The delay runs on the session's clock, so it is moved forward instead of waiting in real
        // time. Flushing the events afterwards lets whatever became due run.
        session.clock->advance(CreateProduitPage::kNomDelay);
        test::flushEvents();
    }
    // Empty when the panel does not exist as well as when it is hidden, so a test need not tell
    // the two apart. An entry's texts are joined by a space: "Steak haché" with its unit gives
    // "Steak haché kg".
    QStringList suggestions() {
        QStringList out;
        auto* panel = named(u"produitNomSuggestions"_s);
        if (!panel || !panel->isVisibleTo(page())) {
            return out;
        }
        for (auto* entry : panel->findChildren<QWidget*>(u"produitNomSuggestion"_s)) {
            out << test::shownTexts(entry).join(u' ');
        }
        return out;
    }
    // Keeps the cards that are not hidden within the page and drops the others, so that sizes and
    // indexes follow what is shown. The list is good for the moment only, since changing the
    // composition may replace the cards.
    QList<QWidget*> sectionCards() {
        QList<QWidget*> out;
        for (auto* card : page()->findChildren<QWidget*>(u"produitSectionCard"_s)) {
            if (card->isVisibleTo(page())) {
                out << card;
            }
        }
        return out;
    }
    // What the widget `name` of the section card at `index` shows; empty while there is none.
    QString cardText(qsizetype index, const QString& name) {
        // An index past the end gives null and then an empty text, so this can be polled while the
        // cards are being rebuilt.
        QWidget* card = sectionCards().value(index);
        QWidget* widget = card ? test::findByName(card, name) : nullptr;
        return widget ? test::shownText(widget) : QString();
    }
    // Opens the quantity sheet of `box`, types `value` and validates.
    void editNumber(QWidget* box, const QString& value) {
        // The sheet and its field are the same for quantities, bounds and extra prices. How the
        // value is rounded or shown depends on the box, so the callers check the result.
        test::click(reach(box));
        ASSERT_TRUE(waitForSheet());
        test::replaceText(test::findByName<QLineEdit>(topSheet(), u"qtyEditField"_s), value);
        test::clickText(topSheet(), u"Valider"_s);
        ASSERT_TRUE(waitForNoSheet());
    }
    // The caller passes the button because there is one in each section card. Tapping an article
    // adds it and closes the sheet without a "Valider".
    void pickArticle(QWidget* addButton, const QString& libelle) {
        test::click(reach(addButton));
        ASSERT_TRUE(waitForSheet());
        ASSERT_TRUE(test::waitForText(topSheet(), libelle));
        test::click(test::findByText<QLabel>(topSheet(), libelle)->parentWidget());
        ASSERT_TRUE(waitForNoSheet());
    }
    // For a creation only, since an edit is saved without a question. It returns right after
    // "Confirmer", so the caller has to wait for the request or for the error it expects.
    void submitAndConfirm() {
        test::click(reach(named(u"produitSubmit"_s)));
        ASSERT_TRUE(waitForSheet());
        test::clickText(topSheet(), u"Confirmer"_s);
    }

    // Declared before the container and the window, so it is destroyed after them and can still be
    // reached while they go.
    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    std::shared_ptr<bool> closed;
};

// Follows one creation from the empty form to the request, and checks the defaults on the way: no
// rate chosen, no allergen, visible alone and in menus.
TEST_F(CreateProduitPageTest, AProductIsFilledConfirmedCreatedAndThePageCloses) {
    backend.on("POST", "/produits/", StandInResponse::json(QJsonObject{{"id", "p-new"}}, 201));
    open();
    EXPECT_EQ(test::shownText(named(u"createProduitTitle"_s)), u"Créer un produit"_s);
    EXPECT_EQ(page()->grid()->columns(), 2);
    EXPECT_EQ(test::shownText(named(u"produitTvaText"_s)), u"TVA : Sélectionnez"_s);
    EXPECT_EQ(test::shownText(named(u"produitAllergenesText"_s)), u"Allergène(s)"_s);
    EXPECT_TRUE(named<UniversalRoundCheckbox>(u"produitVisibleSoloAndMenu"_s)->value());
    fillValid();

    // A component from the stock articles, and a product that only shows inside menus.
    test::click(named(u"produitAddComponent"_s));
    // The component goes into the section the form starts with, so none has to be added first.
    ASSERT_TRUE(waitForSheet());
    ASSERT_TRUE(test::waitForText(topSheet(), u"Steak haché"_s));
    test::click(test::findByText<QLabel>(topSheet(), u"Steak haché"_s)->parentWidget());
    ASSERT_TRUE(waitForNoSheet());
    ASSERT_TRUE(test::waitForText(page(), u"Steak haché"_s));
    test::click(named(u"produitVisibleOnlyInMenu"_s));
    // The two visibility boxes exclude each other: once this one is ticked, the default one must
    // be off.
    ASSERT_TRUE(test::waitUntil(
        [&] { return named<UniversalRoundCheckbox>(u"produitVisibleOnlyInMenu"_s)->value(); }));
    EXPECT_FALSE(named<UniversalRoundCheckbox>(u"produitVisibleSoloAndMenu"_s)->value());
    test::click(named(u"produitCuisine"_s));
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    test::saveSnapshot(window.get(), u"create_produit_page"_s);
    test::expectNothingClipped(window.get());

    submitAndConfirm();
    ASSERT_TRUE(backend.waitForRequests("POST", "/produits/", 1));
    ASSERT_TRUE(test::waitUntil([&] { return *closed; }));
    // The choices are sent as ids, not as the texts shown: "Réduit" as "t55", "Plats" as "c1" and
    // "706100" as "l706".
    const QJsonObject sent = backend.lastRequest("POST", "/produits/")->jsonObject();
    EXPECT_EQ(sent.value("nom"), "Burger");
    EXPECT_EQ(sent.value("prix").toDouble(), 12.5);
    EXPECT_EQ(sent.value("id_tva"), "t55");
    EXPECT_EQ(sent.value("id_categorie"), "c1");
    EXPECT_EQ(sent.value("id_ligne_compte"), "l706");
    EXPECT_EQ(sent.value("id_resto"), "r1");
    EXPECT_EQ(sent.value("catalog_visibility"), "only_in_menu");
    EXPECT_EQ(sent.value("cuisine"), true);
    // The product was never given a section by hand, yet one is sent: the default section with the
    // single article added to it.
    const QJsonArray sections = sent.value("section_components").toArray();
    ASSERT_EQ(sections.size(), 1);
    const QJsonArray components = sections[0].toObject().value("components").toArray();
    ASSERT_EQ(components.size(), 1);
    EXPECT_EQ(components[0].toObject().value("inventory_item_id"), "i1");
    EXPECT_TRUE(toasts().contains(u"Produit créé | "_s));
}

// On a phone the one column holds every block whole: the place of preparation's "CUISINE" and the
// preparation time's field stay inside the page, above the "Composition" heading.
TEST_F(CreateProduitPageTest, FitsAPhoneWidth) {
    // At 390 wide the grid has one column, so the blocks stand below one another and one that is
    // too tall would run into the next.
    open({390, 844});
    EXPECT_EQ(page()->grid()->columns(), 1);
    test::click(reach(named(u"produitCuisine"_s)));
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    test::expectNothingClipped(window.get());
    const QWidget* temps = named(u"produitTempsCuisson"_s);
    const QWidget* heading = test::findByText<QLabel>(page(), u"Composition"_s);
    ASSERT_TRUE(temps && heading);
    // Both points are brought into the page's coordinates: the bottom edge of the time field must
    // not lie below the top edge of the heading. Without this common frame the two positions could
    // not be compared.
    EXPECT_LE(temps->mapTo(page(), QPoint(0, temps->height())).y(), heading->mapTo(page(), QPoint(0, 0)).y())
        << "the last time field ends above the heading";
    // The sale type's list is named like the rows around it, and the longest type reads whole.
    EXPECT_TRUE(test::findByText<QLabel>(page(), u"Type de vente"_s));
    // Guarded, because events run between here and the last use and could delete the list.
    const QPointer typeVente = named<KitDropDown>(u"produitTypeVente"_s);
    reach(typeVente);
    ASSERT_TRUE(test::pickEntry(typeVente, u"Boisson non alcoolisée"_s));
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    // Asks the style for the room left to the text once the arrow and the frame are taken off.
    // initFrom() fills only the general part of the option, so the combo box's own fields are set
    // by hand.
    QStyleOptionComboBox shown;
    shown.initFrom(typeVente);
    shown.editable = false;
    shown.subControls = QStyle::SC_All;
    ASSERT_TRUE(typeVente) << "typeVente went while the events ran";
    const QRect field = typeVente->style()->subControlRect(QStyle::CC_ComboBox, &shown,
                                                           QStyle::SC_ComboBoxEditField, typeVente);
    EXPECT_EQ(typeVente->currentText(), u"Boisson non alcoolisée"_s);
    // The text has to fit in that inner rectangle. Comparing it with the whole width of the list
    // would pass even with the end hidden under the arrow.
    EXPECT_LE(typeVente->fontMetrics().horizontalAdvance(typeVente->currentText()), field.width());
    // The list as wide as its longest type, the name whole on one line (over the list where the
    // row is too narrow for both side by side).
    EXPECT_GE(typeVente->width(), typeVente->sizeHint().width());
    auto* caption = named<QLabel>(u"produitTypeVenteLabel"_s);
    EXPECT_GE(caption->width(), caption->sizeHint().width());
    // One line of text plus 4 pixels of slack: a name broken over two lines would be higher than
    // that.
    EXPECT_LE(caption->height(), caption->fontMetrics().height() + 4);
    reach(named(u"produitLieuPrepHelp"_s));
    test::saveSnapshot(window.get(), u"create_produit_page_phone"_s);
    test::expectNothingClipped(window.get());
}

// A category is picked by tapping its name, as by its circle; "Valider" then keeps it.
TEST_F(CreateProduitPageTest, ACategoryIsPickedByTappingItsName) {
    // A copy of the shared category with another id and name. The script for "/categories/" is
    // replaced before the page opens, so the picker lists both.
    QJsonObject desserts = kProduitPlatsCategorie;
    desserts["id"] = "cat-desserts";
    desserts["libelle"] = "Desserts";
    backend.on("GET", "/categories/", StandInResponse::json(QJsonArray{kProduitPlatsCategorie, desserts}));
    open({390, 844});
    tapRow(u"produitCategorie"_s);
    ASSERT_TRUE(waitForSheet());
    ASSERT_TRUE(test::waitForText(topSheet(), u"Desserts"_s));
    // Lets the sheet settle, so that the tap lands on the name and not on the place it had during
    // the opening.
    test::runEventsFor(std::chrono::milliseconds(250));
    // The label itself is clicked here, neither its parent nor the circle, because the test is
    // about a tap on the name.
    test::click(test::findByText<QLabel>(topSheet(), u"Desserts"_s));
    test::clickText(topSheet(), u"Valider"_s);
    ASSERT_TRUE(waitForNoSheet());
    EXPECT_TRUE(showsIn(u"produitCategorieText"_s, u"Catégorie : Desserts"_s));
}

// Every help button of the page shows the same glyph.
TEST_F(CreateProduitPageTest, HelpButtonsShareOneGlyph) {
    open();
    QList<IconButton*> helps;
    for (IconButton* button : page()->findChildren<IconButton*>()) {
        // Recognised by their tooltip, the one thing these buttons are known to share here,
        // besides the glyph under test.
        if (button->toolTip() == u"Comment ça marche ?"_s) {
            helps << button;
        }
    }
    // Without a minimum, a changed tooltip would leave the list empty and the loop below would
    // pass without checking a single button.
    ASSERT_GE(helps.size(), 6);
    for (const IconButton* help : helps) {
        EXPECT_EQ(help->iconKind(), KitIcon::infoCircle) << help->objectName().toStdString();
    }
}

// Takes the form through three refusals in a row, one local and two from the server, to show that
// each leaves the page open and ready for another try.
TEST_F(CreateProduitPageTest, RefusalsShowTheirErrorsAndKeepThePageOpen) {
    open({440, 900});
    EXPECT_EQ(page()->grid()->columns(), 1);

    // The local checks: no confirmation is asked and nothing is sent.
    test::click(reach(named(u"produitSubmit"_s)));
    ASSERT_TRUE(test::waitUntil([&] { return page()->nomField()->error().has_value(); }));
    EXPECT_EQ(page()->nomField()->error(), u"Le champ « Nom » est requis."_s);
    EXPECT_EQ(test::shownText(named(u"produitTvaError"_s)), u"Sélectionnez une TVA"_s);
    // The confirmation must not open for a form that fails the local checks.
    EXPECT_EQ(topSheet(), nullptr);
    // The toast repeats the message shown under the name field, the first one in error.
    EXPECT_TRUE(toasts().contains(u"Vérifiez les champs | Le champ « Nom » est requis."_s));
    test::saveSnapshot(window.get(), u"create_produit_page_errors"_s);
    test::expectNothingClipped(window.get());
    // Typing clears them.
    fillValid();
    // The errors of the first try are gone once the fields are filled, so what shows after the
    // next submission comes from the server.
    EXPECT_FALSE(page()->nomField()->error().has_value());

    // The server refuses the price: the message shows under it, the typed texts stay.
    backend.on("POST", "/produits/",
               StandInResponse::json(
                   QJsonObject{{"detail", QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "prix"}},
                                                                 {"msg", "Prix trop élevé"}}}}},
                   422));
    // The form now passes the local checks, so the confirmation opens and the request goes out to
    // be refused with a 422.
    submitAndConfirm();
    ASSERT_TRUE(backend.waitForRequests("POST", "/produits/", 1));
    ASSERT_TRUE(test::waitUntil([&] { return page()->prixField()->error().has_value(); }));
    EXPECT_TRUE(page()->prixField()->error()->contains(u"Prix trop élevé"_s))
        << page()->prixField()->error()->toStdString();
    // The toast carries the same text as the field. Reading the error here is possible because the
    // wait above has made sure that there is one.
    EXPECT_TRUE(test::waitUntil(
        [&] { return toasts().contains(u"Vérifiez les champs | "_s + *page()->prixField()->error()); }));
    EXPECT_TRUE(named(u"produitSubmit"_s)->isEnabled());
    EXPECT_EQ(page()->prixField()->text(), u"12,50"_s);
    // A page that closed late would escape an immediate check, so some events run first.
    test::runEventsFor(200ms);
    EXPECT_FALSE(*closed);
    EXPECT_NE(page(), nullptr);

    // A refusal without field errors shows the server's message.
    backend.on("POST", "/produits/", StandInResponse::json(QJsonObject{{"detail", "Refusé"}}, 403));
    // The new script takes the place of the 422. For this 403 the toast reads "Action non
    // autorisée" and not the "Refusé" of the answer.
    submitAndConfirm();
    ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(u"Erreur | Action non autorisée"_s); }));
    EXPECT_FALSE(*closed);
}

// The server's refusal names a picker and the happy-hour price: each message shows under its own
// block, the prices stay as typed, and the page comes back up to the topmost of the two.
TEST_F(CreateProduitPageTest, AServerRefusalShowsEachMessageUnderTheBlockOfItsKey) {
    open({440, 900});
    fillValid();
    test::click(reach(named(u"produitHappyHour"_s)));
    // The happy-hour price is hidden until its switch is on, and it can be typed into only once it
    // is visible.
    ASSERT_TRUE(test::waitUntil([&] { return named(u"produitHhPrix"_s)->isVisibleTo(page()); }));
    // The field whose edit is named so.
    const auto hhPrixField = [&] {
        QWidget* up = named(u"produitHhPrix"_s);
        // The object name belongs to the inner edit, while the error belongs to the text field
        // around it. The loop climbs the parents until it meets that field and gives null if there
        // is none.
        while (up && !qobject_cast<KitTextField*>(up)) {
            up = up->parentWidget();
        }
        return qobject_cast<KitTextField*>(up);
    };
    test::typeText(named(u"produitHhPrix"_s), u"8,50"_s);
    // The category comes first in the answer although the happy-hour price stands higher on the
    // page. The scroll position checked below must follow the page and not the order of the
    // answer.
    backend.on("POST", "/produits/",
               StandInResponse::json(
                   QJsonObject{{"detail", QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "id_categorie"}},
                                                                 {"msg", "Catégorie archivée"}},
                                                     QJsonObject{{"loc", QJsonArray{"body", "hh_prix"}},
                                                                 {"msg", "Prix happy hour trop bas"}}}}},
                   422));
    submitAndConfirm();
    ASSERT_TRUE(backend.waitForRequests("POST", "/produits/", 1));
    // Guarded, and tested inside the wait, because handling the refusal runs events that could
    // replace the field.
    const QPointer<KitTextField> hhPrix = hhPrixField();
    ASSERT_NE(hhPrix, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return hhPrix && hhPrix->error().has_value(); }));
    EXPECT_TRUE(hhPrix->error()->contains(u"Prix happy hour trop bas"_s)) << hhPrix->error()->toStdString();
    EXPECT_TRUE(test::shownText(named(u"produitCategorieError"_s)).contains(u"Catégorie archivée"_s));
    // The name and the price are not in the answer, so neither may show an error.
    EXPECT_FALSE(page()->nomField()->error().has_value());
    EXPECT_FALSE(page()->prixField()->error().has_value());
    EXPECT_EQ(page()->prixField()->text(), u"12,50"_s);
    EXPECT_EQ(hhPrix->text(), u"8,50"_s);
    // The happy-hour price comes first on the page: it is in view.
    auto* scroll = test::findByName<QScrollArea>(page(), u"createProduitScroll"_s);
    // The field's rectangle in the coordinates of the visible area. It must lie inside entirely,
    // so a field half scrolled out does not count as shown.
    const QRect inView(hhPrix->mapTo(scroll->viewport(), QPoint()), hhPrix->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(inView))
        << inView.y() << " in a view " << scroll->viewport()->height() << " high";
    test::expectNothingClipped(window.get());
}

// A failed "Créer" at the foot of the two-column form: each block stays in the column it was in,
// however much taller its error makes it, and the first field in error (the name, at the top) is
// brought into view.
TEST_F(CreateProduitPageTest, AFailedCreateKeepsEveryBlockInItsColumnAndShowsTheFirstError) {
    open({1280, 800});
    ASSERT_EQ(page()->grid()->columns(), 2);
    // Writes each visible block as its index and its side, for example "0:left". The left column
    // starts at x = 0, so any other x means the right one. Hidden blocks are skipped, as they have
    // no place in the layout.
    const auto columnsOfBlocks = [&] {
        QStringList out;
        for (int i = 0; i < page()->grid()->count(); ++i) {
            QWidget* block = page()->grid()->itemAt(i)->widget();
            if (block && block->isVisibleTo(page())) {
                out << QStringLiteral("%1:%2").arg(i).arg(block->x() == 0 ? u"left"_s : u"right"_s);
            }
        }
        return out;
    };
    // Taken before the errors appear. A grid that balanced its columns again as blocks grew would
    // give another list afterwards.
    const QStringList before = columnsOfBlocks();
    const QPointer scroll = test::findByName<QScrollArea>(page(), u"createProduitScroll"_s);
    ASSERT_NE(scroll, nullptr);
    // Down to the buttons, where the person scrolls to tap them.
    QWidget* submit = reach(named(u"produitSubmit"_s));
    ASSERT_TRUE(scroll) << "scroll went while the events ran";
    // Shows that the page really is scrolled down. From the top the name would be in view anyway,
    // and the last check would prove nothing.
    ASSERT_GT(scroll->verticalScrollBar()->value(), 0);
    test::click(submit);
    ASSERT_TRUE(test::waitUntil([&] { return page()->nomField()->error().has_value(); }));
    // The errors change the heights and move the scroll position, so both get time to settle
    // before they are compared.
    test::runEventsFor(100ms);
    EXPECT_EQ(columnsOfBlocks(), before);
    ASSERT_TRUE(scroll) << "scroll went while the events ran";
    const QRect nomInView(page()->nomField()->mapTo(scroll->viewport(), QPoint()),
                          page()->nomField()->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(nomInView))
        << nomInView.y() << " in a view " << scroll->viewport()->height() << " high";
    test::expectNothingClipped(window.get());
}

// Its rate, account and category ids are those scripted in SetUp(), so the rows can find their
// names. It has no section, no cooking time, and a change date with an offset and microseconds,
// three cases the edit test checks.
ProduitDetail savedBurger() {
    return ProduitDetail::fromJson(Json::parse(R"({"id":"p1","nom":"Burger","description":"Maison",
        "prix":12.0,"hh_prix":9.5,"is_happy_hour":true,"id_resto":"r1","id_tva":"t20",
        "id_tva_emporter":null,"id_ligne_compte":"l706","id_categorie":"c1","ids_prep_station":[],
        "categorie_libelle":"Plats","temps_preparation":300,"temps_cuisson":null,
        "path_image":"https://media.example/p/burger.png","disponible":true,"cuisine":true,
        "est_personnalisable":false,"type_vente":"AUTRE","catalog_visibility":"solo_and_menu",
        "allergenes":[],"section_components":[],"created_at":"2025-03-01T09:00:00Z",
        "updated_at":"2025-03-05T14:00:00.123456+02:00"})"));
}

// Opens a saved product, checks that the form shows it, removes its image and saves. It also pins
// the order of the image's deletion: nothing when it is removed from the form, one DELETE after
// the product has been saved.
TEST_F(CreateProduitPageTest, AnEditedProductIsFilledAndSavedWithoutConfirmation) {
    backend.on("PUT", "/produits/p1", StandInResponse::json(QJsonObject{{"id", "p1"}}));
    backend.on("DELETE", "/media/images/", StandInResponse::empty(204));
    open({1280, 900}, savedBurger());
    EXPECT_EQ(test::shownText(named(u"createProduitTitle"_s)), u"Modifier le produit"_s);
    ASSERT_TRUE(test::waitUntil([&] { return page()->nomField()->text() == u"Burger"_s; }));
    // A product's price keeps two decimals even when it is whole, where the menu page shows "12".
    EXPECT_EQ(page()->prixField()->text(), u"12,00"_s);
    EXPECT_EQ(test::shownText(named(u"produitDescription"_s)), u"Maison"_s);
    EXPECT_EQ(test::shownText(named(u"produitHhPrix"_s)), u"9,50"_s);
    EXPECT_EQ(test::shownText(named(u"produitTempsPreparation"_s)), u"300"_s);
    // A time that was saved as null leaves the field empty rather than showing 0.
    EXPECT_EQ(test::shownText(named(u"produitTempsCuisson"_s)), u""_s);
    // The product holds only the id "t20". The name and the rate come from the list, so this text
    // is waited for.
    EXPECT_TRUE(showsIn(u"produitTvaText"_s, u"TVA : Normal · 20%"_s));
    EXPECT_EQ(test::shownText(named(u"produitCategorieText"_s)), u"Catégorie : Plats"_s);
    // Its sales line, saved by id, shows by its number as when it was picked.
    EXPECT_TRUE(showsIn(u"produitLigneCompteText"_s, u"Num. sous compte comptable : 706100"_s))
        << test::shownText(named(u"produitLigneCompteText"_s)).toStdString();
    EXPECT_EQ(test::shownText(named(u"produitSubmit"_s)), u"Modifier"_s);
    EXPECT_TRUE(test::findByText(page(), u"Image chargée avec succès"_s));
    // Saved without a composition: it gets the default section.
    ASSERT_TRUE(test::waitUntil([&] { return sectionCards().size() == 1; }));
    EXPECT_EQ(cardText(0, u"produitSectionNom"_s), u"Composant(s)"_s);
    test::expectNothingClipped(window.get());
    // Runs through both sizes for the pictures, then puts the first size back so that the rest of
    // the test works on the two-column page.
    for (const test::ScreenSize size : {test::kDesktopScreen, test::kPhoneScreen}) {
        window->resize(size.width, size.height);
        test::runEventsFor(200ms);
        test::saveSnapshot(window.get(), u"create_produit_page_edit_%1"_s.arg(size.width));
    }
    window->resize(1280, 900);

    // Removing the saved image deletes nothing yet.
    test::click(reach(named(u"menuImageDelete"_s)));
    ASSERT_TRUE(test::waitForText(page(), u"Sélectionnez une image"_s));
    // A deletion sent too early would need a moment to be recorded, so events run before counting
    // none.
    test::runEventsFor(100ms);
    EXPECT_EQ(backend.count("DELETE", "/media/images/"), 0);

    test::replaceText(page()->nomField()->edit(), u"Burger maison"_s);
    test::click(reach(named(u"produitSubmit"_s)));
    // Reached without a confirmation sheet, unlike a creation.
    ASSERT_TRUE(backend.waitForRequests("PUT", "/produits/p1", 1));
    ASSERT_TRUE(test::waitUntil([&] { return *closed; }));
    const QJsonObject sent = backend.lastRequest("PUT", "/produits/p1")->jsonObject();
    EXPECT_EQ(sent.value("nom"), "Burger maison");
    // The saved date goes back as the version this edit started from. 14:00 at +02:00 becomes
    // 12:00 in UTC, and the microseconds must stay, or the server's comparison would see another
    // version.
    EXPECT_EQ(sent.value("expected_updated_at"), "2025-03-05T12:00:00.123456Z");
    // A removed image is sent as an explicit null, which tells the server to forget it.
    EXPECT_TRUE(sent.value("path_image").isNull());
    // Deleted once the product no longer names it.
    ASSERT_EQ(backend.count("DELETE", "/media/images/"), 1);
    // The address deleted is the one the product had when it was opened.
    EXPECT_EQ(backend.lastRequest("DELETE", "/media/images/")->queryItem(u"url"_s),
              u"https://media.example/p/burger.png"_s);
    EXPECT_TRUE(toasts().contains(u"Produit modifié | "_s));
}

TEST_F(CreateProduitPageTest, AProductChangedElsewhereIsNotOverwritten) {
    // The answer is recognised as a conflict and shown as a full explanation. The server's own
    // "Conflit" is not what the user reads.
    backend.on("PUT", "/produits/p1",
               StandInResponse::json(QJsonObject{{"detail", QJsonObject{{"code", "PRODUIT_MODIFIE_AILLEURS"},
                                                                        {"message", "Conflit"}}}},
                                     409));
    open({1280, 900}, savedBurger());
    ASSERT_TRUE(test::waitUntil([&] { return page()->nomField()->text() == u"Burger"_s; }));
    // The saved rate is matched against the list once it loads; saving earlier would only ask for it.
    ASSERT_TRUE(test::waitUntil(
        [&] { return container->read(produitFormNotifierProvider).tvaSelected.has_value(); }));
    test::click(reach(named(u"produitSubmit"_s)));
    // If no request was sent, the toasts say what stopped the form, so they are printed with the
    // failure.
    ASSERT_TRUE(backend.waitForRequests("PUT", "/produits/p1", 1)) << toasts().join(u'\n').toStdString();
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(
            u"Erreur | Cette fiche a été modifiée ailleurs depuis que vous l’avez ouverte (autre appareil ou "
            u"mise "
            u"en rupture) : rien n’a été enregistré. Fermez-la et rouvrez-la pour repartir de la version à jour."_s);
    }));
    EXPECT_FALSE(*closed);
    // The button is usable again, but the page does not close or reload by itself: what was typed
    // stays in front of the user.
    EXPECT_TRUE(named(u"produitSubmit"_s)->isEnabled());
}

TEST_F(CreateProduitPageTest, LeavingAnEditAfterRemovingTheImageKeepsIt) {
    // Scripted although it must not be called, so that a DELETE would be answered normally and
    // only the count below would reveal it.
    backend.on("DELETE", "/media/images/", StandInResponse::empty(204));
    open({1280, 900}, savedBurger());
    ASSERT_TRUE(test::waitUntil([&] { return page()->nomField()->text() == u"Burger"_s; }));
    test::click(reach(named(u"menuImageDelete"_s)));
    ASSERT_TRUE(test::waitForText(page(), u"Sélectionnez une image"_s));
    test::click(reach(named(u"produitCancel"_s)));
    ASSERT_TRUE(test::waitUntil([&] { return *closed; }));
    test::runEventsFor(100ms);
    // The product was not saved, so it still names its image; deleting the file would leave it
    // pointing at nothing.
    EXPECT_EQ(backend.count("DELETE", "/media/images/"), 0);
    EXPECT_EQ(backend.count("PUT", "/produits/p1"), 0);
}

// Escape on the product form: untouched, it closes; edited, it asks first whether to leave without
// saving, "Annuler" keeps the form as typed, and leaving closes it without sending anything.
TEST_F(CreateProduitPageTest, EscapeOnAnEditedFormAsksBeforeLeaving) {
    open({1280, 900}, savedBurger());
    ASSERT_TRUE(test::waitUntil([&] { return page()->nomField()->text() == u"Burger"_s; }));
    // Lets the form finish filling itself, so that Escape is tried on a loaded form that nobody
    // has touched.
    test::runEventsFor(300ms);
    test::pressEscape(window.get());
    ASSERT_TRUE(test::waitUntil([&] { return *closed; })) << "an untouched form closes at once";

    // A product whose type of sale gives its account: the account the form fills in as it loads
    // is not a change of the person's.
    backend.on(
        "GET", "/produits-comptable/suggest-compte-vente",
        StandInResponse::json(QJsonObject{{"type_vente", "NOURRITURE"}, {"suggested_compte_id", "l7"}}));
    // The same product with the type "nourriture", for which the back-end suggests an account. The
    // form writes that account itself, and this must not count as an edit.
    ProduitDetail nourriture = savedBurger();
    nourriture.typeVente = TypeProduitVente::nourriture;
    open({1280, 900}, nourriture);
    ASSERT_TRUE(test::waitUntil([&] { return page()->nomField()->text() == u"Burger"_s; }));
    // Escape is pressed only after the suggestion was asked for and has had time to be applied.
    // Pressed sooner, the page would close before the case under test arises.
    ASSERT_TRUE(backend.waitForRequests("GET", "/produits-comptable/suggest-compte-vente", 1));
    test::runEventsFor(300ms);
    test::pressEscape(window.get());
    ASSERT_TRUE(test::waitUntil([&] { return *closed; }))
        << "a form whose account was filled in closes at once";

    open({1280, 900}, savedBurger());
    ASSERT_TRUE(test::waitUntil([&] { return page()->nomField()->text() == u"Burger"_s; }));
    test::replaceText(page()->nomField()->edit(), u"Burger maison"_s);
    test::pressEscape(window.get());
    ASSERT_TRUE(waitForSheet());
    ASSERT_TRUE(test::waitForText(topSheet(), u"Quitter sans sauvegarder ?"_s));
    // Closes the question alone. The checks below confirm that the page is still open and that the
    // typed name was kept.
    test::clickText(topSheet(), u"Annuler"_s);
    ASSERT_TRUE(waitForNoSheet());
    test::runEventsFor(200ms);
    EXPECT_FALSE(*closed);
    EXPECT_EQ(page()->nomField()->text(), u"Burger maison"_s);
    // The form is still edited, so the question has to come again after it was once cancelled.
    test::pressEscape(window.get());
    ASSERT_TRUE(waitForSheet());
    ASSERT_TRUE(test::waitForText(topSheet(), u"Quitter sans sauvegarder ?"_s));
    // The button carries the words of the question without the question mark.
    test::clickText(topSheet(), u"Quitter sans sauvegarder"_s);
    ASSERT_TRUE(test::waitUntil([&] { return *closed; }));
    EXPECT_EQ(backend.count("PUT", "/produits/p1"), 0);
}

TEST_F(CreateProduitPageTest, AStockArticleStartsTheProductAsItsOnlyContent) {
    // No product is given, only an article, so this is a creation already filled in: the title
    // says "Créer" while the name is the article's.
    open({1280, 900}, std::nullopt,
         CatalogueInventoryItem{.id = u"i3"_s, .libelle = u"Salade"_s, .unite = u"pièce"_s});
    ASSERT_TRUE(test::waitUntil([&] { return page()->nomField()->text() == u"Salade"_s; }));
    EXPECT_EQ(test::shownText(named(u"createProduitTitle"_s)), u"Créer un produit"_s);
    ASSERT_TRUE(test::waitUntil([&] { return sectionCards().size() == 1; }));
    // The section is called "Contenu" when the product starts from an article, and "Composant(s)"
    // when it is the form's default one.
    EXPECT_EQ(cardText(0, u"produitSectionNom"_s), u"Contenu"_s);
    EXPECT_EQ(cardText(0, u"produitComponentNom"_s), u"Salade"_s);
}

TEST_F(CreateProduitPageTest, TheNameOffersMatchingArticlesAndAppliesTheTappedOne) {
    open();
    // One character: nothing, even after the wait.
    test::typeText(page()->nomField()->edit(), u"s"_s);
    // The wait is over, so the empty list is due to the length of the name and not to the delay.
    passNomDelay();
    EXPECT_TRUE(suggestions().isEmpty());
    // Two: only once the name has rested for the wait.
    test::typeText(page()->nomField()->edit(), u"T"_s);
    EXPECT_TRUE(suggestions().isEmpty());
    passNomDelay();
    // Shown as soon as the articles have come (a loaded machine may answer after the wait).
    const QStringList steaks{u"Steak haché kg"_s, u"Steak de thon kg"_s};
    // Compares the whole list, so "Salade" must be missing and the order must be that of the
    // articles.
    ASSERT_TRUE(test::waitUntil([&] { return suggestions() == steaks; }))
        << suggestions().join(u", "_s).toStdString();
    test::expectNothingClipped(window.get());
    test::saveSnapshot(window.get(), u"create_produit_page_suggestions"_s);

    // Takes the second entry, so that a form which always applied the first would fail.
    test::click(
        named(u"produitNomSuggestions"_s)->findChildren<QWidget*>(u"produitNomSuggestion"_s).value(1));
    // The name receives the article's name without the unit shown in the entry.
    ASSERT_TRUE(test::waitUntil([&] { return page()->nomField()->text() == u"Steak de thon"_s; }));
    EXPECT_TRUE(suggestions().isEmpty());
    EXPECT_FALSE(page()->nomField()->edit()->hasFocus());
    ASSERT_TRUE(test::waitUntil([&] { return sectionCards().size() == 1; }));
    EXPECT_EQ(cardText(0, u"produitSectionNom"_s), u"Contenu"_s);
    // value() gives an empty element where the list has none, so a missing section or component
    // fails the comparison instead of reading past the end.
    EXPECT_EQ(
        container->read(produitFormNotifierProvider).sections.value(0).components.value(0).inventoryItemId,
        u"i2"_s);

    // A customisable product offers none, whatever is typed.
    test::click(reach(named(u"produitPerso"_s)));
    ASSERT_TRUE(test::waitUntil([&] { return container->read(produitFormNotifierProvider).isPerso; }));
    // "Sa" would match "Salade", so an empty list can only come from the customisable mode.
    test::replaceText(page()->nomField()->edit(), u"Sa"_s);
    passNomDelay();
    EXPECT_TRUE(suggestions().isEmpty());
}

// Switches the product from plain to customisable and back, and checks in each mode which controls
// exist, how numbers are rounded and what happens to the sections.
TEST_F(CreateProduitPageTest, TheCompositionEditorFollowsItsMode) {
    open();
    // Plain: the default section lists what the product is made of, without bounds or prices.
    ASSERT_TRUE(test::waitUntil([&] { return sectionCards().size() == 1; }));
    // The delete button and the bounds are not created at all in plain mode, whereas the button
    // that adds a section exists and is hidden.
    EXPECT_EQ(named(u"produitSectionDelete"_s), nullptr);
    EXPECT_EQ(named(u"produitSectionMin"_s), nullptr);
    EXPECT_FALSE(named(u"produitAddSection"_s)->isVisibleTo(page()));
    pickArticle(test::findByName(sectionCards().value(0), u"produitAddComponent"_s), u"Steak haché"_s);
    ASSERT_TRUE(test::waitUntil([&] { return named(u"produitComponentQuantite"_s) != nullptr; }));
    EXPECT_EQ(test::shownText(named(u"produitComponentQuantite"_s)), u"1"_s);
    // The unit comes from the article: "Steak haché" is counted in kg.
    EXPECT_TRUE(test::waitForText(page(), u"Quantité en kg"_s));
    EXPECT_EQ(named(u"produitComponentPrixExtra"_s), nullptr);
    // A quantity keeps its decimals: 0,25 stays 0,25. The maximum further down is a number of
    // choices and is rounded instead.
    editNumber(named(u"produitComponentQuantite"_s), u"0,25"_s);
    ASSERT_TRUE(
        test::waitUntil([&] { return test::shownText(named(u"produitComponentQuantite"_s)) == u"0,25"_s; }));
    test::expectNothingClipped(window.get());
    for (const test::ScreenSize size : {test::kPhoneScreen, test::kDesktopScreen}) {
        window->resize(size.width, size.height);
        test::runEventsFor(200ms);
        test::saveSnapshot(window.get(), u"create_produit_page_%1"_s.arg(size.width));
    }

    // Customisable: the composition starts over with named sections.
    test::click(reach(named(u"produitPerso"_s)));
    // The switch drops the plain composition, article included, and makes the button for adding
    // sections visible.
    ASSERT_TRUE(test::waitUntil([&] { return sectionCards().isEmpty(); }));
    ASSERT_TRUE(named(u"produitAddSection"_s)->isVisibleTo(page()));
    test::click(reach(named(u"produitAddSection"_s)));
    ASSERT_TRUE(waitForSheet());
    // The spaces around the name are removed here: " Sauces " becomes "Sauces".
    test::typeText(test::findByName<QLineEdit>(topSheet(), u"sectionNom"_s), u" Sauces "_s);
    test::clickText(topSheet(), u"Valider"_s);
    ASSERT_TRUE(waitForNoSheet());
    ASSERT_TRUE(test::waitUntil([&] { return sectionCards().size() == 1; }));
    EXPECT_EQ(cardText(0, u"produitSectionNom"_s), u"Sauces"_s);
    // A new section starts with the bounds 0 and 1, so its choice is optional until someone raises
    // the minimum.
    EXPECT_EQ(cardText(0, u"produitSectionMin"_s), u"0"_s);
    EXPECT_EQ(cardText(0, u"produitSectionMax"_s), u"1"_s);
    pickArticle(test::findByName(sectionCards().value(0), u"produitAddComponent"_s), u"Salade"_s);
    ASSERT_TRUE(test::waitUntil([&] { return named(u"produitComponentPrixExtra"_s) != nullptr; }));
    EXPECT_EQ(test::shownText(named(u"produitComponentPrixExtra"_s)), u"0,00 €"_s);
    // An extra price is completed to two decimals: 1,5 reads "1,50 €".
    editNumber(named(u"produitComponentPrixExtra"_s), u"1,5"_s);
    ASSERT_TRUE(test::waitUntil(
        [&] { return test::shownText(named(u"produitComponentPrixExtra"_s)) == u"1,50 €"_s; }));
    editNumber(test::findByName(sectionCards().value(0), u"produitSectionMax"_s), u"2,5"_s);
    // 2,5 becomes 3, so a half is rounded up.
    ASSERT_TRUE(test::waitUntil([&] { return cardText(0, u"produitSectionMax"_s) == u"3"_s; }));
    test::expectNothingClipped(window.get());
    for (const test::ScreenSize size : {test::kDesktopScreen, test::kPhoneScreen}) {
        window->resize(size.width, size.height);
        test::runEventsFor(200ms);
        // The card is looked up after the resize and may be missing for a moment; the picture is
        // then taken without scrolling to it.
        if (QWidget* card = sectionCards().value(0)) {
            page()->findChild<QScrollArea*>()->ensureWidgetVisible(card);
        }
        test::saveSnapshot(window.get(), u"create_produit_page_customisable_%1"_s.arg(size.width));
    }

    // The section goes at once, without a question; switching back gives the default section.
    test::click(reach(named(u"produitSectionDelete"_s)));
    ASSERT_TRUE(test::waitUntil([&] { return sectionCards().isEmpty(); }));
    // Checked after the card has gone: no question was asked, where the menu page asks before
    // deleting a section that holds products.
    EXPECT_EQ(topSheet(), nullptr);
    // Going back to plain does not bring the earlier article list back under its old form; the
    // page shows a single section with the default name.
    test::click(reach(named(u"produitPerso"_s)));
    ASSERT_TRUE(test::waitUntil([&] { return sectionCards().size() == 1; }));
    EXPECT_EQ(cardText(0, u"produitSectionNom"_s), u"Composant(s)"_s);
}

TEST_F(CreateProduitPageTest, ThePreparationStationsShowTheirNamesAndKeepOnlyTheLiveOnes) {
    const auto station = [](const QString& id, const QString& nom) {
        return QJsonObject{
            {"id", id}, {"id_resto", "r1"}, {"nom", nom}, {"created_at", "a"}, {"updated_at", "b"}};
    };
    // The list is what turns the ids kept in the form into names, and what decides which stations
    // still exist.
    backend.on("GET", "/prep-stations/r1",
               StandInResponse::json(QJsonObject{
                   {"postes", QJsonArray{station(u"s1"_s, u"Grill"_s), station(u"s2"_s, u"Four"_s)}}}));
    open();
    EXPECT_TRUE(showsIn(u"produitPostesPrepNames"_s, u"Aucun"_s));
    // The notifier is used directly so that the form can hold an id that no picker would offer.
    auto& form = container->scope().notifier(produitFormNotifierProvider);
    // "gone" matches no station and is left out of the text. The names follow the order of the ids
    // in the form, s2 then s1, and not the order of the list.
    form.setPrepStations({u"s2"_s, u"gone"_s, u"s1"_s});
    EXPECT_TRUE(showsIn(u"produitPostesPrepNames"_s, u"Four, Grill"_s));
    test::expectNothingClipped(window.get());

    // The grill went away meanwhile: the picker closed without an answer still drops it.
    backend.on("GET", "/prep-stations/r1",
               StandInResponse::json(QJsonObject{{"postes", QJsonArray{station(u"s2"_s, u"Four"_s)}}}));
    // Without this the list already loaded would be used again and the form would still take the
    // grill for a live station.
    container->scope().invalidate(etablissement::prepStationsListProvider);
    test::click(reach(named(u"produitPostesPrep"_s)));
    ASSERT_TRUE(waitForSheet());
    test::runEventsFor(300ms);
    test::saveSnapshot(window.get(), u"produit_postes_prep_picker"_s);
    test::clickText(topSheet(), u"Annuler"_s);
    ASSERT_TRUE(waitForNoSheet());
    // Both "gone" and "s1" have left the state itself, not just the text, although the picker was
    // cancelled. It is waited for because the form is updated after the sheet closes.
    ASSERT_TRUE(test::waitUntil([&] { return form.state().prepStationIds == QStringList{u"s2"_s}; }));
    EXPECT_TRUE(showsIn(u"produitPostesPrepNames"_s, u"Four"_s));
}

}  // namespace
}  // namespace tavik::catalogue
