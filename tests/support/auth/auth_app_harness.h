#pragma once

// The whole application offscreen over the stand-in back-end, for the sign-in screens: the root
// view with its router, a session that signs in through the authentication API, every permission
// granted, and no update check.

#include "support/auth/sign_in_session.h"

#include <QSize>
#include <QStringList>

#include <memory>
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

    explicit AuthAppHarness(AuthState initial = AuthStateUnauthenticated{}, QSize size = {1280, 800},
                            std::vector<Override> extra = {});
    ~AuthAppHarness();

    QString location() const;
    QString pageClass() const;
    [[nodiscard]] bool reach(const QString& path);
    BackendAuthNotifier& auth();
    // The toasts shown and waiting, oldest first.
    QStringList toasts();
};

}  // namespace tavik::test
