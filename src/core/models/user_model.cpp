/*
 * Reads a user from the server's JSON, writes it back under the same keys and prints it through
 * recordText. toString works on the output of toJson, so a field left out there is also absent
 * from the text.
 */
#include "core/models/user_model.h"

#include "core/models/record_text.h"

namespace tavik {

UserModel UserModel::fromJson(JsonView json) {
    const JsonReader r(json);
    // The optional flags fall back to false and the role to UserRole::unknown, while contact
    // details and timestamps stay optional, so an absent one can be told from an empty one.
    return {
        .id = r.string("id"),
        .firstName = r.string("first_name"),
        .lastName = r.string("last_name"),
        .role = r.enumValue("role", kUserRoleWire, UserRole::unknown),
        .isActive = r.boolean("is_active"),
        .isTavikStaff = r.boolOr("is_tavik_staff", false),
        .isSuperAdmin = r.boolOr("is_super_admin", false),
        .mustChangePassword = r.boolOr("must_change_password", false),
        .allowedChannels = r.stringListOrEmpty("allowed_channels"),
        .email = r.optString("email"),
        .idResto = r.optString("id_resto"),
        .phone = r.optString("phone"),
        .hireDate = r.optString("hire_date"),
        .notes = r.optString("notes"),
        .createdAt = r.optDateTime("created_at"),
        .updatedAt = r.optDateTime("updated_at"),
    };
}

// The role goes out through wireCode, the counterpart of the kUserRoleWire lookup in fromJson; the
// two must agree for a user to survive a round trip.
Json UserModel::toJson() const {
    return Json::object({
        {"id", id},
        {"first_name", firstName},
        {"last_name", lastName},
        {"role", wireCode(role)},
        {"is_active", isActive},
        {"is_tavik_staff", isTavikStaff},
        {"is_super_admin", isSuperAdmin},
        {"must_change_password", mustChangePassword},
        {"allowed_channels", allowedChannels},
        {"email", email},
        {"id_resto", idResto},
        {"phone", phone},
        {"hire_date", hireDate},
        {"notes", notes},
        {"created_at", createdAt},
        {"updated_at", updatedAt},
    });
}

QString UserModel::toString() const {
    return recordText(u"UserModel", toJson());
}

}  // namespace tavik
