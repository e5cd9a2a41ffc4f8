#pragma once

// QCoro comes first: moc reads headers as C++17 and fails on <coroutine> unless QCoro's guards
// are already in place.
#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>

#include "platform/async/one_shot.h"
#include "platform/routing/navigation_state.h"
#include "platform/routing/route_state.h"
#include "platform/routing/route_table.h"
#include "platform/routing/routing_error.h"

#include <any>
#include <coroutine>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tavik {

Q_DECLARE_LOGGING_CATEGORY(lcRouting)

// A screen the router shows: a page, a shell's frame with its own stack of screens, or the error
// page. The id follows the screen while it stays; a kept shell keeps its id and frame.
struct RouteScreen {
    quint64 id = 0;
    const RouteEntry* entry = nullptr;  // null for the error page
    RouteState state;                   // for a shell, the state it was built with
    std::optional<RoutingError> error;
    bool pushed = false;                      // pushed on top of the stack it sits in
    std::vector<RouteScreen> stack;           // a shell's screens, bottom first
    std::optional<OneShot<std::any>> result;  // a pushed screen's answer, once it goes

    bool isShell() const { return entry != nullptr && entry->isShell(); }
};

// Where a location ends once the redirects have run.
struct Resolution {
    RouteState state;                   // the final location's state
    std::optional<RouteMatch> match;    // set when a page is to be shown
    std::optional<RoutingError> error;  // set when the error page is
    QStringList chain;                  // the locations visited, the one asked first
};

// Asked before a screen is left; answering false cancels the navigation.
using LeaveGuard = std::function<QCoro::Task<bool>()>;
// Which ways of leaving a screen its guard is asked about: every one, or only going back (a pop
// of the screen); a change of location made by code then leaves without asking.
enum class LeaveGuardScope { everyLeave, backOnly };

// The application's navigation: the route table, the global redirect, the stack of screens
// (shells keep stacks of their own), the pushed screens' results and the leave guards. It holds
// no widget: RouterView shows what it holds.
//
// Navigations run one after the other: one asked while another waits for a leave guard starts
// when that one ends. refresh() and restore() follow the application's state and are never held
// back by a leave guard: they apply at once, and a navigation still waiting on a guard is dropped.
class Router : public QObject {
    Q_OBJECT

  public:
    static constexpr int kRedirectLimit = 5;

    explicit Router(RouteTable table, QObject* parent = nullptr);
    // Closes the router.
    ~Router() override;

    // The application is going: whoever waits on this router (a navigation's turn, the result of
    // a pushed screen) is released with nothing, while the router still stands, and any later
    // navigation is refused. Its owner calls it before what those waits hold it with goes.
    void close();

    const RouteTable& table() const { return table_; }

    // The redirect run first for every location, matched or not.
    void setRedirect(Redirect redirect);

    // Replaces every screen by the location's. The shell frames common to both stay, and so does the
    // base page when the same location is asked again without an extra object. True once shown (the
    // error page included); false when a leave guard refused or another navigation took over.
    QCoro::Task<bool> go(QString location, std::any extra = {});
    QCoro::Task<bool> goNamed(QString name, PathParams params = {}, QueryItems query = {},
                              std::any extra = {});

    // Shows the location on top of the current screen: inside the deepest shell shown that also
    // holds the location's entry, otherwise on top of everything. Completes with what pop() is
    // given when that screen is popped; with nothing when it goes otherwise or is not shown.
    QCoro::Task<std::any> push(QString location, std::any extra = {});
    QCoro::Task<std::any> pushNamed(QString name, PathParams params = {}, QueryItems query = {},
                                    std::any extra = {});
    // push() whose result must be a T: another kind is logged and read as nothing.
    template <typename T>
    QCoro::Task<std::optional<T>> pushFor(QString location, std::any extra = {});

    // Puts the location in place of the screen on top, which answers nothing and leaves the
    // history; with nothing pushed, the same as go().
    QCoro::Task<bool> replace(QString location, std::any extra = {});

    // Removes the screen pushed last and gives it the result. False when there is nothing to pop or
    // a leave guard refused.
    QCoro::Task<bool> pop(std::any result = {});
    bool canPop() const;

    // Runs the redirects again for every screen shown, base first; the first one sent elsewhere
    // makes the router go there. Nothing changes when none is.
    void refresh();

    NavigationState navigationState() const;
    // Shows a saved navigation again: goes to its base location, then pushes the others in order,
    // each through the redirects, as long as each stays where it was saved (the first one sent
    // elsewhere ends the restoration). Leave guards are not asked.
    void restore(const NavigationState& state);

    // Redirects and matching, without navigating.
    Resolution resolve(const QString& location, const std::any& extra = {});

    // The location on top; empty before the first navigation.
    QString location() const;
    // The screen on top (a page or the error page), or null.
    const RouteScreen* currentScreen() const;
    const RouteState* currentState() const;
    const std::vector<RouteScreen>& screens() const { return root_; }
    // For a slot of locationChanged: whether that change replaced the screen shown (replace())
    // rather than went or pushed, so that a browser's history takes the new address in place of
    // the former one.
    bool lastChangeReplaced() const { return lastChangeReplaced_; }

    // Asks guard before the screen built from that state is left, while owner lives. One guard per
    // owner and screen; a null guard removes it.
    void setLeaveGuard(const RouteState& screen, QObject* owner, LeaveGuard guard,
                       LeaveGuardScope scope = LeaveGuardScope::everyLeave);

  Q_SIGNALS:
    // The screens changed: a view brings its widgets in line.
    void screensChanged();
    void locationChanged(const QString& location);

  private:
    enum class Op { Go, Push, Replace, Pop };
    struct Request {
        Op op = Op::Go;
        QString location;
        std::any extra;
        std::optional<RoutingError> error;  // shown instead of resolving the location
        std::optional<OneShot<std::any>> pending;
        std::any popResult;
    };
    struct Plan {
        std::vector<RouteScreen> root;
        std::vector<quint64> leaving;  // screens that go, the top-most first
        std::vector<std::pair<OneShot<std::any>, std::any>> results;
    };
    struct GuardEntry {
        QPointer<QObject> owner;
        LeaveGuard guard;
        LeaveGuardScope scope = LeaveGuardScope::everyLeave;
    };
    class TurnAwaiter;

    Request named(Op op, const QString& name, const PathParams& params, const QueryItems& query,
                  std::any extra) const;
    QCoro::Task<bool> navigate(Request request);
    QCoro::Task<std::any> pushAndWait(Request request);
    QCoro::Task<bool> askLeaveGuards(std::vector<quint64> screens, bool back);
    std::optional<Plan> makePlan(const Request& request);
    Resolution resolveLocation(const QString& location, const std::any& extra);
    Resolution failed(RoutingError error, RouteState state) const;
    RouteScreen newScreen(const RouteEntry* entry, const RouteState& state);
    RouteScreen errorScreen(const Resolution& resolution);
    RouteScreen chainFrom(const Resolution& resolution, std::size_t firstShell);
    std::vector<RouteScreen> goTree(const Resolution& resolution);
    void pushInto(std::vector<RouteScreen>& root, const Resolution& resolution,
                  std::optional<OneShot<std::any>> pending);
    Plan diff(std::vector<RouteScreen> root, quint64 popped = 0, std::any popResult = {}) const;
    void apply(Plan& plan, bool forced);
    void applyForced(Plan plan);
    static void deliver(std::vector<std::pair<OneShot<std::any>, std::any>> results);
    const RouteScreen* findScreen(quint64 id) const;
    bool busy() const { return resolving_ > 0 || applying_; }
    void releaseTurn(quint64 token);
    void handOnTurn();

    RouteTable table_;
    Redirect redirect_;
    std::vector<RouteScreen> root_;
    std::unordered_map<quint64, std::vector<GuardEntry>> guards_;
    quint64 nextId_ = 1;
    quint64 epoch_ = 0;  // counts applied changes
    bool turnHeld_ = false;
    quint64 turnToken_ = 0;
    std::deque<std::coroutine_handle<>> turnWaiters_;
    int resolving_ = 0;
    bool applying_ = false;
    bool destroying_ = false;
    bool lastChangeReplaced_ = false;
};

template <typename T>
QCoro::Task<std::optional<T>> Router::pushFor(QString location, std::any extra) {
    auto pushing = push(location, std::move(extra));
    const std::any result = co_await pushing;
    if (const T* value = std::any_cast<T>(&result)) {
        co_return *value;
    }
    if (result.has_value()) {
        qCWarning(lcRouting) << "the screen at" << location << "answered with an unexpected kind of result";
    }
    co_return std::nullopt;
}

}  // namespace tavik
