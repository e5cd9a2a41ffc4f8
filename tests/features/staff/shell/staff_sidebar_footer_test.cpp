// The sidebar's footers by kind of session, expanded and retracted, and their ways out.

#include "features/staff/shell/widgets/staff_sidebar_footer.h"
#include "app/tavik_app.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/widget_scope.h"
#include "support/async_test.h"
#include "support/auth/auth_app_harness.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>

namespace tavik::shell {
namespace {

using namespace Qt::StringLiterals;

// Shows the expanded and the retracted footer side by side in a window of their own, driven by the
// session of a running application. Small builders make the people, terminals and sessions;
// start() puts the application into one of these sessions and then creates both footers on its
// container. A click in a footer acts on the application, whose location, session state and toasts
// are read back, and the footer changes its content when the session changes. As the window is not
// part of the application's shell, it survives a sign-out and can show the signed-out footer.
UserModel person(const QString& first, const QString& last, UserRole role) {
    UserModel user;
    user.id = u"u-"_s + first;
    user.firstName = first;
    user.lastName = last;
    user.role = role;
    user.isActive = true;
    user.idResto = u"r1"_s;
    return user;
}

// A terminal that asks for a PIN. An empty name is allowed and makes the footer fall back on the
// code, TERMINAL1, written Terminal1.
DeviceModel terminal(const QString& name) {
    DeviceModel device;
    device.id = u"d1"_s;
    device.idResto = u"r1"_s;
    device.code = u"TERMINAL1"_s;
    device.name = name;
    device.isActive = true;
    device.requiresUserPin = true;
    return device;
}

// A person working on a shared terminal. The session carries two tokens, one for the operator and
// one for the terminal, which is what lets the operator leave while the terminal stays signed in.
AuthStateAuthenticatedDeviceOperator operatorOn(const UserModel& user, const DeviceModel& device) {
    AuthStateAuthenticatedDeviceOperator state;
    state.user = user;
    state.device = device;
    state.accessToken = u"operator-token"_s;
    state.deviceAccessToken = u"device-token"_s;
    return state;
}

// The same terminal between two operators: it keeps its own token and has no user.
AuthStateAuthenticatedDevicePending pendingOn(const DeviceModel& device) {
    AuthStateAuthenticatedDevicePending state;
    state.device = device;
    state.deviceAccessToken = u"device-token"_s;
    return state;
}

// The application's container, and a window holding the expanded and the retracted footer side by
// side as the sidebar does (270 and 60 px wide).
class FooterTest : public ::testing::Test {
  protected:
    void start(AuthState state) {
        // Signed in from the login page, as the onboarding status is not asked here.
        const bool restoring = std::holds_alternative<AuthStateBootstrapping>(state);
        // The restoring state exists before a session is known, so it cannot be entered by signing
        // in; the application is started in it directly. Other states are set once the login page
        // has been reached.
        h = std::make_unique<test::AuthAppHarness>(restoring ? state : AuthState(AuthStateUnauthenticated{}));
        if (!restoring) {
            ASSERT_TRUE(h->reach(u"/auth"_s));
            h->auth().set(state);
        }
        window = std::make_unique<QWidget>();
        // The window is not a child of the application, so it is given the container's scope
        // itself, before the footers are created inside it.
        provideScope(window.get(), h->container->scope());
        auto* row = new QHBoxLayout(window.get());
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        // Owned by the window through their parent. Both pointers are invalid once the window is
        // reset, while the fixture still holds them.
        expanded = new StaffSidebarFooter(h->container->scope(), true, window.get());
        expanded->setFixedWidth(270);
        retracted = new StaffSidebarFooter(h->container->scope(), false, window.get());
        retracted->setFixedWidth(60);
        row->addWidget(expanded, 0, Qt::AlignBottom);
        row->addWidget(retracted, 0, Qt::AlignBottom);
        window->resize(330, 200);
        window->show();
        QApplication::setActiveWindow(window.get());
        test::flushEvents();
    }
    void TearDown() override {
        // The footers use the container that belongs to the harness, so the window has to go
        // first.
        window.reset();
        h.reset();
    }
    void picture(const QString& name) {
        test::saveSnapshot(window.get(), name);
        // Checked at this one size, 270 + 60 = 330 px wide, because the footers have fixed widths
        // that fit no other window.
        test::expectNothingClipped(window.get(), {{330, 200}});
    }
    // The object name of the content currently shown tells the kind of session the footer has
    // recognised, independently of its texts.
    QString kindOf(StaffSidebarFooter* footer) { return footer->current()->objectName(); }

    std::unique_ptr<test::AuthAppHarness> h;
    std::unique_ptr<QWidget> window;
    StaffSidebarFooter* expanded = nullptr;
    StaffSidebarFooter* retracted = nullptr;
};

TEST_F(FooterTest, APersonalAccountShowsItsNameAndRoleAndSignsOut) {
    start(
        AuthStateAuthenticatedUser{person(u"Camille "_s, u"moreau"_s, UserRole::patron), u"a"_s, u"r"_s, {}});
    ASSERT_TRUE(h->reach(u"/staff/dashboard"_s));
    EXPECT_EQ(kindOf(expanded), u"staffSidebarFooterUser"_s);
    EXPECT_NE(test::findByText(expanded, u"Camille  moreau"_s), nullptr);
    EXPECT_NE(test::findByText(expanded, u"Patron"_s), nullptr);
    EXPECT_EQ(test::findByName<SidebarAvatar>(expanded, u"sidebarAvatar"_s)->initials(), u"CM"_s);
    // The retracted footer has no room for the name, so the tooltip carries it, with the same two
    // spaces as the expanded text: one from the first name, one from the separator.
    EXPECT_EQ(test::findByName<QWidget>(retracted, u"footerProfile"_s)->toolTip(), u"Camille  moreau"_s);
    picture(u"staff_sidebar_footer_user"_s);

    test::click(test::findByName<QWidget>(expanded, u"footerProfile"_s));
    ASSERT_TRUE(h->reach(u"/staff/parametres/mon-compte"_s));
    test::clickText(expanded, u"Se déconnecter"_s);
    ASSERT_TRUE(h->reach(u"/auth"_s));
    // The footer follows the session state on its own, so its change is waited for separately from
    // the arrival on the login page.
    EXPECT_TRUE(test::waitUntil([&] { return kindOf(expanded) == u"staffSidebarFooterUnauthenticated"_s; }));
    EXPECT_TRUE(h->toasts().contains(u"Déconnexion | Vous avez été déconnecté"_s))
        << h->toasts().join(u", "_s).toStdString();
}

// A footer removed while the sign-out runs (the sidebar rebuilt by the signed-out state) says
// nothing.
TEST_F(FooterTest, AFooterGoneBeforeTheSignOutEndsShowsNoToast) {
    start(
        AuthStateAuthenticatedUser{person(u"Camille "_s, u"moreau"_s, UserRole::patron), u"a"_s, u"r"_s, {}});
    ASSERT_TRUE(h->reach(u"/staff/dashboard"_s));
    auto sub = h->container->listen(authNotifierProvider, [&](const AuthState& state) {
        if (std::holds_alternative<AuthStateUnauthenticated>(state)) {
            // Destroys both footers from within the state change, while the sign-out started by
            // one of them is still under way. The code after the sign-out must therefore not touch
            // the footer without knowing that it still exists.
            window.reset();
        }
    });
    ASSERT_TRUE(test::clickText(expanded, u"Se déconnecter"_s));
    ASSERT_TRUE(h->reach(u"/auth"_s));
    EXPECT_EQ(window, nullptr);
    // Gives a late toast the chance to appear before its absence is checked. The previous test
    // shows that the same sign-out does produce it when the footer stays.
    test::flushEvents();
    EXPECT_FALSE(h->toasts().contains(u"Déconnexion | Vous avez été déconnecté"_s));
}

TEST_F(FooterTest, AnAccountWithoutNameIsAUserWithEmptyInitials) {
    start(AuthStateAuthenticatedUser{person({}, {}, UserRole::unknown), u"a"_s, u"r"_s, {}});
    // Fallback texts for an empty name and an unknown role. The initials stay empty, unlike the
    // monogram of an establishment, which becomes a question mark.
    EXPECT_NE(test::findByText(expanded, u"Utilisateur"_s), nullptr);
    EXPECT_NE(test::findByText(expanded, u"Opérateur"_s), nullptr);
    EXPECT_EQ(test::findByName<SidebarAvatar>(expanded, u"sidebarAvatar"_s)->initials(), QString());
}

TEST_F(FooterTest, AnOperatorHandsTheTerminalOverOrSignsOut) {
    start(operatorOn(person(u" Léa"_s, u"roux"_s, UserRole::serveur), terminal(u"Caisse comptoir"_s)));
    ASSERT_TRUE(h->reach(u"/staff/dashboard"_s)) << h->location().toStdString();
    EXPECT_EQ(kindOf(expanded), u"staffSidebarFooterDeviceOperator"_s);
    EXPECT_NE(test::findByText(expanded, u"Caisse comptoir"_s), nullptr);
    EXPECT_NE(test::findByText(expanded, u"UTILISATEUR"_s), nullptr);
    // The leading space of the first name is dropped and the last name is reduced to a capital:
    // Léa and roux give Léa R., with LR as initials.
    EXPECT_NE(test::findByText(expanded, u"Léa R."_s), nullptr);
    EXPECT_NE(test::findByText(expanded, u"Serveur"_s), nullptr);
    EXPECT_EQ(test::findByName<SidebarAvatar>(retracted, u"sidebarAvatar"_s)->initials(), u"LR"_s);
    picture(u"staff_sidebar_footer_operator"_s);

    // Another employee may take over: the PIN sheet, which a click outside closes.
    test::click(test::findByName<QWidget>(expanded, u"footerSwitchOperator"_s));
    ASSERT_TRUE(test::waitUntil([&] { return !TavikModalOverlay::openIn(window.get()).isEmpty(); }));
    TavikModalOverlay* sheet = TavikModalOverlay::openIn(window.get()).first();
    EXPECT_TRUE(sheet->options().barrierDismissible);
    // Closes the sheet from code without a PIN, so the operator stays signed in and the logout
    // below starts from the same session.
    sheet->finish();
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(window.get()).isEmpty(); }));

    test::click(test::findByName<QAbstractButton>(expanded, u"terminalLogout"_s));
    // Signing the operator out leads back to the waiting terminal, not to the signed-out state:
    // the terminal keeps its session for the next employee.
    ASSERT_TRUE(test::waitUntil(
        [&] { return std::holds_alternative<AuthStateAuthenticatedDevicePending>(h->auth().state()); }));
    EXPECT_TRUE(test::waitUntil([&] { return kindOf(expanded) == u"staffSidebarFooterDevicePending"_s; }));
    EXPECT_TRUE(
        test::waitUntil([&] { return h->toasts().contains(u"Déconnexion | Vous avez été déconnecté"_s); }));
}

TEST_F(FooterTest, AWaitingTerminalAsksForAPinOrForgetsTheTerminal) {
    start(pendingOn(terminal({})));
    EXPECT_EQ(kindOf(expanded), u"staffSidebarFooterDevicePending"_s);
    EXPECT_NE(test::findByText(expanded, u"Terminal1"_s), nullptr);
    EXPECT_NE(test::findByText(expanded, u"Se connecter"_s), nullptr);
    EXPECT_EQ(test::findByName<QWidget>(retracted, u"footerConnect"_s)->toolTip(), u"Se connecter"_s);
    picture(u"staff_sidebar_footer_pending"_s);

    // The sheet only a PIN or leaving the terminal closes.
    test::click(test::findByName<QWidget>(expanded, u"footerConnect"_s));
    ASSERT_TRUE(test::waitUntil([&] { return !TavikModalOverlay::openIn(window.get()).isEmpty(); }));
    TavikModalOverlay* sheet = TavikModalOverlay::openIn(window.get()).first();
    // With no operator behind it there is nothing to return to, so neither a click outside nor a
    // drag may close this sheet. The operator's sheet above, in contrast, can be dismissed.
    EXPECT_FALSE(sheet->options().barrierDismissible);
    EXPECT_FALSE(sheet->options().enableDrag);
    sheet->finish();
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(window.get()).isEmpty(); }));

    // No operator to sign out: the terminal is forgotten.
    test::click(test::findByName<QAbstractButton>(expanded, u"terminalLogout"_s));
    ASSERT_TRUE(
        test::waitUntil([&] { return std::holds_alternative<AuthStateUnauthenticated>(h->auth().state()); }));
    EXPECT_TRUE(
        test::waitUntil([&] { return h->toasts().contains(u"Déconnexion | Vous avez été déconnecté"_s); }));
}

TEST_F(FooterTest, WithoutSessionItSaysNotConnected) {
    start(AuthStateBootstrapping{});
    EXPECT_EQ(kindOf(expanded), u"staffSidebarFooterUnauthenticated"_s);
    EXPECT_NE(test::findByText(expanded, u"Non connecté"_s), nullptr);
    // At 60 px the retracted footer leaves the sentence out altogether.
    EXPECT_EQ(test::findByText(retracted, u"Non connecté"_s), nullptr);
    picture(u"staff_sidebar_footer_unauthenticated"_s);
    h->auth().set(AuthStateUnauthenticated{});
    // Restoring a session and having none give the same footer, so the end of the restoration must
    // not change what is shown.
    EXPECT_EQ(kindOf(expanded), u"staffSidebarFooterUnauthenticated"_s);
}

}  // namespace
}  // namespace tavik::shell
