// The screens a shared terminal had open when it lost its operator, given back after a PIN.

#include "router/operator_lock_return.h"
#include "features/staff/exploitation/models/addition_route_args.h"
#include "router_harness.h"
#include "session_fixtures.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace tavik::router_test {
namespace {

NavigationState screens(std::initializer_list<const char*> locations) {
    NavigationState state;
    for (const char* location : locations) {
        state.screens.append({QString::fromLatin1(location), {}, {}});
    }
    state.location = state.screens.isEmpty() ? QString() : state.screens.last().location;
    return state;
}

TEST(OperatorLockReturn, RemembersStaffScreensOnly) {
    OperatorLockReturn lock;
    lock.memoriser(screens({"/staff/ventes/tickets-z"}), QStringLiteral("u1"));
    ASSERT_TRUE(lock.aDesEcransMemorises());

    // A lock while the login page, the PIN pad or an error page shows keeps what was remembered.
    lock.memoriser(screens({"/auth"}), QStringLiteral("u2"));
    lock.memoriser(screens({"/_pin"}), QStringLiteral("u2"));
    NavigationState error = screens({"/staff/inconnu"});
    error.screens.first().error = QStringLiteral("Aucune page");
    lock.memoriser(error, QStringLiteral("u2"));
    lock.memoriser(NavigationState{}, QStringLiteral("u2"));
    lock.memoriser(std::nullopt, QStringLiteral("u2"));
    const auto taken = lock.prendre(QStringLiteral("u1"));
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->paths(), QStringList{QStringLiteral("/staff/ventes/tickets-z")});
}

TEST(OperatorLockReturn, GivesTheScreensToTheSameOperatorOrServiceScreensToAnyone) {
    const struct {
        const char* what;
        NavigationState state;
        std::optional<QString> lockedBy;
        const char* signsIn;
        bool givenBack;
    } rows[] = {
        {"same operator", screens({"/staff/ventes/tickets-z"}), QStringLiteral("u1"), "u1", true},
        {"another operator, not a service screen", screens({"/staff/ventes/tickets-z"}), QStringLiteral("u1"),
         "u2", false},
        {"another operator, live map and table summary",
         screens({"/staff/exploitation/map-live",
                  "/staff/exploitation/resume-table/T1?numTable=3&isComptoir=false"}),
         QStringLiteral("u1"), "u2", true},
        {"another operator, phone till", screens({"/staff/pos/mobile"}), QStringLiteral("u1"), "u2", true},
        {"another operator, one screen is not a service screen",
         screens({"/staff/exploitation/map-live", "/staff/ventes/remises"}), QStringLiteral("u1"), "u2",
         false},
        {"nobody locked", screens({"/staff/service"}), std::nullopt, "u2", true},
        {"nobody locked, not a service screen", screens({"/staff/aide"}), std::nullopt, "u2", false},
    };
    for (const auto& row : rows) {
        OperatorLockReturn lock;
        lock.memoriser(row.state, row.lockedBy);
        const auto taken = lock.prendre(QString::fromLatin1(row.signsIn));
        EXPECT_EQ(taken.has_value(), row.givenBack) << row.what;
        // Taken or not, it is forgotten.
        EXPECT_FALSE(lock.prendre(QString::fromLatin1(row.signsIn))) << row.what;
    }
}

TEST(OperatorLockReturn, TellsPushedScreens) {
    EXPECT_FALSE(OperatorLockReturn::aDesEcransEmpiles(screens({"/staff/exploitation/map-live"})));
    const NavigationState stacked =
        screens({"/staff/exploitation/map-live", "/staff/exploitation/addition-large"});
    EXPECT_TRUE(OperatorLockReturn::aDesEcransEmpiles(stacked));
    EXPECT_EQ(OperatorLockReturn::cheminsDe(stacked),
              (QStringList{QStringLiteral("/staff/exploitation/map-live"),
                           QStringLiteral("/staff/exploitation/addition-large")}));
}

class LockAndReturn : public ::testing::Test {
  protected:
    LockAndReturn() : harness(operatorSession()) {}

    static SessionSetup operatorSession() {
        SessionSetup setup;
        setup.auth = operatorOn(alice);
        setup.permissions = allPermissions();
        return setup;
    }

    void lock() {
        harness.setAuth(waitingForOperator(alice));
        harness.settle();
    }
    void signIn(const UserModel& user) {
        harness.setAuth(operatorOn(user));
        harness.settle();
    }

    static inline const UserModel alice = makeUser(UserRole::serveur, QStringLiteral("alice"));
    static inline const UserModel bob = makeUser(UserRole::serveur, QStringLiteral("bob"));
    RouterHarness harness;
};

TEST_F(LockAndReturn, TheSameOperatorGetsTheWholeStackBack) {
    harness.go(QStringLiteral("/staff/exploitation/map-live"));
    harness.push(QStringLiteral("/staff/exploitation/addition-large"),
                 exploitation::AdditionRouteArgs{.commandeId = QStringLiteral("c7")});
    lock();
    EXPECT_EQ(harness.shownPaths(), QStringList{QStringLiteral("/_pin")});

    signIn(alice);
    EXPECT_EQ(harness.shownPaths(), (QStringList{QStringLiteral("/staff/exploitation/map-live"),
                                                 QStringLiteral("/staff/exploitation/addition-large")}));
    // The pushed screen comes back with its extra object.
    const auto* top = harness.router().currentState();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(top->extraIf<exploitation::AdditionRouteArgs>(), nullptr);
    EXPECT_EQ(top->extraIf<exploitation::AdditionRouteArgs>()->commandeId, QStringLiteral("c7"));
}

TEST_F(LockAndReturn, AnotherOperatorGetsServiceScreensBack) {
    harness.go(QStringLiteral("/staff/exploitation/map-live"));
    harness.push(QStringLiteral("/staff/exploitation/resume-table/T4?numTable=4&isComptoir=false"));
    lock();
    signIn(bob);
    EXPECT_EQ(harness.shownPaths(), (QStringList{QStringLiteral("/staff/exploitation/map-live"),
                                                 QStringLiteral("/staff/exploitation/resume-table/T4")}));
}

TEST_F(LockAndReturn, AnotherOperatorLandsOnTheDashboardAfterOtherScreens) {
    harness.go(QStringLiteral("/staff/ventes/tickets-z"));
    lock();
    signIn(bob);
    EXPECT_EQ(harness.shownPaths(), QStringList{QStringLiteral("/staff/dashboard")});

    // What was taken is forgotten: locking from the dashboard and signing in again finds only that.
    lock();
    signIn(alice);
    EXPECT_EQ(harness.shownPaths(), QStringList{QStringLiteral("/staff/dashboard")});
}

TEST_F(LockAndReturn, LeavingThePinPadKeepsTheScreensOfTheLock) {
    harness.go(QStringLiteral("/staff/ventes/remises"));
    lock();
    // Trying to leave the PIN pad remembers the PIN pad's screens, which are not staff screens.
    harness.go(QStringLiteral("/staff/aide"));
    EXPECT_EQ(harness.router().location(), QStringLiteral("/_pin"));
    signIn(alice);
    EXPECT_EQ(harness.shownPaths(), QStringList{QStringLiteral("/staff/ventes/remises")});
}

TEST_F(LockAndReturn, TheCustomerDisplayRunsWithoutOperator) {
    harness.go(QStringLiteral("/cfd"));
    lock();
    EXPECT_EQ(harness.router().location(), QStringLiteral("/cfd"));
}

}  // namespace
}  // namespace tavik::router_test
