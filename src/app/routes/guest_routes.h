#pragma once

#include "platform/routing/route_entry.h"

#include <vector>

namespace tavik {

class AppRouter;

// The guests' pages, declared once for both programs, in matching order: the customer shell
// ("/client…"), then the public booking with its confirmation and card-hold link. The desktop's
// table places them among its own entries; the web program's table is these alone.
std::vector<RouteEntry> guestRoutes(AppRouter& app);

}  // namespace tavik
