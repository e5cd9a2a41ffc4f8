// The till catalogue records, their allergens and lenient bounds, and the catalogue's loading for
// the current restaurant and table over the stand-in back-end.

#include "core/api/app_exception.h"
#include "features/staff/pos/state/pos_catalog_provider.h"
#include "features/staff/pos/state/pos_tables_providers.h"
#include "pos_test_session.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

namespace tavik::pos {
namespace {

using namespace Qt::StringLiterals;
using tavik::test::runTask;
using tavik::test::StandInBackend;
using tavik::test::StandInResponse;

TEST(TillCatalogRecords, ItemDefaultsAndFullWrite) {
    const CatalogItem item =
        CatalogItem::fromJson(Json::parse(R"({"id":"p","nom":"Eau","prix":2,"temps_preparation":90.7})"));
    EXPECT_TRUE(item.disponible);
    EXPECT_FALSE(item.isMenu);
    EXPECT_FALSE(item.isCuisine);
    EXPECT_FALSE(item.estPersonnalisable);
    EXPECT_FALSE(item.isHappyHour);
    EXPECT_EQ(item.tempsPreparation, 90);
    EXPECT_TRUE(item.allergenesRaw.isEmpty() && item.sectionsMenu.isEmpty() &&
                item.sectionsProduit.isEmpty());
    const Json written = item.toJson();
    EXPECT_EQ(written.size(), 16);
    for (const char* key : {"description", "path_image", "hh_prix", "temps_cuisson"}) {
        EXPECT_TRUE(written[key].isNull()) << key;
    }
    EXPECT_EQ(CatalogItem::fromJson(Json::parse(written.toBytes())), item);
}

TEST(TillCatalogRecords, LenientBoundsAndComponentQuantities) {
    const struct {
        const char* value;
        qint64 expected;
    } cases[] = {{R"("2")", 2}, {R"("-4")", -4}, {R"("deux")", 0}, {R"("2.5")", 0}, {"true", 0},
                 {"3.9", 3},    {"-3.9", -3},    {"null", 0},      {"[1]", 0},      {"7", 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(intFromNullableNum(Json::parse(c.value)), c.expected) << c.value;
    }
    EXPECT_EQ(intFromNullableNum(JsonView()), 0);

    const ProductSection section = ProductSection::fromJson(Json::parse(
        R"({"id":"s","nom":"Sauces","quantite_min":"2","quantite_max":false,
            "componentsProduit":[{"id":"c","nom":"Ketchup","inventory_item_id":"i","quantite":1.5}]})"));
    EXPECT_EQ(section.quantiteMin, 2);
    EXPECT_EQ(section.quantiteMax, 0);
    EXPECT_EQ(section.componentsProduit[0].quantiteInitiale, 1);
    EXPECT_EQ(section.componentsProduit[0].prixUnitaire, 0.0);
}

TEST(TillCatalogRecords, AllergensKeepRawEntriesAndDropMalformedOnes) {
    const CatalogItem item =
        CatalogItem::fromJson(Json::parse(R"({"id":"p","nom":"Pain","prix":1,"allergenes":[
        {"id":"a1","name":"Gluten"}, "Lait", {"id":"a2"}, {"id":3,"name":"Soja"}]})"));
    const QList<Allergene> allergens = catalogItemAllergenes(item);
    ASSERT_EQ(allergens.size(), 1);
    EXPECT_EQ(allergens[0], (Allergene{u"a1"_s, u"Gluten"_s, std::nullopt}));
    EXPECT_EQ(item.toJson()["allergenes"].size(), 4);
    EXPECT_EQ(CatalogItem::fromJson(item.toJson()), item);

    CatalogItem swapped = item;
    std::swap(swapped.allergenesRaw[0], swapped.allergenesRaw[1]);
    EXPECT_NE(swapped, item);
}

TEST(TillCatalogRecords, RefusesMenuSectionsWithoutRulesAndWrongTypes) {
    const char* broken[] = {
        R"({"id":"m","nom":"Menu","prix":1,"sectionsMenu":[{"id":"s","nom":"Plat","max_choix":1,"ordre":1}]})",
        R"({"id":"m","nom":"Menu","prix":"1"})",
        R"({"id":"m","prix":1})",
        R"({"id":"m","nom":"Menu","prix":1,"disponible":"oui"})",
        R"({"id":"m","nom":"Menu","prix":1,"sectionsProduit":[{"id":"s","nom":"S","componentsProduit":[{"id":"c","nom":"C"}]}]})",
    };
    for (const char* json : broken) {
        EXPECT_THROW(CatalogItem::fromJson(Json::parse(json)), JsonReadError) << json;
    }
}

TEST(TillCatalogRecords, SampleCatalogRoundTripsAndMenuChoiceBecomesAnItem) {
    const QList<CategoryWithProducts> catalog = test::sampleCatalog();
    ASSERT_EQ(catalog.size(), 1);
    EXPECT_EQ(json::readList(Json::parse(catalogToJson(catalog).toBytes()), &CategoryWithProducts::fromJson),
              catalog);

    const MenuChoice& choice = catalog[0].items[2].sectionsMenu[0].produitsMenu[0];
    const CatalogItem fromChoice = CatalogItem::fromMenuChoice(choice);
    EXPECT_EQ(fromChoice.prix, 2.0);
    EXPECT_EQ(fromChoice.sectionsProduit, choice.sectionsProduit);
    EXPECT_EQ(fromChoice.hhPrix, std::nullopt);
}

struct CatalogFixture : ::testing::Test {
    StandInBackend backend;
    test::PosTestSession session;
    std::unique_ptr<ProviderContainer> container;

    void start(std::optional<QString> restoId) {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::move(restoId)));
    }
    QList<CategoryWithProducts> load() { return runTask(container->future(posCatalogProvider)); }
    void serve(const TableEntity& table) { container->notifier(currentTableProvider).set(table); }
};

TableEntity tableNamed(const QString& id, std::optional<QString> primary = std::nullopt) {
    TableEntity t;
    t.id = id;
    t.idResto = u"r1"_s;
    t.linkPrimaryTableId = std::move(primary);
    return t;
}

TEST_F(CatalogFixture, NoRestaurantOrNoTableSendsNothing) {
    for (std::optional<QString> resto : {std::optional<QString>(), std::optional<QString>(u""_s)}) {
        start(resto);
        serve(tableNamed(u"t1"_s));
        EXPECT_TRUE(load().isEmpty());
    }
    start(u"r1"_s);
    EXPECT_TRUE(load().isEmpty());
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(CatalogFixture, LoadsTheTablesCatalogueAndALinkedTablesPrimaryOne) {
    backend.on("GET", "/produits/categories-with-products-dispo/r1/*",
               StandInResponse::json(test::sampleCatalogJson()));
    start(u"r1"_s);
    serve(tableNamed(u"t1"_s));
    EXPECT_EQ(load(), test::sampleCatalog());
    const auto* sent = backend.lastRequest();
    EXPECT_EQ(sent->apiPath, u"/produits/categories-with-products-dispo/r1/t1"_s);
    EXPECT_EQ(sent->queryItem(u"hydrate_all"_s), u"true"_s);

    serve(tableNamed(u"t2"_s, u"t-primary"_s));
    load();
    EXPECT_EQ(backend.lastRequest()->apiPath, u"/produits/categories-with-products-dispo/r1/t-primary"_s);
}

TEST_F(CatalogFixture, FailuresAndUnreadableAnswersFailTheWholeLoad) {
    start(u"r1"_s);
    serve(tableNamed(u"t1"_s));
    backend.on("GET", "/produits/categories-with-products-dispo/r1/t1",
               StandInResponse::json(QJsonObject{}, 404));
    EXPECT_THROW(load(), NotFoundException);

    QJsonArray broken = test::sampleCatalogJson();
    QJsonObject category = broken[0].toObject();
    QJsonArray items = category["items"].toArray();
    QJsonObject menu = items[2].toObject();
    QJsonObject section = menu["sectionsMenu"].toArray()[0].toObject();
    section.remove("min_choix");
    menu["sectionsMenu"] = QJsonArray{section};
    items[2] = menu;
    category["items"] = items;
    broken[0] = category;
    const QList<QPair<StandInResponse, const char*>> answers{
        {StandInResponse::json(broken), "a menu section without its minimum"},
        {StandInResponse::json(QJsonObject{{"items", QJsonArray{}}}), "an object"},
        {StandInResponse::empty(200), "no body"},
    };
    for (const auto& [answer, why] : answers) {
        backend.on("GET", "/produits/categories-with-products-dispo/r1/t1", answer);
        container->invalidate(posCatalogProvider);
        EXPECT_THROW(load(), JsonReadError) << why;
    }
}

}  // namespace
}  // namespace tavik::pos
