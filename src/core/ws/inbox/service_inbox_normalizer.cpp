/*
 * Routes each inbox event through one table and turns creation frames into items the inbox can
 * show. The table gives the action, the kind and the key of the request's id; the kind picks one
 * of three builders, which all start from the same shared envelope and then add their own title,
 * subtitle, badge and ids. Closing events get a route but no item, since the id under the route's
 * key is enough to remove one. No state is kept, and the current time is passed in by the caller.
 */
#include "core/ws/inbox/service_inbox_normalizer.h"

#include "core/utils/ws_date_text.h"
#include "core/ws/ws_message_parser.h"

namespace tavik {

namespace {

using P = WsMessageParser;
using Action = ServiceInboxRoute::Action;

QString text(JsonView frame, std::string_view key) {
    return P::textForm(frame[key]);
}

// For fields where an empty text means no value: "" becomes none. Fields read with text() instead
// are set even when the frame has nothing for them.
std::optional<QString> textOrNull(JsonView frame, std::string_view key) {
    QString t = text(frame, key);
    return t.isEmpty() ? std::nullopt : std::optional<QString>(std::move(t));
}

// Keeps the subtitle complete without a table number: none gives "Table -", 12 gives "Table 12".
QString numberOrDash(const std::optional<qint64>& number) {
    return number ? QString::number(*number) : QStringLiteral("-");
}

// The keys every kind shares.
WsServiceInboxItem baseEnvelope(JsonView frame, const char* kind, const char* idKey,
                                const char* defaultStatus, const QDateTime& now) {
    // Parsed once, because it serves both as the creation date and, when readable, as the sort
    // date.
    const std::optional<QString> created = wsDateText(frame["created_at"]);
    WsServiceInboxItem item;
    item.kind = QString::fromLatin1(kind);
    item.id = text(frame, idKey);
    item.event = text(frame, "event");
    // The default applies only when the key is absent; a status sent as an empty text stays empty.
    item.status = frame["status"].isAbsent() ? QString::fromLatin1(defaultStatus) : text(frame, "status");
    item.createdAt = created;
    // The sort date is always set, even when createdAt is none, so a request without a readable
    // date can still be placed among the others.
    item.sortDate = created ? *created : formatWsDate(now);
    item.numeroTable = P::asInt(frame["numero_table"]);
    item.numeroTicket = P::asInt(frame["numero_ticket"]);
    // A label made only of spaces is trimmed to nothing and becomes none, so "  " does not pass
    // for a table name.
    const QString label = text(frame, "table_label").trimmed();
    item.tableLabel = label.isEmpty() ? std::nullopt : std::optional<QString>(label);
    item.tableIds = P::parseStringList(frame["table_ids"]);
    item.channel = QStringLiteral("SERVICE");
    return item;
}

WsServiceInboxItem commandeOpenRequest(JsonView frame, const QDateTime& now) {
    WsServiceInboxItem item =
        baseEnvelope(frame, kInboxKindCommandeOpen, "commande_open_request_id", "PENDING", now);
    // This event names its order and table `id_commande` and `id_table`; a cancel request uses
    // `commande_id` and `table_id`, and a service request mixes the two styles. The keys cannot be
    // shared between the builders.
    item.commandeId = textOrNull(frame, "id_commande");
    item.tableId = textOrNull(frame, "id_table");
    item.title = QStringLiteral("Ouverture de commande");
    // The number as it was sent (12.7 stays 12.7).
    const JsonView numero = frame["numero_table"];
    item.subtitle =
        QStringLiteral("Table ") + (numero.isAbsent() ? QStringLiteral("-") : P::textForm(numero));
    item.badge = QStringLiteral("A ouvrir");
    // Same value as the envelope's `id`, held again under the field proper to this kind.
    item.commandeOpenRequestId = text(frame, "commande_open_request_id");
    return item;
}

WsServiceInboxItem cancelRequest(JsonView frame, const QDateTime& now) {
    WsServiceInboxItem item =
        baseEnvelope(frame, kInboxKindCancel, "cancel_request_id", "PENDING_SERVICE", now);
    item.commandeId = textOrNull(frame, "commande_id");
    item.tableId = textOrNull(frame, "table_id");
    item.title = QStringLiteral("Demande d’annulation");
    const QString table = numberOrDash(item.numeroTable);
    const QString byUser = text(frame, "requested_by_user_name");
    // The client case is tested first, so a request of type CLIENT that also carries a user name
    // still reads "Demande client · Table 4". Otherwise a named user gives "name · Table 4", and
    // without a name only "Table 4" remains.
    if (text(frame, "requested_by_type") == u"CLIENT") {
        item.subtitle = QStringLiteral("Demande client · Table ") + table;
    } else if (!byUser.isEmpty()) {
        item.subtitle = byUser + QStringLiteral(" · Table ") + table;
    } else {
        item.subtitle = QStringLiteral("Table ") + table;
    }
    // The badge shows the target channel as sent, and is an empty text rather than none when the
    // frame has no channel.
    item.badge = text(frame, "target_channel");
    item.cancelRequestId = text(frame, "cancel_request_id");
    item.contenirId = text(frame, "contenir_id");
    item.produitNom = textOrNull(frame, "produit_nom");
    item.targetChannel = text(frame, "target_channel");
    item.requestedByType = textOrNull(frame, "requested_by_type");
    item.requestedByUserId = textOrNull(frame, "requested_by_user_id");
    item.requestedByUserName = textOrNull(frame, "requested_by_user_name");
    item.requestedByClientId = textOrNull(frame, "requested_by_client_id");
    item.requestedFromDeviceId = textOrNull(frame, "requested_from_device_id");
    item.reason = textOrNull(frame, "reason");
    item.requiresServiceValidation = P::parseBool(frame["requires_service_validation"]);
    return item;
}

WsServiceInboxItem serviceRequest(JsonView frame, const QDateTime& now) {
    WsServiceInboxItem item = baseEnvelope(frame, kInboxKindService, "service_request_id", "PENDING", now);
    item.commandeId = textOrNull(frame, "commande_id");
    item.tableId = textOrNull(frame, "id_table");
    item.displayLabel = textOrNull(frame, "display_label");
    // The label sent by the server replaces the generic title when it is not empty; displayLabel
    // itself stays none when the generic title is used.
    item.title = item.displayLabel.value_or(QStringLiteral("Demande de service"));
    item.subtitle = QStringLiteral("Table ") + numberOrDash(item.numeroTable);
    item.badge = text(frame, "request_type");
    item.serviceRequestId = text(frame, "service_request_id");
    item.idClient = textOrNull(frame, "id_client");
    item.requestType = textOrNull(frame, "request_type");
    item.customReason = textOrNull(frame, "custom_reason");
    return item;
}

struct NamedRoute {
    const char* event;
    ServiceInboxRoute route;
};

// The single source for registration, routing and building: an event added here is registered and
// routed without another list to update. A new kind also needs its own branch in
// normalizeServiceInboxRequest, where any kind not tested falls to the service request builder.
// Forwarding a cancel request to preparation closes it here just as accepting or refusing does.
const NamedRoute kRoutes[] = {
    {"commande_open_request_created", {Action::Upsert, kInboxKindCommandeOpen, "commande_open_request_id"}},
    {"commande_open_request_accepted", {Action::Remove, kInboxKindCommandeOpen, "commande_open_request_id"}},
    {"commande_open_request_refused", {Action::Remove, kInboxKindCommandeOpen, "commande_open_request_id"}},
    {"cancel_request_created_for_service", {Action::Upsert, kInboxKindCancel, "cancel_request_id"}},
    {"cancel_request_accepted", {Action::Remove, kInboxKindCancel, "cancel_request_id"}},
    {"cancel_request_refused", {Action::Remove, kInboxKindCancel, "cancel_request_id"}},
    {"cancel_request_forwarded_to_preparation", {Action::Remove, kInboxKindCancel, "cancel_request_id"}},
    {"service_request_created", {Action::Upsert, kInboxKindService, "service_request_id"}},
    {"service_request_handled", {Action::Remove, kInboxKindService, "service_request_id"}},
    {"service_request_cancelled", {Action::Remove, kInboxKindService, "service_request_id"}},
};

}  // namespace

const QStringList& serviceInboxEvents() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList events = [] {
        QStringList names;
        for (const NamedRoute& r : kRoutes) {
            names << QString::fromLatin1(r.event);
        }
        return names;
    }();
    return events;
}

std::optional<ServiceInboxRoute> serviceInboxRoute(const QString& event) {
    for (const NamedRoute& r : kRoutes) {
        // The whole name must match, case included.
        if (event == QLatin1StringView(r.event)) {
            return r.route;
        }
    }
    return std::nullopt;
}

std::optional<WsServiceInboxItem> normalizeServiceInboxRequest(JsonView frame, const QDateTime& now) {
    const std::optional<ServiceInboxRoute> route = serviceInboxRoute(P::eventName(frame));
    if (!route || route->action != Action::Upsert) {
        return std::nullopt;
    }
    WsServiceInboxItem item;
    // Kinds are C strings, so their contents are compared; == would compare addresses.
    if (qstrcmp(route->kind, kInboxKindCommandeOpen) == 0) {
        item = commandeOpenRequest(frame, now);
    } else if (qstrcmp(route->kind, kInboxKindCancel) == 0) {
        item = cancelRequest(frame, now);
    } else {
        item = serviceRequest(frame, now);
    }
    // Dereferencing is sound because baseEnvelope sets `id` for every kind, if only to an empty
    // text. Without an id, no closing event could later designate the item, so none is made.
    if (item.id->isEmpty()) {
        return std::nullopt;
    }
    return item;
}

}  // namespace tavik
