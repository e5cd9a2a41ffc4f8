#pragma once

// A table or counter of the restaurant as the service page's table filter lists it. Reading is
// strict: a required key missing or of another type, an optional one of another type, or a date
// that is not ISO 8601 fails the whole record.

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::service {

struct Table {
    QString id;
    qint64 etage = 0;
    QString paymentMode;
    bool isComptoir = false;
    bool isTableService = false;
    QString idResto;
    bool happyHour = false;
    bool qrCodeLinked = false;
    std::optional<qint64> numero{};
    std::optional<qint64> nbPlaces{};
    std::optional<double> xx{};
    std::optional<double> yy{};
    std::optional<double> rotation{};
    std::optional<QString> photoUrl{};
    std::optional<qint64> numeroComptoir{};
    std::optional<QDateTime> createdAt{};
    std::optional<QDateTime> updatedAt{};

    // Throws JsonReadError.
    static Table fromJson(JsonView json);
    // The seventeen keys in order, absent values as null.
    Json toJson() const;
    // Its name and fields, for diagnostics.
    QString toString() const;
    bool operator==(const Table&) const = default;
};

size_t qHash(const Table& table, size_t seed = 0);

}  // namespace tavik::service
