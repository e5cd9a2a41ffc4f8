/*
 * Logs in through an AuthCoreSession, whose scripted backend answers the requests, and then reads
 * providers from its container to see what state the login produced. The answers have to be
 * registered before the call that asks for them, and runTask drives each asynchronous call to its
 * end before the providers are read. The later tests share one manager sign-in, at resto-1 with a
 * second link to resto-2, and follow the current restaurant through a switch, a failed switch and
 * a change found on the server. The theme test works from stored preferences instead, and the last
 * test calls two helper functions directly.
 */
#include "core/api/app_exception.h"
#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "core/state/mes_etablissements_provider.h"
#include "core/state/theme_mode_provider.h"
#include "support/auth/auth_core_session.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

using namespace std::chrono_literals;
using namespace test;

// The device context holds values only while the device login is the current session: a user login
// on the same container empties it again.
TEST(DeviceContextTest, FollowsTheSession) {
    AuthCoreSession s;
    s.scriptDeviceLogin(s.token(24h, "dev"), /*hasCaisse=*/true);
    s.scriptUserLogin(s.token(15min), "r1");

    // A signed-in device has neither a current user nor a current restaurant. Code that reads
    // currentRestoIdProvider must therefore expect an empty value in this state, even though the
    // device context is filled.
    runTask(s.auth().loginDevice("CAISSE1", "s3cret"));
    EncaissementDeviceContext context = s.container->read(encaissementDeviceContextProvider);
    EXPECT_TRUE(context.isDeviceLoggedIn);
    EXPECT_EQ(context.deviceId, "dev-1");
    EXPECT_TRUE(context.hasCaisse);
    EXPECT_FALSE(s.container->read(currentUserProvider).has_value());
    EXPECT_FALSE(s.container->read(currentRestoIdProvider).has_value());

    // A default-built SessionCaisse is enough to raise the flag, so what counts here is that a
    // session is present, not what it contains.
    s.container->notifier(sessionCaisseProvider).setSession(SessionCaisse{});
    EXPECT_TRUE(s.container->read(encaissementDeviceContextProvider).hasSessionCaisseActive);
    s.container->notifier(sessionCaisseProvider).clear();
    EXPECT_FALSE(s.container->read(encaissementDeviceContextProvider).hasSessionCaisseActive);

    // No logout comes in between, so the user login itself has to reset the device fields. The
    // context is read again because the local variable is a value taken before this login.
    runTask(s.auth().loginUser("lea@example.org", "secret"));
    context = s.container->read(encaissementDeviceContextProvider);
    EXPECT_FALSE(context.isDeviceLoggedIn);
    EXPECT_EQ(context.deviceId, "");
    EXPECT_FALSE(context.hasCaisse);
    EXPECT_EQ(s.container->read(currentRestoIdProvider), "resto-1");
}

// After a PIN login, a device with a till asks the server for its open cash session and selects
// the one it gets. A device without a till sends no such request.
TEST(DeviceContextTest, PinLoginSelectsTheOpenCashSessionOfATillOnly) {
    // requests is the number of lookups the PIN login must send, and selected is whether a cash
    // session must be active afterwards.
    struct Case {
        const char* name;
        bool hasCaisse;
        StandInResponse answer;
        int requests;
        bool selected;
    };
    // The 403 row separates the two expectations: the lookup is sent once, yet nothing is
    // selected.
    const QList<Case> cases = {
        {"no till", false, StandInResponse::json(QJsonObject{}), 0, false},
        {"open session", true,
         StandInResponse::json(QJsonObject{{"id", "cs1"},
                                           {"id_resto", "resto-1"},
                                           {"id_device", "dev-1"},
                                           {"id_user_ouverture", "u7"},
                                           {"statut", "OUVERTE"},
                                           {"ouverte_at", "2025-03-05T08:00:00Z"},
                                           {"fond_ouverture", 100}}),
         1, true},
        {"request fails", true, StandInResponse::json(QJsonObject{}, 403), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session for each row keeps the recorded requests and the selected cash session of
        // one row out of the next.
        AuthCoreSession s;
        s.scriptDeviceLogin(s.token(24h, "dev"), c.hasCaisse);
        s.scriptPinLogin(s.token(15min, "op"), "u7", 15min);
        // The answer is scripted for the row without a till as well. Its expected count of 0 thus
        // means that the lookup was not sent, rather than sent and ignored.
        s.backend.on("GET", "/caisse/sessions/open/by-device", c.answer);
        runTask(s.auth().loginDevice("CAISSE1", "s3cret"));
        runTask(s.auth().loginPin("123456"));
        // Checked for the 403 row too: a failed cash session lookup must not undo the operator's
        // login.
        EXPECT_TRUE(s.is<AuthStateAuthenticatedDeviceOperator>());
        const QList<RecordedRequest> sent = s.backend.requests("GET", "/caisse/sessions/open/by-device");
        EXPECT_EQ(sent.size(), c.requests);
        // The row without a till has an empty list, on which first() must not be called.
        if (!sent.isEmpty()) {
            EXPECT_EQ(sent.first().queryItem("id_device"), "dev-1");
            EXPECT_EQ(sent.first().queryItem("id_resto"), "resto-1");
        }
        EXPECT_EQ(s.container->read(hasSessionCaisseActiveProvider), c.selected);
    }
}

// Neither registering the listener nor a profile change that keeps the same restaurant may call it
// back.
TEST(RestoScopeTest, CallsBackOnlyWhenTheRestaurantChanges) {
    AuthCoreSession s;
    s.scriptUserLogin(s.token(15min), "r1");
    runTask(s.auth().loginUser("lea@example.org", "secret"));
    QObject owner;
    QList<std::optional<QString>> seen;
    listenRestoScopeChange(s.container->scope(), &owner,
                           [&](const std::optional<QString>& id) { seen.append(id); });
    // The same copy goes through both refreshes, so the second one differs from the first in
    // idResto alone. Dereferencing the optional relies on the user login above.
    UserModel user = *s.container->read(currentUserProvider);
    user.firstName = "Renamed";
    s.auth().refreshUserProfile(user);
    EXPECT_TRUE(seen.isEmpty());
    user.idResto = "resto-2";
    s.auth().refreshUserProfile(user);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen.first(), "resto-2");
}

// The stored choice arrives late: the first read gives system whatever is stored, and the stored
// mode takes over once pending events have run.
TEST(ThemeModeTest, StartsFromTheSystemAndTakesTheStoredChoice) {
    struct Case {
        const char* name;
        std::optional<QString> stored;
        ThemeMode expected;
    };
    // The stored text has to match exactly. "dark" gives the dark mode, while "Dark" and "sepia"
    // are both ignored and leave the mode at system.
    const QList<Case> cases = {
        {"nothing stored", std::nullopt, ThemeMode::system},
        {"dark", QStringLiteral("dark"), ThemeMode::dark},
        {"light", QStringLiteral("light"), ThemeMode::light},
        {"capitalised", QStringLiteral("Dark"), ThemeMode::system},
        {"other text", QStringLiteral("sepia"), ThemeMode::system},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AuthCoreSession s;
        if (c.stored) {
            s.preferences->setString(ThemeModeNotifier::kKey, *c.stored);
        }
        EXPECT_EQ(s.container->read(themeModeProvider), ThemeMode::system);
        // The stored value is applied from the event loop, so without this step the next read
        // could still see the starting value.
        flushEvents();
        EXPECT_EQ(s.container->read(themeModeProvider), c.expected);
    }
    AuthCoreSession s;
    (void)s.container->read(themeModeProvider);
    // Lets the loading of the stored value finish first, so that it cannot interfere with the
    // modes set below.
    flushEvents();
    // Choosing system leaves no key in the preferences, whereas choosing dark writes its name
    // under kKey.
    s.container->notifier(themeModeProvider).setMode(ThemeMode::system);
    EXPECT_FALSE(s.preferences->contains(ThemeModeNotifier::kKey));
    s.container->notifier(themeModeProvider).setMode(ThemeMode::dark);
    EXPECT_EQ(s.preferences->getString(ThemeModeNotifier::kKey), "dark");
}

// ---------------------------------------------------------------------------------------------
// Establishment switching

QJsonObject lien(const char* id, const char* nom, bool active) {
    // Builds one entry of the "etablissements" array. The role is fixed to MANAGER, so entries
    // differ by id, name and active flag.
    return QJsonObject{{"resto_id", id}, {"nom", nom}, {"role", "MANAGER"}, {"is_active", active}};
}

// A manager signed in at "resto-1", linked to "resto-2" too.
void signInManager(AuthCoreSession& s) {
    // The answers are registered first and the login comes last, since it may already ask for
    // them. The final read discards its value: it is there to have the permissions provider built
    // before the test body starts.
    s.scriptUserLogin(s.token(15min), "r1", "MANAGER");
    s.backend.on(
        "GET", "/permissions/me",
        StandInResponse::json(QJsonObject{
            {"user", QJsonObject{{"id", "u1"}, {"first_name", "L"}, {"last_name", "R"}, {"role", "MANAGER"}}},
            {"permissions", QJsonArray{}}}));
    // Restaurant details are answered with 404 throughout, so the tests using this sign-in have to
    // work without them.
    s.backend.on("GET", "/restos/*", StandInResponse::json(QJsonObject{}, 404));
    s.backend.on("GET", "/me/etablissements",
                 StandInResponse::json(
                     QJsonObject{{"etablissements", QJsonArray{lien("resto-1", "Le Port", true),
                                                               lien("resto-2", "La Gare", false)}}}));
    runTask(s.auth().loginUser("lea@example.org", "secret"));
    (void)s.container->read(currentPermissionsProvider);
}

// GoogleTest builds a new fixture for each test, so every test starts with its own session signed
// in at resto-1.
class SwitchTest : public ::testing::Test {
  protected:
    void SetUp() override { signInManager(s); }
    EtablissementSwitchController& controller() {
        return s.container->notifier(etablissementSwitchControllerProvider);
    }
    // Reads the provider at each call, so it gives the restaurant as it is after the latest
    // switch.
    std::optional<QString> restoId() { return s.container->read(currentRestoIdProvider); }

    AuthCoreSession s;
};

TEST_F(SwitchTest, ASuccessfulSwitchMovesTheWholeApplication) {
    // The list is awaited before the visibility is read, so that the read sees the two links and
    // not a list still loading.
    EXPECT_TRUE(runTask(s.container->scope().future(mesEtablissementsProvider)).etablissements.size() == 2);
    EXPECT_TRUE(s.container->read(etablissementSwitcherVisibleProvider));
    // Puts a cash session in place, so that the false read after the switch shows that the switch
    // dropped it.
    s.container->notifier(sessionCaisseProvider).setSession(SessionCaisse{});
    s.backend.on("POST", "/me/switch-etablissement",
                 StandInResponse::json(QJsonObject{{"user", staffUserJson("u1", "MANAGER", "resto-2")},
                                                   {"resto_id", "resto-2"},
                                                   {"role", "MANAGER"}}));
    const SwitchEtablissementResult result = runTask(controller().switchTo("resto-2"));
    EXPECT_EQ(result.restoId, "resto-2");
    EXPECT_EQ(restoId(), "resto-2");
    EXPECT_FALSE(s.container->read(hasSessionCaisseActiveProvider));
    EXPECT_FALSE(controller().state().switching);
    EXPECT_EQ(
        s.backend.lastRequest("POST", "/me/switch-etablissement")->jsonObject().value("resto_id").toString(),
        "resto-2");
}

// A refusal with its own code ends the switch at once. After a 504 or 500 the user is read again
// from /users/me, and the restaurant found there decides: the requested resto-2 counts as success,
// resto-3 is adopted but an AppException is still thrown, and an unreadable user keeps resto-1 and
// throws SwitchEtablissementDesynchronise.
TEST_F(SwitchTest, EndingsOfAFailedSwitch) {
    struct Case {
        const char* name;
        StandInResponse answer;
        // An empty value also means that the switch must send no new request to /users/me; the
        // loop checks this against the count taken before.
        std::optional<StandInResponse> me;  // the resynchronisation's answer
        const char* expectedResto;
        const char* outcome;  // "refused", "result", "initial", "desync"
    };
    const QList<Case> cases = {
        {"refused",
         StandInResponse::json(
             QJsonObject{{"detail", QJsonObject{{"code", "SWITCH_SANS_LIEN"}, {"message", "Pas de lien"}}}},
             403),
         std::nullopt, "resto-1", "refused"},
        {"timed out but applied", StandInResponse::json(QJsonObject{}, 504),
         StandInResponse::json(staffUserJson("u1", "MANAGER", "resto-2")), "resto-2", "result"},
        {"failed, server on another", StandInResponse::json(QJsonObject{}, 500),
         StandInResponse::json(staffUserJson("u1", "MANAGER", "resto-3")), "resto-3", "initial"},
        {"failed, server unreachable", StandInResponse::json(QJsonObject{}, 500),
         StandInResponse::json(QJsonObject{}, 403), "resto-1", "desync"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row signs in afresh, since the row before may have left its container on resto-2 or
        // resto-3.
        auto s2 = std::make_unique<AuthCoreSession>();
        signInManager(*s2);
        s2->backend.on("POST", "/me/switch-etablissement", c.answer);
        // Counted after the sign-in, so that requests made by the login itself are left out of the
        // comparison.
        const int meBefore = s2->backend.requests("GET", "/users/me").size();
        if (c.me) {
            // Scripted only after the sign-in, so that the login cannot pick up resto-2 or resto-3
            // from it.
            s2->backend.on("GET", "/users/me", *c.me);
        }
        QString outcome;
        try {
            runTask(s2->container->notifier(etablissementSwitchControllerProvider).switchTo("resto-2"));
            outcome = "result";
        } catch (const SwitchEtablissementDesynchronise&) {
            outcome = "desync";
        } catch (const AppException& e) {
            // An AppException with another code counts as "initial", as in the row where a 500 is
            // followed by a user at resto-3.
            outcome = e.code() == QStringLiteral("SWITCH_SANS_LIEN") ? "refused" : "initial";
        }
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(s2->container->read(currentRestoIdProvider), c.expectedResto);
        if (!c.me) {
            EXPECT_EQ(s2->backend.requests("GET", "/users/me").size(), meBefore);
        }
        // The flag has to come down on failed endings as well, or the controller would still
        // report a switch in progress.
        EXPECT_FALSE(s2->container->notifier(etablissementSwitchControllerProvider).state().switching);
    }
}

// The first check finds the server on resto-1, as the application is, and reports nothing. The
// second finds resto-2 and returns the change with its name.
TEST_F(SwitchTest, AChangeMadeElsewhereIsAppliedOnce) {
    // Loaded first because, among the answers scripted here, the name "La Gare" appears in this
    // list, and the reported change must carry it.
    runTask(s.container->scope().future(mesEtablissementsProvider));
    s.backend.on("GET", "/users/me", StandInResponse::json(staffUserJson("u1", "MANAGER", "resto-1")));
    EXPECT_FALSE(runTask(controller().reconcilierChangementDistant()).has_value());

    // This answer has to take over from the one registered above for the same route, or the second
    // check would find resto-1 again.
    s.backend.on("GET", "/users/me", StandInResponse::json(staffUserJson("u1", "MANAGER", "resto-2")));
    const std::optional<ChangementEtablissementDistant> change =
        runTask(controller().reconcilierChangementDistant());
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(change->restoId, "resto-2");
    EXPECT_EQ(change->nom, "La Gare");
    EXPECT_EQ(messageChangementEtablissementDistant("La Gare"),
              "Établissement changé depuis un autre appareil : vous êtes maintenant sur La Gare.");
}

// With a single link the switcher depends on the group's optional text: "SUPERVISEUR" shows it,
// while no group, or a group without that text, hides it.
TEST(SwitchHelpersTest, SwitcherVisibilityAndDashboardReturn) {
    const EtablissementLien one{"r1", "A", UserRole::manager, true, std::nullopt};
    EXPECT_FALSE(switcherVisibleFor(MesEtablissements{{one}, std::nullopt}));
    EXPECT_TRUE(
        switcherVisibleFor(MesEtablissements{{one}, GroupeInfo{"g", "G", QString("SUPERVISEUR"), 3}}));
    EXPECT_FALSE(switcherVisibleFor(MesEtablissements{{one}, GroupeInfo{"g", "G", std::nullopt, 3}}));
    // The return is wanted for staff pages other than the dashboard itself, "/staff" included, and
    // not for "/admin".
    EXPECT_FALSE(doitRetournerAuDashboardStaff("/staff/dashboard"));
    EXPECT_TRUE(doitRetournerAuDashboardStaff("/staff/pos"));
    EXPECT_TRUE(doitRetournerAuDashboardStaff("/staff"));
    EXPECT_FALSE(doitRetournerAuDashboardStaff("/admin"));
}

}  // namespace
}  // namespace tavik
