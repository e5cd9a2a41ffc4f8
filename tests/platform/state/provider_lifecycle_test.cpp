// Life of providers in a container: auto-dispose, keep-alive, owners, observers, overrides,
// notifiers and invalidation.

#include "state_test_helpers.h"

#include <gtest/gtest.h>

#include <QObject>

#include <functional>
#include <memory>
#include <stdexcept>

namespace tavik {
namespace {

using state_test::drainEvents;
using state_test::RecordingObserver;

struct LifecycleProbe {
    QStringList log;
    KeepAliveLink link;
    bool keepAlive = false;
    int builds = 0;
    std::function<void()> invalidateHook;
};
LifecycleProbe lifecycleProbe;

inline const StateProvider<int> sourceProvider{"sourceProvider", [](Ref&) { return 1; }};
inline const Provider<int> baseProvider{
    "baseProvider", AutoDispose, [](Ref& ref) {
        ref.onDispose([] { lifecycleProbe.log << QStringLiteral("base disposed"); });
        return ref.watch(sourceProvider) * 10;
    }};
inline const Provider<int> derivedProvider{
    "derivedProvider", AutoDispose, [](Ref& ref) {
        ref.onDispose([] { lifecycleProbe.log << QStringLiteral("derived disposed"); });
        if (lifecycleProbe.keepAlive) {
            lifecycleProbe.link = ref.keepAlive();
        }
        return ref.watch(baseProvider) + 1;
    }};
inline const Provider<int> durableProvider{"durableProvider",
                                           [](Ref& ref) { return ref.watch(sourceProvider); }};

// Work left waiting by each build, ended as the container goes; the call reads another provider.
inline const Provider<int> waitingWorkProvider{
    "waitingWorkProvider", [](Ref& ref) {
        const int build = ref.watch(sourceProvider);
        Ref* self = &ref;
        ref.onContainerTeardown([self, build] {
            lifecycleProbe.log << QStringLiteral("build %1 ends its work, reading %2")
                                      .arg(build)
                                      .arg(self->read(durableProvider));
        });
        ref.onDispose([build] { lifecycleProbe.log << QStringLiteral("build %1 disposed").arg(build); });
        return build;
    }};
inline const Provider<int> failingWorkProvider{"failingWorkProvider", [](Ref& ref) {
                                                   ref.onContainerTeardown([] {
                                                       lifecycleProbe.log << QStringLiteral("failing work");
                                                       throw std::runtime_error("could not end");
                                                   });
                                                   return 0;
                                               }};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { lifecycleProbe = LifecycleProbe{}; }
    void TearDown() override { drainEvents(); }
};

TEST_F(LifecycleTest, AnAutoDisposeProviderGoesWithItsLastListener) {
    struct Case {
        const char* name;
        // Subscribes in some way, then ends the subscription.
        std::function<void(Scope, std::function<void()>& end)> subscribe;
        bool listens = true;
    };
    const Case cases[] = {
        {"a subscription closed",
         [](Scope s, std::function<void()>& end) {
             auto sub = std::make_shared<ProviderSubscription>(s.listen(derivedProvider, [](int) {}));
             end = [sub] { sub->close(); };
         }},
        {"the owner destroyed",
         [](Scope s, std::function<void()>& end) {
             auto* owner = new QObject;
             s.listen(derivedProvider, owner, [](int) {});
             end = [owner] { delete owner; };
         }},
        {"read only, never listened to",
         [](Scope s, std::function<void()>& end) {
             EXPECT_EQ(s.read(derivedProvider), 11);
             end = [] {};
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lifecycleProbe = LifecycleProbe{};
        ProviderContainer container;
        std::function<void()> end;
        c.subscribe(container, end);
        if (c.listens) {
            drainEvents();
            EXPECT_TRUE(container.exists(derivedProvider));
        }
        end();
        // Removal waits for the event loop, so a notification in progress never loses its element.
        EXPECT_TRUE(container.exists(derivedProvider));
        drainEvents();
        EXPECT_FALSE(container.exists(derivedProvider));
        EXPECT_FALSE(container.exists(baseProvider));  // nothing watches it any more either
        EXPECT_EQ(lifecycleProbe.log, (QStringList{"derived disposed", "base disposed"}));
    }
}

TEST_F(LifecycleTest, KeepAliveHoldsAnAutoDisposeProviderUntilTheLinkCloses) {
    lifecycleProbe.keepAlive = true;
    ProviderContainer container;
    {
        auto sub = container.listen(derivedProvider, [](int) {});
    }
    drainEvents();
    EXPECT_TRUE(container.exists(derivedProvider));
    lifecycleProbe.link.close();
    drainEvents();
    EXPECT_FALSE(container.exists(derivedProvider));
}

TEST_F(LifecycleTest, AProviderWithoutAutoDisposeLivesAsLongAsTheContainer) {
    ProviderContainer container;
    {
        auto sub = container.listen(durableProvider, [](int) {});
    }
    drainEvents();
    EXPECT_TRUE(container.exists(durableProvider));
}

// A build superseded before the end leaves no work to end; the current one ends its work while
// every provider still stands, and one call that throws stops none of the others.
TEST_F(LifecycleTest, TheWorkOfTheCurrentBuildsEndsBeforeAnythingIsDisposed) {
    {
        ProviderContainer container;
        EXPECT_EQ(container.read(waitingWorkProvider), 1);
        container.update(sourceProvider, 2);
        EXPECT_EQ(container.read(waitingWorkProvider), 2);
        container.read(failingWorkProvider);
        lifecycleProbe.log << QStringLiteral("the container goes");
    }
    const QStringList expected{"build 1 disposed", "the container goes", "failing work",
                               "build 2 ends its work, reading 2", "build 2 disposed"};
    EXPECT_EQ(lifecycleProbe.log, expected);
}

TEST_F(LifecycleTest, AnOwnerDestroyedEndsItsSubscription) {
    ProviderContainer container;
    QList<int> heard;
    auto* owner = new QObject;
    container.scope().listen(
        sourceProvider, owner, [&](int n) { heard << n; }, FireImmediately);
    container.update(sourceProvider, 2);
    delete owner;
    container.update(sourceProvider, 3);
    EXPECT_EQ(heard, (QList<int>{1, 2}));
}

TEST_F(LifecycleTest, DisposingFromInsideANotificationIsSafe) {
    ProviderContainer container;
    QList<int> heard;
    ProviderSubscription sub;
    sub = container.listen(derivedProvider, [&](int n) {
        heard << n;
        sub.close();  // the last listener leaves while its element notifies
        container.update(sourceProvider, 5);
    });
    container.update(sourceProvider, 2);
    drainEvents();
    EXPECT_EQ(heard, QList<int>{21});
    EXPECT_FALSE(container.exists(derivedProvider));
}

TEST_F(LifecycleTest, ObserversHearOfEveryProviderByName) {
    auto observer = std::make_shared<RecordingObserver>();
    ProviderContainer container({}, {observer});
    {
        auto sub = container.listen(derivedProvider, [](int) {});
        container.update(sourceProvider, 2);
        container.update(sourceProvider, 2);  // equal: no update
    }
    drainEvents();
    EXPECT_EQ(observer->events,
              (QStringList{"add sourceProvider", "add baseProvider", "add derivedProvider",
                           "update sourceProvider", "update baseProvider", "update derivedProvider",
                           "dispose derivedProvider", "dispose baseProvider"}));
}

// Overrides, as tests use them to replace an address, a store or a clock.
class SampleClock {
  public:
    virtual ~SampleClock() = default;
    virtual int now() const { return 1000; }
};
class FixedSampleClock : public SampleClock {
  public:
    int now() const override { return 42; }
};
inline const Provider<QString> baseUrlProvider{"baseUrlProvider",
                                               [](Ref&) { return QStringLiteral("https://api"); }};
inline const Provider<QString> endpointProvider{
    "endpointProvider",
    [](Ref& ref) -> QString { return ref.watch(baseUrlProvider) + QStringLiteral("/menu"); }};
inline const Provider<std::shared_ptr<SampleClock>> sampleClockProvider{
    "sampleClockProvider", [](Ref&) { return std::make_shared<SampleClock>(); }};
inline const ProviderFamily<int, int> timesProvider{"timesProvider",
                                                    [](Ref&, const int& n) { return n * 2; }};
inline const FutureProvider<int> remoteCountProvider{"remoteCountProvider",
                                                     [](Ref&) -> QCoro::Task<int> { co_return 1; }};

class CountNotifier : public Notifier<int> {
  public:
    int build(Ref& ref) override { return ref.watch(sourceProvider); }
    void increment() { setState(state() + 1); }
    void reset() { setState(state()); }
};
class FakeCountNotifier : public CountNotifier {
  public:
    int build(Ref&) override { return 100; }
};
inline const NotifierProvider<CountNotifier> countProvider{"countProvider"};

TEST_F(LifecycleTest, OverridesReplaceABuilderOrAValueInOneContainer) {
    struct Case {
        const char* name;
        std::vector<Override> overrides;
        std::function<void(Scope)> check;
    };
    const Case cases[] = {
        {"a value, seen by dependents",
         {baseUrlProvider.overrideWithValue(QStringLiteral("http://127.0.0.1:8080"))},
         [](Scope s) { EXPECT_EQ(s.read(endpointProvider), QStringLiteral("http://127.0.0.1:8080/menu")); }},
        {"a builder",
         {sampleClockProvider.overrideWith(
             [](Ref&) { return std::shared_ptr<SampleClock>(std::make_shared<FixedSampleClock>()); })},
         [](Scope s) { EXPECT_EQ(s.read(sampleClockProvider)->now(), 42); }},
        {"a whole family",
         {timesProvider.overrideWith([](Ref&, const int& n) { return n * 3; })},
         [](Scope s) { EXPECT_EQ(s.read(timesProvider(5)), 15); }},
        {"one member of a family, before the whole family",
         {timesProvider(5).overrideWithValue(0),
          timesProvider.overrideWith([](Ref&, const int& n) { return -n; })},
         [](Scope s) {
             EXPECT_EQ(s.read(timesProvider(5)), 0);
             EXPECT_EQ(s.read(timesProvider(6)), -6);
         }},
        {"an asynchronous value",
         {remoteCountProvider.overrideWithValue(7)},
         [](Scope s) {
             EXPECT_TRUE(s.read(remoteCountProvider).isLoading());
             drainEvents();
             EXPECT_EQ(s.read(remoteCountProvider), AsyncValue<int>::data(7));
         }},
        {"a notifier",
         {countProvider.overrideWith(
             [] { return std::shared_ptr<CountNotifier>(std::make_shared<FakeCountNotifier>()); })},
         [](Scope s) {
             EXPECT_EQ(s.read(countProvider), 100);
             s.notifier(countProvider).increment();
             EXPECT_EQ(s.read(countProvider), 101);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProviderContainer container(c.overrides);
        c.check(container);
        ProviderContainer plain;  // other containers are untouched
        EXPECT_EQ(plain.read(endpointProvider), QStringLiteral("https://api/menu"));
        EXPECT_EQ(plain.read(timesProvider(5)), 10);
    }
}

TEST_F(LifecycleTest, ANotifierChangesItsStateAndIsRebuiltInPlace) {
    ProviderContainer container;
    QList<int> heard;
    auto sub = container.listen(countProvider, [&](int n) { heard << n; });
    CountNotifier& counter = container.notifier(countProvider);
    counter.increment();
    counter.reset();  // same state: nobody hears of it
    counter.increment();
    EXPECT_EQ(container.read(countProvider), 3);
    container.update(sourceProvider, 10);  // what `build` watches changed: same instance, new state
    EXPECT_EQ(&container.notifier(countProvider), &counter);
    EXPECT_EQ(heard, (QList<int>{2, 3, 10}));
}

// A notifier method that awaits while its auto-dispose provider goes away.
class DraftNotifier : public Notifier<QString> {
  public:
    QString build(Ref&) override { return QStringLiteral("draft"); }
    QCoro::Task<> save(state_test::Gate<QString>& server) {
        auto keep = retain();
        const QString saved = co_await server;
        if (!mounted()) {
            lifecycleProbe.log << QStringLiteral("saved after disposal");
            co_return;
        }
        setState(saved);
    }
};
inline const NotifierProvider<DraftNotifier> draftProvider{"draftProvider", AutoDispose};

TEST_F(LifecycleTest, ANotifierRetainedAcrossAnAwaitOutlivesItsProviderSafely) {
    ProviderContainer container;
    state_test::Gate<QString> server;
    {
        auto sub = container.listen(draftProvider, [](const QString&) {});
        container.notifier(draftProvider).save(server);
    }
    drainEvents();
    EXPECT_FALSE(container.exists(draftProvider));
    server.open(QStringLiteral("saved"));
    EXPECT_EQ(lifecycleProbe.log, QStringList{"saved after disposal"});
}

// A provider that reloads itself when a tick changes, the way a poll does.
inline const StateProvider<int> tickProvider{"tickProvider", [](Ref&) { return 0; }};
inline const Provider<int> pollProvider{
    "pollProvider", [](Ref& ref) {
        ref.listen(tickProvider, [&ref](int) { ref.invalidateSelf(); });
        ref.onDispose([] { lifecycleProbe.log << QStringLiteral("poll ended"); });
        return ++lifecycleProbe.builds;
    }};
inline const Provider<int> restlessProvider{"restlessProvider", [](Ref& ref) {
                                                ref.invalidateSelf();  // every build asks for another
                                                return ++lifecycleProbe.builds;
                                            }};

TEST_F(LifecycleTest, InvalidateSelfRebuildsAndEndsThePreviousBuild) {
    ProviderContainer container;
    QList<int> heard;
    auto sub = container.listen(pollProvider, [&](int n) { heard << n; });
    container.update(tickProvider, 1);
    container.update(tickProvider, 2);
    EXPECT_EQ(heard, (QList<int>{2, 3}));
    // Each rebuild ended the previous build: its disposers ran, its listener went.
    EXPECT_EQ(lifecycleProbe.log, (QStringList{"poll ended", "poll ended"}));
}

TEST_F(LifecycleTest, InvalidateSelfDuringTheBuildIsPacedByTheEventLoop) {
    ProviderContainer container;
    auto sub = container.listen(restlessProvider, [](int) {});
    EXPECT_EQ(lifecycleProbe.builds, 1);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(lifecycleProbe.builds, 2);
}

}  // namespace
}  // namespace tavik
