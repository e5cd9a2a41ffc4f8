/*
 * Prices order lines, freezes that price when they are paid, and keeps discounts, ticket numbers
 * and orders in step, all as JSON rows of the backend's store. Control runs from settleLines,
 * which asks linePrice for each line and then refreshes the usage of the order's discounts, to
 * closeOrderWhenSettled, which reads the paid marks this leaves. No state lives here: a function
 * works on copies of rows, so a change counts only once replace or merge has written it. Row
 * amounts are decimal, and sums that must be exact are made in whole cents.
 */
#include "areas/bill_rows.h"

#include "areas/area_support.h"
#include "areas/compta_ledger.h"
#include "areas/jef_journal.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace tavik::demo::bill_rows {

namespace {

// Whether the discount bears on the line: a line paid before the discount was granted keeps
// what it was paid.
bool coveredBy(const QJsonObject& remise, const QJsonObject& line) {
    const QString paidAt = line.value(QStringLiteral("paye_at")).toString();
    const QString grantedAt = remise.value(QStringLiteral("_granted_at")).toString();
    // Both instants are compared as text, which follows time order only while they share one ISO
    // format. An unpaid line has no "paye_at" and a discount may lack "_granted_at": either way
    // the discount bears on the line. A line paid at 12:00 escapes a discount granted at 12:05,
    // and one paid at the very same instant is covered.
    return paidAt.isEmpty() || grantedAt.isEmpty() || paidAt >= grantedAt;
}

// How much of the discount the payments used: the lines it covers, and how many of them are paid.
void noteRemisesUsage(DemoBackend& backend, const QString& commandeId) {
    // Read once for all the discounts: the loop writes only to the discount rows, so this list
    // stays current.
    const QList<QJsonObject> lines = backend.store().where(kLines, QStringLiteral("id_commande"), commandeId);
    for (QJsonObject remise : backend.store().where(kRemises, QStringLiteral("id_commande"), commandeId)) {
        const bool commande = remise.value(QStringLiteral("scope")).toString() == u"COMMANDE";
        int covered = 0;
        int paid = 0;
        for (const QJsonObject& line : lines) {
            // A discount that is not on the whole order counts its "ligne_cible" line alone, so
            // its total is 0 or 1; an order discount counts each line that coveredBy lets through.
            if (!coveredBy(remise, line) || (!commande && line.value(QStringLiteral("id")) !=
                                                              remise.value(QStringLiteral("ligne_cible")))) {
                continue;
            }
            ++covered;
            paid += line.value(QStringLiteral("paye")).toBool() ? 1 : 0;
        }
        // Zero paid is tested first, so a discount that covers no line reads as unused rather than
        // used. With 3 lines covered, 0 paid is unused, 2 paid is partly used and 3 paid is used.
        const QString usage = paid == 0        ? QStringLiteral("NON_UTILISEE")
                              : paid < covered ? QStringLiteral("PARTIELLEMENT_UTILISEE")
                                               : QStringLiteral("UTILISEE");
        remise.insert(QStringLiteral("usage_status"), usage);
        remise.insert(QStringLiteral("total_lignes"), covered);
        remise.insert(QStringLiteral("lignes_payees"), paid);
        backend.store().replace(kRemises, remise);
    }
}

}  // namespace

void settleLines(DemoBackend& backend, const QJsonArray& lineIds, const QJsonObject& paiement) {
    // A set, so that an order with several lines in this payment has its discounts recounted once.
    QSet<QString> orders;
    for (const QJsonValue& id : lineIds) {
        std::optional<QJsonObject> line = backend.store().find(kLines, id.toString());
        // An id without a row is passed over without a word: the caller is not told that fewer
        // lines were settled than it named.
        if (!line) {
            continue;
        }
        // The price is taken before the line is marked: once "paye_at" is set, coveredBy could
        // drop discounts from it. A line already paid gives back its "montant_paye", so settling
        // it again keeps the amount but moves it to the new payment.
        const double price = linePrice(backend, *line);
        line->insert(QStringLiteral("paye"), true);
        line->insert(QStringLiteral("montant_paye"), price);
        line->insert(QStringLiteral("paye_at"), paiement.value(QStringLiteral("created_at")));
        line->insert(QStringLiteral("id_paiement"), paiement.value(QStringLiteral("id")));
        backend.store().replace(kLines, *line);
        orders.insert(line->value(QStringLiteral("id_commande")).toString());
    }
    // Runs after the whole loop above, since the count reads the paid marks back from the store.
    for (const QString& commandeId : orders) {
        noteRemisesUsage(backend, commandeId);
    }
}

QJsonArray paymentLineIds(DemoBackend& backend, const QJsonObject& paiement) {
    // A session that is found decides alone, even when its "line_ids" is empty; the payment's own
    // list serves only when there is no such session.
    if (const auto session = backend.store().find(
            kSessions, paiement.value(QStringLiteral("payment_session_id")).toString())) {
        return session->value(QStringLiteral("line_ids")).toArray();
    }
    return paiement.value(QStringLiteral("line_ids")).toArray();
}

// The line's price once its discounts are applied: line discounts first, then the order's rate.
double linePrice(DemoBackend& backend, const QJsonObject& line, bool withOrderRate) {
    // With `withOrderRate` false this shortcut is skipped, so a paid line is priced afresh from
    // "montant_ttc" and its line discounts instead of from what was paid.
    if (withOrderRate && line.value(QStringLiteral("paye")).toBool() &&
        line.contains(QStringLiteral("montant_paye"))) {
        return line.value(QStringLiteral("montant_paye")).toDouble();
    }
    double price = line.value(QStringLiteral("montant_ttc")).toDouble();
    const QList<QJsonObject> remises = backend.store().where(kRemises, QStringLiteral("id_commande"),
                                                             line.value(QStringLiteral("id_commande")));
    // Line discounts build on one another in the order the store returns them, and that order
    // matters: 20.00 less 10% then less 3.00 gives 15.00, while the amount first gives 15.30.
    for (const QJsonObject& remise : remises) {
        if (!coveredBy(remise, line) || remise.value(QStringLiteral("scope")).toString() == u"COMMANDE" ||
            remise.value(QStringLiteral("ligne_cible")).toString() !=
                line.value(QStringLiteral("id")).toString()) {
            continue;
        }
        // The rate is stored as text; a missing or empty one reads as 0 and sends the discount to
        // its amount instead. The amount branch stops at 0, so a line never gets a negative price
        // from it.
        const double taux = remise.value(QStringLiteral("taux")).toString().toDouble();
        price = taux > 0
                    ? price * (1 - taux / 100.0)
                    : std::max(0.0, price - remise.value(QStringLiteral("montant")).toString().toDouble());
    }
    // A second pass, so that the order's rate bears on the price left by all the line discounts,
    // wherever its row stands in the list.
    for (const QJsonObject& remise : remises) {
        if (withOrderRate && coveredBy(remise, line) &&
            remise.value(QStringLiteral("scope")).toString() == u"COMMANDE") {
            price *= 1 - remise.value(QStringLiteral("taux")).toString().toDouble() / 100.0;
        }
    }
    // Rounded once, at the end, so that the discounts in between do not add up rounding errors:
    // 9.99 less 15% is 8.4915 and gives 8.49.
    return std::round(price * 100.0) / 100.0;
}

// The fallback puts the id in capitals: a payment "ab12" without a number reads "TA-AB12".
QString ticketNumberOf(const QJsonObject& paiement) {
    const QString numbered = paiement.value(QStringLiteral("numero_ticket_addition")).toString();
    return !numbered.isEmpty()
               ? numbered
               : QStringLiteral("TA-") + paiement.value(QStringLiteral("id")).toString().toUpper();
}

QString nextTicketNumber(DemoBackend& backend, const QString& restoId, const QDate& day) {
    const QString prefix = QStringLiteral("TA-%1-").arg(day.year());
    // Stored tickets and payments share one series, so both are searched; looking at one table
    // only could give out a number the other already holds. Nothing is written here: a number is
    // taken once the caller stores a row that carries it.
    QList<QJsonObject> numbered =
        backend.store().where(QStringLiteral("ventes_tickets_addition"), QStringLiteral("id_resto"), restoId);
    numbered += backend.store().where(kPayments, QStringLiteral("id_resto"), restoId);
    return area::nextOfTheYear(numbered, "numero_ticket_addition", prefix, 5);
}

// Works on the payments marked "_ticket_to_number" and removes the mark as it goes, so a second
// call finds nothing left to number.
void numberTodaysSeedSales(DemoBackend& backend) {
    QList<QJsonObject> sales = backend.store().where(kPayments, QStringLiteral("_ticket_to_number"), true);
    // The instants are sorted as text, which is time order as long as they share one ISO format.
    std::sort(sales.begin(), sales.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(QStringLiteral("created_at")).toString() <
               b.value(QStringLiteral("created_at")).toString();
    });
    for (QJsonObject paiement : sales) {
        paiement.remove(QStringLiteral("_ticket_to_number"));
        const QDateTime taken =
            QDateTime::fromString(paiement.value(QStringLiteral("created_at")).toString(), Qt::ISODateWithMs);
        // A payment that came with a number keeps it. For the others the year is that of the
        // sale's local date, so a sale made before midnight on 31 December stays in the old year's
        // series.
        if (paiement.value(QStringLiteral("numero_ticket_addition")).toString().isEmpty()) {
            paiement.insert(QStringLiteral("numero_ticket_addition"),
                            nextTicketNumber(backend, paiement.value(QStringLiteral("id_resto")).toString(),
                                             taken.toLocalTime().date()));
        }
        paiement.insert(QStringLiteral("_from_seed"), false);
        // Stored before the next sale is handled, because nextTicketNumber finds the last number
        // among the stored payments; otherwise two sales could get the same one.
        backend.store().replace(kPayments, paiement);
        const QJsonObject order =
            backend.store()
                .find(QStringLiteral("commandes"), paiement.value(QStringLiteral("id_commande")).toString())
                .value_or(QJsonObject{});
        recordTicketAddition(backend, paiement.value(QStringLiteral("id_user")).toString(), paiement, order);
    }
}

void recordTicketAddition(DemoBackend& backend, const QString& userId, const QJsonObject& paiement,
                          const QJsonObject& order) {
    // A missing or non-numeric table number makes the message speak of the counter, as does an
    // empty `order`.
    const QJsonValue numero = order.value(QStringLiteral("num_table"));
    jef_journal::record(
        backend, paiement.value(QStringLiteral("id_resto")).toString(), userId,
        QJsonObject{{QStringLiteral("type"), QStringLiteral("TICKET_ADDITION_CREATED")},
                    {QStringLiteral("niveau"), QStringLiteral("INFO")},
                    {QStringLiteral("message"),
                     order.value(QStringLiteral("is_comptoir")).toBool() || !numero.isDouble()
                         ? QStringLiteral("Addition encaissée au comptoir")
                         : QStringLiteral("Addition encaissée table %1").arg(numero.toInt())},
                    {QStringLiteral("entity_type"), QStringLiteral("TICKET_ADDITION")},
                    {QStringLiteral("entity_id"),
                     QString(QStringLiteral("ticket-") + paiement.value(QStringLiteral("id")).toString())},
                    {QStringLiteral("context"),
                     QJsonObject{{QStringLiteral("montant_ttc"), paiement.value(QStringLiteral("montant"))},
                                 {QStringLiteral("id_ticket"), ticketNumberOf(paiement)},
                                 {QStringLiteral("moyens"),
                                  QJsonArray{paiement.value(QStringLiteral("type_paiement"))}}}}});
}

bool lineHeldOnline(DemoBackend& backend, const QJsonObject& line, const QString& exceptHoldId) {
    const QJsonValue id = line.value(QStringLiteral("id"));
    for (const QJsonObject& checkout : backend.store().where(kHostedCheckouts, QStringLiteral("commande_id"),
                                                             line.value(QStringLiteral("id_commande")))) {
        const QString until = checkout.value(QStringLiteral("held_until")).toString();
        // The end of the hold is judged at reading time: a page still "OPEN" stops holding once
        // "held_until" has passed, while one without that instant holds for as long as it is open.
        if (checkout.value(QStringLiteral("id")).toString() != exceptHoldId &&
            checkout.value(QStringLiteral("status")).toString() == u"OPEN" &&
            (until.isEmpty() || QDateTime::fromString(until, Qt::ISODateWithMs) > backend.now()) &&
            checkout.value(QStringLiteral("line_ids")).toArray().contains(id)) {
            return true;
        }
    }
    return false;
}

bool lineHeld(DemoBackend& backend, const QJsonObject& line, const QString& exceptHoldId) {
    const QJsonValue id = line.value(QStringLiteral("id"));
    for (const QJsonObject& session : backend.store().where(kSessions, QStringLiteral("id_commande"),
                                                            line.value(QStringLiteral("id_commande")))) {
        // A till session needs both the "ACTIVE" status and a lock that still runs, so a session
        // nobody closed frees its lines by itself.
        if (session.value(QStringLiteral("id")).toString() != exceptHoldId &&
            session.value(QStringLiteral("status")).toString() == u"ACTIVE" &&
            QDateTime::fromString(session.value(QStringLiteral("locked_until")).toString(),
                                  Qt::ISODateWithMs) > backend.now() &&
            session.value(QStringLiteral("line_ids")).toArray().contains(id)) {
            return true;
        }
    }
    // The same exception is passed on, so a caller may give the id of a till session or of a
    // hosted page.
    return lineHeldOnline(backend, line, exceptHoldId);
}

void closeOrderWhenSettled(DemoBackend& backend, const QString& commandeId) {
    const std::optional<QJsonObject> order = backend.store().find(kOrders, commandeId);
    // Only an open order goes further, so calling this again after the closing leaves "updated_at"
    // alone.
    if (!order || order->value(QStringLiteral("statut_commande")).toString() != u"OUVERTE") {
        return;
    }
    const bool counter = order->value(QStringLiteral("is_comptoir")).toBool();
    for (const QJsonObject& line : backend.store().where(kLines, QStringLiteral("id_commande"), commandeId)) {
        const QString statut = line.value(QStringLiteral("statut")).toString();
        const bool gone = statut == u"ANNULE" || statut == u"REMBOURSE";
        const bool toServe =
            statut == u"EN_PREPARATION" || statut == u"EN_COURS_DE_PREPARATION" || statut == u"PRET_A_SERVIR";
        // One line is enough to keep the order open. A paid line in "PRET_A_SERVIR" holds back a
        // table's order but not a counter's, and a cancelled line is never waited for. An order
        // without lines goes through the loop and closes.
        if (!gone && (!line.value(QStringLiteral("paye")).toBool() || (toServe && !counter))) {
            return;
        }
    }
    backend.store().merge(kOrders, commandeId,
                          QJsonObject{{QStringLiteral("statut_commande"), QStringLiteral("FERMEE")},
                                      {QStringLiteral("updated_at"), area::isoTime(backend.now())}});
}

// `order` is a copy: the total is set on the answer and the stored row does not change.
QJsonObject orderAsListed(DemoBackend& backend, QJsonObject order) {
    const QList<QJsonObject> lines =
        backend.store().where(kLines, QStringLiteral("id_commande"), order.value(QStringLiteral("id")));
    if (lines.isEmpty()) {
        return order;
    }
    double total = 0;
    for (const QJsonObject& line : lines) {
        total += linePrice(backend, line);
    }
    // Rounded again because a sum of decimal prices can drift by a tiny fraction, even when each
    // one is exact to the cent.
    order.insert(QStringLiteral("total"), std::round(total * 100.0) / 100.0);
    return order;
}

// Each part holds the base and then the VAT in cents; only the bases are added, and the division
// comes last so that the sum stays exact.
double paymentBase(DemoBackend& backend, const QJsonObject& paiement) {
    qint64 ht = 0;
    const compta_ledger::Ventilation byRate = compta_ledger::ventilationDuPaiement(
        backend.store(), paiement, qRound64(paiement.value(QStringLiteral("montant")).toDouble() * 100.0));
    for (const auto& part : byRate) {
        ht += part.first;
    }
    return ht / 100.0;
}

qint64 tipsOfDays(DemoBackend& backend, const QString& restoId, const QDate& first, const QDate& last) {
    qint64 cents = 0;
    // An instant's ISO text starts with its day, a day at most from its business day.
    for (const QJsonObject& paiement : backend.store().whereTextBetween(
             kPayments, QStringLiteral("created_at"), first.addDays(-1).toString(Qt::ISODate),
             last.addDays(2).toString(Qt::ISODate))) {
        // The text bounds only narrow the search, and the business day below decides. For 10 March
        // alone they run from the 9th to the 12th: an instant on the 11th sorts after the bare
        // text of the 11th, so the upper bound has to be a day further.
        const QDateTime at =
            QDateTime::fromString(paiement.value(QStringLiteral("created_at")).toString(), Qt::ISODateWithMs);
        const QDate day = compta_ledger::jourDeService(at);
        if (paiement.value(QStringLiteral("id_resto")).toString() == restoId && at.isValid() &&
            day >= first && day <= last) {
            // Each tip becomes whole cents before it is added, so a long period gathers no decimal
            // drift.
            cents += qRound64(paiement.value(QStringLiteral("pourboire_montant")).toDouble() * 100.0);
        }
    }
    return cents;
}

QString userNameOf(DemoBackend& backend, const QString& userId) {
    const std::optional<QJsonObject> user = backend.store().find(QStringLiteral("users"), userId);
    if (!user) {
        return {};
    }
    // Trimmed so that a user with only one of the two names gets no stray space.
    return QString(user->value(QStringLiteral("first_name")).toString() + QLatin1Char(' ') +
                   user->value(QStringLiteral("last_name")).toString())
        .trimmed();
}

}  // namespace tavik::demo::bill_rows
