/*
 * Offers the periods of a fiscal year and turns the chosen key into server days and a file name
 * suffix. fecPeriodeOptions builds the list, periodeRetenue checks a key against it, then
 * bornesPeriode and suffixeFichier translate the key. The fiscal year keeps its dates as text, and
 * they are parsed again at each use, so the functions that compare or label them can throw
 * ExerciceDateError.
 */
#include "features/staff/comptabilite/utils/export_periode_options.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

QDate premierDuMois(const QDate& jour) {
    return QDate(jour.year(), jour.month(), 1);
}

// Both ends count as inside the fiscal year. Either date may throw if its text is malformed.
bool contient(const FecExercice& exercice, const QDate& jour) {
    return dateDebutJour(exercice) <= jour && dateFinJour(exercice) >= jour;
}

}  // namespace

QDate jourExercice(const QString& texte) {
    const QStringList parts = texte.split(u'-');
    // Pieces after the third are ignored, but the third must be a whole number: "2025-01-01T00:00"
    // fails because "01T00:00" is not one.
    if (parts.size() < 3) {
        throw ExerciceDateError("expected a year-month-day date, got \"" + texte.toStdString() + '"');
    }
    int valeurs[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool lu = false;
        // Trimming and integer reading accept unpadded or spaced pieces, such as "2025-1- 5".
        valeurs[i] = parts[i].trimmed().toInt(&lu);
        if (!lu) {
            throw ExerciceDateError("expected a year-month-day date, got \"" + texte.toStdString() + '"');
        }
    }
    const QDate jour(valeurs[0], valeurs[1], valeurs[2]);
    // Three integers may still name no day, such as 2025-02-30; the exception is the same, with
    // another message.
    if (!jour.isValid()) {
        throw ExerciceDateError("no such day: \"" + texte.toStdString() + '"');
    }
    return jour;
}

QDate dateDebutJour(const FecExercice& exercice) {
    return jourExercice(exercice.dateDebut);
}

QDate dateFinJour(const FecExercice& exercice) {
    return jourExercice(exercice.dateFin);
}

QString libelleExercice(const FecExercice& exercice) {
    const int debut = dateDebutJour(exercice).year();
    const int fin = dateFinJour(exercice).year();
    return debut == fin ? u"Exercice %1"_s.arg(debut) : u"Exercice %1-%2"_s.arg(debut).arg(fin);
}

QString suffixeFichier(const FecExercice& exercice, const QString& periode) {
    // A month key is returned before the fiscal year's dates are read, so this path cannot throw
    // ExerciceDateError.
    if (periode != QStringView(kPeriodeExercice)) {
        return periode;
    }
    const int debut = dateDebutJour(exercice).year();
    const int fin = dateFinJour(exercice).year();
    return debut == fin ? u"exercice-%1"_s.arg(debut) : u"exercice-%1-%2"_s.arg(debut).arg(fin);
}

QList<Ca3PeriodeOption> fecPeriodeOptions(const FecExercice& exercice, const QDateTime& maintenant) {
    // All three dates are brought to the first of their month, so the loop compares whole months
    // and each step back lands on a first. For a 2025 calendar year seen on 10 March 2025, it
    // lists March, February and January. A fiscal year that begins in a later month gets the
    // whole-year entry alone.
    const QDate debut = premierDuMois(dateDebutJour(exercice));
    const QDate fin = premierDuMois(dateFinJour(exercice));
    const QDate courant = premierDuMois(maintenant.toLocalTime().date());
    QList<Ca3PeriodeOption> options{{u"Tout l'exercice"_s, QString::fromUtf16(kPeriodeExercice)}};
    // A fiscal year still running offers the current month, unfinished.
    for (QDate mois = fin < courant ? fin : courant; mois >= debut; mois = mois.addMonths(-1)) {
        options.append(
            {ca3LibelleMois(mois.year(), mois.month()), ca3PeriodeValue(mois.year(), mois.month())});
    }
    return options;
}

QPair<QString, QString> bornesMois(const QString& mois) {
    const QStringList parts = mois.split(u'-');
    // value() gives an empty text for a missing piece, where indexing would run out of range.
    const QString annee = parts.value(0);
    const QString numero = parts.value(1);
    const QDate premier(annee.toInt(), numero.toInt(), 1);
    const int jours = premier.isValid() ? premier.daysInMonth() : 0;
    return {annee + u'-' + numero + u"-01"_s,
            annee + u'-' + numero + u'-' + u"%1"_s.arg(jours, 2, 10, QLatin1Char('0'))};
}

QPair<QString, QString> bornesPeriode(const FecExercice& exercice, const QString& periode) {
    if (periode == QStringView(kPeriodeExercice)) {
        // The fiscal year's texts go out as they are, without being parsed or checked.
        return {exercice.dateDebut, exercice.dateFin};
    }
    return bornesMois(periode);
}

// Lets a key chosen for one fiscal year be tried on another: "2025-03" falls back to the whole
// year when the new one doesn't contain March 2025 or that month has not begun.
QString periodeRetenue(const FecExercice& exercice, const QString& periode, const QDateTime& maintenant) {
    for (const Ca3PeriodeOption& option : fecPeriodeOptions(exercice, maintenant)) {
        if (option.value == periode) {
            return periode;
        }
    }
    return QString::fromUtf16(kPeriodeExercice);
}

std::optional<FecExercice> exerciceParDefaut(const QList<FecExercice>& exercices,
                                             const QDateTime& maintenant) {
    if (exercices.isEmpty()) {
        return std::nullopt;
    }
    const QDate aujourdHui = maintenant.toLocalTime().date();
    // The order of the references decides: last month is tried on the whole list before today is.
    // On 10 January 2026, with calendar years 2025 and 2026, the first reference is 1 December
    // 2025, so 2025 is chosen although today falls in 2026. If fiscal years overlap, the earlier
    // one in the list wins.
    for (const QDate& reference : {premierDuMois(aujourdHui).addMonths(-1), aujourdHui}) {
        for (const FecExercice& exercice : exercices) {
            if (contient(exercice, reference)) {
                return exercice;
            }
        }
    }
    return exercices.first();
}

}  // namespace tavik::comptabilite
