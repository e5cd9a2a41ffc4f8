#pragma once

#include "platform/routing/route_entry.h"

#include <vector>

namespace tavik {

class AppRouter;

// The sales: Z reports, bill tickets, refunds, discounts, the staff's tips and the till sessions
// ("/staff/ventes…"), in matching order.
std::vector<RouteEntry> ventesRoutes(AppRouter& app);

}  // namespace tavik
