#pragma once

#include "platform/routing/route_entry.h"

#include <vector>

namespace tavik {

class AppRouter;

// The establishment: QR codes, employees and terminals, the catalogue and its happy hours, the
// tables and counters ("/staff/etablissement…"), in matching order.
std::vector<RouteEntry> etablissementRoutes(AppRouter& app);

}  // namespace tavik
