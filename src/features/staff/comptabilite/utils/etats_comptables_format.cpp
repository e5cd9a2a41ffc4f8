/*
 * Turns dates and amounts of the accounting statements into French text, and reads ledger bounds
 * back into dates. The two directions treat odd input differently: formatDateIsoFr hands the text
 * back for display, while parseBorneGrandLivre returns nothing so that the caller can tell there
 * is no bound.
 */
#include "features/staff/comptabilite/utils/etats_comptables_format.h"

#include "core/utils/business_day.h"
#include "core/utils/money.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

PeriodeEtats periodeEtatsParDefaut(const QDateTime& maintenant) {
    const PlageJours mois =
        joursDuPreset(PresetPlage::ceMoisCi, maintenant.toLocalTime(), ConventionJournee::civileMinuit);
    return {mois.premier, mois.dernier};
}

QString montantEtatFr(double montant) {
    return formatCentimesEuros(centsHalfAwayFromZero(montant)) + QChar(0x00A0) + QChar(0x20AC);
}

QString formatDateIsoFr(const QString& date) {
    if (date.size() < 10) {
        return date;
    }
    // Cutting to ten characters drops the time of a timestamp: "2024-03-15T10:00:00" is read as
    // "2024-03-15".
    const QStringList pieces = date.left(10).split(u'-');
    if (pieces.size() != 3 || pieces[0].size() != 4 || pieces[1].size() != 2 || pieces[2].size() != 2) {
        return date;
    }
    bool entier = false;
    // One conversion of the eight joined characters checks the three pieces together; the number
    // itself is not used.
    QString(pieces[0] + pieces[1] + pieces[2]).toLongLong(&entier);
    if (!entier) {
        return date;
    }
    return pieces[2] + u'/' + pieces[1] + u'/' + pieces[0];
}

// Each side is formatted on its own, so an odd bound shows as written beside a well-formed one.
QString libellePeriodeIso(const QString& debut, const QString& fin) {
    return formatDateIsoFr(debut) + u" → "_s + formatDateIsoFr(fin);
}

std::optional<QDate> parseBorneGrandLivre(const std::optional<QString>& texte) {
    // Exactly ten characters are required, so a timestamp, which formatDateIsoFr accepts, is
    // refused here.
    if (!texte || texte->size() != 10) {
        return std::nullopt;
    }
    const QStringList pieces = texte->split(u'-');
    if (pieces.size() != 3) {
        return std::nullopt;
    }
    bool okAnnee = false;
    bool okMois = false;
    bool okJour = false;
    const int annee = pieces[0].toInt(&okAnnee);
    const int mois = pieces[1].toInt(&okMois);
    const int jour = pieces[2].toInt(&okJour);
    // The month must be checked before the date is built from it; the day is limited to 31
    // whatever the month, since the overflow is carried below.
    if (!okAnnee || !okMois || !okJour || mois < 1 || mois > 12 || jour < 1 || jour > 31) {
        return std::nullopt;
    }
    // QDate refuses 31 February: build the first of the month and move on by the days.
    return QDate(annee, mois, 1).addDays(jour - 1);
}

}  // namespace tavik::comptabilite
