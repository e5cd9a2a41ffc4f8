/*
 * Builds the staff shell as a column, the offline banner over the navigator, inside a
 * SideNavigationFrame that gets its sidebars from factories. Once built, it only passes changes
 * on: the frame tells the banner when the menu button shows, the sidebar state tells the frame
 * whether to expand, and the router's location decides whether the menu button is allowed.
 */
#include "features/staff/shell/pages/staff_shell_page.h"

#include "core/auth/app_lifecycle.h"
#include "core/permissions/current_permissions.h"
#include "features/staff/shell/state/staff_sidebar_notifier.h"
#include "features/staff/shell/widgets/offline_banner.h"
#include "features/staff/shell/widgets/staff_sidebar.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/widgets/navigation/side_navigation_frame.h"
#include "shared/widgets/navigation/slide_in_drawer.h"

#include <QVBoxLayout>

namespace tavik::shell {

bool isHamburgerFreeRoute(const QString& path) {
    return path == RouteNames::staffExploitationAdditionNarrow;
}

StaffShellPage::StaffShellPage(Scope scope, QWidget* navigator, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("StaffShellPage"));
    // Kept alive while the shell shows: the permission set follows the user and establishment,
    // and a terminal's operator is checked again when the application comes back to the front.
    (void)scope_.read(permissionsBootstrapListenerProvider);
    (void)scope_.read(appLifecycleObserverProvider);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("staffShellContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* banner = new OfflineBanner(scope_, content);
    column->addWidget(banner);
    // The stretch of 1 gives the navigator the height the banner leaves, which is all of it while
    // the banner is hidden.
    column->addWidget(navigator, 1);

    SideNavigationFrame::Panels panels;
    // The factories capture the scope by value, so they do not reach back into this page. The
    // desktop sidebar gets an empty close callback, the drawer the one the frame hands over.
    panels.desktop = [scope](SidebarWidthAnimation*, QWidget* parent) -> QWidget* {
        return new StaffSidebar(scope, false, {}, parent);
    };
    panels.drawer = [scope](std::function<void()> close, QWidget* parent) -> QWidget* {
        return new StaffSidebar(scope, true, std::move(close), parent);
    };
    panels.isExpanded = [scope] { return scope.read(staffSidebarExpandedProvider).isExpanded; };
    frame_ = new SideNavigationFrame(content, std::move(panels), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);

    connect(frame_, &SideNavigationFrame::menuButtonShownChanged, banner,
            &OfflineBanner::setClearOfMenuButton);
    // Later toggles arrive here; isExpanded above lets the frame ask for the value itself.
    scope_.listen(staffSidebarExpandedProvider, this,
                  [this](const SidebarState& state) { frame_->followExpanded(state.isExpanded); });
    Router* router = &scope_.read(appRouterProvider)->router();
    connect(router, &Router::locationChanged, this, &StaffShellPage::followLocation);
    // The signal reports changes, so the location already open is applied once by hand.
    followLocation();
}

void StaffShellPage::followLocation() {
    const RouteState* state = scope_.read(appRouterProvider)->router().currentState();
    // Without a current route the button stays allowed, so the sidebar can still be reached.
    frame_->setMenuButtonAllowed(!state || !isHamburgerFreeRoute(state->matchedLocation));
}

}  // namespace tavik::shell
