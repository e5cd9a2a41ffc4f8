// A table's bill: the lines of its open order by customer (to pay, being paid online, paid) with
// their discounts and the reservation deposit, the order's discounts and payments, the bill
// tickets behind the payments, their refunds and their invoices with a PDF.

#include "areas/amount_checks.h"
#include "areas/area_support.h"
#include "areas/bill_rows.h"
#include "areas/caisse_rows.h"
#include "areas/compta_ledger.h"
#include "areas/demo_areas.h"
#include "areas/invoice_series.h"
#include "areas/jef_journal.h"
#include "areas/kitchen_runs.h"
#include "areas/text_pdf.h"

#include <QByteArray>
#include <QJsonArray>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace tavik::demo {
namespace {

// These names repeat the table names of bill_rows. They must stay equal to them, since the
// handlers below read the rows that settleLines and linePrice work on.
const QString kBillLines = QStringLiteral("contenir");
const QString kBillOrders = QStringLiteral("commandes");
const QString kBillPayments = QStringLiteral("paiements");
const QString kBillSessions = QStringLiteral("payment_sessions");
// A deposit row has the order's id as its own id: billOverview finds it directly with the order's
// id.
const QString kBillDeposits = QStringLiteral("bill_deposits");
const QString kBillRemises = QStringLiteral("ventes_remises");
const QString kBillRefunds = QStringLiteral("ventes_remboursements");
const QString kBillInvoices = QStringLiteral("factures_vente");

QString billText(const QJsonObject& row, const char* key) {
    return row.value(QLatin1StringView(key)).toString();
}

// Halves go away from zero, as std::round does, for refunds and prices alike.
double billRound(double amount) {
    return std::round(amount * 100.0) / 100.0;
}

// Amounts leave as text with two decimals, so 12.5 is sent as "12.50" and the reader has no
// decimals to fill in.
QString billDecimal(double amount) {
    return QString::number(billRound(amount), 'f', 2);
}

// The sections of `lines`, one per paying customer in the order they first appear.
QJsonArray billSections(DemoBackend& backend, const QList<QJsonObject>& lines, double& total) {
    // `total` is added to and not reset, so the caller must start it at 0. `payers` is there for
    // the order of the sections: the hashes beside it keep none.
    QJsonArray sections;
    QStringList payers;
    QHash<QString, QJsonArray> items;
    QHash<QString, double> totals;
    QHash<QString, QString> names;
    for (const QJsonObject& line : lines) {
        const QString payer = billText(line, "id_client_payeur");
        // The section takes the customer's name from the first line seen for that payer. Lines
        // without a payer share the empty key and so form one section of their own.
        if (!payers.contains(payer)) {
            payers.append(payer);
            names.insert(payer, billText(line, "client_nom"));
        }
        // This is the price with all discounts, or what was paid for a paid line, so the section
        // totals and the overall total agree with the payments.
        const double price = bill_rows::linePrice(backend, line);
        totals[payer] += price;
        total += price;
        // "unit_price" is the line's amount before discounts and "unit_price_after_remise" the one
        // the totals add up; linesForRemise compares the two to tell a discounted line.
        items[payer].append(QJsonObject{
            {QStringLiteral("ligne_id"), line.value(QStringLiteral("id"))},
            {QStringLiteral("id_payeur"), payer},
            {QStringLiteral("produit_id"), line.value(QStringLiteral("id_produit"))},
            {QStringLiteral("produit_nom"), line.value(QStringLiteral("designation"))},
            {QStringLiteral("unit_price"), billDecimal(line.value(QStringLiteral("montant_ttc")).toDouble())},
            {QStringLiteral("unit_price_after_remise"), billDecimal(price)}});
    }
    // Going through the list rather than the hash keeps the customers where they first appeared,
    // from one reading of the bill to the next.
    for (const QString& payer : payers) {
        sections.append(QJsonObject{{QStringLiteral("client_id"), payer},
                                    {QStringLiteral("client_nom"), names.value(payer)},
                                    {QStringLiteral("total_by_client"), billDecimal(totals.value(payer))},
                                    {QStringLiteral("is_employee"), false},
                                    {QStringLiteral("items"), items.value(payer)}});
    }
    return sections;
}

// Lines locked by a customer paying online right now.
QSet<QString> linesPaidOnline(DemoBackend& backend, const QString& commandeId) {
    // A set, because several sessions may be running on one order and billOverview asks about each
    // line in turn. A session with another means of payment leaves its lines among those to pay.
    QSet<QString> ids;
    for (const QJsonObject& session :
         backend.store().where(kBillSessions, QStringLiteral("id_commande"), commandeId)) {
        if (billText(session, "status") == u"ACTIVE" && billText(session, "payment_method") == u"STRIPE") {
            for (const QJsonValue& id : session.value(QStringLiteral("line_ids")).toArray()) {
                ids.insert(id.toString());
            }
        }
    }
    return ids;
}

// An order of another restaurant is answered just like one that does not exist, so every handler
// going through here gives the same 404 and tells the caller nothing about it.
std::optional<QJsonObject> billOrderOf(DemoBackend& backend, const DemoCall& call,
                                       const QString& commandeId) {
    const std::optional<QJsonObject> order = backend.store().find(kBillOrders, commandeId);
    if (!order || billText(*order, "id_resto") != call.who.restoId) {
        return std::nullopt;
    }
    return order;
}

// Sorts the order's lines into three lists, has billSections price each of them, then adds the
// deposit. It only reads: nothing in the store changes.
local_http::HttpAnswer billOverview(DemoBackend& backend, const DemoCall& call) {
    const QString commandeId = call.query(QStringLiteral("commande_id"));
    if (!billOrderOf(backend, call, commandeId)) {
        return reply::notFound(QStringLiteral("Commande introuvable."));
    }
    // Gathered once before the loop, so that sorting the lines does not search the sessions again
    // for each of them.
    const QSet<QString> online = linesPaidOnline(backend, commandeId);
    QList<QJsonObject> toPay;
    QList<QJsonObject> processing;
    QList<QJsonObject> paid;
    for (const QJsonObject& line :
         backend.store().where(kBillLines, QStringLiteral("id_commande"), commandeId)) {
        // Paid is tested before online: a line just settled while its session is still "ACTIVE"
        // shows as paid. Each line goes to exactly one list, so the full total counts none twice.
        if (line.value(QStringLiteral("paye")).toBool()) {
            paid.append(line);
        } else if (online.contains(billText(line, "id"))) {
            processing.append(line);
        } else {
            toPay.append(line);
        }
    }
    // Each list needs a total of its own starting at 0, since billSections only adds to it.
    double totalToPay = 0;
    double totalProcessing = 0;
    double totalPaid = 0;
    const QJsonArray sectionsToPay = billSections(backend, toPay, totalToPay);
    const QJsonArray sectionsProcessing = billSections(backend, processing, totalProcessing);
    const QJsonArray sectionsPaid = billSections(backend, paid, totalPaid);
    // Without a deposit row the credit is 0.
    double deposit = 0;
    if (const auto row = backend.store().find(kBillDeposits, commandeId)) {
        deposit = row->value(QStringLiteral("montant")).toDouble();
    }
    // The full total is rounded after the three sums are added: 12.00 to pay, 8.50 being paid and
    // 20.00 paid give "40.50". The deposit is shown beside it and not taken off.
    return reply::json(
        QJsonObject{{QStringLiteral("sections_to_pay"), sectionsToPay},
                    {QStringLiteral("total_to_pay"), billDecimal(totalToPay)},
                    {QStringLiteral("sections_stripe_processing"), sectionsProcessing},
                    {QStringLiteral("total_stripe_processing"), billDecimal(totalProcessing)},
                    {QStringLiteral("sections_already_paid"), sectionsPaid},
                    {QStringLiteral("total_already_paid"), billDecimal(totalPaid)},
                    {QStringLiteral("total_full"), billDecimal(totalToPay + totalProcessing + totalPaid)},
                    {QStringLiteral("deposit_credit_remaining"), deposit}});
}

// Checks the texts, the order, the single order-wide discount and the amount, in that order, and
// stores the row last, so a refused request leaves nothing behind. Lines are not touched:
// linePrice applies the discount whenever a price is read.
local_http::HttpAnswer createRemise(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    QList<FieldError> errors;
    // Both texts are checked before answering, so the caller learns of both missing fields at
    // once.
    area::requireText(body, QStringLiteral("libelle"), errors);
    area::requireText(body, QStringLiteral("motif"), errors);
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    const std::optional<QJsonObject> order = billOrderOf(backend, call, billText(body, "id_commande"));
    if (!order) {
        return reply::notFound(QStringLiteral("Commande introuvable."));
    }
    // Any scope other than "COMMANDE" is handled as a discount on one line, the one named by
    // "ligne_cible".
    const bool commande = billText(body, "scope") == u"COMMANDE";
    if (commande &&
        !backend.store()
             .where(kBillRemises, QStringLiteral("id_commande"), order->value(QStringLiteral("id")))
             .isEmpty()) {
        // Only an order-wide discount stands in the way of another one; line discounts on the same
        // order do not.
        for (const QJsonObject& other : backend.store().where(kBillRemises, QStringLiteral("id_commande"),
                                                              order->value(QStringLiteral("id")))) {
            if (billText(other, "scope") == u"COMMANDE") {
                return reply::error(409, QStringLiteral("Une remise sur la commande existe déjà."),
                                    QStringLiteral("REMISE_COMMANDE_EXISTS"));
            }
        }
    }
    // The rate and the amount as the route table's reader read them; an amount no more than the
    // order's.
    const std::optional<qint64> taux = call.amount(QStringLiteral("taux"));
    // In cents when given, empty otherwise; an empty rate or amount is stored as null.
    const std::optional<qint64> montant = call.amount(QStringLiteral("montant"));
    if (montant) {
        // The ceiling is the order after its line discounts but before any order rate, hence the
        // false given to linePrice. Lines at 10.00 and 5.50 make 1550 cents: a discount of 15.50
        // passes and one of 15.51 is refused.
        qint64 orderCents = 0;
        for (const QJsonObject& line : backend.store().where(bill_rows::kLines, QStringLiteral("id_commande"),
                                                             order->value(QStringLiteral("id")))) {
            orderCents += qRound64(bill_rows::linePrice(backend, line, false) * 100.0);
        }
        if (*montant > orderCents) {
            return reply::invalid({{QStringLiteral("montant"),
                                    QStringLiteral("La remise dépasse le montant de la commande.")}});
        }
    }
    // linePrice reads the rate and the amount back as text, so a JSON number in their place would
    // count as 0 and the discount would do nothing. "_granted_at" is what coveredBy compares with
    // a line's payment instant, so lines paid earlier keep their price. The usage fields start at
    // nothing used, and settleLines brings them up to date with the first payment of one of the
    // order's lines.
    const QJsonObject row = backend.store().insert(
        kBillRemises,
        QJsonObject{
            {QStringLiteral("id"), DemoStore::newId(QStringLiteral("remise"))},
            {QStringLiteral("id_resto"), call.who.restoId},
            {QStringLiteral("id_commande"), order->value(QStringLiteral("id"))},
            {QStringLiteral("libelle"), body.value(QStringLiteral("libelle"))},
            {QStringLiteral("source"), QStringLiteral("MANUELLE")},
            {QStringLiteral("scope"), body.value(QStringLiteral("scope"))},
            {QStringLiteral("taux"), taux ? QJsonValue(compta_ledger::montantPoint(*taux)) : QJsonValue()},
            {QStringLiteral("montant"),
             montant ? QJsonValue(compta_ledger::montantPoint(*montant)) : QJsonValue()},
            {QStringLiteral("ligne_cible"), body.value(QStringLiteral("ligne_cible"))},
            {QStringLiteral("appliquee_at"), body.value(QStringLiteral("appliquee_at"))},
            {QStringLiteral("id_user"), call.who.userId},
            {QStringLiteral("user_name"), bill_rows::userNameOf(backend, call.who.userId)},
            {QStringLiteral("motif"), body.value(QStringLiteral("motif"))},
            {QStringLiteral("allocations"), QJsonArray{}},
            {QStringLiteral("usage_status"), QStringLiteral("NON_UTILISEE")},
            {QStringLiteral("total_lignes"), 0},
            {QStringLiteral("lignes_payees"), 0},
            {QStringLiteral("numero_commande"), order->value(QStringLiteral("numero_commande_code"))},
            {QStringLiteral("_granted_at"), area::isoTime(backend.now())}});
    return reply::json(row, 201);
}

local_http::HttpAnswer remisesOfOrder(DemoBackend& backend, const DemoCall& call) {
    // The order is checked first, so that the discounts of another restaurant's order cannot be
    // listed by its id.
    if (!billOrderOf(backend, call, call.arg(0))) {
        return reply::notFound(QStringLiteral("Commande introuvable."));
    }
    QJsonArray rows;
    for (const QJsonObject& row :
         backend.store().where(kBillRemises, QStringLiteral("id_commande"), call.arg(0))) {
        rows.append(row);
    }
    return reply::json(rows);
}

// Shows the unpaid lines by customer, reusing the sections of the bill and adding to each item
// whether a discount already bears on it.
local_http::HttpAnswer linesForRemise(DemoBackend& backend, const DemoCall& call) {
    const QString commandeId = call.query(QStringLiteral("commande_id"));
    if (!billOrderOf(backend, call, commandeId)) {
        return reply::notFound(QStringLiteral("Commande introuvable."));
    }
    // Paid lines are left out because a new discount would not change them. Lines being paid
    // online stay in, unlike in billOverview where they have a list of their own.
    QList<QJsonObject> open;
    for (const QJsonObject& line :
         backend.store().where(kBillLines, QStringLiteral("id_commande"), commandeId)) {
        if (!line.value(QStringLiteral("paye")).toBool()) {
            open.append(line);
        }
    }
    double total = 0;
    QJsonArray sections = billSections(backend, open, total);
    // Reading a JSON array gives copies, so each item is put back into its list, the list into its
    // section and the section into the array; leaving out one of these steps would lose the label.
    for (qsizetype i = 0; i < sections.size(); ++i) {
        QJsonObject section = sections[i].toObject();
        QJsonArray items = section.value(QStringLiteral("items")).toArray();
        for (qsizetype j = 0; j < items.size(); ++j) {
            QJsonObject item = items[j].toObject();
            // The two prices are compared as two-decimal text: "10.00" against "9.00" is
            // discounted, while a rate too small to move the price by a cent shows no discount. An
            // order-wide rate counts here as much as a line's own.
            const bool discounted = item.value(QStringLiteral("unit_price")) !=
                                    item.value(QStringLiteral("unit_price_after_remise"));
            item.insert(QStringLiteral("remise"),
                        discounted ? QStringLiteral("Remise appliquée") : QString());
            items[j] = item;
        }
        section.insert(QStringLiteral("items"), items);
        sections[i] = section;
    }
    return reply::json(QJsonObject{{QStringLiteral("total"), billDecimal(total)},
                                   {QStringLiteral("sections"), sections},
                                   {QStringLiteral("deposit_credit_remaining"), 0}});
}

// What is left to refund of a bill ticket, in cents: of the ticket, and of each of its lines. A
// line's refunds count against it (a line refunded whole has nothing left), every refund against
// the ticket (a whole-ticket refund after a line's covers only what is left), and a line has no
// more left than its ticket.
struct RefundsLeft {
    // The sum of all the ticket's refunds, whether they named a line or not.
    qint64 refunded = 0;
    // Never below 0, which refundsLeftOf relies on when it bounds the lines by it.
    qint64 ticketLeft = 0;
    // Filled from the refunds, so it has entries only for lines that were refunded; reading
    // another line gives 0.
    QHash<QString, qint64> lineRefunded;
    // Filled from the ticket's items, with an entry even for a line that has nothing left.
    // createRefund relies on this to tell a line that is not on the ticket from one already
    // refunded.
    QHash<QString, qint64> lineLeft;
};

// Goes over the refunds first and the items second: a line's remainder needs both its own refunds
// and what the whole ticket has left.
RefundsLeft refundsLeftOf(DemoBackend& backend, const QString& ticketId, qint64 totalCents,
                          const QJsonArray& items) {
    RefundsLeft left;
    for (const QJsonObject& refund :
         backend.store().where(kBillRefunds, QStringLiteral("id_ticket_addition"), ticketId)) {
        // An amount that cannot be read as cents counts as 0 and does not stop the count.
        left.refunded += area::centsOf(refund.value(QStringLiteral("total_ttc"))).value_or(0);
        const QJsonArray refundItems = refund.value(QStringLiteral("items")).toArray();
        for (const QJsonValue& value : refundItems) {
            const QJsonObject item = value.toObject();
            // An item may name its line under either key; "id_contenir" is preferred and
            // "ticket_ligne_id" serves when it is empty.
            const QString lineId = billText(item, "id_contenir").isEmpty() ? billText(item, "ticket_ligne_id")
                                                                           : billText(item, "id_contenir");
            left.lineRefunded[lineId] += area::centsOf(item.value(QStringLiteral("total_ttc"))).value_or(0);
        }
        // A refund with no items but with a line named charges its whole total to that line. The
        // test for empty items keeps a refund that has both from being counted twice.
        if (refundItems.isEmpty() && !billText(refund, "ticket_ligne_id").isEmpty()) {
            left.lineRefunded[billText(refund, "ticket_ligne_id")] +=
                area::centsOf(refund.value(QStringLiteral("total_ttc"))).value_or(0);
        }
    }
    // Refunds above the ticket's total leave 0 rather than a negative amount, which also keeps the
    // upper bound of the clamp below from falling under its lower one.
    left.ticketLeft = std::max<qint64>(0, totalCents - left.refunded);
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        const QString lineId = billText(item, "ligne_id");
        const qint64 price = qRound64(item.value(QStringLiteral("prix_total")).toDouble() * 100.0);
        // On a 30.00 ticket with lines at 20.00 and 10.00, a refund of 25.00 naming no line leaves
        // 5.00 on the ticket, and each line is then brought down to 5.00. The lines' remainders
        // are separate ceilings, so their sum may exceed what the ticket has left.
        left.lineLeft.insert(lineId,
                             std::clamp<qint64>(price - left.lineRefunded.value(lineId), 0, left.ticketLeft));
    }
    return left;
}

// Takes the id, total and items from a ticket already built, so that the sheet shown and the check
// in createRefund count from the same figures.
RefundsLeft refundsLeftOf(DemoBackend& backend, const QJsonObject& ticket) {
    return refundsLeftOf(backend, billText(ticket, "id"),
                         qRound64(ticket.value(QStringLiteral("total_ttc")).toDouble() * 100.0),
                         ticket.value(QStringLiteral("items")).toArray());
}

// The ticket as the refund sheet reads it: beside its total and each line's price, what was
// refunded of them and what is left to refund.
QJsonObject withRefundsLeft(DemoBackend& backend, QJsonObject ticket) {
    // Counted afresh at each reading, so no remainder is stored that a later refund would have to
    // correct.
    const RefundsLeft left = refundsLeftOf(backend, ticket);
    QJsonArray items = ticket.value(QStringLiteral("items")).toArray();
    for (qsizetype i = 0; i < items.size(); ++i) {
        // A copy of the item, put back into the array at the end of the round; without that the
        // two amounts would be lost.
        QJsonObject item = items[i].toObject();
        const QString lineId = billText(item, "ligne_id");
        item.insert(QStringLiteral("montant_rembourse"), double(left.lineRefunded.value(lineId)) / 100.0);
        item.insert(QStringLiteral("reste_a_rembourser"), double(left.lineLeft.value(lineId)) / 100.0);
        items[i] = item;
    }
    // A ticket that came without items stays without them instead of gaining an empty list.
    if (ticket.contains(QStringLiteral("items"))) {
        ticket.insert(QStringLiteral("items"), items);
    }
    // The count is kept in cents and turned into decimal amounts only here, for the answer.
    ticket.insert(QStringLiteral("montant_rembourse"), double(left.refunded) / 100.0);
    ticket.insert(QStringLiteral("reste_a_rembourser"), double(left.ticketLeft) / 100.0);
    return ticket;
}

// The bill ticket of a payment ("ticket-" and the payment's id), or a stored one.
std::optional<QJsonObject> billTicket(DemoBackend& backend, const DemoCall& call, const QString& ticketId) {
    // The stored tickets are searched first, so a stored row wins over a payment that the same id
    // could point to.
    if (const auto stored = backend.store().find(QStringLiteral("ventes_tickets_addition"), ticketId)) {
        // A ticket of another restaurant is answered as not found, and the search does not go on
        // to the payments.
        if (billText(*stored, "id_resto") != call.who.restoId) {
            return std::nullopt;
        }
        // The fields a stored ticket may lack are filled in on this copy, so that both kinds of
        // ticket answer with these keys; the stored row stays as it was.
        QJsonObject ticket = *stored;
        for (const char* key :
             {"id_paiement", "resto_nom", "resto_adresse", "resto_siret", "signature", "hash_prev_ticket"}) {
            if (!ticket.contains(QLatin1StringView(key))) {
                ticket.insert(QLatin1StringView(key), QString());
            }
        }
        // The amounts get a number and the fields above a text, so that the reader finds the same
        // type in either kind of ticket.
        for (const char* key : {"remise_ligne_totale", "remise_commande_totale", "total_before_remise"}) {
            if (!ticket.contains(QLatin1StringView(key))) {
                ticket.insert(QLatin1StringView(key), 0.0);
            }
        }
        return withRefundsLeft(backend, ticket);
    }
    // Any other id can only be a stored ticket, which was not found above.
    if (!ticketId.startsWith(u"ticket-")) {
        return std::nullopt;
    }
    // mid(7) drops the seven characters of "ticket-": "ticket-p12" looks for the payment "p12".
    // The prefix and this number must change together, here, in createRefund and in the entity id
    // that recordTicketAddition writes.
    const std::optional<QJsonObject> paiement = backend.store().find(kBillPayments, ticketId.mid(7));
    if (!paiement || billText(*paiement, "id_resto") != call.who.restoId) {
        return std::nullopt;
    }
    // A payment whose order is gone still has a ticket: the order's fields, and likewise the
    // restaurant's, then come out empty.
    const QJsonObject order =
        backend.store().find(kBillOrders, billText(*paiement, "id_commande")).value_or(QJsonObject{});
    const QJsonObject resto =
        backend.store().find(QStringLiteral("restos"), call.who.restoId).value_or(QJsonObject{});
    // The items carry the price the payment froze on each line. An id without a row still gives an
    // item, with no name and a price of 0.
    QJsonArray items;
    for (const QJsonValue& id : bill_rows::paymentLineIds(backend, *paiement)) {
        const QJsonObject line = backend.store().find(kBillLines, id.toString()).value_or(QJsonObject{});
        items.append(QJsonObject{{QStringLiteral("ligne_id"), id},
                                 {QStringLiteral("produit_nom"), line.value(QStringLiteral("designation"))},
                                 {QStringLiteral("prix_total"), bill_rows::linePrice(backend, line)}});
    }
    // The total is the amount of the payment and not the sum of the items, so the ticket always
    // states what was taken.
    const double total = paiement->value(QStringLiteral("montant")).toDouble();
    // The VAT is the total less the base instead of a figure of its own, so the two add up to the
    // total again: 11.00 with a base of 10.00 gives 1.00. The remainders are added last, since
    // they are counted from the total and items set here.
    return withRefundsLeft(
        backend,
        QJsonObject{
            {QStringLiteral("id"), ticketId},
            {QStringLiteral("numero_ticket_addition"), bill_rows::ticketNumberOf(*paiement)},
            {QStringLiteral("numero_commande"), order.value(QStringLiteral("numero_commande_code"))},
            {QStringLiteral("id_paiement"), paiement->value(QStringLiteral("id"))},
            {QStringLiteral("date_edition"), paiement->value(QStringLiteral("created_at"))},
            {QStringLiteral("resto_nom"), resto.value(QStringLiteral("nom")).toString()},
            {QStringLiteral("resto_adresse"), resto.value(QStringLiteral("adresse")).toString()},
            {QStringLiteral("resto_siret"), resto.value(QStringLiteral("siret")).toString()},
            {QStringLiteral("moyen_paiement"), paiement->value(QStringLiteral("type_paiement"))},
            {QStringLiteral("remise_totale"), 0.0},
            {QStringLiteral("remise_ligne_totale"), 0.0},
            {QStringLiteral("remise_commande_totale"), 0.0},
            {QStringLiteral("total_before_remise"), total},
            {QStringLiteral("total_ttc"), total},
            {QStringLiteral("total_ht"), bill_rows::paymentBase(backend, *paiement)},
            {QStringLiteral("total_tva"), billRound(total - bill_rows::paymentBase(backend, *paiement))},
            {QStringLiteral("items"), items},
            {QStringLiteral("signature"), QString()},
            {QStringLiteral("hash_prev_ticket"), QString()}});
}

local_http::HttpAnswer ticketDetail(DemoBackend& backend, const DemoCall& call) {
    // Covers stored tickets and those built from a payment alike; an unknown id and another
    // restaurant's ticket both give the 404.
    const std::optional<QJsonObject> ticket = billTicket(backend, call, call.arg(0));
    return ticket ? reply::json(*ticket) : reply::notFound(QStringLiteral("Ticket introuvable."));
}

// Cash given back leaves the drawer of the register it was given from (the terminal's own, or the
// register named), as a movement of its open session.
void giveCashBack(DemoBackend& backend, const DemoCall& call, const QJsonObject& refund,
                  const QJsonObject& paiement) {
    // Other means of refund take nothing out of a drawer, so they leave no movement.
    if (billText(refund, "moyen_remboursement") != u"ESPECES") {
        return;
    }
    const QJsonObject body = call.body();
    // The registers are tried in this order: the one named in the request, then the device named,
    // then the terminal itself. The first one with an open session is used; when none has one, no
    // movement is written and the refund stands all the same.
    for (const QString& deviceId :
         {billText(body, "id_caisse_device"), billText(body, "id_device"), call.who.deviceId}) {
        if (deviceId.isEmpty()) {
            continue;
        }
        if (const auto session = caisse_rows::openSessionOf(backend.store(), call.who.restoId, deviceId)) {
            // The amount is read back from the stored refund, where it is text, so the drawer
            // moves by exactly what the refund states. The refund's id goes with it and ties the
            // movement to its cause.
            caisse_rows::addMovement(backend, billText(*session, "id"),
                                     QStringLiteral("REMBOURSEMENT_ESPECES"),
                                     billText(refund, "total_ttc").toDouble(), QStringLiteral("OUT"),
                                     refund.value(QStringLiteral("motif")), call.who.userId,
                                     QStringLiteral("REMBOURSEMENT"), refund.value(QStringLiteral("id")));
            // Leaving here keeps the cash from being taken out of a second register.
            return;
        }
    }
    Q_UNUSED(paiement);
}

// The number the restaurant's next refund takes: the year's sequence the seed's refunds began
// ("REMB-2026-0050" then "REMB-2026-0051"), as the bill tickets number theirs.
QString nextRefundNumber(DemoBackend& backend, const QString& restoId) {
    // The year is that of the local date, so the prefix changes at local midnight. The number is
    // only worked out here: it is taken when createRefund stores the row.
    return area::nextOfTheYear(backend.store().where(kBillRefunds, QStringLiteral("id_resto"), restoId),
                               "numero_remboursement",
                               QStringLiteral("REMB-%1-").arg(backend.now().toLocalTime().date().year()), 4);
}

// Finds the ticket, answers a repeated request, checks what is left, splits the amount over the
// VAT rates and stores the refund; the drawer, the kitchen and the journal follow. Everything that
// can refuse the request comes before the row is stored, so a refusal leaves no trace.
local_http::HttpAnswer createRefund(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const std::optional<QJsonObject> ticket = billTicket(backend, call, billText(body, "id_ticket_addition"));
    if (!ticket) {
        return reply::error(404, QStringLiteral("Ticket introuvable."),
                            QStringLiteral("TICKET_ADDITION_NOT_FOUND"));
    }
    // A till retrying after a lost answer gets the first refund back, once per key.
    const QString key = billText(body, "idempotency_key");
    // Without a key there is nothing to recognise a repeat by, so two such requests are two
    // refunds, limited only by what is left on the ticket.
    if (!key.isEmpty()) {
        // This must come before the check of what is left: the first refund may have used it all
        // up, and the retry would then be refused instead of answered.
        for (const QJsonObject& done :
             backend.store().where(kBillRefunds, QStringLiteral("_idempotency_key"), key)) {
            // The search by key spans all restaurants, so another one's refund that happens to
            // carry the same key is passed over.
            if (billText(done, "id_resto") != call.who.restoId) {
                continue;
            }
            // A repeat has to name the same ticket, line and amount. With any of them changed it
            // is another refund, and answering the earlier one would hide that the new one was not
            // made.
            if (billText(done, "id_ticket_addition") != billText(*ticket, "id") ||
                billText(done, "ticket_ligne_id") != billText(body, "ticket_ligne_id") ||
                area::centsOf(done.value(QStringLiteral("total_ttc"))) !=
                    call.amount(QStringLiteral("montant_rembourse"))) {
                return reply::error(409, QStringLiteral("Cette clé a déjà servi à un autre remboursement."),
                                    QStringLiteral("IDEMPOTENCY_KEY_REUSED"));
            }
            // Same answer and status as the first time, given before the drawer, the kitchen and
            // the journal, which are thus not touched twice.
            return reply::json(done, 201);
        }
    }
    // What may be refunded is counted per line: a line refunded whole, or a ticket, is refused
    // whatever the key; a line's refund is capped by what is left of it.
    const RefundsLeft left = refundsLeftOf(backend, *ticket);
    const QString ticketId = ticket->value(QStringLiteral("id")).toString();
    const QString ligneId = billText(body, "ticket_ligne_id");
    // A line refunded whole is still in `lineLeft`, at 0, so it passes this test and gets the 409
    // below instead of being called foreign to the ticket.
    if (!ligneId.isEmpty() && !left.lineLeft.contains(ligneId)) {
        return reply::invalid(
            {{QStringLiteral("ticket_ligne_id"), QStringLiteral("Cette ligne n'est pas sur ce ticket.")}});
    }
    // A line is bounded by its own remainder, which already takes the ticket's into account; a
    // refund without a line is bounded by the ticket's.
    const qint64 refundable = ligneId.isEmpty() ? left.ticketLeft : left.lineLeft.value(ligneId);
    if (refundable <= 0) {
        return reply::error(409,
                            ligneId.isEmpty() ? QStringLiteral("Ce ticket a déjà été remboursé.")
                                              : QStringLiteral("Cette ligne a déjà été remboursée."),
                            QStringLiteral("REMBOURSEMENT_ALREADY_EXISTS"));
    }
    const qint64 rembourse = call.amount(QStringLiteral("montant_rembourse")).value_or(0);
    // For a line at 20.00 with 15.00 already given back, 500 cents are left: 5.00 is accepted and
    // 6.00 is refused. The comparison is in whole cents, so a refund of the exact remainder never
    // fails on a decimal error.
    if (rembourse > refundable) {
        return reply::error(422, QStringLiteral("Le montant dépasse le total remboursable du ticket."),
                            QStringLiteral("REMBOURSEMENT_AMOUNT_EXCEEDS_TOTAL"));
    }
    const double montant = double(rembourse) / 100.0;
    // The part refunded is split over the rates as the payment it gives back was, so that the
    // books take back the VAT the sale collected; once lines were given back, over the rates of
    // the lines left.
    const std::optional<QJsonObject> paiement =
        ticketId.startsWith(u"ticket-") ? backend.store().find(QStringLiteral("paiements"), ticketId.mid(7))
                                        : std::nullopt;
    // A line given back takes back its own rate's VAT only, not the whole ticket's split.
    const std::optional<QJsonObject> ligneRendue =
        ligneId.isEmpty() ? std::nullopt : backend.store().find(kBillLines, ligneId);
    // Filled by one of two ways below, by rate, each part holding base and VAT in cents; the
    // summary, the totals and the stored row are all built from it.
    compta_ledger::Ventilation ventilation;
    QJsonArray refundItems;
    if (ligneRendue) {
        const compta_ledger::Dixiemes taux = compta_ledger::tauxDeLaLigne(backend.store(), *ligneRendue);
        // The rate is in tenths of a percent, so 10% is 100: 1100 cents give 1100 * 1000 / 1100 =
        // 1000 of base. The VAT is taken as the rest, 100, so that rounding never makes the two
        // differ from the amount refunded.
        const qint64 ht = qRound64(double(rembourse) * 1000.0 / (1000.0 + taux));
        ventilation.insert(taux, {ht, rembourse - ht});
        // The units of the line the amount covers, a unit begun counting whole.
        const int units = std::max(1, ligneRendue->value(QStringLiteral("qty")).toInt(1));
        // The line's price is for all its units, so 24.00 for 3 gives 800 cents each. At least 1
        // cent is kept, since a line priced at 0 would otherwise lead to a division by zero.
        const qint64 unitCents =
            std::max<qint64>(1, qRound64(bill_rows::linePrice(backend, *ligneRendue) * 100.0) / units);
        // Adding the unit price less one before dividing rounds up: 9.00 back on units of 8.00
        // counts 2. The upper bound is needed because the unit price is cut down: 10.00 for 3
        // units gives 333 cents, and refunding it all would count 4 units instead of 3.
        const qint64 unitsBack = std::clamp<qint64>((rembourse + unitCents - 1) / unitCents, 1, units);
        // This item is what refundsLeftOf reads at the next request: "id_contenir" tells it the
        // line and "total_ttc" how much of it is gone.
        refundItems.append(
            QJsonObject{{QStringLiteral("ticket_ligne_id"), ligneId},
                        {QStringLiteral("id_contenir"), ligneId},
                        {QStringLiteral("libelle"), billText(*ligneRendue, "designation")},
                        {QStringLiteral("tva_taux"), QString::number(double(taux) / 10.0, 'f', 2)},
                        {QStringLiteral("quantite_remb"), QString::number(unitsBack)},
                        {QStringLiteral("pu_ttc"), compta_ledger::montantPoint(unitCents)},
                        {QStringLiteral("total_ttc"), compta_ledger::montantPoint(rembourse)},
                        {QStringLiteral("total_ht"), compta_ledger::montantPoint(ht)},
                        {QStringLiteral("total_tva"), compta_ledger::montantPoint(rembourse - ht)}});
    } else {
        // A copy of the payment, changed only to work out the split; the stored payment keeps its
        // lines. It is empty for a ticket that does not come from a payment.
        QJsonObject linesLeft = paiement.value_or(QJsonObject{});
        // Once lines have been refunded, the split is made over those that still have something
        // left, so the rate of a line already given back is not taken back again.
        if (!left.lineRefunded.isEmpty()) {
            QJsonArray ids;
            for (auto it = left.lineLeft.cbegin(); it != left.lineLeft.cend(); ++it) {
                if (it.value() > 0) {
                    ids.append(it.key());
                }
            }
            // With no line left to name, the payment's own lines are kept as the basis of the
            // split.
            if (!ids.isEmpty()) {
                // A payment's session comes before its "line_ids", as in paymentLineIds, so the
                // session's id is removed for the shortened list to count.
                linesLeft.remove(QStringLiteral("payment_session_id"));
                linesLeft.insert(QStringLiteral("line_ids"), ids);
            }
        }
        // The amount given is that of the refund and not of the payment, so the parts are those of
        // what is handed back now.
        ventilation = compta_ledger::ventilationDuPaiement(backend.store(), linesLeft, rembourse);
    }
    QJsonArray tvaSummary;
    qint64 refundHt = 0;
    // One summary entry per rate, while the bases add up to the refund's total base; the total VAT
    // is later taken as the rest, as for a single line.
    for (const auto& [taux, part] : ventilation.asKeyValueRange()) {
        refundHt += part.first;
        tvaSummary.append(QJsonObject{
            {QStringLiteral("taux"), QString::number(double(taux) / 10.0, 'f', 2)},
            {QStringLiteral("base_ht"), compta_ledger::montantPoint(part.first)},
            {QStringLiteral("montant_tva"), compta_ledger::montantPoint(part.second)},
            {QStringLiteral("montant_ttc"), compta_ledger::montantPoint(part.first + part.second)}});
    }
    // Stored before the steps below because they use its id and number. The key is kept with it
    // for the next request to be recognised, and the number is worked out before this row exists,
    // so it follows the last one stored.
    const QJsonObject row = backend.store().insert(
        kBillRefunds,
        QJsonObject{
            {QStringLiteral("id"), DemoStore::newId(QStringLiteral("remb"))},
            {QStringLiteral("id_resto"), call.who.restoId},
            {QStringLiteral("id_ticket_addition"), ticket->value(QStringLiteral("id"))},
            {QStringLiteral("numero_remboursement"), nextRefundNumber(backend, call.who.restoId)},
            {QStringLiteral("date_heure"), area::isoTime(backend.now())},
            {QStringLiteral("moyen_remboursement"), body.value(QStringLiteral("moyen_remboursement"))},
            {QStringLiteral("motif"), body.value(QStringLiteral("motif"))},
            {QStringLiteral("type_remboursement"), billText(body, "ticket_ligne_id").isEmpty()
                                                       ? QStringLiteral("total")
                                                       : QStringLiteral("partiel")},
            {QStringLiteral("total_ttc"), billDecimal(montant)},
            {QStringLiteral("total_ht"), compta_ledger::montantPoint(refundHt)},
            {QStringLiteral("total_tva"), compta_ledger::montantPoint(rembourse - refundHt)},
            {QStringLiteral("tva_summary"), tvaSummary},
            {QStringLiteral("items"), refundItems},
            {QStringLiteral("signature"), QString()},
            {QStringLiteral("hash_prev_remboursement"), QString()},
            {QStringLiteral("ticket_ligne_id"), body.value(QStringLiteral("ticket_ligne_id"))},
            {QStringLiteral("id_device"), body.value(QStringLiteral("id_device"))},
            {QStringLiteral("id_user"), call.who.userId},
            {QStringLiteral("_idempotency_key"), key}});
    // The cash movement reads the stored row, so it can only follow the insertion.
    giveCashBack(backend, call, row, paiement.value_or(QJsonObject{}));
    // Only a refund that names a line reaches the kitchen from here; one on the whole ticket names
    // none.
    if (ligneRendue) {
        kitchen_runs::dropRefundedLine(backend, call.who.restoId, billText(*ligneRendue, "id"));
    }
    // Written last, once the refund and its effects are in place, with the number and the means
    // read from the stored row.
    jef_journal::record(
        backend, call.who.restoId, call.who.userId,
        QJsonObject{
            {QStringLiteral("type"), QStringLiteral("REMBOURSEMENT_CREATED")},
            {QStringLiteral("niveau"), QStringLiteral("NOTICE")},
            {QStringLiteral("message"), QStringLiteral("Remboursement %1 (%2)")
                                            .arg(billText(row, "numero_remboursement"),
                                                 area::meansLabel(billText(row, "moyen_remboursement")))},
            {QStringLiteral("entity_type"), QStringLiteral("REMBOURSEMENT")},
            {QStringLiteral("entity_id"), row.value(QStringLiteral("id"))},
            {QStringLiteral("context"),
             QJsonObject{{QStringLiteral("montant_ttc"), montant},
                         {QStringLiteral("motif"), row.value(QStringLiteral("motif"))},
                         {QStringLiteral("id_ticket"), row.value(QStringLiteral("id_ticket_addition"))}}}});
    return reply::json(row, 201);
}

// An invoice of a sale: built from its ticket and the caller's restaurant, the customer's
// name and address the only texts the body gives.
local_http::HttpAnswer createInvoice(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const QString ticketId = billText(body, "ticket_id");
    // Going through billTicket both checks that the ticket belongs to the caller's restaurant and
    // supplies the number and total, so the body has no say in the amount. It comes before the
    // search for an existing invoice, which looks by ticket alone.
    const std::optional<QJsonObject> ticket = billTicket(backend, call, ticketId);
    if (!ticket) {
        return reply::notFound(QStringLiteral("Ticket introuvable."));
    }
    // One invoice per ticket: asking again answers the one already made.
    if (const auto existing =
            backend.store().firstWhere(kBillInvoices, QStringLiteral("ticket_id"), ticketId)) {
        // The same status as for a new invoice, so a repeated request looks no different. The
        // customer's details in this second request are ignored: the invoice keeps those it was
        // made with.
        return reply::json(QJsonObject{{QStringLiteral("id"), existing->value(QStringLiteral("id"))}}, 201);
    }
    QList<FieldError> errors;
    // Built in memory while the body is being checked; nothing is stored until the errors are
    // known to be none. The total is copied from the ticket, and the PDF reads that copy.
    QJsonObject row{
        {QStringLiteral("id"), DemoStore::newId(QStringLiteral("facture"))},
        {QStringLiteral("ticket_id"), ticketId},
        {QStringLiteral("resto_id"), call.who.restoId},
        {QStringLiteral("numero_ticket_addition"), ticket->value(QStringLiteral("numero_ticket_addition"))},
        {QStringLiteral("total_ttc"), ticket->value(QStringLiteral("total_ttc"))},
        {QStringLiteral("date_emission"), area::isoTime(backend.now())}};
    // All the fields are gone through before answering, so several overlong texts are reported
    // together. An absent one is stored as empty text and not refused.
    for (const char* key :
         {"client_nom", "client_adresse", "client_cp", "client_ville", "client_tva_intra", "client_siret"}) {
        const QString text = billText(body, key).trimmed();
        // Measured after trimming: 200 characters pass, 201 are refused, and spaces around the
        // text do not count.
        if (text.size() > 200) {
            errors.append({QLatin1StringView(key), QStringLiteral("Texte trop long.")});
        }
        row.insert(QLatin1StringView(key), text);
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    // The number is asked for only once the body is accepted, so a refused request takes none from
    // the series. The local date is used, as for the refunds, so the day changes at local
    // midnight.
    row.insert(QStringLiteral("numero"), invoice_series::prochainNumero(backend.store(), call.who.restoId,
                                                                        invoice_series::Serie::FactureDeVente,
                                                                        backend.now().toLocalTime().date()));
    const QJsonObject stored = backend.store().insert(kBillInvoices, row);
    return reply::json(QJsonObject{{QStringLiteral("id"), stored.value(QStringLiteral("id"))}}, 201);
}

// The invoice's PDF: its number, its customer and the ticket's total, drawn as text (whatever the
// customer's name holds, it is a name on the page).
QByteArray invoicePdf(const QJsonObject& invoice) {
    // The stored total is a JSON number; two decimals and a comma make 12.5 read "12,50 €".
    const QString total =
        QString::number(invoice.value(QStringLiteral("total_ttc")).toDouble(), 'f', 2).replace(u'.', u',') +
        QStringLiteral(" €");
    // The page is drawn from the invoice's own row and the ticket is not read again. Trimming the
    // postcode and town leaves an empty line, not a lone space, when both are missing.
    return area::textPdf(
        QStringLiteral("Facture ") + billText(invoice, "numero"),
        {billText(invoice, "client_nom"), billText(invoice, "client_adresse"),
         QString(billText(invoice, "client_cp") + u' ' + billText(invoice, "client_ville")).trimmed(),
         QString(), QStringLiteral("Ticket ") + billText(invoice, "numero_ticket_addition"),
         QStringLiteral("Total TTC\t") + total});
}

local_http::HttpAnswer invoicePdfOf(DemoBackend& backend, const DemoCall& call) {
    // Another restaurant's invoice and an unknown id get the same answer, so an id reveals nothing
    // about other restaurants.
    const std::optional<QJsonObject> invoice = backend.store().find(kBillInvoices, call.arg(0));
    if (!invoice || billText(*invoice, "resto_id") != call.who.restoId) {
        return reply::notFound(QStringLiteral("Facture introuvable."));
    }
    // The PDF is made anew at each request and sent as base64 text, since raw bytes cannot go into
    // a JSON answer. The file takes its name from the invoice's number.
    return reply::json(QJsonObject{
        {QStringLiteral("facture_id"), invoice->value(QStringLiteral("id"))},
        {QStringLiteral("filename"), QString(billText(*invoice, "numero") + QStringLiteral(".pdf"))},
        {QStringLiteral("pdf_base64"), QString::fromLatin1(invoicePdf(*invoice).toBase64())}});
}

}  // namespace

// First turns the relative dates of the seed's payments into instants, then registers the routes,
// so that no request can meet a payment still without its date.
void addBillsArea(DemoBackend& backend) {
    // The seed's payments on the open bills are dated in minutes before the demo starts, as the
    // orders they pay.
    for (QJsonObject paiement : backend.store().rows(QStringLiteral("paiements"))) {
        // Payments that already carry an instant are left alone, and so is their ticket number.
        if (paiement.contains(QStringLiteral("minutes_ago"))) {
            // take reads the offset and removes it in one go, before insert runs, so the row does
            // not keep both and a second pass would not date it again.
            paiement.insert(
                QStringLiteral("created_at"),
                area::isoMinutesBeforeStart(backend, paiement.take(QStringLiteral("minutes_ago"))));
            // A sale of today: its bill ticket is numbered once the year before it is lived.
            paiement.insert(QStringLiteral("_ticket_to_number"), true);
            // The loop works on a copy, so without this the date and the mark would be lost, and
            // numberTodaysSeedSales, which looks for the mark, would find no sale to number.
            backend.store().replace(QStringLiteral("paiements"), paiement);
        }
    }
    // The routes run long after this function has returned, so they hold a pointer to the backend,
    // which must live as long as they do.
    DemoBackend* b = &backend;
    // Adapts plain functions to routes: the backend and the handler are captured by value, and all
    // the routes below get the same access, Access::Person. A route that needs another one cannot
    // be registered through it.
    const auto on = [b](const char* method, const char* path,
                        local_http::HttpAnswer (*handler)(DemoBackend&, const DemoCall&)) {
        b->route(method, QString::fromLatin1(path), Access::Person,
                 [b, handler](const DemoCall& call) { return handler(*b, call); });
    };
    // The "{}" in a path is what its handler reads as call.arg(0), while the two bill views take
    // the order from the query's "commande_id". A handler added here has to check for itself that
    // the row belongs to the caller's restaurant, as these do.
    on("GET", "/contenir/bill-overview/", billOverview);
    on("GET", "/contenir/shared-addition-details/", linesForRemise);
    on("POST", "/remises/", createRemise);
    on("GET", "/remises/by-commande/{}", remisesOfOrder);
    on("GET", "/ticket-addition/{}/", ticketDetail);
    on("POST", "/remboursements/", createRefund);
    on("POST", "/factures-vente/", createInvoice);
    on("GET", "/factures-vente/pdf/{}", invoicePdfOf);
}

}  // namespace tavik::demo
