// Synchronous semantics of the provider container: watching, equality, listening, errors, cycles.

#include "state_test_helpers.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <stdexcept>

namespace tavik {
namespace {

// What the builders below saw, reset by each test.
struct GraphProbe {
    int parityBuilds = 0;
    int labelBuilds = 0;
    QList<int> sums;
    QStringList log;
};
GraphProbe graphProbe;

inline const StateProvider<int> counterProvider{"counterProvider", [](Ref&) { return 1; }};
inline const Provider<bool> isEvenProvider{"isEvenProvider", [](Ref& ref) {
                                               ++graphProbe.parityBuilds;
                                               return ref.watch(counterProvider) % 2 == 0;
                                           }};
inline const Provider<QString> labelProvider{"labelProvider", [](Ref& ref) {
                                                 ++graphProbe.labelBuilds;
                                                 return ref.watch(isEvenProvider) ? QStringLiteral("even")
                                                                                  : QStringLiteral("odd");
                                             }};

// A diamond: sum watches both sides of the same counter.
inline const Provider<int> leftProvider{"leftProvider",
                                        [](Ref& ref) { return ref.watch(counterProvider) + 1; }};
inline const Provider<int> rightProvider{"rightProvider",
                                         [](Ref& ref) { return ref.watch(counterProvider) * 10; }};
inline const Provider<int> sumProvider{"sumProvider", [](Ref& ref) {
                                           const int sum = ref.watch(leftProvider) + ref.watch(rightProvider);
                                           graphProbe.sums.append(sum);
                                           return sum;
                                       }};

class StateGraphTest : public ::testing::Test {
  protected:
    void SetUp() override { graphProbe = GraphProbe{}; }
};

TEST_F(StateGraphTest, RebuildsWhatWatchesAChangeAndStopsAtAnEqualValue) {
    struct Case {
        const char* name;
        int next;
        int parityBuilds;
        int labelBuilds;
        QStringList heard;
    };
    // The counter starts at 1: odd.
    const Case cases[] = {
        {"same value notifies nobody", 1, 0, 0, {}},
        {"new value with the same parity stops at the parity", 3, 1, 0, {}},
        {"new parity reaches the label", 2, 1, 1, {QStringLiteral("even")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        graphProbe = GraphProbe{};
        ProviderContainer container;
        QStringList heard;
        auto sub = container.listen(labelProvider, [&](const QString& label) { heard << label; });
        ASSERT_EQ(container.read(labelProvider), QStringLiteral("odd"));
        const int parityBefore = graphProbe.parityBuilds;
        const int labelBefore = graphProbe.labelBuilds;

        container.update(counterProvider, c.next);

        EXPECT_EQ(graphProbe.parityBuilds - parityBefore, c.parityBuilds);
        EXPECT_EQ(graphProbe.labelBuilds - labelBefore, c.labelBuilds);
        EXPECT_EQ(heard, c.heard);
    }
}

TEST_F(StateGraphTest, UnlistenedProvidersAreRebuiltOnlyWhenRead) {
    ProviderContainer container;
    EXPECT_EQ(container.read(labelProvider), QStringLiteral("odd"));
    container.update(counterProvider, 2);
    container.update(counterProvider, 4);
    EXPECT_EQ(graphProbe.parityBuilds, 1);
    EXPECT_EQ(container.read(labelProvider), QStringLiteral("even"));
    EXPECT_EQ(graphProbe.parityBuilds, 2);
    EXPECT_EQ(graphProbe.labelBuilds, 2);
}

TEST_F(StateGraphTest, ADiamondNeverSeesHalfAChange) {
    ProviderContainer container;
    auto sub = container.listen(sumProvider, [](int) {});
    container.update(counterProvider, 2);
    container.update(counterProvider, [](int n) { return n + 1; });
    // (1+1)+10, (2+1)+20, (3+1)+30: one build per change, never one side old and one new.
    EXPECT_EQ(graphProbe.sums, (QList<int>{12, 23, 34}));
}

TEST_F(StateGraphTest, ListenGivesPreviousAndNextAndMayFireImmediately) {
    ProviderContainer container;
    QStringList calls;
    auto record = [&](const std::optional<int>& previous, int next) {
        calls << (previous ? QString::number(*previous) : QStringLiteral("none")) + u"->" +
                     QString::number(next);
    };
    auto immediate = container.listen(counterProvider, record, FireImmediately);
    auto later =
        container.listen(counterProvider, [&](int next) { calls << QStringLiteral("later %1").arg(next); });
    container.update(counterProvider, 5);
    container.update(counterProvider, 5);
    later.close();
    container.update(counterProvider, 6);
    EXPECT_EQ(calls, (QStringList{"none->1", "1->5", "later 5", "5->6"}));
}

// An effect listens to the counter from its build, with previous and next values.
inline const EffectProvider counterLoggerEffect{
    "counterLoggerEffect", [](Ref& ref) {
        ref.listen(
            counterProvider,
            [](const std::optional<int>& previous, int next) {
                graphProbe.log << QStringLiteral("%1->%2").arg(previous.value_or(-1)).arg(next);
            },
            FireImmediately);
    }};

// An effect that watches: it runs again on each change although nobody listens to it.
inline const EffectProvider parityEffect{"parityEffect", [](Ref& ref) {
                                             graphProbe.log << (ref.watch(isEvenProvider)
                                                                    ? QStringLiteral("effect even")
                                                                    : QStringLiteral("effect odd"));
                                         }};

TEST_F(StateGraphTest, AnEffectSubscribesWhenCreatedAndFollowsWhatItWatches) {
    ProviderContainer container;
    container.read(counterLoggerEffect);
    container.read(parityEffect);
    container.update(counterProvider, 2);
    container.update(counterProvider, 4);
    EXPECT_EQ(graphProbe.log, (QStringList{"-1->1", "effect odd", "1->2", "effect even", "2->4"}));
}

TEST_F(StateGraphTest, ListenersAddedOrRemovedDuringANotificationAreSafe) {
    ProviderContainer container;
    QStringList calls;
    ProviderSubscription second;
    ProviderSubscription added;
    ProviderSubscription self;
    auto first = container.listen(counterProvider, [&](int n) {
        calls << QStringLiteral("first %1").arg(n);
        if (n == 2) {
            second.close();
            added =
                container.listen(counterProvider, [&](int m) { calls << QStringLiteral("added %1").arg(m); });
        }
    });
    second = container.listen(counterProvider, [&](int n) { calls << QStringLiteral("second %1").arg(n); });
    self = container.listen(counterProvider, [&](int n) {
        calls << QStringLiteral("self %1").arg(n);
        self.close();  // ends its own subscription from inside the call
    });
    container.update(counterProvider, 2);
    container.update(counterProvider, 3);
    EXPECT_EQ(calls, (QStringList{"first 2", "self 2", "first 3", "added 3"}));
}

// A listener that changes what it listens to, forever.
TEST_F(StateGraphTest, AListenerThatKeepsChangingItsSourceIsStoppedAndReported) {
    auto observer = std::make_shared<state_test::RecordingObserver>();
    ProviderContainer container({}, {observer});
    auto sub = container.listen(counterProvider, [&](int n) { container.update(counterProvider, n + 1); });
    container.update(counterProvider, 2);
    ASSERT_TRUE(observer->events.contains(QStringLiteral("fail counterProvider")));
    EXPECT_THROW(std::rethrow_exception(observer->lastError), ProviderCycleError);
}

// Errors of synchronous builders.
inline const Provider<int> checkedProvider{"checkedProvider", [](Ref& ref) {
                                               const int n = ref.watch(counterProvider);
                                               if (n < 0) {
                                                   throw std::runtime_error("negative");
                                               }
                                               return n;
                                           }};
inline const Provider<int> checkedPlusOneProvider{"checkedPlusOneProvider",
                                                  [](Ref& ref) { return ref.watch(checkedProvider) + 1; }};

TEST_F(StateGraphTest, AThrowingBuilderFailsItsReadersAndRecovers) {
    auto observer = std::make_shared<state_test::RecordingObserver>();
    ProviderContainer container({}, {observer});
    EXPECT_EQ(container.read(checkedPlusOneProvider), 2);
    container.update(counterProvider, -1);
    EXPECT_THROW(container.read(checkedPlusOneProvider), std::runtime_error);
    EXPECT_TRUE(observer->events.contains(QStringLiteral("fail checkedProvider")));
    EXPECT_TRUE(observer->events.contains(QStringLiteral("fail checkedPlusOneProvider")));
    container.update(counterProvider, 4);
    EXPECT_EQ(container.read(checkedPlusOneProvider), 5);
}

// Cycles: direct, through a third provider, and one that appears only after a change.
extern const Provider<int> cycleAProvider;
extern const Provider<int> cycleBProvider;
const Provider<int> cycleAProvider{"cycleAProvider", [](Ref& ref) { return ref.watch(cycleBProvider) + 1; }};
const Provider<int> cycleBProvider{"cycleBProvider", [](Ref& ref) { return ref.watch(cycleAProvider) + 1; }};
extern const Provider<int> selfProvider;
const Provider<int> selfProvider{"selfProvider", [](Ref& ref) { return ref.watch(selfProvider); }};
inline const StateProvider<bool> closeLoopProvider{"closeLoopProvider", [](Ref&) { return false; }};
extern const Provider<int> loopHeadProvider;
inline const Provider<int> loopTailProvider{
    "loopTailProvider",
    [](Ref& ref) { return ref.watch(closeLoopProvider) ? ref.watch(loopHeadProvider) : 0; }};
const Provider<int> loopHeadProvider{"loopHeadProvider",
                                     [](Ref& ref) { return ref.watch(loopTailProvider) + 1; }};

TEST_F(StateGraphTest, ADependencyCycleIsAnErrorNotAHang) {
    struct Case {
        const char* name;
        const Provider<int>* provider;
        std::function<void(Scope)> before;
        const char* chain;
    };
    const Case cases[] = {
        {"two providers", &cycleAProvider, {}, "cycleAProvider -> cycleBProvider -> cycleAProvider"},
        {"a provider and itself", &selfProvider, {}, "selfProvider"},
        {"a cycle closed by a change", &loopHeadProvider,
         [](Scope s) {
             EXPECT_EQ(s.read(loopHeadProvider), 1);
             s.update(closeLoopProvider, true);
         },
         "loopHeadProvider -> loopTailProvider -> loopHeadProvider"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto observer = std::make_shared<state_test::RecordingObserver>();
        ProviderContainer container({}, {observer});
        if (c.before) {
            c.before(container);
        }
        try {
            container.read(*c.provider);
            ADD_FAILURE() << "no error";
        } catch (const ProviderCycleError& error) {
            EXPECT_NE(std::string(error.what()).find(c.chain), std::string::npos) << error.what();
        }
        EXPECT_TRUE(observer->events.contains(QStringLiteral("fail ") + c.provider->name()));
        // Still an error on the next read, still no hang.
        EXPECT_THROW(container.read(*c.provider), ProviderCycleError);
    }
}

// Families keyed by a value.
inline const ProviderFamily<QString, int> greetingProvider{
    "greetingProvider",
    [](Ref& ref, const int& n) { return QStringLiteral("%1x%2").arg(n).arg(ref.watch(counterProvider)); }};
inline const ProviderFamily<QString, std::optional<QString>> tagProvider{
    "tagProvider", [](Ref&, const std::optional<QString>& tag) { return tag.value_or(QStringLiteral("-")); }};

TEST_F(StateGraphTest, AFamilyGivesOneProviderPerKey) {
    ProviderContainer container;
    EXPECT_EQ(&greetingProvider(1), &greetingProvider(1));
    EXPECT_NE(&greetingProvider(1), &greetingProvider(2));
    EXPECT_EQ(greetingProvider(2).name(), QStringLiteral("greetingProvider(2)"));
    EXPECT_EQ(tagProvider(std::nullopt).name(), QStringLiteral("tagProvider(null)"));
    EXPECT_EQ(container.read(greetingProvider(1)), QStringLiteral("1x1"));
    EXPECT_EQ(container.read(greetingProvider(2)), QStringLiteral("2x1"));
    container.update(counterProvider, 7);
    EXPECT_EQ(container.read(greetingProvider(2)), QStringLiteral("2x7"));
    EXPECT_EQ(container.read(tagProvider(QStringLiteral("vip"))), QStringLiteral("vip"));
    EXPECT_EQ(container.read(tagProvider(std::nullopt)), QStringLiteral("-"));
}

}  // namespace
}  // namespace tavik
