#pragma once

#include "platform/routing/route_entry.h"

#include <vector>

namespace tavik {

class AppRouter;

// The staff's pages, inside their shell ("/staff…"), in matching order: its landing and group
// pages, then each area's table as the sidebar lists them (purchases, professional customers,
// stocks, sales, establishment, accounting, the floor), the offline queue, the settings' shell,
// help and the information pages.
std::vector<RouteEntry> staffRoutes(AppRouter& app);

}  // namespace tavik
