// The guests' bill and its online payment: the bill of their table, a payment session on the
// demo's own stand-in of the card provider's hosted page ("Payer", "Annuler"), which sends the
// browser back with the outcome to the guest's page (the web program) or to the desktop
// application's loopback address; the receipts of the
// payments and the invoice of a paid order with its PDF. A restaurant without a card-payment
// account refuses the payment.

#include "areas/amount_checks.h"
#include "areas/area_support.h"
#include "areas/bill_rows.h"
#include "areas/client_web_requests.h"
#include "areas/demo_areas.h"
#include "areas/facturx_document.h"
#include "areas/facturx_rows.h"
#include "areas/hosted_page_return.h"
#include "areas/invoice_series.h"
#include "areas/receipt_rows.h"

#include <QJsonArray>
#include <QMap>
#include <QUrlQuery>

#include <cmath>

namespace tavik::demo {

using namespace Qt::StringLiterals;

namespace {

const QString kGuestBillOrders = u"commandes"_s;
const QString kGuestBillClients = u"clients"_s;
const QString kGuestBillLinesTable = u"contenir"_s;
const QString kGuestBillRestos = u"client_web_restos"_s;
// A reference to the shared name and not a second string, so the guest's page writes its sessions
// in the very table that the other bill code names, and nothing is copied while static objects are
// being set up.
const QString& kGuestBillCheckouts = bill_rows::kHostedCheckouts;
const QString kGuestBillReceipts = u"client_web_receipts"_s;
const QString kGuestBillInvoices = u"client_web_invoices"_s;

// A field that is missing or is not text reads as an empty string, so the comparisons below need
// no separate test for absence. Numbers also come out empty: amounts and order numbers are read by
// other means.
QString guestBillText(const QJsonObject& row, const char* key) {
    return row.value(QLatin1StringView(key)).toString();
}

// What a guest owes for a line, in euros: 12.00 with a reduction of 2.50 gives 9.50. The payment,
// the receipt and the invoice use this same function, which keeps their amounts in step.
double guestBillDue(const QJsonObject& line) {
    return line.value("montant_ttc"_L1).toDouble() - line.value("remise"_L1).toDouble();
}

// The title is escaped here but the content goes in as markup, so a caller must escape whatever
// text it places there.
local_http::HttpAnswer guestBillHtml(int status, const QString& title, const QString& content) {
    local_http::HttpAnswer answer;
    answer.status = status;
    answer.body =
        (u"<!doctype html><html lang=\"fr\"><head><meta charset=\"utf-8\"><title>"_s + title.toHtmlEscaped() +
         u"</title></head><body style=\"font-family:sans-serif;max-width:420px;margin:48px auto\">"_s +
         content + u"</body></html>"_s)
            .toUtf8();
    answer.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/html; charset=utf-8")));
    return answer;
}

// The client and the order it belongs to, or the refusal.
std::variant<std::pair<QJsonObject, QJsonObject>, local_http::HttpAnswer> guestBillGuest(
    DemoBackend& backend, const QString& clientId, const QString& commandeId) {
    // The checks go from the client to the order to the link between them. An unknown id gives
    // 404; a client who exists but is now attached to another order gives 403, which tells the
    // guest that the session at this table is over. Callers receive copies of both rows.
    const std::optional<QJsonObject> client = backend.store().find(kGuestBillClients, clientId);
    if (!client) {
        return reply::notFound(u"Client introuvable."_s);
    }
    const std::optional<QJsonObject> order = backend.store().find(kGuestBillOrders, commandeId);
    if (!order) {
        return reply::notFound(u"Commande introuvable."_s);
    }
    if (guestBillText(*client, "id_commande") != commandeId) {
        return reply::error(403, u"Cette session n'appartient plus à cette table."_s);
    }
    return std::make_pair(*client, *order);
}

local_http::HttpAnswer guestBillOfTable(DemoBackend& backend, const DemoCall& call) {
    // This comes before the guest's checks: the staff's request shares the path and must be handed
    // on instead of being refused for want of a valid guest.
    if (call.query(u"for_remise"_s) == u"true") {
        return reply::passOn();
    }
    auto guest = guestBillGuest(backend, call.query(u"client_id"_s), call.query(u"commande_id"_s));
    if (auto* refused = std::get_if<local_http::HttpAnswer>(&guest)) {
        return *refused;
    }
    if (auto refused = refuseForeignGuestIds(
            backend, {.tableId = call.query(u"id_table"_s), .orderId = call.query(u"commande_id"_s)})) {
        return *refused;
    }
    return reply::json(clientWebBillOf(backend, std::get<0>(guest).second));
}

local_http::HttpAnswer guestBillPay(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    auto guest =
        guestBillGuest(backend, guestBillText(body, "client_id"), guestBillText(body, "commande_id"));
    if (auto* refused = std::get_if<local_http::HttpAnswer>(&guest)) {
        return *refused;
    }
    // A payment of no line is no payment: said so by its own code, before anything is opened.
    if (body.value("line_ids"_L1).toArray().isEmpty()) {
        return reply::error(422, u"Aucun article à payer."_s, u"PAYMENT_NO_LINES"_s);
    }
    const QJsonObject order = std::get<0>(guest).second;
    // An order that is no longer open answers like one that does not exist, so nothing can be paid
    // on a closed bill.
    if (guestBillText(order, "statut_commande") != u"OUVERTE") {
        return reply::notFound(u"Commande introuvable."_s);
    }
    const std::optional<QJsonObject> resto =
        backend.store().find(kGuestBillRestos, guestBillText(order, "id_resto"));
    // Without a row for the restaurant the payment is refused, while a row that lacks the flag
    // counts as ready, the flag's default being true.
    if (!resto || !resto->value("stripe_ready"_L1).toBool(true)) {
        return reply::error(409, u"Paiement en ligne non configuré."_s, u"STRIPE_NOT_READY"_s);
    }
    const QJsonArray ids = body.value("line_ids"_L1).toArray();
    // A tip as the route table's reader read it, capped below.
    const double tip = double(call.amount(u"pourboire_montant"_s).value_or(0)) / 100.0;
    QStringList lineIds;
    for (const QJsonValue& id : ids) {
        lineIds.append(id.toString());
    }
    if (auto refused =
            refuseForeignGuestIds(backend, {.orderId = guestBillText(order, "id"), .lineIds = lineIds})) {
        return *refused;
    }
    // The sum is made from the stored lines, so the request chooses which lines to pay but not
    // their price. A single line that is unknown, of another order, paid or held refuses the whole
    // payment, and nothing has been written by then.
    double due = 0;
    for (const QJsonValue& id : ids) {
        const std::optional<QJsonObject> line = backend.store().find(kGuestBillLinesTable, id.toString());
        if (!line || guestBillText(*line, "id_commande") != guestBillText(order, "id")) {
            return reply::notFound(u"Article introuvable."_s);
        }
        // Paid, or being paid at the till or on another hosted page: one payment per line.
        if (line->value("paye"_L1).toBool() || bill_rows::lineHeld(backend, *line)) {
            return reply::error(409, u"Article déjà payé."_s, u"LINE_ALREADY_PAID"_s);
        }
        due += guestBillDue(*line);
    }
    // Compared in whole cents, as sums of doubles can differ far behind the decimal point. For
    // 18.40 due, a tip of 18.40 passes and one of 18.41 is refused.
    if (std::llround(tip * 100) > std::llround(due * 100)) {
        return reply::invalid(
            {{u"pourboire_montant"_s, u"Le pourboire ne peut pas dépasser le montant payé."_s}});
    }
    // Opening the page pays nothing: the row keeps the lines, the tip, the total and the return
    // address for the visit that follows. The later steps read them from here and not from the
    // browser, so the amount shown is the one fixed now. The hold has an end, so that a page left
    // open does not keep its lines for ever.
    const QJsonObject checkout = backend.store().insert(
        kGuestBillCheckouts,
        QJsonObject{{u"id"_s, DemoStore::newId(u"cs_bill"_s)},
                    {u"client_id"_s, body.value("client_id"_L1)},
                    {u"commande_id"_s, body.value("commande_id"_L1)},
                    {u"line_ids"_s, ids},
                    {u"tip"_s, tip},
                    {u"amount"_s, due + tip},
                    {u"conditions_version_id"_s, body.value("conditions_version_id"_L1)},
                    {u"return_url"_s, area::hostedPageReturnUrl(backend, guestBillText(body, "return_url"))},
                    {u"held_until"_s, area::isoTime(backend.now().addSecs(bill_rows::kHostedHoldSeconds))},
                    {u"status"_s, u"OPEN"_s}});
    // The stored amount is in euros but the answer's is in cents: 18.40 due with a tip of 2.00 is
    // stored as 20.40 and answered as 2040.
    return reply::json(QJsonObject{
        {u"checkout_url"_s,
         QString(backend.baseUrl().toString() + u"/demo-bill-checkout/"_s + guestBillText(checkout, "id"))},
        {u"payment_session_id"_s, checkout.value("id"_L1)},
        {u"amount"_s, qint64(std::llround((due + tip) * 100))},
        {u"currency"_s, u"eur"_s}});
}

local_http::HttpAnswer guestBillCancelPayment(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    std::optional<QJsonObject> checkout =
        backend.store().find(kGuestBillCheckouts, guestBillText(body, "payment_session_id"));
    // A session of another client gets the same answer as one that does not exist.
    if (!checkout || guestBillText(*checkout, "client_id") != guestBillText(body, "client_id")) {
        return reply::notFound(u"Session de paiement introuvable."_s);
    }
    // Cancelling touches an open session alone. One already paid stays PAID, and the answer gives
    // the status really held, so a cancellation that comes too late learns that the payment went
    // through. Asking twice changes nothing more.
    if (guestBillText(*checkout, "status") == u"OPEN") {
        checkout->insert(u"status"_s, u"CANCELLED"_s);
        backend.store().replace(kGuestBillCheckouts, *checkout);
    }
    return reply::json(QJsonObject{{u"status"_s, checkout->value("status"_L1)}});
}

// The receipt of a paid share, as the guest's receipts list reads it.
QJsonObject guestBillReceiptOf(DemoBackend& backend, const QJsonObject& checkout, const QJsonObject& order,
                               const QList<QJsonObject>& lines) {
    const std::optional<QJsonObject> resto =
        backend.store().find(kGuestBillRestos, guestBillText(order, "id_resto"));
    // Two sums run side by side, before and after reductions. Lines of 12.00 less 2.50 and of 8.00
    // give 20.00 before, 17.50 to pay and 2.50 of reduction.
    QJsonArray items;
    double ttc = 0;
    double before = 0;
    for (const QJsonObject& line : lines) {
        const double due = guestBillDue(line);
        ttc += due;
        before += line.value("montant_ttc"_L1).toDouble();
        // Each row of the order's lines stands for one unit, hence the quantity of 1 and a unit
        // price equal to the total.
        items.append(QJsonObject{{u"produit_nom"_s, line.value("designation"_L1)},
                                 {u"quantite"_s, 1},
                                 {u"unit_price_ttc"_s, due},
                                 {u"prix_total"_s, due},
                                 {u"taux_tva"_s, receipt_rows::vatRateOf(backend, line)}});
    }
    // The tip goes to the staff, not into the sale: the receipt's totals are the lines' (VAT
    // included), each line at its product's rate as the till's receipt has it; the tip stands apart.
    const receipt_rows::VatSummary vat = receipt_rows::vatSummaryOf(backend, lines, guestBillDue);
    // The restaurant's details are copied into the receipt, so it reads the same if they change
    // later; without a row the name falls back to a fixed one and the others to empty text. The
    // reduction is reported wholly as the lines' own, the order's part being 0.
    return QJsonObject{{u"id"_s, DemoStore::newId(u"ticket_cw"_s)},
                       {u"numero_commande"_s, QString::number(order.value("numero_commande"_L1).toInt())},
                       {u"date_edition"_s, area::isoTime(backend.now())},
                       {u"resto_nom"_s, resto ? resto->value("nom"_L1).toString(u"Bistrot des Halles"_s)
                                              : u"Bistrot des Halles"_s},
                       {u"resto_adresse"_s, resto ? resto->value("adresse"_L1).toString() : QString()},
                       {u"resto_siret"_s, resto ? resto->value("siret"_L1).toString() : QString()},
                       {u"resto_telephone"_s, resto ? resto->value("telephone"_L1).toString() : QString()},
                       {u"table_numero"_s, QString::number(order.value("num_table"_L1).toInt())},
                       {u"items"_s, items},
                       {u"tva_summary"_s, vat.rows},
                       {u"total_before_remise"_s, before},
                       {u"total_ttc"_s, ttc},
                       {u"total_ht"_s, vat.ht},
                       {u"total_tva"_s, vat.tva},
                       {u"remise_totale"_s, before - ttc},
                       {u"remise_ligne_totale"_s, before - ttc},
                       {u"remise_commande_totale"_s, 0.0},
                       {u"commande_id"_s, order.value("id"_L1)},
                       {u"client_id"_s, checkout.value("client_id"_L1)},
                       // Charged with the share, outside the sale and its VAT.
                       {u"pourboire"_s, checkout.value("tip"_L1).toDouble()}};
}

// The payment of a share paid online, beside the till's: the restaurant's day (its bill tickets,
// books and dashboard) holds it as the card provider's ticket, with the tip the guest added. No
// cashier took it and no register holds it.
void recordGuestPayment(DemoBackend& backend, const QJsonObject& checkout, const QJsonObject& order) {
    const QString restoId = guestBillText(order, "id_resto");
    // The paid amounts are read again from the store, not from the lines the caller loaded
    // earlier. guestBillCheckoutDone therefore settles the lines first and calls this afterwards.
    double paid = 0;
    const QJsonArray lineIds = checkout.value("line_ids"_L1).toArray();
    for (const QJsonValue& id : lineIds) {
        if (const std::optional<QJsonObject> line =
                backend.store().find(kGuestBillLinesTable, id.toString())) {
            paid += line->value("montant_paye"_L1).toDouble();
        }
    }
    // The amount is rounded to the cent, since adding doubles such as 0.1 and 0.2 leaves a tail.
    // The tip has its own field and is not part of it. The ticket's number belongs to the local
    // day, which can differ from the UTC one around midnight.
    const QJsonObject paiement = backend.store().insert(
        u"paiements"_s,
        QJsonObject{{u"id"_s, DemoStore::newId(u"pay"_s)},
                    {u"id_resto"_s, restoId},
                    {u"id_commande"_s, order.value("id"_L1)},
                    {u"payment_session_id"_s, QJsonValue::Null},
                    {u"line_ids"_s, lineIds},
                    {u"type_paiement"_s, u"STRIPE"_s},
                    {u"montant"_s, std::round(paid * 100.0) / 100.0},
                    {u"pourboire_montant"_s, checkout.value("tip"_L1).toDouble()},
                    {u"id_device"_s, QJsonValue::Null},
                    {u"id_user"_s, QJsonValue::Null},
                    {u"idempotency_key"_s, checkout.value("id"_L1)},
                    {u"numero_ticket_addition"_s,
                     bill_rows::nextTicketNumber(backend, restoId, backend.now().toLocalTime().date())},
                    {u"created_at"_s, area::isoTime(backend.now())}});
    // The lines can be tied to the payment only now, as its id is made by the insertion above.
    for (const QJsonValue& id : lineIds) {
        backend.store().merge(kGuestBillLinesTable, id.toString(),
                              QJsonObject{{u"id_paiement"_s, paiement.value("id"_L1)}});
    }
}

// Whether a line of the hosted page was paid, or is being paid, through another channel since the
// page was opened (the till, another page): the page then takes nothing.
bool guestBillLinesTaken(DemoBackend& backend, const QJsonObject& checkout) {
    // The session's own id is handed to the hold check because its row names these same lines:
    // without it the page would find its own hold and refuse itself. A line that has gone from the
    // store counts as taken.
    for (const QJsonValue& id : checkout.value("line_ids"_L1).toArray()) {
        const std::optional<QJsonObject> line = backend.store().find(kGuestBillLinesTable, id.toString());
        if (!line || line->value("paye"_L1).toBool() ||
            bill_rows::lineHeld(backend, *line, guestBillText(checkout, "id"))) {
            return true;
        }
    }
    return false;
}

local_http::HttpAnswer guestBillAlreadyPaid() {
    return guestBillHtml(409, u"Article déjà payé"_s,
                         u"<h1>Article déjà payé.</h1><p>Rien n'a été débité. Vous pouvez revenir à "
                         u"l'application.</p>"_s);
}

local_http::HttpAnswer guestBillCheckoutPage(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> checkout = backend.store().find(kGuestBillCheckouts, call.arg(0));
    if (!checkout) {
        return guestBillHtml(404, u"Introuvable"_s, u"<p>Cette session de paiement n'existe pas.</p>"_s);
    }
    // A session that is over shows its outcome and offers no buttons, so going back in the browser
    // does not bring the payment page up again.
    if (guestBillText(*checkout, "status") != u"OPEN") {
        return area::hostedPageDone(guestBillText(*checkout, "return_url"), u"payment_status"_s,
                                    guestBillText(*checkout, "status") == u"PAID", u"Ce paiement"_s);
    }
    // Showing the page changes nothing in the store: the session stays open here even when a line
    // is taken. It is closed by guestBillCheckoutDone.
    if (guestBillLinesTaken(backend, *checkout)) {
        return guestBillAlreadyPaid();
    }
    // Two decimals with a French comma: 20.4 is shown as "20,40".
    const QString amount =
        QString::number(checkout->value("amount"_L1).toDouble(), 'f', 2).replace(u'.', u',');
    const QString base = u"/api/demo-bill-checkout/"_s + call.arg(0);
    // Only the body of this answer is used; hostedPageOpen builds the one that is sent. The two
    // choices are plain links, which is why their routes are registered as GET.
    local_http::HttpAnswer page = guestBillHtml(
        200, u"Paiement de démonstration"_s,
        u"<h1>Paiement de démonstration</h1><p>Addition : "_s + amount + u" €</p><p><a href=\""_s + base +
            u"/pay\">Payer</a> &nbsp; <a href=\""_s + base + u"/cancel\">Annuler</a></p>"_s);
    return area::hostedPageOpen(QString::fromUtf8(page.body));
}

// "Payer" or "Annuler" on the hosted page: the lines are paid and a receipt kept, then the
// browser goes back to the return address with the outcome.
local_http::HttpAnswer guestBillCheckoutDone(DemoBackend& backend, const DemoCall& call, bool paid) {
    std::optional<QJsonObject> checkout = backend.store().find(kGuestBillCheckouts, call.arg(0));
    if (!checkout) {
        return guestBillHtml(404, u"Introuvable"_s, u"<p>Cette session de paiement n'existe pas.</p>"_s);
    }
    // The lines are settled and a payment recorded only while the session is open. Loading the
    // "pay" address again finds it PAID and goes straight to the return, so the guest is not
    // charged a second time.
    if (guestBillText(*checkout, "status") == u"OPEN") {
        const std::optional<QJsonObject> order =
            backend.store().find(kGuestBillOrders, guestBillText(*checkout, "commande_id"));
        // Checked again here, though the page checked it when shown: the till may have taken a
        // line while the guest was reading. A cancellation needs no such check, as it takes
        // nothing.
        if (paid && order && guestBillLinesTaken(backend, *checkout)) {
            // Another channel took a line first: this page charges nothing and is over.
            checkout->insert(u"status"_s, u"CANCELLED"_s);
            backend.store().replace(kGuestBillCheckouts, *checkout);
            return guestBillAlreadyPaid();
        }
        if (paid && order) {
            QList<QJsonObject> lines;
            // The check just above found every line present, so this list covers the whole
            // session.
            for (const QJsonValue& id : checkout->value("line_ids"_L1).toArray()) {
                if (std::optional<QJsonObject> line =
                        backend.store().find(kGuestBillLinesTable, id.toString())) {
                    lines.append(*line);
                }
            }
            // The order of the three calls counts: the lines are settled, then the payment adds up
            // what they now hold as paid, then the receipt is kept for the guest's list.
            clientWebSettlePaidLines(backend, *order, lines);
            recordGuestPayment(backend, *checkout, *order);
            backend.store().insert(kGuestBillReceipts, guestBillReceiptOf(backend, *checkout, *order, lines));
        }
        // Leaving OPEN is what ends the session: the page stops offering its buttons and the block
        // above is skipped from then on.
        checkout->insert(u"status"_s, paid ? u"PAID"_s : u"CANCELLED"_s);
        backend.store().replace(kGuestBillCheckouts, *checkout);
    }
    // The browser goes back by a redirection when the stored address allows one; otherwise a plain
    // closing page is shown.
    if (std::optional<local_http::HttpAnswer> back =
            area::redirectToReturn(guestBillText(*checkout, "return_url"), u"payment_status"_s, paid)) {
        return *back;
    }
    return guestBillHtml(200, u"Terminé"_s, u"<p>Vous pouvez revenir à l'application.</p>"_s);
}

local_http::HttpAnswer guestBillMyTickets(DemoBackend& backend, const DemoCall& call) {
    QJsonArray out;
    // Takes a list because one device may have held several client ids. Receipts come in the order
    // of the ids asked, an unknown id adds nothing, and an empty or missing list gives an empty
    // array.
    const QJsonArray ids = call.body().value("client_ids"_L1).toArray();
    for (const QJsonValue& id : ids) {
        for (const QJsonObject& receipt : backend.store().where(kGuestBillReceipts, u"client_id"_s, id)) {
            out.append(receipt);
        }
    }
    return reply::json(out);
}

local_http::HttpAnswer guestBillCreateInvoice(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    QList<FieldError> errors;
    // The name and the full postal address are required because guestBillInvoiceDocument prints
    // them as the buyer's. The missing ones are reported together.
    for (const char* field : {"client_nom", "client_adresse", "client_cp", "client_ville"}) {
        area::requireText(body, QString::fromLatin1(field), errors);
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    auto guest =
        guestBillGuest(backend, guestBillText(body, "client_id"), guestBillText(body, "commande_id"));
    if (auto* refused = std::get_if<local_http::HttpAnswer>(&guest)) {
        return *refused;
    }
    // One invoice per customer and order: asking again gives the one already made.
    for (const QJsonObject& invoice :
         backend.store().where(kGuestBillInvoices, u"client_id"_s, body.value("client_id"_L1))) {
        if (guestBillText(invoice, "commande_id") == guestBillText(body, "commande_id")) {
            return reply::json(QJsonObject{{u"id"_s, invoice.value("id"_L1)}}, 201);
        }
    }
    // In the restaurant's series of sale invoices, beside those the staff make at the table, dated
    // the day it is asked.
    const QString restoId = guestBillText(std::get<0>(guest).second, "id_resto");
    // The row starts as the body, which keeps the buyer's address, client_id and commande_id for
    // the PDF. The id, restaurant, date and number are inserted afterwards, so they overwrite any
    // value the request carried under those keys. Whether something was paid is checked later, by
    // guestBillInvoicePdf.
    QJsonObject invoice = body;
    invoice.insert(u"id"_s, DemoStore::newId(u"facture_cw"_s));
    invoice.insert(u"id_resto"_s, restoId);
    invoice.insert(u"date_emission"_s, area::isoTime(backend.now()));
    invoice.insert(u"numero"_s, invoice_series::prochainNumero(backend.store(), restoId,
                                                               invoice_series::Serie::FactureDeVente,
                                                               backend.now().toLocalTime().date()));
    backend.store().insert(kGuestBillInvoices, invoice);
    return reply::json(QJsonObject{{u"id"_s, invoice.value("id"_L1)}}, 201);
}

// The invoice of a guest's paid lines as a Factur-X PDF: the restaurant sells, the guest buys at
// the address they gave, each line at its price paid and its product's rate; paid already.
QByteArray guestBillInvoiceDocument(DemoBackend& backend, const QJsonObject& invoiceRow,
                                    const QJsonObject& order, const QList<QJsonObject>& paid) {
    facturx::Invoice invoice;
    invoice.number = guestBillText(invoiceRow, "numero");
    // Dated the day it was made, whenever it is downloaded again.
    const QDateTime made =
        QDateTime::fromString(guestBillText(invoiceRow, "date_emission"), Qt::ISODateWithMs);
    // The local day of the stored date, so that an invoice made just after midnight does not bear
    // the day before. Today stands in if the date cannot be read.
    invoice.issued = (made.isValid() ? made : backend.now()).toLocalTime().date();
    invoice.due = invoice.issued;
    invoice.seller = facturx_rows::restaurantParty(backend, guestBillText(order, "id_resto"));
    invoice.buyer.name = guestBillText(invoiceRow, "client_nom");
    invoice.buyer.street = guestBillText(invoiceRow, "client_adresse");
    invoice.buyer.postcode = guestBillText(invoiceRow, "client_cp");
    invoice.buyer.city = guestBillText(invoiceRow, "client_ville");
    const receipt_rows::VatSummary vat = receipt_rows::vatSummaryOf(backend, paid, guestBillDue);
    // Each rate's base is shared over its lines, the last one taking the rounding's cent, so that
    // the lines add up to the bases as an e-invoice requires.
    QMap<int, qint64> baseLeft;
    QMap<int, qsizetype> lastLine;
    for (const QJsonValue& row : vat.rows) {
        invoice.taxes.append(facturx::Tax{row[u"taux"_s].toDouble(), row[u"total_ht"_s].toDouble(),
                                          row[u"total_tva"_s].toDouble()});
        baseLeft.insert(qRound(row[u"taux"_s].toDouble() * 10.0),
                        qRound64(row[u"total_ht"_s].toDouble() * 100.0));
    }
    for (const QJsonObject& line : paid) {
        const double rate = receipt_rows::vatRateOf(backend, line);
        // Price before tax in cents, rounded line by line. Three lines of 1.00 at 20 % give 83
        // each, 249 together, where a base of 2.50 holds 250: one cent is left over. Three of 0.50
        // give 42 each, 126 for a base of 125: one cent too many.
        const qint64 ht = qRound64(guestBillDue(line) * 100.0 / (1.0 + rate / 100.0));
        // The rates met here have to be those of the summary. One missing from it would start at
        // 0, and the correction below would then take the whole base off its last line.
        baseLeft[qRound(rate * 10.0)] -= ht;
        // Each insertion replaces the one before, so the last line of the rate remains. An index
        // is kept and not a pointer, since appending may move the list's contents.
        lastLine.insert(qRound(rate * 10.0), invoice.lines.size());
        invoice.lines.append(
            facturx::Line{guestBillText(line, "designation"), 1, ht / 100.0, rate, ht / 100.0});
    }
    for (const auto& [rate, left] : baseLeft.asKeyValueRange()) {
        if (lastLine.contains(rate)) {
            facturx::Line& last = invoice.lines[lastLine.value(rate)];
            // The remainder, positive or negative, goes to the last line of its rate: 83 becomes
            // 84 in the first example and 42 becomes 41 in the second. The quantity being 1, the
            // unit price has to follow the amount.
            last.amount = std::round(last.amount * 100.0 + double(left)) / 100.0;
            last.unitPrice = last.amount;
        }
    }
    invoice.totalBeforeTax = vat.ht;
    invoice.totalTax = vat.tva;
    // The total is built from the two rounded sums and not from the lines' prices, so that base
    // and tax add up to it exactly. The same figure as prepaid leaves nothing to pay.
    invoice.totalWithTax = std::round((vat.ht + vat.tva) * 100.0) / 100.0;
    invoice.prepaid = invoice.totalWithTax;
    return facturx::pdf(invoice, backend.now().toLocalTime());
}

local_http::HttpAnswer guestBillInvoicePdf(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> invoice = backend.store().find(kGuestBillInvoices, call.arg(0));
    // The invoice's id alone is not enough: the client id has to match too, and a mismatch answers
    // as if the invoice did not exist.
    if (!invoice || guestBillText(*invoice, "client_id") != call.query(u"client_id"_s)) {
        return reply::notFound(u"Facture introuvable."_s);
    }
    // An address made of blanks counts as missing.
    if (call.query(u"send_by_email"_s) == u"true" && call.query(u"email_receiver"_s).trimmed().isEmpty()) {
        return reply::invalid({{u"email_receiver"_s, u"Ce champ est requis."_s}});
    }
    const std::optional<QJsonObject> order =
        backend.store().find(kGuestBillOrders, guestBillText(*invoice, "commande_id"));
    QList<QJsonObject> paid;
    // The lines are gathered at each download: those of the order that are paid and whose payer is
    // this client. Shares paid by other guests at the table stay out, and a line this guest pays
    // after asking for the invoice will be in the next PDF.
    for (const QJsonObject& line :
         backend.store().where(kGuestBillLinesTable, u"id_commande"_s, invoice->value("commande_id"_L1))) {
        if (line.value("paye"_L1).toBool() &&
            guestBillText(line, "id_client_payeur") == guestBillText(*invoice, "client_id")) {
            paid.append(line);
        }
    }
    if (!order || paid.isEmpty()) {
        return reply::error(409, u"Aucun article payé à facturer."_s, u"FACTURE_SANS_PAIEMENT"_s);
    }
    const QString numero = guestBillText(*invoice, "numero");
    // The document is made again for each call, while its number and date come from the stored row
    // and so stay the same.
    return reply::json(QJsonObject{
        {u"facture_id"_s, invoice->value("id"_L1)},
        {u"filename"_s, QString(numero + u".pdf"_s)},
        {u"pdf_base64"_s,
         QString::fromLatin1(guestBillInvoiceDocument(backend, *invoice, *order, paid).toBase64())}});
}

}  // namespace

void addClientBillArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    // The wrapper captures this function's frame by reference, but the routes outlive it. Each
    // route therefore copies the backend's pointer and the handler. Access is public as guests
    // have no account, so the handlers themselves check the ids they are given where a bill, a
    // payment or an invoice is concerned.
    const auto on = [&](const char* method, const QString& path,
                        std::function<local_http::HttpAnswer(DemoBackend&, const DemoCall&)> handler) {
        backend.route(method, path, Access::Public,
                      [b, handler](const DemoCall& call) { return handler(*b, call); });
    };
    // Before the staff's bill, which shares its path (with "for_remise" true).
    on("GET", u"/contenir/shared-addition-details/"_s, guestBillOfTable);
    on("POST", u"/customer-payment/pay"_s, guestBillPay);
    on("POST", u"/customer-payment/cancel-payment"_s, guestBillCancelPayment);
    on("POST", u"/customer-payment/my-tickets"_s, guestBillMyTickets);
    on("POST", u"/customer-payment/invoice"_s, guestBillCreateInvoice);
    on("GET", u"/customer-payment/invoice/pdf/{}"_s, guestBillInvoicePdf);
    on("GET", u"/demo-bill-checkout/{}"_s, guestBillCheckoutPage);
    // Both buttons lead to the same handler and differ by the last argument alone. The lambdas are
    // there to fix it, since a route's handler takes just the backend and the call.
    on("GET", u"/demo-bill-checkout/{}/pay"_s,
       [](DemoBackend& d, const DemoCall& c) { return guestBillCheckoutDone(d, c, true); });
    on("GET", u"/demo-bill-checkout/{}/cancel"_s,
       [](DemoBackend& d, const DemoCall& c) { return guestBillCheckoutDone(d, c, false); });
}

}  // namespace tavik::demo
