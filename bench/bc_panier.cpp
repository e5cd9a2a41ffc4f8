// The order wizard's second step for a supplier of 500 articles with a basket of 100 lines, on a
// desktop window: one article tapped into the basket (the state, its new basket tile, the tile
// marked added and the footer's total brought in line), then that line removed again. Each
// iteration holds the two events: the time per event is half the figure shown.
#include <benchmark/benchmark.h>

#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "features/staff/achats/bc/create_modify_bon_commande_page.h"
#include "features/staff/achats/bc/state/bon_commande_form_notifier.h"
#include "features/staff/achats/fournisseurs/state/fournisseurs_providers.h"
#include "platform/state/state.h"
#include "shared/utils/reduce_motion.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using namespace tavik;
using namespace tavik::achats;
using namespace Qt::StringLiterals;

// Builds the order page over overridden providers, fills its basket through the form notifier,
// then times changes to that basket. PanierBenchScreen holds the articles, the container, the
// window and the page; its constructor sets the supplier and moves to the next step before it adds
// any line. The benchmark acts on the notifier, not on the widgets, and runs the event loop after
// each change so that the page's reaction falls inside the timing. Each iteration must leave the
// basket as it found it, or the next one would measure another size.
constexpr int kPanierBenchArticles = 500;
constexpr int kPanierBenchLignes = 100;

class PanierBenchPermissions : public CurrentPermissionsNotifier {
  public:
    QCoro::Task<PermissionSet> build(Ref&) override {
        co_return PermissionSet{PermissionCode::bonCommandeRead, PermissionCode::bonCommandeManage};
    }
};

QList<InventoryItem> panierBenchArticles() {
    QList<InventoryItem> items;
    for (int i = 0; i < kPanierBenchArticles; ++i) {
        InventoryItem item;
        item.id = u"item-"_s + QString::number(i);
        item.libelle = u"Article du fournisseur n° "_s + QString::number(i);
        item.unite = u"kg"_s;
        item.quantiteStock = 50 + i % 9;  // above every threshold: nothing is proposed
        item.seuilReappro = 10;
        item.quantiteReappro = 6 + i % 5;
        item.prixAchatMoyen = 1.25 + i % 13;
        // The two operands share the type double, so even articles keep 5.5 unrounded and odd ones
        // get 20.0.
        item.tvaAchatTaux = i % 2 ? 20 : 5.5;
        if (i % 3 == 0) {
            item.contenantDefautId = u"ct-"_s + QString::number(i);
            item.contenantDefautLibelle = u"Carton"_s;
            item.contenantDefautContenance = 6;
        }
        items.append(item);
    }
    return items;
}

Fournisseur panierBenchFournisseur() {
    Fournisseur f;
    f.id = u"f1"_s;
    f.nom = u"Metro Paris Nation"_s;
    return f;
}

struct PanierBenchScreen {
    // Declared before the container because the container's initializer copies this list into its
    // provider. The container in turn precedes the window, so it is destroyed after the window and
    // the page that use its scope.
    QList<InventoryItem> items = panierBenchArticles();
    ProviderContainer container{{
        stockByFournisseurProvider.overrideWith(
            [items = items](Ref&, const QString&) -> QCoro::Task<QList<InventoryItem>> { co_return items; }),
        fournisseursWithStatsProvider.overrideWithValue(QList<Fournisseur>{panierBenchFournisseur()}),
        currentRestoIdProvider.overrideWithValue(u"r1"_s),
        currentPermissionsProvider.overrideWith([] { return std::make_shared<PanierBenchPermissions>(); }),
    }};
    QWidget window;
    CreateModifyBonCommandePage* page = nullptr;
    QLabel* total = nullptr;

    PanierBenchScreen() {
        window.resize(1440, 900);
        provideScope(&window, container.scope());
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        page = new CreateModifyBonCommandePage(container.scope(), std::nullopt, &window);
        column->addWidget(page);
        window.show();
        settle();
        form().setFournisseur(panierBenchFournisseur());
        form().goNext();
        settle();
        for (int i = 0; i < kPanierBenchLignes; ++i) {
            form().addLigne(items[i]);
        }
        settle();
        // Null if the page has no label of that name; the benchmark tests this before it reads the
        // text.
        total = page->findChild<QLabel*>(u"bcWizardTotal"_s);
    }
    BonCommandeFormNotifier& form() {
        return container.scope().notifier(bonCommandeFormNotifierProvider(BonCommandeFormArgs::create()));
    }
    // Handling one event can post others, so a single pass could leave work over for the next
    // measurement. Five rounds are a fixed bound, not a wait for timers.
    static void settle() {
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
};

void BM_PanierUneLigneAjoutee(benchmark::State& state) {
    PanierBenchScreen screen;
    if (screen.form().state().lignesSelectioned.size() != kPanierBenchLignes || !screen.total) {
        state.SkipWithError("the basket did not fill");
        return;
    }
    // Articles 0 to 99 are in the basket, so 100 is the first one free to add.
    int next = kPanierBenchLignes;
    for (auto _ : state) {
        screen.form().addLigne(screen.items[next]);
        PanierBenchScreen::settle();
        benchmark::DoNotOptimize(screen.total->text());
        // With 100 lines at indexes 0 to 99, the line just added sits at index 100. Removing it
        // there restores the basket for the next iteration.
        screen.form().removeLigneAt(kPanierBenchLignes);
        PanierBenchScreen::settle();
        // Runs from 100 to 499, then returns to 100: 400 different articles pass before one
        // repeats, and none is already in the basket.
        next = next + 1 < kPanierBenchArticles ? next + 1 : kPanierBenchLignes;
    }
}
BENCHMARK(BM_PanierUneLigneAjoutee)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // A platform chosen in the environment wins. This must come before QApplication is
    // constructed, since that is when the platform plugin is loaded.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    applyAppTheme(AppTheme::light());
    setReduceMotion(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
