// The catalogue page with 1 000 products in 50 categories: building it until every row shows, and
// filling it again after a reload of the card (the rows rebuilt from the new answer).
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

QList<CatalogueCategorie> thousandProductCard() {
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
                                    .prix = 8.5 + n % 12,
                                    .disponible = n % 7 != 0,
                                    .idResto = u"r1"_s,
                                    .createdAt = kPageStamp,
                                    .updatedAt = kPageStamp});
        }
        card.append(std::move(categorie));
    }
    return card;
}

std::unique_ptr<ProviderContainer> cardContainer() {
    return std::make_unique<ProviderContainer>(std::vector<Override>{
        catalogueProvider.overrideWith([card = thousandProductCard()](Ref&)
                                           -> QCoro::Task<QList<CatalogueCategorie>> { co_return card; }),
        currentRestoInfoProvider.overrideWithValue(std::nullopt),
        currentRestoIdProvider.overrideWithValue(u"r1"_s),
        currentPermissionsProvider.overrideWith(
            [] { return std::make_shared<CatalogueManagerPermissions>(); }),
    });
}

// The last row of the card, once shown.
CatalogueItemRow* lastRow(QWidget* page) {
    for (auto* row : page->findChildren<CatalogueItemRow*>()) {
        if (row->item().id == u"p-999"_s && row->isVisibleTo(page)) {
            return row;
        }
    }
    return nullptr;
}

void settleUntilNewLastRow(QWidget* page, CatalogueItemRow* before) {
    for (int i = 0; i < 10000; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CatalogueItemRow* row = lastRow(page);
        if (row && row != before) {
            return;
        }
    }
}

void BM_CataloguePageBuild(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    auto container = cardContainer();
    QWidget window;
    window.resize(1280, 800);
    provideScope(&window, container->scope());
    for (auto _ : state) {
        auto* page = new StaffCataloguePage(container->scope(), &window);
        page->resize(window.size());
        settleUntilNewLastRow(page, nullptr);
        state.PauseTiming();
        delete page;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = 1000;
}
BENCHMARK(BM_CataloguePageBuild)->Unit(benchmark::kMillisecond);

void BM_CataloguePageRefill(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    auto container = cardContainer();
    QWidget window;
    window.resize(1280, 800);
    provideScope(&window, container->scope());
    auto* page = new StaffCataloguePage(container->scope(), &window);
    page->resize(window.size());
    settleUntilNewLastRow(page, nullptr);
    for (auto _ : state) {
        CatalogueItemRow* before = lastRow(page);
        container->scope().invalidate(catalogueProvider);
        settleUntilNewLastRow(page, before);
    }
}
BENCHMARK(BM_CataloguePageRefill)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
