// What the demo restaurant's professional customers owe, as its owner follows it: the aged
// balance and a grouped reminder, a delay of the automatic reminders, and an issued invoice sent
// to the e-invoicing platform through the wizard.

#include "e2e/demo_app.h"
#include "features/staff/clients_pro/data/factures_b2b_api.h"
#include "features/staff/clients_pro/e_invoice_emission/pages/einvoice_emissions_page.h"
#include "features/staff/clients_pro/e_invoice_emission/widgets/einvoice_emission_wizard.h"
#include "features/staff/clients_pro/pages/clients_pro_balance_agee_page.h"
#include "features/staff/clients_pro/pages/relances_auto_page.h"
#include "features/staff/clients_pro/widgets/balance_agee_ligne_row.h"
#include "features/staff/clients_pro/widgets/relance_niveau_card.h"
#include "platform/async/launch.h"
#include "router/route_names.h"
#include "shared/widgets/lazy_column.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace clients_pro;

// Follows three separate tasks in one session: a reminder sent from the aged balance, a delay
// saved among the automatic reminders, and an invoice passed to the platform. Two helpers find the
// current page and a customer's row afresh at each call, because navigation and redrawing replace
// widgets. The first two tasks are confirmed by a toast, the last by the wizard's own message and
// by one more card in the list. The invoice's wizard is the one part opened from code, with an
// invoice read through the application's API client.
template <typename P>
P* receivablesPage(DemoApp& demo, const QString& name) {
    return test::findByName<P>(&demo.app(), name);
}

// Compares the whole company name and returns the first match, or null while the page, its list or
// the row is missing, so it can be polled.
BalanceAgeeLigneRow* balanceRowOf(DemoApp& demo, const QString& raisonSociale) {
    auto* page = receivablesPage<ClientsProBalanceAgeePage>(demo, u"clientsProBalanceAgeePage"_s);
    if (!page || !page->rows()) {
        return nullptr;
    }
    for (int i = 0; i < page->rows()->count(); ++i) {
        // The cast leaves out rows of another type before the name is read.
        if (auto* row = qobject_cast<BalanceAgeeLigneRow*>(page->rows()->rowAt(i));
            row && row->ligne().raisonSociale == raisonSociale) {
            return row;
        }
    }
    return nullptr;
}

// The three tasks share a sign-in but touch different data, so their order matters for navigation
// and not for the results.
TEST(ClientsProReceivablesE2e, TheOwnerRemindsACustomerSetsADelayAndSendsAnEInvoice) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();

    // The aged balance, and a firm reminder to the customer who owes the oldest invoice.
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Suivi clients pro"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffClientsProBalanceAgee));
    ASSERT_TRUE(test::waitUntil([&] { return balanceRowOf(demo, u"Transports Rivet"_s) != nullptr; }, 10s));
    EXPECT_TRUE(test::waitForText(&demo.app(), u"ENCOURS GLOBAL"_s));
    demo.snapshotAtBothWidths(u"e2e_clients_pro_balance_agee"_s);
    // Waited for a second time because the snapshots at both widths can lay the list out again and
    // replace the row found earlier.
    ASSERT_TRUE(test::waitUntil([&] { return balanceRowOf(demo, u"Transports Rivet"_s) != nullptr; }, 10s));
    BalanceAgeeLigneRow* rivet = balanceRowOf(demo, u"Transports Rivet"_s);
    ASSERT_NE(rivet->relancerButton(), nullptr);
    test::click(rivet->relancerButton());
    // The button sends nothing yet: it opens a choice of reminder levels.
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != nullptr; }));
    // The snapshot that follows takes the window as it stands, so a modal still moving would give
    // a different image each time.
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    ASSERT_TRUE(test::saveSnapshotAsShown(&demo.app(), u"e2e_clients_pro_relance_niveau"_s));
    // The level is chosen by object name, which stays the same if its label is reworded.
    test::click(test::findByName<QWidget>(DemoApp::topModal(&demo.app()), u"relanceNiveau_RELANCE_FERME"_s));
    ASSERT_TRUE(demo.waitForToast(u"Envoyé"_s));

    // A delay of the automatic reminders.
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Relances auto"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffClientsProRelancesAuto));
    // The card for this level is awaited along with the page, since the levels are loaded after
    // the page opens.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            auto* page = receivablesPage<RelancesAutoPage>(demo, u"relancesAutoPage"_s);
            return page && page->niveauCard(NiveauRelance::relanceFerme);
        },
        10s));
    demo.snapshotAtBothWidths(u"e2e_clients_pro_relances_auto"_s);
    const QPointer relances = receivablesPage<RelancesAutoPage>(demo, u"relancesAutoPage"_s);
    // Checked again after the snapshots, for the card may be rebuilt while they are taken.
    ASSERT_TRUE(test::waitUntil(
        [&] { return relances && relances->niveauCard(NiveauRelance::relanceFerme) != nullptr; }));
    test::click(relances->niveauCard(NiveauRelance::relanceFerme)->delaiBox());
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != nullptr; }));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    // Takes the first line edit in the modal, which is where the new delay is typed.
    const QPointer field = DemoApp::topModal(&demo.app())->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    test::replaceText(field, u"25"_s);
    // Confirms with the Return key and not a button, so the keyboard path is covered.
    test::pressKey(field, Qt::Key_Return);
    ASSERT_TRUE(demo.waitForToast(u"Enregistré"_s));
    // The toast says the delay was saved; this wait checks that the card shows it too, which may
    // come a moment later.
    ASSERT_TRUE(test::waitUntil([&] {
        return relances && relances->niveauCard(NiveauRelance::relanceFerme)->delaiBox()->text() == u"25"_s;
    }));

    // An issued invoice sent to the platform through the wizard, then listed with its status.
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Factures émises (e-facturation)"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffClientsProEFacturesEmises));
    ASSERT_TRUE(test::waitUntil(
        [&] {
            auto* page = receivablesPage<EInvoiceEmissionsPage>(demo, u"einvoiceEmissionsPage"_s);
            // The exact starting count matters: 10 cards now, 11 once the invoice has been sent.
            return page && page->findChildren<EInvoiceEmissionCard*>().size() == 10;
        },
        10s));
    demo.snapshotAtBothWidths(u"e2e_clients_pro_factures_emises"_s);
    // The wizard needs the full invoice, so it is read for its customer through the API client the
    // application itself uses.
    const QList<FactureB2B> factures =
        test::runTask(demo.container()
                          .read(facturesB2BApiProvider)
                          ->listByResto(u"resto-bistrot-halles"_s, u"cp-boreal-conseil"_s));
    const auto emise = std::find_if(factures.begin(), factures.end(),
                                    [](const FactureB2B& f) { return f.id == u"fb2b-boreal-2"_s; });
    // The iterator is used down to the last line of the test, and stays valid because the list it
    // points into is const and local.
    ASSERT_NE(emise, factures.end());
    auto* page = receivablesPage<EInvoiceEmissionsPage>(demo, u"einvoiceEmissionsPage"_s);
    // launch starts the wizard's task without waiting for its end. Waiting here would block the
    // test, as the task needs the clicks made below.
    launch(page, showEmitEInvoiceWizard(page, demo.container().scope(), *emise));
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != nullptr; }));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    ASSERT_TRUE(test::saveSnapshotAsShown(&demo.app(), u"e2e_clients_pro_wizard_recap"_s));
    ASSERT_TRUE(test::clickText(DemoApp::topModal(&demo.app()), u"Émettre vers la PDP"_s));
    // The confirmation replaces the summary inside the same modal, so the text is looked for there
    // and not in the page behind.
    ASSERT_TRUE(test::waitForText(DemoApp::topModal(&demo.app()), u"Facture transmise à la plateforme"_s));
    ASSERT_TRUE(test::saveSnapshotAsShown(&demo.app(), u"e2e_clients_pro_wizard_confirmation"_s));
    ASSERT_TRUE(test::clickText(DemoApp::topModal(&demo.app()), u"Fermer"_s));
    // The list is checked once the wizard is gone, when nothing covers it any more.
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) == nullptr; }));
    ASSERT_TRUE(test::waitUntil(
        [&] {
            // The page is looked up again at each poll, not taken from the pointer used to launch
            // the wizard.
            auto* p = receivablesPage<EInvoiceEmissionsPage>(demo, u"einvoiceEmissionsPage"_s);
            return p && p->findChildren<EInvoiceEmissionCard*>().size() == 11;
        },
        10s));
    // The count shows that a card was added, and the number shows that the right invoice is
    // listed.
    EXPECT_TRUE(test::waitForText(&demo.app(), emise->numeroFacture));
}

}  // namespace
}  // namespace tavik::e2e
