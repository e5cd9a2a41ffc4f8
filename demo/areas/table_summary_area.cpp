// A table's summary: the header of its open order with the count of each tab, the seven recaps
// (runs in preparation, ready, served, cancelled or refunded; customers' and cancellation
// requests; payment sessions; paid runs from the bill's payments), the orders of a table by page,
// a line's remark, the deletion of an empty order, the move of an order to another table and the
// answers to the requests shown there.
// Runs come from the seed, and the lines the till sent since from the order's lines.

#include "areas/area_support.h"
#include "areas/bill_rows.h"
#include "areas/demo_areas.h"
#include "areas/kitchen_runs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <algorithm>

namespace tavik::demo {

using namespace Qt::StringLiterals;

namespace {

// The collections named here hold the seed's side of the summary. What the till adds lives in the
// bill's own collections (kOrders, kLines, kPayments, kSessions), and the helpers below read both
// and join them by `id_commande`.
const QString kSummaryRuns = u"resume_tournees"_s;
const QString kSummaryRequests = u"resume_service_requests"_s;
const QString kSummaryCancels = u"resume_cancel_requests"_s;
const QString kSummarySessions = u"resume_payment_sessions"_s;
const QString kSummaryTables = u"tables"_s;

// The states a run's line can carry in `statut_id`. The till writes its own statuses on order
// lines, with "EN_PREPARATION" beside this longer form, so a till line goes through
// summaryStateOfTillLine before its state is compared with these.
const QString kEnPreparation = u"EN_COURS_DE_PREPARATION"_s;
const QString kPretAServir = u"PRET_A_SERVIR"_s;
const QString kServi = u"SERVI"_s;
const QString kAnnule = u"ANNULE"_s;
// summaryStateOfTillLine does not return this state. summaryPaidRuns puts it on the lines it lists
// as refunded, working from the refunds recorded against a payment.
const QString kRembourse = u"REMBOURSE"_s;

// A missing key, a null and a value that is not a string all read as empty text, so callers can
// compare or test for emptiness without checking the key first. An id stored as a number would
// read as empty too.
QString summaryText(const QJsonObject& row, QLatin1StringView key) {
    return row.value(key).toString();
}

// A seeded row as the server sends it: its "<what>_minutes_ago", counted back from the demo's
// start, become "<what>_at" instants ("minutes_ago" alone is when it was asked), without the keys
// that place it in the store.
QJsonObject summaryRowOut(DemoBackend& backend, QJsonObject row) {
    // The keys are copied first because the loop takes and inserts keys in the same object.
    const QStringList keys = row.keys();
    for (const QString& key : keys) {
        if (!key.endsWith(u"minutes_ago")) {
            continue;
        }
        // "minutes_ago" is 11 characters long, so chopping 11 keeps the prefix with its
        // underscore: "acknowledged_minutes_ago" becomes "acknowledged_" and then
        // "acknowledged_at". The bare key would leave just "at", hence its own name.
        const QString at = key == u"minutes_ago" ? u"requested_at"_s : key.chopped(11) + u"at"_s;
        row.insert(at, area::isoMinutesBeforeStart(backend, row.take(key)));
    }
    row.remove(u"id_resto"_s);
    row.remove(u"id_commande"_s);
    return row;
}

// Finds an order for the caller's restaurant. An unknown id and an order of another restaurant
// both give nullopt, so the handlers answer the two cases alike.
std::optional<QJsonObject> summaryOrderOf(DemoBackend& backend, const DemoCall& call,
                                          const QString& commandeId) {
    const std::optional<QJsonObject> order = backend.store().find(bill_rows::kOrders, commandeId);
    if (!order || summaryText(*order, "id_resto"_L1) != call.who.restoId) {
        return std::nullopt;
    }
    return order;
}

// The till's state of a line it sent, as the summary names it.
QString summaryStateOfTillLine(const QJsonObject& line) {
    // A status outside the three named ones, an empty one included, reads as in preparation. A
    // till line therefore lands in one of four states, and summaryRemark relies on that once it
    // has refused the other three.
    const QString statut = summaryText(line, "statut"_L1);
    if (statut == u"SERVI" || statut == u"PRET_A_SERVIR" || statut == u"ANNULE") {
        return statut;
    }
    return kEnPreparation;
}

// A run's line for an order line, as the till sent it: its product, remark, customer, state and
// chosen components.
QJsonObject summaryLigneOf(DemoBackend& backend, const QJsonObject& line) {
    // The id is wrapped in an array because a run's line may stand for several order lines;
    // summaryRunsOf and summaryFillSeededRuns extend or replace that array when they group units.
    // A quantity that is missing, zero or negative counts as 1. A value absent from the order line
    // leaves its key out, since inserting an undefined value in a QJsonObject stores nothing.
    QJsonObject ligne{{u"id"_s, QJsonArray{line.value("id"_L1)}},
                      {u"produit_id"_s, line.value("id_produit"_L1)},
                      {u"nom_produit"_s, line.value("designation"_L1)},
                      {u"remarques"_s, line.value("remarques"_L1)},
                      {u"quantite"_s, std::max(1, line.value("qty"_L1).toInt(1))},
                      {u"nom_client"_s, line.value("client_nom"_L1)},
                      {u"statut_id"_s, summaryStateOfTillLine(line)},
                      {u"id_client_payeur"_s, line.value("id_client_payeur"_L1)}};
    const QJsonArray components = kitchen_runs::componentsOf(backend, summaryText(line, "id_produit"_L1),
                                                             line.value("components"_L1).toArray());
    // The key is left out when there are no components, so a plain dish carries no empty list.
    if (!components.isEmpty()) {
        ligne.insert(u"component"_s, components);
    }
    return ligne;
}

// The seed's runs of an order name, for each of their lines, the order lines it holds (units of
// one dish); the rest is read once from those rows, as for the lines the till sends. A line
// already whole, or naming a row of another order or none, is left as it is (the seed's test
// then names it).
void summaryFillSeededRuns(DemoBackend& backend) {
    for (QJsonObject run : backend.store().rows(kSummaryRuns)) {
        const QString commandeId = summaryText(run, "id_commande"_L1);
        // Set once a line of the run has been rebuilt, in either channel. It decides whether the
        // run is written back, so a run with nothing to fill is not touched in the store.
        bool filled = false;
        for (const char* channel : {"bar", "cuisine"}) {
            QJsonArray lignes = run.value(QLatin1StringView(channel)).toArray();
            for (qsizetype i = 0; i < lignes.size(); ++i) {
                const QJsonObject seeded = lignes.at(i).toObject();
                const QJsonArray ids = seeded.value("id"_L1).toArray();
                // `produit_id` marks a line that is already whole. Lines filled here gain that key
                // from their order line, which keeps a second pass from rebuilding them.
                if (seeded.contains("produit_id"_L1) || ids.isEmpty()) {
                    continue;
                }
                const std::optional<QJsonObject> first =
                    backend.store().find(bill_rows::kLines, ids.first().toString());
                // Just the first id is checked against the run's order. The ids of one line are
                // taken to be units of the same dish, so the first row speaks for the product,
                // remark, customer and state of them all.
                if (!first || summaryText(*first, "id_commande"_L1) != commandeId) {
                    continue;
                }
                QJsonObject ligne = summaryLigneOf(backend, *first);
                // The quantity is the sum over the ids, not their number: three rows of quantity 1
                // give 3, and rows of 2 and 1 give 3 as well. An id whose row is not found still
                // adds 1, because the empty object falls back to the default.
                int units = 0;
                for (const QJsonValue& id : ids) {
                    units += std::max(1, backend.store()
                                             .find(bill_rows::kLines, id.toString())
                                             .value_or(QJsonObject{})
                                             .value("qty"_L1)
                                             .toInt(1));
                }
                // summaryLigneOf knew the first row alone, so its single id and its quantity are
                // overwritten with those of the whole group. The later search by id, in
                // summarySeededLine and summaryRunsOf, needs the full list here.
                ligne.insert(u"id"_s, ids);
                ligne.insert(u"quantite"_s, units);
                lignes.replace(i, ligne);
                filled = true;
            }
            // The `contains` test keeps a channel the run did not have from appearing as an empty
            // array. When "bar" was filled, "cuisine" may be written back unchanged, which does no
            // harm.
            if (filled && run.contains(QLatin1StringView(channel))) {
                run.insert(QLatin1StringView(channel), lignes);
            }
        }
        if (filled) {
            backend.store().replace(kSummaryRuns, run);
        }
    }
}

// The seed's cancellation requests name the order line they would cancel; its dish, category and
// customer are read once from that row, as for a request made on a line the till sent. A request
// naming a row of another order or none is left as it is (the seed's test then names it).
void summaryFillSeededCancels(DemoBackend& backend) {
    for (QJsonObject request : backend.store().rows(kSummaryCancels)) {
        QJsonObject named = request.value("line"_L1).toObject();
        const std::optional<QJsonObject> line =
            backend.store().find(bill_rows::kLines, summaryText(named, "contenir_id"_L1));
        // `produit_id` again marks a request that is already complete. The test on `line` has to
        // come before the comparison that dereferences it.
        if (named.contains("produit_id"_L1) || !line ||
            summaryText(*line, "id_commande"_L1) != summaryText(request, "id_commande"_L1)) {
            continue;
        }
        const std::optional<QJsonObject> produit =
            backend.store().find(u"produits"_s, summaryText(*line, "id_produit"_L1));
        // The category is reached in two steps, from the line to its product and from the product
        // to its category. If either row is missing, `categorie` is stored as an explicit null and
        // the request is still completed.
        const std::optional<QJsonObject> category =
            produit ? backend.store().find(u"categories"_s, summaryText(*produit, "id_categorie"_L1))
                    : std::nullopt;
        named.insert(u"produit_id"_s, line->value("id_produit"_L1));
        named.insert(u"produit_nom"_s, line->value("designation"_L1));
        named.insert(u"categorie"_s, category ? category->value("libelle"_L1) : QJsonValue());
        named.insert(u"photo_url"_s, QJsonValue());
        named.insert(u"remarques"_s, line->value("remarques"_L1));
        named.insert(u"client_id"_s, line->value("id_client_payeur"_L1));
        named.insert(u"client_name"_s, line->value("client_nom"_L1));
        // `named` is a copy of the nested object, so it has to be put back in the request before
        // the request is put back in the store.
        request.insert(u"line"_s, named);
        backend.store().replace(kSummaryCancels, request);
    }
}

// The runs of an order in the seed's shape: the seeded ones, then one run of the lines the till
// sent that no seeded run holds: unpaid, or paid and still to prepare or to bring (a paid line is
// followed until it is served, then read under the paid runs).
QList<QJsonObject> summaryRunsOf(DemoBackend& backend, const QJsonObject& order) {
    // Joins both sources in one shape, so that summaryRecapRuns can filter by state without
    // knowing where a line came from. Seeded runs come first and as they are stored; the till's
    // lines follow in one extra run.
    const QString commandeId = summaryText(order, "id"_L1);
    QList<QJsonObject> runs = backend.store().where(kSummaryRuns, u"id_commande"_s, commandeId);
    // The order lines already shown by a seeded run, from both channels. Without this set a seeded
    // line would appear twice, in its run and again among the till's lines, and would be counted
    // twice in the header.
    QSet<QString> seeded;
    for (const QJsonObject& run : std::as_const(runs)) {
        for (const char* channel : {"bar", "cuisine"}) {
            for (const QJsonValue& ligne : run.value(QLatin1StringView(channel)).toArray()) {
                for (const QJsonValue& id : ligne.toObject().value("id"_L1).toArray()) {
                    seeded.insert(id.toString());
                }
            }
        }
    }
    QJsonArray tillLines;
    QHash<QString, qsizetype> sameLine;
    for (const QJsonObject& line : backend.store().where(bill_rows::kLines, u"id_commande"_s, commandeId)) {
        const QString id = summaryText(line, "id"_L1);
        const QString statut = summaryText(line, "statut"_L1);
        // Both spellings of the preparation status count as still to serve. A paid line in one of
        // these three states stays in the runs, while a paid line with another status, such as
        // "SERVI", is left to summaryPaidRuns. An unpaid line is kept whatever its status.
        const bool toServe =
            statut == u"EN_PREPARATION" || statut == kEnPreparation || statut == kPretAServir;
        if (seeded.contains(id) || (line.value("paye"_L1).toBool() && !toServe)) {
            continue;
        }
        const QJsonObject ligne = summaryLigneOf(backend, line);
        // The units of one dish ordered together read as one line of their quantity.
        const QString key = QJsonDocument(QJsonObject{{u"p"_s, ligne.value("produit_id"_L1)},
                                                      {u"r"_s, ligne.value("remarques"_L1)},
                                                      {u"s"_s, ligne.value("statut_id"_L1)},
                                                      {u"c"_s, ligne.value("component"_L1)},
                                                      {u"k"_s, line.value("kind"_L1)},
                                                      {u"a"_s, line.value("sent_at"_L1)}})
                                .toJson(QJsonDocument::Compact);
        // QJsonObject keeps its keys sorted, so equal fields give the same compact text and the
        // text can serve as a hash key. Two coffees of quantity 1 sent at the same instant with
        // the same remark, state and components become one line with two ids and quantity 2. The
        // same coffee sent later differs in `sent_at` and starts a line of its own.
        if (const auto same = sameLine.constFind(key); same != sameLine.cend()) {
            QJsonObject grouped = tillLines.at(*same).toObject();
            QJsonArray ids = grouped.value("id"_L1).toArray();
            ids.append(id);
            grouped.insert(u"id"_s, ids);
            grouped.insert(u"quantite"_s,
                           grouped.value("quantite"_L1).toInt() + ligne.value("quantite"_L1).toInt());
            tillLines.replace(*same, grouped);
            continue;
        }
        // The size before the append is the index the new line is about to take, so this has to
        // run first. The stored indexes stay valid because lines are replaced in place and not
        // removed.
        sameLine.insert(key, tillLines.size());
        tillLines.append(ligne);
    }
    if (!tillLines.isEmpty()) {
        // The till's run has no "minutes_ago", so summaryRecapRuns falls back to
        // `first_updated_at`, here the order's last update. Its lines are put under "cuisine"
        // whatever their kind. The suffix on the id sets it apart as the till's run of this order.
        runs.append(QJsonObject{{u"id"_s, QString(u"run-"_s + commandeId + u"-caisse"_s)},
                                {u"first_updated_at"_s, order.value("updated_at"_L1)},
                                {u"cuisine"_s, tillLines}});
    }
    return runs;
}

// The label shown for a state. A state that is not one of the four tested reads "En préparation",
// in line with how summaryStateOfTillLine treats an unknown status.
QString summaryStateName(const QString& state) {
    if (state == kPretAServir) {
        return u"Prêt à servir"_s;
    }
    if (state == kServi) {
        return u"Servi"_s;
    }
    if (state == kAnnule) {
        return u"Annulé"_s;
    }
    if (state == kRembourse) {
        return u"Remboursé"_s;
    }
    return u"En préparation"_s;
}

// Declared ahead because summaryRecapRuns calls it before its definition. The default for
// `refunded` belongs here alone: C++ does not allow the definition to repeat it.
QJsonArray summaryPaidRuns(DemoBackend& backend, const QString& commandeId, bool refunded = false);

// The runs holding lines in one of `states`, each with those lines only, as a recap lists them.
QJsonArray summaryRecapRuns(DemoBackend& backend, const QJsonObject& order, const QSet<QString>& states) {
    QJsonArray runs;
    for (const QJsonObject& run : summaryRunsOf(backend, order)) {
        // A seeded run tells its age in minutes and gets an instant computed from the demo's
        // start; a run without that key, such as the till's, already carries its instant.
        QJsonObject out{{u"tournee_id"_s, run.value("id"_L1)},
                        {u"first_updated_at"_s,
                         run.contains("minutes_ago"_L1)
                             ? QJsonValue(area::isoMinutesBeforeStart(backend, run.value("minutes_ago"_L1)))
                             : run.value("first_updated_at"_L1)}};
        bool any = false;
        for (const char* channel : {"bar", "cuisine"}) {
            QJsonArray lignes;
            for (const QJsonValue& value : run.value(QLatin1StringView(channel)).toArray()) {
                QJsonObject ligne = value.toObject();
                const QString state = summaryText(ligne, "statut_id"_L1);
                if (!states.contains(state)) {
                    continue;
                }
                // A line that brings its own label keeps it; the others, among them the till's
                // lines, get the one that matches their state.
                if (!ligne.contains("statut_name"_L1)) {
                    ligne.insert(u"statut_name"_s, summaryStateName(state));
                }
                lignes.append(ligne);
            }
            // A channel with no matching line is left out, and a run with neither channel is
            // dropped. `count` is the number of lines, not of units: lines of quantity 3 and 1
            // give a count of 2, while summaryUnits makes 4 of them.
            if (!lignes.isEmpty()) {
                any = true;
                out.insert(QLatin1StringView(channel),
                           QJsonObject{{u"count"_s, lignes.size()}, {u"ligne"_s, lignes}});
            }
        }
        if (any) {
            runs.append(out);
        }
    }
    // A payment refunded in full is listed with the refunded runs, no longer with the paid ones.
    if (states.contains(kRembourse)) {
        for (const QJsonValue& run : summaryPaidRuns(backend, summaryText(order, "id"_L1), true)) {
            runs.append(run);
        }
    }
    return runs;
}

// What was refunded of a payment's ticket, in cents, and when it was last refunded.
std::pair<qint64, QJsonValue> summaryRefundOf(DemoBackend& backend, const QString& paiementId) {
    // Amounts are added as whole cents so that the comparison with the payment is exact: 19.99 *
    // 100 falls just under 1999 in floating point, and llround brings it back to 1999. With no
    // refund the result is 0 and a null date.
    qint64 cents = 0;
    QJsonValue last;
    // A refund points at the ticket, not at the payment. The ticket's id is the payment's with
    // "ticket-" in front, the same form summaryPaidRuns sends as `ticket_addition_id`.
    for (const QJsonObject& refund : backend.store().where(
             u"ventes_remboursements"_s, u"id_ticket_addition"_s, QString(u"ticket-"_s + paiementId))) {
        const QJsonValue total = refund.value("total_ttc"_L1);
        // `total_ttc` may be stored as text or as a number, and both are read. Each refund is
        // rounded to cents before it is added.
        cents += std::llround((total.isString() ? total.toString().toDouble() : total.toDouble()) * 100.0);
        // The last row met wins, so the date is that of the latest refund as long as the store
        // gives refunds in the order they were made.
        last = refund.value("date_heure"_L1);
    }
    return {cents, last};
}

// Each payment of the order as a paid run: the lines it settled, with who took it and how. With
// `refunded`, the payments refunded in full instead, their lines marked refunded.
QJsonArray summaryPaidRuns(DemoBackend& backend, const QString& commandeId, bool refunded) {
    // The two modes share one walk over the payments. Take a payment of 30.00. Refunded by 30.00,
    // it leaves the paid list and appears whole in the refunded one. Refunded by 12.00 for one
    // named line, it appears in both, with that line in the refunded list and the others in the
    // paid one. Refunded by 12.00 with no line named, it stays paid with its lines.
    QJsonArray runs;
    for (const QJsonObject& paiement :
         backend.store().where(bill_rows::kPayments, u"id_commande"_s, commandeId)) {
        const QString paiementId = summaryText(paiement, "id"_L1);
        const auto [refundedCents, refundedAt] = summaryRefundOf(backend, paiementId);
        const qint64 paidCents = std::llround(paiement.value("montant"_L1).toDouble() * 100.0);
        // The test on `paidCents` matters for a payment of zero: 0 refunded is already >= 0, and
        // without it such a payment would read as refunded.
        const bool whole = paidCents > 0 && refundedCents >= paidCents;
        // The lines refunded one by one leave the paid run for the refunded ones.
        QSet<QString> refundedLines;
        for (const QJsonObject& refund : backend.store().where(
                 u"ventes_remboursements"_s, u"id_ticket_addition"_s, QString(u"ticket-"_s + paiementId))) {
            if (!summaryText(refund, "ticket_ligne_id"_L1).isEmpty()) {
                refundedLines.insert(summaryText(refund, "ticket_ligne_id"_L1));
            }
        }
        // The conditional applies to the whole expression. Listing refunds skips a payment with
        // neither a full refund nor a refunded line; listing paid runs skips one refunded in full.
        if (refunded ? !whole && refundedLines.isEmpty() : whole) {
            continue;
        }
        QJsonArray lignes;
        for (const QJsonValue& id : bill_rows::paymentLineIds(backend, paiement)) {
            // For a payment refunded in full the line-by-line marks no longer matter and its lines
            // are all listed. Otherwise a line is kept when its mark matches the mode: refunded
            // lines for `refunded`, the others for the paid run.
            if (!whole && refundedLines.contains(id.toString()) != refunded) {
                continue;
            }
            // If the order line is gone, the entry still keeps its id and quantity 1, and the
            // product and customer names are left out.
            const QJsonObject line =
                backend.store().find(bill_rows::kLines, id.toString()).value_or(QJsonObject{});
            QJsonObject ligne{{u"id"_s, QJsonArray{id}},
                              {u"nom_produit"_s, line.value("designation"_L1)},
                              {u"nom_client"_s, line.value("client_nom"_L1)},
                              {u"quantite"_s, std::max(1, line.value("qty"_L1).toInt(1))}};
            if (refunded) {
                ligne.insert(u"statut_id"_s, kRembourse);
                ligne.insert(u"statut_name"_s, summaryStateName(kRembourse));
            }
            lignes.append(ligne);
        }
        if (refunded) {
            // The suffix keeps this id distinct from the paid run's, since a payment refunded in
            // part is listed under both. The run is dated by its refund, not by its payment, and
            // carries no `payment` block.
            runs.append(
                QJsonObject{{u"tournee_id"_s, QString(paiementId + u"-rembourse"_s)},
                            {u"first_updated_at"_s, refundedAt},
                            {u"cuisine"_s, QJsonObject{{u"count"_s, lignes.size()}, {u"ligne"_s, lignes}}}});
            continue;
        }
        // The run's id is the payment's own id, and its instant is used both for the run and for
        // `paid_at`. The tip is sent as 0.
        const QString userId = summaryText(paiement, "id_user"_L1);
        runs.append(QJsonObject{
            {u"tournee_id"_s, paiementId},
            {u"first_updated_at"_s, paiement.value("created_at"_L1)},
            {u"ticket_addition_id"_s, QString(u"ticket-"_s + paiementId)},
            {u"cuisine"_s, QJsonObject{{u"count"_s, lignes.size()}, {u"ligne"_s, lignes}}},
            {u"payment"_s,
             QJsonObject{{u"paiement_id"_s, paiementId},
                         {u"moyen_paiement"_s, paiement.value("type_paiement"_L1)},
                         {u"montant"_s, paiement.value("montant"_L1)},
                         {u"pourboire_montant"_s, 0},
                         {u"paid_at"_s, paiement.value("created_at"_L1)},
                         {u"user"_s, QJsonObject{{u"id"_s, userId},
                                                 {u"name"_s, bill_rows::userNameOf(backend, userId)}}}}}});
    }
    return runs;
}

// Serves the service requests, the cancellation requests and the seeded payment sessions alike,
// which is why summaryRowOut works on key endings rather than on known field names.
QJsonArray summaryRowsOut(DemoBackend& backend, const QString& collection, const QString& commandeId) {
    QJsonArray rows;
    for (const QJsonObject& row : backend.store().where(collection, u"id_commande"_s, commandeId)) {
        rows.append(summaryRowOut(backend, row));
    }
    return rows;
}

// The seeded sessions, then those the till opened on the order, in the summary's states.
QJsonArray summarySessions(DemoBackend& backend, const QString& commandeId) {
    QJsonArray sessions = summaryRowsOut(backend, kSummarySessions, commandeId);
    for (const QJsonObject& session :
         backend.store().where(bill_rows::kSessions, u"id_commande"_s, commandeId)) {
        const QString status = summaryText(session, "status"_L1);
        const QJsonArray lineIds = session.value("line_ids"_L1).toArray();
        // What the session asks for: its lines at their prices once the order's discounts apply,
        // the amount its payment took once it is paid.
        double amount = 0;
        // A line that is no longer in the store adds nothing to the amount, though its id stays in
        // `line_ids` and in `line_count`.
        for (const QJsonValue& id : lineIds) {
            if (const std::optional<QJsonObject> line =
                    backend.store().find(bill_rows::kLines, id.toString())) {
                amount += bill_rows::linePrice(backend, *line);
            }
        }
        // Who started and who completed it, and when, as the seeded sessions tell it.
        QJsonObject people;
        const QString starter = summaryText(session, "started_by_user_id"_L1);
        if (!starter.isEmpty()) {
            people.insert(u"started_by"_s,
                          QJsonObject{{u"user_id"_s, starter},
                                      {u"user_name"_s, bill_rows::userNameOf(backend, starter)}});
        }
        people.insert(u"started_at"_s, session.value("started_at"_L1));
        // A payment linked to the session settles what was open until then: its amount replaces
        // the sum of the lines, and it supplies who completed the session and when. Without one,
        // the `completed_` keys are absent from the answer.
        if (const std::optional<QJsonObject> paiement = backend.store().firstWhere(
                bill_rows::kPayments, u"payment_session_id"_s, summaryText(session, "id"_L1))) {
            const QString userId = summaryText(*paiement, "id_user"_L1);
            amount = paiement->value("montant"_L1).toDouble();
            people.insert(u"completed_at"_s, paiement->value("created_at"_L1));
            people.insert(u"completed_by"_s,
                          QJsonObject{{u"user_id"_s, userId},
                                      {u"user_name"_s, bill_rows::userNameOf(backend, userId)}});
            // A paid session without a known starter is credited to the person who took the
            // payment, and a missing or null start takes the payment's instant. The order matters
            // here, as `completed_by` has to be set before it is copied.
            if (!people.contains("started_by"_L1)) {
                people.insert(u"started_by"_s, people.value("completed_by"_L1));
            }
            if (people.value("started_at"_L1).isUndefined() || people.value("started_at"_L1).isNull()) {
                people.insert(u"started_at"_s, paiement->value("created_at"_L1));
            }
        }
        // The till's statuses are translated to the summary's: PAID becomes COMPLETED and ACTIVE
        // becomes PROCESSING, while another status passes through unchanged. Rounding to cents
        // removes the residue of adding doubles, so 0.1 + 0.2 is sent as 0.3.
        QJsonObject out{{u"id"_s, session.value("id"_L1)},
                        {u"status"_s, status == u"PAID"     ? u"COMPLETED"_s
                                      : status == u"ACTIVE" ? u"PROCESSING"_s
                                                            : status},
                        {u"origin"_s, u"ETABLISSEMENT"_s},
                        {u"payment_method"_s, session.value("payment_method"_L1)},
                        {u"amount_snapshot_ttc"_s, std::round(amount * 100.0) / 100.0},
                        {u"currency"_s, u"EUR"_s},
                        {u"line_count"_s, lineIds.size()},
                        {u"line_ids"_s, lineIds},
                        {u"expires_at"_s, session.value("locked_until"_L1)}};
        for (auto it = people.begin(); it != people.end(); ++it) {
            out.insert(it.key(), it.value());
        }
        sessions.append(out);
    }
    return sessions;
}

// Maps a tab's name to the states it lists. An empty set means the tab is not one of these four,
// and summaryRecap takes that as the sign to answer "Onglet inconnu", so a new tab of runs must be
// added here.
QSet<QString> summaryStatesOfTab(const QString& tab) {
    if (tab == u"en-preparation") {
        return {kEnPreparation};
    }
    if (tab == u"pret-a-servir") {
        return {kPretAServir};
    }
    if (tab == u"servi") {
        return {kServi};
    }
    if (tab == u"annule-rembourse") {
        return {kAnnule, kRembourse};
    }
    return {};
}

local_http::HttpAnswer summaryRecap(DemoBackend& backend, const DemoCall& call) {
    const QString commandeId = call.arg(0);
    const std::optional<QJsonObject> order = summaryOrderOf(backend, call, commandeId);
    if (!order) {
        return reply::notFound(u"Commande introuvable."_s);
    }
    const QString tab = call.arg(1);
    // The answer has the same shape for each tab: four arrays, of which those foreign to the tab
    // stay empty. The client can read them without testing which tab it asked for.
    QJsonArray runs;
    QJsonArray requests;
    QJsonArray cancels;
    QJsonArray sessions;
    // The tabs that do not filter runs by state are matched first; what remains is looked up in
    // summaryStatesOfTab.
    if (tab == u"paye") {
        runs = summaryPaidRuns(backend, commandeId);
    } else if (tab == u"demande") {
        requests = summaryRowsOut(backend, kSummaryRequests, commandeId);
        cancels = summaryRowsOut(backend, kSummaryCancels, commandeId);
    } else if (tab == u"paiement") {
        sessions = summarySessions(backend, commandeId);
    } else if (const QSet<QString> states = summaryStatesOfTab(tab); !states.isEmpty()) {
        runs = summaryRecapRuns(backend, *order, states);
    } else {
        return reply::notFound(u"Onglet inconnu."_s);
    }
    return reply::json(QJsonObject{{u"event"_s, u"recap"_s},
                                   {u"commande_id"_s, commandeId},
                                   {u"numero_table"_s, order->value("num_table"_L1)},
                                   {u"numero_commande"_s, order->value("numero_commande"_L1)},
                                   {u"date"_s, area::isoTime(backend.now())},
                                   {u"tourneesRecap"_s, runs},
                                   {u"paymentRequests"_s, requests},
                                   {u"cancelRequests"_s, cancels},
                                   {u"paymentSessions"_s, sessions}});
}

// The units of the runs' lines in one of `states`.
int summaryUnits(DemoBackend& backend, const QJsonObject& order, const QSet<QString>& states) {
    // Counts through summaryRecapRuns, so a tab's badge and its recap draw on the same lines.
    // Refunded runs are counted as well, since their lines sit under "cuisine". A line without a
    // usable quantity counts as 1.
    int units = 0;
    for (const QJsonValue& run : summaryRecapRuns(backend, order, states)) {
        for (const char* channel : {"bar", "cuisine"}) {
            for (const QJsonValue& ligne :
                 run.toObject().value(QLatin1StringView(channel)).toObject().value("ligne"_L1).toArray()) {
                units += std::max(1, ligne.toObject().value("quantite"_L1).toInt());
            }
        }
    }
    return units;
}

int summaryPending(DemoBackend& backend, const QString& commandeId) {
    // The two kinds of request wait differently. A service request waits while its status is
    // exactly PENDING. A cancellation request waits both as PENDING_SERVICE and, once
    // summaryReviewCancel has forwarded it, as PENDING, hence the prefix test. Handling or
    // refusing a request takes it out of the count.
    int pending = 0;
    for (const QJsonObject& row : backend.store().where(kSummaryRequests, u"id_commande"_s, commandeId)) {
        pending += summaryText(row, "status"_L1) == u"PENDING" ? 1 : 0;
    }
    for (const QJsonObject& row : backend.store().where(kSummaryCancels, u"id_commande"_s, commandeId)) {
        pending += summaryText(row, "status"_L1).startsWith(u"PENDING") ? 1 : 0;
    }
    return pending;
}

// The open order of a table, or of the group it belongs to.
std::optional<QJsonObject> summaryOpenOrderOf(DemoBackend& backend, const QJsonObject& table) {
    // The table's own orders are searched before those of its group's primary table, so an order
    // opened on the table itself wins over the group's.
    QStringList tableIds{summaryText(table, "id"_L1)};
    if (const QString primary = summaryText(table, "link_primary_table_id"_L1); !primary.isEmpty()) {
        tableIds.append(primary);
    }
    for (const QString& tableId : std::as_const(tableIds)) {
        for (const QJsonObject& order : backend.store().where(bill_rows::kOrders, u"id_table"_s, tableId)) {
            if (summaryText(order, "statut_commande"_L1) == u"OUVERTE") {
                return order;
            }
        }
    }
    return std::nullopt;
}

local_http::HttpAnswer summaryHeader(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> table = backend.store().find(kSummaryTables, call.query(u"table_id"_s));
    if (!table || summaryText(*table, "id_resto"_L1) != call.who.restoId) {
        return reply::notFound(u"Table introuvable."_s);
    }
    std::optional<QJsonObject> order;
    // An order asked for by id is taken whatever its status, so a closed order can still be
    // summarised. If it is not found for this restaurant, the table's open order is used instead
    // of answering an error.
    if (const QString asked = call.query(u"commande_id"_s); !asked.isEmpty()) {
        order = summaryOrderOf(backend, call, asked);
    }
    if (!order) {
        order = summaryOpenOrderOf(backend, *table);
    }
    if (!order) {
        // A table without an open order is an ordinary case, answered with an empty reply rather
        // than a 404.
        return reply::noContent();
    }
    const QString commandeId = summaryText(*order, "id"_L1);
    // The figures do not share one unit. The tabs by state count units of dishes, DEMANDE counts
    // waiting requests, PAIEMENT counts sessions whatever their status, and PAYE counts payments.
    // Four coffees settled by one payment therefore show as 1 under PAYE.
    const QJsonObject counts{{u"EN_COURS_DE_PREPARATION"_s, summaryUnits(backend, *order, {kEnPreparation})},
                             {u"PRET_A_SERVIR"_s, summaryUnits(backend, *order, {kPretAServir})},
                             {u"SERVI-COMPTOIR"_s, summaryUnits(backend, *order, {kServi})},
                             {u"DEMANDE"_s, summaryPending(backend, commandeId)},
                             {u"PAIEMENT"_s, summarySessions(backend, commandeId).size()},
                             {u"PAYE"_s, summaryPaidRuns(backend, commandeId).size()},
                             {u"ANNULE-REMBOURSE"_s, summaryUnits(backend, *order, {kAnnule, kRembourse})}};
    return reply::json(QJsonObject{{u"event"_s, u"header"_s},
                                   {u"commande_id"_s, commandeId},
                                   {u"numero_table"_s, order->value("num_table"_L1)},
                                   {u"is_comptoir"_s, order->value("is_comptoir"_L1)},
                                   {u"statut_commande"_s, order->value("statut_commande"_L1)},
                                   {u"numero_commande"_s, order->value("numero_commande"_L1)},
                                   {u"countsByStatut"_s, counts}});
}

// The orders of a table, newest first, by page ("offset", "limit").
local_http::HttpAnswer summaryOrdersOfTable(DemoBackend& backend, const DemoCall& call) {
    QList<QJsonObject> orders;
    for (const QJsonObject& order : backend.store().where(bill_rows::kOrders, u"id_table"_s, call.arg(0))) {
        if (summaryText(order, "id_resto"_L1) == call.who.restoId) {
            orders.append(order);
        }
    }
    // The dates are compared as text, which gives newest first as long as they share one format
    // that sorts by time. The stable sort keeps orders with the same date in the store's order, so
    // that pages do not shuffle them between two requests.
    std::stable_sort(orders.begin(), orders.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return summaryText(a, "date_heure"_L1) > summaryText(b, "date_heure"_L1);
    });
    // A missing or unreadable number reads as 0, so the offset starts at 0 and the limit is raised
    // to 1; a limit of 500 is lowered to 100. With 25 orders, offset 20 and limit 10 give the
    // indexes 20 to 24, and an offset past the end gives an empty page.
    const qsizetype offset = std::max(0, call.query(u"offset"_s).toInt());
    const qsizetype limit = std::clamp(call.query(u"limit"_s).toInt(), 1, 100);
    QJsonArray page;
    for (qsizetype i = offset; i < std::min(orders.size(), offset + limit); ++i) {
        QJsonObject order = bill_rows::orderAsListed(backend, orders[i]);
        order.remove(u"id_resto"_s);
        page.append(order);
    }
    return reply::json(page);
}

// Finds the run line standing for `contenirId` alone; `run` receives its run.
std::optional<QJsonObject> summarySeededLine(DemoBackend& backend, const DemoCall& call,
                                             const QString& contenirId, QJsonObject& run, QString& channel,
                                             qsizetype& index) {
    // Searches the seeded runs of the caller's restaurant. A line that groups several units
    // matches as soon as one of its ids is the one sought, so the caller has to check the size of
    // the list itself. `run`, `channel` and `index` are written on a match and left alone
    // otherwise; `run` is a copy, to be stored back after a change.
    for (const QJsonObject& candidate :
         backend.store().where(kSummaryRuns, u"id_resto"_s, call.who.restoId)) {
        for (const char* name : {"bar", "cuisine"}) {
            const QJsonArray lignes = candidate.value(QLatin1StringView(name)).toArray();
            for (qsizetype i = 0; i < lignes.size(); ++i) {
                const QJsonArray ids = lignes[i].toObject().value("id"_L1).toArray();
                if (ids.contains(QJsonValue(contenirId))) {
                    run = candidate;
                    channel = QString::fromLatin1(name);
                    index = i;
                    return lignes[i].toObject();
                }
            }
        }
    }
    return std::nullopt;
}

// The refusal for a state in which the remark can no longer change, or nullopt when it still can.
// Seeded lines and till lines both pass through here, so the two get the same codes.
std::optional<local_http::HttpAnswer> summaryRefuseRemark(const QString& state) {
    if (state == kPretAServir) {
        return reply::error(409, u"Ce plat est déjà prêt."_s, u"LIGNE_DEJA_PRETE"_s);
    }
    if (state == kServi) {
        return reply::error(409, u"Ce plat est déjà servi."_s, u"LIGNE_DEJA_SERVIE"_s);
    }
    if (state == kAnnule || state == kRembourse) {
        return reply::error(409, u"Cette ligne a été annulée."_s, u"LIGNE_ANNULEE"_s);
    }
    return std::nullopt;
}

local_http::HttpAnswer summaryRemark(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const QString contenirId = summaryText(body, "contenir_id"_L1);
    const QJsonValue remarques = body.value("remarques"_L1);
    QJsonObject run;
    QString channel;
    qsizetype index = 0;
    // Seeded runs are tried first because they hold their own copy of the remark, and the recap
    // reads that copy. Changing the order line alone would leave the old remark on screen.
    if (const auto ligne = summarySeededLine(backend, call, contenirId, run, channel, index)) {
        const QString state = summaryText(*ligne, "statut_id"_L1);
        if (auto refused = summaryRefuseRemark(state)) {
            return *refused;
        }
        // One remark is stored for the whole line, so changing it for one unit of a group would
        // change it for the others. The request is refused instead.
        if (ligne->value("id"_L1).toArray().size() != 1) {
            return reply::error(409, u"Cette ligne regroupe plusieurs unités."_s, u"LIGNE_NON_MODIFIABLE"_s);
        }
        QJsonObject changed = *ligne;
        changed.insert(u"remarques"_s, remarques);
        // The change climbs back level by level, from the line to its channel, to the run and to
        // the store, because each level is a copy. `channel` and `index` come from the search and
        // must be used on the same run.
        QJsonArray lignes = run.value(channel).toArray();
        lignes[index] = changed;
        run.insert(channel, lignes);
        backend.store().replace(kSummaryRuns, run);
        // The kitchen has started a dish sent more than ten minutes ago.
        return reply::json(
            QJsonObject{{u"preparation_commencee"_s, run.value("minutes_ago"_L1).toDouble() >= 10},
                        {u"statut_nom"_s, summaryStateName(state)}});
    }
    const std::optional<QJsonObject> line = backend.store().find(bill_rows::kLines, contenirId);
    // A line is reached through its order, and the order must belong to the caller's restaurant.
    // An unknown line and a line of another restaurant get the same 404.
    if (!line || !summaryOrderOf(backend, call, summaryText(*line, "id_commande"_L1))) {
        return reply::error(404, u"Ligne introuvable."_s);
    }
    // A paid line may still be in preparation, so the check on its state below would let it
    // through; payment has to be tested separately.
    if (line->value("paye"_L1).toBool()) {
        return reply::error(409, u"Cette ligne est encaissée."_s, u"LIGNE_PAYEE"_s);
    }
    if (auto refused = summaryRefuseRemark(summaryStateOfTillLine(*line))) {
        return *refused;
    }
    backend.store().merge(bill_rows::kLines, contenirId, QJsonObject{{u"remarques"_s, remarques}});
    // The state can be given as a constant: ready, served and cancelled were refused above, and
    // summaryStateOfTillLine has no other result than in preparation.
    return reply::json(QJsonObject{{u"preparation_commencee"_s, false},
                                   {u"statut_nom"_s, summaryStateName(kEnPreparation)}});
}

// An order with nothing in it goes; one holding lines stays, for its bill to settle.
local_http::HttpAnswer summaryDeleteOrder(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> order = summaryOrderOf(backend, call, call.arg(0));
    if (!order) {
        return reply::notFound(u"Commande introuvable."_s);
    }
    const QString commandeId = summaryText(*order, "id"_L1);
    // Both sources are checked, because a seeded run can belong to an order that has no line in
    // the bill's collection. Removing the order then would leave that run without one.
    if (!backend.store().where(bill_rows::kLines, u"id_commande"_s, commandeId).isEmpty() ||
        !backend.store().where(kSummaryRuns, u"id_commande"_s, commandeId).isEmpty()) {
        return reply::error(409, u"La commande contient des produits."_s, u"COMMANDE_NOT_EMPTY"_s);
    }
    // The order is removed before the event goes out, so a client that reloads the table on
    // hearing it finds the order gone. `order` is a copy and still gives the table's id.
    backend.store().remove(bill_rows::kOrders, commandeId);
    area::pushEvent(backend, call.who.restoId, u"table_occupancy_changed"_s,
                    QJsonObject{{u"table_id"_s, order->value("id_table"_L1)},
                                {u"kind"_s, u"CLOSED"_s},
                                {u"commande_id"_s, commandeId}});
    return reply::noContent();
}

// The open order moves to a table or counter holding none; its runs and lines follow it.
// "Table 7" or "Comptoir 2": the name the staff's lines of a place carry as their customer.
QString summaryPlaceName(bool comptoir, const QJsonValue& numero) {
    // A missing number reads as 0 and gives "Table 0". The text must match what the lines carry to
    // the letter, since summaryRenameTableLines compares it exactly.
    return (comptoir ? u"Comptoir "_s : u"Table "_s) + QString::number(numero.toInteger());
}

// The lines taken for the place follow the order to its new place: the lines of the order, and
// those of its seeded runs, named after the old place are named after the new one.
void summaryRenameTableLines(DemoBackend& backend, const QString& commandeId, const QString& from,
                             const QString& to) {
    for (QJsonObject line : backend.store().where(bill_rows::kLines, u"id_commande"_s, commandeId)) {
        // An exact match is required, so a line under a customer's own name is left as it is.
        // Moving from "Table 7" to "Comptoir 2" renames the lines of "Table 7" and nothing else.
        if (summaryText(line, "client_nom"_L1) == from) {
            line.insert(u"client_nom"_s, to);
            backend.store().replace(bill_rows::kLines, line);
        }
    }
    // Seeded runs hold their own copy of the name, under `nom_client` rather than `client_nom`, so
    // they are renamed in a second pass. Without it the recap would go on showing the old place.
    for (QJsonObject run : backend.store().where(kSummaryRuns, u"id_commande"_s, commandeId)) {
        bool renamed = false;
        for (const char* channel : {"bar", "cuisine"}) {
            QJsonArray lignes = run.value(QLatin1StringView(channel)).toArray();
            for (qsizetype i = 0; i < lignes.size(); ++i) {
                QJsonObject ligne = lignes.at(i).toObject();
                if (summaryText(ligne, "nom_client"_L1) == from) {
                    ligne.insert(u"nom_client"_s, to);
                    lignes.replace(i, ligne);
                    renamed = true;
                }
            }
            if (run.contains(QLatin1StringView(channel))) {
                run.insert(QLatin1StringView(channel), lignes);
            }
        }
        if (renamed) {
            backend.store().replace(kSummaryRuns, run);
        }
    }
}

local_http::HttpAnswer summaryTransferOrder(DemoBackend& backend, const DemoCall& call) {
    std::optional<QJsonObject> order = summaryOrderOf(backend, call, call.arg(0));
    if (!order) {
        return reply::notFound(u"Commande introuvable."_s);
    }
    // The checks run from the order to the target, and nothing is written until the last has
    // passed, so a refused move leaves the store as it was.
    if (summaryText(*order, "statut_commande"_L1) != u"OUVERTE") {
        return reply::error(409, u"La commande est fermée."_s, u"COMMANDE_FERMEE"_s);
    }
    const std::optional<QJsonObject> target =
        backend.store().find(kSummaryTables, summaryText(call.body(), "id_table_cible"_L1));
    if (!target || summaryText(*target, "id_resto"_L1) != call.who.restoId) {
        return reply::error(404, u"Table introuvable."_s, u"TABLE_NOT_FOUND"_s);
    }
    // This also refuses a move to the order's own table, since the open order found there is the
    // order itself. A table linked to a primary table counts as occupied when that primary holds
    // an open order.
    if (summaryOpenOrderOf(backend, *target)) {
        return reply::error(409, u"La table cible a déjà une commande ouverte."_s,
                            u"TARGET_TABLE_OCCUPIED"_s);
    }
    // Kept now because `id_table` is overwritten below, while the event for the table left behind
    // still needs it.
    const QString source = summaryText(*order, "id_table"_L1);
    const bool comptoir = target->value("is_comptoir"_L1).toBool();
    // A counter and a table keep their number under different keys; the order stores either one as
    // `num_table` and tells them apart by `is_comptoir`.
    const QJsonValue numero = target->value(comptoir ? "numero_comptoir"_L1 : "numero"_L1);
    // This has to run before the order is updated: the old name is built from the order's current
    // `num_table` and `is_comptoir`. After the inserts below, both names would be the same and no
    // line would be renamed.
    summaryRenameTableLines(
        backend, summaryText(*order, "id"_L1),
        summaryPlaceName(order->value("is_comptoir"_L1).toBool(), order->value("num_table"_L1)),
        summaryPlaceName(comptoir, numero));
    order->insert(u"id_table"_s, target->value("id"_L1));
    order->insert(u"num_table"_s, numero);
    order->insert(u"is_comptoir"_s, comptoir);
    order->insert(u"updated_at"_s, area::isoTime(backend.now()));
    backend.store().replace(bill_rows::kOrders, *order);
    const QString commandeId = summaryText(*order, "id"_L1);
    // Two events go out, CLOSED for the table left and OPENED for the one taken. Comparing with
    // `source` is enough to tell them apart because a move to the same table was refused above.
    for (const QString& tableId : {source, summaryText(*target, "id"_L1)}) {
        area::pushEvent(backend, call.who.restoId, u"table_occupancy_changed"_s,
                        QJsonObject{{u"table_id"_s, tableId},
                                    {u"kind"_s, tableId == source ? u"CLOSED"_s : u"OPENED"_s},
                                    {u"commande_id"_s, commandeId}});
    }
    return reply::json(QJsonObject{{u"id"_s, commandeId},
                                   {u"id_table"_s, target->value("id"_L1)},
                                   {u"numero_table"_s, numero},
                                   {u"is_comptoir"_s, comptoir},
                                   {u"numero_commande"_s, order->value("numero_commande"_L1)}});
}

// The summary's own requests; any other goes on to the service's and the kitchen's routes.
std::optional<QJsonObject> summaryRequestOf(DemoBackend& backend, const DemoCall& call,
                                            const QString& collection) {
    // Shared by both kinds of request. A nullopt covers an unknown id as well as another
    // restaurant's row, and the handlers turn it into passOn, leaving the call to another route on
    // the same path.
    const std::optional<QJsonObject> row = backend.store().find(collection, call.arg(0));
    if (!row || summaryText(*row, "id_resto"_L1) != call.who.restoId) {
        return std::nullopt;
    }
    return row;
}

QJsonObject summaryCaller(DemoBackend& backend, const DemoCall& call) {
    return QJsonObject{{u"user_id"_s, call.who.userId},
                       {u"user_name"_s, bill_rows::userNameOf(backend, call.who.userId)}};
}

local_http::HttpAnswer summaryHandleRequest(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> row = summaryRequestOf(backend, call, kSummaryRequests);
    if (!row) {
        return reply::passOn();
    }
    // A request is handled once: the first call moves it from PENDING to HANDLED, and a repeated
    // call gets the 409 without a second event.
    if (summaryText(*row, "status"_L1) != u"PENDING") {
        return reply::error(409, u"Cette demande a déjà été traitée."_s);
    }
    // The time is stored as a "minutes_ago" key, like the seed's own, so that summaryRowOut sends
    // it as `acknowledged_at`. An instant stored here under another kind of key would not be
    // converted.
    backend.store().merge(kSummaryRequests, call.arg(0),
                          QJsonObject{{u"status"_s, u"HANDLED"_s},
                                      {u"acknowledged_minutes_ago"_s, 0},
                                      {u"acknowledged_by"_s, summaryCaller(backend, call)}});
    area::pushEvent(backend, call.who.restoId, u"service_request_handled"_s,
                    QJsonObject{{u"service_request_id"_s, call.arg(0)}});
    return reply::noContent();
}

// One handler for both answers of the service: `forward` moves the request from PENDING_SERVICE to
// PENDING, and otherwise it becomes REFUSED. Either way it leaves PENDING_SERVICE, so a second
// answer is turned away.
local_http::HttpAnswer summaryReviewCancel(DemoBackend& backend, const DemoCall& call, bool forward) {
    const std::optional<QJsonObject> row = summaryRequestOf(backend, call, kSummaryCancels);
    if (!row) {
        return reply::passOn();
    }
    if (summaryText(*row, "status"_L1) != u"PENDING_SERVICE") {
        return reply::error(404, u"Cette demande n'attend plus le service."_s, u"CANCEL_REQUEST_NOT_FOUND"_s);
    }
    // The reason is trimmed before the test, so one made of spaces counts as missing. It is
    // required for a refusal and ignored when forwarding. The state was checked first, so a
    // request already answered gives the 404 even when the reason is missing.
    const QString reason = summaryText(call.body(), "refusal_reason"_L1).trimmed();
    if (!forward && reason.isEmpty()) {
        return reply::invalid({{u"refusal_reason"_s, u"Ce champ est requis."_s}});
    }
    QJsonObject fields{{u"status"_s, forward ? u"PENDING"_s : u"REFUSED"_s},
                       {u"reviewed_minutes_ago"_s, 0},
                       {u"reviewed_by_user"_s, summaryCaller(backend, call)}};
    if (!forward) {
        fields.insert(u"refusal_reason"_s, reason);
    }
    backend.store().merge(kSummaryCancels, call.arg(0), fields);
    area::pushEvent(backend, call.who.restoId,
                    forward ? u"cancel_request_forwarded_to_preparation"_s : u"cancel_request_refused"_s,
                    QJsonObject{{u"cancel_request_id"_s, call.arg(0)}});
    return reply::noContent();
}

}  // namespace

// Fills the seeded rows, then registers the routes. The seed must be in the store by then, with
// its order lines, products and categories, because a run or request whose order line is not found
// is left unfilled and is not tried again later.
void addTableSummaryArea(DemoBackend& backend) {
    summaryFillSeededRuns(backend);
    summaryFillSeededCancels(backend);
    // The routes outlive this call, so they capture the pointer by value rather than the local
    // reference. The backend has to live as long as its routes do.
    DemoBackend* b = &backend;
    const auto on = [b](const char* method, const QString& path, Access access,
                        local_http::HttpAnswer (*handler)(DemoBackend&, const DemoCall&)) {
        b->route(method, path, access, [b, handler](const DemoCall& call) { return handler(*b, call); });
    };
    // Each `{}` in a path is read back by position: in the recap's path, arg(0) is the order and
    // arg(1) the tab.
    on("GET", u"/contenir/summary/"_s, Access::Signed, summaryHeader);
    on("GET", u"/contenir/{}/recap/{}"_s, Access::Signed, summaryRecap);
    on("PATCH", u"/contenir/remarques"_s, Access::Signed, summaryRemark);
    on("GET", u"/commandes/tables/{}"_s, Access::Signed, summaryOrdersOfTable);
    on("DELETE", u"/commandes/{}"_s, Access::Person, summaryDeleteOrder);
    on("POST", u"/commandes/{}/transferer-table"_s, Access::Person, summaryTransferOrder);
    on("PATCH", u"/service-requests/{}/handle"_s, Access::Signed, summaryHandleRequest);
    // These two do not go through `on`, which takes handlers of two parameters; the lambda
    // supplies the third, the direction of the review.
    b->route("PATCH", u"/cancel-requests/{}/forward"_s, Access::Signed,
             [b](const DemoCall& call) { return summaryReviewCancel(*b, call, true); });
    b->route("PATCH", u"/cancel-requests/{}/refuse"_s, Access::Signed,
             [b](const DemoCall& call) { return summaryReviewCancel(*b, call, false); });
}

}  // namespace tavik::demo
