#pragma once

// The current user's effective permissions as the server computes them (GET "/permissions/me"):
// every code with its value and where the value comes from.

#include "core/models/enums/user_role.h"
#include "core/permissions/permission_code.h"
#include "core/utils/json.h"
#include "core/utils/json_reader.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik {

// Where an effective value comes from.
enum class EffectivePermissionSource { systemAdmin, systemPatron, userOverride, roleDefault, none };

inline constexpr WireName<EffectivePermissionSource> kEffectivePermissionSourceWire[] = {
    {EffectivePermissionSource::systemAdmin, "SYSTEM_ADMIN"},
    {EffectivePermissionSource::systemPatron, "SYSTEM_PATRON"},
    {EffectivePermissionSource::userOverride, "USER_OVERRIDE"},
    {EffectivePermissionSource::roleDefault, "ROLE_DEFAULT"},
    {EffectivePermissionSource::none, "NONE"},
};

// Whom the answer is about.
struct EffectivePermissionUserInfo {
    QString id{};
    QString firstName{};
    QString lastName{};
    // An unknown role reads as `unknown`.
    UserRole role = UserRole::unknown;
    std::optional<QString> idResto{};

    static EffectivePermissionUserInfo fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const EffectivePermissionUserInfo&) const = default;
};

// One code and its effective value.
struct EffectivePermissionItem {
    // An unknown code reads as `unknown`.
    PermissionCode permissionCode = PermissionCode::unknown;
    bool allowed = false;
    // A value outside the table fails the read.
    EffectivePermissionSource source = EffectivePermissionSource::none;
    // What the role alone would give.
    std::optional<bool> roleAllowed{};
    // The user's override; none when there is none.
    std::optional<bool> userOverrideAllowed{};

    static EffectivePermissionItem fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const EffectivePermissionItem&) const = default;
};

struct UserEffectivePermissions {
    EffectivePermissionUserInfo user{};
    QList<EffectivePermissionItem> permissions{};

    // "user" and "permissions" are required.
    static UserEffectivePermissions fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const UserEffectivePermissions&) const = default;

    // The codes whose effective value is allowed (`unknown` left out).
    PermissionSet allowedCodes() const;
};

}  // namespace tavik
