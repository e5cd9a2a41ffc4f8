// What makes the router evaluate its redirects again, and what does not.

#include "platform/async/launch.h"
#include "router/auth_router_listenable.h"
#include "router/route_names.h"
#include "router_harness.h"
#include "session_fixtures.h"
#include "support/async_test.h"
#include "support/qt_printers.h"

#include <QSet>

#include <gtest/gtest.h>

namespace tavik::router_test {
namespace {

using P = PermissionCode;
using Set = AsyncValue<PermissionSet>;

TEST(RoutingSignature, KeepsTheKindRoleAndFlagsOnly) {
    const UserModel waiter = makeUser(UserRole::serveur);
    UserModel renamed = waiter;
    renamed.firstName = QStringLiteral("Autre");
    UserModel promoted = waiter;
    promoted.role = UserRole::manager;
    UserModel mustChange = waiter;
    mustChange.mustChangePassword = true;
    UserModel staff = waiter;
    staff.isTavikStaff = true;
    UserModel superAdmin = staff;
    superAdmin.isSuperAdmin = true;

    const RoutingSignature base = routingSignatureOf(personal(waiter));
    EXPECT_EQ(routingSignatureOf(personal(waiter, QStringLiteral("renewed-token"))), base);
    EXPECT_EQ(routingSignatureOf(personal(renamed)), base);
    for (const UserModel& changed : {promoted, mustChange, staff, superAdmin}) {
        EXPECT_NE(routingSignatureOf(personal(changed)), base);
    }
    EXPECT_NE(routingSignatureOf(operatorOn(waiter)), base);
    EXPECT_EQ(routingSignatureOf(waitingForOperator(waiter)), routingSignatureOf(waitingForOperator()));
    EXPECT_NE(routingSignatureOf(AuthStateBootstrapping{}), routingSignatureOf(AuthStateUnauthenticated{}));
}

TEST(AsyncSetChanged, ComparesPhasesThenMembers) {
    const auto error = std::make_exception_ptr(std::runtime_error("refused"));
    const Set ab = Set::data({P::stockRead, P::achatsRead});
    const struct {
        const char* what;
        std::optional<Set> previous;
        Set next;
        bool changed;
    } rows[] = {
        {"no previous value", std::nullopt, ab, true},
        {"loading to data", Set::loading(), ab, true},
        {"data to reloading", ab, ab.toLoading(), true},
        {"data to failure", ab, Set::failure(error), true},
        {"same members, other order", ab, Set::data({P::achatsRead, P::stockRead}), false},
        {"another member", ab, Set::data({P::stockRead}), true},
        {"both loading", Set::loading(), Set::loading(), false},
        {"empty to empty", Set::data({}), Set::data({}), false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(asyncSetChanged(row.previous, row.next), row.changed) << row.what;
    }
}

SessionSetup signedIn(UserModel user, std::optional<PermissionSet> set = allPermissions()) {
    SessionSetup setup;
    setup.auth = personal(std::move(user));
    setup.permissions = std::move(set);
    return setup;
}

TEST(RouterRefresh, RestoringThenSigningInLandsOnTheDashboard) {
    SessionSetup setup;
    setup.auth = AuthStateBootstrapping{};
    setup.permissions = allPermissions();
    RouterHarness harness(setup);
    harness.go(QStringLiteral("/staff/ventes/remises"));
    EXPECT_EQ(harness.router().location(), QStringLiteral("/_bootstrap"));

    harness.setAuth(personal(makeUser(UserRole::patron)));
    harness.settle();
    // The location first asked is not kept.
    EXPECT_EQ(harness.router().location(), QStringLiteral("/staff/dashboard"));
}

TEST(RouterRefresh, TheBootstrapPageWaitsForTheOnboardingStatus) {
    SessionSetup setup;
    setup.auth = AuthStateBootstrapping{};
    setup.permissions = allPermissions();
    setup.onboarding = std::nullopt;
    RouterHarness harness(setup);
    harness.go(QStringLiteral("/_bootstrap"));
    harness.setAuth(personal(makeUser(UserRole::patron)));
    harness.settle();
    EXPECT_EQ(harness.router().location(), QStringLiteral("/_bootstrap"));

    harness.setOnboarding({.needsOnboarding = false});
    EXPECT_EQ(harness.router().location(), QStringLiteral("/staff/dashboard"));
}

TEST(RouterRefresh, AnOnboardingStatusThatAsksForTheFlowMovesTheUser) {
    RouterHarness harness(signedIn(makeUser(UserRole::patron)));
    harness.go(QStringLiteral("/staff/service"));
    harness.setOnboarding({.needsOnboarding = true});
    EXPECT_EQ(harness.router().location(), QStringLiteral("/onboarding"));
    harness.setOnboarding({.needsOnboarding = false});
    EXPECT_EQ(harness.router().location(), QStringLiteral("/staff/dashboard"));
}

TEST(RouterRefresh, ASessionRenewalDoesNotReRouteButARoleChangeDoes) {
    // The group page is allowed while the establishments are unknown; once they are known it would
    // be refused, but that value is not one the router follows: it takes effect at the next
    // evaluation.
    SessionSetup setup = signedIn(makeUser(UserRole::patron));
    setup.etablissements = std::nullopt;
    RouterHarness harness(setup);
    harness.go(QStringLiteral("/staff/groupe"));
    ASSERT_EQ(harness.router().location(), QStringLiteral("/staff/groupe"));
    harness.setEtablissements(MesEtablissements{});
    EXPECT_EQ(harness.router().location(), QStringLiteral("/staff/groupe"));

    harness.setAuth(personal(makeUser(UserRole::patron), QStringLiteral("renewed-access-token")));
    harness.settle();
    EXPECT_EQ(harness.router().location(), QStringLiteral("/staff/groupe"));

    harness.setAuth(personal(makeUser(UserRole::manager), QStringLiteral("renewed-access-token")));
    harness.settle();
    EXPECT_EQ(harness.router().location(), QStringLiteral("/staff/dashboard"));
}

TEST(RouterRefresh, APermissionChangeReEvaluatesTheGuards) {
    RouterHarness harness(
        signedIn(makeUser(UserRole::manager), PermissionSet{P::stockRead, P::dashboardView}));
    harness.go(QStringLiteral("/staff/stocks/mouvements"));
    ASSERT_EQ(harness.router().location(), QStringLiteral("/staff/stocks/mouvements"));

    harness.setPermissions(PermissionSet{P::dashboardView, P::stockRead});  // the same members
    harness.settle();
    EXPECT_EQ(harness.router().location(), QStringLiteral("/staff/stocks/mouvements"));

    harness.setPermissions(std::nullopt);  // a new load for another user
    harness.settle();
    EXPECT_EQ(harness.router().location(), QStringLiteral("/staff/dashboard"));
}

TEST(RouterRefresh, SigningOutForgetsEverythingAndShowsTheLoginPage) {
    RouterHarness harness(signedIn(makeUser(UserRole::patron)));
    harness.go(QStringLiteral("/staff/ventes/tickets-z"));
    harness.push(QStringLiteral("/staff/ventes/tickets-z/z1"));
    harness.setAuth(AuthStateUnauthenticated{});
    harness.settle();
    EXPECT_EQ(harness.shownPaths(), QStringList{QStringLiteral("/auth")});
}

TEST(RouterRefresh, CustomerPagesStayWhateverTheSession) {
    RouterHarness harness(signedIn(makeUser(UserRole::patron)));
    harness.go(QStringLiteral("/client/catalogue"));
    for (const AuthState& state : {AuthState(AuthStateUnauthenticated{}), AuthState(AuthStateBootstrapping{}),
                                   waitingForOperator(), operatorOn(makeUser(UserRole::serveur))}) {
        harness.setAuth(state);
        harness.settle();
        EXPECT_EQ(harness.router().location(), QStringLiteral("/client/catalogue"));
    }
}

// Which providers a container built, as its observer is told.
class BuiltProviders : public ProviderObserver {
  public:
    void didAddProvider(const ProviderBase& provider) override { built.insert(&provider); }
    bool has(const ProviderBase& provider) const { return built.contains(&provider); }

  private:
    QSet<const ProviderBase*> built;
};

std::shared_ptr<AppRouter> customerPagesRouter(Ref& ref, bool followsStaffSession) {
    RouterComposition composition;
    composition.routes = [](AppRouter&) {
        std::vector<RouteEntry> routes;
        routes.push_back(RouteEntry::page(RouteNames::clientRedirection,
                                          [](const RouteState&) -> QWidget* { return new QWidget; }));
        return routes;
    };
    composition.followsStaffSession = followsStaffSession;
    return std::make_shared<AppRouter>(ref, RouteNames::clientRedirection.path, std::move(composition));
}

const Provider<std::shared_ptr<AppRouter>> followingRouterProvider{
    "followingRouterProvider", [](Ref& ref) { return customerPagesRouter(ref, true); }};
const Provider<std::shared_ptr<AppRouter>> customerOnlyRouterProvider{
    "customerOnlyRouterProvider", [](Ref& ref) { return customerPagesRouter(ref, false); }};

// The web program's router holds the customer pages alone, which no session redirects: started and
// navigated, it builds neither the staff's sign-in nor its permissions, which the desktop's router
// follows from its start.
TEST(RouterRefresh, ARouterOfCustomerPagesLeavesTheStaffSessionUnbuilt) {
    const struct {
        const char* what;
        const Provider<std::shared_ptr<AppRouter>>* router;
        bool sessionBuilt;
    } rows[] = {
        {"following the staff's session", &followingRouterProvider, true},
        {"customer pages alone", &customerOnlyRouterProvider, false},
    };
    for (const auto& row : rows) {
        auto built = std::make_shared<BuiltProviders>();
        std::vector<Override> overrides;
        overrides.push_back(authNotifierProvider.overrideWith(
            [] { return std::make_shared<ScriptedAuthNotifier>(AuthStateUnauthenticated{}); }));
        overrides.push_back(
            currentPermissionsProvider.overrideWith([] { return std::make_shared<ScriptedPermissions>(); }));
        ProviderContainer container(std::move(overrides), {built});
        const std::shared_ptr<AppRouter> app = container.scope().read(*row.router);
        app->start(container.scope());
        test::flushEvents();
        launch(nullptr, app->router().go(RouteNames::clientRedirection.path));
        test::flushEvents();
        EXPECT_EQ(app->router().location(), RouteNames::clientRedirection.path) << row.what;
        EXPECT_EQ(built->has(authNotifierProvider), row.sessionBuilt) << row.what;
        EXPECT_EQ(built->has(currentPermissionsProvider), row.sessionBuilt) << row.what;
    }
}

// A screen that awaits the route it pushed, holding the router as it waits.
QCoro::Task<> awaitPushedRoute(Scope scope, std::shared_ptr<int> marker,
                               std::shared_ptr<std::optional<bool>> answered) {
    const std::shared_ptr<AppRouter> app = scope.read(appRouterProvider);
    auto pushing = app->router().push(QStringLiteral("/staff/ventes/remises"));
    const std::any answer = co_await pushing;
    *answered = answer.has_value();
}

// The router it holds would outlive the container with the wait: the wait is released with
// nothing as the container goes, and the screen's frame ends.
TEST(AppRouterTeardown, AScreenAwaitingTheRouteItPushedIsReleasedAsTheContainerGoes) {
    auto marker = std::make_shared<int>(0);
    const std::weak_ptr<int> frame = marker;
    const auto answered = std::make_shared<std::optional<bool>>();
    {
        RouterHarness harness(signedIn(makeUser(UserRole::patron)));
        harness.go(QStringLiteral("/staff/dashboard"));
        launch(nullptr, awaitPushedRoute(harness.scope(), std::move(marker), answered));
        harness.settle();
        ASSERT_EQ(harness.router().location(), QStringLiteral("/staff/ventes/remises"));
        EXPECT_FALSE(frame.expired());
    }
    EXPECT_TRUE(frame.expired());
    ASSERT_TRUE(answered->has_value());
    EXPECT_FALSE(**answered);
}

}  // namespace
}  // namespace tavik::router_test
