/*
 * Lists the closed years an archive can cover and turns option values back into numbers. Each
 * reader answers none for a malformed or out-of-range text, so a caller tests one optional instead
 * of checking parts. The month and quarter readers share the splitting helper and differ in
 * separator and upper bound.
 */
#include "features/staff/comptabilite/archives/utils/archives_periode_options.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// Two integer parts around `separateur`, or none.
std::optional<std::pair<int, int>> deuxEntiers(const QString& valeur, const QString& separateur) {
    // A missing or repeated separator changes the count of parts: "2026-09-01" cut at "-" gives
    // three, so none.
    const QStringList parties = valeur.split(separateur);
    if (parties.size() != 2) {
        return std::nullopt;
    }
    bool premierOk = false;
    bool secondOk = false;
    const int premier = parties[0].toInt(&premierOk);
    const int second = parties[1].toInt(&secondOk);
    if (!premierOk || !secondOk) {
        return std::nullopt;
    }
    return std::pair{premier, second};
}

}  // namespace

QList<Ca3PeriodeOption> archiveAnneeOptions(const QDateTime& maintenant) {
    const int courante = maintenant.toLocalTime().date().year();
    QList<Ca3PeriodeOption> options;
    // Both limits apply: in 2026 the list runs from 2025 to 2021, in 2023 only from 2022 to 2020.
    for (int annee = courante - 1; annee >= courante - 5 && annee >= kPremiereAnneeArchivable; --annee) {
        options.append({u"Année "_s + QString::number(annee), QString::number(annee)});
    }
    return options;
}

std::optional<int> parseArchiveAnnee(const QString& valeur) {
    bool ok = false;
    const int annee = valeur.toInt(&ok);
    if (!ok || annee < kPremiereAnneeArchivable) {
        return std::nullopt;
    }
    return annee;
}

std::optional<ArchiveTrimestre> parseArchiveTrimestre(const QString& valeur) {
    // Cutting at "-T" leaves a month value such as "2026-09" in one piece, hence none.
    const auto parties = deuxEntiers(valeur, u"-T"_s);
    if (!parties || parties->second < 1 || parties->second > 4) {
        return std::nullopt;
    }
    return ArchiveTrimestre{.trimestre = parties->second, .annee = parties->first};
}

std::optional<ArchiveMois> parseArchiveMois(const QString& valeur) {
    const auto parties = deuxEntiers(valeur, u"-"_s);
    if (!parties || parties->second < 1 || parties->second > 12) {
        return std::nullopt;
    }
    return ArchiveMois{.mois = parties->second, .annee = parties->first};
}

}  // namespace tavik::comptabilite
