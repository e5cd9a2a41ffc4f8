#pragma once

#include "platform/routing/route_entry.h"

#include <vector>

namespace tavik {

class AppRouter;

// The accounting: VAT returns and their history, sealed archives, the accounting export, the
// event journal, the chart of accounts, journals, balance and general ledger
// ("/staff/comptabilite…"), in matching order.
std::vector<RouteEntry> comptabiliteRoutes(AppRouter& app);

}  // namespace tavik
