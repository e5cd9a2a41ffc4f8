#pragma once

#include "platform/routing/route_entry.h"

#include <vector>

namespace tavik {

class AppRouter;

// The professional customers: their accounts, aged balance, automatic reminders and issued
// e-invoices ("/staff/clients-pro…"), in matching order.
std::vector<RouteEntry> clientsProRoutes(AppRouter& app);

}  // namespace tavik
