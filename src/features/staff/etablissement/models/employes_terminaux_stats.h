#pragma once

// The two summaries of the employees and terminals page, and the lenient number readers that the
// summaries (and the session closing summary) read their counts with: a count the server leaves
// out or writes oddly shows as 0 rather than failing the whole summary.

#include "core/utils/json.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace tavik::etablissement {

// An integer as is, another number truncated toward zero, a text holding a whole number (blanks
// around, a sign, or "0x" then hexadecimal digits), anything else 0.
qint64 asLenientCount(JsonView value);

// An object's entries in the answer's order, each value read by asLenientCount; anything but an
// object gives no entry.
QList<QPair<QString, qint64>> asCountsByKey(JsonView value);

struct DeviceStats {
    QString idResto{};
    qint64 total = 0;
    qint64 active = 0;
    qint64 inactive = 0;
    qint64 withTill = 0;
    qint64 withPrinter = 0;
    qint64 withCashDrawer = 0;
    qint64 online = 0;
    qint64 offline = 0;
    qint64 neverSeen = 0;
    std::optional<QString> mainCashRegisterDeviceId{};

    static DeviceStats fromJson(JsonView json);
    bool operator==(const DeviceStats&) const = default;
};

struct UserStats {
    QString idResto{};
    qint64 total = 0;
    qint64 active = 0;
    qint64 inactive = 0;
    // Role wire code ("SERVEUR") to count, in the answer's order.
    QList<QPair<QString, qint64>> countsByRole{};

    // The count of one role code, 0 when absent.
    qint64 countOf(const QString& roleCode) const;

    static UserStats fromJson(JsonView json);
    bool operator==(const UserStats&) const = default;
};

}  // namespace tavik::etablissement
