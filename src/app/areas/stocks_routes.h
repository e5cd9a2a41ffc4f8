#pragma once

#include "platform/routing/route_entry.h"

#include <vector>

namespace tavik {

class AppRouter;

// The stocks: inventory articles, movements, goods receipts of an order or an e-invoice, the
// stock dashboard and the stock-takes ("/staff/stocks…"), in matching order.
std::vector<RouteEntry> stocksRoutes(AppRouter& app);

}  // namespace tavik
