// The customer's menu page with 1 000 products in 40 categories on a phone (390 × 844): built
// until its rows show, and one search keystroke once the typing pauses (every name scored, the
// list filtered, the rows and sections shown or hidden again).

#include <benchmark/benchmark.h>

#include "features/client_web/pages/catalogue_page.h"
#include "features/client_web/state/menu_providers.h"
#include "features/client_web/widgets/catalogue_product_row.h"
#include "platform/state/state.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/preference_store_provider.h"
#include "platform/time/clock_provider.h"
#include "platform/time/fake_clock.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QLineEdit>

namespace {

using namespace tavik;
using namespace tavik::client_web;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// One fixed UTC time for all products, so the data is the same on every run and in every time
// zone.
const QDateTime kMenuBenchStamp(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC);

QList<MenuCategory> thousandProductMenu() {
    const QStringList names{u"Burger maison"_s, u"Pizza reine"_s,  u"Salade César"_s, u"Tiramisu"_s,
                            u"Côte de bœuf"_s,  u"Limonade"_s,     u"Crème brûlée"_s, u"Frites"_s,
                            u"Magret"_s,        u"Café gourmand"_s};
    QList<MenuCategory> menu;
    for (int k = 0; k < 40; ++k) {
        MenuCategory category{.id = u"c-"_s + QString::number(k),
                              .libelle = u"Catégorie "_s + QString::number(k)};
        for (int i = 0; i < 25; ++i) {
            // n numbers the products across categories, from 0 to 999, and the other fields derive
            // from it. For k = 1 and i = 12, n is 37: the name is "Frites 37" (37 % 10 = 7), the
            // price 9.5 (8.5 + 37 % 12), and it is not customisable since 37 % 5 = 2.
            const int n = k * 25 + i;
            category.items.append({.id = u"p-"_s + QString::number(n),
                                   .nom = names[n % names.size()] + u' ' + QString::number(n),
                                   .description = u"Fait maison, produits frais"_s,
                                   .prix = 8.5 + n % 12,
                                   .disponible = true,
                                   .idResto = u"r1"_s,
                                   .createdAt = kMenuBenchStamp,
                                   .updatedAt = kMenuBenchStamp,
                                   .estPersonnalisable = n % 5 == 0});
        }
        menu.append(std::move(category));
    }
    return menu;
}

// The window is declared last and so destroyed first. The search benchmarks rely on this: they
// leave their page to the window, which deletes it while the container is still alive.
struct MenuBenchScreen {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::unique_ptr<ProviderContainer> container;
    QWidget window;

    MenuBenchScreen() {
        // The menu is made once, when the override is created, and kept in the lambda. Evaluating
        // the provider copies a QList, which shares its data, so generating the products stays out
        // of the timed builds.
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            menuProvider.overrideWith([menu = thousandProductMenu()](Ref&, const MenuKey&)
                                          -> QCoro::Task<QList<MenuCategory>> { co_return menu; }),
            preferenceStoreProvider.overrideWithValue(std::make_shared<InMemoryPreferenceStore>()),
            clockProvider.overrideWithValue(std::shared_ptr<Clock>(clock)),
        });
        applyAppTheme(AppTheme::light());
        window.resize(390, 844);
        provideScope(&window, container->scope());
        window.show();
    }

    CataloguePage* open() {
        auto* page = new CataloguePage(container->scope(), nullptr, &window);
        page->resize(window.size());
        page->show();
        // rowOf() can give null until the row is built, hence the test before isVisibleTo().
        // Waiting ends with the first product's row, not with all 1 000, or after 10 000 passes.
        for (int i = 0; i < 10000 && !(page->rowOf(u"p-0"_s) && page->rowOf(u"p-0"_s)->isVisibleTo(page));
             ++i) {
            QCoreApplication::processEvents();
        }
        page->repaint();
        return page;
    }
};

void BM_ClientCatalogueFirstBuild(benchmark::State& state) {
    MenuBenchScreen screen;
    for (auto _ : state) {
        CataloguePage* page = screen.open();
        // Tearing the page down is kept out of the measure, including the deferred deletions,
        // which have to be sent by hand as no event loop is running.
        state.PauseTiming();
        delete page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClientCatalogueFirstBuild)->Unit(benchmark::kMillisecond);

// One more letter typed, then the pause: "burge" becomes "burger", and back.
void BM_ClientCatalogueSearchKeystroke(benchmark::State& state) {
    MenuBenchScreen screen;
    CataloguePage* page = screen.open();
    QLineEdit* field = page->searchField();
    field->setFocus();
    // As typed: the field's text, then the edit signal a key press sends.
    const auto type = [field](const QString& text) {
        field->setText(text);
        // setText() emits textChanged but not textEdited, which Qt keeps for edits by the user.
        // Without this line, code listening for typing would not hear of the new text.
        Q_EMIT field->textEdited(text);
    };
    // Searches once before the timing starts, so the first measured step is "burge" to "burger" on
    // a list already filtered.
    type(u"burge"_s);
    screen.clock->advance(150ms);
    QCoreApplication::processEvents();
    bool longer = true;
    for (auto _ : state) {
        type(longer ? u"burger"_s : u"burge"_s);
        longer = !longer;
        // The typing pause passes on the fake clock, so no real 150 ms wait enters the result. The
        // events pumped next let the work queued by the search run before the paint.
        screen.clock->advance(150ms);
        QCoreApplication::processEvents();
        page->repaint();
        benchmark::DoNotOptimize(page->matches().size());
    }
}
BENCHMARK(BM_ClientCatalogueSearchKeystroke)->Unit(benchmark::kMillisecond);

// A keystroke that changes the suggestions under the field: "burger maison 1" becomes "burger
// maison 2", and back, each time a new list of names.
void BM_ClientCatalogueSearchKeystrokeNewSuggestions(benchmark::State& state) {
    MenuBenchScreen screen;
    CataloguePage* page = screen.open();
    QLineEdit* field = page->searchField();
    field->setFocus();
    const auto type = [field](const QString& text) {
        field->setText(text);
        Q_EMIT field->textEdited(text);
    };
    // Names end in the product number and "Burger maison" falls on multiples of ten. So "Burger
    // maison 1" begins 11 names (10, then 100 to 190 by tens) and "Burger maison 2" begins 11
    // others (20, then 200 to 290). No name begins with both.
    type(u"burger maison 1"_s);
    screen.clock->advance(150ms);
    QCoreApplication::processEvents();
    // Starts true because the field already holds "burger maison 1". The text then differs from
    // the previous one at each iteration; setting the same text again would change nothing in the
    // field.
    bool second = true;
    for (auto _ : state) {
        type(second ? u"burger maison 2"_s : u"burger maison 1"_s);
        second = !second;
        screen.clock->advance(150ms);
        QCoreApplication::processEvents();
        page->repaint();
        benchmark::DoNotOptimize(page->matches().size());
    }
}
BENCHMARK(BM_ClientCatalogueSearchKeystrokeNewSuggestions)->Unit(benchmark::kMillisecond);

}  // namespace
