#pragma once

// The restaurant's card as the full-catalogue call returns it: categories holding their rows
// (products and menus), each row with its embedded menu sections or customisation sections.
// Decoding is strict: a required key missing or of the wrong type, a price sent as text or a date
// that does not read fails the whole answer with JsonReadError; a missing or null list is empty.
// The keys "sectionsMenu", "sectionsProduit", "produitsMenu" and "componentsProduit" are camel
// case on the wire. The card's records are read as every screen reads them
// (core/models/menu_card.h), under the catalogue's names.

#include "core/models/menu_card.h"

#include <QStringView>

namespace tavik::catalogue {

struct CatalogueCardNames {
    static constexpr QStringView category = u"CatalogueCategorie";
    static constexpr QStringView item = u"CatalogueItem";
    static constexpr QStringView menuSection = u"CatalogueMenuSectionEmbedded";
    static constexpr QStringView menuProduct = u"CatalogueProduitMenuEmbedded";
    static constexpr QStringView section = u"CatalogueSectionComponent";
    static constexpr QStringView component = u"CatalogueProductComponent";
    static constexpr QStringView allergene = u"CatalogueAllergene";
};

// An allergen of the server's reference list (its name's key is "name", not "nom").
using CatalogueAllergene = CardAllergene<CatalogueCardNames>;
// One component of a customisation section: an inventory article, the quantity taken from stock
// for each product ordered and the supplement charged when the customer picks it.
using CatalogueProductComponent = CardProductComponent<CatalogueCardNames>;
// A customisation section of a product; its bounds stay absent when not sent (no default here).
using CatalogueSectionComponent = CardSectionComponent<CatalogueCardNames>;
// A product choosable in a menu section; "cuisine" and "est_personnalisable" are required here.
using CatalogueProduitMenuEmbedded = CardMenuProduct<CatalogueCardNames>;
// One section of a menu row.
using CatalogueMenuSectionEmbedded = CardMenuSection<CatalogueCardNames>;
// One row of the card: a product, or a menu when `isMenu`.
using CatalogueItem = CardItem<CatalogueCardNames>;
// A category of the card with its rows (the full catalogue), or without (the category list).
using CatalogueCategorie = CardCategory<CatalogueCardNames>;

}  // namespace tavik::catalogue
