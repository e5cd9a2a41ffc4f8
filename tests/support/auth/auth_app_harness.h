#pragma once

// The whole application offscreen over the stand-in back-end, for the sign-in screens: the root
// view with its router, a session that signs in through the authentication API, every permission
// granted, and no update check.

#include "support/auth/sign_in_session.h"

#include "core/permissions/permission_code.h"

#include <QList>
#include <QSize>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace tavik {
class ProviderContainer;
class TavikApp;
}  // namespace tavik

namespace tavik::test {

struct AuthAppHarness {
    StandInBackend backend;
    AuthTestSession session;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<TavikApp> app;

    // `granted`: the permission set the session loads; every code when none is given.
    explicit AuthAppHarness(AuthState initial = AuthStateUnauthenticated{}, QSize size = {1280, 800},
                            std::vector<Override> extra = {},
                            std::optional<QList<PermissionCode>> granted = std::nullopt);
    ~AuthAppHarness();

    QString location() const;
    QString pageClass() const;
    [[nodiscard]] bool reach(const QString& path);
    BackendAuthNotifier& auth();
    // The toasts shown and waiting, oldest first.
    QStringList toasts();
};

}  // namespace tavik::test
