#include "platform/routing/route_table.h"

#include <QHash>
#include <QSet>

namespace tavik {

namespace {

struct Flat {
    const RouteEntry* entry;
    std::vector<const RouteEntry*> shells;
};

}  // namespace

struct RouteTable::Data {
    std::vector<RouteEntry> roots;
    // Until a lookup needs more, the index holds the entries before the first shell whose entries
    // are made on demand: a location they match, or a name they hold, is the whole table's answer.
    bool complete = false;
    std::vector<Flat> flat;
    // Indexes into flat by segment count, in table order, so a lookup only tries the patterns
    // that can match.
    QHash<qsizetype, std::vector<qsizetype>> bySegments;
    QHash<QString, qsizetype> byName;
};

namespace {

// False when it stopped at a shell whose entries are still to be made (`whole` false).
bool flattenRoutes(const std::vector<RouteEntry>& entries, std::vector<const RouteEntry*>& shells,
                   std::vector<Flat>& out, QSet<QString>& shellKeys, bool whole) {
    for (const RouteEntry& entry : entries) {
        if (entry.isShell() && entry.childrenPending() && !whole) {
            return false;
        }
        if (entry.isShell()) {
            if (!entry.shellBuilder()) {
                throw RouteTableError(QStringLiteral("shell \"%1\" has no frame").arg(entry.name()));
            }
            if (entry.children().empty()) {
                throw RouteTableError(QStringLiteral("shell \"%1\" has no entries").arg(entry.name()));
            }
            if (!entry.name().isEmpty()) {
                if (shellKeys.contains(entry.name())) {
                    throw RouteTableError(QStringLiteral("shell key \"%1\" is used twice").arg(entry.name()));
                }
                shellKeys.insert(entry.name());
            }
            shells.push_back(&entry);
            const bool finished = flattenRoutes(entry.children(), shells, out, shellKeys, whole);
            shells.pop_back();
            if (!finished) {
                return false;
            }
            continue;
        }
        if (entry.name().isEmpty()) {
            throw RouteTableError(QStringLiteral("route \"%1\" has no name").arg(entry.pattern().text()));
        }
        if (!entry.pageBuilder() && !entry.ownRedirect()) {
            throw RouteTableError(
                QStringLiteral("route \"%1\" has neither a page nor a redirect").arg(entry.name()));
        }
        out.push_back({&entry, shells});
    }
    return true;
}

}  // namespace

RouteTable::RouteTable(std::vector<RouteEntry> entries) : d_(std::make_shared<Data>()) {
    d_->roots = std::move(entries);  // entries stay where they are from here on: Flat points at them
    index(false);
}

void RouteTable::index(bool whole) const {
    Data& data = *d_;
    data.flat.clear();
    data.byName.clear();
    data.bySegments.clear();
    std::vector<const RouteEntry*> shells;
    QSet<QString> shellKeys;
    data.complete = flattenRoutes(data.roots, shells, data.flat, shellKeys, whole);
    for (qsizetype i = 0; i < qsizetype(data.flat.size()); ++i) {
        const RouteEntry& entry = *data.flat[i].entry;
        if (data.byName.contains(entry.name())) {
            throw RouteTableError(QStringLiteral("route name \"%1\" is used twice").arg(entry.name()));
        }
        data.byName.insert(entry.name(), i);
        data.bySegments[entry.pattern().segmentCount()].push_back(i);
    }
}

void RouteTable::complete() const {
    if (!d_->complete) {
        index(true);
    }
}

std::optional<RouteMatch> RouteTable::match(const QStringList& decodedSegments) const {
    const auto bucket = d_->bySegments.constFind(decodedSegments.size());
    if (bucket != d_->bySegments.cend()) {
        PathParams params;
        for (qsizetype index : *bucket) {
            const Flat& flat = d_->flat[index];
            if (flat.entry->pattern().match(decodedSegments, params)) {
                return RouteMatch{flat.entry, flat.shells, std::move(params)};
            }
        }
    }
    if (!d_->complete) {
        complete();
        return match(decodedSegments);
    }
    return std::nullopt;
}

std::optional<RouteMatch> RouteTable::match(const QString& location) const {
    const auto parsed = parseLocation(location);
    return parsed ? match(parsed->segments) : std::nullopt;
}

const RouteEntry* RouteTable::entryNamed(const QString& name) const {
    const auto it = d_->byName.constFind(name);
    if (it != d_->byName.cend()) {
        return d_->flat[*it].entry;
    }
    if (!d_->complete) {
        complete();
        return entryNamed(name);
    }
    return nullptr;
}

QString RouteTable::locationFor(const QString& name, const PathParams& params,
                                const QueryItems& query) const {
    const RouteEntry* entry = entryNamed(name);
    if (!entry) {
        throw RoutingException({RoutingError::Kind::UnknownName, QString(),
                                QStringLiteral("Aucune page ne porte le nom « %1 ».").arg(name)});
    }
    QString location = entry->pattern().build(params);
    if (!query.isEmpty()) {
        location += u'?' + buildQueryString(query);
    }
    return location;
}

qsizetype RouteTable::size() const {
    complete();
    return qsizetype(d_->flat.size());
}

}  // namespace tavik
