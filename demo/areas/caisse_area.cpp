// The cash registers: a terminal's session opened with its float and closed with the counted
// cash (issuing its Z ticket), manual movements, and the cash taken where there is no register,
// deposited into an open session.

#include "areas/area_support.h"
#include "areas/caisse_rows.h"
#include "areas/demo_areas.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace tavik::demo {

namespace {

// A missing key or a value that is not a string gives an empty string, so callers can compare the
// result without testing for presence first.
QString caisseText(const QJsonObject& row, const char* key) {
    return row.value(QLatin1StringView(key)).toString();
}

// Shared by the manual movement and the cash deposit, so a client sees one code whichever of them
// needed an open session.
local_http::HttpAnswer sessionNotOpen() {
    return reply::error(409, QStringLiteral("Aucune session de caisse ouverte."),
                        QStringLiteral("CASH_SESSION_NOT_OPEN"));
}

// Having no open session is a normal state for a terminal, so it gets an empty reply rather than
// an error.
local_http::HttpAnswer openSessionByDevice(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.query(QStringLiteral("id_resto"));
    if (auto refused = area::refuseOtherResto(call, restoId)) {
        return *refused;
    }
    const auto session =
        caisse_rows::openSessionOf(backend.store(), restoId, call.query(QStringLiteral("id_device")));
    return session ? reply::json(*session) : reply::noContent();
}

// Each refusal comes before the first write, so a refused opening leaves neither a session nor a
// journal entry behind.
local_http::HttpAnswer ouvrir(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const QString restoId = caisseText(body, "id_resto");
    if (auto refused = area::refuseOtherResto(call, restoId)) {
        return *refused;
    }
    const QString deviceId = caisseText(body, "id_device");
    const std::optional<QJsonObject> device = backend.store().find(QStringLiteral("devices"), deviceId);
    // An unknown terminal, one of another restaurant and one without a cash register all get the
    // same 403, so the reply does not tell which of the three it was.
    if (!device || caisseText(*device, "id_resto") != restoId ||
        !device->value(QStringLiteral("has_caisse")).toBool()) {
        return reply::error(403, QStringLiteral("Ce terminal n'est pas une caisse."),
                            QStringLiteral("DEVICE_NOT_CASH_REGISTER"));
    }
    // The amount is a count of hundredths, turned into units here: 15000 becomes 150.0. No amount
    // counts as a float of zero.
    const double fond = double(call.amount(QStringLiteral("fond_ouverture")).value_or(0)) / 100.0;
    // Keeps one open session per terminal. openSessionOf returns the first match, so a second open
    // session would stay hidden behind the first, and openSession does not make this check itself.
    if (caisse_rows::openSessionOf(backend.store(), restoId, deviceId)) {
        return reply::error(409, QStringLiteral("Une session est déjà ouverte sur ce terminal."),
                            QStringLiteral("SESSION_ALREADY_OPEN"));
    }
    const QJsonObject session = caisse_rows::openSession(backend, restoId, *device, call.who.userId, fond,
                                                         body.value(QStringLiteral("comptage_ouverture")));
    const QString id = caisseText(session, "id");
    return reply::json(*backend.store().find(caisse_rows::kSessions, id), 201);
}

// Closes the session and issues its Z ticket in one request. The local copy is not const because
// closeSession fills the closing fields into it, and that same copy is sent back in the reply.
local_http::HttpAnswer fermer(DemoBackend& backend, const DemoCall& call) {
    std::optional<QJsonObject> session = backend.store().find(caisse_rows::kSessions, call.arg(0));
    // A session of another restaurant is answered like one that does not exist, so the reply does
    // not reveal that the id is in use.
    if (!session || caisseText(*session, "id_resto") != call.who.restoId) {
        return reply::notFound(QStringLiteral("Session de caisse introuvable."));
    }
    // closeSession does not look at the status. Without this test a second request would overwrite
    // the first count and issue another Z for the same session.
    if (caisseText(*session, "statut") != u"OUVERTE") {
        return reply::error(409, QStringLiteral("Cette session est déjà fermée."),
                            QStringLiteral("SESSION_CAISSE_NOT_OPEN"));
    }
    const QJsonObject body = call.body();
    const double compte = double(call.amount(QStringLiteral("comptage_fermeture")).value_or(0)) / 100.0;
    const QJsonObject ticket = caisse_rows::closeSession(backend, *session, call.who.userId, compte,
                                                         body.value(QStringLiteral("commentaire")));
    // Only the ticket's id is returned with the session.
    return reply::json(QJsonObject{
        {QStringLiteral("session"), *session},
        {QStringLiteral("ticket_z"), QJsonObject{{QStringLiteral("id"), ticket.value(QStringLiteral("id"))}}},
        {QStringLiteral("ticket_z_error"), QJsonValue::Null}});
}

// Gives a Z ticket to a session that is no longer open but has none yet. Sessions closed through
// closeSession already carry their ticket's id and leave by the early return below.
local_http::HttpAnswer ticketZFromSession(DemoBackend& backend, const DemoCall& call) {
    std::optional<QJsonObject> session = backend.store().find(caisse_rows::kSessions, call.arg(0));
    if (!session || caisseText(*session, "id_resto") != call.who.restoId) {
        return reply::notFound(QStringLiteral("Session de caisse introuvable."));
    }
    if (caisseText(*session, "statut") == u"OUVERTE") {
        return reply::error(409, QStringLiteral("La session est encore ouverte."),
                            QStringLiteral("SESSION_STILL_OPEN"));
    }
    // Makes the request repeatable: asking again returns the ticket already issued, with the same
    // 201, and uses up no new number.
    if (!caisseText(*session, "id_ticket_z").isEmpty()) {
        return reply::json(QJsonObject{{QStringLiteral("id"), session->value(QStringLiteral("id_ticket_z"))}},
                           201);
    }
    // The ticket comes first because both the journal entry and the session need its id. The
    // changes to the session below stay in the local copy until replace writes them together.
    const QJsonObject ticket = caisse_rows::issueTicketZ(backend, *session);
    caisse_rows::recordTicketZ(backend, call.who.userId, ticket);
    session->insert(QStringLiteral("id_ticket_z"), ticket.value(QStringLiteral("id")));
    session->insert(QStringLiteral("statut"), QStringLiteral("CLOTUREE"));
    session->insert(QStringLiteral("cloturee_at"), area::isoTime(backend.now()));
    backend.store().replace(caisse_rows::kSessions, *session);
    return reply::json(QJsonObject{{QStringLiteral("id"), ticket.value(QStringLiteral("id"))}}, 201);
}

local_http::HttpAnswer cashPendingRoute(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    // A limit that does not read as a number becomes 0 and is raised to 1, while 500 is lowered to
    // 200.
    const int limit = std::clamp(call.query(QStringLiteral("limit")).toInt(), 1, 200);
    QJsonArray pending;
    for (const QJsonObject& row :
         backend.store().where(caisse_rows::kCashPending, QStringLiteral("id_resto"), call.arg(0))) {
        if (pending.size() >= limit) {
            break;
        }
        QJsonObject shown = row;
        // The row's own id stays inside the store. A client names a pending payment by its
        // paiement_id, which is what the deposit route looks up.
        shown.remove(QStringLiteral("id"));
        pending.append(shown);
    }
    return reply::json(pending);
}

// The client sends a type and an amount but no direction: the direction is derived from the type,
// so the two cannot disagree.
local_http::HttpAnswer mouvementManuel(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const QString restoId = caisseText(body, "id_resto");
    if (auto refused = area::refuseOtherResto(call, restoId)) {
        return *refused;
    }
    // Directions are seen from the drawer: cash taken out of the safe (RETRAIT_COFFRE) comes in,
    // and cash put into it (DEPOT_COFFRE) goes out. The keys are also the list of accepted types,
    // so a cash sale (VENTE_ESPECES) cannot be entered by hand.
    static const QHash<QString, QString> directions{{QStringLiteral("APPORT"), QStringLiteral("IN")},
                                                    {QStringLiteral("RETRAIT_COFFRE"), QStringLiteral("IN")},
                                                    {QStringLiteral("SORTIE"), QStringLiteral("OUT")},
                                                    {QStringLiteral("DEPOT_COFFRE"), QStringLiteral("OUT")}};
    const QString type = caisseText(body, "type");
    const double montant = double(call.amount(QStringLiteral("montant")).value_or(0)) / 100.0;
    // Has to precede the lookup of the direction: an unknown type would give an empty one, and
    // addMovement subtracts whatever is not "IN".
    if (!directions.contains(type)) {
        return reply::invalid({{QStringLiteral("type"), QStringLiteral("Type de mouvement inconnu.")}});
    }
    const auto session = caisse_rows::openSessionOf(backend.store(), restoId, caisseText(body, "id_device"));
    if (!session) {
        return sessionNotOpen();
    }
    // A reason that is empty or only spaces is stored as null.
    const QString motif = caisseText(body, "motif").trimmed();
    return reply::json(
        caisse_rows::addMovement(backend, caisseText(*session, "id"), type, montant, directions.value(type),
                                 motif.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(motif),
                                 call.who.userId),
        201);
}

// Moves pending cash payments into the drawer of an open session. It works in two passes, first
// resolving the ids and then writing, so a refusal leaves the session and the pending rows
// untouched.
local_http::HttpAnswer dropCashRoute(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> session = backend.store().find(caisse_rows::kSessions, call.arg(0));
    if (!session || caisseText(*session, "id_resto") != call.who.restoId) {
        return reply::notFound(QStringLiteral("Session de caisse introuvable."));
    }
    if (caisseText(*session, "statut") != u"OUVERTE") {
        return sessionNotOpen();
    }
    const QJsonArray ids = call.body().value(QStringLiteral("paiement_ids")).toArray();
    QList<QJsonObject> pending;
    for (const QJsonValue& id : ids) {
        const auto row =
            backend.store().firstWhere(caisse_rows::kCashPending, QStringLiteral("paiement_id"), id);
        // A payment counts as deposited once its pending row is gone, so a missing row is a
        // conflict. An id that was never pending, or belongs to another restaurant, gets the same
        // answer.
        if (!row || caisseText(*row, "id_resto") != call.who.restoId) {
            return reply::error(409, QStringLiteral("Ce paiement a déjà été déposé."),
                                QStringLiteral("CASH_ALREADY_DEPOSITED"));
        }
        pending.append(*row);
    }
    // Also reached when paiement_ids is absent or not an array, since both read as an empty array.
    if (pending.isEmpty()) {
        return reply::invalid(
            {{QStringLiteral("paiement_ids"), QStringLiteral("Aucun paiement à déposer.")}});
    }
    // One movement per payment, carrying the payment's id as its source. addMovement rereads the
    // session from the store each time, so signatures and balance build up from one turn to the
    // next. The local session goes stale here and only its id is used. Removing the pending row
    // stops a later request from depositing the payment again.
    for (const QJsonObject& row : pending) {
        caisse_rows::addMovement(backend, caisseText(*session, "id"), QStringLiteral("VENTE_ESPECES"),
                                 row.value(QStringLiteral("montant")).toDouble(), QStringLiteral("IN"),
                                 QStringLiteral("Dépôt d'espèces"), call.who.userId,
                                 QStringLiteral("PAIEMENT"), row.value(QStringLiteral("paiement_id")));
        backend.store().remove(caisse_rows::kCashPending, caisseText(row, "id"));
    }
    return reply::json(QJsonObject{{QStringLiteral("deposes"), static_cast<int>(pending.size())}});
}

// The seed's sessions still open were opened this morning: their opening and its movements are
// moved to today at the same time of day (a few minutes ago when that time is still to come).
void stampOpenSessions(DemoBackend& backend) {
    const QDateTime now = backend.now();
    for (QJsonObject session : backend.store().rows(caisse_rows::kSessions)) {
        if (caisseText(session, "statut") != u"OUVERTE") {
            continue;
        }
        const QDateTime seeded = QDateTime::fromString(caisseText(session, "ouverte_at"), Qt::ISODateWithMs);
        // A session whose opening time cannot be read has nothing to shift from, so it is left as
        // seeded.
        if (!seeded.isValid()) {
            continue;
        }
        // Date and time are both taken in local time, so the hour on the clock is preserved: a
        // session seeded at 08:30 opens today at 08:30 if it is now 14:00, but takes the branch
        // below if it is 07:00.
        QDateTime opened(now.toLocalTime().date(), seeded.toLocalTime().time());
        if (opened > now) {
            // Five minutes ago, within today's service.
            opened = area::seedMinutesAgo(now, 5);
        }
        // One shift serves the opening and its movements, which keeps the gaps between them: a
        // movement made 12 minutes after the opening stays 12 minutes after it.
        const qint64 shift = seeded.secsTo(opened);
        // A value that is not a readable time is handed back unchanged.
        const auto moved = [shift](const QJsonValue& at) {
            const QDateTime instant = QDateTime::fromString(at.toString(), Qt::ISODateWithMs);
            return instant.isValid() ? QJsonValue(area::isoTime(instant.addSecs(shift))) : at;
        };
        session.insert(QStringLiteral("ouverte_at"), moved(session.value(QStringLiteral("ouverte_at"))));
        QJsonArray movements;
        for (const QJsonValue& value : session.value(QStringLiteral("mouvements")).toArray()) {
            QJsonObject movement = value.toObject();
            for (const char* key : {"date_heure", "created_at"}) {
                movement.insert(QLatin1StringView(key), moved(movement.value(QLatin1StringView(key))));
            }
            movements.append(movement);
        }
        session.insert(QStringLiteral("mouvements"), movements);
        backend.store().replace(caisse_rows::kSessions, session);
    }
}

}  // namespace

// The handlers hold a pointer to the backend, so it must outlive the routes and stay at the same
// address.
void addCaisseArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    // Once, with the seed: afterwards the sessions open are the till's own, kept as they were.
    if (backend.loadedSeed()) {
        stampOpenSessions(backend);
    }
    // The two reads ask for Access::Signed; the routes that write ask for Access::Person, because
    // their handlers store call.who.userId in what they create.
    backend.route("GET", QStringLiteral("/caisse/sessions/open/by-device"), Access::Signed,
                  [b](const DemoCall& call) { return openSessionByDevice(*b, call); });
    backend.route("POST", QStringLiteral("/caisse/sessions/ouvrir"), Access::Person,
                  [b](const DemoCall& call) { return ouvrir(*b, call); });
    // The {} in the path is what the handler reads as call.arg(0).
    backend.route("POST", QStringLiteral("/caisse/sessions/{}/fermer"), Access::Person,
                  [b](const DemoCall& call) { return fermer(*b, call); });
    backend.route("POST", QStringLiteral("/ticket-z/from-session/{}"), Access::Person,
                  [b](const DemoCall& call) { return ticketZFromSession(*b, call); });
    backend.route("GET", QStringLiteral("/caisse/cash-pending/by-resto/{}"), Access::Signed,
                  [b](const DemoCall& call) { return cashPendingRoute(*b, call); });
    backend.route("POST", QStringLiteral("/caisse/mouvements/manuel"), Access::Person,
                  [b](const DemoCall& call) { return mouvementManuel(*b, call); });
    backend.route("POST", QStringLiteral("/caisse/sessions/{}/drop-cash"), Access::Person,
                  [b](const DemoCall& call) { return dropCashRoute(*b, call); });
}

}  // namespace tavik::demo
