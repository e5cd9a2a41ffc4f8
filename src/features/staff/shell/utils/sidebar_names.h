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

// An establishment's badge letters (the switcher's and the group screens'): the first letters of its first
// two words, or the first two letters of its only word, upper-cased; "?" for a blank name. Letters count as
// UTF-16 units.
QString etablissementMonogramme(const QString& nom);

}  // namespace tavik::shell
