// A listener that changes, from inside its notification, a value that the provider it listens to
// watches: the provider is built again and its next build runs (here, its next page request).

#include "state_test_helpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tavik {
namespace {

using state_test::drainEvents;
using state_test::Gate;

class PageNotifier : public Notifier<int> {
  public:
    int build(Ref&) override { return 3; }
    void setPage(int page) { setState(page); }
};

struct ReentrantProbe {
    std::vector<std::shared_ptr<Gate<int>>> requests;  // one per page request, opened by the test
    QList<int> pagesAsked;
};
ReentrantProbe reentrantProbe;

inline const NotifierProvider<PageNotifier> pageProvider{"pageProvider"};
// The page as the request sees it, through an intermediate value.
inline const Provider<int> pageQueryProvider{"pageQueryProvider",
                                             [](Ref& ref) { return ref.watch(pageProvider) * 10; }};

QCoro::Task<QString> askPage(int page) {
    reentrantProbe.pagesAsked.append(page);
    reentrantProbe.requests.push_back(std::make_shared<Gate<int>>());
    auto request = reentrantProbe.requests.back();
    const int total = co_await *request;
    co_return QStringLiteral("page %1 of %2").arg(page).arg(total);
}

// The screen on show, and whether it is the list's: a page built while the container refreshes.
inline const StateProvider<int> routeProvider{"routeProvider", [](Ref&) { return 0; }};
inline const Provider<bool> listRouteShownProvider{"listRouteShownProvider",
                                                   [](Ref& ref) { return ref.watch(routeProvider) == 1; }};

inline const FutureProvider<QString> directListProvider{
    "directListProvider", AutoDispose, [](Ref& ref) { return askPage(ref.watch(pageProvider)); }};
inline const FutureProvider<QString> queriedListProvider{
    "queriedListProvider", AutoDispose, [](Ref& ref) { return askPage(ref.watch(pageQueryProvider) / 10); }};

class ReentrantChangeTest : public ::testing::Test {
  protected:
    void SetUp() override { reentrantProbe = ReentrantProbe{}; }
    void TearDown() override { drainEvents(); }
};

// Answers the last request with `total` pages and lets the result arrive.
void answerLast(int total) {
    reentrantProbe.requests.back()->open(total);
    drainEvents();
}

TEST_F(ReentrantChangeTest, AChangeFromInsideANotificationSendsTheNextRequest) {
    enum class When { onData, onSubscribing, onLoading, onSubscribingDuringARefresh };
    const struct {
        const char* name;
        const FutureProvider<QString>* list;
        When when;
    } rows[] = {
        {"on data, the list watching the page", &directListProvider, When::onData},
        {"on data, the list watching a value derived from the page", &queriedListProvider, When::onData},
        {"when subscribing to a list already loaded", &directListProvider, When::onSubscribing},
        {"when subscribing, through a derived value", &queriedListProvider, When::onSubscribing},
        {"on the reload's loading state", &directListProvider, When::onLoading},
        {"on the reload's loading state, through a derived value", &queriedListProvider, When::onLoading},
        {"when a page built during a refresh subscribes", &directListProvider,
         When::onSubscribingDuringARefresh},
        {"when a page built during a refresh subscribes, through a derived value", &queriedListProvider,
         When::onSubscribingDuringARefresh},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        reentrantProbe = ReentrantProbe{};
        ProviderContainer container;
        const FutureProvider<QString>& list = *row.list;
        // Back onto the last page when the one shown is past the end (the sales pages' rule).
        const auto backOntoLastPage = [&container](const AsyncValue<QString>& value) {
            if (value.hasValue() && value.valueOrNull()->endsWith(QStringLiteral("of 2")) &&
                container.read(pageProvider) > 2) {
                container.notifier(pageProvider).setPage(2);
            }
        };
        ProviderSubscription subscription;
        ProviderSubscription route;
        if (row.when == When::onSubscribingDuringARefresh) {
            ProviderSubscription loading = container.listen(list, [](const AsyncValue<QString>&) {});
            answerLast(2);
            // The page is built from inside the route's notification, as the router does.
            route = container.listen(listRouteShownProvider, [&](bool shown) {
                if (shown) {
                    subscription = container.listen(list, backOntoLastPage, FireImmediately);
                }
            });
            container.update(routeProvider, 1);
            loading.close();
        } else if (row.when == When::onSubscribing) {
            ProviderSubscription loading = container.listen(list, [](const AsyncValue<QString>&) {});
            answerLast(2);
            subscription = container.listen(list, backOntoLastPage, FireImmediately);
            loading.close();
        } else if (row.when == When::onLoading) {
            subscription = container.listen(list, [&](const AsyncValue<QString>& value) {
                if (value.isLoading()) {
                    backOntoLastPage(value);
                }
            });
            answerLast(2);
            container.notifier(pageProvider).setPage(4);
            drainEvents();
        } else {
            subscription = container.listen(list, backOntoLastPage);
            answerLast(2);
        }
        drainEvents();
        ASSERT_FALSE(reentrantProbe.pagesAsked.isEmpty());
        EXPECT_EQ(reentrantProbe.pagesAsked.last(), 2) << reentrantProbe.pagesAsked.size();
        answerLast(2);
        EXPECT_EQ(container.read(list).valueOrNull().value_or(QString()), QStringLiteral("page 2 of 2"));
        EXPECT_EQ(container.read(pageProvider), 2);
    }
}

}  // namespace
}  // namespace tavik
