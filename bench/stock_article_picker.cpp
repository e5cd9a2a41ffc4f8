// One keystroke in the article picker of the manual stock entry and exit sheets over 2 000
// articles: the filter over the held list, then the list set again (rows near the view built).
// The filter alone is measured too.
#include <benchmark/benchmark.h>

#include "core/state/current_context_providers.h"
#include "core/state/inventory_items_provider.h"
#include "features/staff/stocks/sheets/sortie_manuelle_item_picker_sheet.h"
#include "platform/state/state.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using namespace tavik;
using namespace tavik::stocks;
using namespace Qt::StringLiterals;

// A fixed UTC stamp, so the articles are the same whatever the machine's clock or time zone.
const QDateTime kPickerBenchStamp(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC);

// Eight names cycle and the number is appended, so each label is unique while 250 articles share
// each name. For n = 10: id "inv-10", label "Salade romaine 10", unit "u" (10 % 3 is 1) and
// quantity 13.5. Quantities run from 3.5 to 42.5.
QList<InventoryItem> twoThousandArticles() {
    const QStringList names{u"Farine T55"_s,     u"Lait entier"_s,    u"Salade romaine"_s,
                            u"Beurre doux"_s,    u"Côtes-du-rhône"_s, u"Pommes de terre"_s,
                            u"Citrons jaunes"_s, u"Café en grains"_s};
    QList<InventoryItem> items;
    for (int n = 0; n < 2000; ++n) {
        items.append({.id = u"inv-"_s + QString::number(n),
                      .libelle = names[n % names.size()] + u' ' + QString::number(n),
                      .unite = n % 3 == 0 ? u"kg"_s : u"u"_s,
                      .quantiteStock = 3.5 + n % 40,
                      .idResto = u"r1"_s,
                      .createdAt = kPickerBenchStamp,
                      .updatedAt = kPickerBenchStamp});
    }
    return items;
}

void BM_StockArticlePickerKeystroke(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    // Declared before the window, so it is destroyed after it: the picker, by then a child of the
    // window, goes while its scope still exists.
    ProviderContainer container(std::vector<Override>{
        inventoryItemsProvider.overrideWith(
            [items = twoThousandArticles()](Ref&) -> QCoro::Task<QList<InventoryItem>> { co_return items; }),
        currentRestoIdProvider.overrideWithValue(u"r1"_s),
    });
    QWidget window;
    window.resize(1280, 800);
    provideScope(&window, container.scope());
    auto* column = new QVBoxLayout(&window);
    auto* picker = new SortieManuelleItemPickerSheet(container.scope());
    column->addWidget(picker);
    window.show();
    // The articles come from an asynchronous provider, so events are run until the picker counts
    // rows, for at most 100 passes.
    for (int i = 0; i < 100 && picker->shownCount() == 0; ++i) {
        QCoreApplication::processEvents();
    }
    // Typing "sal" then taking a letter back, in turn: each is one keystroke.
    const QStringList queries{u"s"_s, u"sa"_s, u"sal"_s, u"sa"_s};
    // The index wraps over the four queries, and neighbours differ by one letter even at the wrap
    // ("sa" back to "s"). No setText repeats the current text, which would emit no textChanged.
    qsizetype next = 0;
    for (auto _ : state) {
        picker->searchEdit()->setText(queries[next++ % queries.size()]);
        // Setting the text can leave layout requests queued. Delivering them here, to every
        // receiver, keeps that work inside the timed iteration.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(picker->shownCount());
    }
    state.counters["articles"] = 2000;
}
BENCHMARK(BM_StockArticlePickerKeystroke)->Unit(benchmark::kMillisecond);

void BM_StockArticlePickerFilter(benchmark::State& state) {
    // Built once outside the loop, so the rows count the filter and not the making of the list.
    const QList<InventoryItem> items = twoThousandArticles();
    const QStringList queries{u"s"_s, u"sa"_s, u"sal"_s, u"sa"_s};
    qsizetype next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(filterPickerItems(items, queries[next++ % queries.size()]).size());
    }
}
BENCHMARK(BM_StockArticlePickerFilter)->Unit(benchmark::kMicrosecond);

}  // namespace
