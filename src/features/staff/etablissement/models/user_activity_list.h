#pragma once

// An employee's activity log, as the server records it.

#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::etablissement {

struct UserActivityItem {
    QString id{};
    QString type{};
    QString niveau{};
    QString message{};
    std::optional<QString> entityType{};
    std::optional<QString> entityId{};
    std::optional<QString> idDevice{};
    std::optional<QString> deviceName{};
    QDateTime eventAt{};
    // Extra details kept as they came (a JSON object).
    std::optional<Json> context{};

    static UserActivityItem fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const UserActivityItem&) const = default;
};

struct UserActivityList {
    QList<UserActivityItem> items{};
    qint64 totalCount = 0;
    qint64 offset = 0;
    qint64 limit = 0;

    static UserActivityList fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const UserActivityList&) const = default;
};

}  // namespace tavik::etablissement
