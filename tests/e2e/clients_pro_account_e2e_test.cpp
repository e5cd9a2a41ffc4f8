// One professional customer's page in the demo restaurant, as its owner goes through it: the five
// tabs from a row of the aged balance, the consumption invoiced at once, a payment recorded on the
// new invoice, and a credit note cancelling two lines of another invoice.

#include "e2e/demo_app.h"
#include "features/staff/clients_pro/avoirs/widgets/emettre_avoir_sheet.h"
#include "features/staff/clients_pro/pages/clients_pro_balance_agee_page.h"
#include "features/staff/clients_pro/pages/details_client_pro_page.h"
#include "features/staff/clients_pro/widgets/balance_agee_ligne_row.h"
#include "features/staff/clients_pro/widgets/facture_b2b_actions_menu.h"
#include "features/staff/clients_pro/widgets/paiements_facture_b2b_sheets.h"
#include "router/route_names.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/lazy_column.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace clients_pro;

// Plays one long scenario in a single DemoApp, where later steps use what earlier ones left
// behind: the consumption becomes an invoice, that invoice takes the payment, and a second open
// invoice takes the credit note. Widgets are found by object name, type or shown text, while the
// invoice numbers to look for are read or worked out from the back-end's store. Nearly every step
// waits for a text, a toast or a widget before it goes on, because the pages fill in while events
// run. Those events can also delete widgets, so the page and the two sheets are held in QPointers
// and checked again after waits.
DetailsClientProPage* accountPage(DemoApp& demo) {
    return test::findByName<DetailsClientProPage>(&demo.app(), u"detailsClientProPage"_s);
}

// The row of the invoices tab that shows this number.
QWidget* invoiceRow(DemoApp& demo, const QString& numero) {
    // More than one widget can carry this object name, so hidden ones are passed over and the
    // first visible match wins.
    for (QWidget* row : demo.app().findChildren<QWidget*>(u"factureB2BRow"_s)) {
        if (row->isVisible() && test::findByText(row, numero)) {
            return row;
        }
    }
    // Null means not shown yet, which lets callers poll this function until the list has loaded.
    return nullptr;
}

// The steps share one test because they share one back-end state; a failed ASSERT ends the whole
// scenario, a failed EXPECT lets it go on.
TEST(ClientsProAccountE2e, TheOwnerGoesThroughAnAccountInvoicesItRecordsAPaymentAndCreditsTwoLines) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();

    // From the aged balance to the account's page.
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Suivi clients pro"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffClientsProBalanceAgee));
    // Filled in by the lambda below and clicked as soon as the wait succeeds, before further
    // events could replace the row.
    BalanceAgeeLigneRow* atelier = nullptr;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            auto* page =
                test::findByName<ClientsProBalanceAgeePage>(&demo.app(), u"clientsProBalanceAgeePage"_s);
            // The page and its list are tested in the loop's condition, so a poll made before
            // either exists finds nothing and the wait tries again.
            for (int i = 0; page && page->rows() && i < page->rows()->count(); ++i) {
                // The cast gives null for a row of another type, which the next test skips.
                auto* row = qobject_cast<BalanceAgeeLigneRow*>(page->rows()->rowAt(i));
                if (row && row->ligne().raisonSociale == u"Atelier Lumière SARL"_s) {
                    atelier = row;
                }
            }
            return atelier != nullptr;
        },
        10s));
    test::click(atelier);
    ASSERT_TRUE(test::waitUntil([&] { return accountPage(demo) != nullptr; }, 10s));
    // The page stays in use to the end of the test, through two sheets and a confirmation; the
    // QPointer turns null if it is destroyed on the way.
    const QPointer<DetailsClientProPage> page = accountPage(demo);

    // General: the figures, the current account over its ceiling and the profile.
    ASSERT_TRUE(test::waitForText(page, u"COMPTE COURANT"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::waitForText(page, u"Plafond d’encours dépassé"_s, test::TextMatch::Contains, 10s));
    EXPECT_TRUE(test::findByText(page, u"Atelier Lumière SARL"_s));
    demo.snapshotAtBothWidths(u"e2e_clients_pro_compte_general"_s);

    // Uninvoiced consumption: 25 lines on two pages, invoiced at once.
    page->selectTab(1);
    // Tabs are numbered from 0, the general one shown on opening: 1 is the uninvoiced consumption,
    // 2 the consumers, 3 the invoices and 4 the aged balance.
    ASSERT_TRUE(test::waitForText(page, u"À FACTURER TTC"_s, test::TextMatch::Exact, 10s));
    // The pager's text proves both the page size and the total: 20 lines on the first page, 5 left
    // for the second.
    EXPECT_TRUE(test::waitForText(page, u"1–20 sur 25"_s, test::TextMatch::Contains, 10s));
    demo.snapshotAtBothWidths(u"e2e_clients_pro_compte_encours"_s);
    // The new invoice follows the restaurant's own of the year, with no gap: it takes the rank after
    // as many as the year holds (on New Year's night, the new year's first).
    const int annee = demo.backend().now().toLocalTime().date().year();
    // Counted before the invoice is sent, since sending adds a row to the same table and would
    // shift the expected rank by one.
    int emisesDeLAnnee = 0;
    for (const QJsonObject& f :
         demo.backend().store().where(u"factures_b2b"_s, u"id_resto"_s, u"resto-bistrot-halles"_s)) {
        // The three conditions together add 1 or 0: other document types, other years and drafts
        // take no rank in this sequence.
        emisesDeLAnnee += f.value("type"_L1).toString() == u"FACTURE" &&
                          f.value("numero_facture"_L1).toString().startsWith(u"FAC-%1-"_s.arg(annee)) &&
                          !f.value("statut"_L1).toString().startsWith(u"BROUILLON");
    }
    // The rank is padded with zeros to four digits: with 11 invoices already issued in 2026, the
    // next is FAC-2026-0012.
    const QString nouveauNumero = u"FAC-%1-%2"_s.arg(annee).arg(emisesDeLAnnee + 1, 4, 10, QLatin1Char('0'));
    // Read by the invoice's fixed id, so the test does not depend on the number the demo data gave
    // it. It identifies the row twice, in the invoices tab and for the credit note.
    const QString factureOuverte = demo.backend()
                                       .store()
                                       .find(u"factures_b2b"_s, u"fb2b-atlum-1"_s)
                                       ->value("numero_facture"_L1)
                                       .toString();
    ASSERT_TRUE(test::clickText(page, u"Envoyer la facture manuellement"_s));
    ASSERT_TRUE(demo.waitForToast(u"Facture envoyée"_s));
    // The empty message shows that the lines left this tab once invoiced, and so cannot be
    // invoiced a second time from it.
    ASSERT_TRUE(test::waitForText(page, u"Aucune consommation à facturer"_s, test::TextMatch::Exact, 10s));

    // Consumers.
    page->selectTab(2);
    ASSERT_TRUE(test::waitForText(page, u"Claire"_s, test::TextMatch::Contains, 10s));
    demo.snapshotAtBothWidths(u"e2e_clients_pro_compte_consommateurs"_s);

    // Invoices: the new one, paid in part by transfer through its menu.
    page->selectTab(3);
    ASSERT_TRUE(test::waitForText(page, u"Factures émises"_s, test::TextMatch::Exact, 10s));
    // A known older invoice serves as the sign that the list has loaded; the new one is then
    // searched for once, without polling.
    ASSERT_TRUE(test::waitUntil([&] { return invoiceRow(demo, factureOuverte) != nullptr; }, 10s));
    demo.snapshotAtBothWidths(u"e2e_clients_pro_compte_factures"_s);
    QWidget* nouvelle = nullptr;
    for (QWidget* row : demo.app().findChildren<QWidget*>(u"factureB2BRow"_s)) {
        // The number may be part of a longer text in the row, hence the looser match.
        if (row->isVisible() && test::findByText(row, nouveauNumero, test::TextMatch::Contains)) {
            nouvelle = row;
        }
    }
    ASSERT_NE(nouvelle, nullptr);
    auto* menu = nouvelle->findChild<FactureB2BActionsMenu*>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->button(), nullptr);
    test::click(menu->button());
    // The menu's entry is searched for from the whole window, as it need not be a child of the
    // page.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Enregistrer un règlement"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::clickText(&demo.app(), u"Enregistrer un règlement"_s));
    QPointer<EnregistrerReglementB2BSheet> reglement;
    // The lambda assigns the pointer and tests it in one expression, so the sheet is already held
    // when the wait ends.
    ASSERT_TRUE(test::waitUntil(
        [&] { return (reglement = demo.app().findChild<EnregistrerReglementB2BSheet*>()) != nullptr; }, 10s));
    // The sheet puts an amount in the field by itself. Typing before it arrives would risk having
    // the 500 overwritten.
    ASSERT_TRUE(
        test::waitUntil([&] { return reglement && !reglement->montantField()->text().isEmpty(); }, 10s));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    // Waiting for the animations ran events, so the sheet is checked again before its fields are
    // used.
    ASSERT_TRUE(reglement) << "reglement went while the events ran";
    // Replaces the proposed amount instead of adding to it, which makes this a partial payment.
    test::replaceText(reglement->montantField(), u"500"_s);
    test::replaceText(reglement->referenceField(), u"VIR-ATLUM-1219"_s);
    ASSERT_TRUE(test::saveSnapshotAsShown(&demo.app(), u"e2e_clients_pro_compte_reglement"_s));
    ASSERT_TRUE(reglement) << "reglement went while the events ran";
    test::click(reglement->footer()->primaryButton());
    ASSERT_TRUE(demo.waitForToast(u"Règlement enregistré"_s));

    // A credit note cancelling the first and third lines of an open invoice.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            // The row is looked up again at each poll, because recording the payment can rebuild
            // the list and leave an older pointer dangling.
            QWidget* row = invoiceRow(demo, factureOuverte);
            return row && row->findChild<AvoirFactureBouton*>() &&
                   row->findChild<AvoirFactureBouton*>()->button();
        },
        10s));
    // Relies on the wait just above, which has shown that the row, its credit button and the inner
    // button exist.
    test::click(invoiceRow(demo, factureOuverte)->findChild<AvoirFactureBouton*>()->button());
    QPointer<EmettreAvoirSheet> avoir;
    ASSERT_TRUE(test::waitUntil(
        [&] { return (avoir = demo.app().findChild<EmettreAvoirSheet*>()) != nullptr; }, 10s));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    ASSERT_TRUE(avoir) << "avoir went while the events ran";
    // Lines are counted from 0, so 0 and 2 are the first and the third; the second stays out to
    // show that a choice need not be contiguous.
    avoir->choisirLigne(0, true);
    avoir->choisirLigne(2, true);
    // The total must follow the two chosen lines alone, in French format with a decimal comma.
    EXPECT_EQ(avoir->totalShown(), u"Montant de l'avoir 300,00 € TTC"_s);
    test::typeText(avoir->motifField(), u"Deux repas non servis"_s);
    ASSERT_TRUE(test::saveSnapshotAsShown(&demo.app(), u"e2e_clients_pro_compte_avoir"_s));
    ASSERT_TRUE(avoir) << "avoir went while the events ran";
    test::click(avoir->footer()->primaryButton());
    // The sheet's main button does not issue the credit note at once: a confirmation opens on top
    // of it.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Émettre cet avoir ?"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    // The click is limited to the topmost modal, since the sheet is still open beneath the
    // question.
    QWidget* question = DemoApp::topModal(&demo.app());
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(test::clickText(question, u"Émettre l'avoir"_s));
    // Issued, the sheet closes.
    ASSERT_TRUE(test::waitUntil([&] { return demo.app().findChild<EmettreAvoirSheet*>() == nullptr; }, 10s));
    EXPECT_TRUE(test::waitForText(&demo.app(), u"300,00 € TTC portés au crédit du client."_s,
                                  test::TextMatch::Contains, 10s));

    // The aged balance of the account, with its unpaid invoices.
    ASSERT_TRUE(page) << "page went while the events ran";
    page->selectTab(4);
    // The first heading can appear before the invoices, so each text has its own wait before the
    // snapshot.
    ASSERT_TRUE(test::waitForText(page, u"Détail des sommes dues"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::waitForText(page, u"Factures impayées"_s, test::TextMatch::Exact, 10s));
    demo.snapshotAtBothWidths(u"e2e_clients_pro_compte_balance"_s);
}

}  // namespace
}  // namespace tavik::e2e
