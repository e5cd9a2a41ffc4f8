// The dashboard's figures: each restaurant's profile (dashboard.json) gives a day's tickets and
// turnover for any of the last two years, and the three dashboard answers sum the days of the
// period asked for. The same day always gives the same figures, so a period and its year-earlier
// comparison read alike on every run.

#include "areas/area_support.h"
#include "areas/bill_rows.h"
#include "areas/compta_ledger.h"
#include "areas/dashboard_days.h"
#include "areas/demo_areas.h"
#include "areas/stock_ledger_area.h"

#include <QJsonArray>
#include <QLocale>
#include <QMap>
#include <QSet>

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

// What the day being served holds in the stored rows: its payments (by means, by product sold, by
// who took them, by hour), its tips, the discounts its payments used and the refunds given.
struct DashTodayRows {
    struct Sum {
        QString label;
        QString group;
        double count = 0;
        double amount = 0;
        double tips = 0;
    };
    QMap<QString, Sum> means;
    QMap<QString, Sum> products;
    QMap<QString, Sum> categories;
    QMap<QString, Sum> servers;
    QMap<int, Sum> hours;
    double tips = 0;
    double discountCount = 0;
    double discountAmount = 0;
    double refundCount = 0;
    double refundAmount = 0;
};

bool dashOfDay(const QJsonValue& at, const QDate& day) {
    const QDateTime instant = QDateTime::fromString(at.toString(), Qt::ISODateWithMs);
    return instant.isValid() && compta_ledger::jourDeService(instant) == day;
}

DashTodayRows dashTodayRows(DemoBackend& backend, const QString& restoId, const QDate& day) {
    DashTodayRows rows;
    for (const QJsonObject& paiement : backend.store().where(u"paiements"_s, u"id_resto"_s, restoId)) {
        if (!dashOfDay(paiement.value("created_at"_L1), day)) {
            continue;
        }
        const double montant = dashNumber(paiement, "montant");
        const double tip = dashNumber(paiement, "pourboire_montant");
        const QString type = paiement.value("type_paiement"_L1).toString();
        DashTodayRows::Sum& means = rows.means[type];
        means.label = area::meansLabel(type);
        means.count += 1;
        means.amount += montant;
        const QString userId = paiement.value("id_user"_L1).toString();
        if (!userId.isEmpty()) {
            DashTodayRows::Sum& server = rows.servers[userId];
            const QJsonObject user = backend.store().find(u"users"_s, userId).value_or(QJsonObject{});
            server.label = user.value("last_name"_L1).toString();
            server.group = user.value("first_name"_L1).toString();
            server.count += 1;
            server.amount += montant;
            server.tips += tip;
        }
        rows.tips += tip;
        const int hour = QDateTime::fromString(paiement.value("created_at"_L1).toString(), Qt::ISODateWithMs)
                             .toLocalTime()
                             .time()
                             .hour();
        rows.hours[hour].count += 1;
        rows.hours[hour].amount += montant;
        for (const QJsonValue& id : bill_rows::paymentLineIds(backend, paiement)) {
            const std::optional<QJsonObject> line = backend.store().find(bill_rows::kLines, id.toString());
            if (!line) {
                continue;
            }
            const bool menu = line->value("kind"_L1).toString() == u"menu";
            const QString itemId = line->value(menu ? "id_menu"_L1 : "id_produit"_L1).toString();
            const double paid = bill_rows::linePrice(backend, *line);
            const int qty = std::max(1, line->value("qty"_L1).toInt(1));
            DashTodayRows::Sum& product = rows.products[itemId];
            product.label = line->value("designation"_L1).toString();
            product.count += qty;
            product.amount += paid;
            const std::optional<QJsonObject> item =
                backend.store().find(menu ? u"menus"_s : u"produits"_s, itemId);
            const QString categoryId = item ? item->value("id_categorie"_L1).toString() : QString();
            if (!categoryId.isEmpty()) {
                DashTodayRows::Sum& category = rows.categories[categoryId];
                category.label = backend.store()
                                     .find(u"categories"_s, categoryId)
                                     .value_or(QJsonObject{})
                                     .value("libelle"_L1)
                                     .toString();
                category.count += 1;
                category.amount += paid;
            }
            const double discount = dashCents(dashNumber(*line, "montant_ttc") - paid);
            if (discount > 0) {
                rows.discountAmount += discount;
            }
        }
    }
    for (const QJsonObject& remise : backend.store().where(u"ventes_remises"_s, u"id_resto"_s, restoId)) {
        if (remise.value("usage_status"_L1).toString() != u"NON_UTILISEE" &&
            (dashOfDay(remise.value("_granted_at"_L1), day) ||
             dashOfDay(remise.value("appliquee_at"_L1), day))) {
            rows.discountCount += 1;
        }
    }
    for (const QJsonObject& refund :
         backend.store().where(u"ventes_remboursements"_s, u"id_resto"_s, restoId)) {
        if (dashOfDay(refund.value("date_heure"_L1), day)) {
            const QJsonValue total = refund.value("total_ttc"_L1);
            rows.refundCount += 1;
            rows.refundAmount += total.isString() ? total.toString().toDouble() : total.toDouble();
        }
    }
    return rows;
}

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

// The service in progress as the floor's rows hold it: the open orders, their dishes in the
// kitchen and those ready to serve (units: a line's quantity), and the guests' calls waiting.
struct ServiceNow {
    int openOrders = 0;
    int inPreparation = 0;
    int ready = 0;
    int pendingCalls = 0;
};

ServiceNow serviceNow(const DemoStore& store, const QString& restoId) {
    ServiceNow now;
    for (const QJsonObject& order : store.where(u"commandes"_s, u"id_resto"_s, restoId)) {
        if (order.value("statut_commande"_L1).toString() != u"OUVERTE") {
            continue;
        }
        ++now.openOrders;
        for (const QJsonObject& line : store.where(u"contenir"_s, u"id_commande"_s, order.value("id"_L1))) {
            const QString statut = line.value("statut"_L1).toString();
            const int units = std::max(1, line.value("qty"_L1).toInt(1));
            if (statut == u"EN_PREPARATION") {
                now.inPreparation += units;
            } else if (statut == u"PRET_A_SERVIR") {
                now.ready += units;
            }
        }
    }
    for (const QJsonObject& request : store.where(u"service_inbox"_s, u"id_resto"_s, restoId)) {
        if (request.value("kind"_L1).toString() == u"SERVICE_REQUEST" &&
            request.value("status"_L1).toString() == u"PENDING") {
            ++now.pendingCalls;
        }
    }
    return now;
}

local_http::HttpAnswer realtime(DemoBackend& backend, const DemoCall& call) {
    std::optional<QJsonObject> profile;
    if (auto refused = refuseDashboard(backend, call, profile)) {
        return *refused;
    }
    const QJsonObject live = profile->value("realtime"_L1).toObject();
    const ServiceNow now = serviceNow(backend.store(), call.arg(0));
    QJsonObject out{{u"timestamp"_s, area::isoTime(backend.now())},
                    {u"items_in_progress"_s, QJsonObject{{u"total"_s, now.inPreparation + now.ready},
                                                         {u"en_preparation"_s, now.inPreparation},
                                                         {u"pret_a_servir"_s, now.ready}}},
                    {u"orders_in_progress"_s, QJsonObject{{u"total"_s, now.openOrders}}},
                    {u"pending_service_requests"_s, now.pendingCalls},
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

// A count and its amount (discounts, refunds) that agree: no amount without one of them counted.
// The profile's days give theirs from their share, the day being served its stored rows.
QJsonObject countedAmount(const DashTotals& totals, const QJsonObject& profile, const char* rateKey,
                          const char* per100Key, double todayCount, double todayAmount) {
    const qint64 count = qint64(std::round(totals.tickets * dashNumber(profile, per100Key) / 100));
    const double amount = count > 0 ? dashCents(totals.ca * dashNumber(profile, rateKey)) : 0.0;
    return QJsonObject{{u"montant"_s, dashCents(amount + todayAmount)},
                       {u"count"_s, count + qint64(todayCount)}};
}

// Rows of a list: the profile's shares of its days, to which the day's stored rows are added by
// key (`key` of the profile's row); rows only the day holds follow. A row left with nothing (a
// means nobody paid with today, a waiter who took nothing) is not listed.
template <class Build>
QJsonArray mergedRows(const QJsonObject& profile, const char* listKey, const char* key,
                      const QMap<QString, DashTodayRows::Sum>& today, Build build) {
    QJsonArray out;
    QSet<QString> seen;
    for (const QJsonValue& value : profile.value(QLatin1StringView(listKey)).toArray()) {
        const QJsonObject row = value.toObject();
        const QString id = row.value(QLatin1StringView(key)).toString();
        seen.insert(id);
        const QJsonObject built = build(row, dashNumber(row, "share"), today.value(id));
        bool holdsSomething = false;
        for (const QJsonValue& v : built) {
            holdsSomething = holdsSomething || (v.isDouble() && std::abs(v.toDouble()) >= 0.005);
        }
        if (holdsSomething) {
            out.append(built);
        }
    }
    for (auto it = today.cbegin(); it != today.cend(); ++it) {
        if (!seen.contains(it.key())) {
            out.append(build(QJsonObject{{QLatin1StringView(key), it.key()},
                                         {u"libelle"_s, it->label},
                                         {u"label_fr"_s, it->label},
                                         {u"nom"_s, it->label},
                                         {u"prenom"_s, it->group}},
                             0.0, *it));
        }
    }
    return out;
}

QJsonObject periodFigures(DemoBackend& backend, const QJsonObject& profile, const QDate& first,
                          const QDate& last, const QDate& today) {
    const DashTotals now = dashboardTotals(backend, profile, first, last, today);
    const qint64 span = first.daysTo(last) + 1;
    const QDate previousLast = first.addDays(-1);
    const QDate previousFirst = first.addDays(-span);
    const DashTotals before = dashboardTotals(backend, profile, previousFirst, previousLast, today);
    const auto basket = [](const DashTotals& t) { return t.tickets > 0 ? dashCents(t.ca / t.tickets) : 0.0; };
    // The day being served is read from its stored rows, the other days from their profile.
    const bool withToday = first <= today && today <= last;
    const DashTodayRows rows =
        withToday ? dashTodayRows(backend, profile.value("id"_L1).toString(), today) : DashTodayRows{};
    DashTotals shared = now;
    if (withToday) {
        const DashDay day = dashboardDay(backend, profile, today, today);
        shared.tickets -= day.tickets;
        shared.ca -= day.ca;
    }
    const auto beforeShared = [&] {
        DashTotals t = before;
        if (previousFirst <= today && today <= previousLast) {
            const DashDay day = dashboardDay(backend, profile, today, today);
            t.tickets -= day.tickets;
            t.ca -= day.ca;
        }
        return t;
    };
    const double tipRate = dashNumber(profile, "tip_rate");
    const double onlineTips = dashNumber(profile, "online_tip_share");
    const double tips = dashCents(shared.ca * tipRate);

    QJsonArray products;
    {
        QList<QJsonObject> list;
        for (const QJsonValue& value : mergedRows(
                 profile, "products", "id_produit", rows.products,
                 [&](const QJsonObject&row, double share, const DashTodayRows::Sum&day) {
                     const qint64 quantity = qint64(std::round(shared.tickets * share));
                     return QJsonObject{{u"id_produit"_s, row.value("id_produit"_L1)},
                                        {u"libelle"_s, row.value("libelle"_L1)},
                                        {u"quantite_totale"_s, quantity + qint64(day.count)},
                                        {u"ca_genere"_s,
                                         dashCents(double(quantity) * dashNumber(row, "prix") + day.amount)}};
                 })) {
            if (value.toObject().value("quantite_totale"_L1).toInteger() > 0) {
                list.append(value.toObject());
            }
        }
        std::stable_sort(list.begin(), list.end(), [](const QJsonObject& a, const QJsonObject& b) {
            return a.value("quantite_totale"_L1).toInteger() > b.value("quantite_totale"_L1).toInteger();
        });
        for (const QJsonObject& row : list) {
            products.append(row);
        }
    }
    QJsonArray hours;
    {
        const double days = std::max(1, now.days);
        QMap<int, QJsonObject> byHour;
        for (const QJsonValue& value : profile.value("hours"_L1).toArray()) {
            const QJsonObject row = value.toObject();
            const double share = dashNumber(row, "share");
            byHour[row.value("hour"_L1).toInt()] =
                QJsonObject{{u"hour"_s, row.value("hour"_L1)},
                            {u"nb_tickets"_s, std::round(shared.tickets / days * share)},
                            {u"ca_ttc"_s, shared.ca / days * share}};
        }
        for (auto it = rows.hours.cbegin(); it != rows.hours.cend(); ++it) {
            QJsonObject row = byHour.value(
                it.key(), QJsonObject{{u"hour"_s, it.key()}, {u"nb_tickets"_s, 0.0}, {u"ca_ttc"_s, 0.0}});
            row.insert(u"nb_tickets"_s, dashNumber(row, "nb_tickets") + it->count / days);
            row.insert(u"ca_ttc"_s, dashNumber(row, "ca_ttc") + it->amount / days);
            byHour[it.key()] = row;
        }
        for (QJsonObject row : byHour) {
            row.insert(u"nb_tickets"_s, qint64(std::round(dashNumber(row, "nb_tickets"))));
            row.insert(u"ca_ttc"_s, dashCents(dashNumber(row, "ca_ttc")));
            hours.append(row);
        }
    }
    const double ttc = dashCents(now.ca);
    return QJsonObject{
        {u"period"_s, periodInfo(first, last)},
        {u"period_previous"_s, periodInfo(previousFirst, previousLast)},
        {u"ca_ttc"_s, metric(ttc, dashCents(before.ca))},
        {u"panier_moyen"_s, metric(basket(now), basket(before))},
        {u"nb_tickets"_s, metric(now.tickets, before.tickets)},
        {u"pourboires"_s, metric(dashCents(tips + rows.tips), dashCents(beforeShared().ca * tipRate))},
        {u"remises"_s, countedAmount(shared, profile, "discount_rate", "discounts_per_100_tickets",
                                     rows.discountCount, rows.discountAmount)},
        {u"remboursements"_s, countedAmount(shared, profile, "refund_rate", "refunds_per_100_tickets",
                                            rows.refundCount, rows.refundAmount)},
        {u"payment_mix"_s,
         mergedRows(profile, "payment_modes", "type", rows.means,
                    [&](const QJsonObject& row, double share, const DashTodayRows::Sum& day) {
                        const double montant = dashCents(shared.ca * share + day.amount);
                        return QJsonObject{{u"type"_s, row.value("type"_L1)},
                                           {u"label_fr"_s, row.value("label_fr"_L1)},
                                           {u"color"_s, row.contains("color"_L1) ? row.value("color"_L1)
                                                                                 : QJsonValue(u"#7A7A7A"_s)},
                                           {u"nb"_s, qint64(std::round(shared.tickets * share + day.count))},
                                           {u"montant"_s, montant},
                                           {u"pct"_s, ttc > 0 ? std::round(montant / ttc * 1000) / 10 : 0.0}};
                    })},
        {u"top_products"_s, products},
        {u"top_categories"_s,
         mergedRows(profile, "categories", "id_categorie", rows.categories,
                    [&](const QJsonObject& row, double share, const DashTodayRows::Sum& day) {
                        return QJsonObject{
                            {u"id_categorie"_s, row.value("id_categorie"_L1)},
                            {u"libelle"_s, row.value("libelle"_L1)},
                            {u"ca_genere"_s, dashCents(shared.ca * share + day.amount)},
                            {u"nb_lignes"_s, qint64(std::round(shared.tickets * share * 2.4 + day.count))}};
                    })},
        {u"top_servers"_s,
         mergedRows(profile, "servers", "id_user", rows.servers,
                    [&](const QJsonObject& row, double share, const DashTodayRows::Sum& day) {
                        return QJsonObject{
                            {u"id_user"_s, row.value("id_user"_L1)},
                            {u"nom"_s, row.value("nom"_L1)},
                            {u"prenom"_s, row.value("prenom"_L1)},
                            {u"ca_encaisse"_s, dashCents(shared.ca * share + day.amount)},
                            {u"nb_paiements"_s, qint64(std::round(shared.tickets * share + day.count))},
                            {u"pourboires"_s, dashCents(tips * (1 - onlineTips) * share + day.tips)}};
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
        // The day being served splits its turnover by the means its payments used.
        double sharedCa = totals.ca;
        DashTodayRows dayRows;
        if (bucket.first <= today && today <= bucket.last) {
            sharedCa -= dashboardDay(backend, *profile, today, today).ca;
            dayRows = dashTodayRows(backend, call.arg(0), today);
        }
        for (qsizetype m = 0; m < modes.size(); ++m) {
            const QJsonObject mode = modes[m].toObject();
            byMode[m].append(dashCents(sharedCa * dashNumber(mode, "share") +
                                       dayRows.means.value(mode.value("type"_L1).toString()).amount));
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
