#pragma once

// The forms the invoice sheet recognises, each matched against the whole text, case-sensitive.

#include <QString>

namespace tavik {

// A French postcode (metropolitan, overseas 971-976, 984, 986, Monaco 980), optionally "CEDEX"
// and one or two digits.
bool isCodePostalValide(const QString& text);
// Empty, or fourteen digits with at most one blank, point or hyphen between two digits.
bool isSiretValide(const QString& text);
// Empty or blank, or an intra-EU VAT number of one of the 27 national forms (capital prefix).
bool isTvaIntraValide(const QString& text);
// An address of RFC 5322's general form.
bool isEmailValide(const QString& text);

}  // namespace tavik
