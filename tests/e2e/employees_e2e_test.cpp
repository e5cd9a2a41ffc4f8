// The employees and terminals area against the demo back-end: the owner opens the accounts,
// creates an employee who gets one-time credentials, opens a terminal and an employee.

#include "e2e/demo_app.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Only starts the navigation and gives the caller nothing to wait on, so each call is followed by
// demo.reach on the same path before any widget is looked up.
void goTo(DemoApp& demo, const QString& path) {
    launch(&demo.app(), demo.container().read(appRouterProvider)->router().go(path));
}

TEST(EmployeesE2e, TheOwnerCreatesAnEmployeeAndOpensATerminalAndAnEmployee) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    goTo(demo, RouteNames::staffEtablissementEmployesTerminaux);
    ASSERT_TRUE(demo.reach(RouteNames::staffEtablissementEmployesTerminaux)) << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Léa Roux"_s));
    EXPECT_NE(test::findByText(&demo.app(), u"Responsable de salle"_s), nullptr);
    ASSERT_TRUE(test::waitForText(&demo.app(), u"RÉPARTITION PAR RÔLE"_s));
    // The publisher's staff hold an account in the restaurant to reach it, as nobody's employee:
    // neither the list nor its figures count them.
    for (const QString& publisher :
         {u"Sophie Garnier"_s, u"Karim Haddad"_s, u"Alice Perrin"_s, u"Bruno Carré"_s, u"Claire Noël"_s}) {
        // An absence check means something only once the list is filled, which the wait for Léa
        // Roux above ensures; on a page still loading it would pass for nothing. Contains also
        // catches a name set inside a longer label.
        EXPECT_EQ(test::findByText(&demo.app(), publisher, test::TextMatch::Contains), nullptr)
            << publisher.toStdString();
    }
    demo.snapshotAtBothWidths(u"e2e_employes_terminaux"_s);

    // A new waiter.
    test::click(test::findByName<QPushButton>(&demo.app(), u"nouvelEmploye"_s));
    ASSERT_TRUE(test::waitUntil([&] { return !TavikModalOverlay::openIn(&demo.app()).isEmpty(); }));
    // Held weakly because the waits below run the event loop, which may delete the sheet. first()
    // relies on the wait just above: the list of open overlays must not be empty.
    const QPointer<QWidget> sheet = TavikModalOverlay::openIn(&demo.app()).first()->content();
    test::typeText(test::findByName<QLineEdit>(sheet, u"userFirstName"_s), u"Emma"_s);
    test::typeText(test::findByName<QLineEdit>(sheet, u"userLastName"_s), u"Blanc"_s);
    test::typeText(test::findByName<QLineEdit>(sheet, u"userEmail"_s), u"emma@bistrot-halles.fr"_s);
    // Index 1 is the second entry, so this depends on the order of the roles in the drop-down.
    test::findByName<QComboBox>(sheet, u"userRole"_s)->setCurrentIndex(1);
    test::clickText(sheet, u"Créer"_s);
    // Créer does not create the account yet: it opens a second overlay over the sheet. Waiting for
    // a count of 2 makes last() below the confirmation, so the click on Confirmer is searched
    // there and not in the sheet.
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(&demo.app()).size() == 2; }));
    test::clickText(TavikModalOverlay::openIn(&demo.app()).last()->content(), u"Confirmer"_s);
    // The credentials appear only after the confirmation. This wait covers the PIN field alone;
    // the password field is then read at once, so both have to be shown together.
    ASSERT_TRUE(test::waitUntil(
        [&] { return test::findByName<QLineEdit>(&demo.app(), u"temporaryPin"_s) != nullptr; }));
    EXPECT_EQ(test::findByName<QLineEdit>(&demo.app(), u"temporaryPin"_s)->text().size(), 6);
    EXPECT_FALSE(test::findByName<QLineEdit>(&demo.app(), u"temporaryPassword"_s)->text().isEmpty());
    test::clickText(TavikModalOverlay::openIn(&demo.app()).last()->content(), u"Fermer"_s);
    // The new row joins the first and last names typed above, and is waited for because the list
    // has to pick up the new account.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Emma Blanc"_s));

    // A terminal, seen two minutes ago.
    test::findByName<QTabBar>(&demo.app(), u"employesTerminauxTabs"_s)->setCurrentIndex(1);
    // The tab's content is waited for first, since the row clicked next is looked up by name and
    // may not exist before.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"ID : CUISINE-HALLES"_s));
    test::click(test::findByName<QWidget>(&demo.app(), u"deviceRow_device-ecran-cuisine"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Code terminal (Identifiant) : CUISINE-HALLES"_s));
    // A time follows this text and changes with each run, so only the fixed part is matched.
    EXPECT_TRUE(test::waitForText(&demo.app(), u"En ligne • vu à "_s, test::TextMatch::Contains));
    demo.snapshotAtBothWidths(u"e2e_details_device"_s);

    // An employee: her activity and where she is signed in.
    goTo(demo, RouteNames::staffEtablissementEmployeDetailFor(u"user-lea-roux"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffEtablissementEmployeDetailFor(u"user-lea-roux"_s)));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Rôle : SERVEUR"_s));
    // The tab bar is used again after a wait that runs events, so it is held weakly and checked
    // before the second use.
    const QPointer tabs = test::findByName<QTabBar>(&demo.app(), u"employeTabs"_s);
    tabs->setCurrentIndex(2);
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Commande envoyée en cuisine (table 4)"_s));
    ASSERT_TRUE(tabs) << "tabs went while the events ran";
    tabs->setCurrentIndex(3);
    // The count is part of the text: two sign-ins would read (2) and fail here.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Caisses et tablettes (1)"_s));
    demo.snapshotAtBothWidths(u"e2e_details_employe_acces"_s);
}

}  // namespace
}  // namespace tavik::e2e
