/*
 * Maps the two product settings between enum values, wire texts and printable names. The wire
 * tables in the header drive reading and listing, while each toString has its own switch, so a new
 * enumerator needs both a table row and a case.
 */
#include "features/staff/catalogue/models/catalogue_enums.h"

#include <string>

namespace tavik::catalogue {

namespace {

template <typename E, std::size_t N>
E readWire(const JsonReader& reader, std::string_view key, const WireName<E> (&table)[N]) {
    // A missing key or a value that is not text already fails in this call; the rest deals with a
    // text that the table does not list.
    const std::string_view wire = reader.utf8(key);
    if (const auto value = enumFromWire(table, wire)) {
        return *value;
    }
    // Reached only for an unlisted text. For the visibility "Only_Solo" the list becomes
    // "solo_and_menu, only_in_menu, only_solo", with no comma before the first entry.
    std::string supported;
    for (const WireName<E>& w : table) {
        supported += (supported.empty() ? "" : ", ") + std::string(w.wire);
    }
    throw JsonReadError(std::string(key),
                        "unsupported value \"" + std::string(wire) + "\" (supported: " + supported + ")");
}

}  // namespace

QString toString(TypeProduitVente value) {
    switch (value) {
        case TypeProduitVente::boissonAlcoolisee:
            return QStringLiteral("TypeProduitVente.boissonAlcoolisee");
        case TypeProduitVente::boissonNonAlcoolisee:
            return QStringLiteral("TypeProduitVente.boissonNonAlcoolisee");
        case TypeProduitVente::nourriture:
            return QStringLiteral("TypeProduitVente.nourriture");
        case TypeProduitVente::marchandise:
            return QStringLiteral("TypeProduitVente.marchandise");
        case TypeProduitVente::autre:
            return QStringLiteral("TypeProduitVente.autre");
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; the
    // result is a null string.
    return {};
}

QString toString(CatalogVisibility value) {
    switch (value) {
        case CatalogVisibility::soloAndMenu:
            return QStringLiteral("CatalogVisibility.soloAndMenu");
        case CatalogVisibility::onlyInMenu:
            return QStringLiteral("CatalogVisibility.onlyInMenu");
        case CatalogVisibility::onlySolo:
            return QStringLiteral("CatalogVisibility.onlySolo");
    }
    return {};
}

QList<TypeProduitVente> allTypesProduitVente() {
    QList<TypeProduitVente> out;
    // Follows the wire table, so its rows must stay in the order of the enum.
    for (const auto& w : kTypeProduitVenteWire) {
        out.append(w.value);
    }
    return out;
}

QList<CatalogVisibility> allCatalogVisibilities() {
    QList<CatalogVisibility> out;
    for (const auto& w : kCatalogVisibilityWire) {
        out.append(w.value);
    }
    return out;
}

TypeProduitVente readTypeProduitVente(const JsonReader& reader, std::string_view key) {
    return readWire(reader, key, kTypeProduitVenteWire);
}

CatalogVisibility readCatalogVisibility(const JsonReader& reader, std::string_view key) {
    return readWire(reader, key, kCatalogVisibilityWire);
}

}  // namespace tavik::catalogue
