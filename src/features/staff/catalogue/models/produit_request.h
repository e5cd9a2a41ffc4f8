#pragma once

// The body of a product creation or update. Request records are written only: every key always,
// in this order, a field without a value as JSON null. The create and update calls add
// "idempotency_key" or "expected_updated_at" to it.

#include "core/utils/json.h"
#include "features/staff/catalogue/models/catalogue_enums.h"
#include "features/staff/catalogue/models/produit_detail.h"
#include "features/staff/catalogue/models/record_hash.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik::catalogue {

// One component of a customisation section to save.
struct ProductComponentRequest {
    static constexpr const char* kRecordName = "ProductComponentRequest";
    std::optional<QString> libelle{};
    // The inventory article, when the component is one.
    std::optional<QString> inventoryItemId{};
    // Supplement charged when picked.
    std::optional<double> prixUnitaire{};
    // Quantity deducted from stock per product ordered.
    std::optional<double> quantite{};
    std::optional<QString> unite{};

    // The same five values as read back.
    static ProductComponentRequest fromDetail(const ProductComponentDetail& detail);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ProductComponentRequest&) const = default;
};

// A customisation section to save.
struct SectionComponentRequest {
    static constexpr const char* kRecordName = "SectionComponentRequest";
    QString nom{};
    qint64 quantiteMax = 0;
    qint64 quantiteMin = 0;
    QList<ProductComponentRequest> components{};

    // Same name, bounds and components as read back.
    static SectionComponentRequest fromDetail(const SectionComponentDetail& detail);
    Json toJson() const;
    QString toString() const;
    bool operator==(const SectionComponentRequest&) const = default;
};

struct ProduitRequest {
    static constexpr const char* kRecordName = "ProduitRequest";
    QString nom{};
    std::optional<QString> description{};
    // Sale price including VAT.
    double prix = 0;
    // Happy-hour price including VAT.
    std::optional<double> hhPrix{};
    bool isHappyHour = false;
    QString idResto{};
    // On-site VAT rate; an empty text when none is chosen.
    QString idTva{};
    // Take-away VAT rate.
    std::optional<QString> idTvaEmporter{};
    // Sales account line; an empty text when none is chosen.
    QString idLigneCompte{};
    // An empty text when none is chosen.
    QString idCategorie{};
    QStringList idsPrepStation{};
    QStringList idsAllergene{};
    // Seconds.
    std::optional<qint64> tempsPreparation{};
    std::optional<qint64> tempsCuisson{};
    // The uploaded image's path.
    std::optional<QString> pathImage{};
    bool disponible = true;
    // Prepared in the kitchen (true) or at the bar (false).
    bool cuisine = false;
    bool estPersonnalisable = false;
    TypeProduitVente typeVente = TypeProduitVente::nourriture;
    CatalogVisibility catalogVisibility = CatalogVisibility::soloAndMenu;
    QList<SectionComponentRequest> sectionComponents{};

    Json toJson() const;
    QString toString() const;
    bool operator==(const ProduitRequest&) const = default;
};

}  // namespace tavik::catalogue
