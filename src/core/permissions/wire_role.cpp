/*
 * Reads the role's text once and returns it beside the enumeration value it maps to.
 */
#include "core/permissions/wire_role.h"

#include "core/utils/json_reader.h"

namespace tavik {

WireRole WireRole::read(JsonView object, std::string_view key) {
    const QString text = JsonReader(object).string(key);
    return {userRoleFromWire(text), text};
}

}  // namespace tavik
