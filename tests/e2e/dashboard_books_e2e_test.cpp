// One figure per fact of a restaurant: the owner's dashboard of a past period reads what the books
// and the bill tickets hold (its turnover the month's sales in the FEC, its tickets the month's bill
// tickets, and the same for the period it compares with; its lists add up to its own payments), and
// the publisher's view of the restaurant reads its 30 days, its terminals and its people's last
// sign-in from the same rows, as seeded and after writes.

#include "areas/compta_ledger.h"
#include "e2e/demo_app.h"
#include "e2e/demo_http.h"
#include "features/staff/dashboard/data/dashboard_api.h"
#include "support/comptabilite/fec_amounts.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QUrl>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

const QString kDashResto = u"resto-bistrot-halles"_s;

qint64 dashCents(double euros) {
    return qRound64(euros * 100);
}

DemoHttp::Query booksRange(const QDate& first, const QDate& last) {
    return {{u"id_resto"_s, kDashResto},
            {u"date_debut"_s, first.toString(Qt::ISODate)},
            {u"date_fin"_s, last.toString(Qt::ISODate)}};
}

// The till's sales of the range in the FEC: the sales journal's entries of the Z tickets and of
// the payments no Z holds yet, their revenue and collected VAT lines, in cents.
qint64 fecSales(DemoHttp& owner, const QDate& first, const QDate& last) {
    const QStringList lines = QString::fromUtf8(owner.bytes(u"/fec/export"_s, booksRange(first, last)))
                                  .split(u'\n', Qt::SkipEmptyParts);
    qint64 cents = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(u'|');
        if (f.size() != 18 || f[0] != u"VE" ||
            !(f[10].startsWith(u"Ventes du ticket "_s) || f[10].startsWith(u"Encaissement "_s))) {
            continue;
        }
        if (f[4].startsWith(u"706"_s) || f[4].startsWith(u"707"_s) || f[4].startsWith(u"4457"_s)) {
            cents += test::fecCents(f[12]) - test::fecCents(f[11]);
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
        .object(u"/ticket-addition/stats"_s, {{u"id_resto"_s, kDashResto},
                                              {u"date_debut"_s, bounds[0].second},
                                              {u"date_fin"_s, bounds[1].second}})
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
    // "TOP 10 PRODUITS": the ten best sellers of some fifty sold that month.
    EXPECT_EQ(period.value("top_products"_L1).toArray().size(), 10);
    EXPECT_EQ(dashCents(ca.value("value"_L1).toDouble()), sales);
    EXPECT_EQ(qint64(nb.value("value"_L1).toDouble()), tickets);
    EXPECT_EQ(dashCents(period.value("panier_moyen"_L1).toObject().value("value"_L1).toDouble()),
              qRound64(double(sales) / double(tickets)));
    // The period it compares with, the same number of days before, read the same way.
    EXPECT_EQ(dashCents(ca.value("value_previous"_L1).toDouble()),
              fecSales(owner, previousFirst, previousLast));
    EXPECT_EQ(qint64(nb.value("value_previous"_L1).toDouble()),
              billTickets(owner, previousFirst, previousLast));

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

// Signs the counter register in, with the cashier's PIN, over HTTP.
void signInCounterTill(DemoHttp& till) {
    const auto [status, device] = till.post(
        u"/auth/device/login"_s,
        QJsonObject{{u"code"_s, u"CAISSE-HALLES"_s}, {u"device_secret"_s, u"comptoir-halles-2026"_s}});
    EXPECT_EQ(status, 200) << device.toStdString();
    till.setToken(QJsonDocument::fromJson(device).object().value("access_token"_L1).toString());
    const auto [pinStatus, pin] =
        till.post(u"/auth/device/pin-login"_s, QJsonObject{{u"pin_code"_s, u"432100"_s}});
    EXPECT_EQ(pinStatus, 200) << pin.toStdString();
    till.setToken(QJsonDocument::fromJson(pin).object().value("access_token"_L1).toString());
}

// A coffee sold at the counter and paid in cash.
void sellACoffee(DemoHttp& till) {
    const auto [draftStatus, draftBody] =
        till.post(u"/contenir/items/encaisser"_s,
                  QJsonObject{{u"id_table"_s, u"comptoir-halles-bar"_s},
                              {u"atomic"_s, true},
                              {u"intent"_s, u"ENCASH"_s},
                              {u"items"_s, QJsonArray{QJsonObject{{u"id_produit"_s, u"prod-cafe"_s},
                                                                  {u"qty"_s, 1},
                                                                  {u"is_menu"_s, false},
                                                                  {u"kind"_s, u"simple"_s}}}}});
    ASSERT_EQ(draftStatus, 201) << draftBody.toStdString();
    const QJsonObject draft = QJsonDocument::fromJson(draftBody).object();
    const QString order = draft.value("commande_id"_L1).toString();
    const auto [sessionStatus, sessionBody] = till.post(
        u"/payment-sessions/"_s, QJsonObject{{u"id_table"_s, u"comptoir-halles-bar"_s},
                                             {u"id_commande"_s, order},
                                             {u"line_ids"_s, draft.value("created_contenir_ids"_L1)},
                                             {u"payment_method"_s, u"ESPECES"_s},
                                             {u"started_from_device_id"_s, u"device-caisse-comptoir"_s},
                                             {u"origin"_s, u"ETABLISSEMENT"_s},
                                             {u"lock_duration_seconds"_s, 300}});
    ASSERT_EQ(sessionStatus, 201) << sessionBody.toStdString();
    const auto [payStatus, paid] = till.post(
        u"/paiements/"_s,
        QJsonObject{{u"payment_session_id"_s, QJsonDocument::fromJson(sessionBody).object().value("id"_L1)},
                    {u"id_commande"_s, order},
                    {u"id_table"_s, u"comptoir-halles-bar"_s},
                    {u"id_resto"_s, kDashResto},
                    {u"id_device"_s, u"device-caisse-comptoir"_s},
                    {u"type_paiement"_s, u"ESPECES"_s},
                    {u"from_comptoir"_s, true},
                    {u"pourboire_montant"_s, 0.0},
                    {u"idempotency_key"_s, u"facts-coffee"_s}});
    ASSERT_EQ(payStatus, 201) << paid.toStdString();
}

// Each fact of the restaurant as every side reads it: the publisher's list and its page of the
// restaurant, then the owner's own pages (dashboard, bill tickets, books, terminals).
struct Fact {
    QString name;
    QStringList sides;
};

QList<Fact> restaurantFacts(DemoHttp& publisher, DemoHttp& owner, const QDate& today) {
    const QDate first = today.addDays(-29);
    QJsonObject row;
    for (const QJsonValue& r :
         publisher.object(u"/admin/restos"_s, {{u"q"_s, u"Bistrot des Halles"_s}, {u"limit"_s, u"20"_s}})
             .value("items"_L1)
             .toArray()) {
        if (r.toObject().value("id"_L1).toString() == kDashResto) {
            row = r.toObject();
        }
    }
    const QJsonObject activite =
        publisher.object(u"/admin/restos/%1"_s.arg(kDashResto)).value("activite"_L1).toObject();
    const QJsonObject period =
        owner.object(u"/dashboard/%1/period"_s.arg(kDashResto), dashboardRange(first, today));
    const QJsonArray ownDevices =
        QJsonDocument::fromJson(owner.bytes(u"/devices"_s, {{u"id_resto"_s, kDashResto}})).array();
    const auto cents = [](const QJsonValue& v) { return QString::number(dashCents(v.toDouble())); };
    QList<Fact> facts{
        {u"CA 30j (cents)"_s,
         {cents(row.value("ca_30j_eur"_L1)), cents(activite.value("ca_30j_eur"_L1)),
          cents(period.value("ca_ttc"_L1).toObject().value("value"_L1)),
          QString::number(fecSales(owner, first, today))}},
        {u"Tickets 30j"_s,
         {QString::number(activite.value("tickets_30j"_L1).toInt(-1)),
          QString::number(qint64(period.value("nb_tickets"_L1).toObject().value("value"_L1).toDouble())),
          QString::number(billTickets(owner, first, today))}},
        {u"Devices"_s,
         {QString::number(row.value("devices_count"_L1).toInt(-1)),
          QString::number(activite.value("devices"_L1).toArray().size()), QString::number(ownDevices.size()),
          QString::number(owner.object(u"/devices/stats/%1"_s.arg(kDashResto)).value("total"_L1).toInt(-1))}},
        {u"Dernière connexion"_s,
         {row.value("derniere_connexion_at"_L1).toString(),
          activite.value("derniere_connexion_at"_L1).toString()}},
    };
    QMap<QString, QString> seenByPublisher;
    for (const QJsonValue& d : activite.value("devices"_L1).toArray()) {
        seenByPublisher.insert(d.toObject().value("nom"_L1).toString(),
                               d.toObject().value("last_seen"_L1).toString());
    }
    for (const QJsonValue& d : ownDevices) {
        const QString name = d.toObject().value("name"_L1).toString();
        facts.append(
            {u"Vu : "_s + name,
             {seenByPublisher.value(name, u"(absent)"_s), d.toObject().value("last_seen_at"_L1).toString()}});
    }
    return facts;
}

// Two readings of one fact agree; a moment the seed counts back from now ("seen 2 minutes ago")
// moves on between two reads: it agrees within a few seconds.
bool sameReading(const QString& a, const QString& b) {
    const QDateTime x = QDateTime::fromString(a, Qt::ISODateWithMs);
    const QDateTime y = QDateTime::fromString(b, Qt::ISODateWithMs);
    return a == b || (x.isValid() && y.isValid() && std::abs(x.msecsTo(y)) < 5000);
}

void expectOneFigurePerFact(const QList<Fact>& facts, const char* when) {
    for (const Fact& fact : facts) {
        for (const QString& side : fact.sides) {
            EXPECT_TRUE(sameReading(side, fact.sides.value(0)))
                << when << ": " << fact.name.toStdString() << " reads "
                << fact.sides.join(u" / "_s).toStdString();
        }
    }
}

TEST(DashboardBooksE2e, ThePublisherReadsTheRestaurantsFiguresFromItsOwnRows) {
    DemoApp demo;
    const QDateTime beforeSignIn = demo.backend().now().addSecs(-1);
    DemoHttp owner(demo.backend(), u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    DemoHttp publisher(demo.backend(), u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    // The restaurant's day of service, as its books and the publisher count the 30 days: after
    // midnight and before the morning, the night's sales still belong to the evening before.
    const QDate today = demo::compta_ledger::jourDeService(demo.backend().now());

    const QList<Fact> seeded = restaurantFacts(publisher, owner, today);
    expectOneFigurePerFact(seeded, "as seeded");
    // The owner signed in a moment ago: the publisher's staff signing in is not the restaurant's.
    const QDateTime lastSignIn = QDateTime::fromString(seeded.at(3).sides.value(0), Qt::ISODateWithMs);
    EXPECT_GE(lastSignIn, beforeSignIn) << seeded.at(3).sides.value(0).toStdString();
    EXPECT_EQ(seeded.at(2).sides.value(0), u"6"_s);

    // A coffee sold at the counter, a terminal added, the counter register signed in again.
    DemoHttp till(demo.backend());
    signInCounterTill(till);
    sellACoffee(till);
    const auto [added, device] =
        owner.post(u"/devices"_s, QJsonObject{{u"name"_s, u"Tablette bar"_s},
                                              {u"plain_text_secret"_s, u"Tablette-Bar-2027!"_s},
                                              {u"allowed_channels"_s, QJsonArray{u"SERVICE"_s}},
                                              {u"has_caisse"_s, false},
                                              {u"is_active"_s, true}});
    ASSERT_EQ(added, 201) << device.toStdString();
    const QList<Fact> after = restaurantFacts(publisher, owner, today);
    expectOneFigurePerFact(after, "after the writes");
    EXPECT_EQ(after.at(1).sides.value(0).toInt(), seeded.at(1).sides.value(0).toInt() + 1)
        << "the coffee's ticket";
    EXPECT_GT(after.at(0).sides.value(0).toLongLong(), seeded.at(0).sides.value(0).toLongLong());
    EXPECT_EQ(after.at(2).sides.value(0), u"7"_s);
    bool counterSeen = false;
    for (const Fact& fact : after) {
        if (fact.name == u"Vu : Caisse comptoir"_s) {
            counterSeen = QDateTime::fromString(fact.sides.value(0), Qt::ISODateWithMs) >= beforeSignIn;
        }
    }
    EXPECT_TRUE(counterSeen) << "the counter register signed in a moment ago";
}

}  // namespace
}  // namespace tavik::e2e
