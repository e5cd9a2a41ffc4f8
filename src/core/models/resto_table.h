#pragma once

#include "core/models/enums/payment_mode.h"
#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik {

// A table or a counter of a restaurant. "happyHour" and "qrCodeLinked" travel in camel case.
struct RestoTable {
    QString id{};
    qint64 etage = 0;
    PaymentMode paymentMode = PaymentMode::unknown;
    bool isComptoir = false;
    bool isTableService = false;
    QString idResto{};
    bool happyHour = false;
    bool qrCodeLinked = false;
    QDateTime createdAt{};
    QDateTime updatedAt{};
    std::optional<qint64> numero{};
    std::optional<qint64> nbPlaces{};
    // Position and rotation on the floor plan.
    std::optional<double> xx{};
    std::optional<double> yy{};
    std::optional<double> rotation{};
    double mapScale = 1.0;
    // A shape file name, a path containing "common/tables/", a stored media path or a web address.
    std::optional<QString> photoUrl{};
    std::optional<qint64> numeroComptoir{};
    bool orderingEnabled = true;
    std::optional<QString> orderingBlockReason{};
    bool isClickCollectComptoir = false;
    // The primary table and label of the group of linked tables this table belongs to.
    std::optional<QString> linkPrimaryTableId{};
    std::optional<QString> linkLabel{};

    static RestoTable fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const RestoTable&) const = default;
};

}  // namespace tavik
