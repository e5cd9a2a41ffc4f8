#pragma once

#include "core/utils/json.h"

#include <QString>

namespace tavik::settings {

// One stored opening slot of an establishment: a day code ("MONDAY" … "SUNDAY") and the opening
// and closing times as the server writes them ("09:00:00").
struct OperatingHour {
    QString id{};
    QString restoId{};
    QString day{};
    QString openTime{};
    QString closeTime{};

    static OperatingHour fromJson(JsonView json);
    bool operator==(const OperatingHour&) const = default;
};

}  // namespace tavik::settings
