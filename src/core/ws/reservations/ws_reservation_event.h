#pragma once

// A pushed reservation event: the sixteen "reservation_..." events about a reservation, its
// placement on tables and the card hold that guarantees it.
//
// Reading is strict: texts must be texts or null; the counts and "sequence_id" numbers (their
// integer part) or null; "amount_ttc" a number or null; "conflicting_table_numeros" null or a list
// of numbers (their integer parts). Dates stay texts as sent.

#include "core/utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik {

struct WsReservationEvent {
    std::optional<QString> event{};
    std::optional<QString> reservationId{};
    std::optional<QString> idResto{};
    std::optional<QString> idTable{};
    std::optional<QString> idCommande{};
    std::optional<QString> reservedAt{};
    std::optional<qint64> partySize{};
    std::optional<qint64> reservedInMinutes{};
    std::optional<QString> customerName{};
    std::optional<QString> status{};
    std::optional<QString> placementStatus{};
    std::optional<QString> source{};
    std::optional<QString> confirmedByUserId{};
    std::optional<QString> assignedByUserId{};
    std::optional<QString> arrivedByUserId{};
    std::optional<QString> noShowByUserId{};
    std::optional<QString> handledByUserId{};
    std::optional<QString> cancellationReason{};
    std::optional<QString> createdAt{};
    std::optional<QString> generatedAt{};
    std::optional<QString> holdId{};
    std::optional<QString> holdStatus{};
    // The held amount as the server sends it, for display.
    std::optional<double> amountTtc{};
    std::optional<QString> cardBrand{};
    std::optional<QString> cardLast4{};
    std::optional<QString> releaseReason{};
    std::optional<QString> releasedByUserId{};
    std::optional<QString> chargedByUserId{};
    std::optional<QString> failureCode{};
    std::optional<qint64> chargeAttempts{};
    // None when the frame has none (not an empty list).
    std::optional<QList<qint64>> conflictingTableNumeros{};
    // "REPLACEMENT_RESERVATION", "RESTO_CLOSURE" or another.
    std::optional<QString> reason{};
    std::optional<QString> eventId{};
    std::optional<QString> emittedAt{};
    std::optional<qint64> sequenceId{};

    // Throws JsonReadError.
    static WsReservationEvent fromJson(JsonView json);
    // All 35 keys, nulls included.
    Json toJson() const;
    // Its name and fields, for diagnostics.
    QString toString() const;
    bool operator==(const WsReservationEvent&) const = default;
};

}  // namespace tavik
