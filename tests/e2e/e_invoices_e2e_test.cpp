// The demo restaurant's received e-invoices as its owner reads them: the inbox searched, filtered,
// one e-invoice read with its lines and its PDF saved; a purchase's electronic piece with its tabs,
// set aside, then put back into the circuit.

#include "e2e/demo_app.h"
#include "features/staff/achats/e_invoices/e_invoices_recues_page.h"
#include "features/staff/achats/e_invoices/widgets/e_invoice_lecture_sheet.h"
#include "features/staff/achats/factures/widgets/piece_electronique/motif_einvoice_dialog.h"
#include "features/staff/achats/factures/widgets/piece_electronique/piece_electronique_tuile.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/pagination_bar.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace achats;

// Finds the reading sheet whether it is the topmost modal or sits inside it: findChild looks only
// at descendants, so the modal itself is tried first with a cast. Null means that no modal is open
// or that the topmost one holds no such sheet, which lets the same helper wait for the sheet to
// open and, later, to close.
EInvoiceLectureSheet* eInvoicesE2eLecture(DemoApp& demo) {
    QWidget* top = DemoApp::topModal(&demo.app());
    if (!top) {
        return nullptr;
    }
    if (auto* self = qobject_cast<EInvoiceLectureSheet*>(top)) {
        return self;
    }
    return top->findChild<EInvoiceLectureSheet*>();
}

TEST(EInvoicesE2e, TheOwnerSearchesTheInboxAndReadsAnEInvoice) {
    // Declared before the app, so it is destroyed after it: the folder and the saved PDF stay on
    // disk for as long as the app lives.
    QTemporaryDir folder;
    auto os = std::make_shared<RecordingOsServices>();
    os->setTemporaryFolder(folder.path());
    // The app gets the recording services in place of its own, while the test keeps its shared
    // pointer to queue a save path later on.
    DemoApp demo({1280, 800}, {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Factures reçues (e-facturation)"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffAchatsFacturesRecues));
    // A QPointer turns null when its widget is destroyed. The waits below let events run, which
    // can destroy the page, so their conditions test it before each use.
    QPointer page = test::findByName<EInvoicesRecuesPage>(&demo.app(), u"eInvoicesRecuesPage"_s);
    ASSERT_TRUE(page);
    QPointer<PaginationBar> bar;
    ASSERT_TRUE(test::waitUntil(
        [&] { return page && (bar = page->findChild<PaginationBar*>()) && bar->isVisible(); }));
    ASSERT_TRUE(bar) << "bar went while the events ran";
    // 82 e-invoices shown 50 at a time: the first page covers 1 to 50.
    EXPECT_EQ(bar->text(), u"1–50 sur 82"_s);
    demo.snapshotAtBothWidths(u"e2e_e_invoices_recues"_s);
    // Looked up again after the snapshots, so that the next steps work on the page now shown
    // rather than on the pointer taken before.
    page = test::findByName<EInvoicesRecuesPage>(&demo.app(), u"eInvoicesRecuesPage"_s);

    // The entries set aside, then a search by supplier.
    ASSERT_TRUE(test::clickText(page, u"Mises de côté"_s));
    // Only the total is compared, whatever range the page shows. The unfiltered bar ends with "sur
    // 82", so the wait can't succeed before the filter has taken effect.
    ASSERT_TRUE(test::waitUntil([&] {
        if (!page) {
            return false;
        }
        auto* b = page->findChild<PaginationBar*>();
        return b && b->isVisible() && b->text().endsWith(u"sur 11"_s);
    }));
    // Back to all entries first, so that the search isn't run among those set aside.
    ASSERT_TRUE(test::clickText(page, u"Toutes"_s));
    ASSERT_TRUE(page) << "page went while the events ran";
    test::typeText(page->recherche(), u"fromagerie"_s);
    // Nine matches fit on one page, so range and total are both known and the whole text can be
    // compared.
    ASSERT_TRUE(test::waitUntil([&] {
        if (!page) {
            return false;
        }
        auto* b = page->findChild<PaginationBar*>();
        return b && b->isVisible() && b->text() == u"1–9 sur 9"_s;
    }));

    // One read, its PDF saved.
    QWidget* carte = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        if (!page) {
            return false;
        }
        // findChildren also returns hidden widgets; the first visible card is taken, since a click
        // needs one on screen.
        for (auto* w : page->findChildren<QWidget*>(u"eInvoiceCarte"_s)) {
            if (w->isVisible()) {
                carte = w;
                return true;
            }
        }
        return false;
    }));
    test::click(carte);
    QPointer<EInvoiceLectureSheet> sheet;
    ASSERT_TRUE(test::waitUntil([&] { return (sheet = eInvoicesE2eLecture(demo)) != nullptr; }));
    ASSERT_TRUE(test::waitForText(sheet, u"Fromagerie Quatrehomme"_s));
    EXPECT_TRUE(test::findByText(sheet, u"Total TTC"_s));
    demo.snapshotAtBothWidths(u"e2e_e_invoice_lecture"_s);
    sheet = eInvoicesE2eLecture(demo);
    ASSERT_TRUE(sheet);
    // The PDF is saved only if the button is enabled; otherwise the test goes straight on to
    // closing the sheet.
    if (sheet->footer()->primaryButton()->isEnabled()) {
        // Queued before the click, so that the path is already there when saving asks for one.
        os->queueSavePath(folder.path() + u"/facture.pdf"_s);
        test::click(sheet->footer()->primaryButton());
        ASSERT_TRUE(demo.waitForToast(u"PDF enregistré"_s));
    }
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    test::click(sheet->footer()->cancelButton());
    // The sheet must be gone before the sidebar is used again, as a modal would stand in front of
    // it.
    ASSERT_TRUE(test::waitUntil([&] { return eInvoicesE2eLecture(demo) == nullptr; }));

    // A piece set aside, put back into the circuit from the purchase invoices' list.
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Factures d'achat"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffAchatsFacturesAchats));
    QWidget* horsCircuit = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        horsCircuit = test::findByName<QWidget>(&demo.app(), u"piecesHorsCircuitButton"_s);
        return horsCircuit && horsCircuit->isVisible();
    }));
    test::click(horsCircuit);
    QPushButton* remettre = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        QWidget* top = DemoApp::topModal(&demo.app());
        // Any piece will do here, so the first button found by name in the modal is taken; the
        // next test has to pick a given piece.
        remettre = top ? test::findByName<QPushButton>(top, u"pieceRemettreDansLeCircuit"_s) : nullptr;
        return remettre != nullptr && remettre->isVisible();
    }));
    demo.snapshotAtBothWidths(u"e2e_pieces_hors_circuit"_s);
    remettre = test::findByName<QPushButton>(DemoApp::topModal(&demo.app()), u"pieceRemettreDansLeCircuit"_s);
    ASSERT_TRUE(remettre);
    test::click(remettre);
    ASSERT_TRUE(demo.waitForToast(u"Facture remise dans le circuit"_s));
}

TEST(EInvoicesE2e, TheOwnerOpensAPurchasesPieceSetsItAsideAndPutsItBack) {
    DemoApp demo({1280, 800});
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Factures d'achat"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffAchatsFacturesAchats));
    const QString achat = RouteNames::staffAchatsFacturesAchats.path + u"/achat-20"_s;
    // The push is started without waiting for its result; reach then waits for the purchase's
    // page. Pushing leaves the list's page underneath, which matters when its button is looked for
    // at the end.
    launch(&demo.app(), demo.app().appRouter().router().push(achat));
    ASSERT_TRUE(demo.reach(achat));

    // The piece, its three tabs.
    QPointer<PieceElectroniqueTuile> tuile;
    // Waiting for the invoice number as well as the tile makes sure the piece's data is there
    // before its texts are checked.
    ASSERT_TRUE(test::waitUntil([&] {
        tuile = test::findByName<PieceElectroniqueTuile>(&demo.app(), u"pieceElectroniqueTuile"_s);
        return tuile && tuile->isVisible() && test::findByText(tuile, u"FX-90311"_s);
    }));
    EXPECT_TRUE(test::findByText(tuile, u"Factur-X EN16931"_s));
    EXPECT_TRUE(test::findByText(tuile, u"Farine T55 25 kg"_s));
    demo.snapshotAtBothWidths(u"e2e_piece_electronique"_s);
    tuile = test::findByName<PieceElectroniqueTuile>(&demo.app(), u"pieceElectroniqueTuile"_s);
    ASSERT_TRUE(tuile);
    ASSERT_TRUE(test::clickText(tuile, u"Historique"_s));
    ASSERT_TRUE(test::waitForText(tuile, u"Réception confirmée par la Plateforme Agréée"_s));
    EXPECT_TRUE(test::findByText(tuile, u"Aucun statut encore émis"_s));
    ASSERT_TRUE(test::clickText(tuile, u"PDF"_s));
    // This tab is recognised by the tile's own state, not by a text as the other two are.
    ASSERT_TRUE(test::waitUntil([&] { return tuile && tuile->onglet() == PieceOnglet::pdf; }));
    // Back to the first tab, where the button to set the piece aside is then awaited.
    ASSERT_TRUE(test::clickText(tuile, u"Détail"_s));

    // Set aside: the draft goes, the list takes the page's place.
    ASSERT_TRUE(test::waitForText(tuile, u"Ignorer"_s));
    ASSERT_TRUE(test::clickText(tuile, u"Ignorer"_s));
    QPointer<MotifEinvoiceDialog> motif;
    ASSERT_TRUE(test::waitUntil([&] {
        QWidget* top = DemoApp::topModal(&demo.app());
        return top && (motif = top->findChild<MotifEinvoiceDialog*>()) != nullptr;
    }));
    ASSERT_TRUE(motif) << "motif went while the events ran";
    // The reason is entered before the dialog is confirmed.
    test::typeText(motif->champ(), u"Reçue aussi sur papier"_s);
    test::click(motif->findChild<TavikSheetFooter*>()->primaryButton());
    ASSERT_TRUE(demo.waitForToast(u"Facture mise de côté"_s));
    // The test doesn't navigate here: setting the piece aside must itself lead back to the list.
    ASSERT_TRUE(demo.reach(RouteNames::staffAchatsFacturesAchats)) << demo.location().toStdString();

    // Put back from the pieces outside the circuit (the list shown, not the one beneath it).
    QWidget* horsCircuit = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        // Two list pages can exist at once, each with a button of this name, so a lookup by name
        // alone could return the hidden one. Visibility decides.
        for (auto* bouton : demo.app().findChildren<QWidget*>(u"piecesHorsCircuitButton"_s)) {
            if (bouton->isVisible()) {
                horsCircuit = bouton;
            }
        }
        return horsCircuit != nullptr;
    }));
    test::click(horsCircuit);
    QPushButton* remettre = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        QWidget* top = DemoApp::topModal(&demo.app());
        if (!top) {
            return false;
        }
        // Several pieces may be listed, each with the same button name. The tile is chosen by its
        // eInvoiceId and the button sought inside it, so that no other piece is put back by
        // mistake.
        for (auto* tile : top->findChildren<QWidget*>(u"pieceHorsCircuit"_s)) {
            if (tile->property("eInvoiceId").toString() == u"e-01"_s) {
                remettre = test::findByName<QPushButton>(tile, u"pieceRemettreDansLeCircuit"_s);
            }
        }
        return remettre != nullptr && remettre->isVisible();
    }));
    test::click(remettre);
    ASSERT_TRUE(demo.waitForToast(u"Facture remise dans le circuit"_s));
}

}  // namespace
}  // namespace tavik::e2e
