// The catalogue page with 1 000 products in 50 categories at 1280 × 800: built until its first
// screen shows; built and scrolled a view at a time until every row has shown; and filled again
// after a reload of the card in which one product changed (its row rebuilt, the others kept),
// scrolled to the end of the list.
#include <benchmark/benchmark.h>

#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "features/staff/catalogue/pages/staff_catalogue_page.h"
#include "features/staff/catalogue/state/catalogue_providers.h"
#include "features/staff/catalogue/widgets/catalogue_item_row.h"
#include "platform/state/state.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

namespace {

using namespace tavik;
using namespace tavik::catalogue;
using namespace Qt::StringLiterals;

const QDateTime kPageStamp(QDate(2025, 3, 1), QTime(9, 30), Qt::UTC);

class CatalogueManagerPermissions : public CurrentPermissionsNotifier {
  public:
    QCoro::Task<PermissionSet> build(Ref&) override {
        co_return PermissionSet{PermissionCode::productsManage, PermissionCode::productsDisponibility};
    }
};

QList<CatalogueCategorie> thousandProductCard(int variant = 0) {
    const QStringList names{u"Burger maison"_s, u"Pizza reine"_s,  u"Salade César"_s, u"Tiramisu"_s,
                            u"Côte de bœuf"_s,  u"Limonade"_s,     u"Crème brûlée"_s, u"Frites"_s,
                            u"Magret"_s,        u"Café gourmand"_s};
    QList<CatalogueCategorie> card;
    for (int k = 0; k < 50; ++k) {
        CatalogueCategorie categorie{.id = u"c-"_s + QString::number(k),
                                     .libelle = u"Catégorie "_s + QString::number(k),
                                     .createdAt = kPageStamp,
                                     .updatedAt = kPageStamp};
        for (int i = 0; i < 20; ++i) {
            const int n = k * 20 + i;
            categorie.items.append({.id = u"p-"_s + QString::number(n),
                                    .nom = names[n % names.size()] + u' ' + QString::number(n),
                                    .prix = 8.5 + n % 12 + (n == 999 ? variant : 0),
                                    .disponible = n % 7 != 0,
                                    .idResto = u"r1"_s,
                                    .createdAt = kPageStamp,
                                    .updatedAt = kPageStamp});
        }
        card.append(std::move(categorie));
    }
    return card;
}

// Each reload of the card brings the last product at another price.
std::unique_ptr<ProviderContainer> cardContainer() {
    auto reloads = std::make_shared<int>(0);
    return std::make_unique<ProviderContainer>(std::vector<Override>{
        catalogueProvider.overrideWith([first = thousandProductCard(0), second = thousandProductCard(1),
                                        reloads](Ref&) -> QCoro::Task<QList<CatalogueCategorie>> {
            co_return (*reloads)++ % 2 ? second : first;
        }),
        currentRestoInfoProvider.overrideWithValue(std::nullopt),
        currentRestoIdProvider.overrideWithValue(u"r1"_s),
        currentPermissionsProvider.overrideWith(
            [] { return std::make_shared<CatalogueManagerPermissions>(); }),
    });
}

// The row of that product once shown (built and not hidden), or null.
CatalogueItemRow* shownRow(QWidget* page, const QString& id) {
    for (auto* row : page->findChildren<CatalogueItemRow*>()) {
        if (row->item().id == id && row->isVisibleTo(page)) {
            return row;
        }
    }
    return nullptr;
}

QScrollArea* productList(QWidget* page) {
    return page->findChild<QScrollArea*>(u"categoryList"_s);
}

// Runs the event loop until the row of `id` shows and is another widget than `before`.
void settleUntilRow(QWidget* page, const QString& id, CatalogueItemRow* before = nullptr) {
    for (int i = 0; i < 10000; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CatalogueItemRow* row = shownRow(page, id);
        if (row && row != before) {
            return;
        }
    }
}

// Scrolls the list a view at a time, as a user flicking through it, until the last row shows.
void scrollToTheLastRow(QWidget* page) {
    QScrollArea* list = productList(page);
    for (int i = 0; i < 10000 && list; ++i) {
        QCoreApplication::processEvents();
        QScrollBar* bar = list->verticalScrollBar();
        // The rows are looked for once the end is reached: looking costs a walk of the page.
        if (bar->value() == bar->maximum() && shownRow(page, u"p-999"_s)) {
            return;
        }
        bar->setValue(bar->value() + list->viewport()->height());
    }
}

struct CatalogueBenchScreen {
    std::unique_ptr<ProviderContainer> container = cardContainer();
    QWidget window;

    CatalogueBenchScreen() {
        applyAppTheme(AppTheme::light());
        window.resize(1280, 800);
        provideScope(&window, container->scope());
        window.show();
    }
    StaffCataloguePage* open() {
        auto* page = new StaffCataloguePage(container->scope(), &window);
        page->resize(window.size());
        page->show();
        return page;
    }
};

void BM_CataloguePageFirstScreen(benchmark::State& state) {
    CatalogueBenchScreen screen;
    for (auto _ : state) {
        StaffCataloguePage* page = screen.open();
        settleUntilRow(page, u"p-0"_s);
        page->repaint();
        state.PauseTiming();
        delete page;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CataloguePageFirstScreen)->Unit(benchmark::kMillisecond);

void BM_CataloguePageEveryRow(benchmark::State& state) {
    CatalogueBenchScreen screen;
    for (auto _ : state) {
        StaffCataloguePage* page = screen.open();
        settleUntilRow(page, u"p-0"_s);
        scrollToTheLastRow(page);
        state.PauseTiming();
        delete page;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = 1000;
}
BENCHMARK(BM_CataloguePageEveryRow)->Unit(benchmark::kMillisecond);

void BM_CataloguePageRefill(benchmark::State& state) {
    CatalogueBenchScreen screen;
    StaffCataloguePage* page = screen.open();
    settleUntilRow(page, u"p-0"_s);
    scrollToTheLastRow(page);
    // The end of the list in view, its last row among those shown.
    for (int i = 0; i < 5; ++i) {
        QScrollBar* bar = productList(page)->verticalScrollBar();
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }
    for (auto _ : state) {
        CatalogueItemRow* before = shownRow(page, u"p-999"_s);
        screen.container->scope().invalidate(catalogueProvider);
        settleUntilRow(page, u"p-999"_s, before);
    }
}
BENCHMARK(BM_CataloguePageRefill)->Unit(benchmark::kMillisecond);

}  // namespace
