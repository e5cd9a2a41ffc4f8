#pragma once

// VAT return amounts as the server writes them ("1234567.891") shown in French euros
// ("1 234 567,89 €"). The text is never read into a double: the digits are regrouped as they
// come, and decimals beyond the second are cut, not rounded, so that the figure reads as the one
// the tax form will carry.

#include <QString>

namespace tavik::comptabilite {

// Blank gives "0,00 €"; "-1234.5" gives "-1 234,50 €" (ordinary spaces).
QString formatMontantTvaFr(const QString& decimal);
// Whether a decimal text is zero: "0.00", "-0.00", "000" and blank are; "0.01" is not.
bool montantTvaEstNul(const QString& decimal);

}  // namespace tavik::comptabilite
