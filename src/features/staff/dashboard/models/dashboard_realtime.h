/*
 * Declares plain value records that nest into one DashboardRealtime. For each record, fromJson
 * builds it from a JSON view, toJson writes it back and toString gives a text for people to read.
 * Equality is member by member, and a matching qHash lets the records serve as keys in Qt's hashed
 * containers.
 */
#pragma once

// The dashboard's real-time snapshot of the service in progress, as the server computes it.
// Reading is strict: a required key missing, null or of another kind fails the whole answer.

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::dashboard {

// The total is stored, not derived from the other two counts, so changing one of them leaves it as
// it was.
struct DashboardItemsInProgress {
    qint64 total = 0;
    qint64 enPreparation = 0;
    qint64 pretAServir = 0;

    static DashboardItemsInProgress fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const DashboardItemsInProgress&) const = default;
};

struct DashboardOrdersInProgress {
    qint64 total = 0;

    static DashboardOrdersInProgress fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const DashboardOrdersInProgress&) const = default;
};

struct DashboardCashRegister {
    bool isOpen = false;
    QString deviceId;
    // An absent name and an empty one are different values and compare unequal.
    std::optional<QString> deviceName;
    double fondOuverture = 0;
    double soldeActuel = 0;
    QDateTime openedAt;

    static DashboardCashRegister fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const DashboardCashRegister&) const = default;
};

struct DashboardRealtime {
    QDateTime timestamp;
    DashboardItemsInProgress itemsInProgress;
    // Absent is not the same as a count of 0: the two compare unequal.
    std::optional<DashboardOrdersInProgress> ordersInProgress;
    qint64 pendingServiceRequests = 0;
    std::optional<DashboardCashRegister> cashRegister;
    qint64 stockAlerts = 0;

    static DashboardRealtime fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const DashboardRealtime&) const = default;
};

// Qt finds these by argument-dependent lookup, so they must stay in the records' namespace.
// Records that compare equal must give the same hash for the same seed.
size_t qHash(const DashboardItemsInProgress& value, size_t seed = 0);
size_t qHash(const DashboardOrdersInProgress& value, size_t seed = 0);
size_t qHash(const DashboardCashRegister& value, size_t seed = 0);
size_t qHash(const DashboardRealtime& value, size_t seed = 0);

}  // namespace tavik::dashboard
