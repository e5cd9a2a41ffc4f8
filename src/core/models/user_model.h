#pragma once

#include "core/models/enums/user_role.h"
#include "core/utils/json.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik {

// A staff user (also a member of the publisher's team).
struct UserModel {
    QString id{};
    QString firstName{};
    QString lastName{};
    UserRole role = UserRole::unknown;
    bool isActive = false;
    bool isTavikStaff = false;
    bool isSuperAdmin = false;
    bool mustChangePassword = false;
    // WebSocket channel codes, kept as the server sends them.
    QStringList allowedChannels{};
    std::optional<QString> email{};
    std::optional<QString> idResto{};
    std::optional<QString> phone{};
    // The server's date text, not parsed.
    std::optional<QString> hireDate{};
    std::optional<QString> notes{};
    std::optional<QDateTime> createdAt{};
    std::optional<QDateTime> updatedAt{};

    static UserModel fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const UserModel&) const = default;
};

}  // namespace tavik
