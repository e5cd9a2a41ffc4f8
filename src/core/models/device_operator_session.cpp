/*
 * Converts an operator's session, and the answer telling who is signed in on a terminal, to and
 * from JSON. CurrentDeviceOperator wraps an optional user and an optional session, the latter
 * decoded by DeviceOperatorSession::fromJson, so a change to the session's keys affects both.
 */
#include "core/models/device_operator_session.h"

#include "core/models/record_text.h"

namespace tavik {

// The start, last activity and expiry are read as plain dates, while the end and its reason are
// optional because a running session has neither.
DeviceOperatorSession DeviceOperatorSession::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .deviceId = r.string("device_id"),
        .userId = r.string("user_id"),
        .idResto = r.string("id_resto"),
        .startedAt = r.dateTime("started_at"),
        .lastActivityAt = r.dateTime("last_activity_at"),
        .expiresAt = r.dateTime("expires_at"),
        .endedAt = r.optDateTime("ended_at"),
        .endReason = r.optString("end_reason"),
    };
}

Json DeviceOperatorSession::toJson() const {
    return Json::object({
        {"id", id},
        {"device_id", deviceId},
        {"user_id", userId},
        {"id_resto", idResto},
        {"started_at", startedAt},
        {"last_activity_at", lastActivityAt},
        {"expires_at", expiresAt},
        {"ended_at", endedAt},
        {"end_reason", endReason},
    });
}

// The flag and the two records are decoded independently: a true has_active_operator does not by
// itself prove that user or session holds a value, so test the optionals before using them.
CurrentDeviceOperator CurrentDeviceOperator::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .hasActiveOperator = r.boolean("has_active_operator"),
        .user = r.optRecord("user", &UserModel::fromJson),
        .session = r.optRecord("session", &DeviceOperatorSession::fromJson),
    };
}

Json CurrentDeviceOperator::toJson() const {
    return Json::object({
        {"has_active_operator", hasActiveOperator},
        {"user", user},
        {"session", session},
    });
}

QString DeviceOperatorSession::toString() const {
    return recordText(u"DeviceOperatorSession", toJson());
}

QString CurrentDeviceOperator::toString() const {
    return recordText(u"CurrentDeviceOperator", toJson());
}

}  // namespace tavik
