#pragma once

// The restaurant's menu as the customer pages read it, in the guest's language: categories with
// their products and menus, a menu's sections and the products offered in them, a product's
// component sections, allergens, and one product's detail. Lists stay in the server's order; a
// list key absent or null reads as an empty list. The nested lists keep camelCase keys on the wire.

#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::client_web {

struct Allergene {
    QString id{};
    QString name{};
    std::optional<QString> description{};

    static Allergene fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const Allergene&) const = default;
};

// One component offered in a component section.
struct ProductComponent {
    QString id{};
    QString inventoryItemId{};
    std::optional<QString> nom{};
    double quantite = 0;
    // Extra price of one component, in euros.
    double prixUnitaire = 0;

    static ProductComponent fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ProductComponent&) const = default;
};

// One component section of a product (a choice of sauces...).
struct SectionComponent {
    QString id{};
    QString nom{};
    std::optional<qint64> quantiteMax{};
    std::optional<qint64> quantiteMin{};
    QList<ProductComponent> componentsProduit{};

    static SectionComponent fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const SectionComponent&) const = default;
};

// One product offered in a menu section: its picture key is "image" and its flags are required.
struct ProduitMenuEmbedded {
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
    // Charged when this product is chosen in the menu.
    std::optional<double> prixExtra{};
    QList<Allergene> allergenes{};
    QList<SectionComponent> sectionsProduit{};

    static ProduitMenuEmbedded fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ProduitMenuEmbedded&) const = default;
};

// One section of a menu (the starter...).
struct MenuSectionEmbedded {
    QString id{};
    QString nom{};
    qint64 maxChoix = 0;
    qint64 minChoix = 0;
    std::optional<QString> description{};
    qint64 ordre = 0;
    QString idMenu{};
    QList<ProduitMenuEmbedded> produitsMenu{};
    QDateTime createdAt{};
    QDateTime updatedAt{};

    static MenuSectionEmbedded fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const MenuSectionEmbedded&) const = default;
};

// One product or menu of a category.
struct MenuItem {
    QString id{};
    QString nom{};
    std::optional<QString> description{};
    // Tax included, in euros.
    double prix = 0;
    std::optional<QString> pathImage{};
    bool disponible = false;
    QString idResto{};
    QDateTime createdAt{};
    QDateTime updatedAt{};
    bool isMenu = false;
    std::optional<QString> idTva{};
    std::optional<QString> idLigneCompte{};
    // Prepared in the kitchen (true) or at the bar.
    bool cuisine = false;
    bool estPersonnalisable = false;
    QList<Allergene> allergenes{};
    bool isHappyHour = false;
    std::optional<double> hhPrix{};
    std::optional<qint64> tempsPreparation{};
    std::optional<qint64> tempsCuisson{};
    QList<MenuSectionEmbedded> sectionsMenu{};
    QList<SectionComponent> sectionsProduit{};

    static MenuItem fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const MenuItem&) const = default;
};

struct MenuCategory {
    QString id{};
    QString libelle{};
    std::optional<QString> description{};
    QDateTime createdAt{};
    QDateTime updatedAt{};
    QList<MenuItem> items{};

    static MenuCategory fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const MenuCategory&) const = default;
};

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

size_t qHash(const Allergene& value, size_t seed = 0);
size_t qHash(const ProductComponent& value, size_t seed = 0);
size_t qHash(const SectionComponent& value, size_t seed = 0);
size_t qHash(const ProduitMenuEmbedded& value, size_t seed = 0);
size_t qHash(const MenuSectionEmbedded& value, size_t seed = 0);
size_t qHash(const MenuItem& value, size_t seed = 0);
size_t qHash(const MenuCategory& value, size_t seed = 0);
size_t qHash(const ProduitDetails& value, size_t seed = 0);

}  // namespace tavik::client_web
