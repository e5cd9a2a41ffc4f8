// The catalogue against the demo back-end, through the application's own API classes: the
// bistro's card, a product created by the owner showing on the card and at the till, and the
// refusals the screens map to their messages.

#include "core/api/app_exception.h"
#include "e2e/demo_app.h"
#include "features/staff/catalogue/data/catalogue_api.h"
#include "features/staff/catalogue/data/produits_api.h"
#include "features/staff/pos/data/products_api.h"
#include "router/route_names.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

#include <QUuid>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace tavik::catalogue;

const QString kResto = u"resto-bistrot-halles"_s;

void signInOwner(DemoApp& demo) {
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
}

ProduitRequest tartine() {
    return ProduitRequest{.nom = u"Tartine de chèvre"_s,
                          .description = u"Pain de campagne, miel"_s,
                          .prix = 9.5,
                          .idResto = kResto,
                          .idTva = u"tva-10"_s,
                          .idTvaEmporter = u"tva-5-5"_s,
                          .idLigneCompte = u"lc-706100"_s,
                          .idCategorie = u"cat-entrees"_s,
                          .idsPrepStation = {u"station-cuisine"_s},
                          .idsAllergene = {u"all-gluten"_s, u"all-lait"_s},
                          .cuisine = true,
                          .typeVente = TypeProduitVente::nourriture,
                          .catalogVisibility = CatalogVisibility::soloAndMenu};
}

const CatalogueItem* itemNamed(const QList<CatalogueCategorie>& card, const QString& nom) {
    for (const CatalogueCategorie& category : card) {
        for (const CatalogueItem& item : category.items) {
            if (item.nom == nom) {
                return &item;
            }
        }
    }
    return nullptr;
}

TEST(CatalogueE2e, TheBistrosCardHoldsItsCategoriesProductsAndMenus) {
    DemoApp demo;
    signInOwner(demo);
    const auto api = demo.container().read(catalogueApiProvider);
    const QList<CatalogueCategorie> card = test::runTask(api->getAllCatalog(kResto), 10s);
    ASSERT_EQ(card.size(), 8);
    EXPECT_EQ(card.first().libelle, u"Boissons"_s);
    int produits = 0;
    int menus = 0;
    for (const CatalogueCategorie& category : card) {
        for (const CatalogueItem& item : category.items) {
            (item.isMenu ? menus : produits) += 1;
        }
    }
    EXPECT_GE(produits, 55);
    EXPECT_EQ(menus, 6);
    const CatalogueItem* formule = itemNamed(card, u"Formule midi"_s);
    ASSERT_NE(formule, nullptr);
    ASSERT_EQ(formule->sectionsMenu.size(), 3);
    EXPECT_EQ(formule->sectionsMenu[2].minChoix, 0);
    const CatalogueItem* burger = itemNamed(card, u"Burger des Halles"_s);
    ASSERT_NE(burger, nullptr);
    ASSERT_EQ(burger->sectionsProduit.size(), 2);
    EXPECT_EQ(burger->sectionsProduit[1].componentsProduit[0].nom, u"Cheddar affiné"_s);

    // The pickers' list carries the products only.
    const QList<CategorieWithProducts> pickers = test::runTask(api->getAllProductsWithCategorie(kResto), 10s);
    ASSERT_EQ(pickers.size(), 8);
    EXPECT_TRUE(pickers.last().items.isEmpty());

    const MenuDetail detail = test::runTask(api->getMenuDetail(u"menu-formule-midi"_s), 10s);
    EXPECT_EQ(detail.sections[1].produits[1].nom, u"Burger des Halles"_s);
    EXPECT_DOUBLE_EQ(detail.sections[1].produits[1].prixExtra, 3.0);
}

TEST(CatalogueE2e, AProductCreatedByTheOwnerShowsOnTheCardAndAtTheTill) {
    DemoApp demo;
    signInOwner(demo);
    ProviderContainer& c = demo.container();
    const auto produits = c.read(produitsApiProvider);
    const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString id = test::runTask(produits->create(tartine(), key), 10s);
    ASSERT_FALSE(id.isEmpty());
    // The same creation sent again makes nothing new.
    EXPECT_EQ(test::runTask(produits->create(tartine(), key), 10s), id);

    const QList<CatalogueCategorie> card =
        test::runTask(c.read(catalogueApiProvider)->getAllCatalog(kResto), 10s);
    const CatalogueItem* shown = itemNamed(card, u"Tartine de chèvre"_s);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->id, id);
    EXPECT_EQ(shown->allergenes.size(), 2);

    const ProduitDetail detail = test::runTask(produits->getDetail(id), 10s);
    EXPECT_EQ(detail.categorieLibelle, u"Entrées"_s);
    ASSERT_TRUE(detail.tauxTva.has_value());
    EXPECT_DOUBLE_EQ(*detail.tauxTva, 10.0);

    const QList<pos::CategoryWithProducts> till = test::runTask(
        c.read(pos::productsApiProvider)->listCategoriesWithProducts(kResto, u"table-halles-1"_s), 10s);
    bool atTheTill = false;
    for (const pos::CategoryWithProducts& category : till) {
        for (const pos::CatalogItem& item : category.items) {
            atTheTill = atTheTill || item.id == id;
        }
    }
    EXPECT_TRUE(atTheTill);

    // Saved again from its page, then once more from the stale version: a conflict.
    ProduitRequest renamed = tartine();
    renamed.nom = u"Tartine de chèvre chaud"_s;
    test::runTask(produits->update(id, renamed, detail.versionText()), 10s);
    EXPECT_EQ(test::runTask(produits->getDetail(id), 10s).nom, u"Tartine de chèvre chaud"_s);
    EXPECT_THROW(test::runTask(produits->update(id, renamed, detail.versionText()), 10s), ConflictException);
}

TEST(CatalogueE2e, WrongWritesAreRefusedWithTheServersKindsAndFrenchFieldErrors) {
    DemoApp demo;
    signInOwner(demo);
    ProviderContainer& c = demo.container();
    const auto produits = c.read(produitsApiProvider);
    const auto catalogue = c.read(catalogueApiProvider);

    ProduitRequest nameless = tartine();
    nameless.nom = u"  "_s;
    nameless.prix = -2;
    try {
        test::runTask(produits->create(nameless, QUuid::createUuid().toString()), 10s);
        ADD_FAILURE() << "a product without a name was created";
    } catch (const ValidationException& e) {
        QStringList fields;
        for (const auto& [field, messages] : e.fieldErrors()) {
            fields << field;
        }
        EXPECT_TRUE(fields.contains(u"nom"_s)) << fields.join(u',').toStdString();
        EXPECT_TRUE(fields.contains(u"prix"_s)) << fields.join(u',').toStdString();
    }

    EXPECT_THROW(test::runTask(produits->getDetail(u"prod-inconnu"_s), 10s), NotFoundException);
    try {
        test::runTask(catalogue->deleteCategorie(u"cat-desserts"_s), 10s);
        ADD_FAILURE() << "a category holding products was deleted";
    } catch (const ForbiddenException& e) {
        EXPECT_EQ(e.code(), u"CATEGORIE_NOT_EMPTY"_s);
    }
    try {
        test::runTask(catalogue->createCategorie(u"boissons"_s, std::nullopt, kResto), 10s);
        ADD_FAILURE() << "a second category named Boissons was created";
    } catch (const ConflictException&) {
    }
    // Another restaurant's card is not this user's to read.
    EXPECT_THROW(test::runTask(catalogue->getAllCatalog(u"resto-table-margaux"_s), 10s), ForbiddenException);
}

TEST(CatalogueE2e, CategoriesAreCreatedReorderedAndDeletedWhenEmpty) {
    DemoApp demo;
    signInOwner(demo);
    const auto catalogue = demo.container().read(catalogueApiProvider);
    test::runTask(catalogue->createCategorie(u"Suggestions"_s, u"Selon l'arrivage"_s, kResto), 10s);
    QList<CatalogueCategorie> categories = test::runTask(catalogue->getCategories(kResto), 10s);
    ASSERT_EQ(categories.size(), 9);
    EXPECT_EQ(categories.last().libelle, u"Suggestions"_s);
    const QString id = categories.last().id;

    test::runTask(catalogue->reorderCategorie(id, 0), 10s);
    categories = test::runTask(catalogue->getCategories(kResto), 10s);
    EXPECT_EQ(categories.first().id, id);
    EXPECT_EQ(categories[1].libelle, u"Boissons"_s);

    test::runTask(catalogue->deleteCategorie(id), 10s);
    categories = test::runTask(catalogue->getCategories(kResto), 10s);
    ASSERT_EQ(categories.size(), 8);
    EXPECT_EQ(categories.first().libelle, u"Boissons"_s);
}

}  // namespace
}  // namespace tavik::e2e
