#pragma once

// A pushed table event ("table_status_changed", "table_occupancy_changed",
// "table_placement_changed", "floor_plan_changed", "table_link_changed",
// "table_ordering_changed"). The screens that listen decide what to reload.
//
// Reading is strict: texts must be texts or null, the lists lists of texts or null (then empty),
// "sequence_id" a number (its integer part) or null. Dates stay texts as sent.

#include "core/utils/json.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavik {

struct WsTableEvent {
    std::optional<QString> event{};
    std::optional<QString> tableId{};
    std::optional<QString> restoId{};
    // "OPENED" among others, as the server says.
    std::optional<QString> kind{};
    std::optional<QString> commandeId{};
    std::optional<QString> manualStatus{};
    std::optional<QString> manualStatusAt{};
    std::optional<QString> manualStatusByName{};
    std::optional<QString> primaryTableId{};
    QStringList memberTableIds{};
    QStringList removedTableIds{};
    std::optional<QString> label{};
    std::optional<QString> reason{};
    std::optional<QString> eventId{};
    std::optional<QString> emittedAt{};
    std::optional<qint64> sequenceId{};

    // Throws JsonReadError.
    static WsTableEvent fromJson(JsonView json);
    // All 16 keys, nulls included.
    Json toJson() const;
    // Its name and fields, for diagnostics.
    QString toString() const;
    bool operator==(const WsTableEvent&) const = default;
};

}  // namespace tavik
