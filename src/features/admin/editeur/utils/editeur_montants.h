#pragma once

// Exact arithmetic on the amount texts of the publisher's books ("1234.50", "-12.3"): every
// operand is read into an unbounded integer and a scale, so sums of any length stay exact and
// never pass through a double. None of these throws: an unreadable operand gives no result (or
// is skipped by the sum, or makes a comparison false).

#include <QList>
#include <QString>

#include <optional>

namespace tavik::editeur {

using MontantTexte = std::optional<QString>;

// a + b, with the larger scale of the two ("1.50" + "2.5" = "4.00").
std::optional<QString> additionnerMontants(const MontantTexte& a, const MontantTexte& b);
// a - b, with the larger scale of the two ("1" - "1.00" = "0.00").
std::optional<QString> soustraireMontants(const MontantTexte& a, const MontantTexte& b);
// The sum of the readable entries, the others skipped; "0" when none reads.
QString sommeMontants(const QList<MontantTexte>& montants);
// |a - b|.
std::optional<QString> ecartAbsolu(const MontantTexte& a, const MontantTexte& b);
// The sign of a - b (only the sign means anything).
std::optional<int> comparerMontants(const MontantTexte& a, const MontantTexte& b);
// True only when both read and a > b strictly.
bool montantSuperieurA(const MontantTexte& a, const MontantTexte& b);
// base × taux / 100 with exactly two decimals, rounded half away from zero ("10.05" at "5.5"
// gives "0.55"); a result that rounds to zero carries no sign.
std::optional<QString> tvaProposee(const MontantTexte& base, const MontantTexte& taux);

}  // namespace tavik::editeur
