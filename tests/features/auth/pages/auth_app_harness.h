#pragma once

// The whole application offscreen over the stand-in back-end, for the sign-in screens: the root
// view with its router, a session that signs in through the authentication API, every permission
// granted, and no update check.

#include "app/tavik_app.h"
#include "core/permissions/current_permissions.h"
#include "core/toast/toast_notifier.h"
#include "features/auth/auth_test_session.h"
#include "features/update/state/update_controller.h"
#include "platform/routing/router.h"
#include "router/app_router.h"
#include "router/scripted_session.h"
#include "router/session_fixtures.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <QApplication>

#include <memory>

namespace tavik::test {

class AllPermissions : public CurrentPermissionsNotifier {
  public:
    QCoro::Task<PermissionSet> build(Ref&) override { co_return router_test::allPermissions(); }
};

struct AuthAppHarness {
    StandInBackend backend;
    AuthTestSession session;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<TavikApp> app;

    explicit AuthAppHarness(AuthState initial = AuthStateUnauthenticated{}, QSize size = {1280, 800},
                            std::vector<Override> extra = {}) {
        // The fetcher given here completes without a network request, so starting the application
        // contacts no server.
        extra.push_back(update::updateServiceProvider.overrideWith([](Ref&) {
            return std::make_shared<UpdateService>(
                [](QUrl) -> QCoro::Task<QString> { co_return QString(); },
                QUrl(QStringLiteral("https://downloads.example/version.json")), QStringLiteral("1.0.0"));
        }));
        extra.push_back(
            currentPermissionsProvider.overrideWith([] { return std::make_shared<AllPermissions>(); }));
        container = std::make_unique<ProviderContainer>(
            session.overrides(backend, std::move(initial), std::move(extra)));
        app = std::make_unique<TavikApp>(container->scope());
        app->resize(size);
        app->show();
        // Qt gives keyboard focus only inside the active window, so tests that read the focused
        // widget or send keys to it depend on this.
        QApplication::setActiveWindow(app.get());
        flushEvents();
    }
    // The application was built on the container's scope, so it has to go first. The back-end and
    // the session are members declared earlier and outlive both.
    ~AuthAppHarness() {
        app.reset();
        container.reset();
    }

    QString location() const { return app->appRouter().router().location(); }
    QString pageClass() const {
        QWidget* page = app->currentPage();
        return page ? page->objectName() : QString();
    }
    // False means the route did not arrive in time, which a test has to assert rather than ignore.
    [[nodiscard]] bool reach(const QString& path) {
        return waitUntil([&] { return location() == path; });
    }
    // The cast is unchecked, so it holds only while the session's overrides bind this provider to
    // a BackendAuthNotifier.
    BackendAuthNotifier& auth() {
        return static_cast<BackendAuthNotifier&>(container->notifier(authNotifierProvider));
    }
    // The toasts shown and waiting, oldest first.
    QStringList toasts() {
        QStringList shown;
        QList<ToastConfig> all = container->read(toastNotifierProvider);
        // Waiting toasts go after the shown ones, so last() is the newest and the size also counts
        // toasts not yet on screen.
        all += container->notifier(toastNotifierProvider).waiting();
        for (const ToastConfig& t : all) {
            // "Trop de demandes" with "Réessayez dans une heure." gives "Trop de demandes |
            // Réessayez dans une heure."; without a description the entry ends after the bar.
            shown << t.title + QStringLiteral(" | ") + t.description.value_or(QString());
        }
        return shown;
    }
};

}  // namespace tavik::test
