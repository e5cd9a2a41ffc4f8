// Asynchronous providers and notifiers: loading, data, errors, superseded builds, awaiting.

#include "state_test_helpers.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <stdexcept>

namespace tavik {
namespace {

using state_test::drainEvents;
using state_test::Gate;

struct AsyncProbe {
    std::vector<std::shared_ptr<Gate<QString>>> gates;
    QStringList seen;
};
AsyncProbe asyncProbe;

// Each build waits on a new gate, which the test opens when it wants.
std::shared_ptr<Gate<QString>> nextGate() {
    asyncProbe.gates.push_back(std::make_shared<Gate<QString>>());
    return asyncProbe.gates.back();
}

QString describe(const AsyncValue<QString>& v) {
    QString text = v.isRefreshing() ? QStringLiteral("refreshing")
                   : v.isLoading()  ? QStringLiteral("loading")
                                    : QString();
    if (v.hasError() && !v.isLoading()) {
        text = QStringLiteral("error ") + v.errorMessage();
    } else if (v.hasValue()) {
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + *v.valueOrNull();
    }
    return text;
}

inline const StateProvider<QString> restoIdProvider{"restoIdProvider",
                                                    [](Ref&) { return QStringLiteral("r1"); }};
inline const FutureProvider<QString> menuProvider{"menuProvider", [](Ref& ref) -> QCoro::Task<QString> {
                                                      const QString resto = ref.watch(restoIdProvider);
                                                      auto gate = nextGate();
                                                      const QString dish = co_await *gate;
                                                      co_return resto + u':' + dish;
                                                  }};

class AsyncProviderTest : public ::testing::Test {
  protected:
    void SetUp() override { asyncProbe = AsyncProbe{}; }
    // A build whose gate the test left shut would stay suspended, its frame never freed: each ends
    // in a failure once its container is gone, as a late answer does.
    void TearDown() override {
        for (const auto& gate : asyncProbe.gates) {
            if (gate->waiting()) {
                gate->fail(std::make_exception_ptr(std::runtime_error("the test is over")));
            }
        }
        drainEvents();
    }
};

TEST_F(AsyncProviderTest, ASupersededBuildNeverPublishes) {
    struct Case {
        const char* name;
        std::function<void(Scope)> supersede;
        bool oldFinishesFirst;
        QString expected;
    };
    const Case cases[] = {
        {"invalidated", [](Scope s) { s.invalidate(menuProvider); }, false, QStringLiteral("r1:new")},
        {"invalidated, the old build ends first", [](Scope s) { s.invalidate(menuProvider); }, true,
         QStringLiteral("r1:new")},
        {"a watched value changed", [](Scope s) { s.update(restoIdProvider, QStringLiteral("r2")); }, false,
         QStringLiteral("r2:new")},
        {"a watched value changed, the old build ends first",
         [](Scope s) { s.update(restoIdProvider, QStringLiteral("r2")); }, true, QStringLiteral("r2:new")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asyncProbe = AsyncProbe{};
        ProviderContainer container;
        QStringList heard;
        auto sub = container.listen(
            menuProvider, [&](const AsyncValue<QString>& v) { heard << describe(v); }, FireImmediately);
        c.supersede(container);
        ASSERT_EQ(asyncProbe.gates.size(), 2u);
        if (c.oldFinishesFirst) {
            asyncProbe.gates[0]->open(QStringLiteral("old"));
            drainEvents();
            EXPECT_TRUE(container.read(menuProvider).isLoading());
        }
        asyncProbe.gates[1]->open(QStringLiteral("new"));
        drainEvents();
        asyncProbe.gates[0]->open(QStringLiteral("old"));
        drainEvents();
        EXPECT_EQ(container.read(menuProvider), AsyncValue<QString>::data(c.expected));
        EXPECT_EQ(heard.filter(QStringLiteral("old")), QStringList());
        EXPECT_EQ(heard.last(), c.expected);
    }
}

TEST_F(AsyncProviderTest, AReloadKeepsThePreviousValueAndError) {
    auto observer = std::make_shared<state_test::RecordingObserver>();
    ProviderContainer container({}, {observer});
    QStringList heard;
    auto sub = container.listen(
        menuProvider, [&](const AsyncValue<QString>& v) { heard << describe(v); }, FireImmediately);
    asyncProbe.gates[0]->open(QStringLiteral("soup"));
    drainEvents();

    container.invalidate(menuProvider);
    const AsyncValue<QString> reloading = container.read(menuProvider);
    EXPECT_TRUE(reloading.isLoading());
    EXPECT_TRUE(reloading.isRefreshing());
    EXPECT_EQ(reloading.valueOrNull(), QStringLiteral("r1:soup"));

    asyncProbe.gates[1]->fail(std::make_exception_ptr(std::runtime_error("server down")));
    drainEvents();
    const AsyncValue<QString> failed = container.read(menuProvider);
    EXPECT_TRUE(failed.hasError());
    EXPECT_FALSE(failed.isLoading());
    EXPECT_EQ(failed.errorMessage(), QStringLiteral("server down"));
    EXPECT_THROW(failed.value(), std::runtime_error);
    EXPECT_TRUE(observer->events.contains(QStringLiteral("fail menuProvider")));

    container.invalidate(menuProvider);
    asyncProbe.gates[2]->open(QStringLiteral("salad"));
    drainEvents();
    EXPECT_EQ(heard, (QStringList{"loading", "r1:soup", "refreshing r1:soup", "error server down",
                                  "refreshing r1:soup", "r1:salad"}));
    EXPECT_FALSE(container.read(menuProvider).hasError());
}

// A screen keeps what it shows through a refresh of the same question, not through a new one.
TEST_F(AsyncProviderTest, AReloadForOtherInputsIsToldApartFromARefresh) {
    ProviderContainer container;
    auto sub = container.listen(
        menuProvider, [](const AsyncValue<QString>&) {}, FireImmediately);
    asyncProbe.gates[0]->open(QStringLiteral("soup"));
    drainEvents();

    container.invalidate(menuProvider);
    EXPECT_TRUE(container.read(menuProvider).isRefreshing());
    EXPECT_FALSE(container.read(menuProvider).isReloading());
    asyncProbe.gates[1]->open(QStringLiteral("salad"));
    drainEvents();

    container.update(restoIdProvider, QStringLiteral("r2"));
    const AsyncValue<QString> reloading = container.read(menuProvider);
    EXPECT_TRUE(reloading.isReloading());
    EXPECT_EQ(reloading.valueOrNull(), QStringLiteral("r1:salad"));
    // A value derived from it carries the mark.
    EXPECT_TRUE(reloading.withValue(std::optional(3)).isReloading());
    asyncProbe.gates[2]->fail(std::make_exception_ptr(std::runtime_error("server down")));
    drainEvents();
    EXPECT_FALSE(container.read(menuProvider).isReloading());

    // A retry after the failure refreshes the same inputs: the error stays shown meanwhile.
    container.invalidate(menuProvider);
    EXPECT_TRUE(container.read(menuProvider).isRefreshing());
    EXPECT_FALSE(container.read(menuProvider).isReloading());
    container.update(restoIdProvider, QStringLiteral("r3"));
    asyncProbe.gates.back()->open(QStringLiteral("tart"));
    drainEvents();
    EXPECT_EQ(container.read(menuProvider), AsyncValue<QString>::data(QStringLiteral("r3:tart")));
}

TEST_F(AsyncProviderTest, AResultIsDeliveredThroughTheEventLoopEvenWhenReadyAtOnce) {
    static const FutureProvider<int> readyProvider{"readyProvider",
                                                   [](Ref&) -> QCoro::Task<int> { co_return 42; }};
    ProviderContainer container;
    EXPECT_EQ(container.read(readyProvider), AsyncValue<int>::loading());
    drainEvents();
    EXPECT_EQ(container.read(readyProvider), AsyncValue<int>::data(42));
}

// A future provider that awaits another one.
inline const FutureProvider<int> menuLengthProvider{"menuLengthProvider", [](Ref& ref) -> QCoro::Task<int> {
                                                        const QString menu =
                                                            co_await ref.watchFuture(menuProvider);
                                                        co_return static_cast<int>(menu.size());
                                                    }};

TEST_F(AsyncProviderTest, AFutureProviderAwaitsAnotherAndFollowsIt) {
    ProviderContainer container;
    auto sub = container.listen(menuLengthProvider, [](const AsyncValue<int>&) {});
    EXPECT_TRUE(container.read(menuLengthProvider).isLoading());
    asyncProbe.gates[0]->open(QStringLiteral("abc"));
    drainEvents();
    EXPECT_EQ(container.read(menuLengthProvider), AsyncValue<int>::data(6));

    container.update(restoIdProvider, QStringLiteral("r22"));
    drainEvents();
    EXPECT_TRUE(container.read(menuLengthProvider).isRefreshing());
    asyncProbe.gates.back()->fail(std::make_exception_ptr(std::runtime_error("no menu")));
    drainEvents();
    EXPECT_EQ(container.read(menuLengthProvider).errorMessage(), QStringLiteral("no menu"));

    container.invalidate(menuProvider);
    asyncProbe.gates.back()->open(QStringLiteral("abc"));
    drainEvents();
    EXPECT_EQ(container.read(menuLengthProvider).valueOrNull(), 7);
}

TEST_F(AsyncProviderTest, AScopeAwaitsTheDataOfAProvider) {
    ProviderContainer container;
    QTimer::singleShot(0, [] { asyncProbe.gates[0]->open(QStringLiteral("tart")); });
    EXPECT_EQ(state_test::awaitTask(container.future(menuProvider)), QStringLiteral("r1:tart"));
    // Settled already: no wait.
    EXPECT_EQ(state_test::awaitTask(container.future(menuProvider)), QStringLiteral("r1:tart"));

    container.invalidate(menuProvider);
    QTimer::singleShot(
        0, [] { asyncProbe.gates[1]->fail(std::make_exception_ptr(std::runtime_error("gone"))); });
    EXPECT_THROW(state_test::awaitTask(container.future(menuProvider)), std::runtime_error);
}

// A build that outlives its Ref finds it dead at its next use.
inline const FutureProvider<QString> lateProvider{"lateProvider", [](Ref& ref) -> QCoro::Task<QString> {
                                                      auto gate = nextGate();
                                                      const QString v = co_await *gate;
                                                      try {
                                                          ref.read(restoIdProvider);
                                                          asyncProbe.seen << QStringLiteral("ref alive");
                                                      } catch (const ProviderDisposedError&) {
                                                          asyncProbe.seen << QStringLiteral("ref dead");
                                                      }
                                                      co_return v;
                                                  }};

TEST_F(AsyncProviderTest, ABuildThatOutlivesItsContainerOrItsTurnStopsSafely) {
    {
        ProviderContainer container;
        container.read(lateProvider);
        container.invalidate(lateProvider);
        container.read(lateProvider);  // second build
        asyncProbe.gates[0]->open(QStringLiteral("x"));
        drainEvents();
        EXPECT_EQ(asyncProbe.seen, QStringList{"ref dead"});
    }
    asyncProbe.gates[1]->open(QStringLiteral("y"));  // the container is gone
    drainEvents();
    EXPECT_EQ(asyncProbe.seen, (QStringList{"ref dead", "ref dead"}));
}

extern const FutureProvider<int> pingProvider;
const FutureProvider<int> pongProvider{"pongProvider", [](Ref& ref) -> QCoro::Task<int> {
                                           co_return co_await ref.watchFuture(pingProvider) + 1;
                                       }};
const FutureProvider<int> pingProvider{"pingProvider", [](Ref& ref) -> QCoro::Task<int> {
                                           co_return co_await ref.watchFuture(pongProvider) + 1;
                                       }};

TEST_F(AsyncProviderTest, AnAsynchronousCycleEndsInAnError) {
    ProviderContainer container;
    auto sub = container.listen(pingProvider, [](const AsyncValue<int>&) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !container.read(pingProvider).isLoading(); }, 5000));
    const AsyncValue<int> ping = container.read(pingProvider);
    ASSERT_TRUE(ping.hasError());
    EXPECT_THROW(std::rethrow_exception(ping.error()), ProviderCycleError);
}

// An asynchronous notifier.
class DishesNotifier : public AsyncNotifier<QStringList> {
  public:
    QCoro::Task<QStringList> build(Ref&) override {
        auto gate = nextGate();
        const QString first = co_await *gate;
        co_return QStringList{first};
    }
    void add(const QString& dish) {
        QStringList next = state().valueOrNull().value_or(QStringList());
        next << dish;
        setData(next);
    }
};
inline const AsyncNotifierProvider<DishesNotifier> dishesProvider{"dishesProvider"};

TEST_F(AsyncProviderTest, AnAsyncNotifierBuildsThenChangesItsState) {
    ProviderContainer container;
    EXPECT_TRUE(container.read(dishesProvider).isLoading());
    asyncProbe.gates[0]->open(QStringLiteral("soup"));
    drainEvents();
    DishesNotifier& dishes = container.notifier(dishesProvider);
    dishes.add(QStringLiteral("salad"));
    EXPECT_EQ(container.read(dishesProvider),
              AsyncValue<QStringList>::data(QStringList{QStringLiteral("soup"), QStringLiteral("salad")}));

    // A rebuild keeps the instance; a state set by hand meanwhile wins over the late build.
    container.invalidate(dishesProvider);
    EXPECT_TRUE(container.read(dishesProvider).isRefreshing());
    EXPECT_EQ(&container.notifier(dishesProvider), &dishes);
    dishes.add(QStringLiteral("cake"));
    asyncProbe.gates[1]->open(QStringLiteral("late"));
    drainEvents();
    EXPECT_EQ(container.read(dishesProvider),
              AsyncValue<QStringList>::data(
                  QStringList{QStringLiteral("soup"), QStringLiteral("salad"), QStringLiteral("cake")}));
}

TEST(AsyncValueTest, StatesAndEquality) {
    const auto error = std::make_exception_ptr(std::runtime_error("boom"));
    const auto data = AsyncValue<int>::data(3);
    struct Case {
        const char* name;
        AsyncValue<int> value;
        bool loading, refreshing, hasValue, hasError;
    };
    const Case cases[] = {
        {"loading", AsyncValue<int>::loading(), true, false, false, false},
        {"data", data, false, false, true, false},
        {"error", AsyncValue<int>::failure(error), false, false, false, true},
        {"reloading data", data.toLoading(), true, true, true, false},
        {"error after data", data.toFailure(error), false, false, true, true},
        {"reloading after error", AsyncValue<int>::failure(error).toLoading(), true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.isLoading(), c.loading);
        EXPECT_EQ(c.value.isRefreshing(), c.refreshing);
        EXPECT_EQ(c.value.hasValue(), c.hasValue);
        EXPECT_EQ(c.value.hasError(), c.hasError);
        EXPECT_EQ(c.value, c.value);
    }
    EXPECT_EQ(AsyncValue<int>::failure(error).errorMessage(), QStringLiteral("boom"));
    EXPECT_NE(data, AsyncValue<int>::data(4));
    EXPECT_NE(data, data.toLoading());
    EXPECT_NE(AsyncValue<int>::failure(error),
              AsyncValue<int>::failure(std::make_exception_ptr(std::runtime_error("boom"))));
    EXPECT_EQ(data.toLoading().value(), 3);
    EXPECT_THROW(AsyncValue<int>::loading().value(), std::logic_error);
}

}  // namespace
}  // namespace tavik
