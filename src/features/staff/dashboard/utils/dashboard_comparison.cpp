/*
 * Finds the year-earlier range to compare a period with and words the change between two figures.
 * `plageN1` cuts a range at the current day before shifting both ends through `moinsUnAn`, so the
 * two periods cover the same stretch of the year. `libelleVariation` rounds the difference first
 * and takes both the arrow and the digits from that rounded value, so they cannot contradict each
 * other. The functions share no state; the current time comes in as an argument.
 */
#include "features/staff/dashboard/utils/dashboard_comparison.h"

#include "core/utils/money.h"

#include <cmath>

namespace tavik::dashboard {

QString toString(ModeComparaison value) {
    return value == ModeComparaison::pourcentage ? QStringLiteral("ModeComparaison.pourcentage")
                                                 : QStringLiteral("ModeComparaison.valeur");
}

QString toString(UniteIndicateur value) {
    return value == UniteIndicateur::entier ? QStringLiteral("UniteIndicateur.entier")
                                            : QStringLiteral("UniteIndicateur.montant");
}

QString toString(SensVariation value) {
    switch (value) {
        case SensVariation::hausse:
            return QStringLiteral("SensVariation.hausse");
        case SensVariation::baisse:
            return QStringLiteral("SensVariation.baisse");
        case SensVariation::egalite:
            return QStringLiteral("SensVariation.egalite");
        case SensVariation::indisponible:
            break;
    }
    // Reached by `indisponible` through its `break`. The switch has no default, so a compiler can
    // point out an enumerator added later.
    return QStringLiteral("SensVariation.indisponible");
}

QString toString(FormePaiement value) {
    switch (value) {
        case FormePaiement::camembert:
            return QStringLiteral("FormePaiement.camembert");
        case FormePaiement::detail:
            return QStringLiteral("FormePaiement.detail");
        case FormePaiement::evolution:
            break;
    }
    return QStringLiteral("FormePaiement.evolution");
}

QString LibelleVariation::texteComplet() const {
    return reference ? texte + u' ' + *reference : texte;
}

QString LibelleVariation::toString() const {
    // The namespace has to be written out: inside the struct, plain `toString` finds this member,
    // which hides the free functions.
    return QStringLiteral("LibelleVariation(") + texteComplet() + QStringLiteral(", ") +
           dashboard::toString(sens) + u')';
}

QDate moinsUnAn(const QDate& day) {
    const int year = day.year() - 1;
    // The first of a month exists in every year, so its length can be asked before the day is
    // chosen: 29/02/2024 looks at February 2023, 28 days long, and gives 28/02/2023.
    const int dayOfMonth = std::min(day.day(), QDate(year, day.month(), 1).daysInMonth());
    return QDate(year, day.month(), dayOfMonth);
}

std::optional<PlageJours> plageN1(const PlageJours& range, const QDateTime& now) {
    const QDate start = range.premier;
    QDate end = range.dernier;
    const QDate today = jourReference(now, ConventionJournee::commerciale6h);
    if (end > today) {
        end = today;
    }
    if (end < start) {
        return std::nullopt;
    }
    const QDate endN1 = moinsUnAn(end);
    // 01/03/2025 to 31/03/2025 seen on 10/03/2025 gives 01/03/2024 to 10/03/2024. For 01/01/2024
    // to 01/01/2025 the earlier end falls on the start itself, a shared day, so there is no
    // comparison.
    if (endN1 < start) {
        return PlageJours{moinsUnAn(start), endN1};
    }
    return std::nullopt;
}

double arrondiDashboard(int decimals, double value) {
    const double read = toFixedHalfAwayFromZero(value, decimals).toDouble();
    // A small negative such as -0.004 at two decimals can read back as -0.0, which equals 0.0;
    // returning the literal drops the sign.
    return read == 0.0 ? 0.0 : read;
}

namespace {

SensVariation sensOfDashboardDifference(double rounded) {
    if (rounded > 0) {
        return SensVariation::hausse;
    }
    return rounded < 0 ? SensVariation::baisse : SensVariation::egalite;
}

QString flecheDashboard(SensVariation sens) {
    switch (sens) {
        case SensVariation::hausse:
            return QStringLiteral("↑ ");
        case SensVariation::baisse:
            return QStringLiteral("↓ ");
        default:
            return QStringLiteral("= ");
    }
}

LibelleVariation variationIndisponible() {
    return {.texte = QStringLiteral("—"), .reference = std::nullopt, .sens = SensVariation::indisponible};
}

}  // namespace

LibelleVariation libelleVariation(int annee, ModeComparaison mode, std::optional<double> previous,
                                  UniteIndicateur unite, double current) {
    if (!previous) {
        return variationIndisponible();
    }
    const QString reference = QStringLiteral("par rapport à ") + QString::number(annee);
    if (mode == ModeComparaison::pourcentage) {
        // Zero cannot be the divisor of a percentage. In value mode it is an ordinary figure and
        // goes on to a plain difference.
        if (*previous == 0) {
            return variationIndisponible();
        }
        // 80 then 100 gives 25.0 and "↑ 25,0%". 1000 then 1000.4 gives 0.04, rounded to 0.0, so it
        // reads "= 0,0%" and not as a rise.
        const double r = arrondiDashboard(1, (current - *previous) / *previous * 100);
        const SensVariation sens = sensOfDashboardDifference(r);
        const QString number = toFixedHalfAwayFromZero(r, 1).replace(u'.', u',');
        return {.texte = flecheDashboard(sens) + number + u'%', .reference = reference, .sens = sens};
    }
    if (unite == UniteIndicateur::entier) {
        const double d = std::round(current - *previous);  // halves away from zero
        const double whole = d == 0.0 ? 0.0 : d;
        const SensVariation sens = sensOfDashboardDifference(whole);
        return {.texte = flecheDashboard(sens) + QString::number(static_cast<qint64>(whole)),
                .reference = reference,
                .sens = sens};
    }
    const double r = arrondiDashboard(2, current - *previous);
    const SensVariation sens = sensOfDashboardDifference(r);
    return {
        .texte = flecheDashboard(sens) + formatPriceDoubleToFrench(r), .reference = reference, .sens = sens};
}

}  // namespace tavik::dashboard
