#include "app/routes/app_routes.h"
#include "app/routes/guest_routes.h"

namespace tavik {

// In the browser the program holds the guests' pages only.
std::vector<RouteEntry> appRoutes(AppRouter& app) {
    return guestRoutes(app);
}

}  // namespace tavik
