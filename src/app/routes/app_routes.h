#pragma once

#include "platform/routing/route_entry.h"
#include "router/route_args.h"

#include <vector>

namespace tavik {

class AppRouter;

// The application's route table, in matching order: the sign-in and onboarding entries, the guests'
// pages (guestRoutes), the staff's shell (staffRoutes, which joins each area's table) and the
// publisher's (publisherRoutes), then the kitchen's and the customer display's own addresses.
// Guards read the providers through `app`.
std::vector<RouteEntry> appRoutes(AppRouter& app);

}  // namespace tavik
