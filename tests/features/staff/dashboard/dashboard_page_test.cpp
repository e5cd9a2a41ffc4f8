// The dashboard page over the stand-in back-end: its zones, the year-earlier wording and its two
// modes, the width classes, zones failing alone, the refusal without the right, and the advanced
// statistics folded open with their shared time series.

#include "features/staff/dashboard/dashboard_page.h"
#include "core/offline/offline_test_session.h"
#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "features/staff/dashboard/state/dashboard_date_range_notifier.h"
#include "features/staff/dashboard/state/dashboard_providers.h"
#include "features/staff/dashboard/utils/dashboard_view_texts.h"
#include "features/staff/dashboard/widgets/dashboard_blocks.h"
#include "features/staff/dashboard/widgets/dashboard_header.h"
#include "features/staff/dashboard/widgets/stats_avancees_zone.h"
#include "shared/components/segmented_control.h"
#include "shared/layouts/masonry_layout.h"
#include "shared/utils/reduce_motion.h"
#include "shared/utils/widget_scope.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace tavik::dashboard {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::StandInResponse;

// Drives the dashboard page over scripted HTTP answers, with the clock at 10 March 2025, and reads
// back its labels, layouts and recorded requests. Tests script the routes, call start() to build
// the provider container and the window, then openPage() to add the page. The period route is
// asked once for the current day and once for the year before, and the handler tells them apart by
// the year in from_at; the variations come from comparing the two. The last test needs no page and
// checks the till's wording alone. This notifier stands in for the loading of the rights and hands
// out a fixed set.
class DashboardPermissions : public CurrentPermissionsNotifier {
  public:
    explicit DashboardPermissions(PermissionSet set) : set_(std::move(set)) {}
    // Ready without waiting on anything, but still a task: start() runs it to its end before a
    // page exists.
    QCoro::Task<PermissionSet> build(Ref&) override { co_return set_; }

  private:
    PermissionSet set_;
};

// The previous value and the variation are left at zero on purpose: the page must take its
// variations from the year-earlier answer, and would show no change if it used these fields.
QJsonObject dashMetric(double value) {
    return QJsonObject{{"value", value}, {"value_previous", 0}, {"variation_absolute", 0}};
}

// The figures of a period; the year-earlier one has smaller figures.
QJsonObject dashPeriod(bool yearEarlier) {
    // The factor makes the expected variations easy to work out: 1000 against 800 is (1000 - 800)
    // / 800 = 25 %, and tickets go from 32 to 40, the average basket from 20 to 25, discounts from
    // 10 to 12.50.
    const double k = yearEarlier ? 0.8 : 1.0;
    // Some values break the pattern to reach edge cases. Tips are 0 a year earlier, so they have
    // no percentage; refunds are 4.00 in both years, so they don't vary; one payment colour can't
    // be read; one member of staff has no first name.
    return QJsonObject{
        {"period", QJsonObject{{"date_from", yearEarlier ? "2024-03-10T05:00:00Z" : "2025-03-10T05:00:00Z"},
                               {"date_to", yearEarlier ? "2024-03-11T05:00:00Z" : "2025-03-11T05:00:00Z"},
                               {"days", 1}}},
        {"period_previous",
         QJsonObject{
             {"date_from", "2025-03-09T05:00:00Z"}, {"date_to", "2025-03-10T05:00:00Z"}, {"days", 1}}},
        {"ca_ttc", dashMetric(1000 * k)},
        {"panier_moyen", dashMetric(25 * k)},
        {"nb_tickets", dashMetric(40 * k)},
        {"pourboires", dashMetric(yearEarlier ? 0 : 10)},
        {"remises", QJsonObject{{"montant", 12.5 * k}, {"count", 3}}},
        {"remboursements", QJsonObject{{"montant", 4.0}, {"count", 1}}},
        {"payment_mix", QJsonArray{QJsonObject{{"type", "CARTE_BANCAIRE"},
                                               {"label_fr", "Carte bancaire"},
                                               {"color", "#C67A6A"},
                                               {"nb", 30},
                                               {"montant", 750.0},
                                               {"pct", 75}},
                                   QJsonObject{{"type", "ESPECES"},
                                               {"label_fr", "Espèces"},
                                               {"color", "pas une couleur"},
                                               {"nb", 10},
                                               {"montant", 250.0},
                                               {"pct", 25}}}},
        {"top_products",
         QJsonArray{
             QJsonObject{{"id_produit", "p1"},
                         {"libelle", "Formule midi"},
                         {"quantite_totale", 12},
                         {"ca_genere", 238.8}},
             QJsonObject{
                 {"id_produit", "p2"}, {"libelle", "Café"}, {"quantite_totale", 1}, {"ca_genere", 2.2}}}},
        {"top_servers", QJsonArray{QJsonObject{{"id_user", "u1"},
                                               {"nom", "Roux"},
                                               {"prenom", "Léa"},
                                               {"ca_encaisse", 600.0},
                                               {"nb_paiements", 24},
                                               {"pourboires", 8.0}},
                                   QJsonObject{{"id_user", "u2"},
                                               {"nom", "Petit"},
                                               {"ca_encaisse", 400.0},
                                               {"nb_paiements", 16},
                                               {"pourboires", 0}}}},
        {"hourly_heatmap", QJsonArray{QJsonObject{{"hour", 12}, {"nb_tickets", 20}, {"ca_ttc", 500.0}},
                                      QJsonObject{{"hour", 20}, {"nb_tickets", 20}, {"ca_ttc", 500.0}}}}};
}

// The till is closed but still carries a balance, so a test can check that the card says there is
// no session and shows 642,30 all the same. The 5 items are 4 in preparation and 1 ready.
QJsonObject dashRealtime() {
    return QJsonObject{
        {"timestamp", "2025-03-10T09:00:00Z"},
        {"items_in_progress", QJsonObject{{"total", 5}, {"en_preparation", 4}, {"pret_a_servir", 1}}},
        {"pending_service_requests", 2},
        {"cash_register", QJsonObject{{"is_open", false},
                                      {"device_id", "d1"},
                                      {"fond_ouverture", 150},
                                      {"solde_actuel", 642.3},
                                      {"opened_at", "2025-03-10T08:00:00Z"}}},
        {"stock_alerts", 4}};
}

QJsonObject dashTimeseries() {
    // The three charts get the same line, since the tests look at when the series are requested
    // and shown, not at their values.
    const QJsonObject line{
        {"labels", QJsonArray{"08/03", "09/03", "10/03"}},
        {"series", QJsonArray{QJsonObject{
                       {"name", "CA TTC"}, {"color", "#C67A6A"}, {"values", QJsonArray{900, 1100, 1000}}}}}};
    // Says "day" and automatic whatever was asked. A chosen granularity is therefore checked on
    // the request and in its provider, not in this answer.
    return QJsonObject{{"period", QJsonObject{{"date_from", "2025-03-08T05:00:00Z"},
                                              {"date_to", "2025-03-11T05:00:00Z"},
                                              {"days", 3}}},
                       {"granularity", "day"},
                       {"granularity_was_auto", true},
                       {"series_ca_ttc", line},
                       {"series_panier_moyen", line},
                       {"series_payment_mix", line}};
}

// Holds the back-end, the session, the container and the window of one test. Nothing is built in
// SetUp(), because rights, role and width differ between tests and are given to start().
class DashboardPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        applyAppTheme(AppTheme::light());
        // With motion reduced, the tests don't have to wait for animations before they read the
        // layout or save a picture.
        setReduceMotion(true);
    }
    void TearDown() override {
        // The window goes first: its widgets use the container's scope, which has to outlive them.
        window.reset();
        container.reset();
        // The setting is shared by the whole process, so it is put back for the tests that follow.
        setReduceMotion(false);
    }

    // The answers for a page where everything works. A test about failures scripts its own routes
    // in place of this.
    void scriptFigures() {
        backend.on("GET", "/dashboard/r1/realtime", StandInResponse::json(dashRealtime()));
        backend.on("GET", "/dashboard/r1/period", [](const test::RecordedRequest& request) {
            // With the clock in March 2025, the comparison starts on 2024-03-10, so a from_at
            // beginning with 2024 gets the smaller figures and another one gets the current ones.
            return StandInResponse::json(dashPeriod(request.queryItem(u"from_at"_s).startsWith(u"2024"_s)));
        });
        backend.on("GET", "/dashboard/r1/timeseries", StandInResponse::json(dashTimeseries()));
    }

    // The defaults describe an owner with the dashboard right on a desktop width; tests name only
    // what differs.
    void start(PermissionSet permissions = {PermissionCode::dashboardView}, UserRole role = UserRole::patron,
               int width = 1280) {
        // Monday 10 March 2025, 10:00 local time.
        session.clock->setNow(QDateTime(QDate(2025, 3, 10), QTime(10, 0)).toUTC());
        UserModel user;
        user.role = role;
        container = std::make_unique<ProviderContainer>(
            session.overrides(backend, u"r1"_s,
                              {currentPermissionsProvider.overrideWith([permissions] {
                                   return std::make_shared<DashboardPermissions>(permissions);
                               }),
                               currentUserProvider.overrideWithValue(std::optional<UserModel>(user))}));
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        // Without margins the page is exactly as wide as the window, which the tests at a
        // one-pixel limit such as 1033 and 1032 rely on.
        layout->setContentsMargins(0, 0, 0, 0);
        window->resize(width, 800);
        // Given to the window before it has content, so that widgets added under it later can find
        // the scope.
        provideScope(window.get(), container->scope());
        window->show();
        QApplication::setActiveWindow(window.get());
        // The rights are settled before a page is built; otherwise a page could start while they
        // are still loading.
        test::runTask(container->scope().future(currentPermissionsProvider));
    }
    DashboardPage* openPage() {
        // Navigation is a callback, so the paths are recorded in pushed and no other page opens.
        page = new DashboardPage(container->scope(), [this](const QString& to) { pushed.append(to); });
        // The layout gives the page to the window as its child, so the window deletes it unless a
        // test does so first.
        window->layout()->addWidget(page);
        page->show();
        return page;
    }
    void resizeTo(int width) {
        window->resize(width, 800);
        // The resize is handled before returning, so callers can read columns and fonts straight
        // away.
        test::flushEvents();
    }
    // Returns the variation texts as a reader sees them, in the order the labels are found; the
    // expected lists depend on that order.
    QStringList variations() {
        QStringList out;
        for (QLabel* label : window->findChildren<QLabel*>(u"dashboardVariation"_s)) {
            // Asks whether the label would show with the window, so labels in hidden parts are
            // left out.
            if (label->isVisibleTo(window.get())) {
                // The labels hold rich text; passing it through a document removes the markup and
                // leaves the words to compare.
                QTextDocument doc;
                doc.setHtml(label->text());
                out.append(doc.toPlainText());
            }
        }
        return out;
    }
    // Counts from the start of the test, so checks for "no new request" compare with a number
    // noted earlier.
    int requests(const char* path) { return int(backend.requests("GET", path).size()); }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    // Declared after the back-end and the session, and before the window, so destruction in
    // reverse order also ends the window first and the back-end last.
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    // Not an owner: it points to the page last opened, which belongs to the window.
    DashboardPage* page = nullptr;
    QStringList pushed;
};

TEST_F(DashboardPageTest, TheZonesShowTheFiguresAndTheirVariationAgainstLastYear) {
    scriptFigures();
    start();
    openPage();
    ASSERT_TRUE(test::waitForText(window.get(), u"CHIFFRE D'AFFAIRES TTC"_s));
    // The live cards come from another route than the figures above and can arrive at another
    // time, so they get their own wait.
    ASSERT_TRUE(test::waitForText(window.get(), u"Ce qui se passe maintenant"_s));
    // Live cards: no order count, a closed till, the stock link.
    EXPECT_NE(test::findByText(window.get(), u"4 article(s) en préparation • 1 prêt(s) à servir"_s), nullptr);
    EXPECT_NE(test::findByText(window.get(), u"642,30 €"_s), nullptr);
    EXPECT_NE(test::findByText(window.get(), u"AUCUNE SESSION CAISSE"_s), nullptr);
    EXPECT_NE(test::findByText(window.get(), u"—"_s), nullptr);
    // Clicked here, but the path is checked further down together with the second click, which
    // also fixes their order.
    ASSERT_TRUE(test::clickText(window.get(), u"Voir les stocks →"_s));
    // Steering cards, against 2024 in percentages.
    EXPECT_NE(test::findByText(window.get(), u"1000,00 €"_s), nullptr);
    EXPECT_NE(test::findByText(window.get(), u"40"_s), nullptr);
    EXPECT_NE(test::findByText(window.get(), u"3 remise(s) accordée(s)"_s), nullptr);
    EXPECT_NE(test::findByText(window.get(), u"1 remboursement(s) accordé(s)"_s), nullptr);
    // In card order: revenue, tickets, average basket, tips, discounts, refunds. Tips went from 0
    // to 10 and have no base for a percentage, hence the dash; refunds are 4.00 in both years,
    // hence 0,0%.
    EXPECT_EQ(variations(), (QStringList{u"↑ 25,0% par rapport à 2024"_s, u"↑ 25,0% par rapport à 2024"_s,
                                         u"↑ 25,0% par rapport à 2024"_s, u"—"_s,
                                         u"↑ 25,0% par rapport à 2024"_s, u"= 0,0% par rapport à 2024"_s}));
    ASSERT_TRUE(test::clickText(window.get(), u"Reversement au personnel"_s));
    EXPECT_EQ(pushed, (QStringList{u"/staff/stocks/articles-inventaire"_s, u"/staff/ventes/pourboires"_s}));
    // The header shows today's business day, the range every request waited for.
    EXPECT_EQ(page->header()->startLabel()->text(), u"10/03/2025"_s);
    // The two requests can arrive in either order, so both start days are collected and looked up
    // without regard to position.
    const QStringList starts{
        backend.requests("GET", "/dashboard/r1/period")[0].queryItem(u"from_at"_s).left(10),
        backend.requests("GET", "/dashboard/r1/period")[1].queryItem(u"from_at"_s).left(10)};
    EXPECT_TRUE(starts.contains(u"2025-03-10"_s) && starts.contains(u"2024-03-10"_s))
        << starts.join(u' ').toStdString();
    EXPECT_EQ(requests("/dashboard/r1/timeseries"), 0) << "nothing asks for the series while folded";

    // In euros: signed differences, a whole number for the tickets, no new request.
    const int periodRequests = requests("/dashboard/r1/period");
    test::click(
        test::findByName<SegmentedControl>(window.get(), u"dashboardModeComparaison"_s)->segmentButton(1));
    // Processing the pending events is enough here, since the new texts wait for no answer.
    test::flushEvents();
    // The same cards as differences: 1000 - 800 = 200, 40 - 32 = 8, 25 - 20 = 5, 12.50 - 10 =
    // 2.50. Tips now have a value, 10 - 0, where the percentage had none.
    EXPECT_EQ(variations(),
              (QStringList{u"↑ 200,00 € par rapport à 2024"_s, u"↑ 8 par rapport à 2024"_s,
                           u"↑ 5,00 € par rapport à 2024"_s, u"↑ 10,00 € par rapport à 2024"_s,
                           u"↑ 2,50 € par rapport à 2024"_s, u"= 0,00 € par rapport à 2024"_s}));
    EXPECT_EQ(requests("/dashboard/r1/period"), periodRequests);
    test::saveSnapshot(window.get(), u"dashboard-folded-desktop"_s);
    EXPECT_TRUE(test::expectNothingClipped(window.get()));
}

TEST_F(DashboardPageTest, TheWidthClassesSetColumnsGapsTitleAndDates) {
    scriptFigures();
    start();
    openPage();
    ASSERT_TRUE(test::waitForText(window.get(), u"CHIFFRE D'AFFAIRES TTC"_s));
    // Lists the column counts of the grids on show. A layout has no visibility of its own, so its
    // parent widget is asked; this leaves out grids in hidden parts.
    const auto grids = [this] {
        QList<int> columns;
        for (MasonryLayout* grid : window->findChildren<MasonryLayout*>()) {
            if (grid->parentWidget()->isVisibleTo(window.get())) {
                columns.append(grid->columns());
            }
        }
        return columns;
    };
    // The widths come in pairs on either side of a limit. From 1033 down to 1032 the gap drops
    // from 24 to 16 and the grids to two columns; from 811 to 810 they go to one column and the
    // title shrinks to 20; from 479 to 478 the title shrinks to 18 and the year loses two digits.
    const struct {
        int width;
        int gap;
        QList<int> columns;  // live cards, steering cards 1-2, steering cards 3-6
        int titleSize;
        QString start;
    } cases[] = {
        {1033, 24, {4, 2, 4}, 22, u"10/03/2025"_s}, {1032, 16, {2, 2, 2}, 22, u"10/03/2025"_s},
        {811, 16, {2, 2, 2}, 22, u"10/03/2025"_s},  {810, 12, {1, 1, 1}, 20, u"10/03/2025"_s},
        {479, 12, {1, 1, 1}, 20, u"10/03/2025"_s},  {478, 12, {1, 1, 1}, 18, u"10/03/25"_s},
    };
    for (const auto& c : cases) {
        // The same page is resized from case to case, so this also checks that an open page
        // adapts, not only a newly built one.
        resizeTo(c.width);
        ASSERT_TRUE(test::waitForText(window.get(), u"CHIFFRE D'AFFAIRES TTC"_s));
        EXPECT_EQ(page->widths().gap, c.gap) << c.width;
        EXPECT_EQ(grids(), c.columns) << c.width;
        // pixelSize() gives -1 for a font set in points, so the title's font has to be set in
        // pixels for this to pass.
        EXPECT_EQ(test::findByName<QLabel>(window.get(), u"dashboardTitle"_s)->font().pixelSize(),
                  c.titleSize)
            << c.width;
        EXPECT_EQ(page->header()->startLabel()->text(), c.start) << c.width;
        // The period button says its dates whole, at every width.
        EXPECT_TRUE(test::findByName<QPushButton>(window.get(), u"dashboardPeriod"_s)
                        ->accessibleName()
                        .startsWith(u"Période du 10/03/2025 au "_s))
            << c.width;
        // One picture for each layout of the grids, taken at its smallest width in the table,
        // where space is tightest.
        if (c.width == 479 || c.width == 811 || c.width == 1033) {
            test::saveSnapshot(window.get(), u"dashboard-width-%1"_s.arg(c.width));
        }
    }
    // Read after the loop, so it holds for the last and narrowest width, 478.
    EXPECT_EQ(page->widths().spaceBeforeTitle, 64);
}

TEST_F(DashboardPageTest, EachZoneFailsAloneAndAFailedYearEarlierShowsADash) {
    backend.on("GET", "/dashboard/r1/realtime", StandInResponse::json(QJsonObject{}, 403));
    // Only the year-earlier request fails; the current one succeeds, so the cards must show their
    // amounts without a comparison.
    backend.on("GET", "/dashboard/r1/period", [](const test::RecordedRequest& request) {
        if (request.queryItem(u"from_at"_s).startsWith(u"2024"_s)) {
            return StandInResponse::json(QJsonObject{{"detail", "Période indisponible"}}, 422);
        }
        return StandInResponse::json(dashPeriod(false));
    });
    start();
    openPage();
    // The refusal of the live zone must appear alongside the revenue awaited next, not in its
    // place.
    ASSERT_TRUE(test::waitForText(window.get(), u"Accès non autorisé."_s));
    ASSERT_TRUE(test::waitForText(window.get(), u"1000,00 €"_s, test::TextMatch::Exact, 10s));
    // Six dashes, one per card. Refunds get one too, although they showed 0,0% when both years
    // were known: unknown is not the same as unchanged.
    EXPECT_EQ(variations(), QStringList(6, u"—"_s)) << "no year-earlier figures, no reference";
    EXPECT_TRUE(test::expectNothingClipped(window.get()));
}

TEST_F(DashboardPageTest, WithoutTheDashboardRightOnlyTheRefusalShows) {
    // The figures are available, so their absence from the screen can only come from the rights
    // given below.
    scriptFigures();
    start({PermissionCode::reservationRead}, UserRole::serveur);
    openPage();
    ASSERT_TRUE(
        test::waitForText(window.get(), u"Vous n'avez pas l'autorisation d'accéder au tableau de bord."_s));
    // The title is gone as well: the refusal replaces the page and is not added to it.
    EXPECT_EQ(test::findByText(window.get(), u"Tableau de bord"_s), nullptr);
    EXPECT_TRUE(test::expectNothingClipped(window.get()));
}

TEST_F(DashboardPageTest, TheAdvancedStatisticsShareOneSeriesRequestAndKeepTheirChoices) {
    scriptFigures();
    start({PermissionCode::dashboardView}, UserRole::manager);
    openPage();
    ASSERT_TRUE(test::waitForText(window.get(), u"CHIFFRE D'AFFAIRES TTC"_s));
    EXPECT_EQ(test::findByText(window.get(), u"Reversement au personnel"_s), nullptr)
        << "a manager pays no tips";
    // The zone starts folded; its series are requested only from here on.
    ASSERT_TRUE(test::clickText(window.get(), u"Afficher les statistiques avancées"_s));
    ASSERT_TRUE(test::waitForText(window.get(), u"MOYENNE NOMBRE TICKETS ET CA PAR HEURE"_s));
    ASSERT_TRUE(test::waitForText(window.get(), u"TENDANCES"_s));
    EXPECT_NE(test::findByText(window.get(), u"Masquer les statistiques avancées"_s), nullptr);
    // Lists: sales in the singular for one, staff labelled by first name and initial, tips.
    EXPECT_NE(test::findByText(window.get(), u"12 ventes"_s), nullptr);
    EXPECT_NE(test::findByText(window.get(), u"1 vente"_s), nullptr);
    // Built from the first name and the initial of the surname: Léa Roux becomes Léa R.
    EXPECT_NE(test::findByText(window.get(), u"Léa R."_s), nullptr);
    EXPECT_NE(test::findByText(window.get(), u"+ 8,00 € de pourboires"_s), nullptr);
    // The first amount adds up the tips listed with the staff, 8 + 0; the second is the period's
    // own tip figure, 10.
    EXPECT_NE(
        test::findByText(
            window.get(),
            u"Pourboires rattachés à ces encaissements : 8,00 € — sur 10,00 € encaissés dans la période."_s),
        nullptr);
    EXPECT_NE(test::findByText(window.get(), u"L'écart vient des pourboires"_s, test::TextMatch::Contains),
              nullptr);
    // Written without a space here, while the detail view writes "75.0 %" with one; the wait for
    // that view further down relies on the difference.
    EXPECT_NE(test::findByText(window.get(), u"75.0%"_s), nullptr);
    // Noted once the zone is open, to show later that folding and unfolding asks for no period
    // figures.
    const int periodRequests = requests("/dashboard/r1/period");
    EXPECT_EQ(requests("/dashboard/r1/timeseries"), 1);
    test::saveSnapshot(window.get(), u"dashboard-unfolded-desktop"_s);
    test::saveSnapshot(page->statsZone(), u"dashboard-statistics-desktop"_s);
    EXPECT_TRUE(test::expectNothingClipped(window.get()));

    // The evolution view shares the trends' request; a new granularity reloads both at once.
    const QPointer forms = test::findByName<SegmentedControl>(window.get(), u"dashboardFormePaiement"_s);
    test::click(forms->segmentButton(2));
    // The chart may be created late or exist while hidden, so both its presence and its visibility
    // are polled.
    ASSERT_TRUE(test::waitUntil([this] {
        auto* chart = test::findByName<QWidget>(window.get(), u"dashboardPaymentEvolutionChart"_s);
        return chart && chart->isVisibleTo(window.get());
    }));
    EXPECT_EQ(requests("/dashboard/r1/timeseries"), 1);
    const QPointer granularity = test::findByName<QComboBox>(window.get(), u"dashboardGranularity"_s);
    ASSERT_NE(granularity, nullptr);
    EXPECT_EQ(granularity->currentText(), u"Automatique"_s);
    // Emitted by hand because Qt sends activated only when a user picks an entry; setting the
    // index from code would not trigger it.
    granularity->activated(granularity->findData(u"week"_s));
    ASSERT_TRUE(backend.waitForRequests("GET", "/dashboard/r1/timeseries", 2));
    // Leaves time for an unwanted third request to show up. Two views depend on the series, and
    // checking at once could miss one that asks on its own.
    test::runEventsFor(100ms);
    EXPECT_EQ(requests("/dashboard/r1/timeseries"), 2);
    EXPECT_EQ(backend.lastRequest("GET", "/dashboard/r1/timeseries")->queryItem(u"granularity"_s), u"week"_s);

    // Folded and unfolded again: the same form and granularity, the steering figures not asked again.
    ASSERT_TRUE(test::clickText(window.get(), u"Masquer les statistiques avancées"_s));
    ASSERT_TRUE(test::clickText(window.get(), u"Afficher les statistiques avancées"_s));
    // Nothing was clicked in the form control since the fold, so seeing this chart again shows
    // that the choice was kept.
    ASSERT_TRUE(test::waitUntil([this] {
        auto* chart = test::findByName<QWidget>(window.get(), u"dashboardPaymentEvolutionChart"_s);
        return chart && chart->isVisibleTo(window.get());
    }));
    EXPECT_EQ(container->read(dashboardGranularityProvider), u"week"_s);
    EXPECT_EQ(requests("/dashboard/r1/period"), periodRequests);

    // The detail view: a share above 100 fills its bar, a colour that is not one gives black.
    ASSERT_TRUE(forms) << "forms went while the events ran";
    test::click(forms->segmentButton(1));
    ASSERT_TRUE(test::waitForText(window.get(), u"75.0 %"_s));
    EXPECT_EQ(dashboardHexToColor(u"pas une couleur"_s), QColor(Qt::black));
    // Spaces around the value and lower-case digits are accepted.
    EXPECT_EQ(dashboardHexToColor(u" #c67a6a "_s), QColor(0xC6, 0x7A, 0x6A));
    // The opacity, 40, is dropped: only red, green and blue are written.
    EXPECT_EQ(dashboardColorToHex(QColor(1, 2, 3, 40)), u"#010203"_s);
    // A fraction is held between 0 and 1: 1.3 becomes a full bar and -0.2 an empty one.
    EXPECT_DOUBLE_EQ(PercentBar(1.3).fraction(), 1.0);
    EXPECT_DOUBLE_EQ(PercentBar(-0.2).fraction(), 0.0);

    // Leaving the page drops the choices: the next visit starts folded, in percentages.
    delete page;
    test::flushEvents();
    openPage();
    ASSERT_TRUE(test::waitForText(window.get(), u"Afficher les statistiques avancées"_s));
    EXPECT_EQ(container->read(modeComparaisonProvider), ModeComparaison::pourcentage);
    // It was "week" before the page was deleted, so this shows a real reset.
    EXPECT_EQ(container->read(dashboardGranularityProvider), u"auto"_s);
}

TEST_F(DashboardPageTest, OnAPhoneTheZonesStackFoldedAndUnfolded) {
    scriptFigures();
    // 390 is under the last width limit, 479, which gives the single column and the short year
    // checked below.
    start({PermissionCode::dashboardView}, UserRole::patron, 390);
    openPage();
    ASSERT_TRUE(test::waitForText(window.get(), u"CHIFFRE D'AFFAIRES TTC"_s));
    EXPECT_EQ(page->header()->startLabel()->text(), u"10/03/25"_s);
    test::saveSnapshot(window.get(), u"dashboard-folded-phone"_s);
    ASSERT_TRUE(test::clickText(window.get(), u"Afficher les statistiques avancées"_s));
    ASSERT_TRUE(test::waitForText(window.get(), u"TENDANCES"_s));
    test::saveSnapshot(window.get(), u"dashboard-unfolded-phone"_s);
    // The zone is also saved by itself, apart from the picture of the whole window.
    test::saveSnapshot(page->statsZone(), u"dashboard-statistics-phone"_s);
    EXPECT_TRUE(test::expectNothingClipped(window.get()));
}

// The main till's card says when it opened as a sentence reads: the time alone today, the day and
// the time for a session left open over midnight (the first night of a year among them).
TEST(DashboardRealtimeTexts, TheMainTillSaysWhenItOpened) {
    // Half past one on New Year's night. The session opened at 18h05 is only 7 h 25 min old but
    // belongs to another day, month and year, so the wording must follow the calendar date and not
    // the time elapsed.
    const QDateTime now(QDate(2027, 1, 1), QTime(1, 30));
    const struct {
        QDateTime openedAt;
        const char* subtitle;
    } cases[] = {
        {QDateTime(QDate(2027, 1, 1), QTime(0, 45)), "Fond d'ouverture 150,00 € • ouverte à 00h45"},
        {QDateTime(QDate(2026, 12, 31), QTime(18, 5)),
         "Fond d'ouverture 150,00 € • ouverte le 31/12/2026 à 18h05"},
    };
    for (const auto& c : cases) {
        DashboardRealtime realtime;
        realtime.cashRegister = DashboardCashRegister{.isOpen = true,
                                                      .deviceId = u"d1"_s,
                                                      .fondOuverture = 150,
                                                      .soldeActuel = 320,
                                                      .openedAt = c.openedAt};
        const QList<RealtimeCardText> cards = realtimeCardTexts(realtime, now);
        // The till's card is the third; the size is asserted first because the next check reads
        // index 2.
        ASSERT_GE(cards.size(), 3);
        // The expected texts are plain char strings with accents and symbols of several bytes, so
        // they are decoded as UTF-8 before the comparison.
        EXPECT_EQ(cards[2].subtitle, QString::fromUtf8(c.subtitle));
    }
}

}  // namespace
}  // namespace tavik::dashboard
