#pragma once

// The catalogue the till sells from, as the server prepares it for one restaurant and table:
// categories holding products and menus; a menu carries its sections and their choices, a
// product (also one chosen in a menu) its customisation sections with their components.
//
// Reading is strict (a required key missing or null, or a listed key of the wrong JSON type,
// fails with JsonReadError) except the bounds and quantities read by intFromNullableNum. Writing
// emits every key, nulls included, and the raw allergen lists exactly as they were read.

#include "core/models/menu_card.h"
#include "core/utils/json_reader.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::pos {

// Never fails: missing or null 0, an integer as is, another number truncated toward zero, a
// text spelling an integer (optional sign, decimal digits) that integer, anything else 0.
qint64 intFromNullableNum(JsonView value);

// The till reads only the allergens as every screen does (core/models/menu_card.h); the rest of
// its card is read leniently below.
struct TillCardNames {
    static constexpr QStringView allergene = u"Allergene";
};

using Allergene = CardAllergene<TillCardNames>;

struct ProductComponent {
    QString id{};
    QString nom{};
    // The stock article it draws on: a component is chosen and priced under this id.
    QString inventoryItemId{};
    qint64 quantiteInitiale = 0;
    // Charged for each unit chosen.
    double prixUnitaire = 0.0;

    static ProductComponent fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const ProductComponent&) const = default;
};

struct ProductSection {
    QString id{};
    QString nom{};
    qint64 quantiteMin = 0;
    // 0: no upper bound.
    qint64 quantiteMax = 0;
    QList<ProductComponent> componentsProduit{};

    static ProductSection fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const ProductSection&) const = default;
};

// A product that can be chosen in a menu section.
struct MenuChoice {
    QString id{};
    QString nom{};
    double prix = 0.0;
    std::optional<QString> description{};
    std::optional<QString> imageUrl{};
    // Charged on top of the menu when chosen.
    std::optional<double> prixExtra{};
    bool isCuisine = false;
    bool disponible = true;
    bool estPersonnalisable = false;
    QList<Json> allergenesRaw{};
    QList<ProductSection> sectionsProduit{};

    static MenuChoice fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const MenuChoice&) const = default;
};

struct MenuSection {
    QString id{};
    QString nom{};
    qint64 minChoix = 0;
    qint64 maxChoix = 0;
    qint64 ordre = 0;
    std::optional<QString> description{};
    QList<MenuChoice> produitsMenu{};

    static MenuSection fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const MenuSection&) const = default;
};

// A product or a menu of a category.
struct CatalogItem {
    QString id{};
    QString nom{};
    double prix = 0.0;
    std::optional<QString> description{};
    std::optional<QString> pathImage{};
    bool isMenu = false;
    bool disponible = true;
    bool isCuisine = false;
    bool estPersonnalisable = false;
    bool isHappyHour = false;
    std::optional<double> hhPrix{};
    // Seconds.
    std::optional<qint64> tempsPreparation{};
    std::optional<qint64> tempsCuisson{};
    // As received; read through catalogItemAllergenes.
    QList<Json> allergenesRaw{};
    QList<MenuSection> sectionsMenu{};
    QList<ProductSection> sectionsProduit{};

    static CatalogItem fromJson(JsonView json);
    // The item a product sheet shows for a product chosen in a menu: its price is the choice's
    // extra (0 when none), available, never a menu.
    static CatalogItem fromMenuChoice(const MenuChoice& choice);
    Json toJson() const;
    QString toString() const;
    bool operator==(const CatalogItem&) const = default;
};

// The item's allergens: the raw entries that are objects holding both "id" and "name" and that
// read as an Allergene, in order; malformed entries are dropped. Never fails.
QList<Allergene> catalogItemAllergenes(const CatalogItem& item);

struct CategoryWithProducts {
    QString id{};
    QString libelle{};
    std::optional<QString> description{};
    QList<CatalogItem> items{};

    static CategoryWithProducts fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const CategoryWithProducts&) const = default;
};

// The categories written by their writers, as one JSON array (what the cart prices from and
// the offline cache keeps).
Json catalogToJson(const QList<CategoryWithProducts>& categories);

size_t qHash(const CatalogItem& item, size_t seed = 0);
size_t qHash(const CategoryWithProducts& category, size_t seed = 0);

}  // namespace tavik::pos
