#pragma once

// The rules of the till's cash forms: the amount and motive of a manual cash movement, the cash
// counted at closing with its live gap to the theoretical cash, and the messages of refusals.

#include <QString>

#include <optional>

namespace tavik::pos {

// A movement's amount: "-" and spaces dropped, a comma read as a point; only above 0.
std::optional<double> parseMontantMouvement(const QString& text);
// "Le montant est requis", "Le montant est invalide" (digits with one optional decimal part).
std::optional<QString> validateMontantMouvement(const QString& text);
// The motive: required, 5 to 2000 characters.
std::optional<QString> validateMotifMouvement(const QString& text);
// The refusal of a movement or a deposit, by its error code.
QString frMessageForMouvementCode(const std::optional<QString>& code);

// The cash counted at closing: spaces dropped, a comma read as a point. A minus sign is refused:
// a negative count is never sent as its opposite.
std::optional<double> parseComptage(const QString& text);
// "Veuillez saisir un montant compté", "Montant invalide (chiffres uniquement)".
std::optional<QString> validateComptage(const QString& text);
// The optional comment: at most 2000 characters.
std::optional<QString> validateCommentaireCloture(const QString& text);

enum class EcartKind { juste, enTrop, manque };
struct EcartReading {
    EcartKind kind;
    QString text;
};
// The counted cash against the theoretical cash; none without either.
std::optional<EcartReading> readEcart(const QString& comptage, std::optional<double> theorique);

// "1 paiement espèce est en attente…" / "3 paiements espèces sont en attente…".
QString pendingCashWarning(int count);

}  // namespace tavik::pos
