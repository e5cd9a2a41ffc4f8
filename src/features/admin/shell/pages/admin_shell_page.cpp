/*
 * Wraps a back-office page in a SideNavigationFrame and gives it one factory for the side menu and
 * another for the drawer's menu. The expanded choice lives in adminSidebarExpandedProvider: the
 * frame can query it through isExpanded, and a listener hands later changes to followExpanded().
 */
#include "features/admin/shell/pages/admin_shell_page.h"

#include "core/permissions/current_permissions.h"
#include "features/admin/shell/state/admin_sidebar_notifier.h"
#include "features/admin/shell/widgets/admin_sidebar.h"
#include "shared/widgets/navigation/side_navigation_frame.h"

#include <QVBoxLayout>

namespace tavik::admin {

AdminShellPage::AdminShellPage(Scope scope, QWidget* child, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("AdminShellPage"));
    // Keeps the permission set following the signed-in user while the back office shows: the
    // attestation entry waits for it.
    (void)scope_.read(permissionsBootstrapListenerProvider);

    SideNavigationFrame::Panels panels;
    // The factories capture their own copy of the scope, so they stay usable after this
    // constructor returns. The side menu gets an empty callback because it has no drawer to close.
    panels.desktop = [scope](SidebarWidthAnimation*, QWidget* parent) -> QWidget* {
        return new AdminSidebar(scope, false, {}, parent);
    };
    panels.drawer = [scope](std::function<void()> close, QWidget* parent) -> QWidget* {
        return new AdminSidebar(scope, true, std::move(close), parent);
    };
    panels.isExpanded = [scope] { return scope.read(adminSidebarExpandedProvider); };
    frame_ = new SideNavigationFrame(child, std::move(panels), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);
    // Registered once frame_ is set, since the callback dereferences it.
    scope_.listen(adminSidebarExpandedProvider, this,
                  [this](bool expanded) { frame_->followExpanded(expanded); });
}

}  // namespace tavik::admin
