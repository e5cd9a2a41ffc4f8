#pragma once

#include "platform/routing/route_entry.h"
#include "router/route_args.h"

#include <vector>

namespace tavik {

class AppRouter;

// The application's route table, in matching order: the top-level entries, the guests' pages
// (guestRoutes), the staff (with its settings shell) and publisher shells. Guards read the
// providers through `app`.
std::vector<RouteEntry> appRoutes(AppRouter& app);

}  // namespace tavik
