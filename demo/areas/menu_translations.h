#pragma once

#include "backend/demo_store.h"
#include "local_http/http_exchange.h"

#include <QJsonValue>
#include <QString>

namespace tavik::demo::menu_translations {

// The menu's texts (a category's name and description, an item's, a course's, an option's, an
// allergen's) in the language asked, from the seed's translations; French where a text has none,
// and for a language the guests' pages do not offer.
QJsonValue inLanguage(const DemoStore& store, const QJsonValue& menu, const QString& language);

// A guest route's JSON answer with what it names of the menu (a line's dish, a set menu's courses
// and choices, a ticket's lines) in the language the request asks ("lang"); other answers, and
// those of a request asking none, as they are. The rows stay French: the staff read them so.
local_http::HttpAnswer answerInLanguage(const DemoStore& store, const local_http::HttpRequest& request,
                                        local_http::HttpAnswer answer);

}  // namespace tavik::demo::menu_translations
