// The owner's dashboard of a past period reads what the books and the bill tickets hold: its
// turnover is the month's sales in the FEC, its tickets the month's bill tickets, and the same for
// the period it compares with; its lists add up to its own payments.

#include "e2e/demo_app.h"
#include "e2e/demo_http.h"
#include "features/staff/dashboard/data/dashboard_api.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

const QString kDashResto = u"resto-bistrot-halles"_s;

qint64 dashCents(double euros) {
    return qRound64(euros * 100);
}

qint64 fecCents(QString amount) {
    return qRound64(amount.replace(u',', u'.').toDouble() * 100);
}

DemoHttp::Query booksRange(const QDate& first, const QDate& last) {
    return {{u"id_resto"_s, kDashResto},
            {u"date_debut"_s, first.toString(Qt::ISODate)},
            {u"date_fin"_s, last.toString(Qt::ISODate)}};
}

// The till's sales of the range in the FEC: the sales journal's entries of the Z tickets and of
// the payments no Z holds yet, their revenue and collected VAT lines, in cents.
qint64 fecSales(DemoHttp& owner, const QDate& first, const QDate& last) {
    const QStringList lines =
        QString::fromUtf8(owner.bytes(u"/fec/export"_s, booksRange(first, last))).split(u'\n', Qt::SkipEmptyParts);
    qint64 cents = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(u'|');
        if (f.size() != 18 || f[0] != u"VE" ||
            !(f[10].startsWith(u"Ventes du ticket "_s) || f[10].startsWith(u"Encaissement "_s))) {
            continue;
        }
        if (f[4].startsWith(u"706"_s) || f[4].startsWith(u"707"_s) || f[4].startsWith(u"4457"_s)) {
            cents += fecCents(f[12]) - fecCents(f[11]);
        }
    }
    return cents;
}

// The business days' bounds (06:00 to 06:00), as the dashboard and the bill tickets' list send them.
DemoHttp::Query dashboardRange(const QDate& first, const QDate& last) {
    DemoHttp::Query query;
    for (const auto& [key, value] : dashboard::dashboardBornesQuery(first, last)) {
        query.append({key, value.toString()});
    }
    return query;
}

// The bill tickets of the business days, as their list counts them.
qint64 billTickets(DemoHttp& owner, const QDate& first, const QDate& last) {
    const DemoHttp::Query bounds = dashboardRange(first, last);
    return owner
        .object(u"/ticket-addition/stats"_s,
                {{u"id_resto"_s, kDashResto}, {u"date_debut"_s, bounds[0].second}, {u"date_fin"_s, bounds[1].second}})
        .value("total_count"_L1)
        .toInteger(-1);
}

TEST(DashboardBooksE2e, APastMonthsDashboardIsItsSalesInTheFecAndItsBillTickets) {
    DemoApp demo;
    DemoHttp owner(demo.backend(), u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const QDate today = QDate::currentDate();
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
    const QDate last = first.addMonths(1).addDays(-1);
    const QDate previousLast = first.addDays(-1);
    const QDate previousFirst = first.addDays(-first.daysTo(last) - 1);

    const qint64 sales = fecSales(owner, first, last);
    const qint64 tickets = billTickets(owner, first, last);
    ASSERT_GT(sales, 0) << "the month was lived";
    ASSERT_GT(tickets, 0);

    const QJsonObject period =
        owner.object(u"/dashboard/%1/period"_s.arg(kDashResto), dashboardRange(first, last));
    const QJsonObject ca = period.value("ca_ttc"_L1).toObject();
    const QJsonObject nb = period.value("nb_tickets"_L1).toObject();
    EXPECT_EQ(dashCents(ca.value("value"_L1).toDouble()), sales);
    EXPECT_EQ(qint64(nb.value("value"_L1).toDouble()), tickets);
    EXPECT_EQ(dashCents(period.value("panier_moyen"_L1).toObject().value("value"_L1).toDouble()),
              qRound64(double(sales) / double(tickets)));
    // The period it compares with, the same number of days before, read the same way.
    EXPECT_EQ(dashCents(ca.value("value_previous"_L1).toDouble()), fecSales(owner, previousFirst, previousLast));
    EXPECT_EQ(qint64(nb.value("value_previous"_L1).toDouble()), billTickets(owner, previousFirst, previousLast));

    // The payments of the month, by means and by who took them, sum to the same takings.
    const auto sumOf = [&](const char* list, const char* key) {
        qint64 cents = 0;
        for (const QJsonValue& row : period.value(QLatin1StringView(list)).toArray()) {
            cents += dashCents(row.toObject().value(QLatin1StringView(key)).toDouble());
        }
        return cents;
    };
    const qint64 byMeans = sumOf("payment_mix", "montant");
    EXPECT_GT(byMeans, 0);
    EXPECT_EQ(sumOf("top_servers", "ca_encaisse"), byMeans);
    // The hours' card is an average day: its tickets sum to about a day's, not a month's.
    qint64 hourTickets = 0;
    for (const QJsonValue& row : period.value("hourly_heatmap"_L1).toArray()) {
        hourTickets += row.toObject().value("nb_tickets"_L1).toInteger();
    }
    EXPECT_LE(hourTickets, tickets / 10 + 24);

    // The month's series holds the same turnover, day by day.
    DemoHttp::Query series = dashboardRange(first, last);
    series.append({u"granularity"_s, u"day"_s});
    const QJsonObject timeseries = owner.object(u"/dashboard/%1/timeseries"_s.arg(kDashResto), series);
    qint64 daily = 0;
    for (const QJsonValue& v : timeseries.value("series_ca_ttc"_L1)
                                   .toObject()
                                   .value("series"_L1)
                                   .toArray()
                                   .at(0)
                                   .toObject()
                                   .value("values"_L1)
                                   .toArray()) {
        daily += dashCents(v.toDouble());
    }
    EXPECT_EQ(daily, sales);
}

}  // namespace
}  // namespace tavik::e2e
