#pragma once

// The rules of the till's catalogue (its row of categories and its grid of products), for the one
// sheet of the page that shows it: the scrolling areas show the page through them. Its buttons are
// the kit's.

#include <QString>

namespace tavik::pos {

QString posCatalogRules();

}  // namespace tavik::pos
