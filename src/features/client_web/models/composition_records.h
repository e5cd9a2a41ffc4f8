#pragma once

// What a guest composed, as the cart calls send it: the chosen inventory items of a customisable
// product, and the chosen products of each section of a menu with their components and remarks.

#include "core/utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::client_web {

// One chosen inventory item and its quantity.
struct BodyListChoice {
    QString inventoryItemId{};
    std::optional<QString> sectionComponentId{};
    qint64 quantite = 0;

    static BodyListChoice fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const BodyListChoice&) const = default;
};

// One product chosen in a menu section.
struct ProduitChoisiWithComponents {
    QString idProduit{};
    std::optional<QString> remarques{};
    QList<BodyListChoice> components{};

    static ProduitChoisiWithComponents fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ProduitChoisiWithComponents&) const = default;
};

// The products chosen in one menu section.
struct SectionChoixWithProducts {
    QString idSection{};
    QList<ProduitChoisiWithComponents> produits{};

    static SectionChoixWithProducts fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const SectionChoixWithProducts&) const = default;
};

size_t qHash(const BodyListChoice& value, size_t seed = 0);
size_t qHash(const ProduitChoisiWithComponents& value, size_t seed = 0);
size_t qHash(const SectionChoixWithProducts& value, size_t seed = 0);

}  // namespace tavik::client_web
