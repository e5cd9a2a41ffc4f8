// The bistro's owner manages the team's rights and the connections on the demo: waiters are
// granted a critical permission after its confirmation, the establishment's e-invoicing platform
// is connected, and the card-payment page shows the active account with its Tap to Pay card. The
// owner's sign-in e-mail changes on her current password.

#include "backend/demo_secrets.h"
#include "core/state/current_context_providers.h"
#include "e2e/demo_app.h"
#include "features/staff/settings/pages/permissions_tab_page.h"
#include "features/staff/settings/pages/settings_stripe_page.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/toggle_switch.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QPointer>
#include <QPushButton>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Drives the running demo through the owner's settings pages and checks each change twice: on
// screen and in the demo backend's store or the session's user. Every test signs in by e-mail,
// waits for the dashboard, then moves between pages with go(). Widgets are reached by object name:
// accountShown() waits for one to appear, then accountNamed() hands it to the click or the typing.
// That order matters, because accountNamed() looks once and gives nullptr for a widget that is not
// there yet.
class SettingsAccountE2e : public ::testing::Test {
  protected:
    // Google Test builds a new fixture object for each test, so each one gets its own DemoApp and
    // signs in for itself.
    DemoApp demo;

    template <class W = QWidget>
    W* accountNamed(const QString& name) {
        // Several widgets can carry one name, for instance dirtyBarSave, which this test uses on
        // two pages. Hidden ones are passed over and the first one shown within the app wins.
        // isVisibleTo() asks about visibility relative to the app widget, so it does not depend on
        // the app's own window being on screen.
        for (W* found : demo.app().findChildren<W*>(name)) {
            if (found->isVisibleTo(&demo.app())) {
                return found;
            }
        }
        return nullptr;
    }
    [[nodiscard]] bool accountShown(const QString& name) {
        // The lookup is repeated on each poll, so a widget created late, or replaced while
        // waiting, is still found.
        return test::waitUntil([&] { return accountNamed(name) != nullptr; }, 10s);
    }
    void go(const QString& path) {
        // The navigation is only started here. The reach() that follows holds the test until the
        // path is the current one, and a failure prints where the app was instead.
        launch(&demo.app(), demo.app().appRouter().router().go(path));
        ASSERT_TRUE(demo.reach(path)) << demo.location().toStdString();
    }
    void clickInDialog(const QString& text) {
        ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != nullptr; }, 10s));
        // The dialog may still be moving when it becomes the top modal, so the click waits for the
        // animations. The modal is then asked for again rather than kept from before the wait,
        // during which events can run.
        ASSERT_TRUE(test::waitForAnimations(&demo.app()));
        test::click(test::findByText(DemoApp::topModal(&demo.app()), text));
    }
    bool waitersMayCancel() {
        const auto row =
            demo.backend().store().find(u"role_permissions"_s, u"role-serveur@resto-bistrot-halles"_s);
        // A missing row reads as not granted, and so does a row without permissions, since
        // toArray() then gives an empty array.
        return row && row->value("permissions"_L1).toArray().contains(u"order.cancel"_s);
    }
};

TEST_F(SettingsAccountE2e, TheOwnerGrantsACriticalRightConnectsEInvoicingAndSeesTheCardAccount) {
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();

    // Waiters may cancel an order, after the confirmation of a critical permission.
    go(RouteNames::staffParametresPermissions);
    ASSERT_TRUE(accountShown(u"permissionsRole-SERVEUR"_s));
    test::click(accountNamed(u"permissionsRole-SERVEUR"_s));
    ASSERT_TRUE(accountShown(u"permission-order.cancel"_s));
    // Sets the starting point: without it, the wait after the confirmation could succeed on a
    // right that was already granted.
    ASSERT_FALSE(waitersMayCancel());
    const QPointer cancel = accountNamed<ToggleSwitch>(u"permission-order.cancel"_s);
    EXPECT_FALSE(cancel->isChecked());
    demo.snapshotAtBothWidths(u"e2e_settings_permissions"_s);
    test::click(accountNamed(u"permission-order.cancel"_s));
    clickInDialog(u"Confirmer"_s);
    // The store is polled because the click on the dialog returns before the grant is known to be
    // written. The switch is read only afterwards, and looked up afresh by its name.
    ASSERT_TRUE(test::waitUntil([&] { return waitersMayCancel(); }, 10s));
    EXPECT_TRUE(accountNamed<ToggleSwitch>(u"permission-order.cancel"_s)->isChecked());
    test::click(test::findByText(&demo.app(), u"Par employé"_s));
    ASSERT_TRUE(accountShown(u"permissionsEmploye-user-hugo-martin"_s));
    demo.snapshotAtBothWidths(u"e2e_settings_permissions_employes"_s);

    // The e-invoicing platform.
    go(RouteNames::staffParametresFacturationElectronique);
    ASSERT_TRUE(accountShown(u"einvoice-nom"_s));
    test::replaceText(accountNamed(u"einvoice-nom"_s), u"chorus_pro"_s);
    test::replaceText(accountNamed(u"einvoice-flow-url"_s), u"https://flow.chorus-pro.example"_s);
    test::replaceText(accountNamed(u"einvoice-token-url"_s), u"https://auth.chorus-pro.example/token"_s);
    test::replaceText(accountNamed(u"einvoice-client-id"_s), u"bistrot-halles"_s);
    test::replaceText(accountNamed(u"einvoice-client-secret"_s), u"un-secret-de-demo"_s);
    demo.snapshotAtBothWidths(u"e2e_settings_einvoice_form"_s);
    // The save button is waited for after the fields are filled, as it belongs to the bar for
    // unsaved changes.
    ASSERT_TRUE(accountShown(u"dirtyBarSave"_s));
    test::click(accountNamed(u"dirtyBarSave"_s));
    ASSERT_TRUE(demo.waitForToast(u"Facturation électronique activée"_s));
    ASSERT_TRUE(accountShown(u"einvoiceConnectedView"_s));
    EXPECT_EQ(test::shownText(accountNamed(u"einvoicePlatformBadge"_s)), u"IOPOLE"_s);
    demo.snapshotAtBothWidths(u"e2e_settings_einvoice_connected"_s);

    // The card-payment account, active, with its Tap to Pay card.
    go(RouteNames::staffParametresStripe);
    ASSERT_TRUE(accountShown(u"stripeActif"_s));
    ASSERT_TRUE(accountShown(u"tapToPaySwitch"_s));
    demo.snapshotAtBothWidths(u"e2e_settings_stripe"_s);

    // My account: the profile saved becomes the session's user; the PIN changed.
    go(RouteNames::staffParametresMonCompte);
    ASSERT_TRUE(accountShown(u"compte-prenom"_s));
    test::replaceText(accountNamed(u"compte-prenom"_s), u"Camille-Anne"_s);
    ASSERT_TRUE(accountShown(u"monCompteDirtyBar"_s));
    test::click(accountNamed(u"dirtyBarSave"_s));
    ASSERT_TRUE(demo.waitForToast(u"Profil mis à jour"_s));
    // Read from the provider and not from the page, so this shows that the saved name reached the
    // session's user as well as the form.
    EXPECT_EQ(demo.container().read(currentUserProvider)->firstName, u"Camille-Anne"_s);
    // The PIN has its own button and its own toast, apart from the profile's save bar. The new
    // code is typed twice, and both entries have to agree for this to be the accepted path.
    test::replaceText(accountNamed(u"compte-pin-actuel"_s), u"241190"_s);
    test::replaceText(accountNamed(u"compte-pin-nouveau"_s), u"241191"_s);
    test::replaceText(accountNamed(u"compte-pin-confirmation"_s), u"241191"_s);
    demo.snapshotAtBothWidths(u"e2e_settings_mon_compte"_s);
    test::click(accountNamed(u"compteModifierPin"_s));
    ASSERT_TRUE(demo.waitForToast(u"Code PIN modifié"_s));
    // Kept sealed: the new PIN is what it now verifies.
    EXPECT_TRUE(demo.backend().pinMatches(
        demo.backend().store().find(u"users"_s, u"user-camille-moreau"_s)->value("_pin"_L1), u"241191"_s));
}

TEST_F(SettingsAccountE2e, TheOwnerChangesHerSignInEmailWithHerCurrentPassword) {
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    go(RouteNames::staffParametresMonCompte);
    ASSERT_TRUE(accountShown(u"compte-email"_s));
    // Looks the row up again on every call, so each check sees the store as it is at that moment
    // and not a value taken at the start.
    const auto storedEmail = [&] {
        return demo.backend()
            .store()
            .find(u"users"_s, u"user-camille-moreau"_s)
            ->value("email"_L1)
            .toString();
    };
    const QString refused = u"Mot de passe incorrect, ou adresse e-mail indisponible"_s;
    struct Case {
        const char* what;
        QString address;
        QString password;
    };
    // A wrong password, and an address another account has: one message, nothing changed.
    for (const Case& c : {Case{"a wrong password", u"camille.moreau@bistrot-halles.fr"_s, u"Halles2025!"_s},
                          Case{"the manager's address", u"julien@bistrot-halles.fr"_s, u"Halles2026!"_s}}) {
        // Adds the case's label to any failure inside the loop, which would otherwise not tell
        // which of the two passes broke.
        SCOPED_TRACE(c.what);
        test::replaceText(accountNamed(u"compte-email"_s), c.address);
        // The password field is expected once the typed address differs from the account's own, so
        // it has to be waited for after the address is replaced.
        ASSERT_TRUE(accountShown(u"compte-email-mdp"_s));
        test::replaceText(accountNamed(u"compte-email-mdp"_s), c.password);
        test::click(accountNamed(u"dirtyBarSave"_s));
        ASSERT_TRUE(test::waitUntil(
            [&] { return test::shownText(accountNamed(u"compte-email-mdpError"_s)) == refused; }, 10s));
        // The message alone would not show that nothing was written, so the stored address is
        // compared after each refusal.
        EXPECT_EQ(storedEmail(), u"camille@bistrot-halles.fr"_s);
    }
    // Each refusal differs from this accepted attempt in one thing. The first case had this same
    // address with another password; the second had this same password with an address already
    // taken.
    test::replaceText(accountNamed(u"compte-email"_s), u"camille.moreau@bistrot-halles.fr"_s);
    test::replaceText(accountNamed(u"compte-email-mdp"_s), u"Halles2026!"_s);
    demo.snapshotAtBothWidths(u"e2e_settings_mon_compte_email"_s);
    test::click(accountNamed(u"dirtyBarSave"_s));
    ASSERT_TRUE(demo.waitForToast(u"Profil mis à jour"_s));
    EXPECT_EQ(storedEmail(), u"camille.moreau@bistrot-halles.fr"_s);
    EXPECT_EQ(demo.container().read(currentUserProvider)->email, u"camille.moreau@bistrot-halles.fr"_s);
    // accountNamed() gives nullptr for a hidden widget as well as for an absent one, so the check
    // holds whether the page hides the field or removes it.
    EXPECT_EQ(accountNamed(u"compte-email-mdp"_s), nullptr) << "the address is the account's again";
}

}  // namespace
}  // namespace tavik::e2e
