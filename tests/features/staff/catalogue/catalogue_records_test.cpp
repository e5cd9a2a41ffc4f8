// The catalogue's records: strict decoding with the listed defaults, the request bodies written
// key by key, value equality and text forms.

#include "core/models/catalogue_picker_records.h"
#include "features/staff/catalogue/models/accounting_records.h"
#include "features/staff/catalogue/models/catalogue_categorie.h"
#include "features/staff/catalogue/models/menu_detail.h"
#include "features/staff/catalogue/models/produit_detail.h"
#include "features/staff/catalogue/models/produit_request.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace tavik::catalogue {
namespace {

Json parsed(const char* text) {
    return Json::parse(text);
}

// A record's JSON with one key replaced (or removed when `value` is missing).
Json with(Json base, std::string_view key, std::optional<Json> value) {
    // A missing `value` and a null one are different inputs: std::nullopt takes the key out of the
    // object, while a default-built Json() is still a value and is written under the key. Tests
    // that accept both forms must therefore call this twice.
    if (value) {
        base.set(key, *value);
    } else {
        base.remove(key);
    }
    return base;
}

// The product used as a valid starting point. It carries edge cases on purpose visible in the
// tests: a whole-number price, a fractional preparation time, no temps_cuisson key, a section
// without bounds holding one empty component, and an update time with milliseconds. Changing one
// of these values changes what the tests below prove.
Json produitDetailJson() {
    return parsed(R"({"id":"p1","nom":"Burger","description":null,"prix":12,"hh_prix":9.5,
        "is_happy_hour":true,"id_resto":"r1","id_tva":"t10","id_tva_emporter":null,
        "id_ligne_compte":"l7","id_categorie":"c1","ids_prep_station":["s1","s2"],"taux_tva":10,
        "temps_preparation":7.9,"path_image":"img/b.png","disponible":true,"cuisine":true,
        "est_personnalisable":true,"type_vente":"NOURRITURE","catalog_visibility":"only_in_menu",
        "allergenes":[{"id":"a","name":"Gluten"}],
        "section_components":[{"nom":"Sauces","components":[{}]}],
        "created_at":"2025-03-01T10:00:00Z","updated_at":"2025-03-02T10:00:00.250Z"})");
}

// The section has no choice bounds and its first product has nothing but an id, so reading it
// exercises the defaults. The second product fills the optional keys, which gives the round trip
// real values to carry.
Json menuDetailJson() {
    return parsed(R"({"id":"m1","nom":"Midi","prix":12.5,"is_disponible":false,"id_resto":"r1",
        "id_categorie":"c1","catalog_visibility":"SOLO_AND_MENU",
        "sections":[{"id":"s1","nom":"Plats","ordre":5,
            "produits":[{"id":"p1"},{"id":"p2","prix_extra":1.5,"nom":"Bière","photo_url":"x.png",
                         "is_customizable":true}]}]})");
}

// Leaves out cuisine, est_personnalisable and is_happy_hour, because the defaults test reads this
// same object and expects false for each of them.
Json itemJson() {
    return parsed(R"({"id":"i1","nom":"Café","prix":2,"disponible":true,"id_resto":"r1",
        "created_at":"2025-03-01T10:00:00Z","updated_at":"2025-03-01T10:00:00Z","is_menu":false})");
}

// Unlike the item above, this one spells out cuisine and est_personnalisable: the strict test
// removes one at a time and expects the read to fail.
Json embeddedProduitJson() {
    return parsed(R"({"id":"p1","nom":"Frites","prix":3,"cuisine":true,"disponible":true,"id_resto":"r1",
        "created_at":"2025-03-01T10:00:00Z","updated_at":"2025-03-01T10:00:00Z",
        "est_personnalisable":false})");
}

TEST(CatalogueRecordsTest, AProductDetailReadsItsNumbersListsAndDefaults) {
    const ProduitDetail p = ProduitDetail::fromJson(produitDetailJson());
    EXPECT_DOUBLE_EQ(p.prix, 12.0);
    // A fractional time is cut, not rounded: 7.9 reads as 7, where rounding would give 8.
    EXPECT_EQ(p.tempsPreparation, 7);
    // The fixture has no temps_cuisson key at all, and the field stays absent instead of becoming
    // zero.
    EXPECT_EQ(p.tempsCuisson, std::nullopt);
    EXPECT_EQ(p.idsPrepStation, (QStringList{u"s1"_s, u"s2"_s}));
    EXPECT_EQ(p.typeVente, TypeProduitVente::nourriture);
    EXPECT_EQ(p.catalogVisibility, CatalogVisibility::onlyInMenu);
    ASSERT_EQ(p.sectionComponents.size(), 1);
    // A component section without bounds reads 50 and 0; a component without keys reads all absent.
    EXPECT_EQ(p.sectionComponents[0].quantiteMax, 50);
    EXPECT_EQ(p.sectionComponents[0].quantiteMin, 0);
    // The fixture's `[{}]` must give one component equal to a default-built one. An empty object
    // is kept as an entry, not dropped from the list.
    EXPECT_EQ(p.sectionComponents[0].components, QList<ProductComponentDetail>{ProductComponentDetail{}});
    // The fraction .250 is kept as 250 milliseconds and the trailing Z is read as UTC.
    EXPECT_EQ(p.updatedAt, QDateTime(QDate(2025, 3, 2), QTime(10, 0, 0, 250), Qt::UTC));
    // Written and read back, it is the same record.
    EXPECT_EQ(ProduitDetail::fromJson(p.toJson()), p);

    // Each of these lists may be left out or sent as null without failing the read. This leniency
    // covers the list as a whole only; a wrong element inside it still throws, as the next test
    // shows with a station id.
    for (const char* key : {"ids_prep_station", "allergenes", "section_components"}) {
        SCOPED_TRACE(key);
        EXPECT_NO_THROW(ProduitDetail::fromJson(with(produitDetailJson(), key, std::nullopt)));
        EXPECT_NO_THROW(ProduitDetail::fromJson(with(produitDetailJson(), key, Json())));
    }
}

TEST(CatalogueRecordsTest, StrictReadsFailOnBadValues) {
    // The read is stored as a callable so that it runs inside EXPECT_THROW. Reading while the
    // table is being built would throw before any case could be checked.
    struct Case {
        const char* what;
        std::function<void()> read;
    };
    // The product detail cases start from a fixture the previous test reads without error and
    // change a single key, so the exception can come only from that key. Enum texts are matched
    // with their case: NOURRITURE reads but nourriture does not, and only_in_menu reads but
    // ONLY_SOLO does not.
    const std::vector<Case> cases{
        {"sale type not listed",
         [] { ProduitDetail::fromJson(with(produitDetailJson(), "type_vente", "BOISSON")); }},
        {"sale type in lower case",
         [] { ProduitDetail::fromJson(with(produitDetailJson(), "type_vente", "nourriture")); }},
        {"no sale type",
         [] { ProduitDetail::fromJson(with(produitDetailJson(), "type_vente", std::nullopt)); }},
        {"visibility in upper case",
         [] { ProduitDetail::fromJson(with(produitDetailJson(), "catalog_visibility", "ONLY_SOLO")); }},
        {"a station id that is a number",
         [] {
             // The first id is valid and the second is a number. One wrong element has to fail the
             // record; it is neither skipped nor turned into text.
             ProduitDetail::fromJson(with(produitDetailJson(), "ids_prep_station", Json::array({"s1", 2})));
         }},
        {"a price sent as text", [] { CatalogueItem::fromJson(with(itemJson(), "prix", "12.50")); }},
        {"a date that does not read",
         [] { CatalogueItem::fromJson(with(itemJson(), "created_at", "hier")); }},
        {"a menu product without cuisine",
         [] {
             // The same key missing from a CatalogueItem reads as false. The product embedded in a
             // menu is stricter, so the two readers cannot share one default.
             CatalogueProduitMenuEmbedded::fromJson(with(embeddedProduitJson(), "cuisine", std::nullopt));
         }},
        {"a menu product without est_personnalisable",
         [] {
             CatalogueProduitMenuEmbedded::fromJson(
                 with(embeddedProduitJson(), "est_personnalisable", std::nullopt));
         }},
        {"a suggestion without sale type", [] { SuggestionCompteVente::fromJson(Json::object()); }},
        {"a VAT rate without its account line",
         [] {
             // The rate read successfully in the defaults test has these same keys plus
             // id_ligne_compte, so that key alone makes the difference here.
             Tva::fromJson(parsed(R"({"id":"t","created_at":"2025-01-01T00:00:00Z",
                 "updated_at":"2025-01-01T00:00:00Z","taux":20,"libelle":"Normal"})"));
         }},
        {"an empty menu detail", [] { MenuDetail::fromJson(Json()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The exception type is part of the rule: a read that failed with anything other than
        // JsonReadError would fail this line too.
        EXPECT_THROW(c.read(), JsonReadError);
    }
    // A bad row anywhere fails the whole category list.
    const Json categories =
        Json::array({Json::object({{"id", "c"},
                                   {"libelle", "Boissons"},
                                   {"created_at", "2025-01-01T00:00:00Z"},
                                   {"updated_at", "2025-01-01T00:00:00Z"},
                                   {"items", Json::array({with(itemJson(), "created_at", "x")})}})});
    // The category's own keys are all valid; the bad date sits in an item one level down. The
    // error therefore has to travel from the item through the category and out of the list reader,
    // with no level catching it and returning a shorter list.
    EXPECT_THROW(json::readList(categories, &CatalogueCategorie::fromJson), JsonReadError);
}

TEST(CatalogueRecordsTest, OptionalKeysTakeTheirListedDefaults) {
    // Same truncation as for the product detail: 90.7 must come out as 90, not 91.
    const CatalogueItem item = CatalogueItem::fromJson(with(itemJson(), "temps_preparation", 90.7));
    EXPECT_FALSE(item.cuisine);
    EXPECT_FALSE(item.estPersonnalisable);
    EXPECT_FALSE(item.isHappyHour);
    EXPECT_DOUBLE_EQ(item.prix, 2.0);
    EXPECT_EQ(item.tempsPreparation, 90);
    EXPECT_TRUE(item.sectionsMenu.isEmpty());

    const CatalogueCategorie noItems = CatalogueCategorie::fromJson(parsed(
        R"({"id":"c","libelle":"L","created_at":"2025-01-01T00:00:00Z","updated_at":"2025-01-01T00:00:00Z"})"));
    EXPECT_TRUE(noItems.items.isEmpty());

    const CatalogueProductForPicker picker =
        CatalogueProductForPicker::fromJson(parsed(R"({"id":"p","nom":"N"})"));
    // A missing price falls back to 0, but missing availability stays absent, so a caller can tell
    // unknown from unavailable.
    EXPECT_DOUBLE_EQ(picker.prix, 0);
    EXPECT_EQ(picker.disponible, std::nullopt);

    const CatalogueSectionComponent section =
        CatalogueSectionComponent::fromJson(parsed(R"({"id":"s","nom":"Sauces"})"));
    // This section type keeps missing bounds absent. SectionComponentDetail, read further down,
    // replaces them with 50 and 0, so the two are not interchangeable.
    EXPECT_EQ(section.quantiteMax, std::nullopt);
    EXPECT_EQ(section.quantiteMin, std::nullopt);

    const MenuDetail menu = MenuDetail::fromJson(menuDetailJson());
    // The menu's visibility is kept as it came, whatever its case.
    EXPECT_EQ(menu.catalogVisibility, u"SOLO_AND_MENU"_s);
    ASSERT_EQ(menu.sections.size(), 1);
    // Both bounds are missing from the fixture's section and both read as 0.
    EXPECT_EQ(menu.sections[0].minChoix, 0);
    EXPECT_EQ(menu.sections[0].maxChoix, 0);
    // This product is the one holding only an id, so its extra price and its customisation flag
    // come from the defaults.
    EXPECT_DOUBLE_EQ(menu.sections[0].produits[0].prixExtra, 0);
    EXPECT_FALSE(menu.sections[0].produits[0].isCustomizable);
    // Compares records, not text: the defaults filled in by the first read must be written out in
    // a form that reads back to the same values.
    EXPECT_EQ(MenuDetail::fromJson(menu.toJson()), menu);
    EXPECT_TRUE(MenuDetail::fromJson(with(menuDetailJson(), "sections", Json())).sections.isEmpty());
    // A product's section without bounds offers 50 choices at most, where a menu section reads 0.
    const SectionComponentDetail produitSection =
        SectionComponentDetail::fromJson(parsed(R"({"nom":"Sauces"})"));
    EXPECT_EQ(produitSection.quantiteMax, 50);
    EXPECT_EQ(produitSection.quantiteMin, 0);

    const Tva tva = Tva::fromJson(parsed(R"({"id":"t","created_at":"2025-01-01T00:00:00Z",
        "updated_at":"2025-01-01T00:00:00Z","taux":20,"libelle":"Normal","id_ligne_compte":"l"})"));
    EXPECT_DOUBLE_EQ(tva.taux, 20.0);
    EXPECT_EQ(tva.description, std::nullopt);

    const SuggestionCompteVente suggestion =
        SuggestionCompteVente::fromJson(parsed(R"({"type_vente":"AUTRE"})"));
    EXPECT_EQ(suggestion.typeVente, TypeProduitVente::autre);
    // A sale type alone is enough for a valid suggestion, but without an account id it proposes no
    // account.
    EXPECT_FALSE(suggestion.proposesCompte());
    EXPECT_FALSE(SuggestionCompteVente::fromJson(parsed(R"({"type_vente":"AUTRE","suggested_compte_id":""})"))
                     .proposesCompte());
}

TEST(CatalogueRecordsTest, AProductRequestWritesEveryKeyInOrder) {
    // Only the name, price and restaurant are set, so whatever else appears in the body below
    // comes from the request's own defaults.
    ProduitRequest request{.nom = u"Burger"_s, .prix = 12.5, .idResto = u"r1"_s};
    request.sectionComponents.append(
        {.nom = u"Sauces"_s,
         .quantiteMax = 2,
         .components = {{.libelle = u"Mayo"_s, .inventoryItemId = u"inv1"_s, .unite = u"g"_s}}});
    const Json body = request.toJson();
    // The keys are compared as an ordered list, so adding, removing or moving one in toJson()
    // fails here until this list follows. Fields left unset appear as well: an absent value is
    // written, not omitted.
    EXPECT_EQ(body.view().keys(), (QStringList{u"nom"_s,
                                               u"description"_s,
                                               u"prix"_s,
                                               u"hh_prix"_s,
                                               u"is_happy_hour"_s,
                                               u"id_resto"_s,
                                               u"id_tva"_s,
                                               u"id_tva_emporter"_s,
                                               u"id_ligne_compte"_s,
                                               u"id_categorie"_s,
                                               u"ids_prep_station"_s,
                                               u"ids_allergene"_s,
                                               u"temps_preparation"_s,
                                               u"temps_cuisson"_s,
                                               u"path_image"_s,
                                               u"disponible"_s,
                                               u"cuisine"_s,
                                               u"est_personnalisable"_s,
                                               u"type_vente"_s,
                                               u"catalog_visibility"_s,
                                               u"section_components"_s}));
    // An optional field that was never set is sent as an explicit null, whereas the unset allergen
    // list below is sent as an empty array.
    EXPECT_TRUE(body["description"].isNull());
    EXPECT_TRUE(body["hh_prix"].isNull());
    EXPECT_EQ(body["id_categorie"].toString(), u""_s);
    EXPECT_EQ(body["ids_allergene"].toBytes(), "[]");
    // Neither enum was set, so these are the defaults. Their written forms differ in case: upper
    // case for the sale type, lower case with underscores for the visibility.
    EXPECT_EQ(body["type_vente"].toString(), u"NOURRITURE"_s);
    EXPECT_EQ(body["catalog_visibility"].toString(), u"solo_and_menu"_s);
    // A component from an article alone writes its five keys, the price null.
    EXPECT_EQ(
        body["section_components"].at(0)["components"].at(0).toBytes(),
        R"({"libelle":"Mayo","inventory_item_id":"inv1","prix_unitaire":null,"quantite":null,"unite":"g"})");
    EXPECT_TRUE(request.toString().startsWith(u"ProduitRequest(nom: "_s));
    EXPECT_EQ(ProduitRequest{}.toJson()["section_components"].toBytes(), "[]");

    // The sections of a product read back convert value for value.
    const ProduitDetail detail = ProduitDetail::fromJson(produitDetailJson());
    const SectionComponentRequest converted =
        SectionComponentRequest::fromDetail(detail.sectionComponents[0]);
    // The two types are compared through the JSON they write. The fixture's section has no bounds,
    // so the conversion must carry over the 50 and 0 filled in on reading, along with the
    // component whose values are all absent.
    EXPECT_EQ(converted.toJson(), detail.sectionComponents[0].toJson());
}

TEST(CatalogueRecordsTest, EqualityHashAndTextForm) {
    CatalogueItem a = CatalogueItem::fromJson(itemJson());
    a.allergenes = {{.id = u"a"_s, .name = u"Gluten"_s}, {.id = u"b"_s, .name = u"Lait"_s}};
    CatalogueItem b = a;
    EXPECT_EQ(a, b);
    // Equal records must hash alike for hashed containers to work. The reverse is not asserted,
    // since unequal records may share a hash.
    EXPECT_EQ(qHash(a), qHash(b));
    // The copy holds the same two allergens in the other order, and that is enough to make it
    // unequal: list order is part of a record's value.
    std::swap(b.allergenes[0], b.allergenes[1]);
    EXPECT_NE(a, b);

    ProduitRequest r1{.idsPrepStation = {u"s1"_s, u"s2"_s}};
    ProduitRequest r2{.idsPrepStation = {u"s2"_s, u"s1"_s}};
    EXPECT_NE(r1, r2);

    EXPECT_EQ(CatalogueAllergene({.id = u"a"_s, .name = u"Gluten"_s}).toString(),
              u"CatalogueAllergene(id: a, name: Gluten, description: null)"_s);
    EXPECT_TRUE(a.toString().startsWith(u"CatalogueItem(id: "_s));
    // Inside a record the sale type prints as NOURRITURE, the text used in JSON, while toString()
    // on the enum itself gives TypeProduitVente.nourriture. Absent values print as null.
    EXPECT_EQ(SuggestionCompteVente{}.toString(),
              u"SuggestionCompteVente(typeVente: NOURRITURE, compteNumero: null, compteLibelle: null, "
              u"compteId: null)"_s);
    EXPECT_EQ(toString(TypeProduitVente::nourriture), u"TypeProduitVente.nourriture"_s);
    EXPECT_EQ(toString(CatalogVisibility::onlySolo), u"CatalogVisibility.onlySolo"_s);
    // Adding or removing a sale type has to be followed here.
    EXPECT_EQ(allTypesProduitVente().size(), 5);
}

}  // namespace
}  // namespace tavik::catalogue
