// The sales records: refunds, discounts, bill tickets with their PDF, Z tickets and cash sessions,
// each list filtered by its period, search and status and paged as the application asks. The cash
// register's area opens and closes the sessions and issues the missing Z tickets.

#include "areas/area_support.h"
#include "areas/bill_rows.h"
#include "areas/caisse_rows.h"
#include "areas/compta_ledger.h"
#include "areas/demo_areas.h"
#include "areas/ticket_z_record.h"

#include <QCryptographicHash>
#include <QHash>
#include <QJsonArray>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace tavik::demo {

namespace {

// The till's sessions and Z tickets, shared with the cash register's area; the Z tickets issued
// there hold only their number, so their records are built here from their session.
const QString kSalesSessions = QStringLiteral("sessions_caisse");
const QString kSalesTillTicketsZ = QStringLiteral("tickets_z");
// Rows here are complete Z records returned as stored, while those of the till's collection hold
// little more than a number and have to be rebuilt. Code that looks for a Z ticket therefore has
// to try both collections.
const QString kSalesTicketsZ = QStringLiteral("ventes_tickets_z");
// Holds the seed's bill tickets. The ticket of a payment taken since is derived from the payment
// when it is read and is not written here.
const QString kSalesTicketsAddition = QStringLiteral("ventes_tickets_addition");
const QString kSalesRemboursements = QStringLiteral("ventes_remboursements");
const QString kSalesRemises = QStringLiteral("ventes_remises");

QString salesText(const QJsonObject& row, const char* key) {
    return row.value(QLatin1StringView(key)).toString();
}

// Text that is not an ISO instant gives an invalid date, which Qt orders before valid ones. Text
// without an offset is taken as local time, and text ending in Z as UTC.
QDateTime salesInstant(const QString& text) {
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

// Whether the row's instant lies within the bounds the request sends (each optional; the end
// excluded when `endExcluded`, as the business-day bounds are).
bool withinSalesBounds(const QJsonObject& row, const char* dateKey, const DemoCall& call, const char* fromKey,
                       const char* toKey, bool endExcluded) {
    const QDateTime at = salesInstant(salesText(row, dateKey));
    const QString from = call.query(QLatin1StringView(fromKey));
    const QString to = call.query(QLatin1StringView(toKey));
    // An empty bound is not applied, so a request without dates keeps all the rows. The lower
    // bound is inclusive: a row exactly at `from` stays.
    if (!from.isEmpty() && at < salesInstant(from)) {
        return false;
    }
    if (!to.isEmpty()) {
        const QDateTime end = salesInstant(to);
        // With an end of 04:00, a row at exactly 04:00 is dropped when the end is excluded and
        // kept when it is not. Excluding it lets two consecutive periods share a boundary without
        // listing the same row twice.
        if (endExcluded ? at >= end : at > end) {
            return false;
        }
    }
    return true;
}

// Whether any of the row's texts holds the search ("q"), whatever the case.
bool matchesSalesSearch(const QJsonObject& row, const DemoCall& call,
                        std::initializer_list<const char*> keys) {
    // The search is trimmed first, so one made of spaces filters nothing, like an absent one.
    const QString q = call.query(QStringLiteral("q")).trimmed();
    if (q.isEmpty()) {
        return true;
    }
    // One matching field is enough. Fields are read through salesText, so only those stored as
    // text can match, which is why ticketOfPayment writes the table number as a string.
    return std::any_of(keys.begin(), keys.end(),
                       [&](const char* key) { return salesText(row, key).contains(q, Qt::CaseInsensitive); });
}

// The sort is stable, so rows with the same instant keep the order they came in and do not move
// between two pages of the same list. Rows without a readable instant end up last.
QList<QJsonObject> newestFirst(QList<QJsonObject> rows, const char* dateKey) {
    std::stable_sort(rows.begin(), rows.end(), [dateKey](const QJsonObject& a, const QJsonObject& b) {
        return salesInstant(salesText(a, dateKey)) > salesInstant(salesText(b, dateKey));
    });
    return rows;
}

// One page of rows with its total, as the paged lists read it.
QJsonObject salesPage(const QList<QJsonObject>& rows, const DemoCall& call) {
    // A missing or unreadable offset converts to 0, and a negative one is raised to 0, so the loop
    // below never indexes before the first row.
    const qint64 offset = std::max<qint64>(0, call.query(QStringLiteral("offset")).toLongLong());
    // The limit is held between 1 and 100. A request that sends none reads as 0 and so gets a
    // single row, and one that asks for 500 gets 100.
    const qint64 limit = std::clamp<qint64>(call.query(QStringLiteral("limit")).toLongLong(), 1, 100);
    QJsonArray items;
    // With 45 rows, an offset of 40 and a limit of 20, the loop runs from 40 to min(45, 60) and
    // returns 5 rows. An offset past the end returns no rows.
    for (qint64 i = offset; i < std::min<qint64>(rows.size(), offset + limit); ++i) {
        items.append(rows[i]);
    }
    // The total is the size of the whole filtered list, not of the page, so callers must filter
    // before they call this. The offset and limit returned are the corrected ones, which may
    // differ from those requested.
    return QJsonObject{{QStringLiteral("items"), items},
                       {QStringLiteral("total_count"), rows.size()},
                       {QStringLiteral("offset"), offset},
                       {QStringLiteral("limit"), limit}};
}

QList<QJsonObject> rowsOfResto(DemoBackend& backend, const QString& collection, const QString& restoId) {
    return backend.store().where(collection, QStringLiteral("id_resto"), restoId);
}

// The restaurant comes from the path. A value from refuseOtherResto is itself the answer to send,
// and it is tested before the store is read.
local_http::HttpAnswer searchRemboursements(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    QList<QJsonObject> rows;
    for (const QJsonObject& r : rowsOfResto(backend, kSalesRemboursements, call.arg(0))) {
        if (withinSalesBounds(r, "date_heure", call, "start_date", "end_date", true) &&
            matchesSalesSearch(r, call, {"numero_remboursement", "motif"})) {
            rows.append(r);
        }
    }
    // Filtering, then sorting, then cutting the page is the order needed here: the total then
    // counts the matches, and the first page holds the newest of them.
    QJsonObject page = salesPage(newestFirst(rows, "date_heure"), call);
    return reply::json(page);
}

local_http::HttpAnswer searchRemises(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    const QString status = call.query(QStringLiteral("usage_status"));
    QList<QJsonObject> rows;
    // The counters start at zero so that a status without any discount still appears in the
    // answer.
    QJsonObject counts{{QStringLiteral("TOUS"), 0},
                       {QStringLiteral("UTILISEE"), 0},
                       {QStringLiteral("NON_UTILISEE"), 0},
                       {QStringLiteral("PARTIELLEMENT_UTILISEE"), 0}};
    for (const QJsonObject& r : rowsOfResto(backend, kSalesRemises, call.arg(0))) {
        if (!withinSalesBounds(r, "appliquee_at", call, "date_from", "date_to", true) ||
            !matchesSalesSearch(r, call, {"motif", "user_name", "libelle", "numero_commande"})) {
            continue;
        }
        // The counts are those of the search and period, before the status filter.
        const QString usage = salesText(r, "usage_status");
        counts[QStringLiteral("TOUS")] = counts.value(QStringLiteral("TOUS")).toInt() + 1;
        // A status outside the four prepared above reads as 0 and gets a key of its own. If the
        // search keeps 3 used and 2 unused discounts and the request asks for UTILISEE, TOUS is 5,
        // UTILISEE 3, NON_UTILISEE 2, and the page's total is 3.
        counts[usage] = counts.value(usage).toInt() + 1;
        if (status.isEmpty() || status == usage) {
            rows.append(r);
        }
    }
    QJsonObject page = salesPage(newestFirst(rows, "appliquee_at"), call);
    page[QStringLiteral("counts_par_statut")] = counts;
    return reply::json(page);
}

// Serves both reading and deletion, so the two share the same lookup and refusal. The discount has
// to be found first because the path gives only its id: the restaurant to test is known from the
// record alone.
local_http::HttpAnswer remiseOf(DemoBackend& backend, const DemoCall& call, bool remove) {
    const std::optional<QJsonObject> remise = backend.store().find(kSalesRemises, call.arg(0));
    if (!remise) {
        return reply::notFound(QStringLiteral("Remise introuvable."));
    }
    if (auto refused = area::refuseOtherResto(call, salesText(*remise, "id_resto"))) {
        return *refused;
    }
    if (!remove) {
        // The restaurant's id is taken off a copy, so the stored discount keeps the field that the
        // lists and the refusal test depend on.
        QJsonObject shown = *remise;
        shown.remove(QStringLiteral("id_resto"));
        return reply::json(shown);
    }
    // A partly used discount is refused as well as a fully used one: NON_UTILISEE is the one
    // status that allows deletion. The 409 answer leaves the store unchanged.
    if (salesText(*remise, "usage_status") != u"NON_UTILISEE") {
        return reply::error(409, QStringLiteral("Cette remise a déjà été utilisée."),
                            QStringLiteral("REMISE_ALREADY_USED"));
    }
    backend.store().remove(kSalesRemises, call.arg(0));
    return reply::noContent();
}

// The number a Z ticket the till issued prints.
QString tillZNumber(const QJsonObject& issued) {
    return caisse_rows::ticketZNumber(issued);
}

// The bill ticket of a payment taken in the demo, as the list reads it: the sale's number, its
// amount with the discounts taken off, and the Z ticket of the register session that took it.
QJsonObject ticketOfPayment(DemoBackend& backend, const QJsonObject& paiement) {
    // A table's or the counter's order, or a click-and-collect order paid online.
    const QString orderId = salesText(paiement, "id_commande");
    // If neither collection has the order, an empty object stands in. The flags read from it are
    // then false, its number is left out of the ticket, and the table is null.
    const QJsonObject order = backend.store()
                                  .find(QStringLiteral("commandes"), orderId)
                                  .value_or(backend.store()
                                                .find(QStringLiteral("click_and_collect_orders"), orderId)
                                                .value_or(QJsonObject{}));
    const double total = paiement.value(QStringLiteral("montant")).toDouble();
    double before = 0;
    // Adds up the full prices of the lines this payment covered, not of the whole order, so a bill
    // split over several payments gives each ticket its own discount. A line absent from the store
    // adds 0.
    for (const QJsonValue& id : bill_rows::paymentLineIds(backend, paiement)) {
        before += backend.store()
                      .find(QStringLiteral("contenir"), id.toString())
                      .value_or(QJsonObject{})
                      .value(QStringLiteral("montant_ttc"))
                      .toDouble();
    }
    // Lines worth 12.50 and 7.50 paid 18.00 give 20.00 - 18.00 = 2.00. Rounding to the cent
    // removes the residue of binary sums, and a payment that reaches or exceeds its lines gives 0
    // rather than a negative discount.
    const double remise = before > total ? std::round((before - total) * 100.0) / 100.0 : 0.0;
    const double ht = bill_rows::paymentBase(backend, paiement);
    // Stays JSON null when no session took the payment or when that session has no Z ticket in
    // either collection. The till's tickets are tried first and have their number computed, while
    // complete records carry theirs.
    QJsonValue numeroZ;
    if (const auto session = caisse_rows::sessionOfPayment(backend.store(), paiement)) {
        if (const auto z = backend.store().find(kSalesTillTicketsZ, salesText(*session, "id_ticket_z"))) {
            numeroZ = tillZNumber(*z);
        } else if (const auto kept =
                       backend.store().find(kSalesTicketsZ, salesText(*session, "id_ticket_z"))) {
            numeroZ = kept->value(QStringLiteral("numero_ticket_z"));  // kept whole as printed
        }
    }
    const bool comptoir = order.value(QStringLiteral("is_comptoir")).toBool();
    // The id is the payment's own behind the prefix "ticket-", which ticketAdditionPdfOf strips to
    // find the payment again; the two must change together. VAT is the total less the base, so
    // base and VAT add up to the total: 22.00 with a base of 20.00 gives 2.00.
    return QJsonObject{
        {QStringLiteral("id"), QString(QStringLiteral("ticket-") + salesText(paiement, "id"))},
        {QStringLiteral("numero_ticket_addition"), bill_rows::ticketNumberOf(paiement)},
        {QStringLiteral("numero_commande"), order.value(QStringLiteral("numero_commande_code"))},
        {QStringLiteral("date_edition"), paiement.value(QStringLiteral("created_at"))},
        {QStringLiteral("moyen_paiement"), paiement.value(QStringLiteral("type_paiement"))},
        {QStringLiteral("total_ttc"), total},
        {QStringLiteral("total_ht"), ht},
        {QStringLiteral("total_tva"), std::round((total - ht) * 100.0) / 100.0},
        {QStringLiteral("table_numero"),
         !comptoir && order.value(QStringLiteral("num_table")).isDouble()
             ? QJsonValue(QString::number(order.value(QStringLiteral("num_table")).toInt()))
             : QJsonValue()},
        {QStringLiteral("is_comptoir"), comptoir},
        {QStringLiteral("has_remise"), remise > 0},
        {QStringLiteral("remise_totale"), remise},
        {QStringLiteral("numero_facture"), QJsonValue()},
        {QStringLiteral("numero_ticket_z"), numeroZ},
        {QStringLiteral("ticket_print_count"),
         paiement.value(QStringLiteral("ticket_print_count")).toInteger()},
        {QStringLiteral("id_resto"), paiement.value(QStringLiteral("id_resto"))}};
}

// The bill tickets: the seed's history, then one per payment taken since the demo started (the
// day's sales).
QList<QJsonObject> allTicketsAddition(DemoBackend& backend, const QString& restoId) {
    QList<QJsonObject> rows = rowsOfResto(backend, kSalesTicketsAddition, restoId);
    for (const QJsonObject& paiement : rowsOfResto(backend, QStringLiteral("paiements"), restoId)) {
        // Payments marked by addSalesArea already have a ticket among the seeded rows. Without
        // this test those sales would be listed, and added to the statistics, twice.
        if (!paiement.value(QStringLiteral("_from_seed")).toBool()) {
            rows.append(ticketOfPayment(backend, paiement));
        }
    }
    return rows;
}

// The list and the statistics both start from here, so they cover the same period and restaurant.
// The text search is left to the list, hence the statistics ignore it. The restaurant is read from
// the query without a test, so callers must have run refuseOtherResto before.
QList<QJsonObject> ticketsAdditionOf(DemoBackend& backend, const DemoCall& call) {
    QList<QJsonObject> rows;
    for (const QJsonObject& t : allTicketsAddition(backend, call.query(QStringLiteral("id_resto")))) {
        if (withinSalesBounds(t, "date_edition", call, "date_debut", "date_fin", true)) {
            rows.append(t);
        }
    }
    return newestFirst(rows, "date_edition");
}

local_http::HttpAnswer listTicketsAddition(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.query(QStringLiteral("id_resto")))) {
        return *refused;
    }
    QList<QJsonObject> rows;
    // The tickets arrive sorted and filtering keeps their order, so the page is cut without
    // sorting again.
    for (const QJsonObject& t : ticketsAdditionOf(backend, call)) {
        if (matchesSalesSearch(t, call, {"numero_ticket_addition", "numero_commande", "table_numero"})) {
            rows.append(t);
        }
    }
    return reply::json(salesPage(rows, call));
}

// Computes the totals over the whole period, not over a page: no offset or limit is read here.
local_http::HttpAnswer ticketsAdditionStats(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.query(QStringLiteral("id_resto"));
    if (auto refused = area::refuseOtherResto(call, restoId)) {
        return *refused;
    }
    double ttc = 0;
    double ht = 0;
    int avecRemise = 0;
    int comptoir = 0;
    // Number of tickets and amount for each means of payment. A QHash has no defined order, so the
    // order of the breakdown built from it must not be relied on.
    QHash<QString, QPair<int, double>> parMoyen;
    const QList<QJsonObject> rows = ticketsAdditionOf(backend, call);
    for (const QJsonObject& t : rows) {
        const double total = t.value(QStringLiteral("total_ttc")).toDouble();
        ttc += total;
        ht += t.value(QStringLiteral("total_ht")).toDouble();
        avecRemise += t.value(QStringLiteral("has_remise")).toBool() ? 1 : 0;
        comptoir += t.value(QStringLiteral("is_comptoir")).toBool() ? 1 : 0;
        // The first ticket of a means creates its entry at zero, and the reference lets both
        // members be updated with one lookup.
        auto& moyen = parMoyen[salesText(t, "moyen_paiement")];
        moyen.first += 1;
        moyen.second += total;
    }
    QJsonArray repartition;
    for (auto it = parMoyen.cbegin(); it != parMoyen.cend(); ++it) {
        // The share is of the period's total: 30.00 out of 120.00 gives "25.0". A period whose
        // total is zero gives "0.0" instead of dividing by zero. Amounts are text with two
        // decimals here, whereas the totals below are JSON numbers.
        repartition.append(QJsonObject{
            {QStringLiteral("type"), it.key()},
            {QStringLiteral("label"),
             it.key() == u"CB" ? QStringLiteral("Carte bancaire") : QStringLiteral("Espèces")},
            {QStringLiteral("nb"), it.value().first},
            {QStringLiteral("montant"), QString::number(it.value().second, 'f', 2)},
            {QStringLiteral("pct"), QString::number(ttc > 0 ? 100 * it.value().second / ttc : 0, 'f', 1)}});
    }
    // Kept apart because it serves three times: as the count, as the divisor of the average
    // basket, which is 0 for an empty period, and to derive table tickets as those not sold at the
    // counter.
    const qsizetype count = rows.size();
    return reply::json(QJsonObject{{QStringLiteral("id_resto"), restoId},
                                   {QStringLiteral("total_count"), count},
                                   {QStringLiteral("total_ca_ttc"), ttc},
                                   {QStringLiteral("total_ca_ht"), ht},
                                   {QStringLiteral("total_tva"), ttc - ht},
                                   {QStringLiteral("panier_moyen"), count > 0 ? ttc / count : 0.0},
                                   {QStringLiteral("repartition_moyens_paiement"), repartition},
                                   {QStringLiteral("nb_avec_remise"), avecRemise},
                                   {QStringLiteral("nb_b2b"), 0},
                                   {QStringLiteral("nb_comptoir"), comptoir},
                                   {QStringLiteral("nb_table"), count - comptoir}});
}

// A one-page PDF naming the ticket, its date and its total.
QByteArray ticketAdditionPdf(const QJsonObject& ticket) {
    // The three texts are given to a single arg() call, which replaces the markers in one pass, so
    // a percent sign inside a ticket number is not taken for a marker.
    return area::onePagePdf(
        QStringLiteral("%1 - %2 - %3 EUR")
            .arg(salesText(ticket, "numero_ticket_addition"), salesText(ticket, "date_edition"),
                 QString::number(ticket.value(QStringLiteral("total_ttc")).toDouble(), 'f', 2)));
}

// Accepts both kinds of ids the list returns: that of a stored ticket, tried first, and that of a
// ticket derived from a payment.
local_http::HttpAnswer ticketAdditionPdfOf(DemoBackend& backend, const DemoCall& call) {
    std::optional<QJsonObject> ticket = backend.store().find(kSalesTicketsAddition, call.arg(0));
    if (!ticket && call.arg(0).startsWith(u"ticket-")) {
        // The prefix is 7 characters long, so "ticket-p42" looks up the payment "p42". The ticket
        // is rebuilt by the function the list uses, so the PDF shows the same number, date and
        // total.
        if (const auto paiement = backend.store().find(QStringLiteral("paiements"), call.arg(0).mid(7))) {
            ticket = ticketOfPayment(backend, *paiement);
        }
    }
    if (!ticket) {
        return reply::notFound(QStringLiteral("Ticket introuvable."));
    }
    // The test comes after the lookup because the path holds no restaurant: it is read from the
    // ticket, which is why ticketOfPayment copies id_resto into it.
    if (auto refused = area::refuseOtherResto(call, salesText(*ticket, "id_resto"))) {
        return *refused;
    }
    local_http::HttpAnswer answer;
    answer.body = ticketAdditionPdf(*ticket);
    answer.headers = {
        {"Content-Type", "application/pdf"},
        {"Content-Disposition", "attachment; filename=\"ticket_" +
                                    salesText(*ticket, "numero_ticket_addition").toUtf8() + ".pdf\""}};
    return answer;
}

// What a session's day holds: the payments its register took and the refunds made while it was
// open, its cash movements by type.
struct SessionDay {
    QList<QJsonObject> payments;
    // Chosen by time alone: refunds of the restaurant made while the session was open, whichever
    // terminal made them.
    QList<QJsonObject> refunds;
    // Sums in euros by movement type, after the reclassing done in sessionDayOf. A type that did
    // not occur has no entry and reads as 0.
    QHash<QString, double> movements;
};

// Gathers what a Z ticket has to count. Payments must be collected before the cash movements are
// read, because a movement's type depends on whether its sale is among them.
SessionDay sessionDayOf(DemoBackend& backend, const QJsonObject& session, const QJsonObject& issued) {
    SessionDay day;
    const QDateTime from = salesInstant(salesText(session, "ouverte_at"));
    // A session without a closing instant is taken to end when its Z ticket was issued.
    // ticketZOfTill applies the same rule to date_fin, so the printed period matches the payments
    // counted.
    const QDateTime to =
        salesInstant(session.value(QStringLiteral("fermee_at")).isString() ? salesText(session, "fermee_at")
                                                                           : salesText(issued, "created_at"));
    // The day before and after in the records' own UTC text, read before any instant is: a
    // year of payments lies mostly outside the session. An instant's text (ISO 8601) starts with
    // its day, and one given with its offset is on the same UTC day or the one before or after.
    const QString firstDay = from.toUTC().date().addDays(-1).toString(Qt::ISODate);
    const QString lastDay = to.toUTC().date().addDays(1).toString(Qt::ISODate);
    // Upper limit of the index search. A text such as "2024-03-12T23:30" is longer than its bare
    // day and sorts after it, so the limit must be the next day for the whole last day to be
    // reached.
    const QString dayAfter = to.toUTC().date().addDays(2).toString(Qt::ISODate);
    const auto within = [&](const QString& at) {
        const QStringView day = QStringView(at).left(10);
        // Days written year first sort as text in the order of time, which spares parsing the
        // date. The length and the dash confirm that shape; a text written otherwise goes on to
        // the full parse instead of being rejected here.
        if (at.size() >= 10 && at.at(4) == u'-' && (day < firstDay || day > lastDay)) {
            return false;
        }
        const QDateTime instant = salesInstant(at);
        // Both ends are included, so a payment made at the very instant of opening or closing
        // belongs to the session. The test of validity keeps out unreadable texts, which Qt would
        // otherwise still compare.
        return instant.isValid() && instant >= from && instant <= to;
    };
    // The payments of those days only, from the store's index of their instants' texts: a text
    // that is no instant is never within the session, whatever its place in that order.
    const QJsonValue restoId = issued.value(QStringLiteral("id_resto"));
    const QString device = salesText(session, "id_device");
    for (const QJsonObject& p : backend.store().whereTextBetween(
             QStringLiteral("paiements"), QStringLiteral("created_at"), firstDay, dayAfter)) {
        // The index search covers the payments of all restaurants, so the restaurant has to be
        // tested here. The exact instant is tested too, since the search was widened by a day on
        // either side.
        if (p.value(QStringLiteral("id_resto")) != restoId || !within(salesText(p, "created_at"))) {
            continue;
        }
        // A terminal without a drawer sells into the register's Z open at the time.
        if (salesText(p, "id_device") == device ||
            (caisse_rows::isDeviceWithoutRegister(backend.store(), salesText(p, "id_device")) &&
             caisse_rows::sessionOfPayment(backend.store(), p)
                     .value_or(QJsonObject{})
                     .value(QStringLiteral("id")) == session.value(QStringLiteral("id")))) {
            day.payments.append(p);
        }
    }
    for (const QJsonObject& r : rowsOfResto(backend, kSalesRemboursements, salesText(issued, "id_resto"))) {
        if (within(salesText(r, "date_heure"))) {
            day.refunds.append(r);
        }
    }
    // Ids of the sales counted in this Z, gathered once so that each movement below is tested
    // without going through the payments again.
    QSet<QString> ownPayments;
    for (const QJsonObject& p : day.payments) {
        ownPayments.insert(salesText(p, "id"));
    }
    for (const QJsonValue& m : session.value(QStringLiteral("mouvements")).toArray()) {
        const QJsonObject movement = m.toObject();
        QString type = salesText(movement, "type");
        // The cash of a sale taken elsewhere or earlier (a terminal without a register, a day
        // gone), deposited here: it came into this drawer, but it is not one of this Z's sales,
        // which were counted on their own day.
        if (type == u"VENTE_ESPECES" && salesText(movement, "source_type") == u"PAIEMENT" &&
            !ownPayments.contains(salesText(movement, "source_id"))) {
            type = QStringLiteral("APPORT");
        }
        // The first movement of a type starts its sum at 0. A cash sale of 20.00 whose payment is
        // not in this session raises APPORT by 20.00 and leaves VENTE_ESPECES as it was.
        day.movements[type] += movement.value(QStringLiteral("montant")).toDouble();
    }
    return day;
}

// The signature a till's Z ticket carries.
QString tillZSignature(const QJsonObject& issued) {
    // Depends on nothing but the ticket's id, so rebuilding the record gives the same value, and
    // previousZSignature can obtain another ticket's signature without building its record.
    return QString::fromLatin1(
        QCryptographicHash::hash(salesText(issued, "id").toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The signature of the restaurant's Z ticket issued last before this one, seeded or the till's:
// each Z is chained to the one before it.
QString previousZSignature(DemoBackend& backend, const QJsonObject& issued) {
    const QDateTime at = salesInstant(salesText(issued, "created_at"));
    QDateTime best;
    QString signature;
    // Keeps the latest ticket strictly before this one. For a ticket issued at 22:00 with others
    // at 20:00, 21:00 and 23:00, the one of 21:00 is kept. Of two with the same instant, the first
    // one seen stays.
    const auto consider = [&](const QDateTime& when, const QString& sig) {
        if (when.isValid() && when < at && (!best.isValid() || when > best)) {
            best = when;
            signature = sig;
        }
    };
    // Seeded records are dated by the end of their period and the till's by their issue, so the
    // two collections are compared on different fields.
    for (const QJsonObject& z : rowsOfResto(backend, kSalesTicketsZ, salesText(issued, "id_resto"))) {
        consider(salesInstant(salesText(z, "date_fin")), salesText(z, "signature"));
    }
    for (const QJsonObject& other : rowsOfResto(backend, kSalesTillTicketsZ, salesText(issued, "id_resto"))) {
        if (salesText(other, "id") != salesText(issued, "id")) {
            consider(salesInstant(salesText(other, "created_at")), tillZSignature(other));
        }
    }
    // Empty for the restaurant's first Z ticket, which has none before it.
    return signature;
}

// The full record of a Z ticket the till issued: the day of its session, every figure computed
// from the payments, refunds and cash movements it covers, each payment's VAT split over the
// rates of the lines it paid as the books split it.
QJsonObject ticketZOfTill(DemoBackend& backend, const QJsonObject& issued) {
    // The record is computed again on each call and nothing is stored. A session that cannot be
    // found is replaced by an empty object, so its fields read as absent.
    const QJsonObject session =
        backend.store().find(kSalesSessions, salesText(issued, "id_session_caisse")).value_or(QJsonObject{});
    const SessionDay day = sessionDayOf(backend, session, issued);
    const auto cents = [](double value) { return std::round(value * 100.0) / 100.0; };
    // Amounts leave this function as text with two decimals: 12.5 becomes "12.50".
    const auto amount = [&cents](double value) { return QString::number(cents(value), 'f', 2); };
    // Percentage with one decimal: 30 out of 120 gives "25.0". A Z ticket without sales gives
    // "0.0" instead of a division by zero.
    const auto share = [](double part, double whole) {
        return QString::number(whole > 0 ? part / whole * 100.0 : 0.0, 'f', 1);
    };
    double ttc = 0;
    // The hash beside it has no defined order, so this list remembers the order in which the means
    // of payment first appear, and the record lists them that way.
    QStringList meansOrder;
    QHash<QString, QPair<int, double>> byMeans;
    for (const QJsonObject& p : day.payments) {
        const double montant = p.value(QStringLiteral("montant")).toDouble();
        ttc += montant;
        const QString type = salesText(p, "type_paiement");
        if (!byMeans.contains(type)) {
            meansOrder.append(type);
        }
        byMeans[type].first += 1;
        byMeans[type].second += montant;
    }
    // Rounded once, after the sum, to drop the residue of adding binary fractions. The percentages
    // below use this rounded total.
    ttc = cents(ttc);
    compta_ledger::Ventilation parTaux;
    for (const QJsonObject& p : day.payments) {
        // The split works in whole cents, where sums are exact. Rounding is needed because 19.99 *
        // 100 is slightly under 1999 in binary, and plain truncation would lose a cent.
        const qint64 montant = qRound64(p.value(QStringLiteral("montant")).toDouble() * 100.0);
        const compta_ledger::Ventilation part =
            compta_ledger::ventilationDuPaiement(backend.store(), p, montant);
        // Adds the payment's split to the day's, rate by rate: the first member is the base and
        // the second the VAT, both in cents.
        for (auto it = part.cbegin(); it != part.cend(); ++it) {
            parTaux[it.key()].first += it.value().first;
            parTaux[it.key()].second += it.value().second;
        }
    }
    // By rate in tenths of a percent: base, VAT and their sum, in euros.
    const auto ofRate = [&parTaux](compta_ledger::Dixiemes taux) {
        // Reading with value() gives zeros for a rate that was not sold and leaves the map
        // unchanged while the loop below walks through it.
        const QPair<qint64, qint64> part = parTaux.value(taux);
        return std::tuple{double(part.first) / 100.0, double(part.second) / 100.0,
                          double(part.first + part.second) / 100.0};
    };
    double ht = 0;
    double tva = 0;
    QJsonArray ventilation;
    for (auto it = parTaux.cbegin(); it != parTaux.cend(); ++it) {
        const auto [base, taxe, total] = ofRate(it.key());
        // The totals add up all the rates met, including any that has no field of its own in the
        // record, so they can exceed the sum of the three fixed rates.
        ht += base;
        tva += taxe;
        // A base of 1000 cents with 100 of VAT is written as "10.00", "1.00" and "11.00". The rate
        // is kept in tenths of a percent, so the key 55 is written "5.50".
        ventilation.append(
            QJsonObject{{QStringLiteral("taux"), QString::number(double(it.key()) / 10.0, 'f', 2)},
                        {QStringLiteral("taux_label"),
                         QString(compta_ledger::tauxCourt(it.key()) + QStringLiteral(" %"))},
                        {QStringLiteral("base_ht"), amount(base)},
                        {QStringLiteral("tva"), amount(taxe)},
                        {QStringLiteral("ttc"), amount(total)},
                        {QStringLiteral("pct"), share(total, ttc)}});
    }
    // Three rates have fields of their own in the record: 5.5, 10 and 20 percent, written 55, 100
    // and 200 in tenths. A rate without sales fills its fields with "0.00".
    const auto [ht55, tva55, ttc55] = ofRate(55);
    const auto [ht10, tva10, ttc10] = ofRate(100);
    const auto [ht20, tva20, ttc20] = ofRate(200);
    QJsonArray means;
    for (const QString& type : meansOrder) {
        means.append(QJsonObject{{QStringLiteral("type"), type},
                                 {QStringLiteral("label"), area::meansLabel(type)},
                                 {QStringLiteral("nb"), byMeans[type].first},
                                 {QStringLiteral("montant"), amount(byMeans[type].second)},
                                 {QStringLiteral("pct"), share(byMeans[type].second, ttc)}});
    }
    // The discounts the session's payments took: what their lines were paid below their price.
    double remises = 0;
    // A set, because one discount may lower several lines or be met again through another payment
    // of the same order, and it must count once.
    QSet<QString> remisesUsed;
    for (const QJsonObject& p : day.payments) {
        for (const QJsonValue& id : bill_rows::paymentLineIds(backend, p)) {
            const std::optional<QJsonObject> line = backend.store().find(bill_rows::kLines, id.toString());
            if (!line) {
                continue;
            }
            // A line priced 15.00 and paid 13.50 gives 1.50. Rounding comes before the comparison
            // with zero so that a binary residue on a line paid in full is not taken for a
            // discount.
            const double off = cents(line->value(QStringLiteral("montant_ttc")).toDouble() -
                                     bill_rows::linePrice(backend, *line));
            if (off <= 0) {
                continue;
            }
            remises += off;
            // Once one line was paid below its price, the discounts of its whole order are marked
            // as used, so nb_remises counts them by order, while the amount is added line by line.
            for (const QJsonObject& remise :
                 backend.store().where(bill_rows::kRemises, QStringLiteral("id_commande"),
                                       line->value(QStringLiteral("id_commande")))) {
                remisesUsed.insert(salesText(remise, "id"));
            }
        }
    }
    double refunded = 0;
    double refundedCash = 0;
    for (const QJsonObject& r : day.refunds) {
        // Refunds keep their total as text, unlike payments, whose amount is a number, so it is
        // read as a string and then converted. Text that is not a number counts as 0.
        const double montant = salesText(r, "total_ttc").toDouble();
        refunded += montant;
        // The cash part is summed apart because the drawer's section of the record reports it on
        // its own; the other means enter only the overall refunds.
        refundedCash += salesText(r, "moyen_remboursement") == u"ESPECES" ? montant : 0;
    }
    // A figure the session does not hold is written as null rather than "0.00", so a drawer that
    // was not counted can be told from one counted at zero.
    const auto cash = [&session, &amount](const char* key) {
        const QJsonValue value = session.value(QLatin1StringView(key));
        return value.isDouble() ? QJsonValue(amount(value.toDouble())) : QJsonValue(QJsonValue::Null);
    };
    const QJsonObject resto =
        backend.store().find(QStringLiteral("restos"), salesText(issued, "id_resto")).value_or(QJsonObject{});
    // Monetary figures and percentages are text while the counts are numbers, and readers of the
    // record depend on that difference.
    return QJsonObject{
        {QStringLiteral("id"), issued.value(QStringLiteral("id"))},
        {QStringLiteral("id_resto"), issued.value(QStringLiteral("id_resto"))},
        {QStringLiteral("numero_ticket_z"), tillZNumber(issued)},
        {QStringLiteral("date_debut"), session.value(QStringLiteral("ouverte_at"))},
        {QStringLiteral("date_fin"), session.value(QStringLiteral("fermee_at")).isString()
                                         ? session.value(QStringLiteral("fermee_at"))
                                         : issued.value(QStringLiteral("created_at"))},
        {QStringLiteral("resto_nom"), resto.value(QStringLiteral("nom")).toString()},
        {QStringLiteral("resto_adresse"), resto.value(QStringLiteral("adresse"))},
        {QStringLiteral("resto_siret"), resto.value(QStringLiteral("siret"))},
        {QStringLiteral("resto_telephone"), resto.value(QStringLiteral("telephone"))},
        {QStringLiteral("operateur_id"), session.value(QStringLiteral("id_user_fermeture"))},
        {QStringLiteral("operateur_nom"), QString(salesText(session, "user_fermeture_prenom") + u' ' +
                                                  salesText(session, "user_fermeture_nom"))},
        {QStringLiteral("id_device"), session.value(QStringLiteral("id_device"))},
        {QStringLiteral("device_name"), session.value(QStringLiteral("device_name"))},
        {QStringLiteral("total_ttc"), amount(ttc)},
        {QStringLiteral("total_ht"), amount(ht)},
        {QStringLiteral("total_tva"), amount(tva)},
        {QStringLiteral("total_tva_5_5"), amount(tva55)},
        {QStringLiteral("total_tva_10"), amount(tva10)},
        {QStringLiteral("total_tva_20"), amount(tva20)},
        {QStringLiteral("total_ht_5_5"), amount(ht55)},
        {QStringLiteral("total_ht_10"), amount(ht10)},
        {QStringLiteral("total_ht_20"), amount(ht20)},
        {QStringLiteral("total_ttc_5_5"), amount(ttc55)},
        {QStringLiteral("total_ttc_10"), amount(ttc10)},
        {QStringLiteral("total_ttc_20"), amount(ttc20)},
        {QStringLiteral("pct_tva_5_5"), share(ttc55, ttc)},
        {QStringLiteral("pct_tva_10"), share(ttc10, ttc)},
        {QStringLiteral("pct_tva_20"), share(ttc20, ttc)},
        {QStringLiteral("ventilation_tva"), ventilation},
        {QStringLiteral("ventilation_tva_exacte"), true},
        {QStringLiteral("nb_remises"), qsizetype(remisesUsed.size())},
        {QStringLiteral("total_remises"), amount(remises)},
        {QStringLiteral("nb_recus"), qsizetype(day.payments.size())},
        {QStringLiteral("nb_factures"), 0},
        // Each payment is settled by a bill ticket of its own.
        {QStringLiteral("nb_ticket_addition"), qsizetype(day.payments.size())},
        {QStringLiteral("nb_remboursements"), qsizetype(day.refunds.size())},
        {QStringLiteral("montant_remboursements"), amount(refunded)},
        // The average of the bill tickets it lists, one per payment.
        {QStringLiteral("ticket_moyen"),
         amount(day.payments.isEmpty() ? 0.0 : ttc / double(day.payments.size()))},
        {QStringLiteral("ventes_par_mode_paiement"), means},
        {QStringLiteral("acomptes_imputes"), QJsonValue::Null},
        {QStringLiteral("nb_acomptes_imputes"), QJsonValue::Null},
        {QStringLiteral("pct_acomptes_imputes"), QStringLiteral("0.0")},
        {QStringLiteral("fond_ouverture_especes"), cash("fond_ouverture")},
        {QStringLiteral("apports_especes"), amount(day.movements.value(QStringLiteral("APPORT")))},
        {QStringLiteral("sorties_especes"), amount(day.movements.value(QStringLiteral("SORTIE")))},
        {QStringLiteral("depot_coffre_especes"), amount(day.movements.value(QStringLiteral("DEPOT_COFFRE")))},
        {QStringLiteral("ventes_especes"), amount(day.movements.value(QStringLiteral("VENTE_ESPECES")))},
        {QStringLiteral("retrait_coffre_especes"),
         amount(day.movements.value(QStringLiteral("RETRAIT_COFFRE")))},
        {QStringLiteral("remboursements_especes"), amount(refundedCash)},
        {QStringLiteral("especes_theoriques"), cash("theorique_fermeture")},
        {QStringLiteral("especes_comptes"), cash("comptage_fermeture")},
        {QStringLiteral("ecart_especes"), cash("ecart_fermeture")},
        {QStringLiteral("commentaire"), session.value(QStringLiteral("commentaire_fermeture"))},
        {QStringLiteral("signature"), tillZSignature(issued)},
        {QStringLiteral("hash_prev_ticket_z"), previousZSignature(backend, issued)},
        {QStringLiteral("disclaimer"),
         QStringLiteral("Document de clôture établi par le logiciel de caisse.")}};
}

// The restaurant's Z tickets: the seeded records and those the till issued.
QList<QJsonObject> ticketsZOfResto(DemoBackend& backend, const QString& restoId) {
    // Seeded records come first, then the till's, without sorting: callers order the result
    // themselves. Each call rebuilds all the till's records of the restaurant, payments included,
    // so it is costly to repeat.
    QList<QJsonObject> rows = rowsOfResto(backend, kSalesTicketsZ, restoId);
    for (const QJsonObject& issued : rowsOfResto(backend, kSalesTillTicketsZ, restoId)) {
        rows.append(ticketZOfTill(backend, issued));
    }
    return rows;
}

local_http::HttpAnswer listTicketsZ(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    QJsonArray items;
    // A request without a limit reads as 0 and gets one ticket; 100 is the most it can get.
    const qint64 limit = std::clamp<qint64>(call.query(QStringLiteral("limit")).toLongLong(), 1, 100);
    // The page asked: the Z tickets after the first `offset` of the period, newest first.
    qint64 skipped = std::max<qint64>(0, call.query(QStringLiteral("offset")).toLongLong());
    for (const QJsonObject& z : newestFirst(ticketsZOfResto(backend, call.arg(0)), "date_fin")) {
        // The period is tested before the offset is consumed, so tickets outside it do not count
        // among those skipped. The end is inclusive here, unlike in the bill ticket list.
        if (items.size() >= limit || !withinSalesBounds(z, "date_fin", call, "date_from", "date_to", false)) {
            continue;
        }
        // With an offset of 20 and a limit of 10, the first 20 matching tickets are passed over
        // and the 21st to the 30th are returned.
        if (skipped > 0) {
            --skipped;
            continue;
        }
        // The instants are turned into local time because the hours are shown to people: 17:05 UTC
        // reads "18h05" where the clock is an hour ahead.
        const QDateTime debut = salesInstant(salesText(z, "date_debut")).toLocalTime();
        const QDateTime fin = salesInstant(salesText(z, "date_fin")).toLocalTime();
        const QString plage = debut.toString(QStringLiteral("HH'h'mm")) + QStringLiteral(" - ") +
                              fin.toString(QStringLiteral("HH'h'mm"));
        // A short form of each record. The answer is a bare array without a total, unlike the
        // lists built by salesPage; the full record comes from ticketZOf.
        items.append(
            QJsonObject{{QStringLiteral("id"), z.value(QStringLiteral("id"))},
                        {QStringLiteral("numero_ticket_z"), z.value(QStringLiteral("numero_ticket_z"))},
                        {QStringLiteral("date"), z.value(QStringLiteral("date_fin"))},
                        {QStringLiteral("plage_horaire"), plage},
                        {QStringLiteral("total_ttc"), z.value(QStringLiteral("total_ttc"))},
                        {QStringLiteral("ecart_especes"), z.value(QStringLiteral("ecart_especes"))},
                        {QStringLiteral("operateur_nom"), z.value(QStringLiteral("operateur_nom"))},
                        {QStringLiteral("device_name"), z.value(QStringLiteral("device_name"))}});
    }
    return reply::json(items);
}

// Tries the complete records first and rebuilds one from the till's ticket only when none has this
// id. The restaurant is tested afterwards, since it is known from the record and not from the
// path.
local_http::HttpAnswer ticketZOf(DemoBackend& backend, const DemoCall& call) {
    std::optional<QJsonObject> z = backend.store().find(kSalesTicketsZ, call.arg(0));
    if (!z) {
        if (const std::optional<QJsonObject> issued = backend.store().find(kSalesTillTicketsZ, call.arg(0))) {
            z = ticketZOfTill(backend, *issued);
        }
    }
    if (!z) {
        return reply::notFound(QStringLiteral("Ticket Z introuvable."));
    }
    if (auto refused = area::refuseOtherResto(call, salesText(*z, "id_resto"))) {
        return *refused;
    }
    return reply::json(*z);
}

local_http::HttpAnswer sessionsSansZ(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    QJsonArray sessions;
    for (const QJsonObject& s :
         newestFirst(rowsOfResto(backend, kSalesSessions, call.arg(0)), "ouverte_at")) {
        // The choice rests on the status FERMEE alone. Rows come with the latest opened first, so
        // the limit of 100 drops the oldest.
        if (salesText(s, "statut") == u"FERMEE" && sessions.size() < 100) {
            sessions.append(s);
        }
    }
    return reply::json(sessions);
}

// The restaurant's sales taken on one of its terminals that no register's Z holds (taken while
// none of its registers was open), oldest first, each with the terminal that took it: the Z list
// and the sessions say which left it out.
local_http::HttpAnswer paiementsSansZ(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    // Read once, so that all the payments are compared with the same instant.
    const QDateTime now = backend.now();
    QList<QJsonObject> rows;
    for (const QJsonObject& p : rowsOfResto(backend, QStringLiteral("paiements"), call.arg(0))) {
        const std::optional<QJsonObject> device =
            backend.store().find(QStringLiteral("devices"), salesText(p, "id_device"));
        const QDateTime at = salesInstant(salesText(p, "created_at"));
        // Leaves out payments whose terminal is not in the store, those without a readable
        // instant, those dated after the present, and those that a register session already holds.
        if (!device || !at.isValid() || at > now || caisse_rows::sessionOfPayment(backend.store(), p)) {
            continue;
        }
        rows.append(QJsonObject{{QStringLiteral("id"), p.value(QStringLiteral("id"))},
                                {QStringLiteral("numero_ticket_addition"), bill_rows::ticketNumberOf(p)},
                                {QStringLiteral("date"), p.value(QStringLiteral("created_at"))},
                                {QStringLiteral("montant"), p.value(QStringLiteral("montant"))},
                                {QStringLiteral("moyen_paiement"), p.value(QStringLiteral("type_paiement"))},
                                {QStringLiteral("id_device"), p.value(QStringLiteral("id_device"))},
                                {QStringLiteral("device_name"), device->value(QStringLiteral("name"))}});
    }
    // The instants are compared as text, which follows time as long as they are written in the
    // same form and with the same offset.
    std::sort(rows.begin(), rows.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return salesText(a, "date") < salesText(b, "date");
    });
    QJsonArray out;
    // The const view keeps the loop from detaching the shared list, which would copy it for
    // nothing.
    for (const QJsonObject& r : std::as_const(rows)) {
        out.append(r);
    }
    return reply::json(out);
}

local_http::HttpAnswer historiqueSessions(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    const QString statut = call.query(QStringLiteral("statut"));
    QList<QJsonObject> rows;
    for (const QJsonObject& s : rowsOfResto(backend, kSalesSessions, call.arg(0))) {
        // An absent status keeps all sessions. The period applies to the opening instant, with its
        // end included.
        if ((statut.isEmpty() || salesText(s, "statut") == statut) &&
            withinSalesBounds(s, "ouverte_at", call, "date_debut", "date_fin", false)) {
            // The cash movements are removed from a copy to keep the list light; the stored
            // session keeps them, and sessionOf returns them with the rest.
            QJsonObject row = s;
            row.remove(QStringLiteral("mouvements"));
            rows.append(row);
        }
    }
    return reply::json(salesPage(newestFirst(rows, "ouverte_at"), call));
}

local_http::HttpAnswer sessionOf(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> session = backend.store().find(kSalesSessions, call.arg(0));
    if (!session) {
        return reply::notFound(QStringLiteral("Session de caisse introuvable."));
    }
    if (auto refused = area::refuseOtherResto(call, salesText(*session, "id_resto"))) {
        return *refused;
    }
    return reply::json(*session);
}

}  // namespace

// Gives other areas the same computation as the Z ticket routes, so both show the same figures. It
// does not test the restaurant, which is left to the caller.
QJsonObject ticket_z_record::ofTill(DemoBackend& backend, const QJsonObject& issued) {
    return ticketZOfTill(backend, issued);
}

namespace {

// Whether a record's instant under `key` falls on one of the business days `debut` to `fin`.
bool salesOnDays(const QJsonObject& row, const char* key, const QDate& debut, const QDate& fin) {
    // The instant is converted to its business day before comparing, and both ends are included:
    // the same day given twice selects that one day.
    const QDate jour = compta_ledger::jourDeService(salesInstant(salesText(row, key)));
    return jour >= debut && jour <= fin;
}

}  // namespace

// Returns complete records, the seeded ones before the till's and not sorted by date. As in
// ofTill, no access test is made here.
QList<QJsonObject> ticket_z_record::ofDays(DemoBackend& backend, const QString& restoId, const QDate& debut,
                                           const QDate& fin) {
    QList<QJsonObject> rows;
    for (const QJsonObject& z : rowsOfResto(backend, kSalesTicketsZ, restoId)) {
        if (salesOnDays(z, "date_fin", debut, fin)) {
            rows.append(z);
        }
    }
    for (const QJsonObject& issued : rowsOfResto(backend, kSalesTillTicketsZ, restoId)) {
        // The record has to be built before it can be filtered, because its end date comes from
        // the session's closing and not from the issued ticket alone.
        if (const QJsonObject z = ticketZOfTill(backend, issued); salesOnDays(z, "date_fin", debut, fin)) {
            rows.append(z);
        }
    }
    return rows;
}

// Gives the same two kinds of tickets as allTicketsAddition, but selects payments by day before
// deriving their tickets, which costs several lookups per payment.
QList<QJsonObject> ticket_z_record::ticketsAdditionOfDays(DemoBackend& backend, const QString& restoId,
                                                          const QDate& debut, const QDate& fin) {
    QList<QJsonObject> rows;
    for (const QJsonObject& t : rowsOfResto(backend, kSalesTicketsAddition, restoId)) {
        if (salesOnDays(t, "date_edition", debut, fin)) {
            rows.append(t);
        }
    }
    // Only the payments of those days are read as bill tickets: a year holds thousands. An
    // instant's ISO text starts with its day, three days at most from its day of service whatever
    // its offset and the local one; a text that is no instant is on no day.
    const QJsonValue resto(restoId);
    // For 10 to 12 May the search runs from the text of 7 May to that of 16 May, so texts starting
    // with 15 May, three days after the end, are still reached. This only narrows the rows:
    // salesOnDays decides below.
    for (const QJsonObject& paiement : backend.store().whereTextBetween(
             QStringLiteral("paiements"), QStringLiteral("created_at"),
             debut.addDays(-3).toString(Qt::ISODate), fin.addDays(4).toString(Qt::ISODate))) {
        // The search is not limited to one restaurant, hence this test. Payments marked as seeded
        // are left out because their tickets were already added by the loop above.
        if (paiement.value(QStringLiteral("id_resto")) == resto &&
            !paiement.value(QStringLiteral("_from_seed")).toBool() &&
            salesOnDays(paiement, "created_at", debut, fin)) {
            rows.append(ticketOfPayment(backend, paiement));
        }
    }
    return rows;
}

// Has to run after the seed's payments are in the store, since they are marked here and those left
// unmarked get a derived bill ticket.
void addSalesArea(DemoBackend& backend) {
    // The handlers outlive this function, so they capture this pointer rather than a reference to
    // the parameter. The backend must live as long as its routes.
    DemoBackend* b = &backend;
    // The seed's payments are history whose bill tickets the seed lists itself; marked once, as
    // the seed is loaded: a payment taken since is the day's, whatever restarts follow.
    if (backend.loadedSeed()) {
        for (QJsonObject paiement : backend.store().rows(QStringLiteral("paiements"))) {
            // The loop variable is a copy, so the mark reaches the store only through the replace
            // call that follows.
            paiement.insert(QStringLiteral("_from_seed"), true);
            backend.store().replace(QStringLiteral("paiements"), paiement);
        }
    }
    // Shortens the registration of handlers with the common signature. It takes a plain function
    // pointer, so a handler that needs a further argument is registered with its own lambda, as
    // the two discount routes are.
    const auto on = [b](const char* method, const char* path, Access access,
                        local_http::HttpAnswer (*handler)(DemoBackend&, const DemoCall&)) {
        b->route(method, QString::fromLatin1(path), access,
                 [b, handler](const DemoCall& call) { return handler(*b, call); });
    };
    on("GET", "/remboursements/by-resto/{}/search", Access::Person, searchRemboursements);
    on("GET", "/remises/by-resto/{}/search", Access::Person, searchRemises);
    // The same path serves GET and DELETE; the last argument of remiseOf tells a reading from a
    // deletion.
    backend.route("GET", QStringLiteral("/remises/{}"), Access::Person,
                  [b](const DemoCall& call) { return remiseOf(*b, call, false); });
    backend.route("DELETE", QStringLiteral("/remises/{}"), Access::Person,
                  [b](const DemoCall& call) { return remiseOf(*b, call, true); });
    on("GET", "/ticket-addition/stats", Access::Person, ticketsAdditionStats);
    on("GET", "/ticket-addition", Access::Person, listTicketsAddition);
    on("GET", "/ticket-addition/{}/pdf", Access::Person, ticketAdditionPdfOf);
    on("GET", "/ticket-z/by-resto/{}", Access::Person, listTicketsZ);
    on("GET", "/ticket-z/sessions-sans-z/by-resto/{}", Access::Person, sessionsSansZ);
    on("GET", "/ticket-z/paiements-sans-z/by-resto/{}", Access::Person, paiementsSansZ);
    on("GET", "/ticket-z/{}", Access::Person, ticketZOf);
    on("GET", "/caisse/sessions/historique/by-resto/{}", Access::Person, historiqueSessions);
    on("GET", "/caisse/sessions/{}", Access::Person, sessionOf);
}

}  // namespace tavik::demo
