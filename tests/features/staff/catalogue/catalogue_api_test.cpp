// The catalogue's API classes and shared lists over the stand-in back-end.

#include "features/staff/catalogue/data/catalogue_api.h"
#include "core/api/app_exception.h"
#include "core/offline/offline_test_session.h"
#include "features/staff/catalogue/data/accounting_api.h"
#include "features/staff/catalogue/data/produit_pickers_api.h"
#include "features/staff/catalogue/data/produits_api.h"
#include "features/staff/catalogue/state/catalogue_providers.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace tavik::catalogue {
namespace {

using test::StandInResponse;

// One category serves as the card, the category list and the shared list, so a result of size 1
// means that this record was read.
const QJsonObject kCategorie{{"id", "c1"},
                             {"libelle", "Plats"},
                             {"created_at", "2025-01-01T00:00:00Z"},
                             {"updated_at", "2025-01-01T00:00:00Z"}};

// Each test gets its own back-end, session and container, and starts with the restaurant r1. A
// test scripts answers on the back-end, runs a call through an API read from the container, then
// inspects the request that was recorded.
class CatalogueApiTest : public ::testing::Test {
  protected:
    void SetUp() override { start(u"r1"_s); }
    // The old container is destroyed before the new one is built. The back-end is kept, so its
    // scripted answers and its request counts survive a restart, which the last test relies on.
    void start(std::optional<QString> restoId) {
        container.reset();
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::move(restoId)));
    }
    CatalogueApi& catalogue() { return *container->read(catalogueApiProvider); }
    ProduitsApi& produits() { return *container->read(produitsApiProvider); }
    // The body of the last request as sent, keys in their order.
    Json sentBody(const QByteArray& method, const QString& path) {
        // When no such request was sent, an empty Json comes back, so the comparison fails with a
        // readable message instead of following a null pointer.
        const auto* request = backend.lastRequest(method, path);
        return request ? Json::parse(request->body) : Json();
    }

    // Members are destroyed in reverse order: the container goes first, while the back-end and the
    // session it was built from still exist. Keep it declared last.
    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(CatalogueApiTest, TheCardAndThePickersListShareAPathAndDifferByIncludeMenu) {
    // Both calls use one path, so the answer is chosen from the query: the card gets a category,
    // the pickers' list a 200 without a body.
    backend.on("GET", "/produits/all-categories-with-products/r1/", [](const test::RecordedRequest& r) {
        return r.queryItem(u"include_menu"_s) == u"true"_s ? StandInResponse::json(QJsonArray{kCategorie})
                                                           : StandInResponse::empty(200);
    });
    const QList<CatalogueCategorie> card = test::runTask(catalogue().getAllCatalog(u"r1"_s));
    ASSERT_EQ(card.size(), 1);
    EXPECT_EQ(card[0].libelle, u"Plats"_s);
    // No body: an empty list.
    EXPECT_TRUE(test::runTask(catalogue().getAllProductsWithCategorie(u"r1"_s)).isEmpty());
    const auto sent = backend.requests("GET", "/produits/all-categories-with-products/r1/");
    ASSERT_EQ(sent.size(), 2);
    // Requests are kept in the order sent: the card first, then the pickers' list, which sends an
    // explicit false and does not leave the parameter out.
    EXPECT_EQ(sent[0].queryItem(u"include_menu"_s), u"true"_s);
    EXPECT_EQ(sent[1].queryItem(u"include_menu"_s), u"false"_s);
}

TEST_F(CatalogueApiTest, CategoryAndAvailabilityWritesSendEveryKey) {
    backend.on("GET", "/categories/", StandInResponse::json(QJsonArray{kCategorie}));
    // A bare object is enough here: the creation does not need an id in the answer, unlike the
    // menu and product creations, whose scripts include one.
    backend.on("POST", "/categories/", StandInResponse::json(QJsonObject{}, 201));
    backend.on("PATCH", "/categories/c1/order", StandInResponse::empty());
    backend.on("PATCH", "/produits/set-disponible/p1", StandInResponse::text(u"ok"_s));

    EXPECT_EQ(test::runTask(catalogue().getCategories(u"r1"_s)).size(), 1);
    const auto* list = backend.lastRequest("GET", "/categories/");
    ASSERT_NE(list, nullptr);
    // The whole query is compared, order included. The caller gives only the restaurant; offset
    // and limit are added by the API.
    EXPECT_EQ(list->query.toString(), u"resto_id=r1&offset=0&limit=100"_s);

    test::runTask(catalogue().createCategorie(u"Desserts"_s, std::nullopt, u"r1"_s));
    // The absent description must travel as null, not disappear from the body.
    EXPECT_EQ(sentBody("POST", "/categories/").toBytes(),
              R"({"libelle":"Desserts","description":null,"id_resto":"r1"})");
    // Zero is a real position, so it has to reach the server as 0 and not be taken for a missing
    // value.
    test::runTask(catalogue().reorderCategorie(u"c1"_s, 0));
    EXPECT_EQ(sentBody("PATCH", "/categories/c1/order").toBytes(), R"({"ordre":0})");
    // Whatever the server answers to the switch is ignored.
    test::runTask(catalogue().setDispo(u"p1"_s, false));
    EXPECT_EQ(sentBody("PATCH", "/produits/set-disponible/p1").toBytes(), R"({"disponible":false})");
}

TEST_F(CatalogueApiTest, AMenuBodyIsRebuiltKeyByKey) {
    backend.on("POST", "/menus/", StandInResponse::json(QJsonObject{{"id", "m9"}}, 201));
    backend.on("PUT", "/menus/m1", StandInResponse::empty());
    MenuWrite menu{.nom = u"Midi"_s,
                   .prix = 14.5,
                   .idResto = u"r1"_s,
                   .idCategorie = u"c1"_s,
                   .catalogVisibility = u"solo_and_menu"_s};
    // These sections are deliberately uneven. The first mixes a bare string, a product with a null
    // name and a complete product, with some keys that do not belong in the body; the second lacks
    // its numbers and has null for its products.
    menu.sections = {
        Json::parse(R"({"nom":"Entrées","description":null,"ordre":0,"min_choix":1,"max_choix":1,"extra":1,
            "produits":["p0",{"id_produit":"p1","nom":null,"other":true},
                        {"id_produit":"p2","prix_extra":1.5,"nom":"Bière","photo_url":"b.png"}]})"),
        Json::parse(R"({"nom":"Plats","description":"","produits":null})"),
    };
    test::runTask(catalogue().createMenu(menu));
    // "p0" is dropped because it is not an object, and so are the keys "extra" and "other". A null
    // description or name is left out, but an empty description is kept. p1 has no prix_extra and
    // gets 0; the absent ordre, min_choix and max_choix become null; null products become an empty
    // list. The menu's own unset description is omitted while its unset image is sent as null.
    EXPECT_EQ(
        sentBody("POST", "/menus/").toBytes(),
        R"({"nom":"Midi","prix":14.5,"path_image":null,"is_disponible":true,"id_resto":"r1",)"
        R"("id_categorie":"c1","catalog_visibility":"solo_and_menu","sections":[)"
        R"({"nom":"Entrées","ordre":0,"min_choix":1,"max_choix":1,"produits":[)"
        R"({"id_produit":"p1","prix_extra":0},)"
        R"({"id_produit":"p2","prix_extra":1.5,"nom":"Bière","photo_url":"b.png"}]},)"
        R"({"nom":"Plats","description":"","ordre":null,"min_choix":null,"max_choix":null,"produits":[]}]})");

    menu.description = u"Le midi"_s;
    menu.sections.clear();
    test::runTask(catalogue().updateMenu(u"m1"_s, menu));
    const Json updated = sentBody("PUT", "/menus/m1");
    EXPECT_EQ(updated["description"].toString(), u"Le midi"_s);
    // Once set, the description takes its place right after nom, at index 1, rather than at the
    // end.
    EXPECT_EQ(updated.view().keyAt(1), u"description"_s);
}

TEST_F(CatalogueApiTest, DetailsMustHaveABodyAndRefusalsKeepTheirKind) {
    backend.on("GET", "/menus/with-details/m1", StandInResponse::empty(200));
    // A detail has no empty form, so a 200 without a body is an error here, where the product list
    // above reads it as an empty list.
    EXPECT_THROW(test::runTask(catalogue().getMenuDetail(u"m1"_s)), JsonReadError);

    backend.on("DELETE", "/produits/p1",
               StandInResponse::json(
                   QJsonObject{{"code", "PRODUIT_DEJA_COMMANDE"}, {"detail", "déjà commandé"}}, 409));
    // The exception is caught by hand because its code is checked as well as its type. A deletion
    // that succeeds reaches ADD_FAILURE, and an exception of another type escapes and fails the
    // test.
    try {
        test::runTask(catalogue().deleteProduit(u"p1"_s));
        ADD_FAILURE() << "the deletion should fail";
    } catch (const ConflictException& e) {
        EXPECT_EQ(e.code(), u"PRODUIT_DEJA_COMMANDE"_s);
    }
}

TEST_F(CatalogueApiTest, ProductWritesAddTheirKeyLastAndReadTheId) {
    backend.on("POST", "/produits/", StandInResponse::json(QJsonObject{}, 201));
    backend.on("PUT", "/produits/p1", StandInResponse::empty(200));
    const ProduitRequest request{.nom = u"Burger"_s, .prix = 12, .idResto = u"r1"_s};

    // The answer is an object without an id: the creation still succeeds and returns an empty
    // string.
    EXPECT_EQ(test::runTask(produits().create(request, u"key-1"_s)), u""_s);
    const Json created = sentBody("POST", "/produits/");
    // The idempotency key is appended after the product's own fields, hence the check on the last
    // index.
    EXPECT_EQ(created.view().keyAt(created.size() - 1), u"idempotency_key"_s);
    EXPECT_EQ(created["idempotency_key"].toString(), u"key-1"_s);
    EXPECT_EQ(created["nom"].toString(), u"Burger"_s);

    // Scripting the same method and path again replaces the earlier answer. The id arrives as the
    // number 42 and must come back as the text "42".
    backend.on("POST", "/produits/", StandInResponse::json(QJsonObject{{"id", 42}}, 201));
    EXPECT_EQ(test::runTask(produits().create(request, u"key-2"_s)), u"42"_s);

    // The version goes back as the record wrote it, microseconds included.
    EXPECT_EQ(test::runTask(produits().update(u"p1"_s, request, u"2025-06-03T12:00:00.123456Z"_s)), u"p1"_s);
    const Json updated = sentBody("PUT", "/produits/p1");
    EXPECT_EQ(updated.view().keyAt(updated.size() - 1), u"expected_updated_at"_s);
    EXPECT_EQ(updated["expected_updated_at"].toString(), u"2025-06-03T12:00:00.123456Z"_s);
}

TEST_F(CatalogueApiTest, SuggestionsRatesAccountLinesAndPickerLists) {
    backend.on("GET", "/produits-comptable/suggest-compte-vente",
               StandInResponse::json(
                   QJsonObject{{"type_vente", "BOISSON_ALCOOLISEE"}, {"suggested_compte_id", "l7"}}));
    // The product type is sent under its server code, BOISSON_ALCOOLISEE, and the answer's
    // suggested_compte_id is read into compteId.
    const SuggestionCompteVente s =
        test::runTask(produits().suggestCompteVente(TypeProduitVente::boissonAlcoolisee));
    EXPECT_EQ(s.compteId, u"l7"_s);
    EXPECT_EQ(
        backend.lastRequest("GET", "/produits-comptable/suggest-compte-vente")->queryItem(u"type_vente"_s),
        u"BOISSON_ALCOOLISEE"_s);

    // VAT rates must come as a list.
    backend.on("GET", "/tva/", StandInResponse::empty(200));
    // An empty body is refused here, whereas the inventory list further down accepts one as an
    // empty list.
    EXPECT_THROW(test::runTask(container->read(tvaApiProvider)->getAll()), JsonReadError);

    // Without a class number nothing is asked.
    LigneCompteApi& lignes = *container->read(ligneCompteApiProvider);
    EXPECT_TRUE(test::runTask(lignes.getByNumber(std::nullopt)).isEmpty());
    // The account-line path is not scripted yet at this point, so a request sent by mistake would
    // be counted here. This check has to stay before the script that follows.
    EXPECT_EQ(backend.unscripted().size(), 0);
    backend.on("GET", "/ligne-comptes/7/",
               StandInResponse::json(QJsonArray{QJsonObject{
                   {"id", "l7"}, {"numero", "706"}, {"libelle", "Ventes"}, {"id_compte", "c7"}}}));
    // value(0) returns a default line when the list is empty, so a failed read shows up as a wrong
    // number and not as an out-of-range access.
    EXPECT_EQ(test::runTask(lignes.getByNumber(7)).value(0).numero, u"706"_s);

    ProduitPickersApi& pickers = *container->read(produitPickersApiProvider);
    backend.on("GET", "/allergenes/",
               StandInResponse::json(QJsonArray{QJsonObject{{"id", "a"}, {"name", "Lait"}}}));
    EXPECT_EQ(test::runTask(pickers.getAllergenes()).value(0).name, u"Lait"_s);
    // Allergens are asked for with paging alone, without a restaurant; the inventory request below
    // does carry resto_id.
    EXPECT_EQ(backend.lastRequest("GET", "/allergenes/")->query.toString(), u"offset=0&limit=100"_s);
    backend.on("GET", "/inventory-items/", StandInResponse::empty(200));
    EXPECT_TRUE(test::runTask(pickers.getInventaire(u"r1"_s)).isEmpty());
    EXPECT_EQ(backend.lastRequest("GET", "/inventory-items/")->queryItem(u"resto_id"_s), u"r1"_s);
}

TEST_F(CatalogueApiTest, TheSharedListsFollowTheCurrentRestaurant) {
    backend.on("GET", "/produits/all-categories-with-products/r1/",
               StandInResponse::json(QJsonArray{kCategorie}));
    // No restaurant is passed: the provider takes the session's, and only the r1 path is scripted
    // to answer.
    EXPECT_EQ(test::runTask(container->future(catalogueProvider)).size(), 1);
    backend.on("GET", "/ligne-comptes/6/", StandInResponse::json(QJsonArray{}));
    EXPECT_TRUE(test::runTask(container->future(lignesComptesByNumberProvider(6))).isEmpty());
    EXPECT_TRUE(test::runTask(container->future(lignesComptesByNumberProvider(std::nullopt))).isEmpty());
    // The lookup without a class number added no request, so the single one is that for class 6.
    EXPECT_EQ(backend.count("GET", "/ligne-comptes/6/"), 1);

    // Without a restaurant: empty lists and no request.
    start(std::nullopt);
    EXPECT_TRUE(test::runTask(container->future(catalogueProvider)).isEmpty());
    EXPECT_TRUE(test::runTask(container->future(catalogueInventaireProvider)).isEmpty());
    // The count is still the one from before the restart, because the back-end was kept. The r1
    // path is scripted, so a stray request there would show only in this count; one to a path
    // without a script, such as the inventory, would show only in the next check.
    EXPECT_EQ(backend.count("GET", "/produits/all-categories-with-products/r1/"), 1);
    EXPECT_TRUE(backend.unscripted().isEmpty());
}

}  // namespace
}  // namespace tavik::catalogue
