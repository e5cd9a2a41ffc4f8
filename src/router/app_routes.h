#pragma once

#include "platform/routing/route_entry.h"

#include <vector>

namespace tavik {

class AppRouter;

// The application's route table, in matching order: the top-level entries, the customer, staff
// (with its settings shell) and publisher shells. Guards read the providers through `app`.
std::vector<RouteEntry> appRoutes(AppRouter& app);

// Reads of the location that the table hands to pages.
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
