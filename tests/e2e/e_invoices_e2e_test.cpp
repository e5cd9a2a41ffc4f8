// The demo restaurant's received e-invoices as its owner reads them: the inbox searched, filtered,
// one e-invoice read with its lines and its PDF saved.

#include "e2e/demo_app.h"
#include "features/staff/achats/e_invoices/e_invoices_recues_page.h"
#include "features/staff/achats/e_invoices/widgets/e_invoice_lecture_sheet.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "router/route_names.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/pagination_bar.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace achats;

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
    QTemporaryDir folder;
    auto os = std::make_shared<RecordingOsServices>();
    os->setTemporaryFolder(folder.path());
    DemoApp demo({1280, 800}, {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Factures reçues (e-facturation)"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffAchatsFacturesRecues));
    auto* page = test::findByName<EInvoicesRecuesPage>(&demo.app(), u"eInvoicesRecuesPage"_s);
    ASSERT_TRUE(page);
    PaginationBar* bar = nullptr;
    ASSERT_TRUE(
        test::waitUntil([&] { return (bar = page->findChild<PaginationBar*>()) && bar->isVisible(); }));
    EXPECT_EQ(bar->text(), u"1–50 sur 82"_s);
    demo.snapshotAtBothWidths(u"e2e_e_invoices_recues"_s);
    page = test::findByName<EInvoicesRecuesPage>(&demo.app(), u"eInvoicesRecuesPage"_s);

    // The entries set aside, then a search by supplier.
    ASSERT_TRUE(test::clickText(page, u"Mises de côté"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        auto* b = page->findChild<PaginationBar*>();
        return b && b->isVisible() && b->text().endsWith(u"sur 11"_s);
    }));
    ASSERT_TRUE(test::clickText(page, u"Toutes"_s));
    test::typeText(page->recherche(), u"fromagerie"_s);
    ASSERT_TRUE(test::waitUntil([&] {
        auto* b = page->findChild<PaginationBar*>();
        return b && b->isVisible() && b->text() == u"1–9 sur 9"_s;
    }));

    // One read, its PDF saved.
    QWidget* carte = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        for (auto* w : page->findChildren<QWidget*>(u"eInvoiceCarte"_s)) {
            if (w->isVisible()) {
                carte = w;
                return true;
            }
        }
        return false;
    }));
    test::click(carte);
    EInvoiceLectureSheet* sheet = nullptr;
    ASSERT_TRUE(test::waitUntil([&] { return (sheet = eInvoicesE2eLecture(demo)) != nullptr; }));
    ASSERT_TRUE(test::waitForText(sheet, u"Fromagerie Quatrehomme"_s));
    EXPECT_TRUE(test::findByText(sheet, u"Total TTC"_s));
    demo.snapshotAtBothWidths(u"e2e_e_invoice_lecture"_s);
    sheet = eInvoicesE2eLecture(demo);
    ASSERT_TRUE(sheet);
    if (sheet->footer()->primaryButton()->isEnabled()) {
        os->queueSavePath(folder.path() + u"/facture.pdf"_s);
        test::click(sheet->footer()->primaryButton());
        ASSERT_TRUE(demo.waitForToast(u"PDF enregistré"_s));
    }
    test::click(sheet->footer()->cancelButton());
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
        remettre = top ? test::findByName<QPushButton>(top, u"pieceRemettreDansLeCircuit"_s) : nullptr;
        return remettre != nullptr && remettre->isVisible();
    }));
    demo.snapshotAtBothWidths(u"e2e_pieces_hors_circuit"_s);
    remettre = test::findByName<QPushButton>(DemoApp::topModal(&demo.app()), u"pieceRemettreDansLeCircuit"_s);
    ASSERT_TRUE(remettre);
    test::click(remettre);
    ASSERT_TRUE(demo.waitForToast(u"Facture remise dans le circuit"_s));
}

}  // namespace
}  // namespace tavik::e2e
