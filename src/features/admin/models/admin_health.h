#pragma once

// The platform's technical health as GET "/admin/health" gives it: signed tickets and API errors
// of the last 24 hours, intact fiscal chains, and the scheduled jobs. Instants stay in the zone
// the server wrote them in.

#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::admin {

struct AdminCron {
    QString name{};
    QString status{};
    std::optional<QDateTime> lastRunAt{};
    std::optional<QDateTime> nextRunAt{};

    static AdminCron fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    // "OK" in any case.
    bool isOk() const;
    bool operator==(const AdminCron&) const = default;
};

struct AdminHealthResponse {
    QDateTime snapshotAt{};
    QString environment{};
    QString appVersion{};
    qint64 ticketsSignes24h = 0;
    std::optional<qint64> apiErrors24h{};
    std::optional<double> apiErrorRate{};  // a fraction: 0.012 is 1.2 %
    bool errorsTracking = false;
    qint64 chainesIntegres = 0;
    qint64 chainesTotal = 0;
    QList<AdminCron> crons{};

    static AdminHealthResponse fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const AdminHealthResponse&) const = default;
};

// An instant as the server wrote it, keeping its offset ("Z" stays UTC); nullopt when unreadable.
std::optional<QDateTime> parseServerInstant(const QString& text);
// "1,2 %": the fraction times 100 with one decimal, a tie rounded up.
QString formatErrorRate(double fraction);

size_t qHash(const AdminCron& value, size_t seed = 0);
size_t qHash(const AdminHealthResponse& value, size_t seed = 0);

}  // namespace tavik::admin
