#pragma once

// The light rows of the catalogue's pickers: products grouped by category (menu composition,
// preparation stations) and the inventory articles offered as product components, read by the
// catalogue, the preparation stations and the stocks. Decoded by the strict rules of the
// catalogue's records.

#include "core/utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik {

// A product row of a picker: its price defaults to 0, its availability stays absent when not sent
// (neither available nor unavailable).
struct CatalogueProductForPicker {
    static constexpr const char* kRecordName = "CatalogueProductForPicker";
    QString id{};
    QString nom{};
    double prix = 0;
    std::optional<QString> pathImage{};
    std::optional<bool> disponible{};

    static CatalogueProductForPicker fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const CatalogueProductForPicker&) const = default;
};

// A category with its light product rows.
struct CategorieWithProducts {
    static constexpr const char* kRecordName = "CategorieWithProducts";
    QString id{};
    QString libelle{};
    std::optional<QString> description{};
    QList<CatalogueProductForPicker> items{};

    static CategorieWithProducts fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const CategorieWithProducts&) const = default;
};

// An inventory article offered as a product component or as a name suggestion.
struct CatalogueInventoryItem {
    static constexpr const char* kRecordName = "CatalogueInventoryItem";
    QString id{};
    // The article's name.
    QString libelle{};
    // Its unit, as the server names it.
    QString unite{};

    static CatalogueInventoryItem fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const CatalogueInventoryItem&) const = default;
};

}  // namespace tavik
