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

// The router's table, checked when built. Entries are tried in table order, each shell's
// children at the shell's place; the first whose whole pattern matches wins. A shell whose entries
// are made on demand (RouteEntry::shellOnDemand) and what follows it are added,
// and checked, the first time a lookup is not answered by the entries before it.
class RouteTable {
  public:
    // Throws RouteTableError: duplicate names or shell keys, an empty name, a shell without
    // children or frame, an entry with neither page nor redirect. The same errors in the entries
    // made on demand are thrown by the lookup that makes them, or by complete().
    explicit RouteTable(std::vector<RouteEntry> entries);

    // Makes and checks every entry made on demand; the lookups then answer from the whole table.
    void complete() const;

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
    void index(bool whole) const;
    std::shared_ptr<Data> d_;
};

}  // namespace tavik
