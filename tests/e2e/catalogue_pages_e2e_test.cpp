// The catalogue's pages against the demo back-end, as the owner uses them: a product created on
// its page from the bistro's own lists (rate, category, sale type and the account it imposes)
// shows on the card; opened again it is changed, and a second save from the version read before
// is refused; a menu composed on its page offers the new product.

#include "core/toast/toast_notifier.h"
#include "e2e/demo_app.h"
#include "features/staff/catalogue/data/catalogue_api.h"
#include "features/staff/catalogue/data/produits_api.h"
#include "features/staff/catalogue/pages/create_menu_page.h"
#include "features/staff/catalogue/pages/create_produit_page.h"
#include "features/staff/catalogue/widgets/menu_composition_section_card.h"
#include "platform/async/launch.h"
#include "router/route_names.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>

#include <functional>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace tavik::catalogue;

const QString kBistrot = u"resto-bistrot-halles"_s;

// One of the catalogue's pages opened over the application, as its callers open it.
class CataloguePageOnTheApp {
  public:
    // Launches a coroutine that builds the page with `make`, shows it as a modal and waits for it
    // to close, then returns once the page is open and events have run for a moment. The tests can
    // therefore use page() straight after construction.
    CataloguePageOnTheApp(DemoApp& demo, std::function<std::unique_ptr<QWidget>(Scope)> make)
        : demo_(demo), closed_(std::make_shared<bool>(false)) {
        QWidget* window = &demo.app();
        // The coroutine captures the window, the scope, the factory and the shared flag, but not
        // this helper, so it can finish after the helper has gone out of scope.
        launch(window,
               [window, scope = demo.container().scope(), make = std::move(make),
                closed = closed_]() -> QCoro::Task<> {
                   // The await resumes when the modal is closed, and only then is the flag set;
                   // closed() thus tells that the whole showing has ended.
                   auto shown = showTavikModalAny(window, make(scope), {.isScrollControlled = true});
                   co_await shown;
                   *closed = true;
               });
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a constructor. A
        // page that failed to open does not stop the test here, which is why most callers check
        // page() for null themselves.
        EXPECT_TRUE(test::waitUntil([&] { return page() != nullptr; }));
        test::runEventsFor(300ms);
    }

    // Position 0 is the page and position 1 the sheet above it, so no other modal may be open when
    // this helper is created.
    QWidget* page() const { return modal(0); }
    // The sheet opened over the page, if any.
    QWidget* sheet() const { return modal(1); }
    bool closed() const { return *closed_; }

    template <class W = QWidget>
    W* named(const QString& name) const {
        // Searches the page only; a widget of the open sheet has to be looked up from sheet().
        return test::findByName<W>(page(), name);
    }
    // Scrolls the page to the widget, then taps it.
    void tap(QWidget* widget) const {
        // A fatal assertion in a helper leaves that helper alone: the calling test carries on with
        // its next line.
        ASSERT_NE(widget, nullptr);
        // Needs a page that contains a scroll area. Events are flushed after scrolling so the
        // widget is at its final position when the click is sent.
        page()->findChild<QScrollArea*>()->ensureWidgetVisible(widget);
        test::flushEvents();
        test::click(widget);
    }
    // The click goes to the frame inside the named row, not to the row itself, so the row must
    // exist and hold a `menuCell`.
    void tapRow(const QString& name) const { tap(named(name)->findChild<QFrame*>(u"menuCell"_s)); }
    [[nodiscard]] bool waitForSheet() const {
        return test::waitUntil([&] { return sheet() != nullptr; });
    }
    [[nodiscard]] bool waitForNoSheet() const {
        return test::waitUntil([&] { return sheet() == nullptr; });
    }
    // Given 10 s because closing can follow a save that has to be answered by the back-end first.
    [[nodiscard]] bool waitForClosed() const {
        return test::waitUntil([&] { return closed(); }, 10s);
    }
    // Taps the entry of the open list sheet that shows `text`.
    void pickListed(const QString& text) const {
        ASSERT_TRUE(waitForSheet());
        ASSERT_TRUE(test::waitForText(sheet(), text))
            << test::shownTexts(sheet()).join(u" | "_s).toStdString();
        // The label only serves to find the entry; its parent receives the click. Choosing an
        // entry closes the sheet by itself, so waiting for it to go ends the step.
        test::click(test::findByText<QLabel>(sheet(), text)->parentWidget());
        ASSERT_TRUE(waitForNoSheet());
    }
    // Ticks `libelle` in the open category picker and validates.
    void pickCategorie(const QString& libelle) const {
        ASSERT_TRUE(waitForSheet());
        ASSERT_TRUE(test::waitForText(sheet(), libelle));
        QWidget* row = test::findByText<QLabel>(sheet(), libelle)->parentWidget();
        // Unlike pickListed, ticking a box leaves the picker open; the sheet goes away on
        // validation.
        test::click(test::findByName(row, u"categoryBox"_s));
        test::clickText(sheet(), u"Valider"_s);
        ASSERT_TRUE(waitForNoSheet());
    }
    [[nodiscard]] bool shows(const QString& name, const QString& text) const {
        // Polled rather than read once, since the text may depend on lists still loading or on a
        // choice just made.
        return test::waitUntil([&] { return test::shownText(named(name)) == text; });
    }

  private:
    // Reads the open overlays afresh at each call. With one modal open, modal(0) is the page and
    // modal(1) is null, which is what waitForNoSheet waits for; it also holds if the page itself
    // has closed.
    QWidget* modal(qsizetype index) const {
        const auto open = TavikModalOverlay::openIn(&demo_.app());
        return index < open.size() ? open[index]->content() : nullptr;
    }

    DemoApp& demo_;
    // Shared with the coroutine started in the constructor, which writes it.
    std::shared_ptr<bool> closed_;
};

void signInTheOwner(DemoApp& demo) {
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
}

bool toastShown(DemoApp& demo, const QString& title, const QString& description) {
    // Looks through every toast the notifier currently holds, not just the latest. A toast without
    // a description counts as having an empty one, so passing QString() matches it.
    return test::waitUntil([&] {
        for (const ToastConfig& toast : demo.container().read(toastNotifierProvider)) {
            if (toast.title == title && toast.description.value_or(QString()) == description) {
                return true;
            }
        }
        return false;
    });
}

// The card's row named `nom`, and the category that holds it.
std::optional<std::pair<CatalogueCategorie, CatalogueItem>> onTheCard(DemoApp& demo, const QString& nom) {
    const QList<CatalogueCategorie> card =
        test::runTask(demo.container().read(catalogueApiProvider)->getAllCatalog(kBistrot), 10s);
    for (const CatalogueCategorie& category : card) {
        for (const CatalogueItem& item : category.items) {
            if (item.nom == nom) {
                // The category and the item are copied into the pair, so the result stays valid
                // after the list read here is destroyed.
                return std::pair(category, item);
            }
        }
    }
    return std::nullopt;
}

TEST(CataloguePagesE2e, TheOwnerCreatesAProductChangesItAndOffersItInANewMenu) {
    DemoApp demo;
    signInTheOwner(demo);

    // A new starter, from the bistro's rates, categories and accounts.
    {
        CataloguePageOnTheApp produit(demo, [](Scope scope) {
            // No record is passed, so the page opens for creation, as its title confirms; the
            // later blocks pass the record that was read and get the editing title.
            return std::make_unique<CreateProduitPage>(scope, std::nullopt, std::nullopt);
        });
        const QPointer page = qobject_cast<CreateProduitPage*>(produit.page());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(test::shownText(produit.named(u"createProduitTitle"_s)), u"Créer un produit"_s);
        test::typeText(page->nomField()->edit(), u"Tartine de chèvre"_s);
        // Typed with a decimal comma, as the owner would; the card is later expected to hold 9.5.
        test::typeText(page->prixField()->edit(), u"9,50"_s);

        produit.tapRow(u"produitTva"_s);
        produit.pickListed(u"Intermédiaire"_s);
        // The row has to show the chosen rate before the next step; the same choice is checked
        // further down by its identifier, `tva-10`.
        ASSERT_TRUE(produit.shows(u"produitTvaText"_s, u"TVA : Intermédiaire · 10%"_s));

        produit.tapRow(u"produitCategorie"_s);
        produit.pickCategorie(u"Entrées"_s);
        ASSERT_TRUE(produit.shows(u"produitCategorieText"_s, u"Catégorie : Entrées"_s));

        // Food: the server imposes its sales account.
        auto* typeVente = produit.named<QComboBox>(u"produitTypeVente"_s);
        const int nourriture = typeVente->findText(u"Nourriture"_s);
        typeVente->setCurrentIndex(nourriture);
        // Setting the index from code does not emit `activated`, which Qt keeps for a choice made
        // by the user, so the signal is emitted by hand for the page to react as to a real choice.
        Q_EMIT typeVente->activated(nourriture);
        // Account 706100 shown here is the one expected on the saved product as `lc-706100`,
        // though the test never picks an account.
        ASSERT_TRUE(produit.shows(u"produitCompteImposeText"_s,
                                  u"Compte de vente : 706100 · Ventes de repas sur place"_s));
        ASSERT_TRUE(test::waitForAnimations(&demo.app()));
        test::saveSnapshotAsShown(&demo.app(), u"e2e_catalogue_produit_page"_s);

        produit.tap(produit.named(u"produitSubmit"_s));
        // Creation asks for confirmation in a sheet, and the page closes only after it is
        // accepted.
        ASSERT_TRUE(produit.waitForSheet());
        ASSERT_TRUE(test::waitForText(produit.sheet(), u"Créer le produit ?"_s));
        test::clickText(produit.sheet(), u"Confirmer"_s);
        ASSERT_TRUE(produit.waitForClosed());
        EXPECT_TRUE(toastShown(demo, u"Produit créé"_s, QString()));
    }
    // Read back through the API, so these checks bear on what was stored and not on what the form
    // displayed.
    const auto created = onTheCard(demo, u"Tartine de chèvre"_s);
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->first.libelle, u"Entrées"_s);
    EXPECT_DOUBLE_EQ(created->second.prix, 9.5);
    EXPECT_EQ(created->second.idTva, u"tva-10"_s);
    EXPECT_EQ(created->second.idLigneCompte, u"lc-706100"_s);
    // Kept to reopen this very product, and to recognise it inside the menu at the end.
    const QString produitId = created->second.id;

    // Opened again from its record, repriced and saved without a confirmation.
    const auto produits = demo.container().read(produitsApiProvider);
    // This copy is read once and never refreshed. It opens the product for the first change, then
    // serves again as the outdated version in the refused save.
    const ProduitDetail read = test::runTask(produits->getDetail(produitId), 10s);
    {
        CataloguePageOnTheApp produit(demo, [read](Scope scope) {
            return std::make_unique<CreateProduitPage>(scope, read, std::nullopt);
        });
        const QPointer page = qobject_cast<CreateProduitPage*>(produit.page());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(test::shownText(produit.named(u"createProduitTitle"_s)), u"Modifier le produit"_s);
        // The form must be filled from the record before the price is replaced: 9.5 is shown as
        // "9,50".
        ASSERT_TRUE(test::waitUntil([&] { return page && page->prixField()->text() == u"9,50"_s; }));
        ASSERT_TRUE(produit.shows(u"produitTvaText"_s, u"TVA : Intermédiaire · 10%"_s));
        test::replaceText(page->prixField()->edit(), u"10,00"_s);
        produit.tap(produit.named(u"produitSubmit"_s));
        // The page closes straight from the submit button; a confirmation sheet would leave it
        // open and fail this wait.
        ASSERT_TRUE(produit.waitForClosed());
        EXPECT_TRUE(toastShown(demo, u"Produit modifié"_s, QString()));
    }
    EXPECT_DOUBLE_EQ(test::runTask(produits->getDetail(produitId), 10s).prix, 10.0);

    // A second save from the version read before the change is refused, and the page stays.
    {
        // Same `read` as before, so this page starts from the version with the price at 9.5 while
        // the back-end already holds 10.0.
        CataloguePageOnTheApp produit(demo, [read](Scope scope) {
            return std::make_unique<CreateProduitPage>(scope, read, std::nullopt);
        });
        ASSERT_TRUE(produit.shows(u"produitTvaText"_s, u"TVA : Intermédiaire · 10%"_s));
        produit.tap(produit.named(u"produitSubmit"_s));
        EXPECT_TRUE(toastShown(demo, u"Erreur"_s,
                               u"Cette fiche a été modifiée ailleurs depuis que vous l’avez ouverte (autre "
                               u"appareil ou mise en rupture) : rien n’a été enregistré. Fermez-la et "
                               u"rouvrez-la pour repartir de la version à jour."_s));
        // A refused save must leave the page open, so it is closed by hand with the cancel button.
        EXPECT_FALSE(produit.closed());
        produit.tap(test::findByText<QWidget>(produit.page(), u"Annuler"_s));
        ASSERT_TRUE(produit.waitForClosed());
    }
    // Still 10.0: had the outdated form been saved, the price would have gone back to 9.5.
    EXPECT_DOUBLE_EQ(test::runTask(produits->getDetail(produitId), 10s).prix, 10.0);

    // A new menu whose one section offers the starter.
    {
        CataloguePageOnTheApp menu(demo, [](Scope scope) { return std::make_unique<CreateMenuPage>(scope); });
        const QPointer page = qobject_cast<CreateMenuPage*>(menu.page());
        ASSERT_NE(page, nullptr);
        test::typeText(page->nomField()->edit(), u"Formule tartine"_s);
        test::typeText(page->prixField()->edit(), u"14,50"_s);
        menu.tap(menu.named(u"menuCategorieCell"_s)->findChild<QFrame*>(u"menuCell"_s));
        menu.pickCategorie(u"Formules"_s);
        ASSERT_TRUE(test::waitForText(page, u"Catégorie : Formules"_s));

        menu.tap(menu.named(u"menuAddSection"_s));
        ASSERT_TRUE(menu.waitForSheet());
        test::typeText(test::findByName<QLineEdit>(menu.sheet(), u"menuSectionNom"_s), u"Entrée"_s);
        test::clickText(menu.sheet(), u"Valider"_s);
        ASSERT_TRUE(menu.waitForNoSheet());
        QPointer<MenuCompositionSectionCard> card;
        // The assignment inside the condition is intended: it stores the section card found, and
        // the wait ends once that is not null. The card appears after the section sheet has been
        // validated.
        ASSERT_TRUE(
            test::waitUntil([&] { return page && (card = page->findChild<MenuCompositionSectionCard*>()); }));

        // The section starts without products; this button opens the picker as a sheet over the
        // menu page.
        menu.tap(test::findByName(card, u"sectionAddProduct"_s));
        ASSERT_TRUE(menu.waitForSheet());
        test::typeText(test::findByName<QLineEdit>(menu.sheet(), u"pickerSearch"_s), u"tartine"_s);
        // The search is typed in lower case and still has to list the product, whose name starts
        // with a capital.
        ASSERT_TRUE(test::waitForText(menu.sheet(), u"Tartine de chèvre"_s));
        test::click(test::findByText<QLabel>(menu.sheet(), u"Tartine de chèvre"_s)->parentWidget());
        ASSERT_TRUE(menu.waitForNoSheet());
        // The sheet closing is not enough: the product must also appear on the page before the
        // menu is submitted.
        ASSERT_TRUE(test::waitForText(page, u"Tartine de chèvre"_s));
        ASSERT_TRUE(test::waitForAnimations(&demo.app()));
        test::saveSnapshotAsShown(&demo.app(), u"e2e_catalogue_menu_page"_s);

        menu.tap(menu.named(u"menuSubmit"_s));
        ASSERT_TRUE(menu.waitForClosed());
        // The menu page puts "Succès" in the title and the message in the description, whereas the
        // product page puts its message in the title.
        EXPECT_TRUE(toastShown(demo, u"Succès"_s, u"Menu créé"_s));
    }
    const auto formule = onTheCard(demo, u"Formule tartine"_s);
    ASSERT_TRUE(formule.has_value());
    // Menus come back in the same card as products, told apart by this flag.
    EXPECT_TRUE(formule->second.isMenu);
    EXPECT_EQ(formule->first.libelle, u"Formules"_s);
    EXPECT_DOUBLE_EQ(formule->second.prix, 14.5);
    // The sizes are fatal checks because the first element is read just after; an empty list would
    // make that access invalid.
    ASSERT_EQ(formule->second.sectionsMenu.size(), 1);
    EXPECT_EQ(formule->second.sectionsMenu[0].nom, u"Entrée"_s);
    ASSERT_EQ(formule->second.sectionsMenu[0].produitsMenu.size(), 1);
    // Compared by identifier, so the menu must offer the product created above and not merely one
    // of the same name.
    EXPECT_EQ(formule->second.sectionsMenu[0].produitsMenu[0].id, produitId);
}

}  // namespace
}  // namespace tavik::e2e
