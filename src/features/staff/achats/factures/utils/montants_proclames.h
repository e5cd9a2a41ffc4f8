#pragma once

// The amounts of a purchase entered by its declared totals and VAT lines: reading what the user
// typed, writing an amount back into a field, the totals of the lines, the automatic VAT of a line,
// the coherence warning, the VAT period's month, and the rates as the reference spells them.

#include "features/staff/achats/factures/models/achat_enums.h"
#include "features/staff/achats/factures/models/facture.h"
#include "features/staff/achats/factures/models/taux_tva_referentiel.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::achats {

// " 1 234,50 € " gives 1234.5; blanks, "€" and the French spaces go, "," reads as "."; anything
// that is not a finite decimal number (with an optional sign and exponent) gives none.
std::optional<double> parseMontantSaisi(const QString& texte);
// Two decimals, a decimal comma, no grouping, no currency: "1234,50", "-3,20", "0,00".
QString formatMontantChamp(double montant);
// Multiplied by 100, rounded half away from zero, divided by 100.
double arrondiAuCentime(double montant);
// The sum of the bases, rounded to the cent once.
double totalBasesHt(const QList<AchatLigneTvaRequest>& lignes);
// base × rate ÷ 100 rounded to the cent, in that order.
double tvaAutoCalculee(double base, double taux);
double totalTvaAffichee(const QList<AchatLigneTvaRequest>& lignes);
// Only the standard regime's VAT is expected in the TTC.
double totalTvaStandard(const QList<AchatLigneTvaRequest>& lignes);
// The sentences saying where the bases, VAT and TTC (or the typed HT) disagree by more than a
// cent; none when they agree.
std::optional<QString> coherenceWarningClient(const QList<AchatLigneTvaRequest>& lignes, double ht,
                                              double ttc);

QDate premierDuMois(const QDate& date);
// "février 2026".
QString libelleMois(const QDate& date);
// "janvier" … "décembre" (1 to 12, clamped).
QString nomMois(int mois);

// A stored amount (the server's decimal text) as a number; 0 when unreadable.
double montantEnregistre(const QString& texte);
// A stored rate written as the reference writes its rates: 20 → "20", 5.5 → "5.5", 8.25 → "8.25".
QString formatTauxReferentiel(double taux);
// The first rate of the reference (territories, then rates, in order) whose VAT on `ht` is within a
// cent of `tva`; none without a reference or when `ht` is not above 0.
std::optional<QString> tauxImplicite(const std::optional<TauxTvaReferentiel>& referentiel, double ht,
                                     double tva);
// "5.5" → "5,5 %".
QString libelleTaux(const QString& taux);
std::optional<AchatRegimeTva> achatRegimeTvaFromWire(const QString& code);

// What an amount field shows after an edit: the new text without blanks and "€" when it is digits
// with at most one separator and two decimals, else the previous text.
struct MontantEdition {
    QString texte;
    bool curseurAuBout = false;  // characters were removed: the caret goes to the end
};
MontantEdition filterMontantSaisi(const QString& ancien, const QString& nouveau);
// The new text without blanks and "€", or none when it is refused.
std::optional<QString> montantSaisiNettoye(const QString& nouveau);

}  // namespace tavik::achats
