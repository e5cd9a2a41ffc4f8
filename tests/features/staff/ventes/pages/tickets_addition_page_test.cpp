// The bill tickets page over the stand-in back-end: its requests, figures and PDF downloads.

#include "features/staff/ventes/pages/tickets_addition_page.h"
#include "features/staff/ventes/state/sales_filter_notifiers.h"
#include "features/staff/ventes/state/sales_list_providers.h"
#include "features/staff/ventes/ventes_fixtures.h"
#include "theme/context_extensions.h"
#include "ventes_page_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace tavik::ventes::page_test {
namespace {

using namespace Qt::StringLiterals;
using namespace fixtures;
using test::StandInResponse;

class TicketsAdditionPageTest : public VentesPageTest {
  protected:
    void SetUp() override {
        VentesPageTest::SetUp();
        // Three kinds of place, one per ticket: t1 keeps the sample's single table, t2 is sold at
        // the counter with a 3.5 discount shown as "3,50 €", and t3 has joined tables, shown in
        // the plural as "Tables 3+4".
        QJsonObject counter = ticketAdditionJson(u"t2"_s, u"TA-00043"_s);
        counter["is_comptoir"] = true;
        counter["has_remise"] = true;
        counter["remise_totale"] = 3.5;
        QJsonObject linked = ticketAdditionJson(u"t3"_s, u"TA-00044"_s);
        linked["table_numero"] = "3+4";
        // The order here is the one downloadOf counts on: row 0 is t1, row 1 is t2.
        backend.on("GET", "/ticket-addition/",
                   StandInResponse::json(pageJson({ticketAdditionJson(u"t1"_s), counter, linked}, 3)));
        backend.on("GET", "/ticket-addition/stats", StandInResponse::json(statsJson()));
    }
    TicketsAdditionPage* openPage(QSize size = {1280, 800}) {
        return open<TicketsAdditionPage>([](Scope s) { return new TicketsAdditionPage(s); }, size);
    }
    // Hidden buttons are skipped. value() gives a null pointer when there are fewer visible
    // buttons than `row` needs, so callers that wait for a button test the pointer before using
    // it.
    QWidget* downloadOf(int row) {
        QList<QWidget*> buttons;
        for (QWidget* b : w()->findChildren<QWidget*>(u"ticketDownload"_s)) {
            if (b->isVisible()) {
                buttons << b;
            }
        }
        return buttons.value(row);
    }
    // Removed with its contents when the fixture goes; each test has its own, so no saved file
    // passes from one to the next.
    QTemporaryDir folder;
};

TEST_F(TicketsAdditionPageTest, ShowsThePlacesTheFiguresAndAsksWithoutBounds) {
    openPage();
    ASSERT_TRUE(test::waitForText(w(), u"TA-00043"_s));  // the sample rows show TA-00042
    // The figures come from their own request, so they are waited for apart from the list.
    ASSERT_TRUE(test::waitForText(w(), u"582,00 €"_s));
    const test::RecordedRequest* list = backend.lastRequest("GET", "/ticket-addition/");
    EXPECT_EQ(list->queryItem(u"id_resto"_s), u"r1"_s);
    EXPECT_FALSE(list->hasQueryItem(u"date_debut"_s));
    EXPECT_FALSE(list->hasQueryItem(u"date_fin"_s));
    EXPECT_EQ(list->queryItem(u"limit"_s), u"50"_s);
    EXPECT_NE(test::findByText(w(), u"Table 5"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"Comptoir"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"Tables 3+4"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"3,50 €"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"TICKETS AVEC REMISE"_s), nullptr);
    test::saveSnapshot(w(), u"ventes_tickets_addition_desktop"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // A new period reads both again; a search only the list.
    const int stats = backend.requests("GET", "/ticket-addition/stats").size();
    // The end asked for is the morning after the last day: 31 January becomes 1 February at 06:00,
    // so the night of the 31st is counted in.
    scope().notifier(ticketsAdditionDateRangeProvider).setRange(QDate(2026, 1, 1), QDate(2026, 1, 31));
    // The list and the figures go out together, and may reach the server in either order.
    const auto listAsked = [&](const std::function<bool(const test::RecordedRequest&)>& matches) {
        // Looks through every list request sent so far, not only the latest, which makes the check
        // independent of their order.
        const QList<test::RecordedRequest> sent = backend.requests("GET", "/ticket-addition/");
        return std::any_of(sent.cbegin(), sent.cend(), matches);
    };
    ASSERT_TRUE(test::waitUntil(
        [&] { return backend.requests("GET", "/ticket-addition/stats").size() == stats + 1; }));
    EXPECT_TRUE(test::waitUntil([&] {
        return listAsked([](const test::RecordedRequest& r) {
            return r.queryItem(u"date_debut"_s).startsWith(u"2026-01-01T06:00:00"_s) &&
                   r.queryItem(u"date_fin"_s).startsWith(u"2026-02-01T06:00:00"_s);
        });
    }));
    // The date is only part of the text that shows the period, hence Contains.
    ASSERT_TRUE(test::waitForText(w(), u"01/01/2026"_s, test::TextMatch::Contains));
    scope().notifier(ticketsAdditionFilterProvider).setQuery(u"TA"_s);
    ASSERT_TRUE(test::waitUntil([&] {
        return listAsked([](const test::RecordedRequest& r) { return r.queryItem(u"q"_s) == u"TA"; });
    }));
    // Leaves time for an unwanted request for the figures to show up; checking straight away would
    // miss a late one.
    test::runEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(backend.requests("GET", "/ticket-addition/stats").size(), stats + 1);
}

TEST_F(TicketsAdditionPageTest, SavesThePdfUnderASafeNameAndTellsEachOutcome) {
    // The name sent climbs out of its folder and has no extension, so both corrections show in the
    // name suggested.
    backend.on("GET", "/ticket-addition/t1/pdf",
               StandInResponse::bytes("%PDF-1.4 test", "application/pdf")
                   .withHeader("Content-Disposition", "attachment; filename=\"../../etc/ticket TA-00042\""));
    openPage();
    ASSERT_TRUE(test::waitForText(w(), u"TA-00043"_s));  // the sample rows show TA-00042

    const QString target = QDir(folder.path()).filePath(u"ticket.pdf"_s);
    // Queued before the click, because the save window takes its answer from here. It serves one
    // save; the second click finds none and counts as cancelled.
    os->queueSavePath(target);
    test::click(downloadOf(0));
    ASSERT_TRUE(
        test::waitUntil([&] { return toasts().contains(u"Ticket enregistré | Ticket TA-00042."_s); }));
    // Checked first, since reading an empty optional would be undefined.
    ASSERT_TRUE(os->lastSaveOptions().has_value());
    // The server's name loses its folders and gets its extension.
    EXPECT_EQ(os->lastSaveOptions()->suggestedName, u"ticket TA-00042.pdf"_s);
    // The file is written where the window said, "ticket.pdf", not under the suggested name, and
    // must hold the server's bytes unchanged.
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("%PDF-1.4 test"));

    // Cancelled: nothing said.
    const qsizetype said = toasts().size();
    test::click(downloadOf(0));
    // The suggested name comes from the answer's header, so the PDF is fetched before the window
    // opens and a cancelled save still makes a second request.
    ASSERT_TRUE(
        test::waitUntil([&] { return backend.requests("GET", "/ticket-addition/t1/pdf").size() == 2; }));
    // An absence can't be waited for, so events run for a while before the toasts are counted
    // again.
    test::runEventsFor(std::chrono::milliseconds(100));
    EXPECT_EQ(toasts().size(), said);

    // Gone on the server.
    backend.on("GET", "/ticket-addition/t2/pdf",
               StandInResponse::json(QJsonObject{{"detail", "Introuvable"}}, 404));
    // The buttons come back only when the previous download is over; a click on a disabled one
    // would be lost.
    ASSERT_TRUE(test::waitUntil([&] { return downloadOf(1) && downloadOf(1)->isEnabled(); }));
    test::click(downloadOf(1));
    ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(u"Ticket | Ce ticket n'existe plus."_s); }));
}

TEST_F(TicketsAdditionPageTest, OneDownloadAtATime) {
    backend.on("GET", "/ticket-addition/t1/pdf",
               StandInResponse::bytes("%PDF-1.4", "application/pdf").heldUntilReleased());
    openPage();
    ASSERT_TRUE(test::waitForText(w(), u"TA-00043"_s));  // the sample rows show TA-00042
    test::click(downloadOf(0));
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByName<QWidget>(w(), u"ticketDownloading"_s) != nullptr; }));
    // The answer is held, so the download is surely still running while the buttons are read.
    EXPECT_FALSE(downloadOf(0)->isEnabled());
    EXPECT_FALSE(downloadOf(1)->isEnabled());
    // Only once the request has reached the server is there a held answer to release.
    ASSERT_TRUE(
        test::waitUntil([&] { return backend.requests("GET", "/ticket-addition/t1/pdf").size() == 1; }));
    backend.releaseHeld();
    // Index 2 exists only when all three rows show their button, so this also proves that the row
    // of the download has its own back.
    ASSERT_TRUE(test::waitUntil([&] { return downloadOf(2) && downloadOf(2)->isEnabled(); }));
}

TEST_F(TicketsAdditionPageTest, PhoneShowsThreeCardsAndTheShortRow) {
    openPage({390, 844});
    ASSERT_TRUE(test::waitForText(w(), u"TA-00043"_s));  // the sample rows show TA-00042
    // The discount card and the place column are what the narrow layout leaves out; the total
    // stays.
    EXPECT_EQ(test::findByText(w(), u"TICKETS AVEC REMISE"_s), nullptr);
    EXPECT_EQ(test::findByText(w(), u"EMPLACEMENT"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"TOTAL TTC"_s), nullptr);
    test::saveSnapshot(w(), u"ventes_tickets_addition_phone"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

}  // namespace
}  // namespace tavik::ventes::page_test
