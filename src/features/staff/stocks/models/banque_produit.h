#pragma once

// A product of the publisher's shared reference bank, as the article form's suggestions read it.

#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace tavik::stocks {

// The suggested purchase VAT rate of a bank product.
struct BanqueProduitTvaAchat {
    QString id{};
    double taux = 0;  // percent
    std::optional<QString> libelle{};

    static BanqueProduitTvaAchat fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const BanqueProduitTvaAchat&) const = default;
};

// The suggested purchase account line of a bank product.
struct BanqueProduitLigneCompteAchat {
    QString id{};
    QString numero{};
    QString libelle{};

    static BanqueProduitLigneCompteAchat fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const BanqueProduitLigneCompteAchat&) const = default;
};

struct BanqueProduit {
    QString id{};
    QString libelle{};
    QString unite{};  // a unit code
    std::optional<QString> marque{};
    std::optional<QString> type{};  // the product type's wire string, as sent
    std::optional<QString> idTvaAchatSuggere{};
    std::optional<BanqueProduitTvaAchat> tvaAchat{};
    std::optional<QString> idLigneCompteAchatSuggere{};
    std::optional<BanqueProduitLigneCompteAchat> ligneCompteAchat{};

    // "id", "libelle" and "unite" are required; a value of another JSON type fails.
    static BanqueProduit fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const BanqueProduit&) const = default;
};

size_t qHash(const BanqueProduitTvaAchat& value, size_t seed = 0);
size_t qHash(const BanqueProduitLigneCompteAchat& value, size_t seed = 0);
size_t qHash(const BanqueProduit& value, size_t seed = 0);

}  // namespace tavik::stocks
