#pragma once

#include "platform/routing/location.h"
#include "platform/routing/route_entry.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace tavik {

// The entry a location matched and the shells around it.
struct RouteMatch {
    const RouteEntry* entry = nullptr;
    std::vector<const RouteEntry*> shells;  // outermost first
    PathParams params;
};

// The router's table, checked once when built. Entries are tried in table order, each shell's
// children at the shell's place; the first whose whole pattern matches wins.
class RouteTable {
  public:
    // Throws RouteTableError: duplicate names or shell keys, an empty name, a shell without
    // children or frame, an entry with neither page nor redirect.
    explicit RouteTable(std::vector<RouteEntry> entries);

    std::optional<RouteMatch> match(const QStringList& decodedSegments) const;
    std::optional<RouteMatch> match(const QString& location) const;

    // The entry of that name, or null; shells are not reached by name.
    const RouteEntry* entryNamed(const QString& name) const;

    // The location of a named entry: parameters percent-encoded as path segments, then the query.
    // Throws RoutingException for an unknown name or a missing parameter.
    QString locationFor(const QString& name, const PathParams& params = {},
                        const QueryItems& query = {}) const;

    // Number of entries that can match (pages and redirects).
    qsizetype size() const;

  private:
    struct Data;
    std::shared_ptr<const Data> d_;
};

}  // namespace tavik
