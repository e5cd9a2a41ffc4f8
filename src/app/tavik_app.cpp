#include "app/tavik_app.h"

#include "app/app_frame.h"
#include "app/back_online.h"
#include "app/operator_activity_listener.h"
#include "app/tap_catcher.h"
#include "core/auth/app_lifecycle.h"
#include "core/auth/auth_providers.h"
#include "core/auth/device_token_renewal_controller.h"
#include "core/auth/session_liveness_controller.h"
#include "core/observability/observability_scope_sync.h"
#include "core/offline/offline_providers.h"
#include "core/state/theme_mode_provider.h"
#include "core/ws/ws_connection_manager.h"
#include "features/update/widgets/update_gate.h"
#include "platform/async/launch.h"
#include "platform/routing/router_view.h"
#include "router/app_router.h"
#include "router/window_width.h"
#include "shared/components/toast/toast_overlay.h"
#include "shared/components/toolkit_dialog_frame.h"
#include "theme/theme_switch.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace tavik {

TavikApp::TavikApp(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    prepareAppWindow(this, scope_);
    resize(1280, 800);

    // Kept alive for the whole run: their creation starts their work.
    scope_.listen(authNotifierProvider, this, [](const AuthState&) {});
    (void)scope_.read(observabilityScopeSyncProvider);
    (void)scope_.read(wsConnectionManagerProvider);
    (void)scope_.read(sessionLivenessControllerProvider);
    (void)scope_.read(deviceTokenRenewalControllerProvider);
    (void)scope_.read(appLifecycleObserverProvider);
    // The connectivity probe starts with its first read. Its first value (online) starts nothing;
    // each return from offline replays the sales taken meanwhile.
    scope_.listen(offlineStatusProvider, this, [this](const std::optional<bool>& previous, bool offline) {
        if (previous.value_or(false) && !offline) {
            launch(this, onBackOnline(scope_));
        }
    });
    (void)scope_.read(offlineStatusProvider);
    // A sign-in after the server refused the session (a restart with new keys): the sales taken
    // meanwhile are replayed now, not at the next return from offline.
    scope_.listen(
        authNotifierProvider, this, [this](const std::optional<AuthState>& previous, const AuthState& now) {
            const bool wasSignedIn = previous && authenticatedUserOf(*previous) != nullptr;
            if (!wasSignedIn && authenticatedUserOf(now) != nullptr && !scope_.read(offlineStatusProvider)) {
                launch(this, onSessionBack(scope_));
            }
        });
    theme_ = new ThemeSwitch(scope_.read(themeModeProvider), this);
    scope_.listen(themeModeProvider, this, [this](ThemeMode mode) { theme_->setMode(mode); });

    router_ = scope_.read(appRouterProvider);
    view_ = appRouterView(router_->router(), theme_);

    // From the outside in: the update gate, the operator's activity, the tap catcher, the page. The
    // toasts sit on the window itself, where the modals open, so that they show in front of them.
    auto* pages = new OperatorActivityListener(scope_, new TapCatcher(view_));
    auto* gate = new update::UpdateGate(scope_, pages);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gate);
    new ToastOverlay(scope_, this);
    // Qt's file and print dialogs open in the kit's modal frame, over the dimmed page.
    installToolkitDialogFrame();

    router_->start(scope_);
}

TavikApp::~TavikApp() = default;

QWidget* TavikApp::currentPage() const {
    return view_->currentPage();
}

void TavikApp::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scope_.update(windowWidthProvider, width());
}

}  // namespace tavik
