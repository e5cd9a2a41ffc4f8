// A goods-receipt check of 300 order lines on a desktop window: one typed quantity shown (the
// state, then the page brought in line and repainted: only that line's card and the counters
// should repaint), and "Tout marquer conforme" over every line.
#include <benchmark/benchmark.h>

#include "features/staff/stocks/entree_stock/entree_stock_pointage_page.h"
#include "features/staff/stocks/entree_stock/state/entree_stock_notifier.h"
#include "features/staff/stocks/entree_stock/widgets/pointage_ligne_card.h"
#include "platform/state/state.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QVBoxLayout>

namespace {

using namespace tavik;
using namespace tavik::stocks;
using namespace Qt::StringLiterals;

constexpr int kPointageBenchLines = 300;

QList<LignePointage> pointageBenchLines() {
    QList<LignePointage> lignes;
    for (int i = 0; i < kPointageBenchLines; ++i) {
        LignePointage l;
        l.inventoryItemId = u"item-"_s + QString::number(i);
        l.inventoryItemLibelle = u"Article commandé n° "_s + QString::number(i);
        l.inventoryItemUnite = u"kg"_s;
        l.ligneBonCommandeId = u"lb-"_s + QString::number(i);
        l.quantiteCommandee = 10 + i % 7;
        l.dejaRecu = i % 3;
        l.resteARecevoir = 10 + i % 7 - i % 3;
        l.prixUnitaire = 1.5 + i % 11;
        lignes.append(l);
    }
    return lignes;
}

// The check, loaded from the start: no request is made.
class PointageBenchNotifier : public EntreeStockNotifier {
  public:
    using EntreeStockNotifier::EntreeStockNotifier;
    EntreeStockState build(Ref& ref) override {
        EntreeStockState state = EntreeStockNotifier::build(ref);
        state.isChargement = false;
        state.lignes = pointageBenchLines();
        state.sourceNumero = u"BC-2026-300"_s;
        state.bonCommandeId = u"bc-300"_s;
        state.fournisseurNom = u"Metro Paris Nation"_s;
        return state;
    }
    // Every line back to not checked.
    void reset() {
        EntreeStockState next = state();
        next.lignes = pointageBenchLines();
        setState(std::move(next));
    }
};

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
  public:
    int painted = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++painted;
        }
        return false;
    }
};

struct PointageBenchScreen {
    const EntreeStockArgs args = EntreeStockArgsBonCommande{u"bc-300"_s};
    ProviderContainer container{{entreeStockNotifierProvider.overrideWith(
        [](const EntreeStockArgs& a) -> std::shared_ptr<EntreeStockNotifier> {
            return std::make_shared<PointageBenchNotifier>(a);
        })}};
    QWidget window;
    EntreeStockPointagePage* page = nullptr;
    PaintCounter cards;

    PointageBenchScreen() {
        applyAppTheme(AppTheme::light());
        window.resize(1280, 900);
        provideScope(&window, container.scope());
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        page =
            new EntreeStockPointagePage(container.scope(), args, EntreeStockOrigine::mouvements, {}, &window);
        column->addWidget(page);
        window.show();
        settle();
        for (PointageLigneCard* card : page->cards()) {
            card->installEventFilter(&cards);
        }
    }
    PointageBenchNotifier& notifier() {
        return static_cast<PointageBenchNotifier&>(
            container.scope().notifier(entreeStockNotifierProvider(args)));
    }
    static void settle() {
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
};

// A quantity typed on the first line (alternately 7 and 8): the state, the page and what repaints.
void BM_PointageQuantiteSaisie(benchmark::State& state) {
    PointageBenchScreen screen;
    double quantite = 7;
    screen.cards.painted = 0;
    int edits = 0;
    for (auto _ : state) {
        screen.notifier().updateLigneQty(0, quantite);
        QCoreApplication::processEvents();
        quantite = quantite == 7 ? 8 : 7;
        ++edits;
    }
    state.counters["lines"] = double(screen.page->cards().size());
    state.counters["cardsRepaintedPerEdit"] = double(screen.cards.painted) / std::max(1, edits);
}
BENCHMARK(BM_PointageQuantiteSaisie)->Unit(benchmark::kMillisecond);

// "Tout marquer conforme" over 300 lines not yet checked, shown and repainted.
void BM_PointageToutMarquerConforme(benchmark::State& state) {
    PointageBenchScreen screen;
    for (auto _ : state) {
        state.PauseTiming();
        screen.notifier().reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        screen.notifier().marquerToutConforme();
        QCoreApplication::processEvents();
    }
    state.counters["lines"] = double(screen.page->cards().size());
}
BENCHMARK(BM_PointageToutMarquerConforme)->Unit(benchmark::kMillisecond);

}  // namespace
