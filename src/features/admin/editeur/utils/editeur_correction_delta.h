#pragma once

// The amounts a correction's delta proposes for a regularisation.

#include <QString>

#include <optional>

namespace tavik::editeur {

struct EditeurDeltaRegularisation;

// The canonical form of an amount without its minus sign: "-0012.50" gives "12.5", "0.00" "0".
QString valeurAbsolueMontant(const QString& montant);
// The first of the gross, deductible and net VAT deltas that is not zero (an unreadable one counts
// as not zero), as valeurAbsolueMontant; none without a delta or when all three are zero.
std::optional<QString> montantProposeDepuisDelta(const std::optional<EditeurDeltaRegularisation>& delta);

}  // namespace tavik::editeur
