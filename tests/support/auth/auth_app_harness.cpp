/*
 * Starts the real application widget on a provider container whose back-end, session, permissions
 * and update service are replaced, then offers short readings of its route, page and toasts. The
 * constructor builds the container first, since the widget works from its scope, and the
 * destructor takes them down the other way round. Sign-in state is shared through the container,
 * where auth() finds the notifier that the session's overrides installed.
 */
#include "support/auth/auth_app_harness.h"

#include "app/tavik_app.h"
#include "core/auth/auth_providers.h"
#include "core/permissions/current_permissions.h"
#include "core/permissions/permission_code.h"
#include "core/toast/toast_notifier.h"
#include "features/update/state/update_controller.h"
#include "platform/routing/router.h"
#include "platform/state/provider_container.h"
#include "router/app_router.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <QApplication>

namespace tavik::test {

namespace {

// Loads a fixed permission set in place of the usual one, converting the list to a set so that
// duplicate codes collapse.
class AllPermissionsForSignIn : public CurrentPermissionsNotifier {
  public:
    explicit AllPermissionsForSignIn(QList<PermissionCode> granted) : granted_(std::move(granted)) {}
    QCoro::Task<PermissionSet> build(Ref&) override {
        co_return PermissionSet(granted_.begin(), granted_.end());
    }

  private:
    QList<PermissionCode> granted_;
};

}  // namespace

AuthAppHarness::AuthAppHarness(AuthState initial, QSize size, std::vector<Override> extra,
                               std::optional<QList<PermissionCode>> granted) {
    // The version lookup is answered by a local coroutine, so the URL given here is not fetched
    // through it.
    extra.push_back(update::updateServiceProvider.overrideWith([](Ref&) {
        return std::make_shared<UpdateService>([](QUrl) -> QCoro::Task<QString> { co_return QString(); },
                                               QUrl(QStringLiteral("https://downloads.example/version.json")),
                                               QStringLiteral("1.0.0"));
    }));
    // No list means every code, but an empty list that is given means no permission at all.
    extra.push_back(currentPermissionsProvider.overrideWith([codes = granted.value_or(allPermissionCodes())] {
        return std::make_shared<AllPermissionsForSignIn>(codes);
    }));
    container =
        std::make_unique<ProviderContainer>(session.overrides(backend, std::move(initial), std::move(extra)));
    app = std::make_unique<TavikApp>(container->scope());
    app->resize(size);
    app->show();
    QApplication::setActiveWindow(app.get());
    // Lets the events queued by showing the window run before the test looks at it.
    flushEvents();
}

AuthAppHarness::~AuthAppHarness() {
    // The widget holds on to the container's scope, so it must be destroyed while the container
    // still exists.
    app.reset();
    container.reset();
}

QString AuthAppHarness::location() const {
    return app->appRouter().router().location();
}

QString AuthAppHarness::pageClass() const {
    QWidget* page = app->currentPage();
    return page ? page->objectName() : QString();
}

bool AuthAppHarness::reach(const QString& path) {
    // Paths are compared whole. The current location is checked before the event loop runs, and
    // false comes back once the default wait is over.
    return waitUntil([&] { return location() == path; });
}

BackendAuthNotifier& AuthAppHarness::auth() {
    // The cast relies on the session's override of this provider; an extra override supplying
    // another notifier type would make it invalid.
    return static_cast<BackendAuthNotifier&>(container->notifier(authNotifierProvider));
}

QStringList AuthAppHarness::toasts() {
    QStringList shown;
    QList<ToastConfig> all = container->read(toastNotifierProvider);
    // Waiting toasts are appended after the shown ones, which keeps the order oldest first. A
    // toast without a description ends in " | ".
    all += container->notifier(toastNotifierProvider).waiting();
    for (const ToastConfig& t : all) {
        shown << t.title + QStringLiteral(" | ") + t.description.value_or(QString());
    }
    return shown;
}

}  // namespace tavik::test
