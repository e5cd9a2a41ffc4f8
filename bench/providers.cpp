// Provider container: reading, and notifying along a chain of watched providers and to many
// listeners of one notifier.

#include "platform/state/state.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace tavik;

const StateProvider<int> rootProvider{"rootProvider", [](Ref&) { return 0; }};
const Provider<int> plusOneProvider{"plusOneProvider", [](Ref& ref) { return ref.watch(rootProvider) + 1; }};
const ProviderFamily<int, int> keyedProvider{"keyedProvider", [](Ref&, const int& n) { return n; }};

class CounterNotifier : public Notifier<int> {
  public:
    int build(Ref&) override { return 0; }
    void increment() { setState(state() + 1); }
};
const NotifierProvider<CounterNotifier> counterProvider{"counterProvider"};

// A chain rootProvider <- link 1 <- ... <- link n, each adding one.
struct Chain {
    explicit Chain(int length) {
        const ProviderOf<int>* previous = &rootProvider;
        for (int i = 0; i < length; ++i) {
            links.push_back(std::make_unique<Provider<int>>(
                "link", [previous](Ref& ref) { return ref.watch(*previous) + 1; }));
            previous = links.back().get();
        }
    }
    const Provider<int>& tail() const { return *links.back(); }
    std::vector<std::unique_ptr<Provider<int>>> links;
};

void BM_ReadBuiltProvider(benchmark::State& state) {
    ProviderContainer container;
    container.read(plusOneProvider);
    for (auto _ : state) {
        benchmark::DoNotOptimize(container.read(plusOneProvider));
    }
}
BENCHMARK(BM_ReadBuiltProvider);

void BM_ReadFamilyMember(benchmark::State& state) {
    ProviderContainer container;
    for (int i = 0; i < 100; ++i) {
        container.read(keyedProvider(i));
    }
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(container.read(keyedProvider(i++ % 100)));
    }
}
BENCHMARK(BM_ReadFamilyMember);

// Change the root, then read the tail: every link is rebuilt on the read (nobody listens).
void BM_UpdateThenReadChain(benchmark::State& state) {
    Chain chain(static_cast<int>(state.range(0)));
    ProviderContainer container;
    container.read(chain.tail());
    int n = 0;
    for (auto _ : state) {
        container.update(rootProvider, ++n);
        benchmark::DoNotOptimize(container.read(chain.tail()));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateThenReadChain)->Arg(1)->Arg(10)->Arg(100);

// Change the root while the tail has a listener: the change is pushed down the chain to it.
void BM_NotifyAlongChain(benchmark::State& state) {
    Chain chain(static_cast<int>(state.range(0)));
    ProviderContainer container;
    int heard = 0;
    auto sub = container.listen(chain.tail(), [&](int v) { heard = v; });
    int n = 0;
    for (auto _ : state) {
        container.update(rootProvider, ++n);
    }
    benchmark::DoNotOptimize(heard);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NotifyAlongChain)->Arg(1)->Arg(10)->Arg(100);

// One notifier state change heard by many listeners.
void BM_NotifierManyListeners(benchmark::State& state) {
    ProviderContainer container;
    long long sum = 0;
    std::vector<ProviderSubscription> subs;
    for (int i = 0; i < state.range(0); ++i) {
        subs.push_back(container.listen(counterProvider, [&](int v) { sum += v; }));
    }
    CounterNotifier& counter = container.notifier(counterProvider);
    for (auto _ : state) {
        counter.increment();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NotifierManyListeners)->Arg(1)->Arg(100)->Arg(1000);

// An equal value: compared, nobody notified.
void BM_UpdateWithEqualValue(benchmark::State& state) {
    ProviderContainer container;
    auto sub = container.listen(plusOneProvider, [](int) {});
    for (auto _ : state) {
        container.update(rootProvider, 7);
    }
}
BENCHMARK(BM_UpdateWithEqualValue);

}  // namespace

BENCHMARK_MAIN();
