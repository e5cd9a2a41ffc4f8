#pragma once

#include <QString>

namespace tavik::stocks {
class SessionInventairePage;
}

namespace tavik::e2e {

class DemoApp;

// The stock-take being counted, when its page shows.
stocks::SessionInventairePage* stockTakePage(DemoApp& demo);
// Types each built row's theoretical quantity into its empty field, scrolling down until every line
// of the stock-take `countId` has a counted value; false when that does not come.
bool countEveryStockTakeLine(DemoApp& demo, const QString& countId);

}  // namespace tavik::e2e
