#pragma once

// The menu page's search (over the shared fuzzy search of the screens): the product names are the search
// items, each with its name as its only term; a search keeps the names scoring below 1.5 and less than
// one typing error in five letters worse than the best, best first. The list shows a product whose name
// equals the query exactly (case included) or is among the matches, and says so when none shows.

#include "features/client_web/models/menu_records.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tavik::client_web {

// The names the last search kept, best first.
QStringList catalogueSearchMatches(const QStringList& names, const QString& query);

// The suggestions under the field: none while it is empty, otherwise the matches whose lower-case
// form contains the lower-case field text, in their order.
QStringList catalogueSuggestions(const QStringList& matches, const QString& fieldText);

// Whether an item shows under the query (every item with an empty query).
bool cataloguePassesFilter(const QString& nom, const QString& query, const QSet<QString>& matches);

// Every item's name, category after category, duplicates kept.
QStringList catalogueProductNames(const QList<MenuCategory>& categories);

// Keeps `stored` when `gathered` has as many names and each of them is in `stored`; otherwise
// replaces it. True when it was replaced.
bool syncCatalogueProductNames(QStringList& stored, const QStringList& gathered);

}  // namespace tavik::client_web
