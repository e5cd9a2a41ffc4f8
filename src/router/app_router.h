#pragma once

#include "platform/routing/route_entry.h"
#include "platform/routing/router.h"
#include "platform/state/state.h"
#include "router/operator_lock_return.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavik {

class AppRouter;
class AuthRouterListenable;

// What the composition root hands the router: the route table, and the one piece of a feature's
// state the global redirect reads (whether the signed-in person goes through the onboarding
// first), so that the router includes none of the pages and states it routes to.
struct RouterComposition {
    std::function<std::vector<RouteEntry>(AppRouter&)> routes;
    // Whether the signed-in person must go through the onboarding first; none while not known.
    std::function<std::optional<bool>(const Scope&)> needsOnboarding;
    // Calls `notify` each time that answer may have changed, for as long as `ref` lives.
    std::function<void(Ref&, std::function<void()>)> listenOnboarding;
    // Whether the router is refreshed as the staff's session and permissions change. Pages no
    // session redirects (the guests' own, alone in the web program) leave that session unbuilt:
    // following it would build the staff's sign-in, its socket and its permissions at start.
    bool followsStaffSession = true;
};

// The application's router: the route table, the global redirect that puts the user where the
// session requires, the guards, the refresh on changes of the session, permissions and onboarding
// status, and the screens remembered when a shared terminal loses its operator.
//
// Redirects, guards and pages reach the providers through the application's container, which the
// root view hands over when it starts the router; until then nothing is redirected.
class AppRouter : public QObject {
    Q_OBJECT

  public:
    // `ref` is the reference of the provider that creates the router: the refresh subscriptions
    // are made with it and end with it.
    AppRouter(Ref& ref, QString initialLocation, RouterComposition composition);
    ~AppRouter() override;

    Router& router() { return *router_; }
    OperatorLockReturn& operatorLockReturn() { return lockReturn_; }
    const QString& initialLocation() const { return initialLocation_; }

    // Gives the router the application's container.
    void attach(Scope scope);
    const std::optional<Scope>& scope() const { return scope_; }
    // Attaches the container, then goes to the initial location when nothing is shown yet.
    void start(Scope scope);
    // Evaluates the redirects of the screens shown again once control returns to the event loop;
    // several changes in a row make one evaluation.
    void scheduleRefresh();

    // The global redirect: given the navigation state, where the session sends the user instead.
    std::optional<QString> globalRedirect(const RouteState& state);
    // A route-level redirect from a guard that reads the providers.
    Redirect guarded(std::function<std::optional<QString>(const Scope&)> guard);

  private:
    std::optional<QString> operatorRedirect(const QString& location, const QString& operatorId);
    void restoreRemembered(const NavigationState& state);

    QString initialLocation_;
    RouterComposition composition_;
    std::optional<Scope> scope_;
    OperatorLockReturn lockReturn_;
    std::unique_ptr<Router> router_;
    std::unique_ptr<AuthRouterListenable> listenable_;
    bool refreshQueued_ = false;
};

// The location the router starts on: the bootstrap page, unless the command line names another
// (the entry point overrides it).
extern const Provider<QString> initialLocationProvider;

// The application's one router, created the first time it is read and kept for the application's
// life. Defined with the route tables (app/routes), which compose it.
extern const Provider<std::shared_ptr<AppRouter>> appRouterProvider;

}  // namespace tavik
