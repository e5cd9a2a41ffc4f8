// Taking payments at the till: payment sessions that lock the lines being paid for a while, the
// payments recorded in them once per idempotency key, Tap to Pay intents, and the print payloads
// of the receipt and of the cash drawer for the terminal's own printer.

#include "areas/amount_checks.h"
#include "areas/area_support.h"
#include "areas/bill_rows.h"
#include "areas/caisse_rows.h"
#include "areas/clients_pro_rows.h"
#include "areas/demo_areas.h"
#include "areas/kitchen_runs.h"
#include "areas/pos_rows.h"
#include "areas/receipt_printing.h"
#include "areas/receipt_rows.h"
#include "backend/demo_secrets.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace tavik::demo {

namespace {

// These collections are the state the routes below share. A payment session is inserted as ACTIVE
// and leaves that status as PAID (recordPayment) or CANCELLED (cancelSession). The "paiements"
// rows carry the idempotency key that the payment routes look up before they write, while intents
// and offline sales also keep the whole answer they gave, so a resend gets it back word for word.
const QString kPaymentSessions = QStringLiteral("payment_sessions");
const QString kPaiements = QStringLiteral("paiements");
const QString kPaymentIntents = QStringLiteral("payment_intents");
const QString kPaidCommandes = QStringLiteral("commandes");
const QString kPaidContenir = QStringLiteral("contenir");
const QString kOfflineSales = QStringLiteral("offline_encaissements");

// Gives an empty string when the field is missing, null or not a string, a number included. The
// ownership checks and status tests below rely on this: a row without the field simply fails to
// match. The key must be Latin-1 text.
QString payText(const QJsonObject& row, const char* key) {
    return row.value(QLatin1StringView(key)).toString();
}

// An active session whose lock has not run out.
bool isLocking(const DemoBackend& backend, const QJsonObject& session) {
    // Expiry is a comparison made at each read: nothing here rewrites the status when the time
    // runs out, so a stored ACTIVE alone doesn't prove a lock. The comparison is strict, so a
    // session whose locked_until equals the current instant no longer locks.
    return payText(session, "status") == u"ACTIVE" &&
           QDateTime::fromString(payText(session, "locked_until"), Qt::ISODateWithMs) > backend.now();
}

// Prices the session's lines from the store at the time of the call; nothing is frozen on the
// session when it starts. An id that no longer finds a line adds nothing to the total.
double sessionAmount(DemoBackend& backend, const QJsonObject& session) {
    double total = 0;
    for (const QJsonValue& id : session.value(QStringLiteral("line_ids")).toArray()) {
        if (const auto line = backend.store().find(kPaidContenir, id.toString())) {
            // What the line costs once the order's discounts apply: what the bill asked.
            total += bill_rows::linePrice(backend, *line);
        }
    }
    // Sums of binary fractions drift, so the total is brought back to whole cents. For example 0.1
    // + 0.2 gives 0.30000000000000004; times 100 and rounded it is 30, and the amount returned is
    // 0.3.
    return std::round(total * 100.0) / 100.0;
}

// Checks every line before writing anything, so a refusal leaves no session behind. A wrong, paid
// or online-held line ends the request at once, whereas lines locked by other sessions are
// gathered over the whole list and refused together after the loop.
local_http::HttpAnswer startSession(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const std::optional<QJsonObject> order =
        backend.store().find(kPaidCommandes, payText(body, "id_commande"));
    // An order of another restaurant gets the same answer as one that doesn't exist, so the caller
    // can't tell the two apart. The other lookups by id in these routes follow the same rule.
    if (!order || payText(*order, "id_resto") != call.who.restoId) {
        return reply::notFound(QStringLiteral("Commande introuvable."));
    }
    const QJsonArray lineIds = body.value(QStringLiteral("line_ids")).toArray();
    if (lineIds.isEmpty()) {
        return reply::invalid({{QStringLiteral("line_ids"), QStringLiteral("Aucune ligne à encaisser.")}});
    }
    // Ids of the sessions that lock at least one requested line, each listed once: a session that
    // covers three of the lines would otherwise appear three times.
    QJsonArray lockedBy;
    for (const QJsonValue& id : lineIds) {
        const std::optional<QJsonObject> line = backend.store().find(kPaidContenir, id.toString());
        // The line must belong to the order named in the request, not just exist: the session
        // stores one id_commande, and recordPayment later closes and prints that order for all its
        // lines.
        if (!line || payText(*line, "id_commande") != payText(*order, "id")) {
            return reply::notFound(QStringLiteral("Ligne introuvable."));
        }
        if (line->value(QStringLiteral("paye")).toBool()) {
            return reply::error(409, QStringLiteral("Une ligne est déjà payée."),
                                QStringLiteral("LINE_ALREADY_PAID"));
        }
        // A guest paying the line on the hosted page right now: one payment per line.
        if (bill_rows::lineHeldOnline(backend, *line)) {
            return reply::error(409, QStringLiteral("Article déjà payé."),
                                QStringLiteral("LINE_ALREADY_PAID"));
        }
        for (const QJsonObject& other : backend.store().where(kPaymentSessions, QStringLiteral("id_commande"),
                                                              order->value(QStringLiteral("id")))) {
            // No exception is made for the caller's own device or user. A till that lost track of
            // its session finds it in payment_session_ids, and can cancel it before starting again
            // or wait for the lock to run out. Sessions that are paid, cancelled or past their
            // time don't count.
            if (isLocking(backend, other) && other.value(QStringLiteral("line_ids")).toArray().contains(id) &&
                !lockedBy.contains(other.value(QStringLiteral("id")))) {
                lockedBy.append(other.value(QStringLiteral("id")));
            }
        }
    }
    if (!lockedBy.isEmpty()) {
        return reply::json(QJsonObject{{QStringLiteral("detail"),
                                        QStringLiteral("Un encaissement est déjà en cours sur ces lignes.")},
                                       {QStringLiteral("code"), QStringLiteral("PAYMENT_LINES_LOCKED")},
                                       {QStringLiteral("annulation_possible"), true},
                                       {QStringLiteral("payment_session_ids"), lockedBy}},
                           409);
    }
    // Asked last, once the lines are known to be free, and still before the insert: a refused
    // account charge must not leave an active session that locks the lines.
    if (auto refused = clients_pro_rows::refuseAccountCharge(backend, call, body)) {
        return *refused;
    }
    // A missing or non-integer duration becomes 300 seconds, and the result is held between 30 and
    // 900. So 5 gives 30, 120 stays 120 and 3600 gives 900: a till that disappears can't block the
    // lines for more than a quarter of an hour.
    const int lock = std::clamp(body.value(QStringLiteral("lock_duration_seconds")).toInt(300), 30, 900);
    const QJsonObject session = backend.store().insert(
        kPaymentSessions,
        QJsonObject{
            {QStringLiteral("id"), DemoStore::newId(QStringLiteral("ps"))},
            {QStringLiteral("id_commande"), order->value(QStringLiteral("id"))},
            {QStringLiteral("id_table"), order->value(QStringLiteral("id_table"))},
            {QStringLiteral("id_resto"), call.who.restoId},
            {QStringLiteral("line_ids"), lineIds},
            {QStringLiteral("payment_method"), body.value(QStringLiteral("payment_method"))},
            {QStringLiteral("started_from_device_id"), body.value(QStringLiteral("started_from_device_id"))},
            {QStringLiteral("client_pro_id"), body.value(QStringLiteral("client_pro_id"))},
            {QStringLiteral("consommateur_pro_id"), body.value(QStringLiteral("consommateur_pro_id"))},
            {QStringLiteral("status"), QStringLiteral("ACTIVE")},
            {QStringLiteral("started_at"), area::isoTime(backend.now())},
            {QStringLiteral("started_by_user_id"), call.who.userId},
            {QStringLiteral("locked_until"), area::isoTime(backend.now().addSecs(lock))}});
    return reply::json(
        QJsonObject{{QStringLiteral("id"), session.value(QStringLiteral("id"))},
                    {QStringLiteral("id_commande"), session.value(QStringLiteral("id_commande"))},
                    {QStringLiteral("id_table"), session.value(QStringLiteral("id_table"))}},
        201);
}

// Frees the session's lines at once instead of waiting for locked_until, since isLocking looks at
// the status first.
local_http::HttpAnswer cancelSession(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> session = backend.store().find(kPaymentSessions, call.arg(0));
    if (!session || payText(*session, "id_resto") != call.who.restoId) {
        return reply::notFound(QStringLiteral("Session de paiement introuvable."));
    }
    // Tests the status and not the lock time, so a session that ran out but was not paid can still
    // be cancelled. One already paid or cancelled is refused, which keeps a late cancel from
    // overwriting PAID.
    if (payText(*session, "status") != u"ACTIVE") {
        return reply::error(409, QStringLiteral("Cette session de paiement est terminée."),
                            QStringLiteral("PAYMENT_SESSION_NOT_ACTIVE"));
    }
    // The merge touches two fields and leaves the rest of the session as it was, its lines and its
    // order included.
    backend.store().merge(
        kPaymentSessions, call.arg(0),
        QJsonObject{{QStringLiteral("status"), QStringLiteral("CANCELLED")},
                    {QStringLiteral("cancel_reason"), call.body().value(QStringLiteral("reason"))}});
    return reply::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("CANCELLED")}});
}

// Records the payment of the session's lines; closes the order once every line is paid.
QJsonObject recordPayment(DemoBackend& backend, const DemoCall& call, const QJsonObject& session,
                          const QString& type, const QString& key, const QString& deviceId,
                          const QDateTime& takenAt = {}) {
    // The order is dereferenced without a test, so callers must pass a session whose id_commande
    // exists; each route checks the order before it inserts the session. Callers must also have
    // looked up the key already, because nothing in here stops a second payment under the same
    // one.
    const QJsonObject order = *backend.store().find(kPaidCommandes, payText(session, "id_commande"));
    // The payment row comes first because the steps after it need it: lines are settled against
    // it, and the cash, account and ticket records are built from it. Its amount is computed here
    // from the lines, not taken from the caller.
    const QJsonObject paiement = backend.store().insert(
        kPaiements, QJsonObject{{QStringLiteral("id"), DemoStore::newId(QStringLiteral("pay"))},
                                {QStringLiteral("id_resto"), call.who.restoId},
                                {QStringLiteral("id_commande"), order.value(QStringLiteral("id"))},
                                {QStringLiteral("payment_session_id"), session.value(QStringLiteral("id"))},
                                {QStringLiteral("type_paiement"), type},
                                {QStringLiteral("montant"), sessionAmount(backend, session)},
                                {QStringLiteral("id_device"), deviceId},
                                {QStringLiteral("id_user"), call.who.userId},
                                {QStringLiteral("idempotency_key"), key},
                                {QStringLiteral("numero_ticket_addition"),
                                 bill_rows::nextTicketNumber(backend, call.who.restoId,
                                                             backend.now().toLocalTime().date())},
                                {QStringLiteral("created_at"),
                                 area::isoTime(takenAt.isValid() ? takenAt.toUTC() : backend.now())}});
    // Lines are settled before the order is examined: closeOrderWhenSettled run any earlier would
    // judge the order without this payment. On a bill split over two sessions, the call made for
    // the second payment is the one that can find everything paid.
    bill_rows::settleLines(backend, session.value(QStringLiteral("line_ids")).toArray(), paiement);
    // Ends the session as PAID, so isLocking turns false before locked_until is reached and
    // payableSession refuses to take a second payment in it.
    backend.store().merge(kPaymentSessions, payText(session, "id"),
                          QJsonObject{{QStringLiteral("status"), QStringLiteral("PAID")}});
    bill_rows::closeOrderWhenSettled(backend, payText(order, "id"));
    // Cash alone goes through the till's cash records; a card or Tap to Pay payment skips this
    // step. The order handed over is the copy read at the start, from before the closing above.
    if (type == u"ESPECES") {
        caisse_rows::keepCashPayment(backend, call, paiement, order);
    }
    // Called whatever the means of payment, with the session as its source, because the account
    // fields (client_pro_id, consommateur_pro_id) are stored on the session and not on the
    // payment.
    clients_pro_rows::chargeAccount(backend, session, paiement);
    bill_rows::recordTicketAddition(backend, call.who.userId, paiement, order);
    return paiement;
}

// The session to pay in, or the refusal.
std::variant<QJsonObject, local_http::HttpAnswer> payableSession(DemoBackend& backend, const DemoCall& call,
                                                                 const QString& id) {
    // The caller gets either a copy of the session row or the ready answer to return. The copy
    // isn't refreshed: after recordPayment it still says ACTIVE, so only its ids and its line list
    // should be used from then on.
    const std::optional<QJsonObject> session = backend.store().find(kPaymentSessions, id);
    if (!session || payText(*session, "id_resto") != call.who.restoId) {
        return reply::notFound(QStringLiteral("Session de paiement introuvable."));
    }
    // A session already paid falls here too and gets the same PAYMENT_SESSION_EXPIRED code. Routes
    // that accept resends must therefore look for the earlier payment before calling this, or a
    // retry of a successful payment would read as an expiry.
    if (!isLocking(backend, *session)) {
        return reply::error(409, QStringLiteral("La session de paiement a expiré ou a été annulée."),
                            QStringLiteral("PAYMENT_SESSION_EXPIRED"));
    }
    return *session;
}

// A sale paid at the counter and validated for the kitchen: the lines it paid that were not sent
// yet go to preparation as a run of their order.
void sendPaidLinesToKitchen(DemoBackend& backend, const QJsonObject& session) {
    const std::optional<QJsonObject> order =
        backend.store().find(kPaidCommandes, payText(session, "id_commande"));
    if (!order) {
        return;
    }
    QList<QJsonObject> sent;
    // One instant for the whole sending: the screens gather the units sent together by it.
    const QString sentAt = area::isoTime(backend.now());
    for (const QJsonValue& id : session.value(QStringLiteral("line_ids")).toArray()) {
        // Read again from the store, since recordPayment has just worked on these lines and
        // replace below writes the whole row: an older copy would undo what the payment changed.
        std::optional<QJsonObject> line = backend.store().find(kPaidContenir, id.toString());
        // Only lines still waiting for payment go out. Those already in preparation or further on,
        // for instance a dish sent earlier and paid now with a late dessert, are skipped and so
        // not cooked twice.
        if (!line || payText(*line, "statut") != u"A_ENCAISSER") {
            continue;
        }
        line->insert(QStringLiteral("statut"), QStringLiteral("EN_PREPARATION"));
        line->insert(QStringLiteral("sent_at"), sentAt);
        line->remove(QStringLiteral("basket_of"));
        backend.store().replace(kPaidContenir, *line);
        sent.append(*line);
    }
    // When every line had been sent before, there is nothing to dispatch and no empty run is
    // created.
    if (!sent.isEmpty()) {
        kitchen_runs::dispatch(backend, *order, sent);
    }
}

// Takes the payment of a session by any means the till names; type_paiement is required but not
// checked against a list here. The key lookup, the session check and the recording must stay in
// that order for resends to work.
local_http::HttpAnswer paiementRoute(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    QList<FieldError> errors;
    area::requireText(body, QStringLiteral("payment_session_id"), errors);
    area::requireText(body, QStringLiteral("type_paiement"), errors);
    area::requireText(body, QStringLiteral("idempotency_key"), errors);
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    const QString key = payText(body, "idempotency_key");
    // A resend with a known key gets the first payment's id with the same 201, before the session
    // is examined: by then that session is PAID and would be refused. Returning here also keeps
    // the kitchen sending below from running a second time.
    if (const auto done = backend.store().firstWhere(kPaiements, QStringLiteral("idempotency_key"), key)) {
        return reply::json(QJsonObject{{QStringLiteral("id_paiement"), done->value(QStringLiteral("id"))}},
                           201);
    }
    auto session = payableSession(backend, call, payText(body, "payment_session_id"));
    if (auto* refused = std::get_if<local_http::HttpAnswer>(&session)) {
        return *refused;
    }
    const QJsonObject paiement =
        recordPayment(backend, call, std::get<QJsonObject>(session), payText(body, "type_paiement"), key,
                      payText(body, "id_device"));
    // Follows the recording, so a refused payment sends nothing to the kitchen. An absent or
    // non-boolean send_to_kds counts as false.
    if (body.value(QStringLiteral("send_to_kds")).toBool()) {
        sendPaidLinesToKitchen(backend, std::get<QJsonObject>(session));
    }
    return reply::json(QJsonObject{{QStringLiteral("id_paiement"), paiement.value(QStringLiteral("id"))}},
                       201);
}

// The printer settings of the caller's terminal, an empty map when it has none (a personal
// account, or a terminal of another restaurant: its printer is none of the caller's business).
QJsonObject printerConfigOf(DemoBackend& backend, const QString& restoId, const QString& deviceId) {
    // An unknown device gives an empty map rather than an error, so a receipt can still be built
    // for a caller without a terminal. receiptPayloadOf reads that empty map as "no printer" and
    // leaves the print count alone.
    const std::optional<QJsonObject> device = backend.store().find(QStringLiteral("devices"), deviceId);
    return device && payText(*device, "id_resto") == restoId
               ? device->value(QStringLiteral("printer_config")).toObject()
               : QJsonObject{};
}

// The header of a paper for the order: the restaurant, the order's number and its place.
QJsonObject ticketHeaderOf(DemoBackend& backend, const QString& restoId, const QJsonObject& order) {
    // A missing restaurant row gives empty header fields instead of a failure; the paper is still
    // produced.
    const QJsonObject resto = backend.store().find(QStringLiteral("restos"), restoId).value_or(QJsonObject{});
    return QJsonObject{
        {QStringLiteral("resto_nom"), resto.value(QStringLiteral("nom"))},
        {QStringLiteral("resto_adresse"), resto.value(QStringLiteral("adresse"))},
        {QStringLiteral("resto_siret"), resto.value(QStringLiteral("siret"))},
        {QStringLiteral("resto_telephone"), resto.value(QStringLiteral("telephone"))},
        {QStringLiteral("numero_commande"), order.value(QStringLiteral("numero_commande_code"))},
        {QStringLiteral("is_comptoir"), order.value(QStringLiteral("is_comptoir"))},
        {QStringLiteral("table_numero"),
         order.value(QStringLiteral("num_table")).isDouble()
             ? QString::number(order.value(QStringLiteral("num_table")).toInt())
             : QString()}};
}

// How many times the payment's receipt was printed before; one more when `printing`.
qint64 countPrint(DemoBackend& backend, const QString& paiementId, bool printing) {
    // Returns the count from before this print and stores it plus one. The first real print
    // returns 0 and stores 1, the second returns 1 and stores 2, so 0 marks the original and
    // anything above it a copy. An unknown payment returns 0 and writes nothing.
    std::optional<QJsonObject> row = backend.store().find(kPaiements, paiementId);
    if (!row) {
        return 0;
    }
    const qint64 before = row->value(QStringLiteral("ticket_print_count")).toInteger();
    if (printing) {
        row->insert(QStringLiteral("ticket_print_count"), before + 1);
        backend.store().replace(kPaiements, *row);
    }
    return before;
}

// The print payload of a paid sale for the terminal's printer: a settled bill ("TICKET") with
// its ticket number and how it was paid.
QJsonObject receiptPayloadOf(DemoBackend& backend, const QJsonObject& paiement, const QString& deviceId,
                             const QJsonValue& openDrawer, const QJsonValue& doPrint) {
    // The restaurant comes from the payment and not from the caller, so route handlers must have
    // checked its owner first. The order is allowed to be missing: the header then has empty
    // fields, and the lines and total are still filled in.
    const QString restoId = payText(paiement, "id_resto");
    const QJsonObject order =
        backend.store().find(kPaidCommandes, payText(paiement, "id_commande")).value_or(QJsonObject{});
    QList<QJsonObject> lines;
    // Lines are found through the payment, not the order, so a bill split between two guests gives
    // each receipt its own lines.
    for (const QJsonValue& id : bill_rows::paymentLineIds(backend, paiement)) {
        if (const std::optional<QJsonObject> line = backend.store().find(kPaidContenir, id.toString())) {
            lines.append(*line);
        }
    }
    const QJsonObject factureView = receipt_rows::factureView(backend, restoId, lines);
    const QJsonObject printer = printerConfigOf(backend, restoId, deviceId);
    // The first paper of a sale is its original; every one printed after it is a copy, numbered.
    // A paper asked for where no printer is (a personal account) never reaches one: it counts
    // for nothing, and the sale's original is still to print.
    const qint64 printed =
        countPrint(backend, payText(paiement, "id"), doPrint.toBool() && !printer.isEmpty());
    QJsonObject ticket = ticketHeaderOf(backend, restoId, order);
    ticket.insert(QStringLiteral("date_edition"), paiement.value(QStringLiteral("created_at")));
    ticket.insert(QStringLiteral("numero_ticket_addition"), bill_rows::ticketNumberOf(paiement));
    ticket.insert(QStringLiteral("moyen_paiement"), area::meansLabel(payText(paiement, "type_paiement")));
    // The total is the amount recorded at payment time, not a new sum over the lines, so a reprint
    // shows the same figure as the first paper.
    ticket.insert(QStringLiteral("total_ttc"), paiement.value(QStringLiteral("montant")));
    return QJsonObject{
        {QStringLiteral("printer_config"), printer},
        {QStringLiteral("options"), QJsonObject{{QStringLiteral("open_drawer"), openDrawer},
                                                {QStringLiteral("do_print"), doPrint},
                                                {QStringLiteral("print_logo"), false},
                                                {QStringLiteral("provisional"), false},
                                                {QStringLiteral("title"), QStringLiteral("TICKET")},
                                                {QStringLiteral("print_count"), printed}}},
        {QStringLiteral("ticket"), ticket},
        {QStringLiteral("facture_view"), factureView}};
}

// The print payload of an order's pre-bill: what is still to pay on it, line by line at its price
// once the discounts apply, with its VAT, under a title that is not a settled bill's and the
// mention that the paper is not the sale's receipt; no ticket number, no means of payment.
std::variant<QJsonObject, local_http::HttpAnswer> preBillPayload(DemoBackend& backend, const DemoCall& call,
                                                                 const QJsonObject& body) {
    // Reads the order as it stands and writes nothing: no lock is taken, no payment is touched and
    // countPrint isn't called, so a pre-bill can be asked for repeatedly without using up the
    // original of the later receipt.
    const std::optional<QJsonObject> order =
        backend.store().find(kPaidCommandes, payText(body, "commande_id"));
    if (!order || payText(*order, "id_resto") != call.who.restoId) {
        return reply::notFound(QStringLiteral("Commande introuvable."));
    }
    QList<QJsonObject> lines;
    for (const QJsonObject& line : backend.store().where(kPaidContenir, QStringLiteral("id_commande"),
                                                         order->value(QStringLiteral("id")))) {
        // Paid lines are left out. On an order with lines of 10, 12 and 8 euros where the first is
        // paid, the paper covers the other two and its total is 20.
        if (!line.value(QStringLiteral("paye")).toBool()) {
            lines.append(line);
        }
    }
    if (lines.isEmpty()) {
        return reply::error(409, QStringLiteral("Cette commande n'a plus rien à encaisser."),
                            QStringLiteral("NOTHING_TO_PAY"));
    }
    const QJsonObject factureView = receipt_rows::factureView(backend, call.who.restoId, lines);
    QJsonObject ticket = ticketHeaderOf(backend, call.who.restoId, *order);
    // Dated now, as there is no payment to date it by. The total likewise comes from the bill view
    // of the unpaid lines, where a receipt uses the payment's recorded amount.
    ticket.insert(QStringLiteral("date_edition"), area::isoTime(backend.now()));
    ticket.insert(QStringLiteral("total_ttc"),
                  factureView.value(QStringLiteral("totals")).toObject().value(QStringLiteral("total_ttc")));
    return QJsonObject{
        {QStringLiteral("printer_config"),
         printerConfigOf(backend, call.who.restoId, payText(body, "device_id"))},
        {QStringLiteral("options"),
         QJsonObject{{QStringLiteral("open_drawer"), body.value(QStringLiteral("open_drawer"))},
                     {QStringLiteral("do_print"), body.value(QStringLiteral("do_print"))},
                     {QStringLiteral("print_logo"), false},
                     {QStringLiteral("provisional"), false},
                     {QStringLiteral("title"), QStringLiteral("PRE_ADDITION")},
                     {QStringLiteral("subtitle"), QStringLiteral("Ne vaut pas ticket de caisse")},
                     {QStringLiteral("print_count"), 0}}},
        {QStringLiteral("ticket"), ticket},
        {QStringLiteral("facture_view"), factureView}};
}

// The paper the terminal asked for: a payment's receipt ("ADDITION") or an order's pre-bill
// ("PRE_ADDITION").
local_http::HttpAnswer receiptPayload(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    // A request that names no kind is treated as a payment's receipt, and one with any other
    // unknown kind is refused further down.
    const QString kind = payText(body, "kind").isEmpty() ? QStringLiteral("ADDITION") : payText(body, "kind");
    QJsonObject payload;
    if (kind == u"PRE_ADDITION") {
        auto built = preBillPayload(backend, call, body);
        if (auto* refused = std::get_if<local_http::HttpAnswer>(&built)) {
            return *refused;
        }
        payload = std::get<QJsonObject>(built);
    } else if (kind == u"ADDITION") {
        const std::optional<QJsonObject> paiement =
            backend.store().find(kPaiements, payText(body, "paiement_id"));
        if (!paiement || payText(*paiement, "id_resto") != call.who.restoId) {
            return reply::notFound(QStringLiteral("Paiement introuvable."));
        }
        payload = receiptPayloadOf(backend, *paiement, payText(body, "device_id"),
                                   body.value(QStringLiteral("open_drawer")),
                                   body.value(QStringLiteral("do_print")));
    } else {
        return reply::invalid({{QStringLiteral("kind"), QStringLiteral("Valeur inconnue.")}});
    }
    // Nothing is sent to a printer from here: the terminal receives agent_payload and prints with
    // it. The request id is new at each call, so two identical requests are two prints, and two
    // steps of the payment's print count.
    return reply::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("QUEUED")},
                                   {QStringLiteral("request_id"), DemoStore::newId(QStringLiteral("print"))},
                                   {QStringLiteral("agent_payload"), payload}});
}

local_http::HttpAnswer drawerKickPayload(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const std::optional<QJsonObject> device =
        backend.store().find(QStringLiteral("devices"), payText(body, "device_id"));
    // Stricter than printerConfigOf: without a known terminal of this restaurant there is no
    // drawer to open, so the request is refused instead of answered with an empty configuration.
    if (!device || payText(*device, "id_resto") != call.who.restoId) {
        return reply::notFound(QStringLiteral("Terminal introuvable."));
    }
    if (!device->value(QStringLiteral("has_cash_drawer")).toBool()) {
        return reply::error(409, QStringLiteral("Ce terminal n'a pas de tiroir-caisse."),
                            QStringLiteral("NO_CASH_DRAWER"));
    }
    return reply::json(
        QJsonObject{{QStringLiteral("status"), QStringLiteral("QUEUED")},
                    {QStringLiteral("device_id"), device->value(QStringLiteral("id"))},
                    {QStringLiteral("reason"), body.value(QStringLiteral("reason"))},
                    {QStringLiteral("request_id"), DemoStore::newId(QStringLiteral("drawer"))},
                    {QStringLiteral("agent_payload"), device->value(QStringLiteral("printer_config"))}});
}

// Prepares a Tap to Pay payment without recording any: no line is settled and the session stays
// ACTIVE until confirmIntent. The lock keeps running meanwhile, so a confirmation that arrives
// after locked_until is refused.
local_http::HttpAnswer createIntent(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const QString key = payText(body, "idempotency_key");
    if (key.isEmpty()) {
        return reply::invalid({{QStringLiteral("idempotency_key"), QStringLiteral("Ce champ est requis.")}});
    }
    // The stored answer goes back as it was, with the same intent id and amount, even if the
    // session has run out since. A fresh intent for a repeated key would leave the terminal with
    // two intents for one payment.
    if (const auto done =
            backend.store().firstWhere(kPaymentIntents, QStringLiteral("idempotency_key"), key)) {
        return reply::json(done->value(QStringLiteral("answer")), 201);
    }
    auto session = payableSession(backend, call, payText(body, "payment_session_id"));
    if (auto* refused = std::get_if<local_http::HttpAnswer>(&session)) {
        return *refused;
    }
    const QJsonObject& paying = std::get<QJsonObject>(session);
    const QString intentId = DemoStore::newId(QStringLiteral("pi"));
    const QJsonObject answer{
        {QStringLiteral("payment_session_id"), paying.value(QStringLiteral("id"))},
        {QStringLiteral("payment_intent_id"), intentId},
        {QStringLiteral("client_secret"), QString(intentId + QStringLiteral("_secret_demo"))},
        {QStringLiteral("amount"), std::round(sessionAmount(backend, paying) * 100.0)},
        {QStringLiteral("currency"), QStringLiteral("eur")}};
    backend.store().insert(kPaymentIntents, QJsonObject{{QStringLiteral("id"), intentId},
                                                        {QStringLiteral("idempotency_key"), key},
                                                        {QStringLiteral("payment_session_id"),
                                                         paying.value(QStringLiteral("id"))},
                                                        {QStringLiteral("answer"), answer}});
    return reply::json(answer, 201);
}

// Turns an intent into a payment. The caller's restaurant is checked through the intent's session
// in payableSession, as the intent row holds no restaurant of its own.
local_http::HttpAnswer confirmIntent(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const std::optional<QJsonObject> intent =
        backend.store().find(kPaymentIntents, payText(body, "payment_intent_id"));
    if (!intent) {
        return reply::notFound(QStringLiteral("Paiement par carte introuvable."));
    }
    // The intent's id serves as the payment's idempotency key, so one intent gives one payment.
    // The lookup precedes payableSession because the first confirmation left the session PAID, and
    // a repeated one would otherwise be answered as expired.
    if (const auto done = backend.store().firstWhere(kPaiements, QStringLiteral("idempotency_key"),
                                                     payText(*intent, "id"))) {
        return reply::json(QJsonObject{{QStringLiteral("id_paiement"), done->value(QStringLiteral("id"))}});
    }
    auto session = payableSession(backend, call, payText(*intent, "payment_session_id"));
    if (auto* refused = std::get_if<local_http::HttpAnswer>(&session)) {
        return *refused;
    }
    const QJsonObject paiement =
        recordPayment(backend, call, std::get<QJsonObject>(session), QStringLiteral("TAP_TO_PAY"),
                      payText(*intent, "id"), payText(body, "id_device"));
    return reply::json(QJsonObject{{QStringLiteral("id_paiement"), paiement.value(QStringLiteral("id"))}});
}

// The lines an offline sale pays: a new sale's items added to its table's order, or the order's
// lines named (all those still to pay when none is named); none with the refusal.
std::variant<QJsonArray, local_http::HttpAnswer> offlineSaleLines(DemoBackend& backend, const DemoCall& call,
                                                                  const QJsonObject& body, QString& orderId) {
    // This branch writes: addDraftLines puts the items on the table's order. Checks that could
    // refuse the sale must therefore come before this call, as refusedReplay does, or a refused
    // replay would leave its lines behind. The other branch only reads.
    if (payText(body, "kind") == u"NEW_SALE") {
        const QJsonArray items = body.value(QStringLiteral("items")).toArray();
        if (items.isEmpty()) {
            return reply::invalid(
                {{QStringLiteral("items"), QStringLiteral("La vente ne contient aucune ligne.")}});
        }
        const std::optional<QJsonObject> table =
            backend.store().find(QStringLiteral("tables"), payText(body, "id_table"));
        if (!table || payText(*table, "id_resto") != call.who.restoId) {
            return reply::notFound(QStringLiteral("Table introuvable."));
        }
        const QJsonObject added =
            pos_rows::addDraftLines(backend, call, *table, items, QStringLiteral("A_ENCAISSER"));
        // orderId is an output, set in both branches: the caller needs it for the session, since a
        // new sale names a table and learns its order here.
        orderId = payText(added, "commande_id");
        // Plain lines and menu lines come back in two lists; the session has one, so they are
        // joined. A list left out reads as an empty array and adds nothing.
        QJsonArray ids = added.value(QStringLiteral("created_contenir_ids")).toArray();
        for (const QJsonValue& id : added.value(QStringLiteral("created_contenir_menu_ids")).toArray()) {
            ids.append(id);
        }
        return ids;
    }
    orderId = payText(body, "id_commande");
    const std::optional<QJsonObject> order = backend.store().find(kPaidCommandes, orderId);
    if (!order || payText(*order, "id_resto") != call.who.restoId) {
        return reply::notFound(QStringLiteral("Commande introuvable."));
    }
    QJsonArray ids = body.value(QStringLiteral("line_ids")).toArray();
    if (ids.isEmpty()) {
        for (const QJsonObject& line :
             backend.store().where(kPaidContenir, QStringLiteral("id_commande"), orderId)) {
            if (!line.value(QStringLiteral("paye")).toBool()) {
                ids.append(line.value(QStringLiteral("id")));
            }
        }
    }
    // Runs over named and gathered ids alike. One foreign or paid line refuses the whole sale: the
    // cash was taken as a single amount, so part of the lines can't be settled alone.
    for (const QJsonValue& id : ids) {
        const std::optional<QJsonObject> line = backend.store().find(kPaidContenir, id.toString());
        if (!line || payText(*line, "id_commande") != orderId) {
            return reply::notFound(QStringLiteral("Ligne introuvable."));
        }
        if (line->value(QStringLiteral("paye")).toBool()) {
            // Paid meanwhile from another till: the offline sale is not taken twice.
            return reply::error(409, QStringLiteral("Ces lignes ont déjà été encaissées."),
                                QStringLiteral("LINE_ALREADY_PAID"));
        }
    }
    // Reached with an empty list when the request named no line and the order has none unpaid.
    // Without this stop, a payment of 0 would be recorded.
    if (ids.isEmpty()) {
        return reply::error(409, QStringLiteral("Cette commande n'a plus rien à encaisser."),
                            QStringLiteral("NOTHING_TO_PAY"));
    }
    return ids;
}

// When the till's last Z was issued (the restaurant's, for a sale that names no till): a sale
// taken before it belongs to a day whose takings are closed.
QDateTime lastZOf(DemoBackend& backend, const QString& restoId, const QString& deviceId) {
    // Starts invalid and stays so when no Z applies; callers must test isValid before comparing.
    // Both collections feed the same maximum, so the order in which rows are read doesn't matter.
    QDateTime last;
    for (const QJsonObject& z :
         backend.store().where(caisse_rows::kTicketsZ, QStringLiteral("id_resto"), restoId)) {
        if (!deviceId.isEmpty()) {
            const std::optional<QJsonObject> session =
                backend.store().find(caisse_rows::kSessions, payText(z, "id_session_caisse"));
            // A Z is set aside when its session is known to belong to another till. If the session
            // can't be found, the Z still counts, which leans towards refusing the sale rather
            // than adding it to a closed day.
            if (session && payText(*session, "id_device") != deviceId) {
                continue;
            }
        }
        const QDateTime at = QDateTime::fromString(payText(z, "created_at"), Qt::ISODateWithMs);
        if (at.isValid() && (!last.isValid() || at > last)) {
            last = at;
        }
    }
    // The Z tickets kept whole, as printed, name their till and their end.
    for (const QJsonObject& z :
         backend.store().where(caisse_rows::kTicketsZRecords, QStringLiteral("id_resto"), restoId)) {
        // The same leaning applies here: a record that names no till counts for each of them. With
        // till A asked for, records of A and unnamed ones are kept and those of B are skipped.
        if (!deviceId.isEmpty() && !payText(z, "id_device").isEmpty() &&
            payText(z, "id_device") != deviceId) {
            continue;
        }
        const QDateTime at = QDateTime::fromString(payText(z, "date_fin"), Qt::ISODateWithMs);
        if (at.isValid() && (!last.isValid() || at > last)) {
            last = at;
        }
    }
    return last;
}

// How far ahead of the restaurant's clock a till's own clock may run.
constexpr qint64 kReplayClockSkewSeconds = 5 * 60;

// A replayed sale whose capture the books can no longer take (ahead of the clock, before the
// till's last Z, in a closed fiscal year) or whose tip is no amount: the till keeps it, with the
// reason, for a person to look at.
std::optional<local_http::HttpAnswer> refusedReplay(DemoBackend& backend, const DemoCall& call,
                                                    const QJsonObject& body, const QDateTime& capturedAt) {
    const QDateTime now = backend.now();
    // The limit itself is accepted: a capture 300 seconds ahead passes and one 301 seconds ahead
    // is refused.
    if (capturedAt > now.addSecs(kReplayClockSkewSeconds)) {
        return reply::error(
            422,
            QStringLiteral(
                "La date de la vente (%1) est dans le futur : l'horloge de la caisse est à vérifier.")
                .arg(capturedAt.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))),
            QStringLiteral("OFFLINE_CAPTURE_IN_FUTURE"));
    }
    // The fiscal year before this one is closed once its first quarter is over.
    const QDate today = now.toLocalTime().date();
    const int year = capturedAt.toLocalTime().date().year();
    // In March, a sale from last year still passes and one from two years ago is refused; from the
    // first of April, last year's is refused too. Both years are read in local time, so a sale
    // just after midnight on New Year's Day falls in the year the till showed.
    if (year < today.year() - 1 || (year == today.year() - 1 && today.month() > 3)) {
        return reply::error(422, QStringLiteral("La vente date d'un exercice clôturé (%1).").arg(year),
                            QStringLiteral("OFFLINE_CAPTURE_CLOSED_PERIOD"));
    }
    const QDateTime lastZ = lastZOf(backend, call.who.restoId, payText(body, "id_device"));
    // A sale captured at the very instant of the Z passes; one any earlier is refused, since that
    // Z's totals were issued without it.
    if (lastZ.isValid() && capturedAt < lastZ) {
        return reply::error(
            422,
            QStringLiteral("La vente est antérieure à la dernière clôture Z de la caisse (%1).")
                .arg(lastZ.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))),
            QStringLiteral("OFFLINE_CAPTURE_BEFORE_Z"));
    }
    return std::nullopt;
}

// A cash sale taken while the till had no network, replayed: recorded once per idempotency key
// (a resend gets the first answer), at the time it was taken, with its definitive ticket number.
// What tells one offline sale from another: what it sold and how it was paid, when (to the
// second), its tip in cents; not the terminal that sends it again.
QString offlineSaleDigest(const QJsonObject& body, const QDateTime& capturedAt) {
    QJsonObject sale;
    for (const char* key : {"kind", "type_paiement", "id_table", "id_commande", "items", "line_ids"}) {
        // A field absent from the request is Undefined, and inserting that adds no key, so leaving
        // a field out and sending it as null give different digests. Object keys are kept sorted
        // by Qt, so their order in the request has no effect, but the order inside items and
        // line_ids does.
        sale.insert(QLatin1StringView(key), body.value(QLatin1StringView(key)));
    }
    // Whole seconds in UTC: the same instant written with another offset, or with other
    // milliseconds within that second, gives the same digest.
    sale.insert(QStringLiteral("captured_at"), capturedAt.toUTC().toSecsSinceEpoch());
    // When no amount can be read the tip counts as -1, which keeps such a request distinct from
    // one with a tip of 0.
    sale.insert(QStringLiteral("pourboire_cents"),
                area::centsOf(body.value(QStringLiteral("pourboire_montant"))).value_or(-1));
    return secrets::tokenDigest(QString::fromUtf8(QJsonDocument(sale).toJson(QJsonDocument::Compact)));
}

// The order of the steps matters: validation, restaurant, resend, date rules, then lines, session
// and payment. Everything up to refusedReplay only reads, so a refusal there leaves the store
// untouched and the till can send the sale again.
local_http::HttpAnswer offlineEncaissement(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    QList<FieldError> errors;
    for (const char* key : {"idempotency_key", "kind", "id_resto", "type_paiement", "captured_at"}) {
        area::requireText(body, QString::fromLatin1(key), errors);
    }
    const QString kind = payText(body, "kind");
    // An empty kind is left to requireText above, so a missing field is reported once and not also
    // as an unknown value. The date check below does the same.
    if (!kind.isEmpty() && kind != u"NEW_SALE" && kind != u"SETTLE_ORDER") {
        errors.append({QStringLiteral("kind"), QStringLiteral("Valeur inconnue.")});
    }
    const QDateTime capturedAt = QDateTime::fromString(payText(body, "captured_at"), Qt::ISODateWithMs);
    if (!payText(body, "captured_at").isEmpty() && !capturedAt.isValid()) {
        errors.append({QStringLiteral("captured_at"), QStringLiteral("Date invalide.")});
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    if (auto refused = area::refuseOtherResto(call, payText(body, "id_resto"))) {
        return *refused;
    }
    const QString key = payText(body, "idempotency_key");
    // The till sends a sale again when its answer was lost: the same key with the same sale gets
    // the first answer back; with another sale (or from another restaurant) it is refused.
    const QString saleDigest = offlineSaleDigest(body, capturedAt);
    // Looked up before the date rules on purpose: a sale recorded yesterday and followed by a Z
    // would now fail refusedReplay, though its resend must get the first answer. A stored row with
    // no digest or no restaurant isn't refused on that point.
    if (const auto done = backend.store().firstWhere(kOfflineSales, QStringLiteral("idempotency_key"), key)) {
        const QString doneDigest = payText(*done, "_sale_digest");
        if ((!doneDigest.isEmpty() && doneDigest != saleDigest) ||
            (done->contains(QStringLiteral("id_resto")) && payText(*done, "id_resto") != call.who.restoId)) {
            return reply::error(409, QStringLiteral("Cette clé a déjà servi à une autre vente."),
                                QStringLiteral("IDEMPOTENCY_KEY_REUSED"));
        }
        return reply::json(done->value(QStringLiteral("answer")));
    }
    if (auto refused = refusedReplay(backend, call, body, capturedAt)) {
        return *refused;
    }
    QString orderId;
    auto lines = offlineSaleLines(backend, call, body, orderId);
    if (auto* refused = std::get_if<local_http::HttpAnswer>(&lines)) {
        return *refused;
    }
    // recordPayment works from a session, so one is made for the replay. Its locked_until is the
    // current instant, which isLocking's strict comparison treats as already over: it holds no
    // line against other tills, and recordPayment marks it PAID just after.
    const QJsonObject session = backend.store().insert(
        kPaymentSessions,
        QJsonObject{{QStringLiteral("id"), DemoStore::newId(QStringLiteral("ps"))},
                    {QStringLiteral("id_commande"), orderId},
                    {QStringLiteral("id_resto"), call.who.restoId},
                    {QStringLiteral("line_ids"), std::get<QJsonArray>(lines)},
                    {QStringLiteral("payment_method"), body.value(QStringLiteral("type_paiement"))},
                    {QStringLiteral("status"), QStringLiteral("ACTIVE")},
                    {QStringLiteral("locked_until"), area::isoTime(backend.now())}});
    // The sale happened when it was taken, not when the network came back.
    QJsonObject paiement = recordPayment(backend, call, session, payText(body, "type_paiement"), key,
                                         payText(body, "id_device"), capturedAt);
    // The tip is added after the recording and kept apart from montant, which covers the lines
    // alone. It is read in cents and stored in euros: 250 becomes 2.5, and a missing one becomes
    // 0.
    paiement.insert(QStringLiteral("pourboire_montant"),
                    double(call.amount(QStringLiteral("pourboire_montant")).value_or(0)) / 100.0);
    paiement.insert(QStringLiteral("offline"), true);
    // This replace must stay ahead of receiptPayloadOf below. That call raises ticket_print_count
    // on the stored row, and writing this older copy afterwards would erase the count, making the
    // next paper an original again.
    backend.store().replace(kPaiements, paiement);
    const QJsonObject answer{{QStringLiteral("numero_ticket_addition"), bill_rows::ticketNumberOf(paiement)},
                             {QStringLiteral("id_paiement"), paiement.value(QStringLiteral("id"))},
                             {QStringLiteral("id_commande"), orderId},
                             {QStringLiteral("montant"), paiement.value(QStringLiteral("montant"))}};
    // Stores what a resend needs: the key to find the sale, the digest and restaurant to compare,
    // and the answer to repeat. Resends return well before the print below, so the ticket isn't
    // printed again.
    backend.store().insert(kOfflineSales, QJsonObject{{QStringLiteral("idempotency_key"), key},
                                                      {QStringLiteral("id_resto"), call.who.restoId},
                                                      {QStringLiteral("_sale_digest"), saleDigest},
                                                      {QStringLiteral("answer"), answer}});
    // The definitive ticket the provisional receipt promised, once, on the till's printer.
    printOnNetworkPrinter(backend,
                          receiptPayloadOf(backend, paiement, payText(body, "id_device"), false, true));
    return reply::json(answer, 201);
}

}  // namespace

// The handlers keep a pointer to the backend they are registered on, so that object must stay at
// the same address for as long as its routes can be called. The {} in the cancel path is what
// cancelSession reads as call.arg(0).
void addCheckoutArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    backend.route("POST", QStringLiteral("/payment-sessions/"), Access::Person,
                  [b](const DemoCall& call) { return startSession(*b, call); });
    backend.route("PATCH", QStringLiteral("/payment-sessions/{}/cancel"), Access::Person,
                  [b](const DemoCall& call) { return cancelSession(*b, call); });
    backend.route("POST", QStringLiteral("/paiements/"), Access::Person,
                  [b](const DemoCall& call) { return paiementRoute(*b, call); });
    backend.route("POST", QStringLiteral("/pos/print-ticket"), Access::Person,
                  [b](const DemoCall& call) { return receiptPayload(*b, call); });
    backend.route("POST", QStringLiteral("/pos/open-drawer"), Access::Person,
                  [b](const DemoCall& call) { return drawerKickPayload(*b, call); });
    backend.route("POST", QStringLiteral("/terminal/payment-intents"), Access::Person,
                  [b](const DemoCall& call) { return createIntent(*b, call); });
    backend.route("POST", QStringLiteral("/terminal/confirm"), Access::Person,
                  [b](const DemoCall& call) { return confirmIntent(*b, call); });
    backend.route("POST", QStringLiteral("/pos/offline-encaissement"), Access::Person,
                  [b](const DemoCall& call) { return offlineEncaissement(*b, call); });
}

}  // namespace tavik::demo
