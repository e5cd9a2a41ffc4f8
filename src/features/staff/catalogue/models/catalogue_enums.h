#pragma once

// The two settings of a product that travel as fixed wire texts. Reading is exact (case counts)
// and has no fallback: an unlisted text fails the whole record.

#include "core/utils/json_reader.h"

#include <QString>
#include <QStringList>

#include <string_view>

namespace tavik::catalogue {

// What a product is sold as; it decides the sales account the server suggests.
enum class TypeProduitVente { boissonAlcoolisee, boissonNonAlcoolisee, nourriture, marchandise, autre };

inline constexpr WireName<TypeProduitVente> kTypeProduitVenteWire[] = {
    {TypeProduitVente::boissonAlcoolisee, "BOISSON_ALCOOLISEE"},
    {TypeProduitVente::boissonNonAlcoolisee, "BOISSON_NON_ALCOOLISEE"},
    {TypeProduitVente::nourriture, "NOURRITURE"},
    {TypeProduitVente::marchandise, "MARCHANDISE"},
    {TypeProduitVente::autre, "AUTRE"},
};

// Where a product is offered on the customers' card.
enum class CatalogVisibility {
    soloAndMenu,  // by itself and inside the menus that hold it
    onlyInMenu,   // only as a choice inside menus
    onlySolo,     // only by itself
};

inline constexpr WireName<CatalogVisibility> kCatalogVisibilityWire[] = {
    {CatalogVisibility::soloAndMenu, "solo_and_menu"},
    {CatalogVisibility::onlyInMenu, "only_in_menu"},
    {CatalogVisibility::onlySolo, "only_solo"},
};

inline QString wireText(TypeProduitVente value) {
    return enumWireText(kTypeProduitVenteWire, value);
}
inline QString wireText(CatalogVisibility value) {
    return enumWireText(kCatalogVisibilityWire, value);
}

// "TypeProduitVente.nourriture", "CatalogVisibility.onlyInMenu".
QString toString(TypeProduitVente value);
QString toString(CatalogVisibility value);

// The values in declaration order.
QList<TypeProduitVente> allTypesProduitVente();
QList<CatalogVisibility> allCatalogVisibilities();

// Required enumeration keys of a record: a missing key, a null, another type or an unlisted text
// fails with JsonReadError naming the supported texts.
TypeProduitVente readTypeProduitVente(const JsonReader& reader, std::string_view key);
CatalogVisibility readCatalogVisibility(const JsonReader& reader, std::string_view key);

}  // namespace tavik::catalogue
