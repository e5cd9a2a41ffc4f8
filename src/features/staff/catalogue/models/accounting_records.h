#pragma once

// The accounting references of the product form, also read by the stock and purchase screens:
// a VAT rate, a line of the chart of accounts and the sales account the server suggests for a
// sale type. Decoded strictly.

#include "core/utils/json.h"
#include "features/staff/catalogue/models/catalogue_enums.h"
#include "features/staff/catalogue/models/record_hash.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::catalogue {

struct Tva {
    static constexpr const char* kRecordName = "Tva";
    QString id{};
    QDateTime createdAt{};
    QDateTime updatedAt{};
    // The rate in percent, as the server gives it (20 for 20 %).
    double taux = 0;
    QString libelle{};
    std::optional<QString> description{};
    // The accounting line of the rate.
    QString idLigneCompte{};

    static Tva fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const Tva&) const = default;
};

struct LigneCompte {
    static constexpr const char* kRecordName = "LigneCompte";
    QString id{};
    // The account number, as text.
    QString numero{};
    QString libelle{};
    std::optional<QString> description{};
    // The account the line belongs to.
    QString idCompte{};

    static LigneCompte fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const LigneCompte&) const = default;
};

struct SuggestionCompteVente {
    static constexpr const char* kRecordName = "SuggestionCompteVente";
    TypeProduitVente typeVente = TypeProduitVente::nourriture;
    std::optional<QString> compteNumero{};
    std::optional<QString> compteLibelle{};
    // The LigneCompte id to use.
    std::optional<QString> compteId{};

    // Whether an account is proposed (an id that is neither absent nor empty).
    bool proposesCompte() const { return compteId && !compteId->isEmpty(); }

    static SuggestionCompteVente fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const SuggestionCompteVente&) const = default;
};

}  // namespace tavik::catalogue
