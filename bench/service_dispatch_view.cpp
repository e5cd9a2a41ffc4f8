// The waiters' "À servir" view: a "server_dispatch_and_eta" of 200 runs (140 ready now, 60 ready
// soon with their estimates) handled by the dispatcher, then the view rebuilt for it with its 60
// countdowns and repainted offscreen. Each iteration applies two snapshots, one line served in
// between, as a busy service pushes them: only the card of that line is built again.
#include <benchmark/benchmark.h>

#include "core/ws/dispatch/ws_server_dispatch_handler.h"
#include "core/ws/dispatch/ws_service_dispatch_providers.h"
#include "core/ws/ws_dispatcher.h"
#include "features/staff/service/widgets/minute_countdown_text.h"
#include "features/staff/service/widgets/service_dispatch_view.h"
#include "platform/state/state.h"
#include "platform/time/clock_provider.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QVBoxLayout>

namespace {

using namespace tavik;
using namespace tavik::service;
using namespace Qt::StringLiterals;

Json serviceBenchRun(int run, bool servedOne) {
    Json items = Json::array();
    for (int l = 0; l < 3; ++l) {
        if (servedOne && run == 0 && l == 0) {
            continue;
        }
        // The id depends on the run and the line alone, for example "u12-2", so a line keeps its
        // id from one frame to the next and no two lines of a frame share one.
        const QString unit = u"u"_s + QString::number(run) + u'-' + QString::number(l);
        items.append(Json::object({{"nom_produit", QString(u"Plat "_s + QString::number(l))},
                                   {"quantite", 1 + l % 2},
                                   {"contenir_ids", Json::array({Json(unit)})},
                                   {"remarques", l == 1 ? "Sans sel" : ""}}));
    }
    // Two runs in a row share an order: runs 0 and 1 are both "c0" with number 100, runs 198 and
    // 199 both "c99" with number 199.
    Json r = Json::object({{"tournee_id", QString(u"t"_s + QString::number(run))},
                           {"commande_id", QString(u"c"_s + QString::number(run / 2))},
                           {"numero_commande", QString::number(100 + run / 2)},
                           {"numero_table", run % 30},
                           {"first_updated_at", "2026-01-01T12:00:00Z"},
                           {"itemsServeurView", items}});
    // Runs 140 to 199 carry an estimate, 30 seconds apart: 60 for run 140, 1830 for run 199. The
    // earlier runs have no such key at all. The bound has to stay equal to the one that splits the
    // runs in serviceBenchFrame.
    if (run >= 140) {
        r.set("eta_seconds", 60 + (run - 140) * 30);
    }
    return r;
}

Json serviceBenchFrame(bool servedOne) {
    Json now = Json::array();
    Json soon = Json::array();
    for (int run = 0; run < 200; ++run) {
        (run < 140 ? now : soon).append(serviceBenchRun(run, servedOne));
    }
    return Json::object({{"event", "server_dispatch_and_eta"},
                         {"generated_at", "2026-01-01T12:00:00Z"},
                         {"a_courir", Json::object({{"tournees", now}})},
                         {"bientot_prets", Json::object({{"tournees", soon}})}});
}

void BM_ServerDispatchAndEtaAppliedAndRepainted(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    ProviderContainer container;
    // The value read is dropped: the read is made for its effect, before any frame is dispatched.
    container.read(wsServerDispatchHandlerProvider);
    QWidget window;
    window.resize(1920, 1080);
    provideScope(&window, container.scope());
    auto* column = new QVBoxLayout(&window);
    auto* view = new ServiceDispatchView(container.read(clockProvider), QString(), {}, &window);
    // The runs with an estimate are in this section, so it is opened to have their cards and
    // countdowns in the measure.
    view->setExpanded(ServiceDispatchView::Section::readySoon, true);
    column->addWidget(view);
    window.show();
    const auto dispatcher = container.read(wsDispatcherProvider);
    // Both frames are made before the loop, so building their JSON is not timed.
    const Json first = serviceBenchFrame(false);
    const Json second = serviceBenchFrame(true);
    const auto apply = [&](const Json& frame) {
        // Kept in a named local so that the task object lives through the event rounds below,
        // until the lambda returns.
        auto dispatched = dispatcher->dispatch(frame);
        QCoreApplication::processEvents();
        view->showDispatch(container.read(wsServiceDispatchViewProvider), u"TOURNEE"_s, {});
        // repaint() paints at once, where update() would only ask for a later paint that could be
        // merged with others.
        view->viewport()->repaint();
        QCoreApplication::processEvents();
        // The cards gone are deleted as the application's loop would.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // Applied once untimed, so the first iteration starts from a view that already has its cards,
    // like the later ones.
    apply(first);
    for (auto _ : state) {
        // The line goes, then comes back: each iteration ends on the frame it started from, and
        // its time covers two applied snapshots.
        apply(second);
        apply(first);
    }
    // Read after the loop, when the full frame is the last one shown. The count of cards built
    // covers the last change alone, not the sum over the iterations.
    state.counters["cards"] = double(view->findChildren<QWidget*>(u"serviceDispatchCard"_s).size());
    state.counters["countdowns"] = double(view->findChildren<MinuteCountdownText*>().size());
    state.counters["cardsBuilt"] = double(view->cardsBuiltByLastChange());
}
BENCHMARK(BM_ServerDispatchAndEtaAppliedAndRepainted)->Unit(benchmark::kMillisecond);

}  // namespace
