// The floor service's dispatch: a "server_dispatch_and_eta" snapshot of 500 runs of 5 dish lines
// (250 orders of two runs, lines repeated within a run) read from its text, then gathered into
// the view by run and by order; and the same frame through the dispatcher and the handler, which
// publish the raw snapshot and the view. One iteration is one event.
//
// The gathering of identical lines must stay linear in the number of lines:
// BM_GatherLinesOfOneRun reports its complexity over one run of n distinct lines.

#include "core/ws/dispatch/service_dispatch_snapshot_reader.h"
#include "core/ws/dispatch/service_dispatch_view_builder.h"
#include "core/ws/dispatch/ws_server_dispatch_handler.h"
#include "core/ws/dispatch/ws_service_dispatch_providers.h"
#include "core/ws/ws_dispatcher.h"
#include "core/ws/ws_frame.h"
#include "core/ws/ws_message_parser.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QString>

namespace {

using namespace tavik;

constexpr int kRuns = 500;
constexpr int kLinesPerRun = 5;

QString dishLine(int run, int line) {
    // Lines 0 and 1 of a run are the same dish for two customers; the others differ.
    const int dish = line == 0 ? 1 : line;
    return QStringLiteral(R"({"produit_id":"p-%1","nom_produit":"Plat %1","poste":"%2","is_menu":false,)"
                          R"("quantite":1,"contenir_ids":["u-%3-%4"],"nom_client":"Client %4",)"
                          R"("remarques":null,"component":[{"section":"Cuisson","ingredients":[)"
                          R"({"ingredient":"Sel","quantite":1},{"ingredient":"Poivre","quantite":2}]}],)"
                          R"("temps_preparation":300,"temps_cuisson":120})")
        .arg(dish)
        .arg(dish % 2 ? QStringLiteral("CUISINE") : QStringLiteral("BAR"))
        .arg(run)
        .arg(line);
}

QString runJson(int run) {
    QString lines;
    for (int l = 0; l < kLinesPerRun; ++l) {
        lines += dishLine(run, l) + u',';
    }
    lines.chop(1);
    return QStringLiteral(
               R"({"tournee_id":"t-%1","commande_id":"c-%2","numero_commande":"%2","table_id":"tb-%3",)"
               R"("numero_table":%3,"first_updated_at":"2025-01-06T11:%4:%5.123456Z",)"
               R"("eta_seconds":%6,"eta_human":"~%7 min","sum_prep_seconds":600,"is_emporter":false,)"
               R"("counts":{"BAR":2,"CUISINE":3},"itemsServeurView":[%8]})")
        .arg(run)
        .arg(run / 2)
        .arg(run % 40)
        .arg(run % 60, 2, 10, QLatin1Char('0'))
        .arg(run % 59, 2, 10, QLatin1Char('0'))
        .arg(run * 7 % 900)
        .arg(run * 7 % 900 / 60 + 1)
        .arg(lines);
}

// `changedRun`, when given, waits 30 seconds less than in the plain snapshot.
QString snapshotText(int changedRun = -1) {
    QString now;
    QString soon;
    for (int r = 0; r < kRuns; ++r) {
        QString run = runJson(r);
        if (r == changedRun) {
            run.replace(QStringLiteral(R"("eta_seconds":%1,)").arg(r * 7 % 900),
                        QStringLiteral(R"("eta_seconds":%1,)").arg(r * 7 % 900 + 30));
        }
        (r % 2 ? soon : now) += run + u',';
    }
    now.chop(1);
    soon.chop(1);
    return QStringLiteral(R"({"event":"server_dispatch_and_eta","generated_at":"2025-01-06T12:00:00.250Z",)"
                          R"("a_courir":{"tournees":[%1]},"bientot_prets":{"tournees":[%2]}})")
        .arg(now, soon);
}

void BM_ParseReadAndBuildView(benchmark::State& state, const char* mode) {
    const QString text = snapshotText();
    const QString viewMode = QString::fromLatin1(mode);
    for (auto _ : state) {
        const std::optional<Json> frame = WsMessageParser::parseJson(text);
        const WsServiceDispatch raw = readServiceDispatchSnapshot(*frame);
        WsServiceDispatch view = rebuildServiceDispatchView(raw, viewMode);
        benchmark::DoNotOptimize(view);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("one event = 500 runs x 5 lines");
}
BENCHMARK_CAPTURE(BM_ParseReadAndBuildView, by_run, "TOURNEE")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseReadAndBuildView, by_order, "COMMANDE")->Unit(benchmark::kMillisecond);

void BM_ViewOnly(benchmark::State& state, const char* mode) {
    const WsServiceDispatch raw = readServiceDispatchSnapshot(*WsMessageParser::parseJson(snapshotText()));
    const QString viewMode = QString::fromLatin1(mode);
    for (auto _ : state) {
        WsServiceDispatch view = rebuildServiceDispatchView(raw, viewMode);
        benchmark::DoNotOptimize(view);
    }
}
BENCHMARK_CAPTURE(BM_ViewOnly, by_run, "TOURNEE")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ViewOnly, by_order, "COMMANDE")->Unit(benchmark::kMillisecond);

// The whole path of a pushed frame, as the socket hands it on: checked, routed, read, remembered
// transfers applied, raw snapshot and view published to the container. `changing` alternates two
// frames that differ by one run's waiting time (else the same frame comes again).
void handlerEvents(benchmark::State& state, bool changing) {
    const QString texts[2] = {snapshotText(), snapshotText(changing ? kRuns / 3 : -1)};
    ProviderContainer container;
    container.read(wsServerDispatchHandlerProvider);
    const std::shared_ptr<WsDispatcher> dispatcher = container.read(wsDispatcherProvider);
    for (int i = 0; i < 20; ++i) {  // a full memory of transfers to apply
        const Json transfer = Json::object({{"event", "commande_table_transferred"},
                                            {"commande_id", QStringLiteral("c-%1").arg(i * 10)},
                                            {"numero_table_cible", 100 + i}});
        QCoro::Task<> done = dispatcher->dispatch(transfer);
        benchmark::DoNotOptimize(done);
    }
    int i = 0;
    for (auto _ : state) {
        const std::optional<WsFrame> frame = WsFrame::read(texts[i++ % 2]);
        QCoro::Task<> done = dispatcher->dispatch(*frame);
        benchmark::DoNotOptimize(done);
    }
    benchmark::DoNotOptimize(container.read(wsServiceDispatchViewProvider));
    state.SetItemsProcessed(state.iterations());
}

void BM_HandlerEvent(benchmark::State& state) {
    handlerEvents(state, false);
}
BENCHMARK(BM_HandlerEvent)->Unit(benchmark::kMillisecond);

void BM_HandlerEventOneRunChanged(benchmark::State& state) {
    handlerEvents(state, true);
}
BENCHMARK(BM_HandlerEventOneRunChanged)->Unit(benchmark::kMillisecond);

// One run of n lines, all different: the accumulators are looked up by key, not searched.
void BM_GatherLinesOfOneRun(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    WsServiceDispatchTournee run;
    run.lane = QString::fromLatin1(kLaneReadyNow);
    run.tourneeId = QStringLiteral("t");
    for (int i = 0; i < n; ++i) {
        WsServiceDispatchItem item;
        item.produitId = QStringLiteral("p-%1").arg(i);
        item.quantite = 1;
        item.contenirIds = {QStringLiteral("u-%1").arg(i)};
        item.clients = {QStringLiteral("Client %1").arg(i % 50)};
        run.items.append(item);
    }
    WsServiceDispatch raw;
    raw.readyNow = WsServiceDispatchTournees{run};
    for (auto _ : state) {
        WsServiceDispatch view = rebuildServiceDispatchView(raw, QStringLiteral("TOURNEE"));
        benchmark::DoNotOptimize(view);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_GatherLinesOfOneRun)
    ->RangeMultiplier(4)
    ->Range(256, 16384)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
