/*
 * Converts an inbox item to and from its own JSON form, and to diagnostic text. One flat record
 * serves the three kinds of request, so fields proper to one kind are simply unset in the others.
 * Reading and writing use the same keys in the same order, which lets an item written by toJson be
 * read back by fromJson. The two lists are kept in step by hand: a field added to only one of them
 * would be lost on the way through.
 */
#include "core/ws/inbox/ws_service_inbox_item.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik {

// Reads the item's own form, not a pushed event. An opening request arrives with its order under
// `id_commande`, which normalizeServiceInboxRequest moves to commandeId; here only `commande_id`
// is looked up, so the raw frame would lose its order. Titles, subtitles, badges and sort dates
// are likewise taken as stored, never worked out again.
WsServiceInboxItem WsServiceInboxItem::fromJson(JsonView json) {
    const JsonReader r(json);
    // Designated initializers must follow the order in which the members are declared, so a new
    // field has to be inserted at its declared place. A member left out still compiles and
    // silently keeps its default. `table_ids` is the one list, read as empty when missing, while
    // the other fields are optional.
    return {
        .kind = r.optString("kind"),
        .id = r.optString("id"),
        .event = r.optString("event"),
        .status = r.optString("status"),
        .createdAt = r.optString("created_at"),
        .updatedAt = r.optString("updated_at"),
        .sortDate = r.optString("sort_date"),
        .commandeId = r.optString("commande_id"),
        .tableId = r.optString("table_id"),
        .numeroTable = r.optInteger("numero_table"),
        .numeroTicket = r.optInteger("numero_ticket"),
        .tableLabel = r.optString("table_label"),
        .tableIds = r.stringListOrEmpty("table_ids"),
        .channel = r.optString("channel"),
        .title = r.optString("title"),
        .subtitle = r.optString("subtitle"),
        .badge = r.optString("badge"),
        .commandeOpenRequestId = r.optString("commande_open_request_id"),
        .handledByUserId = r.optString("handled_by_user_id"),
        .handledByUserName = r.optString("handled_by_user_name"),
        .handledAt = r.optString("handled_at"),
        .refusalReason = r.optString("refusal_reason"),
        .commandeReadableCode = r.optString("commande_readable_code"),
        .cancelRequestId = r.optString("cancel_request_id"),
        .contenirId = r.optString("contenir_id"),
        .targetChannel = r.optString("target_channel"),
        .requestedByType = r.optString("requested_by_type"),
        .requestedByUserId = r.optString("requested_by_user_id"),
        .requestedByUserName = r.optString("requested_by_user_name"),
        .requestedByClientId = r.optString("requested_by_client_id"),
        .requestedFromDeviceId = r.optString("requested_from_device_id"),
        .reason = r.optString("reason"),
        .requiresServiceValidation = r.optBool("requires_service_validation"),
        .reviewedByUserId = r.optString("reviewed_by_user_id"),
        .reviewedByUserName = r.optString("reviewed_by_user_name"),
        .reviewedAt = r.optString("reviewed_at"),
        .forwardedByUserId = r.optString("forwarded_by_user_id"),
        .forwardedByUserName = r.optString("forwarded_by_user_name"),
        .forwardedAt = r.optString("forwarded_at"),
        .serviceRequestId = r.optString("service_request_id"),
        .idClient = r.optString("id_client"),
        .requestType = r.optString("request_type"),
        .customReason = r.optString("custom_reason"),
        .displayLabel = r.optString("display_label"),
        .produitNom = r.optString("produit_nom"),
    };
}

// Writes the fields of all three kinds whatever `kind` holds, so the set of entries listed does
// not depend on the request. The id appears twice in an item built from an event: a cancel request
// "r5" has it under both `id` and `cancel_request_id`. Dates go out as the texts they are held as,
// without conversion. Renaming a key here means renaming it in fromJson too, or items already
// written under the old key lose that field when read.
Json WsServiceInboxItem::toJson() const {
    return Json::object({
        {"kind", kind},
        {"id", id},
        {"event", event},
        {"status", status},
        {"created_at", createdAt},
        {"updated_at", updatedAt},
        {"sort_date", sortDate},
        {"commande_id", commandeId},
        {"table_id", tableId},
        {"numero_table", numeroTable},
        {"numero_ticket", numeroTicket},
        {"table_label", tableLabel},
        {"table_ids", tableIds},
        {"channel", channel},
        {"title", title},
        {"subtitle", subtitle},
        {"badge", badge},
        {"commande_open_request_id", commandeOpenRequestId},
        {"handled_by_user_id", handledByUserId},
        {"handled_by_user_name", handledByUserName},
        {"handled_at", handledAt},
        {"refusal_reason", refusalReason},
        {"commande_readable_code", commandeReadableCode},
        {"cancel_request_id", cancelRequestId},
        {"contenir_id", contenirId},
        {"target_channel", targetChannel},
        {"requested_by_type", requestedByType},
        {"requested_by_user_id", requestedByUserId},
        {"requested_by_user_name", requestedByUserName},
        {"requested_by_client_id", requestedByClientId},
        {"requested_from_device_id", requestedFromDeviceId},
        {"reason", reason},
        {"requires_service_validation", requiresServiceValidation},
        {"reviewed_by_user_id", reviewedByUserId},
        {"reviewed_by_user_name", reviewedByUserName},
        {"reviewed_at", reviewedAt},
        {"forwarded_by_user_id", forwardedByUserId},
        {"forwarded_by_user_name", forwardedByUserName},
        {"forwarded_at", forwardedAt},
        {"service_request_id", serviceRequestId},
        {"id_client", idClient},
        {"request_type", requestType},
        {"custom_reason", customReason},
        {"display_label", displayLabel},
        {"produit_nom", produitNom},
    });
}

// Built on toJson, so the text includes the names of users and the reasons given in a request.
QString WsServiceInboxItem::toString() const {
    return recordText(u"WsServiceInboxItem", toJson());
}

}  // namespace tavik
