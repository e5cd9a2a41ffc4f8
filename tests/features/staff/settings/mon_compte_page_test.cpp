// The account page: the checks of the profile and PIN forms, the initials, and the page over the
// stand-in back-end (a PIN already used refused under its field, the profile's dirty bar, a new
// e-mail sent with the current password).

#include "features/staff/settings/pages/mon_compte_page.h"
#include "app/tavik_app.h"
#include "features/staff/settings/state/account_forms.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "support/achats/factures_fixture.h"
#include "support/async_test.h"
#include "support/auth/auth_app_harness.h"
#include "support/settings/settings_screen.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace tavik::settings {
namespace {

using test::StandInResponse;

// The form checks return a map from field name to message, empty when the input is accepted, so
// they are tested without a window. The page tests wait for a profile field as the sign that the
// account is loaded, then edit, save and compare the recorded PATCH bodies with what shows under
// the fields. The operator test drives the whole application instead, since it needs another kind
// of signed-in state: it sets that state, goes to the page through the router and looks widgets up
// from the application's root.
TEST(SettingsAccountForms, ProfileAndPinChecks) {
    // Spaces around a name are accepted, and so is an empty e-mail address.
    EXPECT_TRUE(accountProfileErrors(u" Camille "_s, u"Moreau"_s, u""_s).isEmpty());
    // A name made of spaces counts as missing. The three errors come back together, so the check
    // doesn't stop at the first one.
    EXPECT_EQ(accountProfileErrors(u"  "_s, u""_s, u"pas-une-adresse"_s),
              (QMap<QString, QString>{{u"firstName"_s, u"Le champ « Prénom » est requis."_s},
                                      {u"lastName"_s, u"Le champ « Nom » est requis."_s},
                                      {u"email"_s, u"Adresse e-mail invalide."_s}}));
    // The address is 248 letters plus the 10 characters of "@halles.fr". Its form is right, which
    // leaves its length as the reason for the refusal.
    const QString longMail = QString(u"a"_s).repeated(248) + u"@halles.fr"_s;  // 258 characters, well formed
    EXPECT_TRUE(accountProfileErrors(u"A"_s, u"B"_s, longMail).contains(u"email"_s));
    EXPECT_FALSE(accountProfileErrors(u"A"_s, u"B"_s, u"camille@bistrot-halles.fr"_s).contains(u"email"_s));

    struct PinCase {
        QString current, fresh, confirm;
        QMap<QString, QString> errors;
    };
    const QString six = u"Le code PIN doit contenir exactement 6 chiffres."_s;
    // The second case has five digits, then six characters with a letter among them, and both
    // break the same rule; its confirmation matches, so it adds no error. In the third, an empty
    // PIN gets its own message and the confirmation differs by its last digit. In the last, the
    // new PIN equals the current one, and the error goes under the new one alone.
    const QList<PinCase> cases{
        {u"241190"_s, u"135792"_s, u"135792"_s, {}},
        {u"24119"_s, u"13579a"_s, u"13579a"_s, {{u"currentPin"_s, six}, {u"newPin"_s, six}}},
        {u""_s,
         u"135792"_s,
         u"135793"_s,
         {{u"currentPin"_s, u"Le code PIN est requis."_s},
          {u"confirm"_s, u"Les codes PIN ne correspondent pas"_s}}},
        {u"241190"_s,
         u"241190"_s,
         u"241190"_s,
         {{u"newPin"_s, u"Le nouveau code PIN doit être différent de l'actuel"_s}}},
    };
    for (const PinCase& c : cases) {
        // Whole maps are compared, so an error too many fails as surely as a missing one.
        EXPECT_EQ(accountPinErrors(c.current, c.fresh, c.confirm), c.errors) << c.fresh.toStdString();
    }
    // Each name is trimmed before its first letter is taken and put in capitals. When both are
    // blank, a question mark stands in for the initials.
    EXPECT_EQ(accountInitials(u" camille"_s, u"moreau "_s), u"CM"_s);
    EXPECT_EQ(accountInitials(u""_s, u" "_s), u"?"_s);
}

class MonComptePageTest : public test::SettingsScreenTest {
  protected:
    // Hidden widgets are skipped, so null also covers a control that exists but isn't shown.
    // Several checks below depend on that.
    template <class W = QWidget>
    W* named(const QString& name) {
        for (W* found : w()->findChildren<W*>(name)) {
            if (found->isVisibleTo(w())) {
                return found;
            }
        }
        return nullptr;
    }
};

TEST_F(MonComptePageTest, APinAlreadyUsedIsToldUnderItsFieldAndTheProfileBarFollowsTheEdits) {
    startSettings({1280, 900}, std::nullopt, std::nullopt, {test::signedInOwnerOverride()});
    auto* page = place(new MonComptePage(scope()));
    // The form's fields appear once the account is loaded, so nothing can be read from them before
    // this wait ends.
    ASSERT_TRUE(test::waitUntil([&] { return named(u"compte-prenom"_s) != nullptr; }));
    EXPECT_EQ(test::shownText(named(u"compte-telephone"_s)).isEmpty(), false);
    EXPECT_EQ(named(u"compteTelephoneNote"_s), nullptr);  // the owner's phone is their own
    EXPECT_EQ(named(u"compteMotDePasseVerrou"_s), nullptr);
    // Spaces around a name leave the page clean.
    const QString first = named<QLineEdit>(u"compte-prenom"_s)->text();
    test::replaceText(named(u"compte-prenom"_s), u"  "_s + first + u" "_s);
    EXPECT_FALSE(page->isProfileDirty());
    test::replaceText(named(u"compte-prenom"_s), u"Camilla"_s);
    EXPECT_TRUE(page->isProfileDirty());
    EXPECT_TRUE(page->dirtyBar()->isVisible());
    test::click(page->dirtyBar()->discardButton());
    EXPECT_FALSE(page->isProfileDirty());
    EXPECT_EQ(named<QLineEdit>(u"compte-prenom"_s)->text(), first);

    // Letters and a seventh digit are refused as they are typed.
    test::typeText(named(u"compte-pin-actuel"_s), u"24a11907"_s);
    EXPECT_EQ(named<QLineEdit>(u"compte-pin-actuel"_s)->text(), u"241190"_s);
    test::replaceText(named(u"compte-pin-nouveau"_s), u"135792"_s);
    test::replaceText(named(u"compte-pin-confirmation"_s), u"135792"_s);
    backend.on("PATCH", "/users/me/change-pin",
               StandInResponse::json(test::settingsCodeJson(u"PIN_ALREADY_USED"_s), 409));
    test::click(named(u"compteModifierPin"_s));
    // The refusal is told under the new PIN's field, because that is the value to change; the
    // current one was accepted.
    ASSERT_TRUE(test::waitUntil([&] {
        return test::shownText(named(u"compte-pin-nouveauError"_s)) ==
               u"Ce code PIN est déjà utilisé dans ton établissement"_s;
    }));
    // The PINs travel as strings, which keeps a leading zero. The confirmation is checked on the
    // page and isn't sent.
    EXPECT_EQ(backend.lastRequest("PATCH", "/users/me/change-pin")->body,
              QByteArray(R"({"current_pin":"241190","new_pin":"135792"})"));
    test::saveSnapshot(w(), u"mon_compte_personnel"_s);
    test::expectNothingClipped(w());
}

TEST_F(MonComptePageTest, ANewEmailAsksTheCurrentPasswordAndSendsItWithTheProfile) {
    startSettings({390, 900}, std::nullopt, std::nullopt, {test::signedInOwnerOverride()});
    auto* page = place(new MonComptePage(scope()));
    ASSERT_TRUE(test::waitUntil([&] { return named(u"compte-email"_s) != nullptr; }));
    const QString address = named<QLineEdit>(u"compte-email"_s)->text();
    EXPECT_EQ(named(u"compte-email-mdp"_s), nullptr) << "the same address asks nothing";
    // Another address, or the same in other letters' case: the password shows for the first only.
    test::replaceText(named(u"compte-email"_s), address.toUpper());
    EXPECT_EQ(named(u"compte-email-mdp"_s), nullptr);
    test::replaceText(named(u"compte-email"_s), u"camille.moreau@bistrot-halles.fr"_s);
    // An ASSERT is needed because the next line reads through this pointer.
    ASSERT_NE(named(u"compte-email-mdp"_s), nullptr);
    EXPECT_EQ(named<QLineEdit>(u"compte-email-mdp"_s)->echoMode(), QLineEdit::Password);
    test::saveSnapshot(w(), u"mon_compte_email_mot_de_passe"_s);
    test::expectNothingClipped(w());
    // Without it, nothing is sent.
    test::click(page->dirtyBar()->saveButton());
    // The message under the field shows that the save attempt has been handled, so the absence of
    // a PATCH just after it means something.
    ASSERT_TRUE(test::waitUntil([&] {
        return test::shownText(named(u"compte-email-mdpError"_s)) == u"Le mot de passe est requis."_s;
    }));
    EXPECT_FALSE(backend.lastRequest("PATCH", "/users/me"));
    // A refusal tells a wrong password and an address that cannot be taken alike.
    backend.on("PATCH", "/users/me",
               StandInResponse::json(test::settingsCodeJson(u"INVALID_CURRENT_SECRET"_s), 403));
    test::typeText(named(u"compte-email-mdp"_s), u"Halles2026!"_s);
    test::click(page->dirtyBar()->saveButton());
    ASSERT_TRUE(test::waitUntil([&] {
        return test::shownText(named(u"compte-email-mdpError"_s)) ==
               u"Mot de passe incorrect, ou adresse e-mail indisponible"_s;
    }));
    // The recorded request can be read without a null check here, as the message above comes from
    // the back-end's refusal.
    const QJsonObject sent =
        QJsonDocument::fromJson(backend.lastRequest("PATCH", "/users/me")->body).object();
    EXPECT_EQ(sent.value("email"_L1).toString(), u"camille.moreau@bistrot-halles.fr"_s);
    EXPECT_EQ(sent.value("current_password"_L1).toString(), u"Halles2026!"_s);
    // Back to the account's address: the password goes, and is not sent.
    test::click(page->dirtyBar()->discardButton());
    EXPECT_EQ(named(u"compte-email-mdp"_s), nullptr);
    // Discarding left the form clean, so another field is changed to have something to save.
    test::replaceText(named(u"compte-prenom"_s), u"Camilla"_s);
    test::click(page->dirtyBar()->saveButton());
    // The refused PATCH stays the last one recorded until the new one arrives, so the wait looks
    // for the new first name and not merely for a request. The scripted answer is still the
    // refusal, which doesn't matter: only what was sent is examined.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto last = backend.lastRequest("PATCH", "/users/me");
        return last && QJsonDocument::fromJson(last->body).object().value("first_name"_L1) == u"Camilla"_s;
    }));
    EXPECT_FALSE(QJsonDocument::fromJson(backend.lastRequest("PATCH", "/users/me")->body)
                     .object()
                     .contains("current_password"_L1));
}

// An operator signed in by PIN on a shared terminal: the profile is theirs to edit, the password
// and the PIN are changed from a personal device only.
TEST(MonCompteOperatorTest, AnOperatorEditsTheProfileAndSeesBothLockLines) {
    test::AuthAppHarness h;
    ASSERT_TRUE(h.reach(u"/auth"_s));
    // The operator and the terminal belong to the same restaurant, "r1", and the terminal asks
    // each user for a PIN. The operator's role is an ordinary employee's, not the owner's.
    UserModel lea;
    lea.id = u"u-lea"_s;
    lea.firstName = u"Léa"_s;
    lea.lastName = u"Roux"_s;
    lea.role = UserRole::serveur;
    lea.isActive = true;
    lea.idResto = u"r1"_s;
    DeviceModel device;
    device.id = u"d1"_s;
    device.idResto = u"r1"_s;
    device.code = u"TERMINAL1"_s;
    device.name = u"Caisse comptoir"_s;
    device.isActive = true;
    device.requiresUserPin = true;
    AuthStateAuthenticatedDeviceOperator state;
    state.user = lea;
    state.device = device;
    // The operator's token and the terminal's are separate, and this state carries both.
    state.accessToken = u"operator-token"_s;
    state.deviceAccessToken = u"device-token"_s;
    h.auth().set(state);
    // Setting the state makes the router leave the sign-in page by itself. The test waits for that
    // move first, so it can't override the navigation asked for next.
    ASSERT_TRUE(test::waitUntil([&] { return h.location().startsWith(u"/staff"_s); }));
    launch(h.app.get(), h.app->appRouter().router().go(u"/staff/parametres/mon-compte"_s));
    ASSERT_TRUE(h.reach(u"/staff/parametres/mon-compte"_s)) << h.location().toStdString();
    QWidget* app = h.app.get();
    // The same visible-only lookup as in the fixture above, but from the application's root, since
    // this test doesn't use that fixture.
    const auto shown = [app](const QString& name) -> QWidget* {
        for (QWidget* found : app->findChildren<QWidget*>(name)) {
            if (found->isVisibleTo(app)) {
                return found;
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(test::waitUntil([&] { return shown(u"compte-prenom"_s) != nullptr; }));
    // Both lock lines show and the matching input fields don't, so the locked sections can't be
    // typed into. The phone note appears as well, unlike on the owner's page.
    EXPECT_NE(shown(u"compteMotDePasseVerrou"_s), nullptr);
    EXPECT_NE(shown(u"comptePinVerrou"_s), nullptr);
    EXPECT_EQ(shown(u"compte-mdp-actuel"_s), nullptr);
    EXPECT_EQ(shown(u"compte-pin-actuel"_s), nullptr);
    EXPECT_NE(shown(u"compteTelephoneNote"_s), nullptr);
    // The profile stays open to an operator: changing the last name must bring up the bar that
    // saves it.
    test::replaceText(shown(u"compte-nom"_s), u"Roux-Martin"_s);
    EXPECT_TRUE(test::waitUntil([&] { return shown(u"monCompteDirtyBar"_s) != nullptr; }));
    test::saveSnapshot(app, u"mon_compte_operateur"_s);
}

}  // namespace
}  // namespace tavik::settings
