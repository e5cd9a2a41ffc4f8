// The dashboard's figures, derived from the restaurant's stored rows as the books read them: a
// period's turnover is its days' sales in the books, its tickets are its bill tickets, and its lists
// (means of payment, products, staff, hours, tips, discounts, refunds) the payments, lines,
// discounts and refunds stored on its days; the comparison period is read the same way. A
// profile (dashboard.json) gives the means' labels and colours, and the group's comparison of
// establishments its figures of past days.

#include "areas/area_support.h"
#include "areas/bill_rows.h"
#include "areas/compta_ledger.h"
#include "areas/dashboard_days.h"
#include "areas/demo_areas.h"
#include "areas/stock_ledger_area.h"
#include "areas/ticket_z_record.h"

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

// The store collection whose rows are looked up by restaurant id, in refuseDashboard. A restaurant
// without a row here gets a 404 from every dashboard route.
const QString kDashboardProfiles = u"dashboard_profiles"_s;
// How far back dashboardDay makes up figures, counted from the current business day. The bound is
// inclusive: the day exactly 730 days back still has figures, the one before it has none.
constexpr int kDashboardHistoryDays = 730;

// Rounds to two decimals but keeps the amount in whole currency units; it does not return a number
// of cents. Sums stay unrounded until they are sent, so that rounding errors do not pile up row by
// row.
double dashCents(double amount) {
    return std::round(amount * 100) / 100;
}

double dashNumber(const QJsonObject& row, const char* key) {
    return row.value(QLatin1StringView(key)).toDouble();
}

// A steady pseudo-random number in [0, 1) for a day and a salt.
double dayNoise(const QDate& day, int salt) {
    // The arithmetic is unsigned, so overflow wraps in a defined way and the same day and salt
    // give the same number on each call. That keeps the figures of a past day from changing
    // between two requests.
    quint64 x = quint64(day.toJulianDay()) * 2654435761ULL + quint64(salt) * 40503ULL;
    x ^= x >> 13;
    x *= 0x5bd1e995ULL;
    x ^= x >> 15;
    // The modulo leaves 10000 possible steps, so the highest value is 0.9999 and 1 is never
    // reached.
    return double(x % 10000) / 10000.0;
}

}  // namespace

// The business day the backend's clock falls in, which may differ from the calendar date. The day
// comparisons here go through the same jourDeService conversion, so rows and bounds stay
// comparable.
QDate dashboardToday(DemoBackend& backend) {
    return compta_ledger::jourDeService(backend.now());
}

// Gives one day's tickets and turnover from two sources: the current day is read from stored rows,
// a past one is computed from the profile's averages. The period and timeseries routes do not use
// it; they read dashRows for past days too.
DashDay dashboardDay(DemoBackend& backend, const QJsonObject& profile, const QDate& day, const QDate& today) {
    if (day > today || day < today.addDays(-kDashboardHistoryDays)) {
        return {};
    }
    if (day == today) {
        // The day being served: its tickets are the payments, its turnover what the books hold.
        const QString restoId = profile.value("id"_L1).toString();
        DashDay paid;
        // Each payment counts as one ticket here, whereas dashRows counts bill tickets: an order
        // settled by two payments adds 2. Payments whose created_at does not parse are left out.
        for (const QJsonObject& paiement : backend.store().where(u"paiements"_s, u"id_resto"_s, restoId)) {
            const QDateTime at =
                QDateTime::fromString(paiement.value("created_at"_L1).toString(), Qt::ISODateWithMs);
            if (at.isValid() && compta_ledger::jourDeService(at) == day) {
                paid.tickets += 1;
            }
        }
        // The books give whole cents; dividing once, at the end, turns 12345 into 123.45.
        paid.ca =
            double(compta_ledger::ventesTtcDuJour(backend.store(), restoId, day, backend.now())) / 100.0;
        return paid;
    }
    const QJsonArray weekdays = profile.value("weekday_factors"_L1).toArray();
    // Qt numbers Monday 1 to Sunday 7, so the profile's array starts with Monday at index 0. An
    // absent factor reads as 1.0 and leaves the day unchanged.
    const double weekday = weekdays.at(day.dayOfWeek() - 1).toDouble(1.0);
    // A yearly wave between 0.86 and 1.14: it crosses 1 at day 100, peaks about a quarter of a
    // year later, near day 191, and is lowest near day 9.
    const double season = 1.0 + 0.14 * std::sin(2 * std::numbers::pi * (day.dayOfYear() - 100) / 365.0);
    // Negative for a past day, so positive growth makes older days smaller. With yearly_growth
    // 0.05, a day 365 days back has years = -1 and growth = 1 / 1.05, about 0.952. The rate must
    // stay above -1 for pow to give a finite result.
    const double years = double(today.daysTo(day)) / 365.0;
    const double growth = std::pow(1.0 + dashNumber(profile, "yearly_growth"), years);
    // The noise moves the count by at most 12% either way. For example 100 daily tickets, a
    // weekday factor of 1.2, neutral season and growth and a noise of 0.25 give 100 * 1.2 * 0.94 =
    // 112.8.
    double tickets =
        dashNumber(profile, "daily_tickets") * weekday * season * growth * (0.88 + 0.24 * dayNoise(day, 1));
    // Rounded before the turnover is worked out, so that the turnover is that of a whole number of
    // tickets: 112.8 becomes 113, and a basket of 20.00 then gives 2260.00.
    tickets = std::round(tickets);
    // Another salt than the tickets' gives the basket its own variation, within 6% either way;
    // with the same salt, busy days would also be the days of large baskets.
    const double basket = dashNumber(profile, "average_basket") * (0.94 + 0.12 * dayNoise(day, 2));
    return {tickets, dashCents(tickets * basket)};
}

namespace {

// What the stored rows hold over a range of business days, as the books, the Z tickets and the bill
// tickets read them: each day's sales as the books hold them and its bill tickets; the payments
// (by means, by product sold, by who took them, by hour), their tips, the discounts they used and
// the refunds given.
struct DashRows {
    // One accumulator for several lists, so its fields depend on the map holding it. For staff,
    // label is the last name and group the first name. The count is payments for means, staff and
    // hours, units for products, and lines for categories.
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
    // Keyed by the hour of the local clock, 0 to 23; an hour without payments has no entry.
    QMap<int, Sum> hours;
    QMap<QDate, double> ticketsByDay;
    // Kept as integer cents so that adding up many days is exact; over() converts the total once.
    QMap<QDate, qint64> centsByDay;
    // The same amounts as means, split by day, which lets timeseries cut them into buckets without
    // reading the store again.
    QMap<QDate, QMap<QString, double>> meansByDay;
    double discountCount = 0;
    double discountAmount = 0;
    double refundCount = 0;
    double refundAmount = 0;
    int days = 0;

    // Sums the days from first to last, both included. The maps are sorted by date, so lowerBound
    // jumps to the first day held and the loop stops after the last one. Days without an entry add
    // nothing, and days outside the range given to dashRows were not loaded, so they would read as
    // zero.
    DashDay over(const QDate& first, const QDate& last) const {
        DashDay out;
        for (auto it = ticketsByDay.lowerBound(first); it != ticketsByDay.cend() && it.key() <= last; ++it) {
            out.tickets += *it;
        }
        qint64 cents = 0;
        for (auto it = centsByDay.lowerBound(first); it != centsByDay.cend() && it.key() <= last; ++it) {
            cents += *it;
        }
        out.ca = double(cents) / 100.0;
        return out;
    }
};

// Turns a stored instant into its business day. A missing, non-text or unreadable value gives no
// day, and callers treat that row as outside the period.
std::optional<QDate> dashDayOf(const QJsonValue& at) {
    const QDateTime instant = QDateTime::fromString(at.toString(), Qt::ISODateWithMs);
    if (!instant.isValid()) {
        return std::nullopt;
    }
    return compta_ledger::jourDeService(instant);
}

// Both ends are included; a row without a readable date is never within.
bool dashWithin(const QJsonValue& at, const QDate& first, const QDate& last) {
    const std::optional<QDate> day = dashDayOf(at);
    return day && *day >= first && *day <= last;
}

// Gathers a whole period in one go, so that callers derive totals, rankings and buckets from the
// same rows. Sales come from the books, tickets from the bill tickets and everything else from
// payments, discounts and refunds, so these totals need not match each other to the cent.
DashRows dashRows(DemoBackend& backend, const QString& restoId, const QDate& first, const QDate& last) {
    DashRows rows;
    // Both ends count: from the 10th to the 16th is 6 + 1 = 7 days. It is set before the early
    // return, so that a period wholly in the future still carries its length.
    rows.days = int(first.daysTo(last) + 1);
    const QDate today = dashboardToday(backend);
    if (first > today) {
        return rows;
    }
    // Stops at the current business day. The check above ensures first <= until, so the range
    // handed to the readers below is never reversed.
    const QDate until = std::min(last, today);
    rows.centsByDay = compta_ledger::ventesTtcParJour(backend.store(), restoId, first, until, backend.now());
    for (const QJsonObject& ticket : ticket_z_record::ticketsAdditionOfDays(backend, restoId, first, until)) {
        if (const std::optional<QDate> day = dashDayOf(ticket.value("date_edition"_L1))) {
            rows.ticketsByDay[*day] += 1;
        }
    }
    for (const QJsonObject& paiement : backend.store().where(u"paiements"_s, u"id_resto"_s, restoId)) {
        const std::optional<QDate> day = dashDayOf(paiement.value("created_at"_L1));
        if (!day || *day < first || *day > until) {
            continue;
        }
        const double montant = dashNumber(paiement, "montant");
        const double tip = dashNumber(paiement, "pourboire_montant");
        // The seed's history writes a card payment "CB", the till "CARTE_BANCAIRE": one means.
        QString type = paiement.value("type_paiement"_L1).toString();
        if (type == u"CB") {
            type = u"CARTE_BANCAIRE"_s;
        }
        // The type must be normalised before this point: means and meansByDay share it as their
        // key, and dashMeans matches it against the profile's types.
        DashRows::Sum& means = rows.means[type];
        means.label = area::meansLabel(type);
        means.count += 1;
        means.amount += montant;
        rows.meansByDay[*day][type] += montant;
        const QString userId = paiement.value("id_user"_L1).toString();
        // A payment without a user still counts in the means, hours and products, so the staff
        // amounts may add up to less than the others.
        if (!userId.isEmpty()) {
            DashRows::Sum& server = rows.servers[userId];
            // A user no longer stored gives empty names, but the amounts taken stay in the list
            // under the id.
            const QJsonObject user = backend.store().find(u"users"_s, userId).value_or(QJsonObject{});
            server.label = user.value("last_name"_L1).toString();
            server.group = user.value("first_name"_L1).toString();
            server.count += 1;
            server.amount += montant;
            server.tips += tip;
        }
        // The clock hour, independent of the business day: a payment made at 01:00 goes to hour 1,
        // whichever day dashDayOf places it on.
        const int hour = QDateTime::fromString(paiement.value("created_at"_L1).toString(), Qt::ISODateWithMs)
                             .toLocalTime()
                             .time()
                             .hour();
        rows.hours[hour].count += 1;
        rows.hours[hour].amount += montant;
        for (const QJsonValue& id : bill_rows::paymentLineIds(backend, paiement)) {
            const std::optional<QJsonObject> line = backend.store().find(bill_rows::kLines, id.toString());
            // A line id the store no longer holds is skipped; the payment's own amount has already
            // been counted.
            if (!line) {
                continue;
            }
            const bool menu = line->value("kind"_L1).toString() == u"menu";
            // Menus and products share one map and are sent in one list, so their ids must not
            // overlap, or their sales would be added together.
            const QString itemId = line->value(menu ? "id_menu"_L1 : "id_produit"_L1).toString();
            const double paid = bill_rows::linePrice(backend, *line);
            // A missing, zero or negative quantity counts as one unit. The price below is added
            // once per line, not multiplied by this quantity.
            const int qty = std::max(1, line->value("qty"_L1).toInt(1));
            DashRows::Sum& product = rows.products[itemId];
            // Overwritten for each line, so the list shows the designation of the last line read
            // for that item.
            product.label = line->value("designation"_L1).toString();
            product.count += qty;
            product.amount += paid;
            const std::optional<QJsonObject> item =
                backend.store().find(menu ? u"menus"_s : u"produits"_s, itemId);
            // An item that is no longer stored has no category: its sales remain among the
            // products but are absent from the categories.
            const QString categoryId = item ? item->value("id_categorie"_L1).toString() : QString();
            if (!categoryId.isEmpty()) {
                DashRows::Sum& category = rows.categories[categoryId];
                category.label = backend.store()
                                     .find(u"categories"_s, categoryId)
                                     .value_or(QJsonObject{})
                                     .value("libelle"_L1)
                                     .toString();
                category.count += 1;
                category.amount += paid;
            }
            // The discount is the gap between the line's own amount and what was paid: 12.00
            // against 10.80 gives 1.20. Rounding before the test removes floating-point residue
            // that would otherwise pass for a tiny discount; a negative gap is ignored.
            const double discount = dashCents(dashNumber(*line, "montant_ttc") - paid);
            if (discount > 0) {
                rows.discountAmount += discount;
            }
        }
    }
    for (const QJsonObject& remise : backend.store().where(u"ventes_remises"_s, u"id_resto"_s, restoId)) {
        // Only the number of discounts comes from these rows; their amount was summed from the
        // paid lines above. One granted and applied within the period counts once, and either date
        // is enough. A row without a status also counts, as it differs from NON_UTILISEE.
        if (remise.value("usage_status"_L1).toString() != u"NON_UTILISEE" &&
            (dashWithin(remise.value("_granted_at"_L1), first, until) ||
             dashWithin(remise.value("appliquee_at"_L1), first, until))) {
            rows.discountCount += 1;
        }
    }
    for (const QJsonObject& refund :
         backend.store().where(u"ventes_remboursements"_s, u"id_resto"_s, restoId)) {
        // A refund belongs to the day it was given, whatever the day of the sale. It goes into its
        // own totals and is not taken off centsByDay here.
        if (dashWithin(refund.value("date_heure"_L1), first, until)) {
            const QJsonValue total = refund.value("total_ttc"_L1);
            rows.refundCount += 1;
            rows.refundAmount += total.isString() ? total.toString().toDouble() : total.toDouble();
        }
    }
    return rows;
}

// The business days of the bounds sent: from the first day at 06:00 to the day after the last.
std::optional<std::pair<QDate, QDate>> dashboardDays(const DemoCall& call) {
    // The answer is empty when a bound is missing or unreadable, when the bounds are reversed or
    // equal, or when the range is too long. The routes turn that into a 422.
    const QDateTime from = QDateTime::fromString(call.query(u"from_at"_s), Qt::ISODateWithMs);
    const QDateTime to = QDateTime::fromString(call.query(u"to_at"_s), Qt::ISODateWithMs);
    if (!from.isValid() || !to.isValid() || to <= from) {
        return std::nullopt;
    }
    const QDate first = compta_ledger::jourDeService(from);
    // The upper bound is exclusive, so one second is taken off before finding its day. From the
    // 2nd at 06:00 to the 5th at 06:00, the last instant is 05:59:59 on the 5th, which belongs to
    // the 4th: three days, not four.
    const QDate last = compta_ledger::jourDeService(to.addSecs(-1));
    // Caps the work a single request can ask for, as each day may become a bucket.
    if (last < first || first.daysTo(last) > 3700) {
        return std::nullopt;
    }
    return std::pair{first, last};
}

// The inverse of dashboardDays: the inclusive days become bounds at 06:00, the end being the
// morning after the last day. Sending these bounds back gives the same days.
QJsonObject periodInfo(const QDate& first, const QDate& last) {
    return QJsonObject{{u"date_from"_s, area::isoTime(QDateTime(first, QTime(6, 0)))},
                       {u"date_to"_s, area::isoTime(QDateTime(last.addDays(1), QTime(6, 0)))},
                       {u"days"_s, first.daysTo(last) + 1}};
}

// Pairs a figure with that of the comparison period. For 120 against 100 it gives an absolute
// variation of 20 and a relative one of 20, in percent.
QJsonObject metric(double value, double previous) {
    QJsonObject out{{u"value"_s, value},
                    {u"value_previous"_s, previous},
                    {u"variation_absolute"_s, dashCents(value - previous)}};
    // Multiplying by 1000, rounding and dividing by 10 keeps one decimal: 113 against 120 gives
    // -5.8. With a previous value of 0 there is no ratio, so null is sent rather than an infinite
    // number, which JSON cannot hold.
    out.insert(
        u"variation_relative"_s,
        previous == 0 ? QJsonValue() : QJsonValue(std::round((value - previous) / previous * 1000) / 10));
    return out;
}

// The common gate of the three routes. It returns the refusal to send, or nothing once profile is
// filled; callers may dereference profile only in that second case. Access is checked before the
// lookup, so the 404 reaches only users allowed to view this restaurant's dashboard.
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
    // Table orders still open plus the day's click-and-collect orders in progress; the two dish
    // counts below cover the lines of table orders only.
    int openOrders = 0;
    int inPreparation = 0;
    int ready = 0;
    int pendingCalls = 0;
};

// Counts from the stored rows on each call and keeps nothing between calls, so the figures follow
// any change of status at once.
ServiceNow serviceNow(const DemoStore& store, const QString& restoId, const QDate& today) {
    ServiceNow now;
    for (const QJsonObject& order : store.where(u"commandes"_s, u"id_resto"_s, restoId)) {
        if (order.value("statut_commande"_L1).toString() != u"OUVERTE") {
            continue;
        }
        ++now.openOrders;
        for (const QJsonObject& line : store.where(u"contenir"_s, u"id_commande"_s, order.value("id"_L1))) {
            const QString statut = line.value("statut"_L1).toString();
            const int units = std::max(1, line.value("qty"_L1).toInt(1));
            // Lines in any other status are in neither count, and realtime's total of items is the
            // sum of these two.
            if (statut == u"EN_PREPARATION") {
                now.inPreparation += units;
            } else if (statut == u"PRET_A_SERVIR") {
                now.ready += units;
            }
        }
    }
    // A click-and-collect order of the day is in progress until it is collected, unless it was
    // cancelled.
    for (const QJsonObject& order : store.where(u"click_and_collect_orders"_s, u"id_resto"_s, restoId)) {
        const QString statut = order.value("statut_cc"_L1).toString();
        // An order without a readable date compares unequal to today and is left out, as is an
        // uncollected order of another day.
        if (statut != u"RECUPEREE" && statut != u"ANNULEE" &&
            dashDayOf(order.value("date_heure"_L1)) == today) {
            ++now.openOrders;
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
    // Only cash_device_id is read from this part of the profile, to choose the register; the other
    // live figures come from the store.
    const QJsonObject live = profile->value("realtime"_L1).toObject();
    const ServiceNow now = serviceNow(backend.store(), call.arg(0), dashboardToday(backend));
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
        // The first open session serves as a fallback, and one on the profile's main register
        // replaces it. With sessions open on another till, then on the main one, the main one is
        // kept; with two on other tills, the first is. Once the main register's session is held, a
        // session on another till cannot displace it.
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
        // The key is sent as null when no session is open, so the page always finds it.
        out.insert(u"cash_register"_s, QJsonValue());
    }
    return reply::json(out);
}

// A list's rows, the largest first by `order`.
QJsonArray rankedRows(QList<QJsonObject> rows, const char* order, qsizetype atMost = -1) {
    // The sort is stable and the callers build their rows from a map sorted by id, so equal values
    // keep id order and the list does not shuffle between requests. The field named by order must
    // be numeric, since anything else compares as 0.
    std::stable_sort(rows.begin(), rows.end(), [order](const QJsonObject& a, const QJsonObject& b) {
        return dashNumber(a, order) > dashNumber(b, order);
    });
    QJsonArray out;
    for (const QJsonObject& row : rows) {
        // A negative atMost means no limit; the cut comes after the sort, so the largest rows are
        // the ones kept.
        if (atMost >= 0 && out.size() >= atMost) {
            break;
        }
        out.append(row);
    }
    return out;
}

// The means of payment in the profile's order (its labels and colours), then any other one the
// payments used.
QList<std::pair<QString, QJsonObject>> dashMeans(const QJsonObject& profile, const QStringList& used) {
    QList<std::pair<QString, QJsonObject>> out;
    QSet<QString> seen;
    for (const QJsonValue& value : profile.value("payment_modes"_L1).toArray()) {
        const QJsonObject mode = value.toObject();
        const QString type = mode.value("type"_L1).toString();
        seen.insert(type);
        // Added whether or not any payment used it: periodFigures drops the unused means, while
        // timeseries keeps them as series of zeros.
        out.append({type, mode});
    }
    for (const QString& type : used) {
        // A means the profile does not know still appears, with a generic label and a grey colour,
        // so its payments do not vanish from the charts.
        if (!seen.contains(type)) {
            out.append({type, QJsonObject{{u"type"_s, type},
                                          {u"label_fr"_s, area::meansLabel(type)},
                                          {u"color"_s, u"#7A7A7A"_s}}});
        }
    }
    return out;
}

// Reads the period and the equally long one just before it through the same dashRows, so each
// variation compares like with like. The lists, discounts and refunds are sent for the current
// period only.
QJsonObject periodFigures(DemoBackend& backend, const QJsonObject& profile, const QDate& first,
                          const QDate& last) {
    const QString restoId = profile.value("id"_L1).toString();
    const qint64 span = first.daysTo(last) + 1;
    const QDate previousLast = first.addDays(-1);
    // For the 10th to the 16th, span is 7, so the comparison runs from the 3rd to the 9th:
    // adjacent, with no day shared.
    const QDate previousFirst = first.addDays(-span);
    const DashRows rows = dashRows(backend, restoId, first, last);
    const DashRows before = dashRows(backend, restoId, previousFirst, previousLast);
    const DashDay now = rows.over(first, last);
    const DashDay then = before.over(previousFirst, previousLast);
    // A period without tickets has a basket of 0 instead of a division by zero.
    const auto basket = [](const DashDay& d) { return d.tickets > 0 ? dashCents(d.ca / d.tickets) : 0.0; };
    const double ttc = dashCents(now.ca);

    QList<QJsonObject> products;
    for (auto it = rows.products.cbegin(); it != rows.products.cend(); ++it) {
        products.append(QJsonObject{{u"id_produit"_s, it.key()},
                                    {u"libelle"_s, it->label},
                                    {u"quantite_totale"_s, qint64(it->count)},
                                    {u"ca_genere"_s, dashCents(it->amount)}});
    }
    QList<QJsonObject> categories;
    for (auto it = rows.categories.cbegin(); it != rows.categories.cend(); ++it) {
        categories.append(QJsonObject{{u"id_categorie"_s, it.key()},
                                      {u"libelle"_s, it->label},
                                      {u"ca_genere"_s, dashCents(it->amount)},
                                      {u"nb_lignes"_s, qint64(it->count)}});
    }
    QList<QJsonObject> servers;
    for (auto it = rows.servers.cbegin(); it != rows.servers.cend(); ++it) {
        servers.append(QJsonObject{{u"id_user"_s, it.key()},
                                   {u"nom"_s, it->label},
                                   {u"prenom"_s, it->group.isEmpty() ? QJsonValue() : QJsonValue(it->group)},
                                   {u"ca_encaisse"_s, dashCents(it->amount)},
                                   {u"nb_paiements"_s, qint64(it->count)},
                                   {u"pourboires"_s, dashCents(it->tips)}});
    }
    QJsonArray mix;
    for (const auto& [type, mode] : dashMeans(profile, rows.means.keys())) {
        const DashRows::Sum paid = rows.means.value(type);
        if (paid.count == 0) {
            continue;
        }
        const double montant = dashCents(paid.amount);
        // The share is taken of the books' turnover, not of the sum of payments, so the
        // percentages need not add up to 100. With 250 paid by card on a turnover of 1000, pct is
        // 25.0; without turnover it is 0.
        mix.append(QJsonObject{{u"type"_s, type},
                               {u"label_fr"_s, mode.value("label_fr"_L1)},
                               {u"color"_s, mode.value("color"_L1)},
                               {u"nb"_s, qint64(paid.count)},
                               {u"montant"_s, montant},
                               {u"pct"_s, ttc > 0 ? std::round(montant / ttc * 1000) / 10 : 0.0}});
    }
    // The hours' card shows an average day of the period.
    QJsonArray hours;
    // A double, so the divisions below keep their fraction.
    const double days = std::max(1, rows.days);
    for (auto it = rows.hours.cbegin(); it != rows.hours.cend(); ++it) {
        // The count is rounded to whole tickets but the amount is not: 45 payments at noon over 7
        // days show as 6, while 3 over 7 days show as 0 tickets with an amount still above zero.
        hours.append(QJsonObject{{u"hour"_s, it.key()},
                                 {u"nb_tickets"_s, qint64(std::round(it->count / days))},
                                 {u"ca_ttc"_s, dashCents(it->amount / days)}});
    }
    return QJsonObject{
        {u"period"_s, periodInfo(first, last)},
        {u"period_previous"_s, periodInfo(previousFirst, previousLast)},
        {u"ca_ttc"_s, metric(ttc, dashCents(then.ca))},
        {u"panier_moyen"_s, metric(basket(now), basket(then))},
        {u"nb_tickets"_s, metric(now.tickets, then.tickets)},
        // The tips as the month's tips to pay out to the staff count them.
        {u"pourboires"_s,
         metric(double(bill_rows::tipsOfDays(backend, restoId, first, last)) / 100.0,
                double(bill_rows::tipsOfDays(backend, restoId, previousFirst, previousLast)) / 100.0)},
        {u"remises"_s, QJsonObject{{u"montant"_s, dashCents(rows.discountAmount)},
                                   {u"count"_s, qint64(rows.discountCount)}}},
        {u"remboursements"_s,
         QJsonObject{{u"montant"_s, dashCents(rows.refundAmount)}, {u"count"_s, qint64(rows.refundCount)}}},
        {u"payment_mix"_s, mix},
        // The page shows the list as sent under "TOP 10 PRODUITS": the ten best sellers.
        {u"top_products"_s, rankedRows(products, "quantite_totale", 10)},
        {u"top_categories"_s, rankedRows(categories, "ca_genere")},
        {u"top_servers"_s, rankedRows(servers, "ca_encaisse")},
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
    return reply::json(periodFigures(backend, *profile, days->first, days->second));
}

// The buckets of a period: days, weeks starting on Monday, or calendar months.
struct DashBucket {
    // Both days are included, and the first and last buckets may cover only part of a week or
    // month.
    QDate first;
    QDate last;
    QString label;
};

// Cuts the period into consecutive buckets without gap or overlap: each starts the day after the
// previous one ends. As end is never before start, the loop always moves forward and finishes.
QList<DashBucket> dashboardBuckets(const QDate& first, const QDate& last, const QString& granularity) {
    static const QLocale french(QLocale::French, QLocale::France);
    QList<DashBucket> out;
    QDate start = first;
    while (start <= last) {
        QDate end = start;
        QString label;
        if (granularity == u"week") {
            // Ends on Sunday or on the period's last day, whichever comes first. A period starting
            // on a Wednesday (3) adds 7 - 3 = 4 days, so the first bucket is Wednesday to Sunday
            // and the next starts on Monday.
            end = std::min(last, start.addDays(7 - start.dayOfWeek()));
            label = u"Sem. "_s + start.toString(u"dd/MM"_s);
        } else if (granularity == u"month") {
            // The end of the calendar month, cut at the period's last day; from the second bucket
            // on, start is the first of a month.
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
    // The granularity has no default: a request that omits it is refused in the same way as one
    // with an unknown value.
    if (!days || !(granularity == u"day" || granularity == u"week" || granularity == u"month" ||
                   granularity == u"auto")) {
        return reply::error(422, u"Période invalide."_s, u"INVALID_PERIOD"_s);
    }
    const bool wasAuto = granularity == u"auto";
    const qint64 span = days->first.daysTo(days->second) + 1;
    if (wasAuto) {
        // Keeps the number of points readable: up to 31 days by day, 32 to 190 by week, longer by
        // month. A span of 90 days is thus shown by week.
        granularity = span <= 31 ? u"day"_s : span <= 190 ? u"week"_s : u"month"_s;
    }
    // The store is read once for the whole period; each bucket is then summed from these rows in
    // memory.
    const DashRows rows = dashRows(backend, call.arg(0), days->first, days->second);
    const QList<std::pair<QString, QJsonObject>> modes = dashMeans(*profile, rows.means.keys());
    QJsonArray labels;
    QJsonArray revenue;
    QJsonArray basket;
    // Matched to modes by position: index m means the same payment mode in byMode, in paid and in
    // the series built at the end.
    QList<QJsonArray> byMode(modes.size());
    for (const DashBucket& bucket : dashboardBuckets(days->first, days->second, granularity)) {
        const DashDay totals = rows.over(bucket.first, bucket.last);
        labels.append(bucket.label);
        revenue.append(dashCents(totals.ca));
        // The bucket's turnover over its tickets, not the mean of its daily baskets, so busy days
        // weigh more.
        basket.append(totals.tickets > 0 ? dashCents(totals.ca / totals.tickets) : 0.0);
        QList<double> paid(modes.size(), 0.0);
        for (auto day = rows.meansByDay.lowerBound(bucket.first);
             day != rows.meansByDay.cend() && day.key() <= bucket.last; ++day) {
            for (qsizetype m = 0; m < modes.size(); ++m) {
                // A means not used that day reads as 0, so each series gets one value per bucket
                // and stays aligned with the labels.
                paid[m] += day->value(modes[m].first);
            }
        }
        for (qsizetype m = 0; m < modes.size(); ++m) {
            byMode[m].append(dashCents(paid[m]));
        }
    }
    QJsonArray mixSeries;
    for (qsizetype m = 0; m < modes.size(); ++m) {
        const QJsonObject& mode = modes[m].second;
        mixSeries.append(QJsonObject{{u"name"_s, mode.value("label_fr"_L1)},
                                     {u"color"_s, mode.value("color"_L1)},
                                     {u"values"_s, byMode[m]}});
    }
    // Wraps a single series in the same labels and series shape as the payment mix. It captures
    // labels by reference and must be called after the loop above has filled them.
    const auto line = [&labels](const QString& name, const QString& color, const QJsonArray& values) {
        return QJsonObject{
            {u"labels"_s, labels},
            {u"series"_s,
             QJsonArray{QJsonObject{{u"name"_s, name}, {u"color"_s, color}, {u"values"_s, values}}}}};
    };
    // The granularity sent back is the one applied, never "auto"; granularity_was_auto tells the
    // page that it was chosen here.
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
    // The handlers keep this pointer after the function returns, so the backend must outlive the
    // routes registered on it.
    DemoBackend* b = &backend;
    // The path's placeholder is the restaurant id that the handlers read as call.arg(0). The
    // signed-in requirement is only the first check; the restaurant and the permission are
    // verified in refuseDashboard.
    backend.route("GET", u"/dashboard/{}/realtime"_s, Access::Signed,
                  [b](const DemoCall& call) { return realtime(*b, call); });
    backend.route("GET", u"/dashboard/{}/period"_s, Access::Signed,
                  [b](const DemoCall& call) { return period(*b, call); });
    backend.route("GET", u"/dashboard/{}/timeseries"_s, Access::Signed,
                  [b](const DemoCall& call) { return timeseries(*b, call); });
}

}  // namespace tavik::demo
