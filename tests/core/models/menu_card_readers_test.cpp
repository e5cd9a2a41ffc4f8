/*
 * Runs one table of altered menu rows through the readers of three screen families and checks,
 * case by case, whether each reader accepts or refuses. Small builders nest into a complete row,
 * and an Edit changes one spot in it, so a refusal can be traced to that spot. accepts() turns a
 * reader's exception into a bool to compare with the table. Later tests reuse the accepted rows to
 * compare what the two strict families read, write, print and hash. The expected values record
 * present behaviour, so a deliberate change to a reader means changing the table too.
 */
#include <gtest/gtest.h>

#include "core/models/menu_card.h"
#include "core/utils/json_reader.h"
#include "features/client_web/models/menu_records.h"
#include "features/staff/catalogue/models/catalogue_categorie.h"
#include "features/staff/pos/models/till_catalog.h"

#include <QSet>

#include <functional>

// The card reaches three screen families: the guest pages, the staff catalogue and the till. The
// first two read it strictly, the till leniently (it must keep selling from a card the back office
// would refuse). The same card rows go through each reader, so that a change to the shared reader
// that makes one family accept what it refused, or refuse what it accepted, shows here.

using namespace tavik;

// Named, not anonymous: the test program compiles its files in batches, where short helper
// names such as `row` would meet another file's.
namespace menu_card_cases {

using Edit = std::function<void(Json&)>;

// Takes the Json by value, so an edit touches only this copy and a builder's result can be altered
// without affecting another case.
Json withEdit(Json json, const Edit& edit) {
    // The builders default to an empty Edit, and calling an empty std::function would throw
    // std::bad_function_call.
    if (edit) {
        edit(json);
    }
    return json;
}

// The defaults here and in the builders below are ones all the readers accept, which the "complete
// row" case proves. Keep it so: a bad default would make strict cases fail for a reason other than
// the one they name.
Json component(const Edit& edit = {}) {
    return withEdit(Json::object({{"id", "c1"},
                                  {"inventory_item_id", "inv1"},
                                  {"nom", "Cheddar"},
                                  {"quantite", 2},
                                  {"prix_unitaire", 0.5}}),
                    edit);
}

// The edit sees the finished section. To alter a component inside it, replace the whole list, as
// in section(setting("componentsProduit", Json::array({component(...)}))); component() itself is
// called here without an edit.
Json section(const Edit& edit = {}) {
    return withEdit(Json::object({{"id", "s1"},
                                  {"nom", "Fromages"},
                                  {"quantite_max", 2},
                                  {"quantite_min", 0},
                                  {"componentsProduit", Json::array({component()})}}),
                    edit);
}

Json allergen(const Edit& edit = {}) {
    return withEdit(Json::object({{"id", "a1"}, {"name", "Gluten"}, {"description", nullptr}}), edit);
}

// A product offered within a menu. It resembles a row but is read by other rules: "cuisine" may be
// left out of a row, while the strict readers refuse a menu product without it.
Json menuProduct(const Edit& edit = {}) {
    return withEdit(Json::object({{"id", "p2"},
                                  {"nom", "Frites"},
                                  {"prix", 3.5},
                                  {"image", "frites.png"},
                                  {"cuisine", true},
                                  {"disponible", true},
                                  {"id_resto", "r1"},
                                  {"created_at", "2026-12-31T23:00:00.000Z"},
                                  {"updated_at", "2026-12-31T23:00:00.000Z"},
                                  {"est_personnalisable", false},
                                  {"prix_extra", 1},
                                  {"allergenes", Json::array({allergen()})}}),
                    edit);
}

// Bounds are named max_choix and min_choix here, quantite_max and quantite_min in section(), and
// they differ in strictness too: without max_choix every family refuses the card, without the
// quantite pair every family accepts it.
Json menuSection(const Edit& edit = {}) {
    return withEdit(Json::object({{"id", "ms1"},
                                  {"nom", "Accompagnement"},
                                  {"max_choix", 1},
                                  {"min_choix", 1},
                                  {"ordre", 0},
                                  {"id_menu", "m1"},
                                  {"produitsMenu", Json::array({menuProduct()})},
                                  {"created_at", "2026-12-31T23:00:00.000Z"},
                                  {"updated_at", "2026-12-31T23:00:00.000Z"}}),
                    edit);
}

// Carries both kinds of section at once, so one row takes a reader through each nested type: menu
// section, menu product, product section, component and allergen. Id and nom are repeated in the
// toString() checks further down, so a change to them must be made there as well.
Json row(const Edit& edit = {}) {
    return withEdit(Json::object({{"id", "m1"},
                                  {"nom", "Menu burger"},
                                  {"description", "Burger, frites"},
                                  {"prix", 14.9},
                                  {"path_image", "menu.png"},
                                  {"disponible", true},
                                  {"id_resto", "r1"},
                                  {"created_at", "2026-12-31T23:00:00.000Z"},
                                  {"updated_at", "2027-01-01T03:30:00.123Z"},
                                  {"is_menu", true},
                                  {"id_tva", "tva10"},
                                  {"cuisine", true},
                                  {"est_personnalisable", true},
                                  {"allergenes", Json::array({allergen()})},
                                  {"is_happy_hour", false},
                                  {"hh_prix", nullptr},
                                  {"temps_preparation", 300},
                                  {"sectionsMenu", Json::array({menuSection()})},
                                  {"sectionsProduit", Json::array({section()})}}),
                    edit);
}

// The lambda keeps the pointer, not a copy of the text, so the key must outlive the Edit; string
// literals do. Removing a key that isn't there does nothing, so a misspelt key would send the row
// through unaltered.
Edit without(const char* key) {
    return [key](Json& j) { j.remove(key); };
}

// Replaces the value if the key exists and adds the key otherwise, which is how the "unknown keys"
// case gets its "couleur". The value is captured by copy, so the Edit stays usable after the
// caller's Json is gone.
Edit setting(const char* key, Json value) {
    return [key, value](Json& j) { j.set(key, value); };
}

// A template, so that readers with different return types can be passed as plain function
// pointers.
template <class Read>
bool accepts(const Read& read, const Json& json) {
    try {
        // The record is thrown away; only whether reading it throws matters here.
        read(json);
        // Only JsonReadError counts as a refusal. Any other exception passes through and fails the
        // test, so a crash in a reader can't pass for strictness.
        return true;
    } catch (const JsonReadError&) {
        return false;
    }
}

// One altered card and the verdict expected for it. The name appears in the failure output, which
// is the only way to tell which case of the loop went wrong.
struct CardCase {
    const char* name;
    Json json;
    // What the guest pages and the staff catalogue do (they agree), and what the till does.
    bool strictAccepts;
    bool tillAccepts;
};

// Most cases differ from the complete row in one respect. The till forgives damage inside a list,
// such as an allergen without a name, but not a list that is no list at all ("allergenes" as
// text). It also refuses a row with a bad id, nom or prix. "component without nom" is the one case
// where the till is the stricter side: the guest pages and the catalogue accept it. A new case
// goes through every test that loops over this table, not only the first.
QList<CardCase> rowCases() {
    return {
        {"complete row", row(), true, true},
        {"optional keys missing", row([](Json& j) {
             // All eleven keys go at once, so this shows that a row can do without the whole set;
             // a failure here doesn't tell which key became required.
             for (const char* key :
                  {"description", "path_image", "id_tva", "cuisine", "est_personnalisable", "allergenes",
                   "is_happy_hour", "hh_prix", "temps_preparation", "sectionsMenu", "sectionsProduit"}) {
                 j.remove(key);
             }
         }),
         true, true},
        {"lists null", row([](Json& j) {
             // Null must read like a missing list. Text in place of the list is refused, as the
             // "allergenes not a list" case shows.
             j.set("allergenes", nullptr);
             j.set("sectionsMenu", nullptr);
             j.set("sectionsProduit", nullptr);
         }),
         true, true},
        {"no is_menu", row(without("is_menu")), false, true},
        {"no disponible", row(without("disponible")), false, true},
        {"disponible null", row(setting("disponible", nullptr)), false, true},
        {"no id_resto", row(without("id_resto")), false, true},
        {"no created_at", row(without("created_at")), false, true},
        {"created_at not a date", row(setting("created_at", "31/12/2026")), false, true},
        {"no nom", row(without("nom")), false, false},
        {"id a number", row(setting("id", 7)), false, false},
        {"prix as text", row(setting("prix", "12.50")), false, false},
        {"no prix", row(without("prix")), false, false},
        {"prix whole", row(setting("prix", 12)), true, true},
        {"temps_preparation fractional", row(setting("temps_preparation", 90.7)), true, true},
        {"temps_preparation as text", row(setting("temps_preparation", "90")), false, false},
        {"cuisine as text", row(setting("cuisine", "true")), false, false},
        {"allergen without name", row(setting("allergenes", Json::array({allergen(without("name"))}))), false,
         true},
        {"allergen not an object", row(setting("allergenes", Json::array({Json("Gluten")}))), false, true},
        {"allergenes not a list", row(setting("allergenes", "Gluten")), false, false},
        {"section without bounds", row(setting("sectionsProduit", Json::array({section([](Json& s) {
                                                   // Both bounds go together, so this says nothing
                                                   // about a section with just one of them.
                                                   s.remove("quantite_max");
                                                   s.remove("quantite_min");
                                               })}))),
         true, true},
        {"section bound whole real",
         row(setting("sectionsProduit", Json::array({section(setting("quantite_max", 2.0))}))), true, true},
        {"section bound as text",
         row(setting("sectionsProduit", Json::array({section(setting("quantite_max", "3"))}))), false, true},
        {"component quantity as text",
         row(setting("sectionsProduit",
                     Json::array({section(setting("componentsProduit",
                                                  Json::array({component(setting("quantite", "2"))})))}))),
         false, true},
        {"component without price",
         row(setting("sectionsProduit",
                     Json::array({section(setting("componentsProduit",
                                                  Json::array({component(without("prix_unitaire"))})))}))),
         false, true},
        {"component without nom",
         row(setting(
             "sectionsProduit",
             Json::array({section(setting("componentsProduit", Json::array({component(without("nom"))})))}))),
         true, false},
        {"menu section without id_menu",
         row(setting("sectionsMenu", Json::array({menuSection(without("id_menu"))}))), false, true},
        {"menu section without max_choix",
         row(setting("sectionsMenu", Json::array({menuSection(without("max_choix"))}))), false, false},
        {"menu product without cuisine",
         row(setting("sectionsMenu", Json::array({menuSection(setting(
                                         "produitsMenu", Json::array({menuProduct(without("cuisine"))})))}))),
         false, true},
        {"menu product without disponible",
         row(setting("sectionsMenu",
                     Json::array({menuSection(
                         setting("produitsMenu", Json::array({menuProduct(without("disponible"))})))}))),
         false, true},
        {"menu product with path_image only",
         row(setting("sectionsMenu",
                     Json::array({menuSection(setting("produitsMenu", Json::array({menuProduct([](Json& p) {
                                                          // Moves the picture to the key a row uses,
                                                          // path_image, and leaves no "image" key behind.
                                                          // Every family must take a menu product in that
                                                          // form.
                                                          p.remove("image");
                                                          p.set("path_image", "frites.png");
                                                      })})))}))),
         true, true},
        {"unknown keys", row(setting("couleur", "rouge")), true, true},
    };
}

// Items go in as given, so a caller can pass a list, or a null Json to get "items": null.
Json category(const Json& items) {
    return Json::object({{"id", "cat1"},
                         {"libelle", "Burgers"},
                         {"created_at", "2026-12-31T23:00:00.000Z"},
                         {"updated_at", "2026-12-31T23:00:00.000Z"},
                         {"items", items}});
}

}  // namespace menu_card_cases

using namespace menu_card_cases;

TEST(MenuCardReaders, EachFamilyAcceptsAndRefusesTheSameRowsAsBefore) {
    for (const CardCase& c : rowCases()) {
        // Adds the case name to any failure up to the end of this pass of the loop; without it the
        // checks below would print only true and false.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(accepts(&client_web::MenuItem::fromJson, c.json), c.strictAccepts);
        EXPECT_EQ(accepts(&catalogue::CatalogueItem::fromJson, c.json), c.strictAccepts);
        EXPECT_EQ(accepts(&pos::CatalogItem::fromJson, c.json), c.tillAccepts);
        // A row fails its whole category, in every family.
        const Json inCategory = category(Json::array({c.json}));
        // The category around the row is sound, so its verdict must equal that of the row alone. A
        // reader that skipped a bad row and kept the rest would fail here.
        EXPECT_EQ(accepts(&client_web::MenuCategory::fromJson, inCategory), c.strictAccepts);
        EXPECT_EQ(accepts(&catalogue::CatalogueCategorie::fromJson, inCategory), c.strictAccepts);
        EXPECT_EQ(accepts(&pos::CategoryWithProducts::fromJson, inCategory), c.tillAccepts);
    }
}

TEST(MenuCardReaders, CategoryKeysKeepEachFamilysStrictness) {
    // category(Json()) writes "items": null, and without("items") then takes the key away, so null
    // and missing are tried apart; both are accepted. The last case marks a limit of the till's
    // leniency: it tolerates an allergen that isn't an object, but not an item that isn't one.
    const struct {
        const char* name;
        Json json;
        bool strictAccepts;
        bool tillAccepts;
    } cases[] = {
        {"items missing", withEdit(category(Json()), without("items")), true, true},
        {"items null", category(Json()), true, true},
        {"no created_at", withEdit(category(Json::array({row()})), without("created_at")), false, true},
        {"no libelle", withEdit(category(Json::array({row()})), without("libelle")), false, false},
        {"an item not an object", category(Json::array({Json(3)})), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(accepts(&client_web::MenuCategory::fromJson, c.json), c.strictAccepts);
        EXPECT_EQ(accepts(&catalogue::CatalogueCategorie::fromJson, c.json), c.strictAccepts);
        EXPECT_EQ(accepts(&pos::CategoryWithProducts::fromJson, c.json), c.tillAccepts);
    }
}

TEST(MenuCardReaders, GuestAndCatalogueReadARowAlikeUnderTheirOwnNames) {
    for (const CardCase& c : rowCases()) {
        // A refused row would throw in fromJson below, so only rows the strict families accept can
        // be compared. That includes the component without nom, which the till refuses.
        if (!c.strictAccepts) {
            continue;
        }
        SCOPED_TRACE(c.name);
        const auto guest = client_web::MenuItem::fromJson(c.json);
        const auto staff = catalogue::CatalogueItem::fromJson(c.json);
        // The two families have separate record types, so they are compared through the JSON they
        // write.
        EXPECT_EQ(guest.toJson(), staff.toJson());
        // The prefix stops after nom because later fields vary from case to case, while no
        // accepted case changes the row's id or nom. The type's name is what sets the two texts
        // apart.
        EXPECT_TRUE(guest.toString().startsWith(QStringLiteral("MenuItem(id: m1, nom: Menu burger")));
        EXPECT_TRUE(staff.toString().startsWith(QStringLiteral("CatalogueItem(id: m1, nom: Menu burger")));
        // What one family writes, it reads back as the same record.
        EXPECT_EQ(client_web::MenuItem::fromJson(guest.toJson()), guest);
        // Compares records, not JSON: whatever toJson() writes must be enough to rebuild an equal
        // record.
        EXPECT_EQ(catalogue::CatalogueItem::fromJson(staff.toJson()), staff);
    }
    const auto gluten = allergen();
    // The allergen's description is null by default, and it must be printed as the word null, not
    // as empty text.
    EXPECT_EQ(client_web::Allergene::fromJson(gluten).toString(),
              QStringLiteral("Allergene(id: a1, name: Gluten, description: null)"));
    EXPECT_EQ(catalogue::CatalogueAllergene::fromJson(gluten).toString(),
              QStringLiteral("CatalogueAllergene(id: a1, name: Gluten, description: null)"));
}

TEST(MenuCardReaders, EqualRowsHashAlikeAndOrderOfAllergensCounts) {
    // A second allergen with its own id and name, so that swapping the two gives a list that
    // really differs.
    const Json celery = allergen([](Json& a) {
        a.set("id", "a2");
        a.set("name", "Céleri");
    });
    const Json one = row(setting("allergenes", Json::array({allergen(), celery})));
    const Json other = row(setting("allergenes", Json::array({celery, allergen()})));
    const auto guest = client_web::MenuItem::fromJson(one);
    // Reads the same JSON twice, to get two separate records that must hash alike. For the swapped
    // list only inequality is checked, never the hashes, since different records may share one.
    EXPECT_EQ(qHash(guest), qHash(client_web::MenuItem::fromJson(one)));
    EXPECT_NE(guest, client_web::MenuItem::fromJson(other));
    const auto staff = catalogue::CatalogueItem::fromJson(one);
    EXPECT_EQ(qHash(staff), qHash(catalogue::CatalogueItem::fromJson(one)));
    EXPECT_NE(staff, catalogue::CatalogueItem::fromJson(other));
    // The set finds a duplicate only if the hash and == agree, so a size of 1 tests both together.
    const QSet<catalogue::CatalogueItem> rows{staff, catalogue::CatalogueItem::fromJson(one)};
    EXPECT_EQ(rows.size(), 1);
}

TEST(MenuCardReaders, TheTillKeepsAllergensAsSentAndListsOnlyTheWellFormed) {
    // Four entries: complete, without a name, plain text, and complete with another description.
    // Only the first and the last are well formed.
    const Json entries = Json::array({allergen(), allergen(without("name")), Json("Gluten"),
                                      allergen(setting("description", "Blé, seigle"))});
    const pos::CatalogItem item = pos::CatalogItem::fromJson(row(setting("allergenes", entries)));
    // Reading the row drops nothing: all four entries stay in allergenesRaw, and the selection
    // happens later, in catalogItemAllergenes().
    EXPECT_EQ(item.allergenesRaw.size(), 4);
    const QList<pos::Allergene> listed = pos::catalogItemAllergenes(item);
    // An assertion that ends the test, because at(1) below would be out of range on a shorter
    // list.
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed.at(0).name, QStringLiteral("Gluten"));
    // Position 1 of the result is entry 3 of the input: the bad entries leave no gap, and the
    // order is kept.
    EXPECT_EQ(listed.at(1).description, QStringLiteral("Blé, seigle"));
    // The guest pages and the catalogue refuse the same list whole.
    EXPECT_FALSE(accepts(&client_web::MenuItem::fromJson, row(setting("allergenes", entries))));
    EXPECT_FALSE(accepts(&catalogue::CatalogueItem::fromJson, row(setting("allergenes", entries))));
}
