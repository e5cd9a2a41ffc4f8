/*
 * Converts the server's answer on a user's permissions between JSON and structs, and reduces it to
 * the set of codes the checks use. UserEffectivePermissions::fromJson reads the user and hands
 * each list element to EffectivePermissionItem::fromJson. allowedCodes then keeps only the final
 * values, and CurrentPermissionsNotifier holds that set. Each toString is built from the toJson of
 * the same type.
 */
#include "core/permissions/effective_permissions.h"

#include "core/models/record_text.h"

namespace tavik {

EffectivePermissionUserInfo EffectivePermissionUserInfo::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .firstName = r.string("first_name"),
        .lastName = r.string("last_name"),
        .role = r.enumValue("role", kUserRoleWire, UserRole::unknown),
        .idResto = r.optString("id_resto"),
    };
}

Json EffectivePermissionUserInfo::toJson() const {
    return Json::object({
        {"id", id},
        {"first_name", firstName},
        {"last_name", lastName},
        {"role", wireCode(role)},
        {"id_resto", idResto},
    });
}

QString EffectivePermissionUserInfo::toString() const {
    return recordText(u"EffectivePermissionUserInfo", toJson());
}

// The two optional flags keep none apart from false: having no override is not the same as an
// override that refuses.
EffectivePermissionItem EffectivePermissionItem::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .permissionCode = permissionCodeFromWire(r.string("permission_code")),
        .allowed = r.boolean("allowed"),
        .source = r.enumValue("source", kEffectivePermissionSourceWire),
        .roleAllowed = r.optBool("role_allowed"),
        .userOverrideAllowed = r.optBool("user_override_allowed"),
    };
}

Json EffectivePermissionItem::toJson() const {
    return Json::object({
        {"permission_code", wireCode(permissionCode)},
        {"allowed", allowed},
        {"source", enumWireText(kEffectivePermissionSourceWire, source)},
        {"role_allowed", roleAllowed},
        {"user_override_allowed", userOverrideAllowed},
    });
}

QString EffectivePermissionItem::toString() const {
    return recordText(u"EffectivePermissionItem", toJson());
}

UserEffectivePermissions UserEffectivePermissions::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .user = r.record("user", &EffectivePermissionUserInfo::fromJson),
        .permissions = r.list("permissions", &EffectivePermissionItem::fromJson),
    };
}

Json UserEffectivePermissions::toJson() const {
    return Json::object({{"user", user}, {"permissions", permissions}});
}

QString UserEffectivePermissions::toString() const {
    return recordText(u"UserEffectivePermissions", toJson());
}

// Reads only the final flag; the role and override values play no part. With orderCancel allowed,
// ticketZClose refused and an unknown code allowed, the result holds orderCancel alone. If a code
// is listed twice, one allowed entry is enough.
PermissionSet UserEffectivePermissions::allowedCodes() const {
    PermissionSet codes;
    for (const EffectivePermissionItem& item : permissions) {
        if (item.allowed && item.permissionCode != PermissionCode::unknown) {
            codes.insert(item.permissionCode);
        }
    }
    return codes;
}

}  // namespace tavik
