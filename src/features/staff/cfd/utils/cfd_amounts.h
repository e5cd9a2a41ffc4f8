#pragma once

// Amounts on the customer display's wire and screens. The till sends every amount as a text with a
// decimal point and two decimals ("12.50"); the display reads any text leniently and shows it the
// French way ("12,50 €"). None of them ever fails.

#include <QString>

namespace tavik::cfd {

// A number sent by the till: fixed point with two decimals (12.5 gives "12.50").
QString cfdMoneyNum(double amount);
// A decimal text as the server sends it, "," read as ".", blanks ignored: two decimals, or
// "0.00" when it is not a number ("12,5" gives "12.50").
QString cfdMoneyStr(const QString& amount);

// The text read as a number, "," read as ".", blanks ignored; 0 when it is not one.
double cfdAmountValue(const QString& text);
// cfdAmountValue with two decimals, "," and " €", no thousands separator (" 7,5 " gives "7,50 €").
QString formatCfdEuro(const QString& text);

}  // namespace tavik::cfd
