// The article association sheet of a large establishment: 5 000 stock articles, most of them
// without a preferred supplier. One keystroke in its search field narrows the whole list and
// builds the 30 rows shown; the filtering alone is measured beside it.

#include "core/state/inventory_items_provider.h"
#include "features/staff/achats/fournisseurs/utils/associer_articles_filter.h"
#include "features/staff/achats/fournisseurs/widgets/fournisseur_associer_articles_sheet.h"
#include "platform/state/state.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include "support/key_typing.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tavik;
using namespace tavik::achats;

namespace {

constexpr int kArticles = 5000;

QList<InventoryItem> articles() {
    QList<InventoryItem> out;
    for (int i = 0; i < kArticles; ++i) {
        // Scrambled labels, one article in five with a supplier, one in twenty inactive.
        const int n = (i * 7919) % kArticles;
        InventoryItem item;
        item.id = QStringLiteral("a%1").arg(n);
        item.libelle = QStringLiteral("Article %1 %2")
                           .arg(n)
                           .arg(n % 3 ? QStringLiteral("épicerie") : QStringLiteral("frais"));
        item.unite = QStringLiteral("kg");
        item.actif = n % 20 != 0;
        if (n % 5 == 0) {
            item.idFournisseurPrefere = QStringLiteral("f1");
        }
        out.append(item);
    }
    return out;
}

void BM_AssocierArticlesFilter(benchmark::State& state) {
    const QList<InventoryItem> offered = articlesSansFournisseur(articles());
    for (auto _ : state) {
        const QList<InventoryItem> kept = filterArticles(offered, QStringLiteral("12 frais"));
        benchmark::DoNotOptimize(kept.data());
    }
    state.counters["offerts"] = offered.size();
}
BENCHMARK(BM_AssocierArticlesFilter)->Unit(benchmark::kMicrosecond);

// One keystroke in the open sheet: the query changes, the 5 000 articles are narrowed and the first
// 30 rows (and the "Afficher plus" row) are built and laid out.
void BM_AssocierArticlesKeystroke(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    const QList<InventoryItem> all = articles();
    ProviderContainer container(std::vector<Override>{
        inventoryItemsProvider.overrideWith(
            [all](Ref&) -> QCoro::Task<QList<InventoryItem>> { co_return all; }),
    });
    QWidget window;
    window.resize(1280, 800);
    provideScope(&window, container.scope());
    auto* column = new QVBoxLayout(&window);
    auto* sheet = new FournisseurAssocierArticlesSheet(container.scope(), QStringLiteral("f1"));
    column->addWidget(sheet);
    window.show();
    for (int i = 0; i < 20 && !sheet->findChild<QPushButton*>(QStringLiteral("associerMore")); ++i) {
        QCoreApplication::processEvents();
    }
    QLineEdit* edit = sheet->searchField();
    edit->setFocus();
    bench::typeText(edit, QStringLiteral("article 1"));
    // Each iteration types "2" or takes it back.
    bool typing = true;
    for (auto _ : state) {
        bench::typeOrTakeBack(edit, typing, Qt::Key_2, QStringLiteral("2"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (!sheet->findChild<QPushButton*>(QStringLiteral("associerMore"))) {
        state.SkipWithError("the keystroke did not fill the list");
    }
    state.counters["articles"] = all.size();
}
BENCHMARK(BM_AssocierArticlesKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace
