// The chart of accounts page over the stand-in back-end: the whole chart loaded once, searched,
// filtered by class and paged by 50 on the device; its error view.

#include "features/staff/comptabilite/socle_compta/pages/plan_comptable_page.h"

#include "core/offline/offline_test_session.h"
#include "shared/utils/widget_scope.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/pagination_bar.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {
namespace {

using test::StandInResponse;

// 732 detailed accounts: 12 customer accounts "411C…" of class 4, the others of class 6, and one
// without a known root account.
void serveChart(test::StandInBackend& backend) {
    // The two roots give their class in two forms, the number 4 and the name "CHARGES", so the
    // chart is built from both. Account numbers keep to the prefixes 411 and 60, on which the
    // searches below rely.
    backend.on(
        "GET", "/comptes-comptables/",
        StandInResponse::json(QJsonArray{
            QJsonObject{{"id", "r4"}, {"numero", "411"}, {"libelle", "Clients"}, {"classe", 4}},
            QJsonObject{{"id", "r6"}, {"numero", "60"}, {"libelle", "Achats"}, {"classe", "CHARGES"}}}));
    // Ids run from c1 to c12, then d13 to d732. The totals the tests expect come from this loop:
    // 732 in all, 12 under r4, 720 labelled as charges, and 719 under r6 because account 732 names
    // a root that is not served.
    QJsonArray details;
    for (int i = 1; i <= 732; ++i) {
        if (i <= 12) {
            details.append(QJsonObject{{"id", u"c%1"_s.arg(i)},
                                       {"numero", u"411C%1"_s.arg(i, 4, 10, QLatin1Char('0'))},
                                       {"libelle", u"Client pro Martin"_s},
                                       {"id_compte", "r4"}});
        } else {
            // Doubling i and padding to five digits gives 600026 for i = 13 up to 601464 for i =
            // 732. The numbers are even and stay below the range where 411 could appear inside
            // them, so a search for "411" finds the customer accounts alone. Changing the step or
            // the count can break that.
            details.append(QJsonObject{{"id", u"d%1"_s.arg(i)},
                                       {"numero", u"6%1"_s.arg(i * 2, 5, 10, QLatin1Char('0'))},
                                       {"libelle", u"Charge externe"_s},
                                       {"description", u"Frais courants"_s},
                                       {"id_compte", i == 732 ? "perdu" : "r6"}});
        }
    }
    backend.on("GET", "/ligne-comptes/", StandInResponse::json(details));
}

// Each test gets its own back-end, session and container, so neither requests counted nor a chart
// read in one test carry over to the next. A test may swap the window several times while the
// container stays the same.
class PlanComptablePageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        applyAppTheme(AppTheme::light());
        container = std::make_unique<ProviderContainer>(session.overrides(backend, u"r1"_s));
    }
    void TearDown() override {
        // The page was built on the container's scope, so the window goes first and the container
        // after it.
        window.reset();
        container.reset();
    }
    // Replaces the current window, destroying the one held before unless the caller has moved it
    // out first. The layout gives the page to the window as its child, so the returned pointer is
    // valid as long as that window lives.
    PlanComptablePage* open(QSize size = {1280, 800}) {
        window = std::make_unique<QWidget>();
        window->resize(size);
        provideScope(window.get(), container->scope());
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        auto* page = new PlanComptablePage(container->scope());
        column->addWidget(page);
        window->show();
        // The window is made active before events run, so that the keys and clicks sent later
        // reach a window that can hold the focus.
        QApplication::setActiveWindow(window.get());
        test::flushEvents();
        return page;
    }
    // Replaces the whole text, then moves the session's clock by 160 ms instead of waiting, so
    // that a search held back for a pause in typing is applied before the events are run.
    void search(PlanComptablePage* page, const QString& text) {
        test::replaceText(page->searchField()->edit(), text);
        session.clock->advance(std::chrono::milliseconds(160));
        test::flushEvents();
    }
    // Looks in the window held at the time of the call, so after a swap it answers for the new
    // page. It gives null when no button shows the label.
    QPushButton* chip(const QString& label) { return test::findByText<QPushButton>(window.get(), label); }

    // Members are destroyed in reverse order, so the container goes before the session and
    // back-end that its overrides were made from. Keep the container declared after them.
    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
};

TEST_F(PlanComptablePageTest, SearchesFiltersByClassAndCountsWithoutAnotherRequest) {
    serveChart(backend);
    PlanComptablePage* page = open();
    const bool loaded = test::waitForText(window.get(), u"732 comptes au plan comptable"_s);
    // On failure the texts shown and the request count tell a page that asked for nothing from one
    // that asked and shows something else.
    ASSERT_TRUE(loaded) << test::shownTexts(window.get()).join(u" | "_s).toStdString() << " requests "
                        << backend.requests().size();
    EXPECT_NE(test::findByText(window.get(), u"Plan comptable"_s), nullptr);
    EXPECT_NE(chip(u"Toutes les classes"_s), nullptr);
    ASSERT_NE(chip(u"6 · Charges"_s), nullptr);
    EXPECT_TRUE(chip(u"Toutes les classes"_s)->isChecked());
    test::saveSnapshot(window.get(), u"plan_comptable"_s);
    test::expectNothingClipped(window.get());

    search(page, u"411"_s);
    ASSERT_TRUE(test::waitForText(window.get(), u"12 compte(s) sur 732"_s));
    // 411C0012 is the last of the twelve, so finding it shows that the matches reach the end of
    // the group.
    EXPECT_NE(test::findByText(window.get(), u"411C0012"_s), nullptr);
    // Capitals are searched as the lower case they stand for.
    search(page, u"  CLIENT PRO "_s);
    // The leading blanks have to be dropped for the match: no label begins with them, while
    // "client pro" stands in all twelve customer labels.
    ASSERT_TRUE(test::waitForText(window.get(), u"12 compte(s) sur 732"_s));

    search(page, QString());
    ASSERT_TRUE(test::waitForText(window.get(), u"732 comptes au plan comptable"_s));
    test::click(chip(u"4 · Tiers"_s));
    ASSERT_TRUE(test::waitForText(window.get(), u"12 compte(s) sur 732"_s));
    EXPECT_TRUE(chip(u"4 · Tiers"_s)->isChecked());
    EXPECT_FALSE(chip(u"Toutes les classes"_s)->isChecked());
    // Choosing it again clears the class.
    test::click(chip(u"4 · Tiers"_s));
    ASSERT_TRUE(test::waitForText(window.get(), u"732 comptes au plan comptable"_s));
    // The account without root shows "—", and goes as soon as a class is chosen.
    test::click(chip(u"6 · Charges"_s));
    // 732 accounts less the 12 of class 4 and the one without root leaves 719. The class chip
    // stays chosen for the next search, so the empty view is reached with both filters on.
    ASSERT_TRUE(test::waitForText(window.get(), u"719 compte(s) sur 732"_s));
    search(page, u"zzz"_s);
    ASSERT_TRUE(test::waitForText(window.get(), u"Aucun compte trouvé"_s));
    test::expectNothingClipped(window.get());
    // One request per list after six searches and choices: filtering works on the chart already
    // read, and a count of 2 here would mean that a filter had gone back to the server.
    EXPECT_EQ(backend.count("GET", "/ligne-comptes/"), 1);
    EXPECT_EQ(backend.count("GET", "/comptes-comptables/"), 1);
}

// Rows can stay as hidden widgets when a search leaves fewer accounts, so those not visible are
// skipped. Sorting by y gives the order on screen, which the order of child objects need not
// follow.
QList<QWidget*> shownPlanRows(QWidget* window) {
    if (!window) {
        return {};
    }
    QList<QWidget*> rows;
    for (auto* row : window->findChildren<QWidget*>(u"planTableRow"_s)) {
        if (row->isVisible()) {
            rows.append(row);
        }
    }
    std::sort(rows.begin(), rows.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    return rows;
}

TEST_F(PlanComptablePageTest, RowsThatFollowASearchInPlaceShowWhatAFreshTableShows) {
    serveChart(backend);
    PlanComptablePage* page = open();
    ASSERT_TRUE(test::waitForText(window.get(), u"732 comptes au plan comptable"_s));
    // These pointers are kept to prove later that the same row widgets are reused rather than
    // rebuilt.
    const QList<QWidget*> first = shownPlanRows(window.get());
    ASSERT_EQ(first.size(), 50);
    // The customer accounts' rows take the charges' texts and descriptions, then the charges'
    // rows take the customer accounts' texts without description.
    search(page, u"charge"_s);
    ASSERT_TRUE(test::waitForText(window.get(), u"720 compte(s) sur 732"_s));
    QList<QWidget*> charges = shownPlanRows(window.get());
    QList<QWidget*> firstRows = first;
    // Both lists are sorted by address, so the comparison is of which widgets are shown and not of
    // the place each one holds.
    std::sort(charges.begin(), charges.end());
    std::sort(firstRows.begin(), firstRows.end());
    EXPECT_EQ(charges, firstRows) << "the same rows, in place";
    search(page, u"411"_s);
    ASSERT_TRUE(test::waitForText(window.get(), u"12 compte(s) sur 732"_s));
    const QList<QWidget*> customers = shownPlanRows(window.get());
    ASSERT_EQ(customers.size(), 12);
    for (int i = 0; i < customers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(first.contains(customers[i])) << "a row that was there shows the account";
        EXPECT_NE(test::findByText(customers[i], u"411C%1"_s.arg(i + 1, 4, 10, QLatin1Char('0'))), nullptr);
        EXPECT_NE(test::findByText(customers[i], u"4 · Tiers"_s), nullptr);
        // The previous search showed charges with this description in the same rows. Finding it
        // here would mean that a reused row had kept a text its new account does not have.
        EXPECT_EQ(test::findByText(customers[i], u"Frais courants"_s), nullptr);
    }
    test::expectNothingClipped(window.get());
    test::flushEvents();
    auto* table = test::findByName<QWidget>(window.get(), u"planTable"_s);
    ASSERT_NE(table, nullptr);
    // The picture is taken before another page is opened, and after the events have run, so that
    // the layout has settled.
    const QImage followed = table->grab().toImage();

    // A page opened on the same search builds those rows for those accounts.
    std::unique_ptr<QWidget> followedWindow = std::move(window);
    PlanComptablePage* fresh = open();
    ASSERT_TRUE(test::waitForText(window.get(), u"732 comptes au plan comptable"_s));
    search(fresh, u"411"_s);
    ASSERT_TRUE(test::waitForText(window.get(), u"12 compte(s) sur 732"_s));
    test::flushEvents();
    auto* freshTable = test::findByName<QWidget>(window.get(), u"planTable"_s);
    ASSERT_NE(freshTable, nullptr);
    // Compared pixel by pixel, which needs the same window size and theme on both sides. A
    // leftover height, colour or text in a reused row shows up even where the searches by text
    // would miss it.
    EXPECT_EQ(freshTable->grab().toImage(), followed);
}

// A search typed a key at a time, taken back, and a class chosen and left on the way: after each
// pause the page counts and shows, row by row, what a page opened on that search shows.
TEST_F(PlanComptablePageTest, ASearchTypedAKeyAtATimeShowsWhatAPageOpenedOnItShows) {
    serveChart(backend);
    PlanComptablePage* page = open();
    ASSERT_TRUE(test::waitForText(window.get(), u"732 comptes au plan comptable"_s));
    // A guarded pointer, because the events run in each step could delete the field. It then turns
    // null and the check in the loop stops the test instead of reading freed memory.
    const QPointer<QLineEdit> edit = page->searchField()->edit();
    // Reads the window at the time of the call, so the same function serves the typed page and the
    // fresh one. The count comes first, since two searches may show the same first 50 rows with
    // different totals.
    const auto shown = [this] {
        QStringList texts{test::findByName<QLabel>(window.get(), u"planCount"_s)->text()};
        for (QWidget* row : shownPlanRows(window.get())) {
            texts.append(test::shownTexts(row).join(u" / "_s));
        }
        return texts;
    };
    // The function is the one gesture to make, while the text and class are the whole state
    // expected after it. For example, Backspace on "120" is paired with "12". A wrong pair would
    // open the fresh page on another search.
    struct Etape {
        std::function<void()> geste;
        QString recherche;
        QString classe;
    };
    const auto taper = [&](const QString& text) { return [&, text] { test::typeText(edit, text); }; };
    const auto effacer = [&] { test::pressKey(edit, Qt::Key_Backspace); };
    const auto choisir = [&](const QString& classe) { return [&, classe] { test::click(chip(classe)); }; };
    // The steps narrow and widen in turn, with and without a class. With "12", choosing class 4
    // leaves 411C0012 alone, and Backspace to "1" must bring the other customer accounts back. At
    // the end "C" matches both labels, and "Ch" drops the customers.
    const std::vector<Etape> etapes{
        {taper(u"1"_s), u"1"_s, {}},
        {taper(u"2"_s), u"12"_s, {}},
        {taper(u"0"_s), u"120"_s, {}},
        {effacer, u"12"_s, {}},
        {choisir(u"4 · Tiers"_s), u"12"_s, u"4 · Tiers"_s},
        {effacer, u"1"_s, u"4 · Tiers"_s},
        {taper(u"1"_s), u"11"_s, u"4 · Tiers"_s},
        {choisir(u"4 · Tiers"_s), u"11"_s, {}},
        {effacer, u"1"_s, {}},
        {effacer, QString(), {}},
        {taper(u"C"_s), u"C"_s, {}},
        {taper(u"h"_s), u"Ch"_s, {}},
    };
    for (size_t n = 0; n < etapes.size(); ++n) {
        const Etape& etape = etapes[n];
        SCOPED_TRACE(etape.recherche.toStdString() + " " + etape.classe.toStdString());
        etape.geste();
        session.clock->advance(std::chrono::milliseconds(160));
        test::flushEvents();
        ASSERT_TRUE(edit) << "edit went while the events ran";
        // Checked before the comparison, so a key that did not reach the field is reported as such
        // and not as a wrong result.
        ASSERT_EQ(edit->text(), etape.recherche);
        const QStringList typed = shown();
        test::saveSnapshot(window.get(), u"plan_comptable_frappe_%1"_s.arg(n));

        // The typed window is set aside, not closed, because the next gesture must continue on the
        // same page with all its earlier searches behind it.
        std::unique_ptr<QWidget> typedWindow = std::move(window);
        PlanComptablePage* fresh = open();
        ASSERT_TRUE(test::waitForText(window.get(), u"732 comptes au plan comptable"_s));
        if (!etape.classe.isEmpty()) {
            test::click(chip(etape.classe));
        }
        if (!etape.recherche.isEmpty()) {
            search(fresh, etape.recherche);
        }
        test::flushEvents();
        EXPECT_EQ(typed, shown());
        // Handing the typed window back also destroys the fresh one, so that the chips and rows
        // looked up in the next step are again those of the typed page.
        window = std::move(typedWindow);
    }
}

TEST_F(PlanComptablePageTest, ThirdPageFallsBackToTheFirstWhenASearchLeavesFewerRows) {
    serveChart(backend);
    PlanComptablePage* page = open({390, 844});
    ASSERT_TRUE(test::waitForText(window.get(), u"732 comptes au plan comptable"_s));
    const QPointer<PaginationBar> pager = window->findChild<PaginationBar*>();
    ASSERT_NE(pager, nullptr);
    test::click(test::findByName<QWidget>(pager, u"paginationNext"_s));
    test::click(test::findByName<QWidget>(pager, u"paginationNext"_s));
    test::flushEvents();
    ASSERT_TRUE(pager) << "pager went while the events ran";
    // Two steps on from the first page skip 100 accounts, and 732 accounts by 50 make 14 full
    // pages and one of 32, hence 15. The customer accounts come first in the chart's order, so
    // they are not on this page.
    EXPECT_EQ(pager->text(), u"101–150 sur 732 · Page 3/15"_s);
    EXPECT_EQ(test::findByText(window.get(), u"411C0001"_s), nullptr);

    search(page, u"411"_s);
    ASSERT_TRUE(test::waitForText(window.get(), u"411C0001"_s));
    // Twelve accounts fit on one page, so the bar is hidden but still exists as a child. Staying
    // on the third page would have started past the end and shown no row.
    EXPECT_TRUE(window->findChild<PaginationBar*>()->isHidden());
    test::saveSnapshot(window.get(), u"plan_comptable_390_recherche"_s);
    test::expectNothingClipped(window.get());
}

TEST_F(PlanComptablePageTest, ARefusalShowsItsMessageAndRetryReadsBothListsAgain) {
    // Refusing the roots alone is enough to put the whole page in its error view.
    backend.on("GET", "/comptes-comptables/",
               StandInResponse::json(QJsonObject{{"detail", "Interdit"}}, 403));
    open();
    const bool refused = test::waitForText(window.get(), u"Accès refusé"_s);
    ASSERT_TRUE(refused) << test::shownTexts(window.get()).join(u" | "_s).toStdString() << " requests "
                         << backend.requests().size();
    EXPECT_NE(test::findByText(window.get(),
                               u"Votre rôle ne donne pas accès au plan comptable. Demandez-le au gérant de "
                               u"l’établissement."_s),
              nullptr);
    test::expectNothingClipped(window.get());
    // The new answer for the roots takes the place of the refusal, so the retry can succeed only
    // by asking for them again.
    serveChart(backend);
    test::click(test::findByName<QPushButton>(window.get(), u"planRetry"_s));
    ASSERT_TRUE(test::waitForText(window.get(), u"732 comptes au plan comptable"_s));
}

}  // namespace
}  // namespace tavik::comptabilite
