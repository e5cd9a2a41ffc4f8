#pragma once

#include "core/models/enums/user_role.h"
#include "core/utils/json.h"

#include <QString>

namespace tavik {

// A role as the server sent it: the enumeration value, and the wire text kept as it came so that
// a role this client does not know is written back unchanged instead of as "UNKNOWN".
struct WireRole {
    UserRole value = UserRole::unknown;
    QString wire{};

    static WireRole of(UserRole role) { return {role, wireCode(role)}; }
    // Required text; an unknown text reads as `unknown` and keeps its text.
    static WireRole read(JsonView object, std::string_view key);
    // The text to write back.
    QString toWire() const { return wire.isEmpty() ? wireCode(value) : wire; }

    bool operator==(const WireRole&) const = default;
};

}  // namespace tavik
