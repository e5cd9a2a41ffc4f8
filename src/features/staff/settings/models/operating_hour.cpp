#include "features/staff/settings/models/operating_hour.h"

#include "core/utils/json_reader.h"

namespace tavik::settings {

OperatingHour OperatingHour::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.optString("id").value_or(QString()),
        .restoId = r.optString("resto_id").value_or(QString()),
        .day = r.optString("day").value_or(QString()),
        .openTime = r.optString("open_time").value_or(QString()),
        .closeTime = r.optString("close_time").value_or(QString()),
    };
}

}  // namespace tavik::settings
