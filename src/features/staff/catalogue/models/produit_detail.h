#pragma once

// The full description of one product, fetched before it is edited. Decoded strictly; the
// product's sale type and visibility must be listed wire texts (case counts).

#include "core/utils/json.h"
#include "features/staff/catalogue/models/catalogue_categorie.h"
#include "features/staff/catalogue/models/catalogue_enums.h"
#include "features/staff/catalogue/models/record_hash.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik::catalogue {

// One component of a customisation section as read back; every key is optional (the name's key
// is "libelle" here).
struct ProductComponentDetail {
    static constexpr const char* kRecordName = "ProductComponentDetail";
    std::optional<QString> inventoryItemId{};
    std::optional<QString> libelle{};
    std::optional<double> prixUnitaire{};
    std::optional<double> quantite{};
    std::optional<QString> unite{};

    static ProductComponentDetail fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ProductComponentDetail&) const = default;
};

// A customisation section as read back: a missing maximum reads 50, a missing minimum 0.
struct SectionComponentDetail {
    static constexpr const char* kRecordName = "SectionComponentDetail";
    static constexpr qint64 kDefaultQuantiteMax = 50;
    QString nom{};
    qint64 quantiteMax = kDefaultQuantiteMax;
    qint64 quantiteMin = 0;
    QList<ProductComponentDetail> components{};

    static SectionComponentDetail fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const SectionComponentDetail&) const = default;
};

struct ProduitDetail {
    static constexpr const char* kRecordName = "ProduitDetail";
    QString id{};
    QString nom{};
    std::optional<QString> description{};
    // Sale price including VAT.
    double prix = 0;
    std::optional<double> hhPrix{};
    bool isHappyHour = false;
    QString idResto{};
    // VAT rate for consumption on site, and for take-away.
    std::optional<QString> idTva{};
    std::optional<QString> idTvaEmporter{};
    // The sales account line.
    std::optional<QString> idLigneCompte{};
    QString idCategorie{};
    QStringList idsPrepStation{};
    std::optional<double> tauxTva{};
    std::optional<double> tauxTvaEmporter{};
    std::optional<QString> categorieLibelle{};
    // Seconds.
    std::optional<qint64> tempsPreparation{};
    std::optional<qint64> tempsCuisson{};
    std::optional<QString> pathImage{};
    bool disponible = false;
    // Prepared in the kitchen (true) or at the bar (false).
    bool cuisine = false;
    bool estPersonnalisable = false;
    TypeProduitVente typeVente = TypeProduitVente::nourriture;
    CatalogVisibility catalogVisibility = CatalogVisibility::soloAndMenu;
    QList<CatalogueAllergene> allergenes{};
    QList<SectionComponentDetail> sectionComponents{};
    QDateTime createdAt{};
    QDateTime updatedAt{};
    // "updated_at" in UTC with the server's own fraction digits (3 or 6): the version sent back as
    // "expected_updated_at" when the product is saved, so that it compares equal on the server.
    QString updatedAtText{};

    // updatedAtText, or updatedAt written the same way for a record built without it.
    QString versionText() const;

    static ProduitDetail fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ProduitDetail&) const = default;
};

}  // namespace tavik::catalogue
