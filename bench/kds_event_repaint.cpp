// A kitchen event applied and repainted with 500 preparation runs on screen (5 lines each): a new
// run pushed then marked ready, the cards rebuilt from the state and the strip repainted offscreen.
#include <benchmark/benchmark.h>

#include "features/staff/kds/state/ws_order_dispatch_notifier.h"
#include "features/staff/kds/widgets/kds_card_strip.h"
#include "platform/state/state.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QTimeZone>
#include <QVBoxLayout>

namespace {

using namespace tavik;
using namespace tavik::kds;
using namespace Qt::StringLiterals;

Json kdsBenchBatch(int run, const QString& prefix) {
    Json lignes = Json::array();
    for (int l = 0; l < 5; ++l) {
        const QString id = QString(prefix + QString::number(run) + u'-' + QString::number(l));
        const QString nom = QString(u"Plat "_s + QString::number(l));
        const QString produit = QString(u"p"_s + QString::number(l));
        lignes.append(Json::object({{"id", Json::array({Json(id)})},
                                    {"nom_produit", nom},
                                    {"produit_id", produit},
                                    {"poste", l == 4 ? "BAR" : "CUISINE"},
                                    {"temps_cuisson", l * 120},
                                    {"temps_preparation", 60},
                                    {"remarques", l == 2 ? "Sans sel" : ""}}));
    }
    const QString commande = QString(u"c"_s + QString::number(run));
    const QString tournee = QString(prefix + u"t"_s + QString::number(run));
    const QString date =
        QDateTime(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC).addSecs(run * 30).toString(Qt::ISODate);
    return Json::object({{"commande_id", commande},
                         {"tournee_id", tournee},
                         {"numero_commande", QString::number(100 + run)},
                         {"numero_table", run % 30},
                         {"date", date},
                         {"lignes", lignes}});
}

void BM_KdsEventAppliedAndRepainted(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    ProviderContainer container;
    QWidget window;
    window.resize(1920, 1080);
    provideScope(&window, container.scope());
    auto* column = new QVBoxLayout(&window);
    auto* strip = new KdsCardStrip(container.scope(), &window);
    column->addWidget(strip);
    window.show();
    auto& kitchen = container.notifier(wsOrderDispatchNotifierProvider);
    for (int run = 0; run < 500; ++run) {
        kitchen.handleNewOrderBatch(kdsBenchBatch(run, u"u"_s));
    }
    KdsCardContext context;
    const auto show = [&] { strip->setCards(kitchen.state().view.tournees, {}, context); };
    show();
    QCoreApplication::processEvents();
    const Json batch = kdsBenchBatch(1000, u"n"_s);
    Json ready = Json::object({{"changes", Json::array()}});
    Json changes = Json::array();
    for (int l = 0; l < 5; ++l) {
        const QString unit = QString(u"n1000-"_s + QString::number(l));
        changes.append(Json::object({{"statut_nom", "PRET_A_SERVIR"}, {"contenir_id", unit}}));
    }
    ready.set("changes", changes);
    for (auto _ : state) {
        // The event loop runs between two pushed events, as in the application.
        kitchen.handleNewOrderBatch(batch);
        show();
        strip->viewport()->repaint();
        QCoreApplication::processEvents();
        kitchen.handleLinesReadyPatch(ready);
        show();
        strip->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    state.counters["cards"] = double(kitchen.state().view.tournees.size());
    state.counters["rebuilt"] = double(strip->rebuiltByLastChange());
}
BENCHMARK(BM_KdsEventAppliedAndRepainted)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
