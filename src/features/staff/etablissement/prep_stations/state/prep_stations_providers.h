#pragma once

// The current restaurant's preparation stations, in the server's order; an empty list without a
// restaurant. Every screen that changes a station invalidates it.

#include "features/staff/etablissement/prep_stations/models/prep_station.h"
#include "platform/state/state.h"

namespace tavik::etablissement {

extern const FutureProvider<QList<PrepStation>> prepStationsListProvider;

}  // namespace tavik::etablissement
