// The catalogue against the demo back-end, through the application's own API classes: the
// bistro's card, a product created by the owner showing on the card and at the till, and the
// refusals the screens map to their messages.

#include "core/api/app_exception.h"
#include "core/api/services/inventory_items_api.h"
#include "core/api/services/media_api.h"
#include "core/api/services/service_providers.h"
#include "e2e/demo_app.h"
#include "features/staff/catalogue/data/catalogue_api.h"
#include "features/staff/catalogue/data/produits_api.h"
#include "features/staff/catalogue/pages/create_produit_page.h"
#include "features/staff/catalogue/state/catalogue_providers.h"
#include "features/staff/pos/data/products_api.h"
#include "platform/async/launch.h"
#include "router/route_names.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoroNetworkReply>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QScrollArea>
#include <QUuid>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace tavik::catalogue;

// The requests and the card reads below share this restaurant; a test that needs a restaurant the
// owner may not read writes the other id in full.
const QString kResto = u"resto-bistrot-halles"_s;

// Returns void because gtest's ASSERT macros can only leave a void function. A failed assertion
// ends this helper and not the test that called it, and the location reached is printed with the
// failure.
void signInOwner(DemoApp& demo) {
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
}

// A complete request that the back-end accepts as it stands. The tests take a fresh one and spoil
// a single point of it, so a refusal can be put down to that point. The designated initialisers
// must stay in the order in which the struct declares its fields.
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

// Compares names exactly, case and accents included, and gives the first match in card order, or
// null when there is none. The pointer leads into the list passed in, so that list must outlive it
// and stay unchanged while it is used.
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

// Reads the seeded card three ways: whole, through the pickers' list, and as the detail of one
// menu. The figures and positions checked are those of the seed, so a change to the demo data has
// to be followed here.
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
    // Products have a lower bound and menus an exact count: a product added to the seed passes, a
    // seventh menu fails.
    EXPECT_GE(produits, 55);
    EXPECT_EQ(menus, 6);
    const CatalogueItem* formule = itemNamed(card, u"Formule midi"_s);
    ASSERT_NE(formule, nullptr);
    // The size is asserted before the third section is indexed, since reading past the end of a
    // QList is undefined. That section's minimum of 0 lets a guest go without it.
    ASSERT_EQ(formule->sectionsMenu.size(), 3);
    EXPECT_EQ(formule->sectionsMenu[2].minChoix, 0);
    const CatalogueItem* burger = itemNamed(card, u"Burger des Halles"_s);
    ASSERT_NE(burger, nullptr);
    ASSERT_EQ(burger->sectionsProduit.size(), 2);
    EXPECT_EQ(burger->sectionsProduit[1].componentsProduit[0].nom, u"Cheddar affiné"_s);

    // The pickers' list carries the products only.
    const QList<CategorieWithProducts> pickers = test::runTask(api->getAllProductsWithCategorie(kResto), 10s);
    // A category with no product of its own stays in this list with no items, so the count is
    // still 8 while the last entry is empty.
    ASSERT_EQ(pickers.size(), 8);
    EXPECT_TRUE(pickers.last().items.isEmpty());

    const MenuDetail detail = test::runTask(api->getMenuDetail(u"menu-formule-midi"_s), 10s);
    EXPECT_EQ(detail.sections[1].produits[1].nom, u"Burger des Halles"_s);
    EXPECT_DOUBLE_EQ(detail.sections[1].produits[1].prixExtra, 3.0);
}

// Follows one product from creation to the card, its detail and the till, then through two saves
// made from the same version text. The id returned by the creation links the steps.
TEST(CatalogueE2e, AProductCreatedByTheOwnerShowsOnTheCardAndAtTheTill) {
    DemoApp demo;
    signInOwner(demo);
    ProviderContainer& c = demo.container();
    const auto produits = c.read(produitsApiProvider);
    // Made once and sent with both creations. The refusal expected for the second is about the
    // key, so a fresh key for each call would no longer exercise it.
    const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString id = test::runTask(produits->create(tartine(), key), 10s);
    ASSERT_FALSE(id.isEmpty());
    // The same creation sent again makes nothing new: it is refused as already made.
    try {
        // The line after this one is reached only when the call does not throw. An exception of
        // another type is not caught here, and gtest reports it as a failure of the test.
        test::runTask(produits->create(tartine(), key), 10s);
        ADD_FAILURE() << "a creation sent twice was made twice";
    } catch (const ConflictException& e) {
        EXPECT_EQ(e.code(), u"IDEMPOTENCY_KEY_REUSED"_s);
    }

    const QList<CatalogueCategorie> card =
        test::runTask(c.read(catalogueApiProvider)->getAllCatalog(kResto), 10s);
    const CatalogueItem* shown = itemNamed(card, u"Tartine de chèvre"_s);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->id, id);
    EXPECT_EQ(shown->allergenes.size(), 2);

    const ProduitDetail detail = test::runTask(produits->getDetail(id), 10s);
    EXPECT_EQ(detail.categorieLibelle, u"Entrées"_s);
    // Asserted before the optional is dereferenced. The rate is held as a percentage: the
    // request's tva-10 reads back as 10.0, not 0.10.
    ASSERT_TRUE(detail.tauxTva.has_value());
    EXPECT_DOUBLE_EQ(*detail.tauxTva, 10.0);

    const QList<pos::CategoryWithProducts> till = test::runTask(
        c.read(pos::productsApiProvider)->listCategoriesWithProducts(kResto, u"table-halles-1"_s), 10s);
    bool atTheTill = false;
    for (const pos::CategoryWithProducts& category : till) {
        for (const pos::CatalogItem& item : category.items) {
            // The or keeps the flag true once the product has been met, whatever items come after
            // it.
            atTheTill = atTheTill || item.id == id;
        }
    }
    EXPECT_TRUE(atTheTill);

    // Saved again from its page, then once more from the stale version: a conflict.
    ProduitRequest renamed = tartine();
    renamed.nom = u"Tartine de chèvre chaud"_s;
    // The version text comes from the detail read before this save. It is current here, and the
    // save makes it stale, which is why the same call repeated below must be refused.
    test::runTask(produits->update(id, renamed, detail.versionText()), 10s);
    EXPECT_EQ(test::runTask(produits->getDetail(id), 10s).nom, u"Tartine de chèvre chaud"_s);
    try {
        test::runTask(produits->update(id, renamed, detail.versionText()), 10s);
        ADD_FAILURE() << "a stale version overwrote the product";
    } catch (const ConflictException& e) {
        EXPECT_EQ(e.code(), u"PRODUIT_MODIFIE_AILLEURS"_s);
    }
}

// A cooking degree is something the kitchen does, not something the restaurant stocks: the dishes
// offer it as an option of their own, drawn on no stock article, named at the till and on the
// product's page, kept when the dish is saved again, and absent from the stock's articles.
TEST(CatalogueE2e, ACookingDegreeIsAnOptionOfTheDishDrawnOnNoStockArticle) {
    DemoApp demo;
    signInOwner(demo);
    ProviderContainer& c = demo.container();
    // The order counts: the lists compared with this one are equal only if the degrees come in
    // this sequence.
    const QStringList degrees{u"Cuisson saignant"_s, u"Cuisson à point"_s, u"Cuisson bien cuit"_s};
    const QList<CatalogueCategorie> card =
        test::runTask(c.read(catalogueApiProvider)->getAllCatalog(kResto), 10s);
    for (const QString& dish : {u"Burger des Halles"_s, u"Steak frites"_s}) {
        SCOPED_TRACE(dish.toStdString());
        const CatalogueItem* item = itemNamed(card, dish);
        ASSERT_NE(item, nullptr);
        ASSERT_FALSE(item->sectionsProduit.isEmpty());
        QStringList offered;
        for (const auto& option : item->sectionsProduit[0].componentsProduit) {
            // An option without a name becomes an empty string, so it shows up as a mismatch in
            // the comparison instead of being skipped.
            offered.append(option.nom.value_or(QString()));
        }
        EXPECT_EQ(item->sectionsProduit[0].nom, u"Cuisson"_s);
        EXPECT_EQ(offered, degrees);
    }

    const auto produits = c.read(produitsApiProvider);
    const ProduitDetail burger = test::runTask(produits->getDetail(u"prod-burger-halles"_s), 10s);
    // Both the first section, the degrees, and the second, the supplements, are indexed in the
    // rounds below.
    ASSERT_GE(burger.sectionComponents.size(), 2);
    // Rebuilds a request from what the detail gives, so that saving it should change nothing. A
    // field added to the request must be copied here too, or it goes out with its default value. A
    // missing tax or account id is sent as an empty string.
    ProduitRequest again{.nom = burger.nom,
                         .description = burger.description,
                         .prix = burger.prix,
                         .idResto = kResto,
                         .idTva = burger.idTva.value_or(QString()),
                         .idTvaEmporter = burger.idTvaEmporter,
                         .idLigneCompte = burger.idLigneCompte.value_or(QString()),
                         .idCategorie = burger.idCategorie,
                         .idsPrepStation = burger.idsPrepStation,
                         .disponible = burger.disponible,
                         .cuisine = burger.cuisine,
                         .estPersonnalisable = burger.estPersonnalisable,
                         .typeVente = burger.typeVente,
                         .catalogVisibility = burger.catalogVisibility};
    // The sections need converting one by one from the detail's type to the request's. Without
    // this loop the save would carry none of them, and the second round would have no options to
    // check.
    for (const SectionComponentDetail& section : burger.sectionComponents) {
        again.sectionComponents.append(SectionComponentRequest::fromDetail(section));
    }
    // The same checks run twice: round 0 looks at the dish as seeded and then saves it, round 1
    // looks at what the save left.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "as seeded" : "saved again from its page");
        const ProduitDetail shown = test::runTask(produits->getDetail(u"prod-burger-halles"_s), 10s);
        QStringList named;
        for (const ProductComponentDetail& option : shown.sectionComponents[0].components) {
            EXPECT_FALSE(option.inventoryItemId.has_value())
                << option.libelle.value_or(QString()).toStdString();
            named.append(option.libelle.value_or(QString()));
        }
        EXPECT_EQ(named, degrees);
        // The supplements still draw on their articles.
        EXPECT_TRUE(shown.sectionComponents[1].components.value(0).inventoryItemId.has_value());
        if (round == 0) {
            // Uses the version read in this same round, so the save is not taken for a stale one.
            test::runTask(produits->update(u"prod-burger-halles"_s, again, shown.versionText()), 10s);
        }
    }

    const QList<InventoryItem> stock =
        test::runTask(c.read(inventoryItemsApiProvider)->listByResto(kResto), 10s);
    // An empty list would let the loop below pass without having checked a single article.
    ASSERT_FALSE(stock.isEmpty());
    for (const InventoryItem& article : stock) {
        EXPECT_FALSE(article.libelle.startsWith(u"Cuisson"_s)) << article.libelle.toStdString();
    }
}

TEST(CatalogueE2e, WrongWritesAreRefusedWithTheServersKindsAndFrenchFieldErrors) {
    DemoApp demo;
    signInOwner(demo);
    ProviderContainer& c = demo.container();
    const auto produits = c.read(produitsApiProvider);
    const auto catalogue = c.read(catalogueApiProvider);

    ProduitRequest nameless = tartine();
    // Two spaces, not an empty string: a blank name must be refused too. The negative price is
    // sent with it to check that one refusal reports both fields, not just the first one found.
    nameless.nom = u"  "_s;
    nameless.prix = -2;
    try {
        // Each attempt has a key of its own, so that no refusal in this test can come from a key
        // already used.
        test::runTask(produits->create(nameless, QUuid::createUuid().toString()), 10s);
        ADD_FAILURE() << "a product without a name was created";
    } catch (const ValidationException& e) {
        QStringList fields;
        // Only the field names are collected; the messages that go with them are not compared.
        for (const auto& [field, messages] : e.fieldErrors()) {
            fields << field;
        }
        EXPECT_TRUE(fields.contains(u"nom"_s)) << fields.join(u',').toStdString();
        EXPECT_TRUE(fields.contains(u"prix"_s)) << fields.join(u',').toStdString();
    }

    // A price of the card is in cents: a third decimal is refused under the price, for a product
    // and for a menu.
    const auto refusedFields = [](auto&& call) {
        QStringList fields;
        try {
            // When the call goes through, the list stays empty, so a write accepted by mistake
            // fails the comparison made by the caller. Exceptions other than a validation refusal
            // pass through to the test.
            call();
        } catch (const ValidationException& e) {
            for (const auto& [field, messages] : e.fieldErrors()) {
                fields << field;
            }
        }
        return fields;
    };
    ProduitRequest thirdDecimal = tartine();
    // 18.505 has a third decimal where 18.50 or 18.51 would not. The comparison is with the whole
    // list, so no field but the price may be refused.
    thirdDecimal.prix = 18.505;
    EXPECT_EQ(refusedFields([&] {
                  test::runTask(produits->create(thirdDecimal, QUuid::createUuid().toString()), 10s);
              }),
              QStringList{u"prix"_s});
    // The ordinary price is made valid again first. That leaves the 9.999 of the happy hour as the
    // only wrong value, and the refusal must fall under hh_prix and not under prix.
    thirdDecimal.prix = 18.5;
    thirdDecimal.isHappyHour = true;
    thirdDecimal.hhPrix = 9.999;
    EXPECT_EQ(refusedFields([&] {
                  test::runTask(produits->create(thirdDecimal, QUuid::createUuid().toString()), 10s);
              }),
              QStringList{u"hh_prix"_s});
    const MenuWrite menu{.nom = u"Formule midi"_s,
                         .prix = 12.345,
                         .idResto = kResto,
                         .idCategorie = u"cat-formules"_s,
                         .catalogVisibility = u"solo_and_menu"_s};
    // Asks only that the price be among the refused fields, so another field refused along with it
    // would not fail the test.
    EXPECT_TRUE(refusedFields([&] { test::runTask(catalogue->createMenu(menu), 10s); }).contains(u"prix"_s));

    EXPECT_THROW(test::runTask(produits->getDetail(u"prod-inconnu"_s), 10s), NotFoundException);
    try {
        test::runTask(catalogue->deleteCategorie(u"cat-desserts"_s), 10s);
        ADD_FAILURE() << "a category holding products was deleted";
    } catch (const ForbiddenException& e) {
        // A category that still holds products is refused as forbidden, not as a conflict, and the
        // code tells the reason.
        EXPECT_EQ(e.code(), u"CATEGORIE_NOT_EMPTY"_s);
    }
    try {
        // The card has Boissons with a capital; the lower-case name must still count as the same
        // one.
        test::runTask(catalogue->createCategorie(u"boissons"_s, std::nullopt, kResto), 10s);
        ADD_FAILURE() << "a second category named Boissons was created";
    } catch (const ConflictException&) {
    }
    // Another restaurant's card is not this user's to read.
    EXPECT_THROW(test::runTask(catalogue->getAllCatalog(u"resto-table-margaux"_s), 10s), ForbiddenException);
}

// Takes one new category through its whole life. The seed's 8 become 9 and then 8 again, with the
// first place going from Boissons to the new category and back.
TEST(CatalogueE2e, CategoriesAreCreatedReorderedAndDeletedWhenEmpty) {
    DemoApp demo;
    signInOwner(demo);
    const auto catalogue = demo.container().read(catalogueApiProvider);
    test::runTask(catalogue->createCategorie(u"Suggestions"_s, u"Selon l'arrivage"_s, kResto), 10s);
    QList<CatalogueCategorie> categories = test::runTask(catalogue->getCategories(kResto), 10s);
    ASSERT_EQ(categories.size(), 9);
    EXPECT_EQ(categories.last().libelle, u"Suggestions"_s);
    // Copied out of the list because the list is replaced after each step, while the id is needed
    // up to the deletion.
    const QString id = categories.last().id;

    // Positions count from zero: moving the category to 0 puts it first and pushes Boissons to
    // index 1.
    test::runTask(catalogue->reorderCategorie(id, 0), 10s);
    categories = test::runTask(catalogue->getCategories(kResto), 10s);
    EXPECT_EQ(categories.first().id, id);
    EXPECT_EQ(categories[1].libelle, u"Boissons"_s);

    test::runTask(catalogue->deleteCategorie(id), 10s);
    categories = test::runTask(catalogue->getCategories(kResto), 10s);
    ASSERT_EQ(categories.size(), 8);
    EXPECT_EQ(categories.first().libelle, u"Boissons"_s);
}

// Builds one section in the JSON form that a menu write carries. Nothing is checked here, so a
// test can also build a section with impossible bounds. Each section gets ordre 0, and the test
// below expects them back in the order of its list.
Json menuSection(const char* nom, qint64 min, qint64 max, std::initializer_list<const char*> produits) {
    Json choices = Json::array();
    for (const char* id : produits) {
        choices.append(Json::object({{"id_produit", Json(QString::fromUtf8(id))}, {"prix_extra", Json(0)}}));
    }
    return Json::object({{"nom", Json(QString::fromUtf8(nom))},
                         {"ordre", Json(0)},
                         {"min_choix", Json(min)},
                         {"max_choix", Json(max)},
                         {"produits", choices}});
}

// Creates a menu, reads it back, then puts it in a state where it can no longer be deleted but can
// still be made unavailable.
TEST(CatalogueE2e, AMenuIsCreatedReadBackAndKeptOnceOrdered) {
    DemoApp demo;
    signInOwner(demo);
    const auto api = demo.container().read(catalogueApiProvider);
    MenuWrite soir{.nom = u"Menu du soir"_s,
                   .prix = 27.0,
                   .idResto = kResto,
                   .idCategorie = u"cat-formules"_s,
                   .catalogVisibility = u"solo_and_menu"_s,
                   .sections = {menuSection("Plat", 1, 1, {"prod-confit", "prod-saumon"}),
                                menuSection("Dessert", 0, 1, {"prod-fondant"})}};
    test::runTask(api->createMenu(soir), 10s);
    // The creation's result is not used; the menu's id is found by looking its name up on the
    // card.
    const QList<CatalogueCategorie> card = test::runTask(api->getAllCatalog(kResto), 10s);
    const CatalogueItem* menu = itemNamed(card, u"Menu du soir"_s);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isMenu);
    const MenuDetail detail = test::runTask(api->getMenuDetail(menu->id), 10s);
    ASSERT_EQ(detail.sections.size(), 2);
    // Index 1 is the second id given for the section, prod-saumon, so this checks both the order
    // of the choices and the name looked up from the id.
    EXPECT_EQ(detail.sections[0].produits[1].nom, u"Pavé de saumon"_s);
    EXPECT_EQ(detail.sections[1].minChoix, 0);

    // A section asking for more choices than it may take is refused.
    MenuWrite wrong = soir;
    // At least 2 choices but at most 1: no selection could satisfy both.
    wrong.sections = {menuSection("Plat", 2, 1, {"prod-confit"})};
    EXPECT_THROW(test::runTask(api->createMenu(wrong), 10s), ValidationException);

    // Once a table ordered it, the menu stays for the sales history.
    demo.backend().store().insert(u"contenir"_s,
                                  QJsonObject{{u"kind"_s, u"menu"_s}, {u"id_menu"_s, menu->id}});
    // The row was written straight into the demo's store, so the menu counts as ordered without an
    // order being taken at the till.
    try {
        test::runTask(api->deleteMenu(menu->id), 10s);
        ADD_FAILURE() << "an ordered menu was deleted";
    } catch (const ConflictException& e) {
        EXPECT_EQ(e.code(), u"FORMULE_DEJA_COMMANDEE"_s);
    }
    test::runTask(api->setDispo(menu->id, false), 10s);
    // The card here is a temporary that lives until the end of the full expression, so the pointer
    // into it is still valid when the flag is read. To use the item on a later line, the list must
    // be kept in a variable.
    EXPECT_FALSE(itemNamed(test::runTask(api->getAllCatalog(kResto), 10s), u"Menu du soir"_s)->disponible);
}

// Gives the bytes served at an address, or an empty array on a network error, which is how the
// test sees that a picture is gone. The address is taken by value so that the coroutine's frame
// keeps its own copy across the wait. The reply is declared after the manager and so is destroyed
// before it.
QCoro::Task<QByteArray> downloaded(QUrl url) {
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(co_await network.get(QNetworkRequest(url)));
    co_return reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
}

TEST(CatalogueE2e, AProductsPictureIsUploadedServedAndDeleted) {
    DemoApp demo;
    signInOwner(demo);
    const auto media = demo.container().read(mediaApiProvider);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    QByteArray png;
    // The buffer writes into the byte array it points to, so the array holds the encoded picture
    // once the save is done.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");

    // The file name sent includes folders. The stored path must be one chosen by the server,
    // beginning with img- and keeping nothing of that name.
    const MediaUpload upload =
        test::runTask(media->uploadImage(png, u"../../planche.png"_s, u"image/png"_s), 10s);
    EXPECT_TRUE(upload.path.startsWith(u"media/files/img-"_s)) << upload.path.toStdString();
    EXPECT_FALSE(upload.path.contains(u"planche"_s));
    EXPECT_EQ(upload.size, png.size());
    // The bytes served must equal those sent, so a picture encoded again or resized on the way
    // would fail here.
    EXPECT_EQ(test::runTask(downloaded(QUrl(upload.url)), 10s), png);

    EXPECT_THROW(test::runTask(media->uploadImage("not a picture", u"notes.txt"_s, u"text/plain"_s), 10s),
                 ValidationException);
    // The picture is designated by its path alone; the first argument is left empty.
    test::runTask(media->deleteImage(std::nullopt, upload.path), 10s);
    EXPECT_TRUE(test::runTask(downloaded(QUrl(upload.url)), 10s).isEmpty());
}

// The product page, opened over the signed-in application as the catalogue opens it.
class ProductPageE2e : public ::testing::Test {
  protected:
    DemoApp demo;
    // Shared with the coroutine that shows the page, which holds its own copy of the pointer. The
    // flag therefore stays valid for as long as either side needs it.
    std::shared_ptr<bool> closed = std::make_shared<bool>(false);

    // Signs in, shows the page from a coroutine running beside the test, and returns once the page
    // is there. The coroutine then waits for the page to close before it sets the flag, so a test
    // can tell that a submission was carried through.
    void openProductPage() {
        signInOwner(demo);
        launch(&demo.app(), [w = &demo.app(), s = demo.container().scope(), c = closed]() -> QCoro::Task<> {
            auto shown =
                showTavikModalAny(w, std::make_unique<CreateProduitPage>(s), {.isScrollControlled = true});
            co_await shown;
            *c = true;
        });
        ASSERT_TRUE(test::waitUntil([&] { return page() != nullptr; }));
        test::runEventsFor(300ms);  // the page's entry
    }
    // The page is the first modal opened, so it stays first in the list while sheets open above
    // it. Gives null when nothing is open or when the first modal holds something else.
    CreateProduitPage* page() {
        const auto open = TavikModalOverlay::openIn(&demo.app());
        return open.isEmpty() ? nullptr : qobject_cast<CreateProduitPage*>(open.first()->content());
    }
    // With the page alone open there is one modal and the answer is null; from two on, the last is
    // the sheet on top.
    QWidget* topSheet() {
        const auto open = TavikModalOverlay::openIn(&demo.app());
        return open.size() < 2 ? nullptr : open.last()->content();
    }
    // Opens the picker of the row `name` and taps the entry showing `text`.
    void pick(const QString& name, const QString& text) {
        const QPointer<QWidget> row = test::findByName(page(), name)->findChild<QFrame*>(u"menuCell"_s);
        // The row may lie below the visible part of the form. It is scrolled into view and pending
        // events are handled before the tap.
        page()->findChild<QScrollArea*>()->ensureWidgetVisible(row);
        test::flushEvents();
        test::click(row);
        ASSERT_TRUE(test::waitUntil([&] { return topSheet() != nullptr; }));
        // The sheet can be open before its entries are there, so the text is waited for before it
        // is looked up. The tap then goes to the label's parent widget.
        ASSERT_TRUE(test::waitForText(topSheet(), text)) << text.toStdString();
        test::click(test::findByText<QLabel>(topSheet(), text)->parentWidget());
    }
    // To be checked after each choice: while the old sheet is still closing, topSheet would return
    // it, and the next pick would search it for its own entry.
    bool sheetGone() {
        return test::waitUntil([&] { return topSheet() == nullptr; });
    }
};

// Fills in the form as a user would, confirms, and then checks the result on the card and at the
// till and not on the page itself.
TEST_F(ProductPageE2e, AProductCreatedOnItsPageShowsOnTheCardAndAtTheTill) {
    openProductPage();
    test::typeText(page()->nomField()->edit(), u"Planche de charcuterie"_s);
    // Typed with a decimal comma, as French users write it; the card must give it back as 16.5.
    test::typeText(page()->prixField()->edit(), u"16,50"_s);
    pick(u"produitTva"_s, u"Intermédiaire"_s);
    ASSERT_TRUE(sheetGone());
    // The category is not chosen with pick, because its sheet works differently: a box is ticked
    // and the choice is then confirmed with a button.
    test::click(test::findByName(page(), u"produitCategorie"_s)->findChild<QFrame*>(u"menuCell"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topSheet() != nullptr; }));
    ASSERT_TRUE(test::waitForText(topSheet(), u"Entrées"_s));
    // The categories in the card's order: Boissons, Vins, Bières & apéritifs, Entrées...
    test::click(topSheet()->findChildren<QWidget*>(u"categoryBox"_s).value(3));
    test::clickText(topSheet(), u"Valider"_s);
    ASSERT_TRUE(sheetGone());
    pick(u"produitLigneCompte"_s, u"706100"_s);
    ASSERT_TRUE(sheetGone());
    // Lets the running animations end first, so the snapshots show the page at rest.
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    demo.snapshotAtBothWidths(u"e2e_product_page"_s);

    const QPointer<QWidget> submit = test::findByName(page(), u"produitSubmit"_s);
    page()->findChild<QScrollArea*>()->ensureWidgetVisible(submit);
    test::flushEvents();
    test::click(submit);
    // Submitting opens a confirmation sheet, and the page closes only after Confirmer. The wait on
    // the flag covers the save, hence its longer limit.
    ASSERT_TRUE(test::waitUntil([&] { return topSheet() != nullptr; }));
    test::clickText(topSheet(), u"Confirmer"_s);
    ASSERT_TRUE(test::waitUntil([&] { return *closed; }, 10s));

    ProviderContainer& c = demo.container();
    ProviderSubscription card = c.listen(catalogueProvider, [](const auto&) {});
    // Makes the provider fetch the card again, so that the future below cannot give a list from
    // before the creation.
    c.invalidate(catalogueProvider);
    const QList<CatalogueCategorie> categories = test::runTask(c.future(catalogueProvider), 10s);
    const CatalogueItem* shown = itemNamed(categories, u"Planche de charcuterie"_s);
    ASSERT_NE(shown, nullptr);
    EXPECT_DOUBLE_EQ(shown->prix, 16.5);
    // The rate picked by its label, Intermédiaire, must have been saved as tva-10.
    EXPECT_EQ(shown->idTva, u"tva-10"_s);
    // The lookup by name searched the whole card; this ties the product to index 3, Entrées, the
    // box ticked in the sheet.
    EXPECT_EQ(categories[3].items.contains(*shown), true);

    const QList<pos::CategoryWithProducts> till = test::runTask(
        c.read(pos::productsApiProvider)->listCategoriesWithProducts(kResto, u"table-halles-1"_s), 10s);
    // Guards the index 3 used below. The search covers that category alone, so the product listed
    // under another one at the till would fail.
    ASSERT_GE(till.size(), 4);
    bool atTheTill = false;
    for (const pos::CatalogItem& item : till[3].items) {
        atTheTill = atTheTill || item.id == shown->id;
    }
    EXPECT_TRUE(atTheTill);
}

}  // namespace
}  // namespace tavik::e2e
