#pragma once

#include "platform/routing/route_entry.h"

#include <vector>

namespace tavik {

class AppRouter;

// The purchases: suppliers, purchase orders, purchase invoices and credit notes, received
// e-invoices and the payment schedule ("/staff/achats…"), in matching order.
std::vector<RouteEntry> achatsRoutes(AppRouter& app);

}  // namespace tavik
