#pragma once

#include "platform/routing/route_state.h"

#include <QString>
#include <optional>

namespace tavik {

// Reads of the location that the route tables hand to pages.
namespace route_args {
// A query value; nothing when the key is absent.
std::optional<QString> query(const RouteState& state, const QString& key);
// A query value, nothing when absent or empty.
std::optional<QString> nonEmptyQuery(const RouteState& state, const QString& key);
// A whole number from the query; 0 when absent or not a number.
int intQuery(const RouteState& state, const QString& key);
// True only when the query value equals `expected` exactly.
bool flagQuery(const RouteState& state, const QString& key, const QString& expected);
}  // namespace route_args

}  // namespace tavik
