#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace tavik {

// Amounts: the two stated roundings, and euros written the French way. Every formatter that
// rounds goes through toFixedHalfAwayFromZero; never printf or QString::number rounding, whose
// handling of exact ties is not the same everywhere.

// The value in fixed notation with exactly `decimals` decimals and "." as separator, correctly
// rounded from the exact value the double holds, an exact tie rounding away from zero: 0.125
// gives "0.13" with two decimals, while 1.005 (held as slightly less) gives "1.00". A negative
// value keeps its "-" even when it rounds to zero (-0.001 gives "-0.00"). `decimals` is clamped
// to 0..20. A NaN or infinite value gives QString::number's text of it.
QString toFixedHalfAwayFromZero(double value, int decimals);

// The amount in cents: the amount times 100, rounded to the nearest whole number, halves away
// from zero (10.004 gives 1000). A NaN gives 0; values beyond the range are clamped.
qint64 centsHalfAwayFromZero(double amount);

// The amount rounded to cents as a double: x × 100 rounded to the nearest whole number, halves
// away from zero, then divided by 100, in double arithmetic without an integer type in between
// (0.125 gives 0.13; 1.005, whose product by 100 is 100.4999…, gives 1.0). The till's local
// pricing rounds every intermediate amount with it.
double round2HalfAwayFromZero(double amount);

// The amount rounded to 2 decimals with "," as decimal separator and no thousands separator,
// followed by " €" when `avecDevise` is set. Nothing counts as 0. (12.5 -> "12,50 €")
QString formatPriceDoubleToFrench(std::optional<double> amount, bool avecDevise = true);

// The same form for an amount given as text, always with " €": every "," is read as ".",
// surrounding blanks are ignored; a null, blank or non-numeric text counts as 0.
QString formatPriceStringToFrench(const QString& amount);

// The amount rounded to 2 decimals with ",", without currency (the cash pad).
QString formatPriceFr(double amount);

// Bookkeeping amounts are held as the text the server sent and read into integer cents without
// passing through floating point. Blanks (including no-break and narrow no-break spaces) are
// ignored, one leading "-" or "+" is read, "," counts as ".", the first "." splits the euros from
// the decimals, and the third decimal rounds half away from zero (later ones are ignored). Only
// digits are read: anything else, a second sign, or euros beyond what 64-bit cents hold gives 0,
// never a wrong figure ("1 234,56" -> 123456, "12.345" -> 1235, "1.234,56" -> 123, "1.2x" -> 0).
qint64 montantEnCentimes(QStringView montant);

// Cents the French way without currency sign: "-" when negative, the euros grouped by three with
// a narrow no-break space, "," and two decimals (123456 -> "1 234,56", -5 -> "-0,05"). With
// `zeroEnTiret`, 0 gives "—" (the empty cells of an entry's lines).
QString formatCentimesEuros(qint64 centimes, bool zeroEnTiret = false);

}  // namespace tavik
