// The dashboard's figures: each restaurant's profile (dashboard.json) gives a day's tickets and
// turnover for any of the last two years, and the three dashboard answers sum the days of the
// period asked for. The same day always gives the same figures, so a period and its year-earlier
// comparison read alike on every run.

#include "areas/area_support.h"
#include "areas/compta_ledger.h"
#include "areas/dashboard_days.h"
#include "areas/demo_areas.h"
#include "areas/stock_ledger_area.h"

#include <QJsonArray>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavik::demo {

namespace {

using namespace Qt::StringLiterals;

const QString kDashboardProfiles = u"dashboard_profiles"_s;
constexpr int kDashboardHistoryDays = 730;

double dashCents(double amount) {
    return std::round(amount * 100) / 100;
}

double dashNumber(const QJsonObject& row, const char* key) {
    return row.value(QLatin1StringView(key)).toDouble();
}

// A steady pseudo-random number in [0, 1) for a day and a salt.
double dayNoise(const QDate& day, int salt) {
    quint64 x = quint64(day.toJulianDay()) * 2654435761ULL + quint64(salt) * 40503ULL;
    x ^= x >> 13;
    x *= 0x5bd1e995ULL;
    x ^= x >> 15;
    return double(x % 10000) / 10000.0;
}

}  // namespace

QDate dashboardToday(DemoBackend& backend) {
    return compta_ledger::jourDeService(backend.now());
}

DashDay dashboardDay(DemoBackend& backend, const QJsonObject& profile, const QDate& day, const QDate& today) {
    if (day > today || day < today.addDays(-kDashboardHistoryDays)) {
        return {};
    }
    if (day == today) {
        // The day being served: its tickets are the payments, its turnover what the books hold.
        const QString restoId = profile.value("id"_L1).toString();
        DashDay paid;
        for (const QJsonObject& paiement : backend.store().where(u"paiements"_s, u"id_resto"_s, restoId)) {
            const QDateTime at =
                QDateTime::fromString(paiement.value("created_at"_L1).toString(), Qt::ISODateWithMs);
            if (at.isValid() && compta_ledger::jourDeService(at) == day) {
                paid.tickets += 1;
            }
        }
        paid.ca =
            double(compta_ledger::ventesTtcDuJour(backend.store(), restoId, day, backend.now())) / 100.0;
        return paid;
    }
    const QJsonArray weekdays = profile.value("weekday_factors"_L1).toArray();
    const double weekday = weekdays.at(day.dayOfWeek() - 1).toDouble(1.0);
    const double season = 1.0 + 0.14 * std::sin(2 * std::numbers::pi * (day.dayOfYear() - 100) / 365.0);
    const double years = double(today.daysTo(day)) / 365.0;
    const double growth = std::pow(1.0 + dashNumber(profile, "yearly_growth"), years);
    double tickets =
        dashNumber(profile, "daily_tickets") * weekday * season * growth * (0.88 + 0.24 * dayNoise(day, 1));
    tickets = std::round(tickets);
    const double basket = dashNumber(profile, "average_basket") * (0.94 + 0.12 * dayNoise(day, 2));
    return {tickets, dashCents(tickets * basket)};
}

namespace {

struct DashTotals {
    double tickets = 0;
    double ca = 0;
    int days = 0;
};

DashTotals dashboardTotals(DemoBackend& backend, const QJsonObject& profile, const QDate& first,
                           const QDate& last, const QDate& today) {
    DashTotals totals;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        const DashDay figures = dashboardDay(backend, profile, day, today);
        totals.tickets += figures.tickets;
        totals.ca += figures.ca;
        ++totals.days;
    }
    return totals;
}

// The business days of the bounds sent: from the first day at 06:00 to the day after the last.
std::optional<std::pair<QDate, QDate>> dashboardDays(const DemoCall& call) {
    const QDateTime from = QDateTime::fromString(call.query(u"from_at"_s), Qt::ISODateWithMs);
    const QDateTime to = QDateTime::fromString(call.query(u"to_at"_s), Qt::ISODateWithMs);
    if (!from.isValid() || !to.isValid() || to <= from) {
        return std::nullopt;
    }
    const QDate first = compta_ledger::jourDeService(from);
    const QDate last = compta_ledger::jourDeService(to.addSecs(-1));
    if (last < first || first.daysTo(last) > 3700) {
        return std::nullopt;
    }
    return std::pair{first, last};
}

QJsonObject periodInfo(const QDate& first, const QDate& last) {
    return QJsonObject{{u"date_from"_s, area::isoTime(QDateTime(first, QTime(6, 0)))},
                       {u"date_to"_s, area::isoTime(QDateTime(last.addDays(1), QTime(6, 0)))},
                       {u"days"_s, first.daysTo(last) + 1}};
}

QJsonObject metric(double value, double previous) {
    QJsonObject out{{u"value"_s, value},
                    {u"value_previous"_s, previous},
                    {u"variation_absolute"_s, dashCents(value - previous)}};
    out.insert(
        u"variation_relative"_s,
        previous == 0 ? QJsonValue() : QJsonValue(std::round((value - previous) / previous * 1000) / 10));
    return out;
}

std::optional<local_http::HttpAnswer> refuseDashboard(DemoBackend& backend, const DemoCall& call,
                                                      std::optional<QJsonObject>& profile) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return refused;
    }
    if (auto refused = area::refuseWithout(backend, call, u"dashboard.view"_s)) {
        return refused;
    }
    profile = backend.store().find(kDashboardProfiles, call.arg(0));
    if (!profile) {
        return reply::error(404, u"Aucun tableau de bord pour ce restaurant."_s, u"DASHBOARD_NOT_FOUND"_s);
    }
    return std::nullopt;
}

local_http::HttpAnswer realtime(DemoBackend& backend, const DemoCall& call) {
    std::optional<QJsonObject> profile;
    if (auto refused = refuseDashboard(backend, call, profile)) {
        return *refused;
    }
    const QJsonObject live = profile->value("realtime"_L1).toObject();
    QJsonObject out{
        {u"timestamp"_s, area::isoTime(backend.now())},
        {u"items_in_progress"_s, QJsonObject{{u"total"_s, live.value("items_in_preparation"_L1).toInt() +
                                                              live.value("items_ready"_L1).toInt()},
                                             {u"en_preparation"_s, live.value("items_in_preparation"_L1)},
                                             {u"pret_a_servir"_s, live.value("items_ready"_L1)}}},
        {u"orders_in_progress"_s, QJsonObject{{u"total"_s, live.value("orders_in_progress"_L1)}}},
        {u"pending_service_requests"_s, live.value("pending_service_requests"_L1)},
        // The stock pages' own count of articles under their threshold.
        {u"stock_alerts"_s, lowStockAlertCount(backend.store(), call.arg(0))}};
    // The main register's card reads the session open on it, as the till and the Z ticket do.
    std::optional<QJsonObject> session;
    for (const QJsonObject& row : backend.store().where(u"sessions_caisse"_s, u"id_resto"_s, call.arg(0))) {
        if (row.value("statut"_L1).toString() == u"OUVERTE" &&
            (!session || row.value("id_device"_L1) == live.value("cash_device_id"_L1))) {
            session = row;
        }
    }
    if (session) {
        out.insert(u"cash_register"_s, QJsonObject{{u"is_open"_s, true},
                                                   {u"device_id"_s, session->value("id_device"_L1)},
                                                   {u"device_name"_s, session->value("device_name"_L1)},
                                                   {u"fond_ouverture"_s, session->value("fond_ouverture"_L1)},
                                                   {u"solde_actuel"_s, session->value("solde_theorique"_L1)},
                                                   {u"opened_at"_s, session->value("ouverte_at"_L1)}});
    } else {
        out.insert(u"cash_register"_s, QJsonValue());
    }
    return reply::json(out);
}

// Rows of a list of shares: `build` turns a row and its share of the period into the answer's row.
template <class Build>
QJsonArray sharedRows(const QJsonObject& profile, const char* key, Build build) {
    QJsonArray out;
    for (const QJsonValue& value : profile.value(QLatin1StringView(key)).toArray()) {
        const QJsonObject row = value.toObject();
        out.append(build(row, dashNumber(row, "share")));
    }
    return out;
}

// A count and its amount (discounts, refunds) that agree: no amount without one of them counted.
QJsonObject countedAmount(const DashTotals& totals, const QJsonObject& profile, const char* rateKey,
                          const char* per100Key) {
    const qint64 count = qint64(std::round(totals.tickets * dashNumber(profile, per100Key) / 100));
    return QJsonObject{{u"montant"_s, count > 0 ? dashCents(totals.ca * dashNumber(profile, rateKey)) : 0.0},
                       {u"count"_s, count}};
}

QJsonObject periodFigures(DemoBackend& backend, const QJsonObject& profile, const QDate& first,
                          const QDate& last, const QDate& today) {
    const DashTotals now = dashboardTotals(backend, profile, first, last, today);
    const qint64 span = first.daysTo(last) + 1;
    const QDate previousLast = first.addDays(-1);
    const QDate previousFirst = first.addDays(-span);
    const DashTotals before = dashboardTotals(backend, profile, previousFirst, previousLast, today);
    const auto basket = [](const DashTotals& t) { return t.tickets > 0 ? dashCents(t.ca / t.tickets) : 0.0; };
    const double tipRate = dashNumber(profile, "tip_rate");
    const double onlineTips = dashNumber(profile, "online_tip_share");
    const double tips = dashCents(now.ca * tipRate);

    QJsonArray products;
    {
        QList<QJsonObject> rows;
        for (const QJsonValue& value : profile.value("products"_L1).toArray()) {
            const QJsonObject row = value.toObject();
            const qint64 quantity = qint64(std::round(now.tickets * dashNumber(row, "share")));
            rows.append(QJsonObject{{u"id_produit"_s, row.value("id_produit"_L1)},
                                    {u"libelle"_s, row.value("libelle"_L1)},
                                    {u"quantite_totale"_s, quantity},
                                    {u"ca_genere"_s, dashCents(double(quantity) * dashNumber(row, "prix"))}});
        }
        std::stable_sort(rows.begin(), rows.end(), [](const QJsonObject& a, const QJsonObject& b) {
            return a.value("quantite_totale"_L1).toInteger() > b.value("quantite_totale"_L1).toInteger();
        });
        for (const QJsonObject& row : rows) {
            products.append(row);
        }
    }
    QJsonArray hours;
    const double days = std::max(1, now.days);
    for (const QJsonValue& value : profile.value("hours"_L1).toArray()) {
        const QJsonObject row = value.toObject();
        hours.append(
            QJsonObject{{u"hour"_s, row.value("hour"_L1)},
                        {u"nb_tickets"_s, qint64(std::round(now.tickets / days * dashNumber(row, "share")))},
                        {u"ca_ttc"_s, dashCents(now.ca / days * dashNumber(row, "share"))}});
    }
    return QJsonObject{
        {u"period"_s, periodInfo(first, last)},
        {u"period_previous"_s, periodInfo(previousFirst, previousLast)},
        {u"ca_ttc"_s, metric(dashCents(now.ca), dashCents(before.ca))},
        {u"panier_moyen"_s, metric(basket(now), basket(before))},
        {u"nb_tickets"_s, metric(now.tickets, before.tickets)},
        {u"pourboires"_s, metric(tips, dashCents(before.ca * tipRate))},
        {u"remises"_s, countedAmount(now, profile, "discount_rate", "discounts_per_100_tickets")},
        {u"remboursements"_s, countedAmount(now, profile, "refund_rate", "refunds_per_100_tickets")},
        {u"payment_mix"_s, sharedRows(profile, "payment_modes",
                                      [&](const QJsonObject& row, double share) {
                                          return QJsonObject{
                                              {u"type"_s, row.value("type"_L1)},
                                              {u"label_fr"_s, row.value("label_fr"_L1)},
                                              {u"color"_s, row.value("color"_L1)},
                                              {u"nb"_s, qint64(std::round(now.tickets * share))},
                                              {u"montant"_s, dashCents(now.ca * share)},
                                              {u"pct"_s, std::round(share * 1000) / 10}};
                                      })},
        {u"top_products"_s, products},
        {u"top_categories"_s,
         sharedRows(profile, "categories",
                    [&](const QJsonObject& row, double share) {
                        return QJsonObject{{u"id_categorie"_s, row.value("id_categorie"_L1)},
                                           {u"libelle"_s, row.value("libelle"_L1)},
                                           {u"ca_genere"_s, dashCents(now.ca * share)},
                                           {u"nb_lignes"_s, qint64(std::round(now.tickets * share * 2.4))}};
                    })},
        {u"top_servers"_s, sharedRows(profile, "servers",
                                      [&](const QJsonObject& row, double share) {
                                          return QJsonObject{
                                              {u"id_user"_s, row.value("id_user"_L1)},
                                              {u"nom"_s, row.value("nom"_L1)},
                                              {u"prenom"_s, row.value("prenom"_L1)},
                                              {u"ca_encaisse"_s, dashCents(now.ca * share)},
                                              {u"nb_paiements"_s, qint64(std::round(now.tickets * share))},
                                              {u"pourboires"_s, dashCents(tips * (1 - onlineTips) * share)}};
                                      })},
        {u"hourly_heatmap"_s, hours}};
}

local_http::HttpAnswer period(DemoBackend& backend, const DemoCall& call) {
    std::optional<QJsonObject> profile;
    if (auto refused = refuseDashboard(backend, call, profile)) {
        return *refused;
    }
    const auto days = dashboardDays(call);
    if (!days) {
        return reply::error(422, u"Période invalide."_s, u"INVALID_PERIOD"_s);
    }
    return reply::json(periodFigures(backend, *profile, days->first, days->second, dashboardToday(backend)));
}

// The buckets of a period: days, weeks starting on Monday, or calendar months.
struct DashBucket {
    QDate first;
    QDate last;
    QString label;
};

QList<DashBucket> dashboardBuckets(const QDate& first, const QDate& last, const QString& granularity) {
    static const QLocale french(QLocale::French, QLocale::France);
    QList<DashBucket> out;
    QDate start = first;
    while (start <= last) {
        QDate end = start;
        QString label;
        if (granularity == u"week") {
            end = std::min(last, start.addDays(7 - start.dayOfWeek()));
            label = u"Sem. "_s + start.toString(u"dd/MM"_s);
        } else if (granularity == u"month") {
            end = std::min(last, QDate(start.year(), start.month(), start.daysInMonth()));
            label = french.toString(start, u"MMM yyyy"_s);
        } else {
            label = start.toString(u"dd/MM"_s);
        }
        out.append({start, end, label});
        start = end.addDays(1);
    }
    return out;
}

local_http::HttpAnswer timeseries(DemoBackend& backend, const DemoCall& call) {
    std::optional<QJsonObject> profile;
    if (auto refused = refuseDashboard(backend, call, profile)) {
        return *refused;
    }
    const auto days = dashboardDays(call);
    QString granularity = call.query(u"granularity"_s);
    if (!days || !(granularity == u"day" || granularity == u"week" || granularity == u"month" ||
                   granularity == u"auto")) {
        return reply::error(422, u"Période invalide."_s, u"INVALID_PERIOD"_s);
    }
    const bool wasAuto = granularity == u"auto";
    const qint64 span = days->first.daysTo(days->second) + 1;
    if (wasAuto) {
        granularity = span <= 31 ? u"day"_s : span <= 190 ? u"week"_s : u"month"_s;
    }
    const QDate today = dashboardToday(backend);
    QJsonArray labels;
    QJsonArray revenue;
    QJsonArray basket;
    const QJsonArray modes = profile->value("payment_modes"_L1).toArray();
    QList<QJsonArray> byMode(modes.size());
    for (const DashBucket& bucket : dashboardBuckets(days->first, days->second, granularity)) {
        const DashTotals totals = dashboardTotals(backend, *profile, bucket.first, bucket.last, today);
        labels.append(bucket.label);
        revenue.append(dashCents(totals.ca));
        basket.append(totals.tickets > 0 ? dashCents(totals.ca / totals.tickets) : 0.0);
        for (qsizetype m = 0; m < modes.size(); ++m) {
            byMode[m].append(dashCents(totals.ca * dashNumber(modes[m].toObject(), "share")));
        }
    }
    QJsonArray mixSeries;
    for (qsizetype m = 0; m < modes.size(); ++m) {
        const QJsonObject mode = modes[m].toObject();
        mixSeries.append(QJsonObject{{u"name"_s, mode.value("label_fr"_L1)},
                                     {u"color"_s, mode.value("color"_L1)},
                                     {u"values"_s, byMode[m]}});
    }
    const auto line = [&labels](const QString& name, const QString& color, const QJsonArray& values) {
        return QJsonObject{
            {u"labels"_s, labels},
            {u"series"_s,
             QJsonArray{QJsonObject{{u"name"_s, name}, {u"color"_s, color}, {u"values"_s, values}}}}};
    };
    return reply::json(
        QJsonObject{{u"period"_s, periodInfo(days->first, days->second)},
                    {u"granularity"_s, granularity},
                    {u"granularity_was_auto"_s, wasAuto},
                    {u"series_ca_ttc"_s, line(u"CA TTC"_s, u"#C67A6A"_s, revenue)},
                    {u"series_panier_moyen"_s, line(u"Panier moyen"_s, u"#2F6690"_s, basket)},
                    {u"series_payment_mix"_s, QJsonObject{{u"labels"_s, labels}, {u"series"_s, mixSeries}}}});
}

}  // namespace

void addDashboardArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    backend.route("GET", u"/dashboard/{}/realtime"_s, Access::Signed,
                  [b](const DemoCall& call) { return realtime(*b, call); });
    backend.route("GET", u"/dashboard/{}/period"_s, Access::Signed,
                  [b](const DemoCall& call) { return period(*b, call); });
    backend.route("GET", u"/dashboard/{}/timeseries"_s, Access::Signed,
                  [b](const DemoCall& call) { return timeseries(*b, call); });
}

}  // namespace tavik::demo
