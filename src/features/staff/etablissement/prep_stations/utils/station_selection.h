#pragma once

// The choice of stations a product keeps: ids in the order they were chosen.

#include "features/staff/etablissement/prep_stations/models/prep_station.h"

#include <QList>
#include <QStringList>

namespace tavik::etablissement {

// Without the id when it is there, else with it appended.
QStringList toggledStationId(QStringList selection, const QString& id);
// The ids that name a station of the list, in their order.
QStringList stationIdsStillListed(const QStringList& ids, const QList<PrepStation>& stations);
// The names of the ids found in the list, in the ids' order, joined by ", "; empty when none.
QString stationNamesText(const QStringList& ids, const QList<PrepStation>& stations);

}  // namespace tavik::etablissement
