/*
 * Reads and writes the permission tree of an employee: a catalog holds modules, and a module holds
 * items. Reading and writing go down the tree level by level through each type's own methods. The
 * catalog is also searched and changed by permission code, and a change yields a new catalog while
 * the current one stays as it was.
 */
#include "features/staff/etablissement/models/user_permission_catalog.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::etablissement {

// "allowed" is required, while a missing is_critical counts as false. The role and override flags
// stay optional, so "not given" remains distinct from "refused".
UserPermissionCatalogItem UserPermissionCatalogItem::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .code = r.string("code"),
        .libelle = r.string("libelle"),
        .description = r.string("description"),
        .isCritical = r.boolOr("is_critical", false),
        .allowed = r.boolean("allowed"),
        .roleAllowed = r.optBool("role_allowed"),
        .userOverrideAllowed = r.optBool("user_override_allowed"),
    };
}

Json UserPermissionCatalogItem::toJson() const {
    return Json::object({
        {"code", code},
        {"libelle", libelle},
        {"description", description},
        {"is_critical", isCritical},
        {"allowed", allowed},
        {"role_allowed", roleAllowed},
        {"user_override_allowed", userOverrideAllowed},
    });
}

UserPermissionCatalogModule UserPermissionCatalogModule::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .key = r.string("key"),
        .libelle = r.string("libelle"),
        .icone = r.stringOr("icone", QStringLiteral("settings")),
        .permissions = r.listOrEmpty("permissions", &UserPermissionCatalogItem::fromJson),
    };
}

Json UserPermissionCatalogModule::toJson() const {
    return Json::object({
        {"key", key},
        {"libelle", libelle},
        {"icone", icone},
        {"permissions", permissions},
    });
}

UserPermissionCatalog UserPermissionCatalog::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.modules = r.listOrEmpty("modules", &UserPermissionCatalogModule::fromJson)};
}

Json UserPermissionCatalog::toJson() const {
    return Json::object({{"modules", modules}});
}

QString UserPermissionCatalog::toString() const {
    return recordText(u"UserPermissionCatalog", toJson());
}

// The loops go on after a match because the same code may stand in several modules. Only `allowed`
// changes; roleAllowed and userOverrideAllowed keep their values. An unknown code gives an equal
// copy.
UserPermissionCatalog UserPermissionCatalog::withItemAllowed(const QString& code, bool allowed) const {
    UserPermissionCatalog changed = *this;
    for (UserPermissionCatalogModule& module : changed.modules) {
        for (UserPermissionCatalogItem& item : module.permissions) {
            if (item.code == code) {
                item.allowed = allowed;
            }
        }
    }
    return changed;
}

// An empty result means the code is not in the catalog, which a caller must keep apart from false.
// After withItemAllowed, all items of that code agree, so taking the first is enough.
std::optional<bool> UserPermissionCatalog::allowedOf(const QString& code) const {
    for (const UserPermissionCatalogModule& module : modules) {
        for (const UserPermissionCatalogItem& item : module.permissions) {
            if (item.code == code) {
                return item.allowed;
            }
        }
    }
    return std::nullopt;
}

}  // namespace tavik::etablissement
