// The customer display under a busy till: a "cfd_snapshot" frame of a 100-line cart, from its
// text through the dispatcher and the mirror to the cart screen laid out and repainted, offscreen
// at 1920 × 1080. Two frames alternate so that every iteration changes what shows.

#include "core/api/api_config.h"
#include "core/api/api_providers.h"
#include "core/auth/auth_notifier.h"
#include "core/auth/auth_providers.h"
#include "core/state/current_context_providers.h"
#include "core/utils/json.h"
#include "core/ws/ws_dispatcher.h"
#include "features/staff/cfd/pages/cfd_page.h"
#include "platform/state/state.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/preference_store_provider.h"
#include "shared/utils/widget_scope.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

using namespace tavik;

// Sends snapshot frames to a customer display page and times each from parsing to repaint. The
// dispatcher and the page come from one container, through which a dispatched frame reaches the
// screen. A first frame is sent and its transition waited out before timing starts; the loop then
// alternates two prepared carts. Events must be settled between dispatch and repaint, or the page
// could be painted before it had reacted.
class NobodySignedIn : public AuthNotifier {
  public:
    AuthState build(Ref&) override { return AuthStateUnauthenticated{}; }
};

QByteArray hundredLineCart(int variant) {
    QString items;
    for (int i = 0; i < 100; ++i) {
        const int qty = 1 + (i + variant) % 3;
        items +=
            QStringLiteral(R"({"qty":%1,"name":"Plat du jour %2","unit_price":"12.50","line_total":"%3",)"
                           R"("is_menu":%4,"components":["Frites","Salade verte"],"remarks":"%5"},)")
                .arg(qty)
                .arg(i)
                .arg(QString::number(12.5 * qty, 'f', 2))
                .arg(i % 4 == 0 ? QStringLiteral("true") : QStringLiteral("false"))
                .arg(i % 5 == 0 ? QStringLiteral("sans sel") : QString());
    }
    // Each item was written with a comma after it, and JSON allows none after the last.
    items.chop(1);
    // The items replace %1 first. They contain no percent sign, so the next argument can fill only
    // the total's marker.
    return QStringLiteral(R"({"event":"cfd_snapshot","source_id":"dev-1","source_label":"Caisse 1",)"
                          R"("screen":"cart","table_label":"Table n°12","ts":1765000000000,)"
                          R"("data":{"items":[%1],"total":"%2.00"}})")
        .arg(items)
        .arg(2000 + variant)
        .toUtf8();
}

void settleEvents() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void BM_CartSnapshotToTheRepaintedDisplay(benchmark::State& state) {
    ApiConfig config;
    config.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:9/api"));
    ProviderContainer container(std::vector<Override>{
        authNotifierProvider.overrideWith([] { return std::make_shared<NobodySignedIn>(); }),
        apiConfigProvider.overrideWithValue(config),
        preferenceStoreProvider.overrideWithValue(
            std::shared_ptr<PreferenceStore>(std::make_shared<InMemoryPreferenceStore>())),
        currentRestoIdProvider.overrideWithValue(std::nullopt),
    });
    // Declared after the container so that the window and its page are destroyed while the
    // container still exists.
    QWidget window;
    window.resize(1920, 1080);
    provideScope(&window, container.scope());
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto* page = new cfd::CfdPage(container.scope());
    column->addWidget(page);
    window.show();
    settleEvents();

    const std::shared_ptr<WsDispatcher> dispatcher = container.read(wsDispatcherProvider);
    const QByteArray frames[2] = {hundredLineCart(0), hundredLineCart(1)};
    // The first frame brings the cart screen in (a cross-fade); the benchmark measures updates.
    {
        // Starts with the second frame because the loop starts with the first: its very first
        // iteration already changes the display.
        const Json frame = Json::parse(frames[1]);
        auto first = dispatcher->dispatch(frame);
        settleEvents();
        QElapsedTimer wait;
        wait.start();
        // Waits for the fade in real time, for two seconds at most, so a fade that did not end
        // could not hang the run.
        while (page->isCrossFading() && wait.elapsed() < 2000) {
            settleEvents();
        }
    }
    int next = 0;
    for (auto _ : state) {
        // Parsing stays inside the loop because the measure starts from the frame's text.
        const Json frame = Json::parse(frames[next]);
        auto dispatched = dispatcher->dispatch(frame);
        settleEvents();
        window.repaint();
        next = 1 - next;
    }
    state.counters["lines"] = 100;
    // Checked once the loop is over: if another screen is showing, the run is reported as an error
    // instead of a timing.
    if (page->shownScreen() != cfd::CfdScreen::cart) {
        state.SkipWithError("the cart screen did not show");
    }
}
BENCHMARK(BM_CartSnapshotToTheRepaintedDisplay)->Unit(benchmark::kMillisecond);

}  // namespace
