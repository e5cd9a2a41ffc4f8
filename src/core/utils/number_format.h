#pragma once

#include <QString>

namespace tavik {

// The shortest text that reads back as the same number, with a point, a whole number keeping one
// decimal (6 -> "6.0", 0.75 -> "0.75", 5.5 -> "5.5"): how forms show a stored quantity.
QString shortestDecimalText(double value);

// Plain numbers and rates written the French way: "," as decimal separator, no thousands
// separator.

// The shortest form with at most `maxDecimales` decimals: the value rounded like amounts, then
// trailing zeros and a final "," dropped, and "-0" written "0" (2.5 -> "2,5", 3 -> "3",
// 0.12345 -> "0,123", -0.0001 -> "0"). A NaN or infinite value gives QString::number's text.
QString formatNombreFr(double value, int maxDecimales = 3);

// A stored number put back into a field the French way, exactly as it reads back: the shortest
// text of the value with a decimal comma, a whole number without decimals (7.5 -> "7,5",
// 6 -> "6", 0.125 -> "0,125"). A person's 7,5 reopens as 7,5; formatNombreFr would round.
QString formatNombreExactFr(double value);

// A rate given as text (5.5, "20.00", "5,50") through formatNombreFr with at most 2 decimals,
// then " %" ("20 %", "5,5 %"). A text that is not a number comes back as it was, then " %".
QString formatTauxPourcentFr(const QString& taux);
// The same for a rate held as a number (5.5 -> "5,5 %", 20 -> "20 %").
QString formatTauxPourcentFr(double taux);

// A percentage as the server sends it, keeping its decimals: trimmed, "-" dropped when it reads
// as zero, "." written ",", then " %" ("20.00" -> "20,00 %", "-0.00" -> "0,00 %").
QString formatPourcentServeurFr(const QString& pourcent);

}  // namespace tavik
