// The dashboard against the demo back-end: the owner lands on it after signing in, reads the day's
// figures against last year, picks the month in euros and opens the advanced statistics.

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/utils/business_day.h"
#include "e2e/demo_app.h"
#include "features/staff/dashboard/dashboard_page.h"
#include "features/staff/dashboard/state/dashboard_date_range_notifier.h"
#include "features/staff/dashboard/state/dashboard_providers.h"
#include "features/staff/dashboard/widgets/stats_avancees_zone.h"
#include "router/route_names.h"
#include "shared/components/segmented_control.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// A figure card's amount and count agree: a count of none goes with 0,00 €, and the reverse.
void expectAmountAgreesWithCount(QWidget* app, const QString& label, const QString& counted) {
    const QStringList texts = test::shownTexts(app);
    const qsizetype at = texts.indexOf(label);
    ASSERT_GE(at, 0) << label.toStdString();
    ASSERT_LT(at + 1, texts.size());
    const QString amount = texts.at(at + 1);
    QString count;
    for (qsizetype i = at + 1; i < texts.size() && count.isEmpty(); ++i) {
        if (texts.at(i).contains(counted)) {
            count = texts.at(i);
        }
    }
    ASSERT_FALSE(count.isEmpty()) << texts.join(u" | "_s).toStdString();
    EXPECT_EQ(count.startsWith(u"0 "_s), amount == u"0,00 €"_s)
        << label.toStdString() << ": " << amount.toStdString() << " beside " << count.toStdString();
}

// The service day of the restaurant's last register session closed before `today`.
QDate lastServiceBefore(demo::DemoBackend& backend, const QDate& today) {
    QDate last;
    for (const QJsonObject& session :
         backend.store().where(u"sessions_caisse"_s, u"id_resto"_s, u"resto-bistrot-halles"_s)) {
        const QDateTime closed =
            QDateTime::fromString(session.value("fermee_at"_L1).toString(), Qt::ISODateWithMs);
        const QDate day =
            closed.isValid() ? jourReference(closed, ConventionJournee::commerciale6h) : QDate();
        if (day.isValid() && day < today && (!last.isValid() || day > last)) {
            last = day;
        }
    }
    return last;
}

TEST(DashboardE2e, TheOwnerReadsTheMonthAgainstLastYearAndItsStatistics) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    QWidget* app = &demo.app();
    ASSERT_TRUE(test::waitForText(app, u"Ce qui se passe maintenant"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::waitForText(app, u"CHIFFRE D'AFFAIRES TTC"_s, test::TextMatch::Exact, 10s));
    // The service in progress is the floor's: the open orders of tables 1, 2, 3, 4, 7 and 12 and
    // the counter's click-and-collect orders not yet collected, the dishes the tables' kitchen runs
    // hold (table 4's spritz, table 12's three burgers and goat cheese, table 2's crème brûlée),
    // those the service page has ready (table 7's two, table 12's beers), and the two guests'
    // calls of the waiters' inbox.
    ASSERT_TRUE(test::waitForText(app, u"6 article(s) en préparation • 4 prêt(s) à servir"_s,
                                  test::TextMatch::Exact, 10s));
    const QString shown = test::shownTexts(app).join(u'|');
    EXPECT_TRUE(shown.contains(u"|6 article(s) en préparation • 4 prêt(s) à servir"_s))
        << shown.toStdString();
    static const QRegularExpression inProgress(u"COMMANDES EN COURS\\|(\\d+)\\|"_s);
    EXPECT_GT(inProgress.match(shown).captured(1).toInt(), 6) << shown.toStdString();
    EXPECT_TRUE(shown.contains(u"APPELS CLIENT|2|demande(s) en attente"_s)) << shown.toStdString();
    // The main register's card is the session open on it since this morning, not a figure of its own:
    // its float and the 4,00 € table 1 paid there in cash.
    EXPECT_NE(test::findByText(app, u"154,00 €"_s), nullptr);
    // "ouverte à 08h30" once the morning's service has begun, "ouverte le 01/01/2027 à …" in the
    // night, when the session was opened before midnight.
    EXPECT_NE(test::findByText(app, u"Fond d'ouverture 150,00 € • ouverte "_s, test::TextMatch::Contains),
              nullptr)
        << shown.toStdString();
    expectAmountAgreesWithCount(app, u"REMBOURSEMENTS TTC"_s, u"remboursement(s)"_s);
    expectAmountAgreesWithCount(app, u"REMISES TTC"_s, u"remise(s)"_s);

    // The month under way, in euros. Until a day of it has been served (on the first, or after a
    // closed day, New Year's Day or August) it holds only this morning's service, whose open tables
    // rank no waiter and no dish yet: the range then starts with the month of the last service.
    const Scope scope = demo.container().scope();
    const QDate today = jourReference(QDateTime::currentDateTime(), ConventionJournee::commerciale6h);
    const QDate lastServed = lastServiceBefore(demo.backend(), today);
    ASSERT_TRUE(lastServed.isValid());
    const QDate firstDay(lastServed.year(), lastServed.month(), 1);
    scope.notifier(dashboard::dashboardDateRangeProvider).set(PlageJours{firstDay, today});
    ASSERT_TRUE(test::waitForText(app, firstDay.toString(u"dd/MM/yyyy"_s)));
    ASSERT_TRUE(test::waitForText(app, u"CHIFFRE D'AFFAIRES TTC"_s, test::TextMatch::Exact, 10s));
    auto* mode = test::findByName<SegmentedControl>(app, u"dashboardModeComparaison"_s);
    ASSERT_NE(mode, nullptr);
    test::click(mode->segmentButton(1));
    EXPECT_TRUE(test::waitForText(app, u" € par rapport à"_s, test::TextMatch::Contains));
    expectAmountAgreesWithCount(app, u"REMBOURSEMENTS TTC"_s, u"remboursement(s)"_s);
    demo.snapshotAtBothWidths(u"e2e_dashboard"_s);

    ASSERT_TRUE(test::clickText(app, u"Afficher les statistiques avancées"_s));
    ASSERT_TRUE(test::waitForText(app, u"TOP SERVEURS"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::waitForText(app, u"TENDANCES"_s, test::TextMatch::Exact, 10s));
    // The month's best seller and its waiters are those its stored payments name.
    const auto& pilotage = demo.container().read(dashboard::dashboardPilotageProvider);
    ASSERT_TRUE(pilotage.isData());
    ASSERT_FALSE(pilotage.value().courant.topProducts.isEmpty());
    EXPECT_NE(test::findByText(app, pilotage.value().courant.topProducts.at(0).libelle), nullptr);
    EXPECT_NE(test::findByText(app, u"Thomas P."_s), nullptr);
    // "TOP 10 PRODUITS" over a month of some fifty dishes sold: its ten best sellers, the best first.
    auto* topProducts = app->findChild<QWidget*>(u"dashboardTopProducts"_s);
    ASSERT_NE(topProducts, nullptr);
    EXPECT_EQ(topProducts->findChildren<QWidget*>(u"dashboardTopListRow"_s).size(), 10);
    const auto& top = pilotage.value().courant.topProducts;
    ASSERT_EQ(top.size(), 10);
    for (qsizetype i = 1; i < top.size(); ++i) {
        EXPECT_GE(top.at(i - 1).quantiteTotale, top.at(i).quantiteTotale) << i;
    }
    auto* page = app->findChild<dashboard::DashboardPage*>();
    ASSERT_NE(page, nullptr);
    test::saveSnapshotAsShown(page->statsZone(), u"e2e_dashboard_statistics"_s);
}

// The dashboard's stock alerts are the stock pages' own count of articles under their threshold.
TEST(DashboardE2e, ItsStockAlertsAreTheStockPagesCount) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    const auto client = demo.container().read(apiClientProvider);
    const QString resto = u"resto-bistrot-halles"_s;
    const ApiResponse realtime = test::runTask(client->get(u"/dashboard/"_s + resto + u"/realtime"_s), 10s);
    const ApiResponse lowStock = test::runTask(client->get(u"/stock-alerts/low-stock/"_s + resto), 10s);
    const std::int64_t alerts = realtime.data.view()["stock_alerts"].toInt64();
    EXPECT_GT(alerts, 0);
    EXPECT_EQ(alerts, lowStock.data.view()["total_alertes"].toInt64());
}

}  // namespace
}  // namespace tavik::e2e
