#pragma once

#include "core/models/user_model.h"
#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik {

// The session of one operator on one shared terminal, opened by a PIN and extended by activity.
struct DeviceOperatorSession {
    QString id{};
    QString deviceId{};
    QString userId{};
    QString idResto{};
    QDateTime startedAt{};
    QDateTime lastActivityAt{};
    // When the session ends unless extended.
    QDateTime expiresAt{};
    // Set once the session has ended.
    std::optional<QDateTime> endedAt{};
    // The server's code of why it ended.
    std::optional<QString> endReason{};

    static DeviceOperatorSession fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const DeviceOperatorSession&) const = default;
};

// The server's answer about the operator signed in on a shared terminal.
struct CurrentDeviceOperator {
    bool hasActiveOperator = false;
    std::optional<UserModel> user{};
    std::optional<DeviceOperatorSession> session{};

    static CurrentDeviceOperator fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const CurrentDeviceOperator&) const = default;
};

}  // namespace tavik
