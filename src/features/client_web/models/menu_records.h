#pragma once

// The restaurant's menu as the customer pages read it, in the guest's language: categories with
// their products and menus, a menu's sections and the products offered in them, a product's
// component sections, allergens, and one product's detail. Lists stay in the server's order; a
// list key absent or null reads as an empty list. The nested lists keep camelCase keys on the wire.
// The card's records are read as every screen reads them (core/models/menu_card.h), under the
// customer pages' names.

#include "core/models/menu_card.h"
#include "core/utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::client_web {

struct ClientWebCardNames {
    static constexpr QStringView category = u"MenuCategory";
    static constexpr QStringView item = u"MenuItem";
    static constexpr QStringView menuSection = u"MenuSectionEmbedded";
    static constexpr QStringView menuProduct = u"ProduitMenuEmbedded";
    static constexpr QStringView section = u"SectionComponent";
    static constexpr QStringView component = u"ProductComponent";
    static constexpr QStringView allergene = u"Allergene";
};

using Allergene = CardAllergene<ClientWebCardNames>;
// One component offered in a component section.
using ProductComponent = CardProductComponent<ClientWebCardNames>;
// One component section of a product (a choice of sauces...).
using SectionComponent = CardSectionComponent<ClientWebCardNames>;
// One product offered in a menu section: its picture key is "image" and its flags are required.
using ProduitMenuEmbedded = CardMenuProduct<ClientWebCardNames>;
// One section of a menu (the starter...).
using MenuSectionEmbedded = CardMenuSection<ClientWebCardNames>;
// One product or menu of a category.
using MenuItem = CardItem<ClientWebCardNames>;
using MenuCategory = CardCategory<ClientWebCardNames>;

// One product's detail, with the sections the guest composes from.
struct ProduitDetails {
    QString id{};
    QString nom{};
    std::optional<QString> description{};
    double prix = 0;
    std::optional<QString> pathImage{};
    bool estPersonnalisable = false;
    QList<Allergene> allergenes{};
    QList<SectionComponent> sectionsProduit{};

    static ProduitDetails fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ProduitDetails&) const = default;
};

size_t qHash(const ProduitDetails& value, size_t seed = 0);

}  // namespace tavik::client_web
