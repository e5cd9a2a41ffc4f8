// Signing in against the demo back-end: the owner by e-mail, a shared terminal by its code and
// secret with an operator's PIN, and the refusals the sign-in page shows.

#include "core/auth/auth_providers.h"
#include "core/permissions/current_permissions.h"
#include "e2e/demo_app.h"
#include "router/route_names.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;

TEST(SignInE2e, TheOwnerSignsInByEmailAndReachesTheDashboardWithEveryPermission) {
    DemoApp demo;
    demo.signInWithEmail(QStringLiteral("camille@bistrot-halles.fr"), QStringLiteral("Halles2026!"));
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    const AuthState state = demo.container().read(authNotifierProvider);
    ASSERT_TRUE(std::holds_alternative<AuthStateAuthenticatedUser>(state));
    EXPECT_EQ(std::get<AuthStateAuthenticatedUser>(state).user.firstName, QStringLiteral("Camille"));
    ASSERT_TRUE(
        test::waitUntil([&] { return demo.container().read(currentPermissionsProvider).hasValue(); }));
    const PermissionSet granted = *demo.container().read(currentPermissionsProvider).valueOrNull();
    EXPECT_TRUE(granted.contains(PermissionCode::dashboardView));
    EXPECT_TRUE(granted.contains(PermissionCode::permissionsManage));
    demo.snapshotAtBothWidths(QStringLiteral("e2e_owner_dashboard"));
}

TEST(SignInE2e, WrongCredentialsAreRefusedOnThePage) {
    struct Case {
        const char* email;
        const char* password;
    };
    for (const Case& c : {Case{"camille@bistrot-halles.fr", "mauvais-mot-de-passe"},
                          Case{"personne@bistrot-halles.fr", "Halles2026!"}}) {
        SCOPED_TRACE(c.email);
        DemoApp demo;
        demo.signInWithEmail(QString::fromUtf8(c.email), QString::fromUtf8(c.password));
        ASSERT_TRUE(test::waitForText(&demo.app(), QStringLiteral("Identifiants invalides")));
        EXPECT_EQ(demo.location(), RouteNames::auth);
        EXPECT_TRUE(
            std::holds_alternative<AuthStateUnauthenticated>(demo.container().read(authNotifierProvider)));
    }
}

TEST(SignInE2e, ASharedTerminalSignsInAndAnOperatorUnlocksItWithAPin) {
    DemoApp demo;
    demo.signInTerminal(QStringLiteral("SALLE-HALLES"), QStringLiteral("salle-halles-2026"));
    ASSERT_TRUE(demo.reach(RouteNames::pin));
    const QPointer<QWidget> sheet = demo.pinSheet();
    ASSERT_NE(sheet, nullptr);
    // On a window shorter than the sheet the keys stay clear of the buttons below them.
    demo.snapshotAtBothWidths(QStringLiteral("e2e_pin_sheet"));
    test::expectNothingClipped(&demo.app());

    // A PIN nobody has is refused and the terminal stays locked.
    QTest::keyClicks(sheet, QStringLiteral("000000"));
    ASSERT_TRUE(test::waitForText(&demo.app(), QStringLiteral("Code PIN non reconnu.")));
    EXPECT_TRUE(std::holds_alternative<AuthStateAuthenticatedDevicePending>(
        demo.container().read(authNotifierProvider)));

    QTest::keyClicks(sheet, QStringLiteral("135790"));
    ASSERT_TRUE(test::waitUntil([&] {
        return std::holds_alternative<AuthStateAuthenticatedDeviceOperator>(
            demo.container().read(authNotifierProvider));
    }));
    const auto unlocked =
        std::get<AuthStateAuthenticatedDeviceOperator>(demo.container().read(authNotifierProvider));
    EXPECT_EQ(unlocked.user.firstName, QStringLiteral("Léa"));
    // A waiter has no dashboard: the landing sends her to the till once her permissions are in.
    ASSERT_TRUE(demo.reach(RouteNames::staffPos)) << demo.location().toStdString();
    // The PIN sheet belonged to the locked page: it goes with it and leaves the till usable.
    const auto pinSheetGone = [&] {
        auto* leftOpen = test::findByName<QWidget>(&demo.app(), QStringLiteral("pinUserLoginSheet"));
        return leftOpen == nullptr || !leftOpen->isVisible();
    };
    EXPECT_TRUE(test::waitUntil(pinSheetGone, 3s)) << "the PIN sheet stayed over the till";
    EXPECT_TRUE(test::waitForAnimations(&demo.app()));
    EXPECT_TRUE(pinSheetGone()) << "the PIN sheet came back over the till";
    demo.snapshotAtBothWidths(QStringLiteral("e2e_operator_unlocked"));
}

}  // namespace
}  // namespace tavik::e2e
