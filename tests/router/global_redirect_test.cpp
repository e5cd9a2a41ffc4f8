// Where the session sends a navigation: the global redirect and the guards, from (authentication
// state, permission set, onboarding status, establishments, window width, location) to the page
// shown and the location it ends on.

#include "router_harness.h"
#include "session_fixtures.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace tavik::router_test {
namespace {

using onboarding::OnboardingStatus;
using P = PermissionCode;

// One navigation: a label for failure messages, the session, the location asked for, then the
// location and page it must end on. The strings are plain pointers, meant for literals, and
// check() reads the paths as Latin-1.
struct Row {
    const char* what;
    SessionSetup setup;
    const char* location;
    const char* endsOn;
    const char* page;
};

// Permissions default to the full set, so a row that leaves them out is decided by something else.
// An empty optional means the set is not known yet, while an empty PermissionSet is a known set
// that grants nothing; the guards treat the two differently.
SessionSetup session(AuthState auth, std::optional<PermissionSet> permissions = allPermissions()) {
    SessionSetup setup;
    setup.auth = std::move(auth);
    setup.permissions = std::move(permissions);
    return setup;
}

// An empty status means it is not known yet. Like the helpers below, this takes the setup by value
// and returns the changed copy, so calls can be nested and a setup shared by several rows stays as
// it was.
SessionSetup withOnboarding(SessionSetup setup, std::optional<OnboardingStatus> status) {
    setup.onboarding = status;
    return setup;
}

SessionSetup narrow(SessionSetup setup) {
    // Narrow enough for the phone layout: with it /staff/pos leads to /staff/pos/mobile, whereas
    // the setup's default width keeps /staff/pos.
    setup.windowWidth = 400;
    return setup;
}

SessionSetup withEtablissements(SessionSetup setup, std::optional<MesEtablissements> mes) {
    // An empty optional means the list is unknown, which leaves the group pages open. An empty
    // MesEtablissements is a known list without a group, which closes them.
    setup.etablissements = std::move(mes);
    return setup;
}

// The flag forces a password change only together with a non-empty e-mail. Both a null QString and
// an empty optional count as having none, so the rows try each.
UserModel flagged(UserModel user, std::optional<QString> email) {
    user.mustChangePassword = true;
    user.email = std::move(email);
    return user;
}

// Builds a group with that many links, numbered from "0". The count stored in the group itself is
// separate and may be larger: groupOf(1, role, 3) is a user linked to one establishment of a group
// of three, which still counts as a group. Without inGroup the stored count stays empty and the
// links have to decide, as in groupOf(2, role).
MesEtablissements groupOf(int establishments, std::optional<QString> role,
                          std::optional<qint64> inGroup = {}) {
    MesEtablissements mes;
    for (int i = 0; i < establishments; ++i) {
        mes.etablissements.append(EtablissementLien{.restoId = QString::number(i)});
    }
    mes.groupe = GroupeInfo{.id = QStringLiteral("g"), .monRoleGroupe = role, .nbEtablissements = inGroup};
    return mes;
}

const OnboardingStatus kNeedsOnboarding{.needsOnboarding = true};

// Each row gets a new harness, so no state passes from one navigation to the next. The checks are
// EXPECT rather than ASSERT, so a failing row does not hide those after it; the trace names the
// row and the chain shows the redirects it took.
void check(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.what) + " - " + row.location);
        RouterHarness harness(row.setup);
        const auto outcome = harness.resolve(QString::fromLatin1(row.location));
        EXPECT_EQ(outcome.location, QString::fromLatin1(row.endsOn))
            << outcome.chain.join(u' ').toStdString();
        EXPECT_EQ(outcome.page, QString::fromLatin1(row.page));
    }
}

TEST(GlobalRedirect, FollowsTheKindOfSession) {
    const UserModel waiter = makeUser(UserRole::serveur);
    // Client pages stay open in each state tried here. Other locations, even unknown ones, wait on
    // /_bootstrap while the session is restored and go to /auth when nobody is signed in. A
    // terminal without an operator goes to /_pin but may show /cfd. Once an operator is in, the
    // entry pages /_pin, /auth and /_bootstrap lead to the dashboard.
    check({
        {"restoring", session(AuthStateBootstrapping{}), "/client/catalogue", "/client/catalogue",
         "CataloguePage"},
        {"restoring", session(AuthStateBootstrapping{}), "/staff/pos", "/_bootstrap", "BootstrapPage"},
        {"restoring", session(AuthStateBootstrapping{}), "/nulle-part", "/_bootstrap", "BootstrapPage"},
        {"restoring", session(AuthStateBootstrapping{}), "/_bootstrap", "/_bootstrap", "BootstrapPage"},
        {"nobody", session(AuthStateUnauthenticated{}), "/staff/dashboard", "/auth", "AuthPage"},
        {"nobody", session(AuthStateUnauthenticated{}), "/_bootstrap", "/auth", "AuthPage"},
        {"nobody", session(AuthStateUnauthenticated{}), "/kds", "/auth", "AuthPage"},
        {"nobody", session(AuthStateUnauthenticated{}), "/cfd", "/auth", "AuthPage"},
        {"nobody", session(AuthStateUnauthenticated{}), "/client/panier", "/client/panier", "PanierPage"},
        {"nobody", session(AuthStateUnauthenticated{}), "/client/reservation/r1", "/client/reservation/r1",
         "ReservationWizardPage"},
        {"terminal", session(waitingForOperator()), "/cfd", "/cfd", "CfdPage"},
        {"terminal", session(waitingForOperator()), "/_pin", "/_pin", "PinUserLoginPage"},
        {"terminal", session(waitingForOperator()), "/staff/pos", "/_pin", "PinUserLoginPage"},
        {"terminal", session(waitingForOperator()), "/auth", "/_pin", "PinUserLoginPage"},
        {"terminal", session(waitingForOperator()), "/client/suivi", "/client/suivi", "SuiviPage"},
        {"operator", session(operatorOn(waiter)), "/onboarding", "/onboarding", "OnboardingFlowPage"},
        {"operator", session(operatorOn(waiter)), "/cfd", "/cfd", "CfdPage"},
        {"operator", session(operatorOn(waiter)), "/_pin", "/staff/dashboard", "DashboardPage"},
        {"operator", session(operatorOn(waiter)), "/auth", "/staff/dashboard", "DashboardPage"},
        {"operator", session(operatorOn(waiter)), "/_bootstrap", "/staff/dashboard", "DashboardPage"},
        {"operator", session(operatorOn(waiter)), "/auth/nouveau-mot-de-passe", "/staff/dashboard",
         "DashboardPage"},
        // The forced password change is for personal accounts only.
        {"flagged operator", session(operatorOn(flagged(waiter, QStringLiteral("a@b.fr")))), "/staff/service",
         "/staff/service", "ServicePage"},
    });
}

TEST(GlobalRedirect, PersonalAccountsGoThroughPasswordChangeAndOnboarding) {
    const UserModel owner = makeUser(UserRole::patron);
    // The password change comes before the page asked for, and its own page must let the flagged
    // user stay or the redirect would repeat. Needed onboarding captures staff pages but not
    // client ones. While the status is unknown, /_bootstrap and /onboarding hold the user, yet
    // /auth already leads to the dashboard. Unlike an operator, a personal account may stay on
    // /_pin.
    check({
        {"flagged", session(personal(flagged(owner, QStringLiteral("a@b.fr")))), "/staff/pos",
         "/auth/nouveau-mot-de-passe", "ForceChangePasswordPage"},
        {"flagged", session(personal(flagged(owner, QStringLiteral("a@b.fr")))), "/auth/nouveau-mot-de-passe",
         "/auth/nouveau-mot-de-passe", "ForceChangePasswordPage"},
        {"flagged without e-mail", session(personal(flagged(owner, QString()))), "/staff/service",
         "/staff/service", "ServicePage"},
        {"flagged without e-mail", session(personal(flagged(owner, std::nullopt))), "/staff/service",
         "/staff/service", "ServicePage"},
        {"not flagged", session(personal(owner)), "/auth/nouveau-mot-de-passe", "/staff/dashboard",
         "DashboardPage"},
        {"to onboard", withOnboarding(session(personal(owner)), kNeedsOnboarding), "/staff/pos",
         "/onboarding", "OnboardingFlowPage"},
        {"to onboard", withOnboarding(session(personal(owner)), kNeedsOnboarding), "/onboarding",
         "/onboarding", "OnboardingFlowPage"},
        {"to onboard", withOnboarding(session(personal(owner)), kNeedsOnboarding), "/client/suivi",
         "/client/suivi", "SuiviPage"},
        {"status unknown", withOnboarding(session(personal(owner)), std::nullopt), "/_bootstrap",
         "/_bootstrap", "BootstrapPage"},
        {"status unknown", withOnboarding(session(personal(owner)), std::nullopt), "/onboarding",
         "/onboarding", "OnboardingFlowPage"},
        {"status unknown", withOnboarding(session(personal(owner)), std::nullopt), "/auth",
         "/staff/dashboard", "DashboardPage"},
        {"onboarded", session(personal(owner)), "/onboarding", "/staff/dashboard", "DashboardPage"},
        {"onboarded", session(personal(owner)), "/_bootstrap", "/staff/dashboard", "DashboardPage"},
        {"onboarded", session(personal(owner)), "/auth", "/staff/dashboard", "DashboardPage"},
        {"onboarded", session(personal(owner)), "/_pin", "/_pin", "PinUserLoginPage"},
    });
}

TEST(Guards, PermissionsRolesAndPublisherRights) {
    // This set also lacks dashboardView, so a refused page cannot end on the dashboard and the
    // manager lands on /staff/pos. Refusals in rows that hold dashboardView, or whose set is still
    // loading, end on /staff/dashboard.
    const PermissionSet stockOnly{P::stockRead};
    // Rows that name no set hold every permission, so their refusals come from the role or from
    // publisher rights alone: a waiter is turned away from /staff/clients-pro, where a manager
    // gets in. A publisher who is not super admin is sent from the other admin pages tried here to
    // /admin/restos, which therefore has to stay open to them.
    check({
        {"holds stock.read", session(personal(makeUser(UserRole::manager)), stockOnly),
         "/staff/stocks/articles-inventaire", "/staff/stocks/articles-inventaire", "GatedPage"},
        {"lacks stock.dashboard.view", session(personal(makeUser(UserRole::manager)), stockOnly),
         "/staff/stocks/dashboard", "/staff/pos", "PosPage"},
        // A set still loading counts as lacking every code, while the dashboard stays open.
        {"permissions loading", session(personal(makeUser(UserRole::manager)), std::nullopt),
         "/staff/stocks/articles-inventaire", "/staff/dashboard", "DashboardPage"},
        {"one of two",
         session(personal(makeUser(UserRole::manager)), PermissionSet{P::productsDisponibility}),
         "/staff/etablissement/catalogue", "/staff/etablissement/catalogue", "StaffCataloguePage"},
        {"one of two",
         session(personal(makeUser(UserRole::manager)), PermissionSet{P::productsDisponibility}),
         "/staff/etablissement/catalogue/happy-hour", "/staff/pos", "PosPage"},
        {"devices only", session(personal(makeUser(UserRole::manager)), PermissionSet{P::devicesManage}),
         "/staff/etablissement/employes-terminaux/device/d1",
         "/staff/etablissement/employes-terminaux/device/d1", "DetailsDevicePage"},
        {"neither", session(personal(makeUser(UserRole::admin)), PermissionSet{P::dashboardView}),
         "/staff/personnel/e1", "/staff/dashboard", "DashboardPage"},
        {"neither", session(personal(makeUser(UserRole::admin)), PermissionSet{P::dashboardView}),
         "/staff/etablissement/employes-terminaux", "/staff/dashboard", "DashboardPage"},
        {"manager", session(personal(makeUser(UserRole::manager))), "/staff/clients-pro",
         "/staff/clients-pro", "GatedPage"},
        {"waiter", session(personal(makeUser(UserRole::serveur))), "/staff/clients-pro", "/staff/dashboard",
         "DashboardPage"},
        {"manager", session(personal(makeUser(UserRole::manager))), "/staff/ventes/pourboires",
         "/staff/dashboard", "DashboardPage"},
        {"floor manager", session(personal(makeUser(UserRole::respSalle))), "/staff/etablissement/qr-codes",
         "/staff/dashboard", "DashboardPage"},
        {"not publisher", session(personal(makeUser(UserRole::patron))), "/admin/restos", "/staff/dashboard",
         "DashboardPage"},
        {"publisher", session(personal(publisher(false))), "/admin/restos", "/admin/restos",
         "AdminRestosPage"},
        {"publisher", session(personal(publisher(false))), "/admin/dashboard", "/admin/restos",
         "AdminRestosPage"},
        {"publisher", session(personal(publisher(false))), "/admin/editeur/avoirs/a1", "/admin/restos",
         "AdminRestosPage"},
        {"super admin", session(personal(publisher(true))), "/admin/equipe", "/admin/equipe",
         "AdminTeamPage"},
        {"terminal, no operator", session(waitingForOperator()), "/admin/restos", "/_pin",
         "PinUserLoginPage"},
    });
}

TEST(Guards, TillsAndLandingPageFollowTheRoleAndTheWindow) {
    // Without dashboardView the role picks the landing page: kitchen and bar go to
    // /staff/kds/preparation, a cashier to /staff/pos. An admin keeps the dashboard even so,
    // because /staff/pos sends admins back there and the two rules would otherwise loop.
    const PermissionSet noDashboard = allBut(P::dashboardView);
    // The window width decides between /staff/pos and /staff/pos/mobile, in both directions. The
    // two guards must be exact opposites: if both refused the same width, they would send the user
    // back and forth. The role comes first, so a cook asking for the mobile till goes to the
    // kitchen page.
    check({
        {"admin", session(personal(makeUser(UserRole::admin))), "/staff/pos", "/staff/dashboard",
         "DashboardPage"},
        {"cook", session(personal(makeUser(UserRole::cuisinier)), noDashboard), "/staff/pos",
         "/staff/kds/preparation", "PreparationPage"},
        {"barman", session(personal(makeUser(UserRole::barman)), noDashboard), "/staff/dashboard",
         "/staff/kds/preparation", "PreparationPage"},
        {"admin without dashboard", session(personal(makeUser(UserRole::admin)), noDashboard),
         "/staff/dashboard", "/staff/dashboard", "DashboardPage"},
        {"cashier without dashboard", session(personal(makeUser(UserRole::caissier)), noDashboard),
         "/staff/dashboard", "/staff/pos", "PosPage"},
        {"waiter, desktop", session(personal(makeUser(UserRole::serveur))), "/staff/pos", "/staff/pos",
         "PosPage"},
        {"waiter, phone", narrow(session(personal(makeUser(UserRole::serveur)))), "/staff/pos",
         "/staff/pos/mobile", "PriseCmdPosMobilePage"},
        {"waiter, desktop", session(personal(makeUser(UserRole::serveur))), "/staff/pos/mobile", "/staff/pos",
         "PosPage"},
        {"cook operator", session(operatorOn(makeUser(UserRole::cuisinier)), PermissionSet{}),
         "/staff/pos/mobile", "/staff/kds/preparation", "PreparationPage"},
        {"cook, set loading", session(personal(makeUser(UserRole::cuisinier)), std::nullopt),
         "/staff/dashboard", "/staff/dashboard", "DashboardPage"},
    });
}

TEST(Guards, TheLandingPageStaysOpenWhileTheSetIsUnknownOrFailed) {
    // One harness goes through three states: set loading, set failed, set known and empty. Only
    // the last closes the dashboard. If an unknown set counted as lacking dashboardView here, a
    // user who holds it could be moved off the page before the set arrived.
    RouterHarness harness(session(personal(makeUser(UserRole::cuisinier)), std::nullopt));
    EXPECT_EQ(harness.resolve(QStringLiteral("/staff/dashboard")).page, QStringLiteral("DashboardPage"));
    harness.failPermissions();
    EXPECT_EQ(harness.resolve(QStringLiteral("/staff/dashboard")).page, QStringLiteral("DashboardPage"));
    harness.setPermissions(PermissionSet{});
    EXPECT_EQ(harness.resolve(QStringLiteral("/staff/dashboard")).location,
              QStringLiteral("/staff/kds/preparation"));
}

// While the same user's set is read again, the set held before decides where they land.
TEST(Guards, ARefreshOfTheSameUsersSetLetsThePreviousSetDecideTheLanding) {
    RouterHarness harness(session(personal(makeUser(UserRole::cuisinier)), allBut(P::dashboardView)));
    // A refresh differs from a first load, which would leave the dashboard open: a set is already
    // held, and it lacks dashboardView, so the cook goes on to the kitchen page.
    harness.refreshPermissions(allBut(P::dashboardView));
    EXPECT_EQ(harness.resolve(QStringLiteral("/staff/dashboard")).location,
              QStringLiteral("/staff/kds/preparation"));
    // The user is still a cook and the set is still being refreshed; only the set held meanwhile
    // differs, and it now opens the dashboard.
    harness.refreshPermissions(PermissionSet{P::dashboardView});
    EXPECT_EQ(harness.resolve(QStringLiteral("/staff/dashboard")).page, QStringLiteral("DashboardPage"));
}

TEST(Guards, GroupPagesFollowTheGroupRole) {
    // The same owner, with every permission, serves all the rows, so only the list of
    // establishments and the group role decide.
    const SessionSetup owner = session(personal(makeUser(UserRole::patron)));
    // An unknown list leaves both pages open, so a user is not turned away before it arrives. Once
    // it is known, there must be a group of more than one establishment and a suitable group role.
    // A supervisor sees /staff/groupe but not /staff/groupe/acces, and a missing or other role
    // sees neither the group nor its figures, ending on the dashboard.
    check({
        {"list unknown", withEtablissements(owner, std::nullopt), "/staff/groupe", "/staff/groupe",
         "GroupeDashboardPage"},
        {"list unknown", withEtablissements(owner, std::nullopt), "/staff/groupe/acces",
         "/staff/groupe/acces", "GroupeAccesPage"},
        {"one establishment", withEtablissements(owner, MesEtablissements{}), "/staff/groupe",
         "/staff/dashboard", "DashboardPage"},
        {"owner of two", withEtablissements(owner, groupOf(2, QStringLiteral("PROPRIETAIRE"))),
         "/staff/groupe/acces", "/staff/groupe/acces", "GroupeAccesPage"},
        {"supervisor", withEtablissements(owner, groupOf(2, QStringLiteral("SUPERVISEUR"))), "/staff/groupe",
         "/staff/groupe", "GroupeDashboardPage"},
        {"supervisor", withEtablissements(owner, groupOf(2, QStringLiteral("SUPERVISEUR"))),
         "/staff/groupe/acces", "/staff/dashboard", "DashboardPage"},
        {"group of three, one link", withEtablissements(owner, groupOf(1, QStringLiteral("PROPRIETAIRE"), 3)),
         "/staff/groupe/acces", "/staff/groupe/acces", "GroupeAccesPage"},
        {"no group role", withEtablissements(owner, groupOf(1, std::nullopt, 3)), "/staff/groupe",
         "/staff/dashboard", "DashboardPage"},
        {"other role", withEtablissements(owner, groupOf(3, QStringLiteral("MEMBRE"))), "/staff/groupe",
         "/staff/dashboard", "DashboardPage"},
    });
}

TEST(Guards, TheLongestChainStaysWithinTheRedirectLimit) {
    // Stops the build when the limit changes, so that the chain below is weighed against the new
    // value.
    static_assert(Router::kRedirectLimit == 5);
    // Three conditions each add a step: being signed in leaves /auth, lacking dashboardView leaves
    // the dashboard for the till, and the narrow window picks the mobile till. The chain includes
    // the starting location, so its four entries are three redirects, two below the limit.
    RouterHarness harness(narrow(session(personal(makeUser(UserRole::serveur)), allBut(P::dashboardView))));
    const auto outcome = harness.resolve(QStringLiteral("/auth"));
    EXPECT_EQ(outcome.chain,
              (QStringList{QStringLiteral("/auth"), QStringLiteral("/staff/dashboard"),
                           QStringLiteral("/staff/pos"), QStringLiteral("/staff/pos/mobile")}));
    EXPECT_EQ(outcome.page, QStringLiteral("PriseCmdPosMobilePage"));
}

// No session, permission set or window leads the rules into a loop: every location of the table
// ends on a page or the error page for a missing location within three redirects.
TEST(Guards, NoStateSendsANavigationRoundInCircles) {
    const QStringList locations{"/_bootstrap",
                                "/auth",
                                "/_pin",
                                "/onboarding",
                                "/auth/nouveau-mot-de-passe",
                                "/kds",
                                "/cfd",
                                "/staff",
                                "/staff/dashboard",
                                "/staff/pos",
                                "/staff/pos/mobile",
                                "/staff/personnel/1",
                                "/staff/groupe",
                                "/staff/clients-pro",
                                "/staff/stocks/dashboard",
                                "/staff/parametres",
                                "/admin/dashboard",
                                "/admin/equipe",
                                "/client/catalogue",
                                "/inconnu"};
    std::vector<SessionSetup> sessions;
    // Eight states, three permission sets, two widths and two onboarding statuses make 96
    // sessions, each tried on the 20 locations: 1920 navigations. The first elements spell out
    // AuthState because a braced list in a range-for needs one common element type.
    for (const AuthState& auth :
         {AuthState(AuthStateBootstrapping{}), AuthState(AuthStateUnauthenticated{}), waitingForOperator(),
          operatorOn(makeUser(UserRole::barman)), personal(makeUser(UserRole::serveur)),
          personal(makeUser(UserRole::admin)), personal(publisher(false)),
          personal(flagged(makeUser(UserRole::patron), QStringLiteral("a@b.fr")))}) {
        for (const std::optional<PermissionSet>& set :
             {std::optional<PermissionSet>(), std::optional<PermissionSet>(PermissionSet{}),
              std::optional<PermissionSet>(allPermissions())}) {
            for (const int width : {400, 1280}) {
                SessionSetup setup = session(auth, set);
                setup.windowWidth = width;
                sessions.push_back(setup);
                // The previous line stored a copy, so setup can be reused here for the same
                // session with onboarding due.
                sessions.push_back(withOnboarding(setup, kNeedsOnboarding));
            }
        }
    }
    for (const SessionSetup& setup : sessions) {
        // One harness serves every location of a session, unlike check(), which builds one for
        // each row.
        RouterHarness harness(setup);
        for (const QString& location : locations) {
            const auto outcome = harness.resolve(location);
            // The chain counts the starting location, so four entries mean three redirects. This
            // is stricter than the router's own limit of five, and a new rule that lengthens a
            // chain shows up here first.
            EXPECT_LE(outcome.chain.size(), 4) << outcome.chain.join(u' ').toStdString();
            // The error page for a missing location is a valid end, as for /inconnu; the page for
            // too many redirects is not.
            EXPECT_NE(outcome.page, QStringLiteral("Trop de redirections")) << location.toStdString();
        }
    }
}

}  // namespace
}  // namespace tavik::router_test
