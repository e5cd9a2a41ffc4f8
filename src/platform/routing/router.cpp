#include "platform/routing/router.h"

#include <QMetaObject>
#include <QScopeGuard>
#include <QSet>

#include <typeindex>

namespace tavik {

Q_LOGGING_CATEGORY(lcRouting, "tavik.routing")

namespace {

void collectIds(const std::vector<RouteScreen>& stack, QSet<quint64>& ids) {
    for (const RouteScreen& screen : stack) {
        ids.insert(screen.id);
        collectIds(screen.stack, ids);
    }
}

// Every page (or error page) in the order it was shown: the base screen, then the pushed ones.
void collectPages(const std::vector<RouteScreen>& stack, std::vector<const RouteScreen*>& pages) {
    for (const RouteScreen& screen : stack) {
        if (screen.isShell()) {
            collectPages(screen.stack, pages);
        } else {
            pages.push_back(&screen);
        }
    }
}

const RouteScreen* findIn(const std::vector<RouteScreen>& stack, quint64 id) {
    for (const RouteScreen& screen : stack) {
        if (screen.id == id) {
            return &screen;
        }
        if (const RouteScreen* found = findIn(screen.stack, id)) {
            return found;
        }
    }
    return nullptr;
}

void collectResults(const std::vector<RouteScreen>& stack, std::vector<OneShot<std::any>>& results) {
    for (const RouteScreen& screen : stack) {
        if (screen.result) {
            results.push_back(*screen.result);
        }
        collectResults(screen.stack, results);
    }
}

// Removes the screen pushed last: the top of the deepest stack along the shown screens that holds
// more than its base. Returns its id, or 0 when every stack holds its base only.
quint64 popFrom(std::vector<RouteScreen>& root) {
    std::vector<RouteScreen>* target = nullptr;
    std::vector<RouteScreen>* stack = &root;
    while (!stack->empty()) {
        if (stack->size() > 1) {
            target = stack;
        }
        RouteScreen& top = stack->back();
        if (!top.isShell()) {
            break;
        }
        stack = &top.stack;
    }
    if (target == nullptr) {
        return 0;
    }
    const quint64 id = target->back().id;
    target->pop_back();
    return id;
}

// The place a screen ends at: its location, or the error and the location it was asked for.
QString outcome(const std::optional<RoutingError>& error, const QString& location) {
    return error ? QStringLiteral("error:%1:%2").arg(int(error->kind)).arg(error->location) : location;
}

}  // namespace

// The right to change the screens, held by one navigation at a time. A navigation that cannot
// take it waits in line and is resumed when it is handed on.
class Router::TurnAwaiter {
  public:
    explicit TurnAwaiter(Router* router) : router_(router) {}

    bool await_ready() noexcept {
        if (router_->turnHeld_ || router_->busy() || !router_->turnWaiters_.empty()) {
            return false;
        }
        router_->turnHeld_ = true;
        ++router_->turnToken_;
        return true;
    }
    void await_suspend(std::coroutine_handle<> waiter) { router_->turnWaiters_.push_back(waiter); }
    quint64 await_resume() const noexcept { return router_->turnToken_; }

  private:
    Router* router_;
};

Router::Router(RouteTable table, QObject* parent) : QObject(parent), table_(std::move(table)) {}

Router::~Router() {
    close();
}

void Router::close() {
    destroying_ = true;
    const auto waiters = std::exchange(turnWaiters_, {});
    for (const auto waiter : waiters) {
        waiter.resume();
    }
    std::vector<OneShot<std::any>> results;
    collectResults(root_, results);
    for (const auto& result : results) {
        result.resolve({});
    }
}

void Router::setRedirect(Redirect redirect) {
    redirect_ = std::move(redirect);
}

QCoro::Task<bool> Router::go(QString location, std::any extra) {
    // Arguments are never built inside a co_await expression: GCC 12 may destroy such
    // temporaries twice. The task is named first, then awaited.
    auto navigation = navigate({Op::Go, std::move(location), std::move(extra), {}, {}, {}});
    co_return co_await navigation;
}

QCoro::Task<bool> Router::goNamed(QString name, PathParams params, QueryItems query, std::any extra) {
    auto navigation = navigate(named(Op::Go, name, params, query, std::move(extra)));
    co_return co_await navigation;
}

QCoro::Task<std::any> Router::push(QString location, std::any extra) {
    auto pushing =
        pushAndWait({Op::Push, std::move(location), std::move(extra), {}, OneShot<std::any>(), {}});
    co_return co_await pushing;
}

QCoro::Task<std::any> Router::pushNamed(QString name, PathParams params, QueryItems query, std::any extra) {
    auto pushing = pushAndWait(named(Op::Push, name, params, query, std::move(extra)));
    co_return co_await pushing;
}

QCoro::Task<std::any> Router::pushAndWait(Request request) {
    const auto pending = request.pending;
    auto navigation = navigate(std::move(request));
    const bool shown = co_await navigation;
    if (!shown) {
        co_return std::any();
    }
    co_return co_await *pending;
}

Router::Request Router::named(Op op, const QString& name, const PathParams& params, const QueryItems& query,
                              std::any extra) const {
    Request request{op, {}, std::move(extra), {}, {}, {}};
    if (op == Op::Push) {
        request.pending = OneShot<std::any>();
    }
    try {
        request.location = table_.locationFor(name, params, query);
    } catch (const RoutingException& e) {
        request.error = e.error();
    }
    return request;
}

QCoro::Task<bool> Router::replace(QString location, std::any extra) {
    auto navigation =
        navigate({Op::Replace, std::move(location), std::move(extra), {}, OneShot<std::any>(), {}});
    co_return co_await navigation;
}

QCoro::Task<bool> Router::pop(std::any result) {
    auto navigation = navigate({Op::Pop, {}, {}, {}, {}, std::move(result)});
    co_return co_await navigation;
}

bool Router::canPop() const {
    const std::vector<RouteScreen>* stack = &root_;
    while (!stack->empty()) {
        if (stack->size() > 1) {
            return true;
        }
        if (!stack->back().isShell()) {
            break;
        }
        stack = &stack->back().stack;
    }
    return false;
}

QCoro::Task<bool> Router::navigate(Request request) {
    if (destroying_) {
        co_return false;
    }
    QPointer<Router> self(this);
    TurnAwaiter turn(this);
    const quint64 token = co_await turn;
    if (!self || destroying_) {
        co_return false;
    }
    std::optional<Plan> plan = makePlan(request);
    bool allowed = plan.has_value();
    if (allowed && !plan->leaving.empty()) {
        const quint64 epoch = epoch_;
        auto asking = askLeaveGuards(plan->leaving, request.op == Op::Pop);
        allowed = co_await asking;
        // A refresh or a restore may have changed the screens meanwhile: this plan is stale.
        allowed = allowed && self && !destroying_ && epoch == epoch_;
    }
    if (!self) {
        co_return false;
    }
    if (allowed) {
        lastChangeReplaced_ = request.op == Op::Replace;
        apply(*plan, false);
        lastChangeReplaced_ = false;
    }
    releaseTurn(token);
    if (allowed) {
        deliver(std::move(plan->results));
    }
    co_return allowed;
}

QCoro::Task<bool> Router::askLeaveGuards(std::vector<quint64> screens, bool back) {
    QPointer<Router> self(this);
    for (const quint64 id : screens) {
        const auto found = guards_.find(id);
        if (found == guards_.end()) {
            continue;
        }
        const std::vector<GuardEntry> entries = found->second;  // a guard may change the list
        for (const GuardEntry& entry : entries) {
            if (!entry.owner || (entry.scope == LeaveGuardScope::backOnly && !back)) {
                continue;
            }
            bool leave = false;
            try {
                auto asking = entry.guard();
                leave = co_await asking;
            } catch (const std::exception& e) {
                // Staying loses nothing; leaving could lose what the page holds.
                qCWarning(lcRouting) << "a leave guard failed, the screen stays:" << e.what();
            }
            if (!self || !leave) {
                co_return false;
            }
        }
    }
    co_return true;
}

std::optional<Router::Plan> Router::makePlan(const Request& request) {
    if (request.op == Op::Pop) {
        std::vector<RouteScreen> root = root_;
        const quint64 popped = popFrom(root);
        if (popped == 0) {
            qCWarning(lcRouting) << "pop with nothing to pop on" << location();
            return std::nullopt;
        }
        return diff(std::move(root), popped, request.popResult);
    }
    RouteState asked;
    asked.location = request.location;
    asked.extra = request.extra;
    asked.router = this;
    const Resolution resolution =
        request.error ? failed(*request.error, asked) : resolveLocation(request.location, request.extra);
    if (request.op == Op::Go) {
        return diff(goTree(resolution));
    }
    std::vector<RouteScreen> root = root_;
    quint64 replaced = 0;
    if (request.op == Op::Replace) {
        replaced = popFrom(root);
        if (replaced == 0) {
            return diff(goTree(resolution));  // only the base screen: replacing it is going
        }
    }
    pushInto(root, resolution, request.pending);
    return diff(std::move(root), replaced);
}

Resolution Router::resolve(const QString& location, const std::any& extra) {
    Resolution resolution = resolveLocation(location, extra);
    handOnTurn();  // a redirect may have asked for a navigation
    return resolution;
}

Resolution Router::resolveLocation(const QString& asked, const std::any& extra) {
    ++resolving_;
    const auto done = qScopeGuard([this] { --resolving_; });
    QStringList chain{asked};
    QString location = asked;
    for (int redirects = 0;;) {
        RouteState state;
        state.location = location;
        state.matchedLocation = location.section(u'?', 0, 0);
        state.extra = extra;
        state.router = this;
        const std::optional<ParsedLocation> parsed = parseLocation(location);
        if (!parsed) {
            Resolution r =
                failed({RoutingError::Kind::InvalidLocation, location,
                        QStringLiteral("« %1 » n'est pas une adresse de l'application.").arg(location)},
                       state);
            r.chain = chain;
            return r;
        }
        state.location = parsed->location();
        state.matchedLocation = parsed->path;
        state.query = parsed->query;
        std::optional<RouteMatch> match = table_.match(parsed->segments);
        if (match) {
            state.name = match->entry->name();
            state.pattern = match->entry->pattern().text();
            state.pathParams = match->params;
        }

        // The global redirect first, then the entries' own, outermost shell first.
        std::optional<QString> target;
        try {
            if (redirect_) {
                target = redirect_(state);
            }
            if (!target && match) {
                for (const RouteEntry* shell : match->shells) {
                    if (shell->ownRedirect() && (target = shell->ownRedirect()(state))) {
                        break;
                    }
                }
                if (!target && match->entry->ownRedirect()) {
                    target = match->entry->ownRedirect()(state);
                }
            }
        } catch (const std::exception& e) {
            qCWarning(lcRouting) << "redirect failed for" << state.location << ":" << e.what();
            Resolution r = failed({RoutingError::Kind::RedirectFailed, state.location,
                                   QStringLiteral("La redirection de « %1 » a échoué.").arg(state.location)},
                                  state);
            r.chain = chain;
            return r;
        }
        const auto targetParsed = target ? parseLocation(*target) : std::nullopt;
        // A redirect to where the navigation already is lets it through.
        if (target && !(targetParsed && targetParsed->location() == state.location)) {
            if (redirects == kRedirectLimit) {
                chain.append(*target);
                Resolution r =
                    failed({RoutingError::Kind::TooManyRedirects, asked,
                            QStringLiteral("La navigation vers « %1 » a été redirigée plus de %2 fois : %3.")
                                .arg(asked)
                                .arg(kRedirectLimit)
                                .arg(chain.join(QStringLiteral(" → ")))},
                           state);
                r.chain = chain;
                return r;
            }
            ++redirects;
            location = *target;
            chain.append(location);
            continue;
        }

        Resolution r;
        r.chain = chain;
        if (!match) {
            r = failed({RoutingError::Kind::NotFound, state.location,
                        QStringLiteral("Aucune page ne correspond à « %1 ».").arg(state.location)},
                       state);
        } else if (!match->entry->pageBuilder()) {
            r = failed({RoutingError::Kind::NoPage, state.location,
                        QStringLiteral("« %1 » n'a pas de page à montrer.").arg(state.location)},
                       state);
        } else if (const auto& type = match->entry->extraType();
                   type && extra.has_value() && std::type_index(extra.type()) != *type) {
            r = failed({RoutingError::Kind::UnexpectedExtra, state.location,
                        QStringLiteral("La page « %1 » a reçu un objet de navigation d'un type inattendu.")
                            .arg(state.name)},
                       state);
        } else {
            r.state = std::move(state);
            r.match = std::move(match);
        }
        r.chain = chain;
        return r;
    }
}

Resolution Router::failed(RoutingError error, RouteState state) const {
    qCDebug(lcRouting) << error.title() << "-" << error.detail;
    Resolution r;
    // The error page stands at the location to try again: a refresh or a restore starts there.
    state.location = error.location;
    state.matchedLocation = error.location.section(u'?', 0, 0);
    state.name.clear();
    state.pattern.clear();
    state.pathParams.clear();
    r.state = std::move(state);
    r.error = std::move(error);
    return r;
}

RouteScreen Router::newScreen(const RouteEntry* entry, const RouteState& state) {
    RouteScreen screen;
    screen.id = nextId_++;
    screen.entry = entry;
    screen.state = state;
    screen.state.screenId = screen.id;
    screen.state.router = this;
    return screen;
}

RouteScreen Router::errorScreen(const Resolution& resolution) {
    RouteScreen screen = newScreen(nullptr, resolution.state);
    screen.error = resolution.error;
    return screen;
}

RouteScreen Router::chainFrom(const Resolution& resolution, std::size_t firstShell) {
    const auto& shells = resolution.match->shells;
    RouteScreen screen = newScreen(resolution.match->entry, resolution.state);
    for (std::size_t k = shells.size(); k-- > firstShell;) {
        RouteScreen shell = newScreen(shells[k], resolution.state);
        shell.stack.push_back(std::move(screen));
        screen = std::move(shell);
    }
    return screen;
}

std::vector<RouteScreen> Router::goTree(const Resolution& resolution) {
    std::vector<RouteScreen> tree;
    if (resolution.error) {
        tree.push_back(errorScreen(resolution));
        return tree;
    }
    // The shells of the base screen that the new location shares stay, with their frames.
    std::vector<RouteScreen>* into = &tree;
    const std::vector<RouteScreen>* old = &root_;
    std::size_t kept = 0;
    for (const RouteEntry* shell : resolution.match->shells) {
        if (old == nullptr || old->empty() || old->front().entry != shell) {
            break;
        }
        RouteScreen screen;
        screen.id = old->front().id;
        screen.entry = shell;
        screen.state = old->front().state;
        into->push_back(std::move(screen));
        into = &into->back().stack;
        old = &old->front().stack;
        ++kept;
    }
    // The base page itself stays when it is asked again as it is: going to the location shown
    // (a menu entry clicked twice) keeps what the page holds. A page given an extra object is built
    // anew, since the object cannot be compared.
    const RouteScreen* base = old != nullptr && !old->empty() ? &old->front() : nullptr;
    if (kept == resolution.match->shells.size() && base != nullptr && !base->error &&
        base->entry == resolution.match->entry && base->state.location == resolution.state.location &&
        !base->state.extra.has_value() && !resolution.state.extra.has_value()) {
        RouteScreen page = *base;
        page.stack.clear();
        into->push_back(std::move(page));
        return tree;
    }
    into->push_back(chainFrom(resolution, kept));
    return tree;
}

void Router::pushInto(std::vector<RouteScreen>& root, const Resolution& resolution,
                      std::optional<OneShot<std::any>> pending) {
    std::vector<RouteScreen>* stack = &root;
    RouteScreen screen;
    if (resolution.error) {
        screen = errorScreen(resolution);
    } else {
        const auto& shells = resolution.match->shells;
        std::size_t shared = 0;
        while (shared < shells.size() && !stack->empty() && stack->back().entry == shells[shared]) {
            stack = &stack->back().stack;
            ++shared;
        }
        screen = chainFrom(resolution, shared);
    }
    screen.pushed = true;
    screen.result = std::move(pending);
    stack->push_back(std::move(screen));
}

Router::Plan Router::diff(std::vector<RouteScreen> root, quint64 popped, std::any popResult) const {
    Plan plan;
    plan.root = std::move(root);
    QSet<quint64> kept;
    collectIds(plan.root, kept);
    // Walked from the top of each stack down, inner screens before their shell.
    const std::function<void(const std::vector<RouteScreen>&)> walk =
        [&](const std::vector<RouteScreen>& stack) {
            for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
                walk(it->stack);
                if (kept.contains(it->id)) {
                    continue;
                }
                plan.leaving.push_back(it->id);
                if (it->result) {
                    plan.results.emplace_back(*it->result, it->id == popped ? popResult : std::any());
                }
            }
        };
    walk(root_);
    return plan;
}

void Router::apply(Plan& plan, bool forced) {
    if (forced && turnHeld_) {
        // The navigation holding the turn waits on a leave guard; its plan no longer applies.
        turnHeld_ = false;
        ++turnToken_;
    }
    ++epoch_;
    const QString before = location();
    root_ = std::move(plan.root);
    for (const quint64 id : plan.leaving) {
        guards_.erase(id);
    }
    {
        applying_ = true;
        const auto done = qScopeGuard([this] { applying_ = false; });
        Q_EMIT screensChanged();
    }
    const QString after = location();
    if (after != before) {
        Q_EMIT locationChanged(after);
    }
}

void Router::applyForced(Plan plan) {
    apply(plan, true);
    handOnTurn();
    deliver(std::move(plan.results));
}

void Router::deliver(std::vector<std::pair<OneShot<std::any>, std::any>> results) {
    for (auto& [pending, value] : results) {
        pending.resolve(std::move(value));
    }
}

void Router::refresh() {
    if (destroying_ || root_.empty()) {
        return;
    }
    if (busy()) {
        QMetaObject::invokeMethod(this, &Router::refresh, Qt::QueuedConnection);
        return;
    }
    std::vector<const RouteScreen*> pages;
    collectPages(root_, pages);
    std::vector<std::tuple<QString, std::any, QString, const RouteEntry*>> shown;
    for (const RouteScreen* page : pages) {
        if (page->error && page->error->kind == RoutingError::Kind::UnknownName) {
            continue;  // a name the table lacks stays lacking, whatever the state
        }
        shown.emplace_back(page->state.location, page->state.extra,
                           outcome(page->error, page->state.location), page->entry);
    }
    for (const auto& [location, extra, was, entry] : shown) {
        const Resolution resolution = resolveLocation(location, extra);
        const QString now = outcome(resolution.error, resolution.state.location);
        if (now != was || (resolution.match && resolution.match->entry != entry)) {
            applyForced(diff(goTree(resolution)));
            return;
        }
    }
    handOnTurn();
}

NavigationState Router::navigationState() const {
    NavigationState state;
    state.location = location();
    std::vector<const RouteScreen*> pages;
    collectPages(root_, pages);
    for (const RouteScreen* page : pages) {
        state.screens.append(
            {page->state.location, page->state.extra, page->error ? page->error->detail : QString()});
    }
    return state;
}

void Router::restore(const NavigationState& saved) {
    if (destroying_ || saved.isEmpty()) {
        return;
    }
    if (busy()) {
        QMetaObject::invokeMethod(
            this, [this, saved] { restore(saved); }, Qt::QueuedConnection);
        return;
    }
    const SavedScreen& base = saved.screens.first();
    const Resolution resolution = resolveLocation(base.location, base.extra);
    std::vector<RouteScreen> root = goTree(resolution);
    // Screens are put back while each one is still shown where it was: the first one that is sent
    // elsewhere (the state changed since it was saved) ends the restoration, so a screen never
    // comes back on top of another base than its own.
    bool asSaved = !resolution.error && resolution.chain.size() == 1;
    for (qsizetype i = 1; asSaved && i < saved.screens.size(); ++i) {
        const SavedScreen& screen = saved.screens[i];
        const Resolution pushed = resolveLocation(screen.location, screen.extra);
        asSaved = !pushed.error && pushed.chain.size() == 1;
        if (asSaved) {
            pushInto(root, pushed, OneShot<std::any>());
        }
    }
    applyForced(diff(std::move(root)));
}

const RouteScreen* Router::currentScreen() const {
    const std::vector<RouteScreen>* stack = &root_;
    const RouteScreen* screen = nullptr;
    while (!stack->empty()) {
        screen = &stack->back();
        if (!screen->isShell()) {
            break;
        }
        stack = &screen->stack;
    }
    return screen;
}

QString Router::location() const {
    const RouteScreen* screen = currentScreen();
    return screen ? screen->state.location : QString();
}

const RouteState* Router::currentState() const {
    const RouteScreen* screen = currentScreen();
    return screen ? &screen->state : nullptr;
}

const RouteScreen* Router::findScreen(quint64 id) const {
    return findIn(root_, id);
}

void Router::setLeaveGuard(const RouteState& screen, QObject* owner, LeaveGuard guard,
                           LeaveGuardScope scope) {
    if (owner == nullptr || findScreen(screen.screenId) == nullptr) {
        qCWarning(lcRouting) << "leave guard ignored: no such screen or no owner for" << screen.location;
        return;
    }
    auto& entries = guards_[screen.screenId];
    std::erase_if(entries, [owner](const GuardEntry& entry) { return entry.owner == owner || !entry.owner; });
    if (guard) {
        entries.push_back({owner, std::move(guard), scope});
    }
}

void Router::releaseTurn(quint64 token) {
    if (!turnHeld_ || token != turnToken_) {
        return;  // taken back by a refresh or a restore
    }
    turnHeld_ = false;
    handOnTurn();
}

void Router::handOnTurn() {
    if (turnHeld_ || busy() || destroying_ || turnWaiters_.empty()) {
        return;
    }
    const auto waiter = turnWaiters_.front();
    turnWaiters_.pop_front();
    turnHeld_ = true;
    ++turnToken_;
    waiter.resume();
}

}  // namespace tavik
