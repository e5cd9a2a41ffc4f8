#include "app/routes/area_tables.h"

#include "app/areas/publisher_routes.h"
#include "app/areas/staff_routes.h"
#include "features/admin/shell/pages/admin_shell_page.h"
#include "features/onboarding/pages/onboarding_flow_page.h"
#include "features/staff/cfd/pages/cfd_page.h"
#include "features/staff/shell/pages/staff_shell_page.h"
#include "router/app_router.h"

namespace tavik {

const AreaTables& builtInAreaTables() {
    static const AreaTables tables{
        .staffShell = [](AppRouter& app, QWidget* navigator) -> QWidget* {
            return new shell::StaffShellPage(*app.scope(), navigator);
        },
        .staffRoutes = &staffRoutes,
        .adminShell = [](AppRouter& app, QWidget* navigator) -> QWidget* {
            return new admin::AdminShellPage(*app.scope(), navigator);
        },
        .publisherRoutes = &publisherRoutes,
        .onboardingPage = [](AppRouter& app) -> QWidget* {
            return new onboarding::OnboardingFlowPage(*app.scope());
        },
        .cfdPage = [](AppRouter& app) -> QWidget* { return new cfd::CfdPage(*app.scope()); },
    };
    return tables;
}

}  // namespace tavik
