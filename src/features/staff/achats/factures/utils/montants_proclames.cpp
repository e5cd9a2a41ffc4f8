/*
 * Reads typed and stored amounts, totals VAT lines and words the gaps between those totals and the
 * declared ones. Typed text meets two levels of strictness: filterMontantSaisi lets a half-typed
 * amount such as "12," or an empty field stand, while parseMontantSaisi needs at least one digit
 * before it gives a number. Amounts are doubles, brought back to whole cents after each sum and
 * before a gap is judged. The functions keep no state between calls; the two patterns and the
 * month names are constants.
 */
#include "features/staff/achats/factures/utils/montants_proclames.h"

#include "core/utils/money.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tavik::achats {

namespace {

const QRegularExpression& nombreDecimal() {
    static const QRegularExpression pattern(u"^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"_s);
    return pattern;
}

// Each part is optional, so the field can be emptied or hold "," or "12," while the user is still
// typing. A sign, an exponent or a third decimal is refused.
const QRegularExpression& montantAutorise() {
    static const QRegularExpression pattern(u"^[0-9]*([.,][0-9]{0,2})?$"_s);
    return pattern;
}

// isSpace also covers the no-break spaces that French number formatting puts between thousands and
// before the euro sign.
QString sansEspacesNiEuro(const QString& texte) {
    QString out;
    out.reserve(texte.size());
    for (const QChar ch : texte) {
        if (!ch.isSpace() && ch != u'€') {
            out.append(ch);
        }
    }
    return out;
}

}  // namespace

std::optional<double> parseMontantSaisi(const QString& texte) {
    const QString trimmed = texte.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    QString reste = sansEspacesNiEuro(trimmed);
    // With both separators present, "1.234,50" becomes "1.234.50", which the pattern refuses
    // rather than guessing which one groups thousands.
    reste.replace(u',', u'.');
    if (reste.isEmpty() || !nombreDecimal().match(reste).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = reste.toDouble(&ok);
    // "1e999" passes the pattern but overflows a double, so it ends here as no amount.
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

QString formatMontantChamp(double montant) {
    return QString::number(montant, 'f', 2).replace(u'.', u',');
}

double arrondiAuCentime(double montant) {
    return round2HalfAwayFromZero(montant);
}

// Rounding once at the end matters: three bases of 0.333 give 1.00, where rounding each line first
// would give 0.99.
double totalBasesHt(const QList<AchatLigneTvaRequest>& lignes) {
    double total = 0.0;
    for (const AchatLigneTvaRequest& ligne : lignes) {
        total += ligne.baseHt;
    }
    return arrondiAuCentime(total);
}

// The steps are kept apart because each one rounds in doubles, and merging them could tip a half
// cent the other way. 33.33 at 20 goes 666.6, 6.666, 666.6, 667, then 6.67.
double tvaAutoCalculee(double base, double taux) {
    double x = base * taux;
    x = x / 100.0;
    x = x * 100.0;
    x = x < 0 ? -std::round(-x) : std::round(x);
    return x / 100.0;
}

double totalTvaAffichee(const QList<AchatLigneTvaRequest>& lignes) {
    double total = 0.0;
    for (const AchatLigneTvaRequest& ligne : lignes) {
        total += ligne.montantTva;
    }
    return arrondiAuCentime(total);
}

// With 20.00 on a standard line and 5.00 on a line of another regime, this gives 20.00 and
// totalTvaAffichee gives 25.00.
double totalTvaStandard(const QList<AchatLigneTvaRequest>& lignes) {
    double total = 0.0;
    for (const AchatLigneTvaRequest& ligne : lignes) {
        if (ligne.regime == AchatRegimeTva::standard) {
            total += ligne.montantTva;
        }
    }
    return arrondiAuCentime(total);
}

std::optional<QString> coherenceWarningClient(const QList<AchatLigneTvaRequest>& lignes, double ht,
                                              double ttc) {
    const double bases = totalBasesHt(lignes);
    const double tva = totalTvaStandard(lignes);
    QStringList phrases;
    // Rounding the gap first removes binary noise, so a gap of exactly one cent stays tolerated.
    // Bases of 100 and VAT of 20 against a TTC of 120.05 give -0.05: negative means the lines fall
    // short.
    const double ecartTtc = arrondiAuCentime(bases + tva - ttc);
    if (std::abs(ecartTtc) > 0.01) {
        phrases << u"Σ bases HT ("_s + formatMontantChamp(bases) + u" €) + Σ TVA ("_s +
                       formatMontantChamp(tva) + u" €) = "_s +
                       formatMontantChamp(arrondiAuCentime(bases + tva)) + u" € ≠ TTC saisi ("_s +
                       formatMontantChamp(ttc) + u" €) : écart de "_s + formatMontantChamp(ecartTtc) +
                       u" €."_s;
    }
    const double ecartHt = arrondiAuCentime(bases - ht);
    if (std::abs(ecartHt) > 0.01) {
        phrases << u"Σ bases HT des lignes ("_s + formatMontantChamp(bases) + u" €) ≠ montant HT saisi ("_s +
                       formatMontantChamp(ht) + u" €) : écart de "_s + formatMontantChamp(ecartHt) + u" €."_s;
    }
    if (phrases.isEmpty()) {
        return std::nullopt;
    }
    return phrases.join(u' ') +
           u" Vérifiez la saisie par rapport à la facture papier — la facture sera enregistrée telle que saisie."_s;
}

QDate premierDuMois(const QDate& date) {
    return QDate(date.year(), date.month(), 1);
}

QString nomMois(int mois) {
    static const char16_t* const noms[] = {u"janvier",   u"février", u"mars",     u"avril",
                                           u"mai",       u"juin",    u"juillet",  u"août",
                                           u"septembre", u"octobre", u"novembre", u"décembre"};
    // The clamp keeps the index inside the array: 0 reads as "janvier" and 13 as "décembre".
    return QString::fromUtf16(noms[std::clamp(mois, 1, 12) - 1]);
}

QString libelleMois(const QDate& date) {
    return nomMois(date.month()) + u' ' + QString::number(date.year());
}

// Only a decimal point is read here: "12.50" gives 12.5, while "12,50" gives 0.
double montantEnregistre(const QString& texte) {
    bool ok = false;
    const double value = texte.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString formatTauxReferentiel(double taux) {
    QString texte = QString::number(taux, 'f', 2);
    // ".00" must be tested before the single zero, otherwise "20.00" would lose one digit and
    // become "20.0".
    if (texte.endsWith(u".00"_s)) {
        texte.chop(3);
    } else if (texte.endsWith(u'0')) {
        texte.chop(1);
    }
    return texte;
}

std::optional<QString> tauxImplicite(const std::optional<TauxTvaReferentiel>& referentiel, double ht,
                                     double tva) {
    // Written as a negation so that a NaN is refused along with zero and negative amounts.
    if (!referentiel || !(ht > 0)) {
        return std::nullopt;
    }
    // In whole cents: in doubles, 20 % of 100 against 20.01 differs by a hair more than 0.01.
    const qint64 tvaCentimes = centsHalfAwayFromZero(tva);
    for (const TauxTvaTerritoire& territoire : referentiel->territoires) {
        for (const QString& texte : territoire.taux) {
            bool ok = false;
            const double taux = texte.toDouble(&ok);
            if (!ok) {
                continue;
            }
            const qint64 calcule = centsHalfAwayFromZero(taux * ht / 100.0);
            // On small amounts several rates fit: with 0.10 HT and 0.01 of VAT, 20 (2 cents) and
            // 10 (1 cent) are both within a cent, so the reference's order decides.
            if (std::abs(calcule - tvaCentimes) <= 1) {
                return texte;
            }
        }
    }
    return std::nullopt;
}

QString libelleTaux(const QString& taux) {
    return QString(taux).replace(u'.', u',') + u" %"_s;
}

std::optional<AchatRegimeTva> achatRegimeTvaFromWire(const QString& code) {
    return enumFromWire(kAchatRegimeTvaWire, QStringView(code));
}

std::optional<QString> montantSaisiNettoye(const QString& nouveau) {
    const QString nettoye = sansEspacesNiEuro(nouveau);
    if (!montantAutorise().match(nettoye).hasMatch()) {
        return std::nullopt;
    }
    return nettoye;
}

// From "12,5", an edit to "12,5 €" gives "12,5" with the caret sent to the end, while "12,555" is
// refused and gives back "12,5" with the caret flag off.
MontantEdition filterMontantSaisi(const QString& ancien, const QString& nouveau) {
    const std::optional<QString> nettoye = montantSaisiNettoye(nouveau);
    if (!nettoye) {
        return {ancien, false};
    }
    return {*nettoye, *nettoye != nouveau};
}

}  // namespace tavik::achats
