#pragma once

// The permissions of one employee, grouped by module, as the server computes them for that
// employee.

#include "core/utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::etablissement {

struct UserPermissionCatalogItem {
    QString code{};
    QString libelle{};
    QString description{};
    bool isCritical = false;
    bool allowed = false;
    std::optional<bool> roleAllowed{};
    std::optional<bool> userOverrideAllowed{};

    static UserPermissionCatalogItem fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const UserPermissionCatalogItem&) const = default;
};

struct UserPermissionCatalogModule {
    QString key{};
    QString libelle{};
    QString icone = QStringLiteral("settings");
    QList<UserPermissionCatalogItem> permissions{};

    static UserPermissionCatalogModule fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const UserPermissionCatalogModule&) const = default;
};

struct UserPermissionCatalog {
    QList<UserPermissionCatalogModule> modules{};

    static UserPermissionCatalog fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const UserPermissionCatalog&) const = default;

    // A copy in which every item of `code`, in every module, holds `allowed`.
    UserPermissionCatalog withItemAllowed(const QString& code, bool allowed) const;
    // The `allowed` flag of the first item of `code`; none when no item has it.
    std::optional<bool> allowedOf(const QString& code) const;
};

}  // namespace tavik::etablissement
