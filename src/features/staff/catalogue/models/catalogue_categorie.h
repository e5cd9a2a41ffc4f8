#pragma once

// The restaurant's card as the full-catalogue call returns it: categories holding their rows
// (products and menus), each row with its embedded menu sections or customisation sections.
// Decoding is strict: a required key missing or of the wrong type, a price sent as text or a date
// that does not read fails the whole answer with JsonReadError; a missing or null list is empty.
// The keys "sectionsMenu", "sectionsProduit", "produitsMenu" and "componentsProduit" are camel
// case on the wire.

#include "core/utils/json.h"
#include "features/staff/catalogue/models/record_hash.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::catalogue {

// An allergen of the server's reference list (its name's key is "name", not "nom").
struct CatalogueAllergene {
    static constexpr const char* kRecordName = "CatalogueAllergene";
    QString id{};
    QString name{};
    std::optional<QString> description{};

    static CatalogueAllergene fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const CatalogueAllergene&) const = default;
};

// One component of a customisation section: an inventory article, the quantity taken from stock
// for each product ordered and the supplement charged when the customer picks it.
struct CatalogueProductComponent {
    static constexpr const char* kRecordName = "CatalogueProductComponent";
    QString id{};
    QString inventoryItemId{};
    std::optional<QString> nom{};
    double quantite = 0;
    double prixUnitaire = 0;

    static CatalogueProductComponent fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const CatalogueProductComponent&) const = default;
};

// A customisation section of a product; its bounds stay absent when not sent (no default here).
struct CatalogueSectionComponent {
    static constexpr const char* kRecordName = "CatalogueSectionComponent";
    QString id{};
    QString nom{};
    std::optional<qint64> quantiteMax{};
    std::optional<qint64> quantiteMin{};
    QList<CatalogueProductComponent> componentsProduit{};

    static CatalogueSectionComponent fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const CatalogueSectionComponent&) const = default;
};

// A product choosable in a menu section; "cuisine" and "est_personnalisable" are required here.
struct CatalogueProduitMenuEmbedded {
    static constexpr const char* kRecordName = "CatalogueProduitMenuEmbedded";
    QString id{};
    QString nom{};
    std::optional<QString> description{};
    double prix = 0;
    std::optional<QString> idTva{};
    std::optional<QString> idLigneCompte{};
    std::optional<QString> image{};
    bool cuisine = false;
    bool disponible = false;
    QString idResto{};
    QDateTime createdAt{};
    QDateTime updatedAt{};
    bool estPersonnalisable = false;
    // The supplement charged when picked in the menu.
    std::optional<double> prixExtra{};
    QList<CatalogueAllergene> allergenes{};
    QList<CatalogueSectionComponent> sectionsProduit{};

    static CatalogueProduitMenuEmbedded fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const CatalogueProduitMenuEmbedded&) const = default;
};

// One section of a menu row.
struct CatalogueMenuSectionEmbedded {
    static constexpr const char* kRecordName = "CatalogueMenuSectionEmbedded";
    QString id{};
    QString nom{};
    qint64 maxChoix = 0;
    qint64 minChoix = 0;
    std::optional<QString> description{};
    qint64 ordre = 0;
    QString idMenu{};
    QList<CatalogueProduitMenuEmbedded> produitsMenu{};
    QDateTime createdAt{};
    QDateTime updatedAt{};

    static CatalogueMenuSectionEmbedded fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const CatalogueMenuSectionEmbedded&) const = default;
};

// One row of the card: a product, or a menu when `isMenu`.
struct CatalogueItem {
    static constexpr const char* kRecordName = "CatalogueItem";
    QString id{};
    QString nom{};
    std::optional<QString> description{};
    // Sale price including VAT.
    double prix = 0;
    std::optional<QString> pathImage{};
    // An unavailable item is shown nowhere to customers and cannot be ordered.
    bool disponible = false;
    QString idResto{};
    QDateTime createdAt{};
    QDateTime updatedAt{};
    bool isMenu = false;
    std::optional<QString> idTva{};
    std::optional<QString> idLigneCompte{};
    // Prepared in the kitchen (true) or at the bar (false).
    bool cuisine = false;
    bool estPersonnalisable = false;
    QList<CatalogueAllergene> allergenes{};
    bool isHappyHour = false;
    std::optional<double> hhPrix{};
    // Seconds.
    std::optional<qint64> tempsPreparation{};
    std::optional<qint64> tempsCuisson{};
    QList<CatalogueMenuSectionEmbedded> sectionsMenu{};
    QList<CatalogueSectionComponent> sectionsProduit{};

    static CatalogueItem fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const CatalogueItem&) const = default;
};

// A category of the card with its rows (the full catalogue), or without (the category list).
struct CatalogueCategorie {
    static constexpr const char* kRecordName = "CatalogueCategorie";
    QString id{};
    // The category's name.
    QString libelle{};
    std::optional<QString> description{};
    QDateTime createdAt{};
    QDateTime updatedAt{};
    QList<CatalogueItem> items{};

    static CatalogueCategorie fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const CatalogueCategorie&) const = default;
};

}  // namespace tavik::catalogue
