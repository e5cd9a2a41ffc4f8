#pragma once

// How the sidebar writes people and establishments.

#include <QString>

namespace tavik::shell {

// First name, a space and last name, the whole trimmed (inner spaces kept).
QString sidebarFullName(const QString& firstName, const QString& lastName);
// The first letter of each trimmed name, upper-cased; an empty name gives nothing.
QString sidebarInitials(const QString& firstName, const QString& lastName);
// "Léa R.": the trimmed first name and the last name's initial; the first name alone without a
// last name.
QString sidebarAbbreviatedName(const QString& firstName, const QString& lastName);

}  // namespace tavik::shell
