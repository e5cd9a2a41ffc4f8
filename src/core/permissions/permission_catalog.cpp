/*
 * Reads and writes the permission catalogue (modules and the permissions in each) and the
 * permission values per role and per user, and prints them as text. Parsing goes from the outside
 * in: each list is read with the fromJson of its element type, and toString nests the same way
 * through listText. Codes stay plain text, so one that PermissionCode does not know keeps its
 * spelling when written back. Missing lists become empty, while ids, names and codes have no
 * fallback.
 */
#include "core/permissions/permission_catalog.h"

#include "core/utils/json_reader.h"

#include <QStringList>

namespace tavik {

namespace {

QString boolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// T needs a toString. No items give "[]", two give "[a, b]".
template <typename T>
QString listText(const QList<T>& items) {
    QStringList parts;
    for (const T& item : items) {
        parts << item.toString();
    }
    return u'[' + parts.join(QStringLiteral(", ")) + u']';
}

}  // namespace

// A permission sent without is_critical counts as not critical; toJson then writes the field out
// as false.
PermissionCatalogItem PermissionCatalogItem::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .code = r.string("code"),
        .libelle = r.string("libelle"),
        .description = r.string("description"),
        .isCritical = r.boolOr("is_critical", false),
    };
}

Json PermissionCatalogItem::toJson() const {
    return Json::object({
        {"code", code},
        {"libelle", libelle},
        {"description", description},
        {"is_critical", isCritical},
    });
}

// The values go to one arg call, which replaces the markers in a single pass: a label holding "%1"
// is printed as it is. Chained calls could replace it.
QString PermissionCatalogItem::toString() const {
    return QStringLiteral("PermissionCatalogItem(code: %1, libelle: %2, description: %3, isCritical: %4)")
        .arg(code, libelle, description, boolText(isCritical));
}

// Without an icon the module gets "settings" and without permissions an empty list, so toJson
// writes both keys even where the input had neither.
PermissionCatalogModule PermissionCatalogModule::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .key = r.string("key"),
        .libelle = r.string("libelle"),
        .icone = r.stringOr("icone", QStringLiteral("settings")),
        .permissions = r.listOrEmpty("permissions", &PermissionCatalogItem::fromJson),
    };
}

Json PermissionCatalogModule::toJson() const {
    return Json::object({
        {"key", key},
        {"libelle", libelle},
        {"icone", icone},
        {"permissions", permissions},
    });
}

QString PermissionCatalogModule::toString() const {
    return QStringLiteral("PermissionCatalogModule(key: %1, libelle: %2, icone: %3, permissions: %4)")
        .arg(key, libelle, icone, listText(permissions));
}

PermissionCatalog PermissionCatalog::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.modules = r.listOrEmpty("modules", &PermissionCatalogModule::fromJson)};
}

Json PermissionCatalog::toJson() const {
    return Json::object({{"modules", modules}});
}

QString PermissionCatalog::toString() const {
    return QStringLiteral("PermissionCatalog(modules: %1)").arg(listText(modules));
}

// No default is given for allowed, unlike is_critical: whether a code is granted has to come from
// the input.
RolePermissionEntry RolePermissionEntry::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.permissionCode = r.string("permission_code"), .allowed = r.boolean("allowed")};
}

Json RolePermissionEntry::toJson() const {
    return Json::object({{"permission_code", permissionCode}, {"allowed", allowed}});
}

QString RolePermissionEntry::toString() const {
    return QStringLiteral("RolePermissionEntry(permissionCode: %1, allowed: %2)")
        .arg(permissionCode, boolText(allowed));
}

// WireRole reads the role from the raw JSON, not through the reader, and toWire gives its text for
// both toJson and toString.
RolePermissionGroup RolePermissionGroup::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .role = WireRole::read(json, "role"),
        .permissions = r.listOrEmpty("permissions", &RolePermissionEntry::fromJson),
    };
}

Json RolePermissionGroup::toJson() const {
    return Json::object({{"role", role.toWire()}, {"permissions", permissions}});
}

QString RolePermissionGroup::toString() const {
    return QStringLiteral("RolePermissionGroup(role: %1, permissions: %2)")
        .arg(role.toWire(), listText(permissions));
}

PermissionUserInfo PermissionUserInfo::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .firstName = r.string("first_name"),
        .lastName = r.string("last_name"),
        .role = WireRole::read(json, "role"),
    };
}

Json PermissionUserInfo::toJson() const {
    return Json::object({
        {"id", id},
        {"first_name", firstName},
        {"last_name", lastName},
        {"role", role.toWire()},
    });
}

QString PermissionUserInfo::toString() const {
    return QStringLiteral("PermissionUserInfo(id: %1, firstName: %2, lastName: %3, role: %4)")
        .arg(id, firstName, lastName, role.toWire());
}

// The user has no fallback, but an absent permission list reads as empty. The entries have the
// same type as a role's and carry no source, so they cannot tell an override from a role default.
UserPermissionGroup UserPermissionGroup::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .user = r.record("user", &PermissionUserInfo::fromJson),
        .permissions = r.listOrEmpty("permissions", &RolePermissionEntry::fromJson),
    };
}

Json UserPermissionGroup::toJson() const {
    return Json::object({{"user", user}, {"permissions", permissions}});
}

QString UserPermissionGroup::toString() const {
    return QStringLiteral("UserPermissionGroup(user: %1, permissions: %2)")
        .arg(user.toString(), listText(permissions));
}

}  // namespace tavik
