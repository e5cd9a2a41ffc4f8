/*
 * Keeps the cash rows of the demo store: sessions with their movements embedded, Z tickets, and
 * cash waiting for a drawer. A session starts at zero and its balance changes only through
 * addMovement, which signs each movement on top of the last; closing compares that balance with
 * the count and issues a numbered Z. No state is held here: rows are copied out of the store,
 * changed and written back, so a caller's copy is stale after a movement. Opening and closing do
 * not check the session's status, which is left to the caller.
 */
#include "areas/caisse_rows.h"

#include "areas/area_support.h"
#include "areas/bill_rows.h"
#include "areas/compta_ledger.h"
#include "areas/jef_journal.h"

#include <QCryptographicHash>
#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace tavik::demo::caisse_rows {

// Returns the first match in the store's order, so it relies on a terminal having at most one open
// session. The result is a copy, and later movements do not show in it.
std::optional<QJsonObject> openSessionOf(const DemoStore& store, const QString& restoId,
                                         const QString& deviceId) {
    for (const QJsonObject& session : store.where(kSessions, QStringLiteral("id_device"), deviceId)) {
        if (session.value(QStringLiteral("id_resto")).toString() == restoId &&
            session.value(QStringLiteral("statut")).toString() == u"OUVERTE") {
            return session;
        }
    }
    return std::nullopt;
}

// True only for a terminal that is known and has no register. An unknown one gives false, so
// sessionOfPayment then searches that terminal's own sessions.
bool isDeviceWithoutRegister(const DemoStore& store, const QString& deviceId) {
    const std::optional<QJsonObject> device = store.find(QStringLiteral("devices"), deviceId);
    return device && !device->value(QStringLiteral("has_caisse")).toBool();
}

// Finds the session during which a payment was made, both ends included. A terminal with a
// register is matched against its own sessions, one without against all those of the restaurant. A
// payment without a readable time belongs to none.
std::optional<QJsonObject> sessionOfPayment(const DemoStore& store, const QJsonObject& paiement) {
    const QString deviceId = paiement.value(QStringLiteral("id_device")).toString();
    const bool anyRegister = isDeviceWithoutRegister(store, deviceId);
    const QDateTime at =
        QDateTime::fromString(paiement.value(QStringLiteral("created_at")).toString(), Qt::ISODateWithMs);
    if (!at.isValid()) {
        return std::nullopt;
    }
    // A session opened days after the payment, or closed days before it, is not read further: a
    // year holds hundreds.
    const QString dayBefore = at.toUTC().date().addDays(-1).toString(Qt::ISODate);
    // ISO days sort as text in date order, so they can be compared without being parsed. The
    // margin of a day on each side absorbs time zone offsets in the stored text. For a payment on
    // the 10th, sessions opened on the 12th or later, or closed on the 8th or earlier, are
    // skipped.
    const QString dayAfter = at.toUTC().date().addDays(1).toString(Qt::ISODate);
    // Returns a view into the text, so the string passed in must outlive it; the loop keeps both
    // texts in named variables for that. Text that does not look like an ISO date gives an empty
    // view, which leaves the decision to the exact comparison.
    const auto dayOf = [](const QString& iso) {
        return iso.size() >= 10 && iso.at(4) == u'-' ? QStringView(iso).left(10) : QStringView();
    };
    std::optional<QJsonObject> found;
    QDateTime foundOpened;
    const QList<QJsonObject> sessions =
        anyRegister
            ? store.where(kSessions, QStringLiteral("id_resto"), paiement.value(QStringLiteral("id_resto")))
            : store.where(kSessions, QStringLiteral("id_device"), deviceId);
    for (const QJsonObject& session : sessions) {
        // Needed for the search by terminal, which does not filter on the restaurant.
        if (session.value(QStringLiteral("id_resto")) != paiement.value(QStringLiteral("id_resto"))) {
            continue;
        }
        const QString openedText = session.value(QStringLiteral("ouverte_at")).toString();
        const QString closedText = session.value(QStringLiteral("fermee_at")).toString();
        if ((!dayOf(openedText).isEmpty() && dayOf(openedText) > dayAfter) ||
            (!dayOf(closedText).isEmpty() && dayOf(closedText) < dayBefore)) {
            continue;
        }
        const QDateTime opened = QDateTime::fromString(openedText, Qt::ISODateWithMs);
        const QDateTime closed = QDateTime::fromString(closedText, Qt::ISODateWithMs);
        // A session still open has no valid closing time, so it has no upper bound and takes in
        // any payment made since it opened.
        if (!opened.isValid() || at < opened || (closed.isValid() && at > closed)) {
            continue;
        }
        const QString id = session.value(QStringLiteral("id")).toString();
        // Sessions can overlap when the whole restaurant is searched. The earliest opened wins,
        // then the smaller id, so the answer does not depend on the order of the rows.
        if (!found || opened < foundOpened ||
            (opened == foundOpened && id < found->value(QStringLiteral("id")).toString())) {
            found = session;
            foundOpened = opened;
        }
    }
    return found;
}

// Appends a signed movement to a session and updates its expected balance in the same write. The
// session must exist, because the result of the lookup is used without a test. Its status is not
// looked at either, so callers check that it is open.
QJsonObject addMovement(DemoBackend& backend, const QString& sessionId, const QString& type, double montant,
                        const QString& sens, const QJsonValue& motif, const QString& userId,
                        const QJsonValue& sourceType, const QJsonValue& sourceId) {
    QJsonObject session = *backend.store().find(kSessions, sessionId);
    QJsonArray mouvements = session.value(QStringLiteral("mouvements")).toArray();
    // The first movement of a session has no predecessor and chains from an empty string.
    const QString previous = mouvements.isEmpty()
                                 ? QString()
                                 : mouvements.last().toObject().value(QStringLiteral("signature")).toString();
    // Read once, so that date_heure, created_at and the signed text hold the same instant.
    const QString now = area::isoTime(backend.now());
    QJsonObject movement{{QStringLiteral("id"), DemoStore::newId(QStringLiteral("mvt"))},
                         {QStringLiteral("id_session_caisse"), sessionId},
                         {QStringLiteral("id_resto"), session.value(QStringLiteral("id_resto"))},
                         {QStringLiteral("id_device"), session.value(QStringLiteral("id_device"))},
                         {QStringLiteral("id_user"), userId},
                         {QStringLiteral("type"), type},
                         {QStringLiteral("montant"), montant},
                         {QStringLiteral("sens"), sens},
                         {QStringLiteral("motif"), motif},
                         {QStringLiteral("date_heure"), now},
                         {QStringLiteral("source_type"), sourceType},
                         {QStringLiteral("source_id"), sourceId},
                         {QStringLiteral("hash_prev_mouvement"), previous},
                         {QStringLiteral("created_at"), now}};
    // The signed text is the previous signature, id, type, amount, direction and time, joined by
    // bars; a first movement's text therefore starts with a bar. The amount is written with two
    // decimals, 12.5 as "12.50". Changing the order or the format gives different signatures for
    // the same data.
    const QByteArray chained = (previous + u'|' + movement.value(QStringLiteral("id")).toString() + u'|' +
                                type + u'|' + QString::number(montant, 'f', 2) + u'|' + sens + u'|' + now)
                                   .toUtf8();
    // Because this hash goes into the next movement's text, a change to one movement no longer
    // matches those that follow.
    movement.insert(
        QStringLiteral("signature"),
        QString::fromLatin1(QCryptographicHash::hash(chained, QCryptographicHash::Sha256).toHex()));
    mouvements.append(movement);
    // Anything other than "IN" is subtracted, so the direction has to be valid before it gets
    // here.
    const double solde =
        session.value(QStringLiteral("solde_theorique")).toDouble() + (sens == u"IN" ? montant : -montant);
    session.insert(QStringLiteral("mouvements"), mouvements);
    // Rounded to the cent at each step so that binary fractions do not pile up: 0.1 + 0.2 is
    // stored as 0.3.
    session.insert(QStringLiteral("solde_theorique"), std::round(solde * 100.0) / 100.0);
    backend.store().replace(kSessions, session);
    return movement;
}

// Creates the session, books its float as the first movement, then writes the journal entry.
// Callers must have made sure that the terminal has no open session.
QJsonObject openSession(DemoBackend& backend, const QString& restoId, const QJsonObject& device,
                        const QString& userId, double fond, const QJsonValue& comptage,
                        const QString& sessionId) {
    // An unknown user does not prevent the opening; the session is then created without a name.
    const QJsonObject user = backend.store().find(QStringLiteral("users"), userId).value_or(QJsonObject{});
    // The balance starts at zero even when there is a float, because the opening movement below
    // adds it: 0 + 150 gives 150. Starting from the float would count it twice.
    const QJsonObject session = backend.store().insert(
        kSessions,
        QJsonObject{{QStringLiteral("id"),
                     sessionId.isEmpty() ? DemoStore::newId(QStringLiteral("session")) : sessionId},
                    {QStringLiteral("id_resto"), restoId},
                    {QStringLiteral("id_device"), device.value(QStringLiteral("id"))},
                    {QStringLiteral("device_name"), device.value(QStringLiteral("name"))},
                    {QStringLiteral("id_user_ouverture"), userId},
                    {QStringLiteral("user_ouverture_prenom"), user.value(QStringLiteral("first_name"))},
                    {QStringLiteral("user_ouverture_nom"), user.value(QStringLiteral("last_name"))},
                    {QStringLiteral("statut"), QStringLiteral("OUVERTE")},
                    {QStringLiteral("ouverte_at"), area::isoTime(backend.now())},
                    {QStringLiteral("fond_ouverture"), fond},
                    {QStringLiteral("comptage_ouverture"), comptage},
                    {QStringLiteral("solde_theorique"), 0.0},
                    {QStringLiteral("mouvements"), QJsonArray{}}});
    const QString id = session.value(QStringLiteral("id")).toString();
    // Has to follow the insert, since addMovement looks the session up in the store.
    addMovement(backend, id, QStringLiteral("OUVERTURE"), fond, QStringLiteral("IN"),
                QStringLiteral("Fond de caisse"), userId);
    jef_journal::record(
        backend, restoId, userId,
        QJsonObject{
            {QStringLiteral("type"), QStringLiteral("CAISSE_SESSION_OPENED")},
            {QStringLiteral("niveau"), QStringLiteral("INFO")},
            {QStringLiteral("message"), QStringLiteral("Ouverture de la caisse %1")
                                            .arg(session.value(QStringLiteral("device_name")).toString())},
            {QStringLiteral("entity_type"), QStringLiteral("SESSION_CAISSE")},
            {QStringLiteral("entity_id"), id},
            {QStringLiteral("context"), QJsonObject{{QStringLiteral("fond_eur"), fond}}}});
    // Read again because the local copy predates the opening movement and still shows a zero
    // balance and no movements.
    return *backend.store().find(kSessions, id);
}

// A ticket that carries its fiscal year keeps it. One without, or with 0, gets the year of the
// service day its creation time falls on.
int fiscalYearOf(const QJsonObject& issued) {
    const int numbered = issued.value(QStringLiteral("exercice")).toInt();
    return numbered > 0 ? numbered
                        : compta_ledger::jourDeService(
                              QDateTime::fromString(issued.value(QStringLiteral("created_at")).toString(),
                                                    Qt::ISODateWithMs))
                              .year();
}

// The rank is padded to four digits, so the 7th ticket of 2026 reads "Z-2026-0007"; a longer rank
// is not cut.
QString ticketZNumber(const QJsonObject& issued) {
    return QStringLiteral("Z-%1-%2")
        .arg(fiscalYearOf(issued))
        .arg(issued.value(QStringLiteral("numero")).toInteger(), 4, 10, QLatin1Char('0'));
}

// Creates the ticket's row and nothing else. The caller still has to journal it with recordTicketZ
// and write its id into the session; without that id, ticketZFromSession would issue another
// ticket.
QJsonObject issueTicketZ(DemoBackend& backend, const QJsonObject& session, const QString& ticketZId) {
    // Numbered after the restaurant's last Z of the year by the till's clock (the seed's past
    // days are rung in their order, before the Z the seed details); a new fiscal year starts
    // its own sequence.
    const QJsonValue restoId = session.value(QStringLiteral("id_resto"));
    const QDateTime now = backend.now();
    const int exercice = compta_ledger::jourDeService(now).year();
    QDateTime lastAt;
    // Stays 0 when the year has no ticket yet, so the first one gets number 1.
    qint64 last = 0;
    // Keeps the number of the latest ticket in time, not the highest number. Tickets of another
    // year, without a readable date or dated after now are passed over: with 186 dated yesterday
    // and 190 dated tomorrow, the next is 187. On equal times the first one seen stays.
    const auto consider = [&](const QJsonValue& at, int year, qint64 numero) {
        const QDateTime when = QDateTime::fromString(at.toString(), Qt::ISODateWithMs);
        if (year == exercice && when.isValid() && when <= now && (!lastAt.isValid() || when > lastAt)) {
            lastAt = when;
            last = numero;
        }
    };
    // Tickets lie in two collections, and both feed the same comparison so that one sequence runs
    // across them.
    for (const QJsonObject& t : backend.store().where(kTicketsZ, QStringLiteral("id_resto"), restoId)) {
        consider(t.value(QStringLiteral("created_at")), fiscalYearOf(t),
                 t.value(QStringLiteral("numero")).toInteger());
    }
    // "Z-2026-0186": its year, then its rank in the year.
    for (const QJsonObject& t :
         backend.store().where(kTicketsZRecords, QStringLiteral("id_resto"), restoId)) {
        const QStringList parts = t.value(QStringLiteral("numero_ticket_z")).toString().split(u'-');
        // A number not made of exactly three parts cannot be placed in the sequence and is
        // ignored.
        if (parts.size() == 3) {
            consider(t.value(QStringLiteral("date_fin")), parts[1].toInt(), parts[2].toLongLong());
        }
    }
    // The cash total is the session's expected balance, not the amount counted at closing, so the
    // session passed in must already include its last movement.
    return backend.store().insert(
        kTicketsZ,
        QJsonObject{
            {QStringLiteral("id"), ticketZId.isEmpty() ? DemoStore::newId(QStringLiteral("z")) : ticketZId},
            {QStringLiteral("id_resto"), restoId},
            {QStringLiteral("id_session_caisse"), session.value(QStringLiteral("id"))},
            {QStringLiteral("exercice"), exercice},
            {QStringLiteral("numero"), last + 1},
            {QStringLiteral("total_especes"), session.value(QStringLiteral("solde_theorique"))},
            {QStringLiteral("created_at"), area::isoTime(backend.now())}});
}

// Kept apart from the issuing because a ticket can come from closeSession or from a session closed
// earlier, and both paths write the same entry. It reads only the ticket, which must have been
// issued first.
void recordTicketZ(DemoBackend& backend, const QString& userId, const QJsonObject& ticket) {
    jef_journal::record(
        backend, ticket.value(QStringLiteral("id_resto")).toString(), userId,
        QJsonObject{
            {QStringLiteral("type"), QStringLiteral("TICKET_Z_CREATED")},
            {QStringLiteral("niveau"), QStringLiteral("INFO")},
            {QStringLiteral("message"), QStringLiteral("Ticket Z %1 émis").arg(ticketZNumber(ticket))},
            {QStringLiteral("entity_type"), QStringLiteral("TICKET_Z")},
            {QStringLiteral("entity_id"), ticket.value(QStringLiteral("id"))},
            {QStringLiteral("context"),
             QJsonObject{{QStringLiteral("total_especes"), ticket.value(QStringLiteral("total_especes"))}}}});
}

// Fills the closing fields into the caller's session, journals the closing, issues the Z and
// stores the row, so the caller's copy ends up with what was written. The copy must be fresh: the
// balance is read from it, and the whole row is replaced by it, so a movement added after it was
// read would be lost.
QJsonObject closeSession(DemoBackend& backend, QJsonObject& session, const QString& userId, double compte,
                         const QJsonValue& commentaire, const QString& ticketZId) {
    const double theorique = session.value(QStringLiteral("solde_theorique")).toDouble();
    const QJsonObject user = backend.store().find(QStringLiteral("users"), userId).value_or(QJsonObject{});
    const QString now = area::isoTime(backend.now());
    // Counted minus expected, so a shortage is negative: 498.50 counted against 500 gives -1.50.
    const double ecart = std::round((compte - theorique) * 100.0) / 100.0;
    session.insert(QStringLiteral("statut"), QStringLiteral("CLOTUREE"));
    session.insert(QStringLiteral("fermee_at"), now);
    session.insert(QStringLiteral("cloturee_at"), now);
    session.insert(QStringLiteral("id_user_fermeture"), userId);
    session.insert(QStringLiteral("user_fermeture_prenom"), user.value(QStringLiteral("first_name")));
    session.insert(QStringLiteral("user_fermeture_nom"), user.value(QStringLiteral("last_name")));
    session.insert(QStringLiteral("comptage_fermeture"), compte);
    session.insert(QStringLiteral("theorique_fermeture"), theorique);
    session.insert(QStringLiteral("ecart_fermeture"), ecart);
    session.insert(QStringLiteral("commentaire_fermeture"), commentaire);
    const QString restoId = session.value(QStringLiteral("id_resto")).toString();
    jef_journal::record(
        backend, restoId, userId,
        QJsonObject{
            {QStringLiteral("type"), QStringLiteral("CAISSE_SESSION_CLOSED")},
            {QStringLiteral("niveau"), QStringLiteral("INFO")},
            {QStringLiteral("message"), QStringLiteral("Fermeture de la caisse %1")
                                            .arg(session.value(QStringLiteral("device_name")).toString())},
            {QStringLiteral("entity_type"), QStringLiteral("SESSION_CAISSE")},
            {QStringLiteral("entity_id"), session.value(QStringLiteral("id"))},
            {QStringLiteral("context"), QJsonObject{{QStringLiteral("attendu_eur"), theorique},
                                                    {QStringLiteral("compte_eur"), compte},
                                                    {QStringLiteral("ecart_eur"), ecart}}}});
    // The difference is already rounded to the cent, so the smallest one that is not zero is 0.01.
    // Testing against half a cent separates it from zero without an exact comparison of doubles.
    if (std::abs(ecart) >= 0.005) {
        jef_journal::record(
            backend, restoId, userId,
            QJsonObject{
                {QStringLiteral("type"), QStringLiteral("CAISSE_ECART_DETECTE")},
                {QStringLiteral("niveau"), QStringLiteral("WARNING")},
                {QStringLiteral("message"), QStringLiteral("Écart constaté au comptage")},
                {QStringLiteral("entity_type"), QStringLiteral("SESSION_CAISSE")},
                {QStringLiteral("entity_id"), session.value(QStringLiteral("id"))},
                {QStringLiteral("context"), QJsonObject{{QStringLiteral("ecart_eur"), ecart},
                                                        {QStringLiteral("attendu_eur"), theorique}}}});
    }
    // Issued before the session is stored, so that the closed status and the ticket's id reach the
    // store in a single replace.
    const QJsonObject ticket = issueTicketZ(backend, session, ticketZId);
    recordTicketZ(backend, userId, ticket);
    session.insert(QStringLiteral("id_ticket_z"), ticket.value(QStringLiteral("id")));
    backend.store().replace(kSessions, session);
    return ticket;
}

// Books a cash payment in the drawer of the terminal making the call or, failing that, keeps it as
// pending for a later deposit. The terminal is taken from the caller, not from the payment's own
// id_device.
void keepCashPayment(DemoBackend& backend, const DemoCall& call, const QJsonObject& paiement,
                     const QJsonObject& order) {
    const double montant = paiement.value(QStringLiteral("montant")).toDouble();
    const QString paiementId = paiement.value(QStringLiteral("id")).toString();
    const std::optional<QJsonObject> device =
        backend.store().find(QStringLiteral("devices"), call.who.deviceId);
    // An unknown terminal, or one without a register, goes straight to the pending row.
    if (device && device->value(QStringLiteral("has_caisse")).toBool()) {
        const auto session = openSessionOf(backend.store(), call.who.restoId, call.who.deviceId);
        // A sale taken before the session opened (replayed late) is not in this drawer's count.
        const QDateTime taken =
            QDateTime::fromString(paiement.value(QStringLiteral("created_at")).toString(), Qt::ISODateWithMs);
        const QDateTime opened =
            session ? QDateTime::fromString(session->value(QStringLiteral("ouverte_at")).toString(),
                                            Qt::ISODateWithMs)
                    : QDateTime();
        // Only two readable times can rule the sale out: one taken at 08:10 with the drawer opened
        // at 08:30 goes to pending. If either time is unreadable, or both are equal, it counts in
        // the open session.
        if (session && !(taken.isValid() && opened.isValid() && taken < opened)) {
            addMovement(backend, session->value(QStringLiteral("id")).toString(),
                        QStringLiteral("VENTE_ESPECES"), montant, QStringLiteral("IN"), QJsonValue::Null,
                        call.who.userId, QStringLiteral("PAIEMENT"), paiementId);
            // Leaving here means a payment gets either a movement or a pending row. With both, a
            // later deposit would count its cash twice.
            return;
        }
    }
    const QJsonObject user =
        backend.store().find(QStringLiteral("users"), call.who.userId).value_or(QJsonObject{});
    // This row lasts until dropCashRoute turns it into a movement and removes it, finding it by
    // paiement_id. The cashier's name, ticket number and table are copied in, so the pending list
    // is served from the row alone.
    backend.store().insert(
        kCashPending,
        QJsonObject{{QStringLiteral("id"), DemoStore::newId(QStringLiteral("pending"))},
                    {QStringLiteral("paiement_id"), paiementId},
                    {QStringLiteral("montant"), montant},
                    {QStringLiteral("date_paiement"), paiement.value(QStringLiteral("created_at"))},
                    {QStringLiteral("id_user"), call.who.userId},
                    {QStringLiteral("user_prenom"), user.value(QStringLiteral("first_name"))},
                    {QStringLiteral("user_nom"), user.value(QStringLiteral("last_name"))},
                    {QStringLiteral("numero_ticket_addition"), bill_rows::ticketNumberOf(paiement)},
                    // A counter sale was made at no table: its counter's number is not a table's.
                    {QStringLiteral("table_numero"),
                     !order.value(QStringLiteral("is_comptoir")).toBool() &&
                             order.value(QStringLiteral("num_table")).isDouble()
                         ? QJsonValue(QString::number(order.value(QStringLiteral("num_table")).toInt()))
                         : QJsonValue(QJsonValue::Null)},
                    {QStringLiteral("id_commande"), order.value(QStringLiteral("id"))},
                    {QStringLiteral("id_resto"), call.who.restoId}});
}

}  // namespace tavik::demo::caisse_rows
