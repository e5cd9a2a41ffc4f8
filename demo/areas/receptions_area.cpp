// Goods receipts: what remains to receive on a sent order and the entries recorded against it
// (each key recorded once, an over-receipt refused until confirmed, the order's status moved), the
// draft receptions prepared from received e-invoices and their validation, and the preparation of
// a draft from an e-invoice (its lines bound to the supplier's articles by their label).

#include "areas/achats_rows.h"
#include "areas/area_support.h"
#include "areas/demo_areas.h"
#include "areas/stock_entries.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace tavik::demo {

using namespace Qt::StringLiterals;
using namespace achats_rows;

namespace {

// Store collection of the supplier orders. The same name is used to read an order and to write it
// back, so both sides stay on one collection.
const QString kReceiptOrders = u"bons_commande"_s;
const QString kReceiptItems = u"inventory_items"_s;
// Answers already given, stored under the idempotency key as row id. Order entries and draft
// validations share this collection, so a key has to be unique across the two: one spent on an
// order entry would replay that answer to a validation.
const QString kReceiptEntryKeys = u"entrees_stock_cles"_s;
const QString kReceiptStockManage = u"stock.manage"_s;
// Absorbs the rounding of binary fractions when quantities are added or compared. Ten receipts of
// 0.1 sum to 0.9999999999999999, which leaves about 1e-16 of an order of 1; without the margin
// that line would never count as fully received.
constexpr double kReceiptTolerance = 1e-9;

// A missing key or a value that is not a string gives an empty string, so callers compare the
// result without testing for presence first.
QString receiptText(const QJsonObject& row, QLatin1StringView key) {
    return row.value(key).toString();
}

// Takes the row named by the first placeholder of the path. A row of another restaurant gives the
// same empty result as an unknown id, and callers turn both into a 404, so the answer does not
// tell that the row exists elsewhere. It serves orders, receptions and e-invoices alike.
std::optional<QJsonObject> receiptRowOfResto(DemoBackend& backend, const QString& collection,
                                             const DemoCall& call) {
    const auto row = backend.store().find(collection, call.arg(0));
    if (!row || receiptText(*row, "id_resto"_L1) != call.who.restoId) {
        return std::nullopt;
    }
    return row;
}

// The next receipt number of the year it is made in ("REC-2027-001" on 1 January 2027).
QString prochainNumeroReception(DemoBackend& backend) {
    // The year is read in local time: late on 31 December in UTC can already be 1 January here,
    // and the number must follow the local calendar. The rows handed over are those of the whole
    // collection, not of one restaurant, and the counter is three digits wide.
    return area::nextOfTheYear(backend.store().rows(kReceptionsRows), "numero",
                               QStringLiteral("REC-%1-").arg(backend.now().toLocalTime().date().year()), 3);
}

// Never negative: 10 ordered and 4 received leave 6, while 10 ordered and 12 received after a
// confirmed over-receipt leave 0. A missing quantity counts as 0.
double remainingOf(const QJsonObject& line) {
    return std::max(
        0.0, line.value("quantite_commandee"_L1).toDouble() - line.value("quantite_recue"_L1).toDouble());
}

// Gives an empty name, not a failure, when the supplier is no longer in the store; the preview
// then still answers with its lines.
QString receiptSupplierName(DemoBackend& backend, const QString& supplierId) {
    const auto supplier = backend.store().find(u"fournisseurs"_s, supplierId);
    return supplier ? receiptText(*supplier, "nom"_L1) : QString();
}

// Reads without changing anything. It applies the same status test as the entry itself, so an
// order that can be previewed is one an entry would accept at that moment.
local_http::HttpAnswer receiptPreview(DemoBackend& backend, const DemoCall& call) {
    const auto order = receiptRowOfResto(backend, kReceiptOrders, call);
    if (!order) {
        return reply::notFound(u"Bon de commande introuvable."_s);
    }
    const QString statut = receiptText(*order, "statut"_L1);
    // Just these two statuses can still receive goods. An order fully received has moved to RECUE
    // and is refused here, as is one that was not sent yet.
    if (statut != u"ENVOYEE" && statut != u"RECUE_PARTIELLEMENT") {
        return reply::error(409, u"Ce bon de commande n'est plus réceptionnable."_s,
                            u"BON_COMMANDE_STATUT"_s);
    }
    QJsonArray lines;
    for (const QJsonValue& value : order->value("lignes"_L1).toArray()) {
        const QJsonObject line = value.toObject();
        // The article is looked up again so the preview shows its current label and unit; the
        // copies kept on the order line serve when the article is gone.
        const auto item = backend.store().find(kReceiptItems, receiptText(line, "inventory_item_id"_L1));
        lines.append(QJsonObject{{u"ligne_bon_commande_id"_s, line.value("id"_L1)},
                                 {u"inventory_item_id"_s, line.value("inventory_item_id"_L1)},
                                 {u"quantite_commandee"_s, line.value("quantite_commandee"_L1).toDouble()},
                                 {u"quantite_deja_recue"_s, line.value("quantite_recue"_L1).toDouble()},
                                 {u"quantite_restante"_s, remainingOf(line)},
                                 {u"inventory_item_libelle"_s,
                                  item ? item->value("libelle"_L1) : line.value("inventory_item_libelle"_L1)},
                                 {u"inventory_item_unite"_s,
                                  item ? item->value("unite"_L1) : line.value("inventory_item_unite"_L1)},
                                 {u"prix_unitaire_estime"_s, line.value("prix_unitaire_estime"_L1)},
                                 {u"container_type_id"_s, line.value("container_type_id"_L1)},
                                 {u"contenant_libelle"_s, line.value("contenant_libelle"_L1)},
                                 {u"contenant_contenance"_s, line.value("contenant_contenance"_L1)},
                                 {u"nb_conteneurs"_s, line.value("nb_conteneurs_commandes"_L1)}});
    }
    const QString supplierId = receiptText(*order, "id_fournisseur"_L1);
    // The supplier id is passed both as is and resolved to a name, so the screen needs no second
    // call.
    return reply::json(QJsonObject{{u"bon_commande_id"_s, order->value("id"_L1)},
                                   {u"bon_commande_numero"_s, order->value("numero"_L1)},
                                   {u"bon_commande_statut"_s, statut},
                                   {u"id_fournisseur"_s, supplierId},
                                   {u"fournisseur_nom"_s, receiptSupplierName(backend, supplierId)},
                                   {u"lignes"_s, lines}});
}

// The lines of a body: each needs a received quantity of 0 or more.
std::optional<local_http::HttpAnswer> refuseBadLines(const QJsonArray& lines) {
    // An empty list passes, since there is no line to refuse. Both entry paths call this before
    // their first write, so one bad line rejects the whole request.
    for (const QJsonValue& value : lines) {
        const QJsonValue quantite = value.toObject().value("quantite_recue"_L1);
        // A missing quantity, or one sent as text such as "3", is not a JSON number and is refused
        // rather than read as 0. A plain 0 is accepted: it says that nothing came for that line.
        if (!quantite.isDouble() || quantite.toDouble() < 0 || !std::isfinite(quantite.toDouble())) {
            return reply::invalid({{u"lignes"_s, u"Quantité reçue invalide."_s}});
        }
    }
    return std::nullopt;
}

// An entry already recorded under this key answers again what it answered, marked as a replay.
std::optional<local_http::HttpAnswer> receiptReplay(DemoBackend& backend, const QString& key) {
    // Callers must ask this before they test the status of the order or draft. The first call has
    // usually moved that status, so a repeat would otherwise get a 409 instead of its answer.
    if (const auto known = backend.store().find(kReceiptEntryKeys, key)) {
        QJsonObject answer = known->value("reponse"_L1).toObject();
        // The flag is set on a copy, so the stored answer is left as first given. It replaces the
        // false stored by an order entry and is added to the answer of a validation, which has no
        // such field.
        answer.insert(u"rejouee"_s, true);
        return reply::json(answer);
    }
    return std::nullopt;
}

// Receives the quantities into the order's lines and moves its status.
QJsonObject receiveIntoOrder(DemoBackend& backend, QJsonObject order,
                             const QHash<QString, double>& received) {
    // The order arrives by value: the caller's own object keeps the quantities from before the
    // receipt, and the changed one is returned. Lines are keyed by their order line id in the
    // received quantities.
    QJsonArray lines = order.value("lignes"_L1).toArray();
    bool complete = true;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QJsonObject line = lines.at(i).toObject();
        // A line absent from the received quantities gets 0 and still takes part in the
        // completeness test below, so lines left out of a request keep the order open.
        const double more = received.value(receiptText(line, "id"_L1), 0.0);
        line.insert(u"quantite_recue"_s, line.value("quantite_recue"_L1).toDouble() + more);
        // One line with something left is enough to keep the order partial. With 10 and 5 ordered,
        // receiving 10 and 0 leaves 5 on the second line and gives RECUE_PARTIELLEMENT; a later
        // entry of 5 brings both to 0 and gives RECUE.
        complete = complete && remainingOf(line) <= kReceiptTolerance;
        // The line is a copy taken out of the array, so the new quantity is lost unless it is put
        // back at its index.
        lines.replace(i, line);
    }
    order.insert(u"lignes"_s, lines);
    order.insert(u"statut"_s, complete ? u"RECUE"_s : u"RECUE_PARTIELLEMENT"_s);
    order.insert(u"updated_at"_s, area::isoTime(backend.now()));
    backend.store().replace(kReceiptOrders, order);
    return order;
}

// The receipt an entry against an order makes, listed in the order's history: the order's draft
// when it has one (the goods it was prepared for have come; it is not left as a second receipt
// beside this one), else a new receipt, validated by the caller now.
void keepReceptionOfEntry(DemoBackend& backend, const DemoCall& call, const QJsonObject& order,
                          const QJsonArray& sent) {
    // Index of the order's lines by id, to join what was sent with what was ordered. The order
    // must be the one from before this receipt, because the quantities copied below describe the
    // situation the goods arrived in.
    QHash<QString, QJsonObject> orderLines;
    for (const QJsonValue& value : order.value("lignes"_L1).toArray()) {
        orderLines.insert(receiptText(value.toObject(), "id"_L1), value.toObject());
    }
    std::optional<QJsonObject> draft;
    for (const QJsonObject& row :
         backend.store().where(kReceptionsRows, u"bon_commande_id"_s, order.value("id"_L1))) {
        if (receiptText(row, "statut"_L1) == u"BROUILLON") {
            // The search runs on to the end, so with several drafts on the order the last one
            // visited is taken.
            draft = row;
        }
    }
    // The id is settled before the lines are built, since each line id is made from it.
    const QString receptionId = draft ? receiptText(*draft, "id"_L1) : DemoStore::newId(u"rec"_s);
    QJsonArray lines;
    double ht = 0;
    double tva = 0;
    int n = 0;
    for (const QJsonValue& value : sent) {
        const QJsonObject entered = value.toObject();
        // An unknown line id would give an empty object here and a line with no article. The
        // caller has already refused such ids.
        const QJsonObject orderLine = orderLines.value(receiptText(entered, "ligne_bon_commande_id"_L1));
        const double quantite = entered.value("quantite_recue"_L1).toDouble();
        // The price typed at receipt wins, and the order's estimate fills in when none was sent.
        // An explicit 0 is a number and is kept, so free goods are valued at 0 rather than at the
        // estimate.
        const double prix = entered.value("prix_unitaire"_L1).isDouble()
                                ? entered.value("prix_unitaire"_L1).toDouble()
                                : orderLine.value("prix_unitaire_estime"_L1).toDouble();
        const auto item = backend.store().find(kReceiptItems, receiptText(orderLine, "inventory_item_id"_L1));
        // The rate is reached in two steps, from the article to its purchase VAT id and from there
        // to the rate row. If either is missing the rate is 0 and the line adds no tax.
        const auto taux =
            item ? backend.store().find(u"tva"_s, receiptText(*item, "id_tva_achat"_L1)) : std::nullopt;
        // Going through a variant also reads a rate stored as text: "5.5" gives 5.5, where the
        // JSON value's own conversion would give 0.
        const double rate = taux ? taux->value("taux"_L1).toVariant().toDouble() : 0.0;
        // Sums stay unrounded until the end so that rounding errors do not pile up line by line.
        // For example 3 units at 2.50 add 7.50 before tax, and at a rate of 10 they add 0.75 of
        // tax.
        ht += quantite * prix;
        tva += quantite * prix * rate / 100.0;
        // The ordered, already received and remaining quantities are those from before this entry.
        // For 10 ordered with 4 received earlier, a delivery of 6 is kept with 4 already received
        // and 6 remaining.
        lines.append(QJsonObject{{u"id"_s, u"%1-l%2"_s.arg(receptionId).arg(++n)},
                                 {u"quantite_recue"_s, quantite},
                                 {u"inventory_item_id"_s, orderLine.value("inventory_item_id"_L1)},
                                 {u"inventory_item_libelle"_s, orderLine.value("inventory_item_libelle"_L1)},
                                 {u"inventory_item_unite"_s, orderLine.value("inventory_item_unite"_L1)},
                                 {u"prix_unitaire"_s, prix},
                                 {u"ligne_bon_commande_id"_s, orderLine.value("id"_L1)},
                                 {u"quantite_commandee"_s, orderLine.value("quantite_commandee"_L1)},
                                 {u"quantite_deja_recue"_s, orderLine.value("quantite_recue"_L1)},
                                 {u"quantite_restante"_s, remainingOf(orderLine)},
                                 {u"tva_achat_taux"_s, rate}});
    }
    const auto user = backend.store().find(u"users"_s, call.who.userId);
    // Rounds to two decimals, halves away from zero: 7.504 becomes 7.5 and 7.506 becomes 7.51.
    const auto cents = [](double v) { return std::round(v * 100.0) / 100.0; };
    // A draft keeps its own id, number, supplier and other fields; the object given here serves
    // when there is none. It is built in both cases, because the argument of value_or is evaluated
    // before the choice, and is then simply dropped.
    QJsonObject reception = draft.value_or(QJsonObject{
        {u"id"_s, receptionId},
        {u"numero"_s, prochainNumeroReception(backend)},
        {u"id_resto"_s, call.who.restoId},
        {u"id_fournisseur"_s, order.value("id_fournisseur"_L1)},
        {u"fournisseur_nom"_s, backend.store()
                                   .find(u"fournisseurs"_s, receiptText(order, "id_fournisseur"_L1))
                                   .value_or(QJsonObject{})
                                   .value("nom"_L1)},
        {u"bon_commande_id"_s, order.value("id"_L1)},
        {u"bon_commande_numero"_s, order.value("numero"_L1)},
        {u"nb_documents"_s, 0}});
    // Received now: dated by the clock, not by the seed's day count (a draft prepared days ago
    // keeps the day it was made).
    const QDateTime now = backend.now();
    // A creation time already written is left alone. A draft without one gets the instant its day
    // count stands for, which has to be worked out before that count is removed below; a new
    // receipt gets the current time.
    if (!reception.value("created_at"_L1).isString()) {
        reception.insert(u"created_at"_s,
                         draft ? achats_rows::instantUtc(backend, draft->value("jours"_L1).toDouble())
                               : area::isoTime(now));
    }
    // From here the receipt carries fixed timestamps, so the relative day count must go or the row
    // would hold two competing dates.
    reception.remove(u"jours"_s);
    reception.insert(u"date_reception"_s, now.toLocalTime().toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s));
    reception.insert(u"updated_at"_s, area::isoTime(now));
    reception.insert(u"statut"_s, u"VALIDEE"_s);
    // A user missing from the store gives an explicit null rather than a name made of a single
    // space.
    reception.insert(u"user_nom"_s, user ? QJsonValue(user->value("first_name"_L1).toString() + u' ' +
                                                      user->value("last_name"_L1).toString())
                                         : QJsonValue(QJsonValue::Null));
    reception.insert(u"lignes"_s, lines);
    reception.insert(u"total_reel_ht"_s, cents(ht));
    reception.insert(u"total_reel_tva"_s, cents(tva));
    // Adds the two rounded totals instead of rounding the raw sum, so the three printed amounts
    // agree. With 10.004 and 1.004 the parts give 10.00 and 1.00 and the total 11.00, whereas the
    // raw sum 11.008 would round to 11.01.
    reception.insert(u"total_reel_ttc"_s, cents(ht) + cents(tva));
    reception.insert(u"total_ecart"_s, 0);
    // A draft is already a row of the collection and is overwritten under its id; a new receipt
    // has to be added.
    if (draft) {
        backend.store().replace(kReceptionsRows, reception);
    } else {
        backend.store().insert(kReceptionsRows, reception);
    }
}

// Works in two passes: everything that can refuse the request comes first, then stock, order,
// receipt and key are written. A new refusal belongs before the first stock entry, otherwise a
// refused request would leave part of the goods recorded.
local_http::HttpAnswer entreeBonCommande(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kReceiptStockManage)) {
        return *refused;
    }
    const auto order = receiptRowOfResto(backend, kReceiptOrders, call);
    if (!order) {
        return reply::notFound(u"Bon de commande introuvable."_s);
    }
    const QJsonObject body = call.body();
    const QString key = receiptText(body, "idempotency_key"_L1);
    // The key is mandatory here, unlike in the validation of a draft: an order can take several
    // partial entries, so its status alone cannot tell a repeated request from a second delivery.
    if (key.isEmpty()) {
        return reply::invalid({{u"idempotency_key"_s, u"Ce champ est requis."_s}});
    }
    // Comes before the status test. An entry that completes the order moves it to RECUE, and the
    // same request sent again must get its first answer, not a 409.
    if (auto again = receiptReplay(backend, key)) {
        return *again;
    }
    const QString statut = receiptText(*order, "statut"_L1);
    if (statut != u"ENVOYEE" && statut != u"RECUE_PARTIELLEMENT") {
        return reply::error(409, u"Ce bon de commande n'est plus réceptionnable."_s,
                            u"BON_COMMANDE_STATUT"_s);
    }
    const QJsonArray sent = body.value("lignes"_L1).toArray();
    if (auto refused = refuseBadLines(sent)) {
        return *refused;
    }
    QHash<QString, QJsonObject> orderLines;
    for (const QJsonValue& value : order->value("lignes"_L1).toArray()) {
        orderLines.insert(receiptText(value.toObject(), "id"_L1), value.toObject());
    }
    // Anything other than a JSON true, including a missing field, counts as not confirmed.
    const bool confirmed = body.value("confirm_sur_reception"_L1).toBool();
    for (const QJsonValue& value : sent) {
        const QJsonObject line = value.toObject();
        const auto it = orderLines.constFind(receiptText(line, "ligne_bon_commande_id"_L1));
        // Also catches a missing line id, which reads as an empty string. The writing pass below
        // relies on this and looks lines up without testing again.
        if (it == orderLines.cend()) {
            return reply::error(400, u"Une ligne n'appartient pas à ce bon de commande."_s,
                                u"LIGNE_HORS_BON"_s);
        }
        // The margin lets an exact delivery through. With 0.3 ordered and 0.1 received, the
        // remainder computes as 0.19999999999999998, and a delivery of 0.2 would otherwise be
        // refused as too much. Confirmation lifts this limit but not the check that the line
        // belongs to the order.
        if (!confirmed && line.value("quantite_recue"_L1).toDouble() > remainingOf(*it) + kReceiptTolerance) {
            return reply::error(409, u"Plus reçu que le restant à recevoir."_s, u"RECEPTION_SUR_RECEPTION"_s);
        }
    }
    QHash<QString, double> received;
    int movements = 0;
    for (const QJsonValue& value : sent) {
        const QJsonObject line = value.toObject();
        const QJsonObject orderLine = orderLines.value(receiptText(line, "ligne_bon_commande_id"_L1));
        const double quantite = line.value("quantite_recue"_L1).toDouble();
        // Adds rather than assigns, so two sent lines for one order line, such as two batches of 3
        // and 2, bring it 5.
        received[receiptText(orderLine, "id"_L1)] += quantite;
        // A missing price is handed on as "no price", which is distinct from a price of 0.
        const QJsonValue price = line.value("prix_unitaire"_L1);
        // The count follows the result of the stock entry, not the number of lines sent, so a line
        // that records nothing is not reported as a movement.
        if (recordStockEntry(
                backend, {.restoId = call.who.restoId,
                          .itemId = receiptText(orderLine, "inventory_item_id"_L1),
                          .quantite = quantite,
                          .prixUnitaire = price.isDouble() ? std::optional(price.toDouble()) : std::nullopt,
                          .containerTypeId = line.value("container_type_id"_L1),
                          .nbConteneurs = line.value("nb_conteneurs"_L1),
                          .referenceType = u"BON_COMMANDE"_s,
                          .referenceId = receiptText(*order, "id"_L1),
                          .userId = call.who.userId})) {
            ++movements;
        }
    }
    const QJsonObject updated = receiveIntoOrder(backend, *order, received);
    // Receives the order as it was read, not the updated one: the receipt must show what was still
    // due when the goods came.
    keepReceptionOfEntry(backend, call, *order, sent);
    const QJsonObject answer{{u"bon_commande_statut"_s, updated.value("statut"_L1)},
                             {u"nb_mouvements"_s, movements},
                             {u"rejouee"_s, false}};
    // Stored once the work is done, with the answer exactly as sent, so a repeat finds the status
    // and the movement count of the first call rather than recomputed ones.
    backend.store().insert(kReceiptEntryKeys, QJsonObject{{u"id"_s, key}, {u"reponse"_s, answer}});
    return reply::json(answer, 201);
}

QJsonObject draftAnswer(DemoBackend& backend, const QJsonObject& row) {
    QJsonArray lines;
    for (const QJsonValue& value : row.value("lignes"_L1).toArray()) {
        QJsonObject line = value.toObject();
        // A line without a received quantity is shown as 0, so the reader of the answer finds the
        // field on all lines. The stored row is not touched.
        if (!line.contains("quantite_recue"_L1)) {
            line.insert(u"quantite_recue"_s, 0);
        }
        lines.append(line);
    }
    QJsonObject out{{u"id"_s, row.value("id"_L1)},
                    {u"numero"_s, row.value("numero"_L1)},
                    {u"statut"_s, row.value("statut"_L1)},
                    {u"date_reception"_s, instantUtc(backend, row.value("jours"_L1).toDouble())},
                    {u"id_fournisseur"_s, row.value("id_fournisseur"_L1)},
                    {u"fournisseur_nom"_s, row.value("fournisseur_nom"_L1)},
                    {u"bon_commande_id"_s, row.value("bon_commande_id"_L1)},
                    {u"bon_commande_numero"_s, row.value("bon_commande_numero"_L1)},
                    {u"notes"_s, row.value("notes"_L1)},
                    {u"lignes"_s, lines}};
    return out;
}

// Same shape as the entry against an order, but starting from a draft: lines are matched to the
// order by article instead of by line id, and stock movements refer to the reception.
local_http::HttpAnswer validerBrouillon(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kReceiptStockManage)) {
        return *refused;
    }
    auto reception = receiptRowOfResto(backend, kReceptionsRows, call);
    if (!reception) {
        return reply::notFound(u"Réception introuvable."_s);
    }
    const QJsonObject body = call.body();
    // The key is optional here, because the draft's status already stops a second validation.
    // Sending one turns that repeat into a replay of the first answer instead of a 409.
    const QString key = receiptText(body, "idempotency_key"_L1);
    if (auto again = receiptReplay(backend, key)) {
        return *again;
    }
    if (receiptText(*reception, "statut"_L1) != u"BROUILLON") {
        return reply::error(409, u"Cette réception est déjà validée."_s, u"RECEPTION_STATUT_INVALIDE"_s);
    }
    const QJsonArray sent = body.value("lignes"_L1).toArray();
    if (auto refused = refuseBadLines(sent)) {
        return *refused;
    }
    // Attached to an order, every article must be one of its lines, within what remains.
    std::optional<QJsonObject> order;
    // A draft made without an order holds null here, so the checks against an order are skipped
    // and its lines go straight to stock.
    if (reception->value("bon_commande_id"_L1).isString()) {
        order = backend.store().find(kReceiptOrders, receiptText(*reception, "bon_commande_id"_L1));
    }
    QHash<QString, double> received;
    if (order) {
        const bool confirmed = body.value("confirm_sur_reception"_L1).toBool();
        for (const QJsonValue& value : sent) {
            const QJsonObject line = value.toObject();
            std::optional<QJsonObject> orderLine;
            for (const QJsonValue& candidate : order->value("lignes"_L1).toArray()) {
                // Lines sent for a draft name an article, not an order line, so the order is
                // searched by article. When several order lines carry the same article, the last
                // one is the one compared and credited.
                if (receiptText(candidate.toObject(), "inventory_item_id"_L1) ==
                    receiptText(line, "inventory_item_id"_L1)) {
                    orderLine = candidate.toObject();
                }
            }
            if (!orderLine) {
                return reply::error(400, u"Un article pointé n'appartient pas au bon de commande lié."_s,
                                    u"ARTICLE_HORS_BON"_s);
            }
            // Same limit and margin as for an entry against an order: with 6 remaining, 7 is
            // refused until the request confirms it.
            if (!confirmed &&
                line.value("quantite_recue"_L1).toDouble() > remainingOf(*orderLine) + kReceiptTolerance) {
                return reply::error(409, u"Plus reçu que le restant à recevoir."_s,
                                    u"RECEPTION_SUR_RECEPTION"_s);
            }
            // Gathered under the order line's id, the key that the update of the order expects.
            received[receiptText(*orderLine, "id"_L1)] += line.value("quantite_recue"_L1).toDouble();
        }
    }
    int movements = 0;
    // Reached after all lines were accepted, for the same reason as in the order entry: a refusal
    // half way would leave stock recorded for a draft still open.
    for (const QJsonValue& value : sent) {
        const QJsonObject line = value.toObject();
        const QJsonValue price = line.value("prix_unitaire"_L1);
        if (recordStockEntry(
                backend, {.restoId = call.who.restoId,
                          .itemId = receiptText(line, "inventory_item_id"_L1),
                          .quantite = line.value("quantite_recue"_L1).toDouble(),
                          .prixUnitaire = price.isDouble() ? std::optional(price.toDouble()) : std::nullopt,
                          .containerTypeId = line.value("container_type_id"_L1),
                          .nbConteneurs = line.value("nb_conteneurs"_L1),
                          .referenceType = u"RECEPTION"_s,
                          .referenceId = receiptText(*reception, "id"_L1),
                          .userId = call.who.userId})) {
            ++movements;
        }
    }
    // The order is updated from the quantities gathered above; a draft without an order leaves all
    // orders as they are.
    if (order) {
        receiveIntoOrder(backend, *order, received);
    }
    reception->insert(u"statut"_s, u"VALIDEE"_s);
    backend.store().replace(kReceptionsRows, *reception);
    const QJsonObject answer{
        {u"id"_s, reception->value("id"_L1)}, {u"statut"_s, u"VALIDEE"_s}, {u"nb_mouvements"_s, movements}};
    // Without a key nothing is stored. A row saved under an empty id would be found by the next
    // validation sent without a key, which would then get this answer for another draft.
    if (!key.isEmpty()) {
        backend.store().insert(kReceiptEntryKeys, QJsonObject{{u"id"_s, key}, {u"reponse"_s, answer}});
    }
    return reply::json(answer);
}

// The supplier's article whose label begins the invoice line's label, if any.
std::optional<QJsonObject> articleOfLine(DemoBackend& backend, const QString& restoId,
                                         const QString& supplierId, const QString& libelle) {
    // Keeps the longest label that fits, so the more precise article wins: for "Tomate cerise 1
    // kg", both "Tomate" and "Tomate cerise" match and the second is chosen.
    std::optional<QJsonObject> best;
    for (const QJsonObject& item : backend.store().where(kReceiptItems, u"id_resto"_s, restoId)) {
        const QString label = receiptText(item, "libelle"_L1);
        // Articles of other suppliers are passed over, and case is ignored. An empty label must be
        // excluded because any text begins with it. The strict comparison keeps the first article
        // found when two labels have the same length.
        if (receiptText(item, "id_fournisseur_prefere"_L1) == supplierId && !label.isEmpty() &&
            libelle.startsWith(label, Qt::CaseInsensitive) &&
            (!best || label.size() > receiptText(*best, "libelle"_L1).size())) {
            best = item;
        }
    }
    return best;
}

// Prepares a draft and records no stock: the goods enter when the draft is validated or when an
// entry is made against its order.
local_http::HttpAnswer creerDepuisEFacture(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kReceiptStockManage)) {
        return *refused;
    }
    auto einvoice = receiptRowOfResto(backend, kEinvoiceInboxRows, call);
    if (!einvoice) {
        return reply::notFound(u"Facture électronique introuvable."_s);
    }
    // An invoice gives one draft. The status is changed at the end of this method, so a second
    // call stops here.
    if (receiptText(*einvoice, "statut"_L1) != u"EN_ATTENTE") {
        return reply::error(409, u"Cette facture a déjà donné lieu à une entrée de stock."_s,
                            u"EINVOICE_RECEPTION_EXISTE"_s);
    }
    const QJsonObject body = call.body();
    // A supplier chosen in the request takes precedence over the one recognised on the invoice,
    // which lets the user settle an invoice whose supplier was not recognised.
    const QString supplierId = body.value("fournisseur_id"_L1).isString()
                                   ? receiptText(body, "fournisseur_id"_L1)
                                   : receiptText(*einvoice, "fournisseur_id"_L1);
    if (supplierId.isEmpty()) {
        return reply::error(400, u"Fournisseur non reconnu."_s, u"EINVOICE_FOURNISSEUR_INCONNU"_s);
    }
    std::optional<QJsonObject> order;
    if (body.value("bon_commande_id"_L1).isString()) {
        order = backend.store().find(kReceiptOrders, receiptText(body, "bon_commande_id"_L1));
        // The order id comes from the body, not from the path, so the restaurant has to be
        // compared here by hand.
        if (!order || receiptText(*order, "id_resto"_L1) != call.who.restoId) {
            return reply::notFound(u"Bon de commande introuvable."_s);
        }
    }
    const QString receptionId = DemoStore::newId(u"rec"_s);
    QJsonArray lines;
    int n = 0;
    for (const QJsonValue& value : einvoice->value("lignes"_L1).toArray()) {
        const QJsonObject invoiced = value.toObject();
        // The quantity starts at what was invoiced and can be corrected at validation. The
        // invoice's wording is kept as a note until an article is found.
        QJsonObject line{{u"id"_s, u"%1-l%2"_s.arg(receptionId).arg(++n)},
                         {u"quantite_recue"_s, invoiced.value("quantite"_L1).toDouble()},
                         {u"prix_unitaire"_s, invoiced.value("prix_unitaire_ht"_L1)},
                         {u"notes"_s, invoiced.value("libelle"_L1)}};
        // Once bound to an article the line takes that article's label and the note goes. An
        // unbound line keeps its note, the one trace of what the supplier billed, and has no
        // article id.
        if (const auto item =
                articleOfLine(backend, call.who.restoId, supplierId, receiptText(invoiced, "libelle"_L1))) {
            line.insert(u"inventory_item_id"_s, item->value("id"_L1));
            line.insert(u"inventory_item_libelle"_s, item->value("libelle"_L1));
            line.insert(u"inventory_item_unite"_s, item->value("unite"_L1));
            line.remove(u"notes"_s);
            if (order) {
                for (const QJsonValue& candidate : order->value("lignes"_L1).toArray()) {
                    const QJsonObject orderLine = candidate.toObject();
                    // Copies what the order says at this moment. An article found on the invoice
                    // but not on the order simply has no order fields; it is at validation that it
                    // would be refused.
                    if (orderLine.value("inventory_item_id"_L1) == item->value("id"_L1)) {
                        line.insert(u"ligne_bon_commande_id"_s, orderLine.value("id"_L1));
                        line.insert(u"quantite_commandee"_s, orderLine.value("quantite_commandee"_L1));
                        line.insert(u"quantite_deja_recue"_s, orderLine.value("quantite_recue"_L1));
                        line.insert(u"quantite_restante"_s, remainingOf(orderLine));
                    }
                }
            }
        }
        lines.append(line);
    }
    // Day count 0 dates the draft today. Order fields are null when no order was given, and the
    // validation tells the two cases apart by testing whether the order id is a string.
    backend.store().insert(
        kReceptionsRows,
        QJsonObject{
            {u"id"_s, receptionId},
            {u"numero"_s, prochainNumeroReception(backend)},
            {u"jours"_s, 0},
            {u"statut"_s, u"BROUILLON"_s},
            {u"id_resto"_s, call.who.restoId},
            {u"id_fournisseur"_s, supplierId},
            {u"fournisseur_nom"_s, einvoice->value("fournisseur_nom"_L1)},
            {u"bon_commande_id"_s, order ? order->value("id"_L1) : QJsonValue(QJsonValue::Null)},
            {u"bon_commande_numero"_s, order ? order->value("numero"_L1) : QJsonValue(QJsonValue::Null)},
            {u"notes"_s, QString(u"Préparée depuis la facture électronique "_s +
                                 receiptText(*einvoice, "numero_facture"_L1))},
            {u"lignes"_s, lines}});
    // Closes the invoice and links it to its draft, once the draft is stored, so the link names a
    // row that is there.
    einvoice->insert(u"statut"_s, u"RECEPTION_CREE"_s);
    einvoice->insert(u"reception_id"_s, receptionId);
    backend.store().replace(kEinvoiceInboxRows, *einvoice);
    return reply::json(QJsonObject{{u"reception_id"_s, receptionId}}, 201);
}

}  // namespace

void addReceptionsArea(DemoBackend& backend) {
    // Handlers keep this pointer and run long after this method returns, so the backend has to
    // outlive its routes.
    DemoBackend* b = &backend;
    // Renumbering applies to receipts that came from the seed, before any route can serve them.
    if (backend.loadedSeed()) {
        // A receipt the seed dates in the new year takes that year's number, and the e-invoice it
        // was made from names it so.
        const auto renumbered = area::numberSeedInItsYear(
            backend.store(), kReceptionsRows, "numero", u"REC"_s, 3, [b](const QJsonObject& row) {
                return QDateTime::fromString(achats_rows::instantUtc(*b, row.value("jours"_L1).toDouble()),
                                             Qt::ISODateWithMs)
                    .toLocalTime()
                    .date();
            });
        // Invoices refer to a receipt by its number, not just by its id, so a changed number has
        // to be carried over or the invoice would name a receipt that no longer exists under it.
        for (const auto& [before, after] : renumbered) {
            for (QJsonObject einvoice :
                 backend.store().where(kEinvoiceInboxRows, u"reception_numero"_s, before)) {
                einvoice.insert(u"reception_numero"_s, after);
                backend.store().replace(kEinvoiceInboxRows, einvoice);
            }
        }
    }
    // Registers a handler with the access level common to these routes; the permission to manage
    // stock is tested inside the handlers that write.
    const auto route = [&backend](const char* method, const QString& pattern, DemoHandler handler) {
        backend.route(method, pattern, Access::Person, std::move(handler));
    };
    route("GET", u"/bons-commande-fournisseur/{}/reception-preview"_s,
          [b](const DemoCall& call) { return receiptPreview(*b, call); });
    route("POST", u"/bons-commande-fournisseur/{}/entrees-stock"_s,
          [b](const DemoCall& call) { return entreeBonCommande(*b, call); });
    // Served for validated receptions too: the status is not tested, unlike in the validation.
    route("GET", u"/receptions/{}"_s, [b](const DemoCall& call) {
        const auto row = receiptRowOfResto(*b, kReceptionsRows, call);
        return row ? reply::json(draftAnswer(*b, *row)) : reply::notFound(u"Réception introuvable."_s);
    });
    route("POST", u"/receptions/{}/valider-entree"_s,
          [b](const DemoCall& call) { return validerBrouillon(*b, call); });
    route("POST", u"/einvoice-inbox/inbox/{}/create-reception"_s,
          [b](const DemoCall& call) { return creerDepuisEFacture(*b, call); });
}

}  // namespace tavik::demo
