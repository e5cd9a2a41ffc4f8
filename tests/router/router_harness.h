#pragma once

// A provider container in a chosen session state (authentication, permission set, onboarding
// status, establishments, window width), with the application's router attached to it.

#include "core/auth/auth_providers.h"
#include "core/permissions/current_permissions.h"
#include "core/state/mes_etablissements_provider.h"
#include "features/onboarding/state/onboarding_status_provider.h"
#include "platform/state/state.h"
#include "router/app_router.h"
#include "router/scripted_session.h"
#include "router/window_width.h"

#include <QWidget>

#include <any>
#include <coroutine>
#include <memory>
#include <optional>
#include <vector>

namespace tavik::router_test {

// An awaitable a test opens to finish an asynchronous build.
class Gate {
  public:
    bool await_ready() const { return open_; }
    void await_suspend(std::coroutine_handle<> waiter) { waiters_.push_back(waiter); }
    void await_resume() const {}
    void open() {
        open_ = true;
        for (auto waiter : std::exchange(waiters_, {})) {
            waiter.resume();
        }
    }

  private:
    bool open_ = false;
    std::vector<std::coroutine_handle<>> waiters_;
};

struct SessionSetup {
    AuthState auth = AuthStateUnauthenticated{};
    // Nothing: still loading.
    std::optional<PermissionSet> permissions = PermissionSet{};
    std::optional<onboarding::OnboardingStatus> onboarding = onboarding::OnboardingStatus{};
    std::optional<MesEtablissements> etablissements = MesEtablissements{};
    int windowWidth = 1280;
};

class RouterHarness {
  public:
    explicit RouterHarness(SessionSetup setup);
    ~RouterHarness();

    Scope scope() const { return container_->scope(); }
    AppRouter& app() { return *app_; }
    Router& router() { return app_->router(); }
    ScriptedAuthNotifier& auth();
    void setAuth(AuthState state) { auth().set(std::move(state)); }
    void setPermissions(std::optional<PermissionSet> set);
    void failPermissions();
    // The current user's set is read again while `previous`, already held for that user, stays.
    void refreshPermissions(PermissionSet previous);
    // Gives the onboarding status (or the establishments) a value, from loading or from another value.
    void setOnboarding(onboarding::OnboardingStatus status);
    void setEtablissements(MesEtablissements etablissements);

    // Where a location ends, without navigating: its final location, the class of the page shown
    // (the error page's title for an error) and the locations it went through.
    struct Outcome {
        QString location;
        QString page;
        QStringList chain;
        std::shared_ptr<QWidget> widget;

        QString argument(const QString& name) const;
    };
    Outcome resolve(const QString& location, const std::any& extra = {});

    // Navigations, run to their end; the router's refresh runs once control returns to the event
    // loop (settle()).
    void go(const QString& location, std::any extra = {});
    void push(const QString& location, std::any extra = {});
    void settle();
    // The path of every screen shown, base first.
    QStringList shownPaths() { return router().navigationState().paths(); }

  private:
    SessionSetup setup_;
    Gate onboardingGate_;
    Gate etablissementsGate_;
    std::unique_ptr<ProviderContainer> container_;
    std::shared_ptr<AppRouter> app_;
};

}  // namespace tavik::router_test
