#pragma once

// The establishment's locations as the tables screens read them: a restaurant's list and its
// statistics, and one location by id. Each entry lives while a screen watches it; invalidating it
// fetches it again.

#include "core/models/resto_table.h"
#include "features/staff/etablissement/tables_comptoirs/models/table_stats.h"
#include "platform/state/state.h"

namespace tavik::etablissement {

extern const FutureProviderFamily<QList<RestoTable>, QString> tablesByRestoProvider;
extern const FutureProviderFamily<TableStats, QString> tableStatsProvider;
extern const FutureProviderFamily<RestoTable, QString> tableDetailProvider;

}  // namespace tavik::etablissement
