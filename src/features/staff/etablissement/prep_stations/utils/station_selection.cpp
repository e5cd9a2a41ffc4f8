/*
 * Pure functions over id lists: each builds its result from its arguments and leaves the caller's
 * lists untouched.
 */
#include "features/staff/etablissement/prep_stations/utils/station_selection.h"

#include <QHash>

namespace tavik::etablissement {

QStringList toggledStationId(QStringList selection, const QString& id) {
    if (selection.contains(id)) {
        // Drops repeats too: toggling "a" in [a, b, a] gives [b].
        selection.removeAll(id);
    } else {
        selection.append(id);
    }
    return selection;
}

QStringList stationIdsStillListed(const QStringList& ids, const QList<PrepStation>& stations) {
    QStringList kept;
    for (const QString& id : ids) {
        for (const PrepStation& station : stations) {
            if (station.id == id) {
                kept << id;
                // Stops at the first match, so two stations sharing an id keep it once; an id
                // repeated in ids stays repeated.
                break;
            }
        }
    }
    return kept;
}

QString stationNamesText(const QStringList& ids, const QList<PrepStation>& stations) {
    QHash<QString, QString> names;
    for (const PrepStation& station : stations) {
        names.insert(station.id, station.nom);
    }
    QStringList shown;
    for (const QString& id : ids) {
        // Tests for the key, not the name: a station with an empty name still takes its place
        // between the commas.
        if (names.contains(id)) {
            shown << names.value(id);
        }
    }
    return shown.join(QStringLiteral(", "));
}

}  // namespace tavik::etablissement
