/*
 * Counts back from a given moment to list closed months and quarters, each as a French label
 * paired with a key. The moment is first turned into a local calendar day by jourCa3, so the
 * period changes at local midnight. The lists and the defaults use the same key builders and start
 * from the same previous period, so a default key equals the value of the first option in the
 * matching list. No state is kept besides the two constant name tables.
 */
#include "features/staff/comptabilite/utils/ca3_periode_options.h"

#include <QDate>

#include <array>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// Indexed by month number minus one, with no bounds check: callers must pass 1 to 12.
const std::array<QString, 12> kMoisCa3{u"Janvier"_s,   u"Février"_s, u"Mars"_s,     u"Avril"_s,
                                       u"Mai"_s,       u"Juin"_s,    u"Juillet"_s,  u"Août"_s,
                                       u"Septembre"_s, u"Octobre"_s, u"Novembre"_s, u"Décembre"_s};
const std::array<QString, 4> kTrimestresCa3{u"janv. – mars"_s, u"avr. – juin"_s, u"juil. – sept."_s,
                                            u"oct. – déc."_s};

QDate jourCa3(const QDateTime& maintenant) {
    return maintenant.toLocalTime().date();
}

}  // namespace

QString ca3LibelleMois(int annee, int mois) {
    return kMoisCa3[mois - 1] + u' ' + QString::number(annee);
}

QString ca3PeriodeValue(int annee, int mois) {
    return u"%1-%2"_s.arg(annee, 4, 10, QLatin1Char('0')).arg(mois, 2, 10, QLatin1Char('0'));
}

QString ca3TrimestreValue(int annee, int trimestre) {
    return u"%1-T%2"_s.arg(annee, 4, 10, QLatin1Char('0')).arg(trimestre);
}

QList<Ca3PeriodeOption> ca3PeriodeOptions(const QDateTime& maintenant) {
    const QDate jour = jourCa3(maintenant);
    // Anchoring on the first keeps addMonths from clamping the day in shorter months, and it
    // carries the year: from January 2026, one month back is December 2025.
    const QDate premierDuMois(jour.year(), jour.month(), 1);
    QList<Ca3PeriodeOption> options;
    for (int i = 1; i <= 12; ++i) {
        const QDate mois = premierDuMois.addMonths(-i);
        options.append(
            {ca3LibelleMois(mois.year(), mois.month()), ca3PeriodeValue(mois.year(), mois.month())});
    }
    return options;
}

QList<Ca3PeriodeOption> ca3PeriodeTrimestreOptions(const QDateTime& maintenant) {
    const QDate jour = jourCa3(maintenant);
    int annee = jour.year();
    int trimestre = (jour.month() - 1) / 3 + 1;
    QList<Ca3PeriodeOption> options;
    // The step back comes before the append, which leaves the running quarter out. On 15 February
    // 2026 the count starts at quarter 1, so the first entry is T4 2025 and the eighth is T1 2024.
    for (int i = 0; i < 8; ++i) {
        if (trimestre == 1) {
            annee -= 1;
            trimestre = 4;
        } else {
            trimestre -= 1;
        }
        options.append({u"T%1 %2 (%3)"_s.arg(trimestre).arg(annee).arg(kTrimestresCa3[trimestre - 1]),
                        ca3TrimestreValue(annee, trimestre)});
    }
    return options;
}

QString defaultCa3Periode(const QDateTime& maintenant) {
    const QDate jour = jourCa3(maintenant);
    const QDate precedent = QDate(jour.year(), jour.month(), 1).addMonths(-1);
    return ca3PeriodeValue(precedent.year(), precedent.month());
}

QString defaultCa3PeriodeTrimestre(const QDateTime& maintenant) {
    const QDate jour = jourCa3(maintenant);
    // The number of quarters completed this year is also the number of the previous quarter: May
    // gives 4 / 3 = 1, so T1. January to March give 0, which stands for T4 of the year before.
    const int passes = (jour.month() - 1) / 3;
    return passes != 0 ? ca3TrimestreValue(jour.year(), passes) : ca3TrimestreValue(jour.year() - 1, 4);
}

}  // namespace tavik::comptabilite
