// A kitchen event applied and repainted with 500 preparation runs on screen (5 lines each): a new
// run pushed then marked ready, the cards rebuilt from the state and what changed in view
// repainted offscreen; and the same for a line of the first card on screen.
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

// The kitchen screen: 500 runs on a 1920 × 1080 strip, the cards rebuilt from the state on each
// change as the page does.
struct KdsBenchScreen {
    ProviderContainer container;
    QWidget window;
    KdsCardStrip* strip = nullptr;
    KdsCardContext context;

    KdsBenchScreen() {
        applyAppTheme(AppTheme::light());
        window.resize(1920, 1080);
        provideScope(&window, container.scope());
        auto* column = new QVBoxLayout(&window);
        strip = new KdsCardStrip(container.scope(), &window);
        column->addWidget(strip);
        window.show();
        for (int run = 0; run < 500; ++run) {
            kitchen().handleNewOrderBatch(kdsBenchBatch(run, u"u"_s));
        }
        show();
        // The first layout of 500 cards posts more layout requests as it goes: let them all run
        // before anything is timed.
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    WsOrderDispatchNotifier& kitchen() { return container.notifier(wsOrderDispatchNotifierProvider); }
    void show() { strip->setCards(kitchen().state().view.tournees, {}, context); }
    // The cards shown again, then the event loop run: Qt repaints what changed in view, and the
    // cards gone are deleted as the application's loop would.
    void repaint() {
        show();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

Json kdsReadyPatch(const QStringList& units) {
    Json changes = Json::array();
    for (const QString& unit : units) {
        changes.append(Json::object({{"statut_nom", "PRET_A_SERVIR"}, {"contenir_id", unit}}));
    }
    return Json::object({{"changes", changes}});
}

// A new run arrives (the latest, so at the end of the strip), then is marked ready.
void BM_KdsEventAppliedAndRepainted(benchmark::State& state) {
    KdsBenchScreen screen;
    const Json batch = kdsBenchBatch(1000, u"n"_s);
    QStringList units;
    for (int l = 0; l < 5; ++l) {
        units.append(QString(u"n1000-"_s + QString::number(l)));
    }
    const Json ready = kdsReadyPatch(units);
    for (auto _ : state) {
        screen.kitchen().handleNewOrderBatch(batch);
        screen.repaint();
        screen.kitchen().handleLinesReadyPatch(ready);
        screen.repaint();
    }
    state.counters["cards"] = double(screen.kitchen().state().view.tournees.size());
    state.counters["viewRebuilt"] = double(screen.kitchen().cardsRebuiltByLastChange());
    state.counters["stripRebuilt"] = double(screen.strip->rebuiltByLastChange());
}
BENCHMARK(BM_KdsEventAppliedAndRepainted)->Unit(benchmark::kMillisecond);

// A line is added to the first card on screen, then marked ready: that card is rebuilt and the
// cards after it in view move and are repainted.
void BM_KdsEventOnACardInView(benchmark::State& state) {
    KdsBenchScreen screen;
    const Json extra =
        Json::parse(QByteArray(R"({"commande_id":"c0","tournee_id":"ut0","date":"2026-01-01T08:00:00Z",
        "lignes":[{"id":["extra"],"nom_produit":"Café","produit_id":"cafe","poste":"BAR"}]})"));
    const Json ready = kdsReadyPatch({u"extra"_s});
    for (auto _ : state) {
        screen.kitchen().handleNewOrderBatch(extra);
        screen.repaint();
        screen.kitchen().handleLinesReadyPatch(ready);
        screen.repaint();
    }
    state.counters["viewRebuilt"] = double(screen.kitchen().cardsRebuiltByLastChange());
    state.counters["stripRebuilt"] = double(screen.strip->rebuiltByLastChange());
}
BENCHMARK(BM_KdsEventOnACardInView)->Unit(benchmark::kMillisecond);

}  // namespace
