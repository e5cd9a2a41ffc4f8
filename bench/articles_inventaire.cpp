// The stock articles list over 2 000 articles: one change of the search (filter, sort, counts and
// supplier chips, then the four-column grid set again and laid out with the cards near the view
// built), and the filter with its counts and chips alone.
#include <benchmark/benchmark.h>

#include "core/state/current_context_providers.h"
#include "core/state/inventory_items_provider.h"
#include "features/staff/stocks/articles_inventaire/articles_inventaire_page.h"
#include "features/staff/stocks/articles_inventaire/models/inventory_items_filter.h"
#include "features/staff/stocks/articles_inventaire/state/articles_inventaire_providers.h"
#include "platform/state/state.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/preference_store_provider.h"
#include "shared/utils/widget_scope.h"
#include "shared/widgets/lazy_column.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QVBoxLayout>

namespace {

using namespace tavik;
using namespace tavik::stocks;
using namespace Qt::StringLiterals;

// One fixed stamp for all articles keeps the data identical from run to run.
const QDateTime kArticlesBenchStamp(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC);

QList<InventoryItem> twoThousandStockArticles() {
    const QStringList names{u"Farine T55"_s,     u"Lait entier"_s,    u"Salade romaine"_s,
                            u"Beurre doux"_s,    u"Côtes-du-rhône"_s, u"Pommes de terre"_s,
                            u"Citrons jaunes"_s, u"Café en grains"_s};
    const QStringList fournisseurs{u"Metro"_s, u"Promocash"_s, u"Boulangerie Martin"_s, u"Cave du Rhône"_s,
                                   u"Primeurs Dubois"_s};
    QList<InventoryItem> items;
    // Each field cycles with its own period, so the values mix without any randomness. Article 43
    // is "Beurre doux 43", counted in "u", with 3 in stock against a threshold of 18, at 2.5, from
    // "Cave du Rhône"; article 30 has 30 against 5, so stocks fall on both sides of their
    // thresholds.
    for (int n = 0; n < 2000; ++n) {
        items.append({.id = u"inv-"_s + QString::number(n),
                      .libelle = names[n % names.size()] + u' ' + QString::number(n),
                      .unite = n % 3 == 0 ? u"kg"_s : u"u"_s,
                      .quantiteStock = double(n % 40),
                      .idResto = u"r1"_s,
                      .createdAt = kArticlesBenchStamp,
                      .updatedAt = kArticlesBenchStamp,
                      .seuilReappro = double(n % 25),
                      .prixAchatMoyen = 1.5 + n % 7,
                      .fournisseurPrefereNom = fournisseurs[n % fournisseurs.size()]});
    }
    return items;
}

// Typing forward, then one step back: each query differs from the one before it, also when the
// cycle returns from the last to the first, so every iteration is a real change of the filter.
const QStringList kArticlesBenchQueries{u"s"_s, u"sa"_s, u"sal"_s, u"sa"_s};

void BM_ArticlesInventaireSearchChange(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    // The articles are generated once and held by the lambda, so building them stays out of the
    // timing. The other overrides give the page a restaurant and preferences kept in memory.
    ProviderContainer container(std::vector<Override>{
        inventoryItemsProvider.overrideWith([items = twoThousandStockArticles()](Ref&)
                                                -> QCoro::Task<QList<InventoryItem>> { co_return items; }),
        currentRestoIdProvider.overrideWithValue(u"r1"_s),
        preferenceStoreProvider.overrideWithValue(std::make_shared<InMemoryPreferenceStore>()),
    });
    QWidget window;
    window.resize(1280, 800);  // four columns
    provideScope(&window, container.scope());
    auto* column = new QVBoxLayout(&window);
    auto* page = new ArticlesInventairePage(container.scope());
    column->addWidget(page);
    window.show();
    // The articles arrive through a coroutine, so the page has no column at first. Turning the
    // event loop until it appears keeps the first build out of the timing, and the limit of 200
    // turns prevents an endless wait.
    for (int i = 0; i < 200 && !page->column(); ++i) {
        QCoreApplication::processEvents();
    }
    qsizetype next = 0;
    for (auto _ : state) {
        container.scope().notifier(inventoryItemsFilterProvider).setSearch(kArticlesBenchQueries[next++ % 4]);
        // Changing the search only posts the layout work. Delivering the layout requests at once,
        // then the remaining events, brings that work inside the iteration; otherwise it would be
        // left to a later one or never be timed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        // The column may be null if the wait above ran out or the page has taken it down, so the
        // count falls back to 0.
        benchmark::DoNotOptimize(page->column() ? page->column()->count() : 0);
    }
    state.counters["articles"] = 2000;
    // The number of columns is computed from the window's width and reported, so that a change of
    // the breakpoints shows beside the time.
    state.counters["columns"] = inventoryGridColumns(window.width());
}
BENCHMARK(BM_ArticlesInventaireSearchChange)->Unit(benchmark::kMillisecond);

// No widget or provider takes part here: the difference from the benchmark above is roughly what
// the state, the grid and its layout cost.
void BM_ArticlesInventaireFilterCountsChips(benchmark::State& state) {
    const QList<InventoryItem> items = twoThousandStockArticles();
    qsizetype next = 0;
    for (auto _ : state) {
        const InventoryItemsFilterState filter{.searchQuery = kArticlesBenchQueries[next++ % 4]};
        benchmark::DoNotOptimize(filterInventoryItems(items, filter).size());
        // The counts and the supplier names are taken from all the articles, not from those the
        // filter kept, so only the filtering varies with the query.
        benchmark::DoNotOptimize(inventoryStatusCounts(items).tous);
        benchmark::DoNotOptimize(inventoryFournisseurNames(items).size());
    }
}
BENCHMARK(BM_ArticlesInventaireFilterCountsChips)->Unit(benchmark::kMicrosecond);

}  // namespace
