// The stock dashboard over the stand-in back-end: its grids by window width, its figures, a
// section that fails and retries alone, and the generation of draft purchase orders.

#include "features/staff/stocks/dashboard_stock_page.h"
#include "features/staff/stocks/dashboard_stock/widgets/generate_bc_confirm_sheet.h"
#include "stock_ledger_fixtures.h"

#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/layouts/masonry_layout.h"
#include "shared/widgets/period_selector.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tavik::stocks {
namespace {

using namespace ledger_fixtures;
using test::StandInResponse;

const QDateTime kDashboardNow(QDate(2026, 3, 10), QTime(14, 0), Qt::UTC);

class DashboardStockPageTest : public test::StaffScreenTest {
  protected:
    void serveAll() {
        QJsonArray alerts;
        // Eight alerts exceed the five rows the page lists, so the row limit can be seen. The
        // figures 2 and 5 come out on the page as "2/5kg".
        for (int i = 1; i <= 8; ++i) {
            alerts.append(alertJson(u"a%1"_s.arg(i), u"Article %1"_s.arg(i), 2, 5));
        }
        backend.on("GET", "/stock-alerts/low-stock/r1",
                   StandInResponse::json(
                       QJsonObject{{"total_alertes", 8}, {"items", alerts}, {"fournisseurs_concernes", 3}}));
        backend.on(
            "GET", "/inventory-items/",
            StandInResponse::json(QJsonArray{itemJson(u"a1"_s, u"Farine"_s), itemJson(u"a2"_s, u"Lait"_s)}));
        backend.on("GET", "/bons-commande-fournisseur/by-resto/r1",
                   StandInResponse::json(QJsonArray{orderJson(u"b1"_s, u"ENVOYEE"_s)}));
        // Only what is still owed counts: 1000.00 unpaid plus 234.50 partly paid gives the 1234,50
        // € expected on the page, while the 999.00 already paid is left out.
        backend.on("GET", "/achats/by-resto/r1",
                   StandInResponse::json(QJsonArray{
                       invoiceJson(u"f1"_s, u"VALIDEE"_s, u"NON_PAYEE"_s, u"1000.00"_s),
                       invoiceJson(u"f2"_s, u"VALIDEE"_s, u"PAYEE"_s, u"999.00"_s),
                       invoiceJson(u"f3"_s, u"VALIDEE"_s, u"PARTIELLEMENT_PAYEE"_s, u"234.50"_s)}));
        backend.on("GET", "/stock-movements/by-resto/r1",
                   StandInResponse::json(QJsonArray{movementJson(u"m1"_s, u"RETOUR_FOURNISSEUR"_s, -1)}));
        backend.on("GET", "/stock-movements/chart/by-resto/r1", StandInResponse::json(chartJson()));
    }
    // Needs the answers in place first. The default size is a desktop window; a test passes its
    // own to get a narrow one.
    DashboardStockPage* open(QSize size = {1280, 900}) {
        start({PermissionCode::stockDashboardView, PermissionCode::stockManage}, size, kDashboardNow);
        return place(new DashboardStockPage(scope()));
    }
};

TEST_F(DashboardStockPageTest, LaysTheGridsOutByWindowWidthAndShowsTheFigures) {
    serveAll();
    DashboardStockPage* page = open();
    // Sections load separately, so one text from each of several answers is awaited before the
    // immediate lookups below.
    ASSERT_TRUE(test::waitForText(w(), u"1234,50 € à régler"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Retour fournisseur"_s));
    ASSERT_TRUE(test::waitForText(w(), u"1 001 €"_s));
    EXPECT_NE(test::findByText(w(), u"235 €"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"3 fournisseurs concernés"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"Article 5"_s), nullptr);
    EXPECT_EQ(test::findByText(w(), u"Article 6"_s), nullptr);  // five rows at most
    EXPECT_NE(test::findByText(w(), u"2/5kg"_s), nullptr);
    EXPECT_EQ(page->periodSelector()->periodText(), u"Sélectionnez"_s);
    EXPECT_EQ(backend.lastRequest("GET", "/achats/by-resto/r1")->queryItem(u"limit"_s), u"200"_s);
    const test::RecordedRequest* orders =
        backend.lastRequest("GET", "/bons-commande-fournisseur/by-resto/r1");
    // statuts is sent as a repeated key, and comparing lists also fixes the order of its values.
    EXPECT_EQ(orders->query.allQueryItemValues(u"statuts"_s),
              (QStringList{u"RECUE_PARTIELLEMENT"_s, u"ENVOYEE"_s}));
    test::saveSnapshot(w(), u"stocks_dashboard_desktop"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // The widths sit one pixel either side of each breakpoint. The upper grid goes from one to two
    // columns at 811 and to three at 1033; the lower one changes only at 1033.
    const struct {
        int width, kpi, bottom;
    } widths[] = {{810, 1, 1}, {811, 2, 1}, {1032, 2, 1}, {1033, 3, 2}};
    for (const auto& c : widths) {
        SCOPED_TRACE(c.width);
        window->resize(c.width, 900);
        // The new size reaches the layouts through events, so these must run before the columns
        // are read.
        test::flushEvents();
        EXPECT_EQ(page->kpiGrid()->columns(), c.kpi);
        EXPECT_EQ(page->bottomGrid()->columns(), c.bottom);
    }
    window->resize(390, 844);
    test::flushEvents();
    test::saveSnapshot(w(), u"stocks_dashboard_phone"_s);
}

TEST_F(DashboardStockPageTest, AFailedSectionRetriesAloneAndAGenerationToastsTheOrders) {
    serveAll();
    // Replaces the chart answer from serveAll before the page opens, so only that section fails.
    backend.on("GET", "/stock-movements/chart/by-resto/r1",
               StandInResponse::json(QJsonObject{{"detail", "Graphique indisponible"}}, 403));
    open();
    ASSERT_TRUE(test::waitForText(w(), u"Réessayer"_s));
    // Taken before the retry: an unchanged count afterwards proves that the other sections were
    // not loaded again.
    const qsizetype items = backend.requests("GET", "/inventory-items/").size();
    // The chart must be mended before the click, or the retry would meet the same 403.
    backend.on("GET", "/stock-movements/chart/by-resto/r1", StandInResponse::json(chartJson()));
    ASSERT_TRUE(test::clickText(w(), u"Réessayer"_s));
    ASSERT_TRUE(test::waitForText(w(), u"1 001 €"_s));
    EXPECT_EQ(backend.requests("GET", "/inventory-items/").size(), items);

    backend.on("POST", "/stock-alerts/generate-bc",
               StandInResponse::json(QJsonArray{orderJson(u"n1"_s), orderJson(u"n2"_s)}, 201));
    ASSERT_TRUE(test::clickText(w(), u"Générer commandes"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    // Gives the dialog time to settle before the picture and the click.
    test::runEventsFor(std::chrono::milliseconds(300));
    // The dialog counts all eight alerts, not the five rows listed on the page.
    EXPECT_NE(test::findByText(w(), u"8 articles en alerte"_s), nullptr);
    test::saveSnapshot(w(), u"stocks_generate_bc"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // Counted before confirming, so that the reload after a success can be told from the first
    // load.
    const qsizetype ordersAsked = backend.requests("GET", "/bons-commande-fournisseur/by-resto/r1").size();
    auto* sheet = qobject_cast<GenerateBcConfirmSheet*>(topModal()->content());
    ASSERT_NE(sheet, nullptr);
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(test::waitUntil(
        [&] { return toasts().contains(u"Commandes générées | 2 bons de commande créés."_s); }));
    // Compared as raw text, so the key order and the explicit null both matter.
    EXPECT_EQ(backend.lastRequest("POST", "/stock-alerts/generate-bc")->body,
              R"({"id_resto":"r1","item_ids":null})");
    // The orders in progress are asked again.
    ASSERT_TRUE(test::waitUntil([&] {
        return backend.requests("GET", "/bons-commande-fournisseur/by-resto/r1").size() > ordersAsked;
    }));
}

TEST_F(DashboardStockPageTest, AFailedGenerationKeepsTheDialogOpen) {
    serveAll();
    open({478, 844});
    ASSERT_TRUE(test::waitForText(w(), u"Générer commandes"_s));
    // The detail text of the refusal becomes the message of the toast.
    backend.on("POST", "/stock-alerts/generate-bc",
               StandInResponse::json(QJsonObject{{"detail", "Aucun fournisseur à commander."}}, 409));
    ASSERT_TRUE(test::clickText(w(), u"Générer commandes"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    test::runEventsFor(std::chrono::milliseconds(300));
    // A guarded pointer turns null if the sheet is destroyed, so the later check detects a closed
    // dialog instead of reading freed memory.
    const QPointer sheet = qobject_cast<GenerateBcConfirmSheet*>(topModal()->content());
    ASSERT_NE(sheet, nullptr);
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(test::waitUntil(
        [&] { return toasts().contains(u"Génération impossible | Aucun fournisseur à commander."_s); }));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // The sheet must leave its busy state after a refusal, not only stay on screen.
    EXPECT_FALSE(sheet->isGenerating());
    EXPECT_NE(topModal(), nullptr);
}

}  // namespace
}  // namespace tavik::stocks
