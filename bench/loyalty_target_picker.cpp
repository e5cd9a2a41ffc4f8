// One keystroke in the loyalty reward's target picker over 40 categories holding 1 000 products
// and menus: the filter over the held catalogue, then the list shown again (rows shown or hidden
// and laid out). The filter alone is measured too.
#include <benchmark/benchmark.h>

#include "core/state/current_context_providers.h"
#include "features/staff/exploitation/loyalty/sheets/loyalty_target_picker_sheet.h"
#include "features/staff/exploitation/loyalty/state/loyalty_staff_providers.h"
#include "features/staff/exploitation/loyalty/utils/loyalty_texts.h"
#include "platform/state/state.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using namespace tavik;
using namespace tavik::catalogue;
using namespace Qt::StringLiterals;

// Measures a keystroke in the target picker twice: through the whole widget, and through the
// filter function alone. Both runs use the same generated catalogue and the same cycle of queries,
// so the gap between them is the cost of the widget and its layout. The catalogue reaches the
// picker through an overridden provider, and the event loop has to run until items appear before
// keystrokes are timed. This fixed date stamps all the generated records.
const QDateTime kPickerStamp(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC);

QList<CatalogueCategorie> fortyCategoryCard() {
    const QStringList names{
        u"Pizza reine"_s,   u"Burger maison"_s, u"Salade César"_s,          u"Tiramisu"_s,
        u"Café gourmand"_s, u"Menu midi"_s,     u"Pizza quatre fromages"_s, u"Limonade"_s};
    QList<CatalogueCategorie> card;
    for (int k = 0; k < 40; ++k) {
        CatalogueCategorie categorie{.id = u"c-"_s + QString::number(k),
                                     .libelle = u"Catégorie "_s + QString::number(k),
                                     .createdAt = kPickerStamp,
                                     .updatedAt = kPickerStamp};
        for (int i = 0; i < 25; ++i) {
            // Numbers the products across categories from 0 to 999. For k = 3 and i = 4, n is 79:
            // the name is "Limonade 79" (79 % 8 = 7), the price 15.5 (8.5 + 7), and it is not a
            // menu, as 79 is no multiple of 5.
            const int n = k * 25 + i;
            categorie.items.append({.id = u"i-"_s + QString::number(n),
                                    .nom = names[n % names.size()] + u' ' + QString::number(n),
                                    .prix = 8.5 + n % 12,
                                    .idResto = u"r1"_s,
                                    .createdAt = kPickerStamp,
                                    .updatedAt = kPickerStamp,
                                    .isMenu = n % 5 == 0});
        }
        card.append(std::move(categorie));
    }
    return card;
}

void BM_LoyaltyTargetKeystroke(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    ProviderContainer container(std::vector<Override>{
        loyalty::loyaltyTargetCatalogueProvider.overrideWith(
            [card = fortyCategoryCard()](Ref&) -> QCoro::Task<QList<CatalogueCategorie>> { co_return card; }),
        currentRestoIdProvider.overrideWithValue(u"r1"_s),
    });
    QWidget window;
    window.resize(1280, 800);
    provideScope(&window, container.scope());
    auto* column = new QVBoxLayout(&window);
    auto* picker = new loyalty::LoyaltyTargetPickerSheet(container.scope());
    column->addWidget(picker);
    window.show();
    // The catalogue comes from a coroutine, so the loop turns until the first items show, 100
    // times at most.
    for (int i = 0; i < 100 && picker->shownItemCount() == 0; ++i) {
        QCoreApplication::processEvents();
    }
    // Typing "piz" then taking a letter back, in turn: each is one keystroke.
    const QStringList queries{u"p"_s, u"pi"_s, u"piz"_s, u"pi"_s};
    // The index runs on across iterations. Going from the last query back to the first, "pi" to
    // "p", is also a single letter, and no two successive texts are equal, which matters because
    // QLineEdit signals only real changes.
    qsizetype next = 0;
    for (auto _ : state) {
        picker->searchField()->setText(queries[next++ % queries.size()]);
        // Delivers the pending layout requests of all widgets and nothing else, so the layout is
        // timed but posted repaints are not.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        benchmark::DoNotOptimize(picker->shownItemCount());
    }
    state.counters["items"] = 1000;
}
BENCHMARK(BM_LoyaltyTargetKeystroke)->Unit(benchmark::kMillisecond);

void BM_LoyaltyTargetFilter(benchmark::State& state) {
    // Built once outside the loop: only the filtering is timed.
    const QList<CatalogueCategorie> card = fortyCategoryCard();
    const QStringList queries{u"p"_s, u"pi"_s, u"piz"_s, u"pi"_s};
    qsizetype next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(loyalty::filterLoyaltyTargets(card, queries[next++ % queries.size()]));
    }
}
BENCHMARK(BM_LoyaltyTargetFilter)->Unit(benchmark::kMicrosecond);

}  // namespace
