#pragma once

// The till's own record of a table or a counter (distinct from the establishment's RestoTable):
// the place an order is taken for, the counters the till picks from and the counters kept for
// offline use.

#include "core/utils/json_reader.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik {

enum class TablePaymentMode { payAtEnd, payBeforeOrder };

inline constexpr WireName<TablePaymentMode> kTablePaymentModeWire[] = {
    {TablePaymentMode::payAtEnd, "PAY_AT_END"},
    {TablePaymentMode::payBeforeOrder, "PAY_BEFORE_ORDER"},
};

// "TablePaymentMode.payAtEnd"...
QString tablePaymentModeText(TablePaymentMode mode);

// Reading fails (JsonReadError) without "id" or "id_resto", on a value of the wrong JSON type,
// an unreadable date or a payment mode other than the two known ones.
struct TableEntity {
    QString id{};
    QString idResto{};
    std::optional<qint64> numero{};
    std::optional<qint64> nbPlaces{};
    std::optional<double> xx{};
    std::optional<double> yy{};
    std::optional<double> rotation{};
    std::optional<QString> photoUrl{};
    qint64 etage = 0;
    TablePaymentMode paymentMode = TablePaymentMode::payAtEnd;
    bool isComptoir = false;
    std::optional<qint64> numeroComptoir{};
    bool isTableService = true;
    bool happyHour = false;
    bool qrCodeLinked = false;
    std::optional<QDateTime> createdAt{};
    std::optional<QDateTime> updatedAt{};
    // Set on every table of a group of linked tables: the group's primary table. The till treats
    // the group as one place (same catalogue, no new order when moving inside it).
    std::optional<QString> linkPrimaryTableId{};
    std::optional<QString> linkLabel{};
    std::optional<QString> linkEndMode{};

    static TableEntity fromJson(JsonView json);
    Json toJson() const;
    // "TableEntity(id: t1, idResto: r1, numero: 4, ...)", for logs.
    QString toString() const;
    bool operator==(const TableEntity&) const = default;

    // "Comptoir n°2", "Comptoir", "Tables <link label>", "Table n°7", "Table".
    QString displayLabel() const;
    // As displayLabel, but a table is always named by its own number.
    QString identiteLabel() const;
    // The short text of a tile: the number, else a counter's own number, else "Comptoir" for a
    // counter and nothing for a table.
    QString tuileLabel() const;
};

size_t qHash(const TableEntity& table, size_t seed = 0);

}  // namespace tavik
