#pragma once

#include "backend/demo_store.h"

#include <QJsonValue>
#include <QString>

namespace tavik::demo::menu_translations {

// The menu's texts (a category's name and description, an item's, a course's, an option's, an
// allergen's) in the language asked, from the seed's translations; French where a text has none,
// and for a language the guests' pages do not offer.
QJsonValue inLanguage(const DemoStore& store, const QJsonValue& menu, const QString& language);

}  // namespace tavik::demo::menu_translations
