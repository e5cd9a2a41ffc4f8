#include "router/app_router.h"

#include "core/auth/auth_providers.h"
#include "platform/async/launch.h"
#include "router/auth_router_listenable.h"
#include "router/route_names.h"

#include <QPointer>
#include <QTimer>

namespace tavik {

namespace {

bool isOneOf(const QString& location, std::initializer_list<const Route*> candidates) {
    for (const Route* candidate : candidates) {
        if (location == candidate->path) {
            return true;
        }
    }
    return false;
}

// A personal account must change its password when flagged and it has an e-mail to sign in with.
bool doitChangerSonMotDePasse(const std::optional<QString>& email, bool mustChangePassword) {
    return mustChangePassword && email && !email->isEmpty();
}

}  // namespace

AppRouter::AppRouter(Ref& ref, QString initialLocation, RouterComposition composition)
    : initialLocation_(std::move(initialLocation)), composition_(std::move(composition)) {
    router_ = std::make_unique<Router>(RouteTable(composition_.routes(*this)));
    router_->setRedirect([this](const RouteState& state) { return globalRedirect(state); });
    if (composition_.followsStaffSession) {
        listenable_ = std::make_unique<AuthRouterListenable>(ref, [this] { scheduleRefresh(); });
    }
    if (composition_.listenOnboarding) {
        composition_.listenOnboarding(ref, [this] { scheduleRefresh(); });
    }
    // A navigation still awaited when the container goes (a page waiting for the result of a
    // screen it pushed) keeps the router alive past it: from then on the router reaches no
    // provider, and a refresh it had queued redirects nothing.
    ref.onDispose([self = QPointer<AppRouter>(this)] {
        if (self) {
            self->scope_.reset();
        }
    });
    // Such a wait holds the router, which would keep it for ever: it is released with nothing as
    // the container goes, before anything it returns to is disposed.
    ref.onContainerTeardown([self = QPointer<AppRouter>(this)] {
        if (self) {
            self->router_->close();
        }
    });
}

AppRouter::~AppRouter() = default;

void AppRouter::attach(Scope scope) {
    scope_ = scope;
}

void AppRouter::start(Scope scope) {
    attach(scope);
    if (router_->screens().empty()) {
        launch(this, router_->go(initialLocation_));
    }
}

void AppRouter::scheduleRefresh() {
    if (refreshQueued_) {
        return;
    }
    refreshQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        refreshQueued_ = false;
        router_->refresh();
    });
}

Redirect AppRouter::guarded(std::function<std::optional<QString>(const Scope&)> guard) {
    return [this, guard = std::move(guard)](const RouteState&) -> std::optional<QString> {
        return scope_ ? guard(*scope_) : std::nullopt;
    };
}

std::optional<QString> AppRouter::globalRedirect(const RouteState& state) {
    const QString& location = state.matchedLocation;
    // Customer pages are never redirected, whatever the session.
    if (location.startsWith(RouteNames::client)) {
        return std::nullopt;
    }
    if (!scope_) {
        return std::nullopt;
    }
    const AuthState auth = scope_->read(authNotifierProvider);

    if (std::holds_alternative<AuthStateBootstrapping>(auth)) {
        return location == RouteNames::bootstrap ? std::nullopt
                                                 : std::optional<QString>(RouteNames::bootstrap);
    }
    if (std::holds_alternative<AuthStateUnauthenticated>(auth)) {
        lockReturn_.oublier();
        return location == RouteNames::auth ? std::nullopt : std::optional<QString>(RouteNames::auth);
    }
    if (const auto* pending = std::get_if<AuthStateAuthenticatedDevicePending>(&auth)) {
        // The customer-facing display keeps running without an operator.
        if (location == RouteNames::pin || location == RouteNames::cfd) {
            return std::nullopt;
        }
        // The screens shown before this navigation, for the operator who locked the terminal.
        const std::optional<QString> previousId =
            pending->previousOperator ? std::optional<QString>(pending->previousOperator->id) : std::nullopt;
        lockReturn_.memoriser(
            router_ ? std::optional<NavigationState>(router_->navigationState()) : std::nullopt, previousId);
        return RouteNames::pin;
    }
    if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&auth)) {
        return operatorRedirect(location, op->user.id);
    }

    const auto& account = std::get<AuthStateAuthenticatedUser>(auth);
    lockReturn_.oublier();
    if (doitChangerSonMotDePasse(account.user.email, account.user.mustChangePassword)) {
        return location == RouteNames::authForcePassword
                   ? std::nullopt
                   : std::optional<QString>(RouteNames::authForcePassword);
    }
    if (location == RouteNames::authForcePassword) {
        return RouteNames::staffDashboard;
    }
    const std::optional<bool> needsOnboarding =
        composition_.needsOnboarding ? composition_.needsOnboarding(*scope_) : std::optional<bool>(false);
    if (needsOnboarding.value_or(false)) {
        return location == RouteNames::onboarding ? std::nullopt
                                                  : std::optional<QString>(RouteNames::onboarding);
    }
    const bool known = needsOnboarding.has_value();
    if (location == RouteNames::onboarding || location == RouteNames::bootstrap) {
        // Until the onboarding status is known the user waits where they are.
        return known ? std::optional<QString>(RouteNames::staffDashboard) : std::nullopt;
    }
    if (location == RouteNames::auth) {
        return RouteNames::staffDashboard;
    }
    return std::nullopt;
}

std::optional<QString> AppRouter::operatorRedirect(const QString& location, const QString& operatorId) {
    if (location == RouteNames::pin && lockReturn_.aDesEcransMemorises()) {
        if (std::optional<NavigationState> taken = lockReturn_.prendre(operatorId)) {
            if (router_ && OperatorLockReturn::aDesEcransEmpiles(*taken)) {
                restoreRemembered(*taken);
            }
            return taken->screens.first().location;
        }
    }
    if (isOneOf(location, {&RouteNames::auth, &RouteNames::bootstrap, &RouteNames::pin,
                           &RouteNames::authForcePassword})) {
        return RouteNames::staffDashboard;
    }
    return std::nullopt;
}

void AppRouter::restoreRemembered(const NavigationState& state) {
    // Once the base location this redirect answers is shown, the whole stack is put back, if an
    // operator is still signed in by then.
    QTimer::singleShot(0, this, [this, state] {
        if (std::holds_alternative<AuthStateAuthenticatedDeviceOperator>(
                scope_->read(authNotifierProvider))) {
            router_->restore(state);
        }
    });
}

const Provider<QString> initialLocationProvider{"initialLocationProvider",
                                                [](Ref&) { return QStringLiteral("/_bootstrap"); }};

}  // namespace tavik
