#pragma once

// What the permission settings screens receive: the catalogue of every permission the server
// knows, the default grants of each role and the overrides of single employees. Codes stay plain
// texts here: the server may name codes this client does not know, shown and sent back unchanged.

#include "core/permissions/wire_role.h"
#include "core/utils/json.h"

#include <QList>
#include <QString>

namespace tavik {

struct PermissionCatalogItem {
    QString code{};
    QString libelle{};
    QString description{};
    // Granting it asks for a confirmation.
    bool isCritical = false;

    static PermissionCatalogItem fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const PermissionCatalogItem&) const = default;
};

struct PermissionCatalogModule {
    QString key{};
    QString libelle{};
    // The icon's name; "settings" when the server gives none.
    QString icone = QStringLiteral("settings");
    QList<PermissionCatalogItem> permissions{};

    static PermissionCatalogModule fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const PermissionCatalogModule&) const = default;
};

struct PermissionCatalog {
    QList<PermissionCatalogModule> modules{};

    static PermissionCatalog fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const PermissionCatalog&) const = default;
};

// One grant, of a role or of a user override.
struct RolePermissionEntry {
    QString permissionCode{};
    bool allowed = false;

    static RolePermissionEntry fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const RolePermissionEntry&) const = default;
};

// The default grants of one role.
struct RolePermissionGroup {
    WireRole role{};
    QList<RolePermissionEntry> permissions{};

    static RolePermissionGroup fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const RolePermissionGroup&) const = default;
};

// The employee of an override group.
struct PermissionUserInfo {
    QString id{};
    QString firstName{};
    QString lastName{};
    WireRole role{};

    static PermissionUserInfo fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const PermissionUserInfo&) const = default;
};

// The overrides set for one employee: only the codes overridden, with the value replacing the
// role's default.
struct UserPermissionGroup {
    PermissionUserInfo user{};
    QList<RolePermissionEntry> permissions{};

    static UserPermissionGroup fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const UserPermissionGroup&) const = default;
};

}  // namespace tavik
