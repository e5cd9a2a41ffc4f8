#pragma once

#include "platform/routing/route_entry.h"

#include <vector>

namespace tavik {

class AppRouter;

// The publisher's pages under its shell ("/admin…"): the back office for the team, the VAT books
// and their vault for the super-administrators.
std::vector<RouteEntry> publisherRoutes(AppRouter& app);

}  // namespace tavik
