#pragma once

// The full record of a product of the publisher's reference bank, as the publisher's screens read
// it (the whole bank, or a product just created). Lenient where the bank's data is loose: unknown
// kinds read as "autre", a rate written as text is read, a date that does not read is dropped.

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::stocks {

enum class BanqueTypeProduit {
    boissonAlcoolisee,
    boissonNonAlcoolisee,
    alimentationSalee,
    alimentationSucree,
    marchandise,
    fournitureStockable,
    autre,
};

enum class BanqueCategorieFiscale {
    boissonNonAlcoolisee,
    boissonAlcoolisee,
    alimentSolide,
    consommableNonMarchandise,
    autre,
};

// The value whose wire string is exactly `wire` (letter case counts); `autre` for none or any
// other text.
BanqueTypeProduit banqueTypeProduitDepuisJson(const std::optional<QString>& wire);
BanqueCategorieFiscale banqueCategorieFiscaleDepuisJson(const std::optional<QString>& wire);
QString wireOf(BanqueTypeProduit value);
QString wireOf(BanqueCategorieFiscale value);
// "Boisson alcoolisée", "Autre (à classer)"...
QString labelOf(BanqueTypeProduit value);
QString labelOf(BanqueCategorieFiscale value);
// "BanqueTypeProduit.autre".
QString toString(BanqueTypeProduit value);
QString toString(BanqueCategorieFiscale value);

struct BanqueProduitFiche {
    QString id{};
    QString libelle{};
    QString unite{};  // "" when the bank has none
    BanqueTypeProduit type = BanqueTypeProduit::autre;
    BanqueCategorieFiscale categorieFiscale = BanqueCategorieFiscale::autre;
    bool actif = true;
    std::optional<QString> marque{};
    std::optional<QString> codeEan{};
    std::optional<QString> description{};
    std::optional<QString> idTvaAchatSuggere{};
    std::optional<double> tvaAchatTaux{};  // percent
    std::optional<QString> idLigneCompteAchatSuggere{};
    std::optional<QString> ligneCompteAchatNumero{};
    std::optional<QString> ligneCompteAchatLibelle{};
    std::optional<QDateTime> createdAt{};  // local time
    std::optional<QString> seed{};

    // "id" and "libelle" are required texts; an optional text of another JSON type, or a
    // "tva_achat" / "ligne_compte_achat" that is not an object, fails with JsonReadError.
    static BanqueProduitFiche fromJson(JsonView json);
};

}  // namespace tavik::stocks
