// The demo restaurant's owner enters a supplier invoice by its declared amounts: the PDF uploaded
// from the invoices list, the supplier, two VAT lines and the VAT period, saved as a draft; then
// the draft corrected from its page.

#include "e2e/demo_app.h"
#include "features/staff/achats/factures/pages/nouvelle_facture_page.h"
#include "features/staff/achats/factures/widgets/nouvelle_facture_import_modal.h"
#include "features/staff/achats/factures/widgets/pickers/periode_tva_sheet.h"
#include "features/staff/achats/factures/widgets/pickers/taux_tva_picker_sheet.h"
#include "features/staff/achats/factures/widgets/saisie/champ_montant.h"
#include "features/staff/achats/factures/widgets/saisie/champ_selecteur.h"
#include "features/staff/achats/factures/widgets/saisie/ligne_tva_row.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "router/route_names.h"
#include "shared/components/tavik_sheet_footer.h"
#include "support/async_test.h"
#include "support/pdf_samples.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace achats;

// Hidden forms are skipped, and if several are visible the last in findChildren order wins.
// Returns null when none is shown, so callers test the result or poll until it is set. The same
// class serves both the new invoice and the correction, hence a fresh lookup after each
// navigation.
NouvelleFacturePage* saisieE2eFormulaire(DemoApp& demo) {
    NouvelleFacturePage* found = nullptr;
    for (auto* page : demo.app().findChildren<NouvelleFacturePage*>()) {
        if (page->isVisible()) {
            found = page;
        }
    }
    return found;
}

// Opens the selector named champ, picks choix in the modal it brings up and returns once that
// modal is gone. A failed ASSERT leaves this helper only, not the test that called it.
void saisieE2eChoisirDans(DemoApp& demo, const QString& champ, const QString& choix) {
    auto* page = saisieE2eFormulaire(demo);
    ASSERT_TRUE(page);
    test::click(test::findByName<QWidget>(page, champ)->findChild<QAbstractButton*>());
    // Waits for the choice itself and not just for a modal, since the options may be filled in
    // after the modal appears.
    ASSERT_TRUE(test::waitUntil([&] {
        QWidget* top = DemoApp::topModal(&demo.app());
        return top && test::findByText(top, choix);
    }));
    ASSERT_TRUE(test::clickText(DemoApp::topModal(&demo.app()), choix));
    // Without this wait, the next call could take the closing modal for the one it has just
    // opened.
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) == nullptr; }));
}

TEST(AchatsSaisieE2e, TheOwnerEntersAnInvoiceLandsOnItsPageAndCorrectsIt) {
    // Declared before the app so that it is destroyed after it: the folder has to exist as long as
    // the services may use it.
    QTemporaryDir dossier;
    auto os = std::make_shared<RecordingOsServices>();
    os->setTemporaryFolder(dossier.path());
    // The provider is overridden with the base type it holds, while the test keeps the
    // RecordingOsServices pointer to queue the picked file later.
    DemoApp demo({1280, 800}, {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Factures d'achat"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffAchatsFacturesAchats));

    // The supplier's PDF, uploaded from the list.
    QFile pdf(QDir(dossier.path()).filePath(u"metro-decembre.pdf"_s));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write(test::samplePdf(1));
    // Closing flushes the bytes to disk before the path is handed to the picker.
    pdf.close();
    // Queued before the import modal is confirmed, because that click is what asks for a file.
    os->queuePickedFiles({pdf.fileName()});
    QPointer<QWidget> nouvelle;
    ASSERT_TRUE(test::waitUntil([&] {
        nouvelle = test::findByName<QWidget>(&demo.app(), u"factureNouvelleButton"_s);
        return nouvelle && nouvelle->isVisible();
    }));
    test::click(nouvelle);
    NouvelleFactureImportModal* modal = nullptr;
    // The top modal may be the import modal itself or a wrapper around it, so both are tried. The
    // rate and period sheets below are looked for in the same two ways.
    ASSERT_TRUE(test::waitUntil([&] {
        QWidget* top = DemoApp::topModal(&demo.app());
        modal = top ? top->findChild<NouvelleFactureImportModal*>() : nullptr;
        if (!modal && top) {
            modal = qobject_cast<NouvelleFactureImportModal*>(top);
        }
        return modal != nullptr;
    }));
    test::click(modal->footer()->primaryButton());
    ASSERT_TRUE(test::waitUntil([&] {
        return demo.location().startsWith(u"/staff/achats/factures/achats/nouvelle/"_s);
    })) << demo.location().toStdString();
    QPointer<NouvelleFacturePage> page;
    // The address changes before the form is ready; initialise() must be true before any field is
    // filled.
    ASSERT_TRUE(test::waitUntil([&] {
        page = saisieE2eFormulaire(demo);
        return page && page->initialise();
    }));

    // Category, supplier, number, two VAT lines and the period.
    saisieE2eChoisirDans(demo, u"champCategorie"_s, u"Achats de matières premières"_s);
    saisieE2eChoisirDans(demo, u"champFournisseur"_s, u"Metro Paris Nation"_s);
    page = saisieE2eFormulaire(demo);
    ASSERT_TRUE(page);
    ASSERT_TRUE(test::clickText(page, u"Ajouter une TVA"_s));
    ASSERT_TRUE(page) << "page went while the events ran";
    // The form opens with one VAT line, so one addition gives two. This has to be an ASSERT, as
    // at(1) below is out of range on a shorter list.
    ASSERT_EQ(page->lignes().size(), 2);
    test::click(page->ligneRow(page->lignes().at(1)->id())->taux());
    QPointer<TauxTvaPickerSheet> taux;
    ASSERT_TRUE(test::waitUntil([&] {
        QWidget* top = DemoApp::topModal(&demo.app());
        taux = top ? qobject_cast<TauxTvaPickerSheet*>(top) : nullptr;
        if (!taux && top) {
            taux = top->findChild<TauxTvaPickerSheet*>();
        }
        return taux && test::findByName<QWidget>(taux, u"taux_5.5"_s);
    }));
    // Tapping a rate only selects it in the sheet; the footer button confirms it, and the line is
    // then polled until it holds "5.5".
    test::click(test::findByName<QWidget>(taux, u"taux_5.5"_s));
    ASSERT_TRUE(taux) << "taux went while the events ran";
    test::click(taux->footer()->primaryButton());
    ASSERT_TRUE(test::waitUntil(
        [&] { return page && page->lignes().at(1)->taux == std::optional<QString>(u"5.5"_s); }));
    test::typeText(page->numero(), u"MET-24390"_s);
    test::typeText(page->ligneRow(page->lignes().at(0)->id())->base()->edit(), u"200"_s);
    test::typeText(page->ligneRow(page->lignes().at(1)->id())->base()->edit(), u"50"_s);
    // The net total follows from the two bases as they are typed: 200 + 50 = 250,00.
    EXPECT_EQ(page->ht()->texte(), u"250,00"_s);
    // 200 at 20 % and 50 at 5,5 %: 40,00 and 2,75 of VAT.
    EXPECT_EQ(page->ligneRow(page->lignes().at(1)->id())->tva()->texte(), u"2,75"_s);
    // Net total plus both VAT amounts: 250,00 + 40,00 + 2,75 = 292,75.
    test::typeText(page->ttc()->edit(), u"292,75"_s);
    test::click(test::findByName<QWidget>(page, u"champPeriode"_s)->findChild<QAbstractButton*>());
    QPointer<PeriodeTvaSheet> periodes;
    ASSERT_TRUE(test::waitUntil([&] {
        QWidget* top = DemoApp::topModal(&demo.app());
        periodes = top ? qobject_cast<PeriodeTvaSheet*>(top) : nullptr;
        if (!periodes && top) {
            periodes = top->findChild<PeriodeTvaSheet*>();
        }
        return periodes != nullptr;
    }));
    ASSERT_TRUE(page) << "page went while the events ran";
    // The target is the month before the proposed period, computed once so that later checks
    // compare with the same date. From March 2025 it is February 2025, button mois_2; from January
    // 2025 it is December 2024, button mois_12.
    const QDate mois = page->periodeTva().addMonths(-1);
    test::click(test::findByName<QWidget>(
        periodes, u"mois_%1"_s.arg(page->periodeTva().month() == 1 ? 12 : mois.month())));
    ASSERT_TRUE(page) << "page went while the events ran";
    // A January period also needs the previous year in the sheet. This test relies on the page
    // keeping its own period until periodeAppliquer is clicked; were it updated at the month tap,
    // the year step would be decided on the wrong month.
    if (page->periodeTva().month() == 1) {
        test::click(test::findByName<QWidget>(periodes, u"anneePrecedente"_s));
    }
    test::click(test::findByName<QWidget>(periodes, u"periodeAppliquer"_s));
    ASSERT_TRUE(test::waitUntil([&] { return page && page->periodeTva() == mois; }));
    demo.snapshotAtBothWidths(u"e2e_achats_saisie_formulaire"_s);
    test::click(test::findByName<QPushButton>(page, u"saisieEnregistrerBrouillon"_s));
    ASSERT_TRUE(demo.waitForToast(u"Brouillon enregistré"_s));
    // The entry form's address starts with the same prefix, so "nouvelle" must also be gone before
    // the draft's own page counts as reached.
    ASSERT_TRUE(test::waitUntil([&] {
        return demo.location().startsWith(u"/staff/achats/factures/achats/"_s) &&
               !demo.location().contains(u"nouvelle"_s);
    })) << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Facture n°MET-24390"_s));

    // The draft corrected: its TTC was misread.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Modifier la facture"_s));
    ASSERT_TRUE(test::clickText(&demo.app(), u"Modifier la facture"_s));
    ASSERT_TRUE(test::waitUntil([&] { return demo.location().contains(u"/modifier/"_s); }))
        << demo.location().toStdString();
    // Correction opens another form, so the pointer is taken anew, and its fields are read only
    // once the draft has been loaded into them.
    ASSERT_TRUE(test::waitUntil([&] {
        page = saisieE2eFormulaire(demo);
        return page && page->initialise();
    }));
    EXPECT_EQ(page->numero()->text(), u"MET-24390"_s);
    EXPECT_EQ(page->fournisseur() ? page->fournisseur()->nom : QString(), u"Metro Paris Nation"_s);
    EXPECT_EQ(page->periodeTva(), mois);
    ASSERT_EQ(page->lignes().size(), 2);
    // The field already holds 292,75, so its content is replaced rather than typed into. The new
    // total is 0,05 above the sum of the lines, and the save is still expected to pass.
    test::replaceText(page->ttc()->edit(), u"292,80"_s);
    demo.snapshotAtBothWidths(u"e2e_achats_saisie_modification"_s);
    test::click(page->footer()->primaryButton());
    ASSERT_TRUE(demo.waitForToast(u"Facture modifiée"_s));
    ASSERT_TRUE(test::waitUntil([&] { return !demo.location().contains(u"/modifier/"_s); }))
        << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(&demo.app(), u"292,80 €"_s));
}

}  // namespace
}  // namespace tavik::e2e
