#pragma once

#include "platform/routing/route_entry.h"

#include <vector>

namespace tavik {

class AppRouter;

// The staff's settings pages, under their shell ("/staff/parametres…"), its first entry sending to
// the restaurant's information.
std::vector<RouteEntry> settingsRoutes(AppRouter& app);

}  // namespace tavik
