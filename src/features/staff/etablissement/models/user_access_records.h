#pragma once

// Where an employee is signed in right now, and what closing every session closed.

#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::etablissement {

// A connection on a computer or in a browser.
struct WebSessionInfo {
    std::optional<QString> id{};
    std::optional<QDateTime> createdAt{};
    std::optional<QDateTime> updatedAt{};

    static WebSessionInfo fromJson(JsonView json);
    bool operator==(const WebSessionInfo&) const = default;
};

// A till or tablet opened with the employee's till code.
struct DeviceSessionInfo {
    std::optional<QString> id{};
    std::optional<QString> deviceId{};
    QString deviceName{};
    QString deviceCode{};
    std::optional<QDateTime> startedAt{};
    std::optional<QDateTime> lastActivityAt{};
    std::optional<QDateTime> expiresAt{};

    static DeviceSessionInfo fromJson(JsonView json);
    bool operator==(const DeviceSessionInfo&) const = default;
};

// Lists that are not arrays read as empty, and elements that are not objects are skipped; dates
// that do not read are left out.
struct UserActiveSessions {
    QList<WebSessionInfo> webSessions{};
    QList<DeviceSessionInfo> deviceSessions{};

    static UserActiveSessions fromJson(JsonView json);
    bool operator==(const UserActiveSessions&) const = default;
};

struct ForceLogoutResult {
    qint64 refreshTokensRevoked = 0;
    qint64 deviceSessionsClosed = 0;

    static ForceLogoutResult fromJson(JsonView json);
    bool operator==(const ForceLogoutResult&) const = default;
};

// "1 connexion sur ordinateur ou navigateur et 2 caisses fermées." from the two counts.
QString resumeFermeture(qint64 webClosed, qint64 tillsClosed);

}  // namespace tavik::etablissement
