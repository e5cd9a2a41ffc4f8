#pragma once

#include "core/update/update_info.h"

#include <QString>

#include <variant>

namespace tavik {

// What the update check ended in: nothing to do, an update the user may skip, or one that must be
// installed before going on.
struct UpdateCheckNone {
    bool operator==(const UpdateCheckNone&) const = default;
};
struct UpdateCheckOptional {
    UpdateInfo info;
    bool operator==(const UpdateCheckOptional&) const = default;
};
struct UpdateCheckBlocking {
    UpdateInfo info;
    bool operator==(const UpdateCheckBlocking&) const = default;
};

using UpdateCheckState = std::variant<UpdateCheckNone, UpdateCheckOptional, UpdateCheckBlocking>;

// "UpdateCheckState.none()", "UpdateCheckState.optional(info: ...)", "UpdateCheckState.blocking(info: ...)"
QString toString(const UpdateCheckState& state);

}  // namespace tavik
