/*
 * Converts one page of an employee's activity log between JSON and records, in both directions.
 * The list reads its entries through UserActivityItem::fromJson, and both toString methods build
 * their text from toJson, so the same keys serve for sending and for display.
 */
#include "features/staff/etablissement/models/user_activity_list.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::etablissement {

// The identifier, type, level, message and moment are read as required values, the others as
// optional ones.
UserActivityItem UserActivityItem::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .type = r.string("type"),
        .niveau = r.string("niveau"),
        .message = r.string("message"),
        .entityType = r.optString("entity_type"),
        .entityId = r.optString("entity_id"),
        .idDevice = r.optString("id_device"),
        .deviceName = r.optString("device_name"),
        .eventAt = r.dateTime("event_at"),
        .context = r.optJsonObject("context"),
    };
}

// The keys match those of fromJson. "context" is written even when there is none, with an empty
// Json as its value.
Json UserActivityItem::toJson() const {
    return Json::object({
        {"id", id},
        {"type", type},
        {"niveau", niveau},
        {"message", message},
        {"entity_type", entityType},
        {"entity_id", entityId},
        {"id_device", idDevice},
        {"device_name", deviceName},
        {"event_at", eventAt},
        {"context", context ? *context : Json()},
    });
}

QString UserActivityItem::toString() const {
    return recordText(u"UserActivityItem", toJson());
}

// total_count is taken from the answer and not from the number of items, so the two can differ
// when the answer holds only part of the log.
UserActivityList UserActivityList::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .items = r.listOrEmpty("items", &UserActivityItem::fromJson),
        .totalCount = r.integerOr("total_count", 0),
        .offset = r.integerOr("offset", 0),
        .limit = r.integerOr("limit", 0),
    };
}

Json UserActivityList::toJson() const {
    return Json::object({
        {"items", items},
        {"total_count", totalCount},
        {"offset", offset},
        {"limit", limit},
    });
}

QString UserActivityList::toString() const {
    return recordText(u"UserActivityList", toJson());
}

}  // namespace tavik::etablissement
