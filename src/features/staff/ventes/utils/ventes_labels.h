#pragma once

// The texts and small rules the sales screens share: discount labels, initials, people's names,
// the kinds of cash movements and the drawer totals by kind.

#include "core/models/session_caisse.h"
#include "features/staff/ventes/models/remise.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::ventes {

// "Partiellement utilisée", "Non utilisée", "Utilisée" (any other status).
QString statutRemiseLabel(const QString& usageStatus);
// The rate ("10 %", "12,5 %") when one is given, else the amount ("5,00 €", "0,00 €" without one).
QString montantRemiseLabel(const Remise& remise);

// Up to two upper-case letters of a name: "chef de rang" gives "CD", "été" "ÉT", "x" "X"; a blank
// name gives "?".
QString initiales(const std::optional<QString>& name);

// "Prénom Nom" trimmed; "—" when both are missing or blank.
QString personne(const std::optional<QString>& prenom, const std::optional<QString>& nom);

// How a cash gap reads: none (absent or exactly 0), more cash than expected, or less.
enum class SensEcart { aucun, excedent, manque };
SensEcart sensEcart(const std::optional<double>& ecart);

// The kinds of cash movements: a French label (the type itself when unknown), a help text for the
// kinds that need one, and whether the kind counts in the theoretical balance (unknown kinds do).
QString libelleTypeMouvementCaisse(const QString& type);
std::optional<QString> aideTypeMouvementCaisse(const QString& type);
bool compteDansLeSoldeTheorique(const QString& type);

// The sum of the amounts of the movements of exactly that type, whatever their direction.
double totalType(const QList<MouvementCaisse>& mouvements, const QString& type);

// How full a payment mode's bar is: its percentage text (a comma read as a point; unreadable
// reads 0) over 100, rounded to four decimals, kept between 0 and 1.
double fractionPourcentage(const QString& pct);

}  // namespace tavik::ventes
