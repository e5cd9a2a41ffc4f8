/*
 * Reads one opening slot from the server's JSON, taking its five texts with no check of the day
 * code or time format.
 */
#include "features/staff/settings/models/operating_hour.h"

#include "core/utils/json_reader.h"

namespace tavik::settings {

OperatingHour OperatingHour::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .restoId = r.string("resto_id"),
        .day = r.string("day"),
        .openTime = r.string("open_time"),
        .closeTime = r.string("close_time"),
    };
}

}  // namespace tavik::settings
