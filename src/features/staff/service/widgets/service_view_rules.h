#pragma once

// The rules of the service page's two views and of its table filter: the views rebuild their rows
// and cards on every pushed event, so none of their pieces carries a sheet of its own (Qt would
// parse it and style the piece's subtree again each time). The requests' view and the filter take
// theirs from the page's sheet, the runs' view from its own, set once.

#include <QString>

namespace tavik {
struct AppColors;
}

namespace tavik::service {

// The requests' tabs, cards, kind tiles, place pills and buttons.
QString serviceInboxViewRules(const AppColors& c);
// The runs' mode switch and the sections' fold buttons (the cards' own rules are
// `serviceCardKitStyleSheet`).
QString serviceDispatchViewRules(const AppColors& c);
// The filter's panel and its scroll area.
QString serviceTableFilterPanelRules(const AppColors& c);

}  // namespace tavik::service
