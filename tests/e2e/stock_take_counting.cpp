#include "e2e/stock_take_counting.h"

#include "e2e/demo_app.h"
#include "features/staff/stocks/inventaire_session/session_inventaire_page.h"
#include "features/staff/stocks/inventaire_session/state/session_inventaire_providers.h"
#include "features/staff/stocks/inventaire_session/utils/inventory_quantity_format.h"
#include "features/staff/stocks/inventaire_session/widgets/inventory_line_count_row.h"
#include "features/staff/stocks/state/stock_inventory_providers.h"
#include "shared/widgets/lazy_column.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace tavik::e2e {

stocks::SessionInventairePage* stockTakePage(DemoApp& demo) {
    return demo.app().findChild<stocks::SessionInventairePage*>(QStringLiteral("sessionInventairePage"));
}

bool countEveryStockTakeLine(DemoApp& demo, const QString& countId) {
    using namespace stocks;
    using namespace std::chrono_literals;
    return test::waitUntil(
        [&] {
            const QPointer<SessionInventairePage> page = stockTakePage(demo);
            if (!page) {
                return false;
            }
            const Scope scope = demo.container().scope();
            const SessionInventaireFormState& form =
                scope.notifier(sessionInventaireFormProvider(countId)).state();
            const auto loaded = scope.read(stockInventoryCountDetailProvider(countId)).valueOrNull();
            if (!loaded) {
                return false;
            }
            if (form.uncountedLines(form.count.value_or(*loaded)) == 0) {
                return true;
            }
            for (int i = 0; i < page->rows()->count(); ++i) {
                auto* row = qobject_cast<InventoryLineCountRow*>(page->rows()->rowAt(i));
                if (row && row->field() && row->field()->lineEdit()->text().isEmpty() && row->isVisible()) {
                    const StockInventoryLine& line = loaded->lignes.at(i);
                    row->field()->lineEdit()->setFocus();
                    test::replaceText(row->field()->lineEdit(),
                                      formatInventoryQuantity(line.quantiteTheorique));
                }
            }
            if (!page) {
                return false;
            }
            auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("sessionInventaireScroll"));
            QScrollBar* bar = scroll->verticalScrollBar();
            bar->setValue(std::min(bar->maximum(), bar->value() + scroll->viewport()->height() / 2));
            return false;
        },
        30s);
}

}  // namespace tavik::e2e
