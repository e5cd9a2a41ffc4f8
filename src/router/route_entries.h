#pragma once

// The shapes of route entry the areas' tables repeat.

#include "platform/routing/route_entry.h"

#include <QString>

#include <optional>

namespace tavik::route_entries {

// An entry without a page of its own that always sends elsewhere.
RouteEntry goesTo(const QString& path, const char* name, const QString& target);
// A shell's own first entry: an empty page, sent to `target` when asked exactly.
RouteEntry shellIndex(const QString& path, const char* name, const QString& target);
// A page.
RouteEntry entry(const QString& path, const char* name, PageBuilder builder);
// A route's optional argument as a page shows it in its properties: the value, or "null".
QString shown(const std::optional<QString>& value);

}  // namespace tavik::route_entries
