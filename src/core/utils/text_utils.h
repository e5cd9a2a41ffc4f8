#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tavik {

// The decimal number a user typed ("12,5", " 3.25 ", "-1e3"), or nothing for a blank text. A
// text that is not a number gives nothing and writes "Invalid double: <text>" to the developer log
// under "tavik.utils".
std::optional<double> stringToDouble(const QString& text);

// The role code of a shared-cart customer name carrying a role marker ("__UserRole.SERVEUR__" or
// "__UserRole.SERVEUR__::<id>" gives "SERVEUR"), "CLIENT" for a null or blank name, otherwise the
// name as given.
QString extractUserRole(const QString& clientNom);

// The distinct names that are not blank (each kept as given), sorted by UTF-16 code units: upper
// case before lower case, accented letters after both. Builds filter chips.
QStringList uniqueSortedNames(const QStringList& names);

}  // namespace tavik
