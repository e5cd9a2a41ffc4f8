#pragma once

#include "core/models/table_entity.h"

#include <QString>

#include <optional>

namespace tavik::pos {

// Whether the till serves a place: one with a non-empty id.
bool hasPosLocation(const std::optional<TableEntity>& table);

// The cart's place chip: "Comptoir n°3", "Table n°12", or `none` without a place. A counter
// without its own number is named by its counter number.
QString posLocationChipLabel(const std::optional<TableEntity>& table, const QString& none);

}  // namespace tavik::pos
