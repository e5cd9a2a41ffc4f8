#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace tavik {

// Query parameters in the order they were written, keys and values decoded.
using QueryItems = QList<std::pair<QString, QString>>;
// Path parameters by name, percent-decoded.
using PathParams = QHash<QString, QString>;

// An absolute location ("/path?query#fragment") split the way the router reads it.
struct ParsedLocation {
    QString path;          // still percent-encoded; "." and ".." resolved, no trailing slash but for "/"
    QStringList segments;  // the path's segments, percent-decoded one by one
    QString rawQuery;      // the query as written, without "?"
    QueryItems query;      // the query decoded ("+" read as a space)

    // The location the router records: the path, then "?" and the query when there is one.
    // The fragment is dropped.
    QString location() const;
};

// Splits an absolute location; nothing when it does not begin with "/".
std::optional<ParsedLocation> parseLocation(const QString& location);

// UTF-8 percent-encoding of a query component, a space written as "+".
QString encodeQueryComponent(const QString& value);
// "k=v&k2=v2" with each key and value encoded as a query component; empty for no items.
QString buildQueryString(const QueryItems& items);

}  // namespace tavik
