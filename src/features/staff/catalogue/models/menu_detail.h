#pragma once

// The full description of one menu (a formula sold at one price), fetched before it is edited.
// Unlike a product, its availability key is "is_disponible" and its visibility stays the wire
// text as it came; a section's missing bounds read 0.

#include "core/utils/json.h"
#include "features/staff/catalogue/models/record_hash.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::catalogue {

// A product offered in a menu section.
struct MenuDetailSectionProduct {
    static constexpr const char* kRecordName = "MenuDetailSectionProduct";
    // The product's id.
    QString id{};
    // The supplement when the customer picks it; 0 when not sent.
    double prixExtra = 0;
    std::optional<QString> nom{};
    std::optional<QString> description{};
    std::optional<QString> photoUrl{};
    bool isCustomizable = false;

    static MenuDetailSectionProduct fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const MenuDetailSectionProduct&) const = default;
};

// A section of a menu: a course among whose products the customer chooses.
struct MenuDetailSection {
    static constexpr const char* kRecordName = "MenuDetailSection";
    QString id{};
    QString nom{};
    std::optional<QString> description{};
    qint64 ordre = 0;
    qint64 minChoix = 0;
    qint64 maxChoix = 0;
    QList<MenuDetailSectionProduct> produits{};

    static MenuDetailSection fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const MenuDetailSection&) const = default;
};

struct MenuDetail {
    static constexpr const char* kRecordName = "MenuDetail";
    QString id{};
    QString nom{};
    std::optional<QString> description{};
    double prix = 0;
    std::optional<QString> pathImage{};
    bool isDisponible = false;
    QString idResto{};
    QString idCategorie{};
    // One of the CatalogVisibility wire texts, kept as it came.
    QString catalogVisibility{};
    QList<MenuDetailSection> sections{};

    static MenuDetail fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const MenuDetail&) const = default;
};

}  // namespace tavik::catalogue
