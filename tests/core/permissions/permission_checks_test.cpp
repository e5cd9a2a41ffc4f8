#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "shared/widgets/gated_page.h"
#include "support/auth/auth_core_session.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace tavik {
namespace {

using namespace std::chrono_literals;
using namespace test;

// The permission set, set by hand: loading, a set, or a failure.
class ScriptedPermissions : public CurrentPermissionsNotifier {
  public:
    // Gives an empty loaded set, which the tests replace through set() before they check anything.
    QCoro::Task<PermissionSet> build(Ref&) override { co_return PermissionSet{}; }
    // Pushes a state from outside, past build(), so that a test can hold the set in loading or in
    // failure for as long as it needs.
    void set(AsyncValue<PermissionSet> value) { setState(std::move(value)); }
};

// Both loaded phases mean a finished load. They differ in whether the set holds stockRead, the
// code being checked.
enum class Phase { loading, loadedWith, loadedWithout, failed };

TEST(PermissionChecksTest, TriStateAnswersOfTheOptimisticStrictAndGateChecks) {
    struct Case {
        const char* name;
        Phase phase;
        bool optimistic;
        bool strict;
        bool gateDenies;
        bool guardShows;
    };
    // Loading and failed answer alike: the optimistic check says yes, the strict one no, the gate
    // does not deny and the guard stays hidden. Only a loaded set without the code makes the gate
    // deny, so a slow or failed load is not shown as a refusal.
    const QList<Case> cases = {
        {"loading", Phase::loading, true, false, false, false},
        {"loaded, held", Phase::loadedWith, true, true, false, true},
        {"loaded, not held", Phase::loadedWithout, false, false, true, false},
        {"failed", Phase::failed, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A container for each case keeps the state of one phase out of the next.
        ProviderContainer container({currentPermissionsProvider.overrideWith(
            [] { return std::make_shared<ScriptedPermissions>(); })});
        const Scope scope = container.scope();
        auto* child = new QLabel(QStringLiteral("Stocks"));
        // The page and the guard are built before the phase is set, so they have to react to a
        // later change and cannot rely on what they saw at construction.
        GatedPage page(scope, PermissionCode::stockRead, child);
        auto* guarded = new QLabel(QStringLiteral("Annuler"));
        QWidget holder;
        auto* guard = new PermissionGuard(scope, PermissionCode::stockRead, guarded, nullptr, &holder);
        // The cast holds because the override above makes a ScriptedPermissions for this provider.
        auto& notifier = static_cast<ScriptedPermissions&>(container.notifier(currentPermissionsProvider));
        switch (c.phase) {
            case Phase::loading:
                notifier.set(AsyncValue<PermissionSet>::loading());
                break;
            case Phase::loadedWith:
                notifier.set(AsyncValue<PermissionSet>::data({PermissionCode::stockRead}));
                break;
            case Phase::loadedWithout:
                // The set is not empty: it holds stockManage, so this case also shows that
                // managing does not imply stockRead.
                notifier.set(AsyncValue<PermissionSet>::data({PermissionCode::stockManage}));
                break;
            case Phase::failed:
                notifier.set(
                    AsyncValue<PermissionSet>::failure(std::make_exception_ptr(std::runtime_error("x"))));
                break;
        }
        EXPECT_EQ(readPermissionOptimistic(scope, PermissionCode::stockRead), c.optimistic);
        EXPECT_EQ(readPermission(scope, PermissionCode::stockRead), c.strict);
        // The provider form of the check is strict too: false while loading and after a failure.
        EXPECT_EQ(scope.read(hasPermissionProvider(PermissionCode::stockRead)), c.strict);
        EXPECT_EQ(page.isDenied(), c.gateDenies);
        EXPECT_EQ(guard->isGranted(), c.guardShows);
        if (c.gateDenies) {
            page.resize(600, 400);
            page.show();
            EXPECT_TRUE(waitForText(&page, QStringLiteral("Accès non autorisé")));
            EXPECT_TRUE(findByText<QLabel>(&page, GatedPage::kDefaultDeniedMessage));
            saveSnapshot(&page, "gated_page_denied");
            expectNothingClipped(&page);
        }
    }
}

TEST(PermissionChecksTest, GateShowsItsOwnExplanationAndFollowsTheSet) {
    ProviderContainer container(
        {currentPermissionsProvider.overrideWith([] { return std::make_shared<ScriptedPermissions>(); })});
    const Scope scope = container.scope();
    auto& notifier = static_cast<ScriptedPermissions&>(container.notifier(currentPermissionsProvider));
    // An empty set that has finished loading denies, unlike one that is still loading.
    notifier.set(AsyncValue<PermissionSet>::data({}));
    GatedPage page(scope, PermissionCode::facturesRead, new QLabel(QStringLiteral("Factures")),
                   QStringLiteral("Réservé à la comptabilité."));
    page.show();
    EXPECT_TRUE(page.isDenied());
    EXPECT_TRUE(waitForText(&page, QStringLiteral("Réservé à la comptabilité.")));
    // The same page object opens once the code is in the set, without being built again.
    notifier.set(AsyncValue<PermissionSet>::data({PermissionCode::facturesRead}));
    EXPECT_FALSE(page.isDenied());
}

// The set as the server gives it, against the stand-in back-end.
class CurrentPermissionsTest : public ::testing::Test {
  protected:
    // Registers the login and profile answers, then logs in. The answer for /permissions/me is
    // left to the caller, because it differs from test to test.
    void signIn(const QString& role, const QString& resto = "resto-1") {
        s.backend.on(
            "POST", "/auth/login",
            StandInResponse::json(QJsonObject{{"access_token", s.token(15min)}, {"refresh_token", "r1"}}));
        s.backend.on("GET", "/users/me", StandInResponse::json(staffUserJson("u1", role, resto)));
        runTask(s.auth().loginUser("lea@example.org", "secret"));
    }
    // Waits for the load to end and gives the set. The result of the wait is dropped because a
    // timeout leaves the state loading, which the isData() check then reports. The empty set
    // returned without a value keeps the caller from reading one that is not there.
    PermissionSet settledSet() {
        (void)waitUntil([&] { return !s.container->read(currentPermissionsProvider).isLoading(); });
        const AsyncValue<PermissionSet> v = s.container->read(currentPermissionsProvider);
        EXPECT_TRUE(v.isData());
        return v.hasValue() ? v.value() : PermissionSet{};
    }
    int meRequests() const { return s.backend.requests("GET", "/permissions/me").size(); }

    // googletest builds a new fixture for each test, so the session, its back-end and the request
    // count start afresh.
    AuthCoreSession s;
};

// role_allowed stays true even when allowed is false, so a reader that took the wrong one of the
// two would grant order.cancel in the next test.
QJsonObject item(const char* code, bool allowed, const char* source = "ROLE_DEFAULT") {
    return QJsonObject{
        {"permission_code", code}, {"allowed", allowed}, {"source", source}, {"role_allowed", true}};
}

TEST_F(CurrentPermissionsTest, ReadsTheEffectiveValuesOnly) {
    s.backend.on(
        "GET", "/permissions/me",
        StandInResponse::json(QJsonObject{
            {"user", QJsonObject{{"id", "u1"}, {"first_name", "L"}, {"last_name", "R"}, {"role", "SERVEUR"}}},
            {"permissions", QJsonArray{item("bonCommande.read", true), item("order.cancel", false),
                                       item("future.thing", true, "USER_OVERRIDE")}}}));
    signIn("SERVEUR");
    // The answer also carries future.thing from a user override, and the load still has to end in
    // data.
    const PermissionSet set = settledSet();
    EXPECT_TRUE(set.contains(PermissionCode::bonCommandeRead));
    EXPECT_FALSE(set.contains(PermissionCode::orderCancel));
    EXPECT_EQ(meRequests(), 1);
}

TEST_F(CurrentPermissionsTest, AFailedOrMalformedAnswerGivesTheEmptySet) {
    struct Case {
        const char* name;
        StandInResponse answer;
    };
    // The first answer allows order.cancel but lacks source, so the reading fails as a whole and
    // the code is not granted. Both cases end as loaded data with nothing in it, not as a failure.
    // By the table of the first test, the optimistic check then says no as well.
    const QList<Case> cases = {
        {"missing source",
         StandInResponse::json(QJsonObject{
             {"user",
              QJsonObject{{"id", "u1"}, {"first_name", "L"}, {"last_name", "R"}, {"role", "SERVEUR"}}},
             {"permissions",
              QJsonArray{QJsonObject{{"permission_code", "order.cancel"}, {"allowed", true}}}}})},
        {"forbidden", StandInResponse::json(QJsonObject{}, 403)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A session of its own for each case: the fixture's would carry the first sign-in and its
        // loaded set into the second.
        AuthCoreSession fresh;
        fresh.backend.on("GET", "/permissions/me", c.answer);
        fresh.backend.on("POST", "/auth/login",
                         StandInResponse::json(
                             QJsonObject{{"access_token", fresh.token(15min)}, {"refresh_token", "r1"}}));
        fresh.backend.on("GET", "/users/me", StandInResponse::json(staffUserJson("u1", "SERVEUR")));
        runTask(fresh.auth().loginUser("lea@example.org", "secret"));
        (void)waitUntil([&] { return !fresh.container->read(currentPermissionsProvider).isLoading(); });
        const AsyncValue<PermissionSet> v = fresh.container->read(currentPermissionsProvider);
        ASSERT_TRUE(v.isData());
        EXPECT_TRUE(v.value().isEmpty());
    }
}

TEST_F(CurrentPermissionsTest, OwnersHoldEverythingWithoutAsking) {
    // No answer is registered for /permissions/me, because a PATRON gets the full list of codes
    // without a request.
    signIn("PATRON");
    EXPECT_EQ(settledSet().size(), allPermissionCodes().size());
    EXPECT_EQ(meRequests(), 0);
}

TEST_F(CurrentPermissionsTest, ReloadsForAnotherRestaurantNotForARenewedToken) {
    s.backend.on(
        "GET", "/permissions/me",
        StandInResponse::json(QJsonObject{
            {"user", QJsonObject{{"id", "u1"}, {"first_name", "L"}, {"last_name", "R"}, {"role", "SERVEUR"}}},
            {"permissions", QJsonArray{item("stock.read", true)}}}));
    (void)s.container->read(permissionsBootstrapListenerProvider);
    signIn("SERVEUR");
    settledSet();
    // A baseline for the comparisons below, which look only at requests made after the login.
    const int afterLogin = meRequests();

    // The new token belongs to the same user and restaurant, so the set is kept and no request
    // goes out.
    runTask(s.auth().applyRenewedTokens(TokenPair{s.token(15min, "again"), "r2"}));
    settledSet();
    EXPECT_EQ(meRequests(), afterLogin);

    // Only idResto changes, from resto-1 to resto-2, so the restaurant alone accounts for the
    // reload.
    UserModel moved = *s.container->read(currentUserProvider);
    moved.idResto = "resto-2";
    s.auth().refreshUserProfile(moved);
    // Another restaurant: while the new set loads, the strict answer is no, the optimistic yes.
    EXPECT_FALSE(readPermission(s.container->scope(), PermissionCode::stockRead));
    EXPECT_TRUE(readPermissionOptimistic(s.container->scope(), PermissionCode::stockRead));
    EXPECT_TRUE(settledSet().contains(PermissionCode::stockRead));
    // The answer holds stock.read both times, so only the higher count proves that the set was
    // fetched again.
    EXPECT_GT(meRequests(), afterLogin);
}

// The staff shell starts the listener once the user is signed in: the set being read for that
// user is kept, and the former user's (empty) set never answers for the new one.
TEST_F(CurrentPermissionsTest, AListenerStartedAfterTheSignInKeepsTheSetBeingRead) {
    s.backend.on(
        "GET", "/permissions/me",
        StandInResponse::json(QJsonObject{
            {"user", QJsonObject{{"id", "u1"}, {"first_name", "L"}, {"last_name", "R"}, {"role", "SERVEUR"}}},
            {"permissions", QJsonArray{item("stock.read", true)}}}));
    signIn("SERVEUR");
    (void)s.container->read(currentPermissionsProvider);
    (void)s.container->read(permissionsBootstrapListenerProvider);
    // Right after the listener starts, the view may still be loading or already hold stockRead.
    // What is ruled out is a loaded set without it.
    EXPECT_FALSE(permissionViewOf(s.container->scope()).phase == PermissionPhase::loaded &&
                 !permissionViewOf(s.container->scope()).set.contains(PermissionCode::stockRead));
    EXPECT_TRUE(settledSet().contains(PermissionCode::stockRead));
    // One request in all: starting the listener does not send a second one.
    EXPECT_EQ(meRequests(), 1);
}

}  // namespace
}  // namespace tavik
