// One cart edit at the till, priced and matched: a tap on a product of a 50-line cart, with a
// catalogue of 1 000 products and 50 menus of 5 sections × 20 choices. The till aims at 4 ms
// from tap to repaint; these figures are the state's share of it.

#include "core/auth/auth_notifier.h"
#include "core/auth/auth_providers.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "platform/state/state.h"
#include "pos_bench_data.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

namespace {

using namespace tavik;
using namespace tavik::pos;
using namespace tavik::pos::bench_data;

struct BusyTill {
    ProviderContainer container{
        {authNotifierProvider.overrideWith([] { return std::make_shared<SignedOutAuth>(); })}};
    PosCartNotifier& cart = container.notifier(posCartProvider);

    BusyTill() {
        cart.orderInit(QStringLiteral("comptoir-1"));
        cart.setCatalog(bigCatalog());
        Json raw = cart.readDraftRaw();
        raw.set("items", fiftyLines());
        cart.writeDraftRaw(raw);
        cart.orderBuildPreviewFromCache();
    }
};

void BM_TapOnAProductOfAFiftyLineCart(benchmark::State& state) {
    BusyTill till;
    const QString tapped = productId(7 * 12 + 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(till.cart.orderAddSimpleDelta(tapped));
    }
    state.counters["lines"] = static_cast<double>(till.cart.state().orderDraft.items.size());
}
BENCHMARK(BM_TapOnAProductOfAFiftyLineCart)->Unit(benchmark::kMicrosecond);

// The cashier's minus on the last shown line (a simple line of 3): matched back to its draft
// line by signature after every other line's, then the tap adds the unit again.
void BM_RemoveTheLastShownLineAndTapItBack(benchmark::State& state) {
    BusyTill till;
    const qsizetype last = till.cart.state().orderPreview.items.size() - 1;
    for (auto _ : state) {
        const Json shown = orderPreviewItemToJson(till.cart.state().orderPreview.items.at(last));
        till.cart.orderRemoveItemByPreview(shown);
        till.cart.orderAddSimpleDelta(shown["product_id"].toString());
    }
}
BENCHMARK(BM_RemoveTheLastShownLineAndTapItBack)->Unit(benchmark::kMicrosecond);

void BM_PriceTheFiftyLineCart(benchmark::State& state) {
    BusyTill till;
    for (auto _ : state) {
        till.cart.orderBuildPreviewFromCache();
    }
}
BENCHMARK(BM_PriceTheFiftyLineCart)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
