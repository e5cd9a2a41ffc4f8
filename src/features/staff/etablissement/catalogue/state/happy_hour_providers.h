#pragma once

// The current restaurant's happy-hour rules and its tables with their happy-hour flag, fetched
// again when the restaurant changes; empty without a restaurant, nothing asked.

#include "core/models/table_entity.h"
#include "features/staff/etablissement/catalogue/models/happy_hour.h"
#include "platform/state/state.h"

#include <QList>

namespace tavik::etablissement {

extern const FutureProvider<QList<HappyHour>> happyHourListProvider;
extern const FutureProvider<QList<TableEntity>> happyHourTablesProvider;

}  // namespace tavik::etablissement
