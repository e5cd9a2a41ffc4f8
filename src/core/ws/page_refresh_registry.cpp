/*
 * Keeps the pages' refresh callables by key and runs the matching ones in turn. A hash holds the
 * entries and a list holds their order; both change together, so each key is in both or in
 * neither. Ids tell successive registrations of one key apart, and PageRefreshRegistration uses
 * them to end only its own.
 */
#include "core/ws/page_refresh_registry.h"

#include "core/ws/ws_report.h"

namespace tavik {

PageRefreshRegistry::PageRefreshRegistry() : state_(std::make_shared<State>()) {}

PageRefreshHandle PageRefreshRegistry::registerPage(const QString& key, ChannelSet channels,
                                                    PageRefresh refresh) {
    const quint64 id = state_->nextId++;
    if (!state_->entries.contains(key)) {
        state_->order.append(key);
    }
    // The new id makes older handles stale: if "map" goes from id 1 to id 2, unregistering {"map",
    // 1} finds 2 and does nothing.
    state_->entries.insert(
        key, Entry{id, std::move(channels), std::make_shared<const PageRefresh>(std::move(refresh))});
    return PageRefreshHandle{key, id};
}

void PageRefreshRegistry::unregister(const PageRefreshHandle& handle) {
    const auto it = state_->entries.constFind(handle.key);
    if (it == state_->entries.cend() || it->id != handle.id) {
        return;
    }
    state_->entries.erase(it);
    state_->order.removeOne(handle.key);
}

QCoro::Task<> PageRefreshRegistry::refreshActivePages(ChannelSet channels) {
    // The pass owns a share of the state, so it can finish even if the registry is destroyed while
    // a refresh is suspended.
    return runPass(state_, std::move(channels));
}

QCoro::Task<> PageRefreshRegistry::runPass(std::shared_ptr<State> state, ChannelSet channels) {
    // A copy, since pages may register or leave during an await.
    const QStringList keys = state->order;
    for (const QString& key : keys) {
        // Looked up afresh on each turn, because an await may have changed the hash and
        // invalidated earlier iterators.
        const auto it = state->entries.constFind(key);
        if (it == state->entries.cend() || !it->channels.intersects(channels)) {
            continue;
        }
        // The callable stays alive even if the page unregisters while it runs.
        const std::shared_ptr<const PageRefresh> refresh = it->refresh;
        try {
            co_await (*refresh)();
        } catch (...) {
            reportWsError(QStringLiteral("PageRefreshRegistry: rafraichissement de la page ") + key +
                              QStringLiteral(" en echec"),
                          std::current_exception());
        }
    }
}

QStringList PageRefreshRegistry::keys() const {
    return state_->order;
}

ChannelSet PageRefreshRegistry::effectiveChannels(const AuthState& state) {
    const auto toSet = [](const QStringList& channels) {
        return ChannelSet(channels.cbegin(), channels.cend());
    };
    if (const auto* user = std::get_if<AuthStateAuthenticatedUser>(&state)) {
        return toSet(user->user.allowedChannels);
    }
    if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state)) {
        // Example: an operator with {A, B} on a terminal with {B, C} gets {A, B, C}.
        return toSet(op->user.allowedChannels).unite(toSet(op->device.allowedChannels));
    }
    return {};
}

PageRefreshRegistration::PageRefreshRegistration(const std::shared_ptr<PageRefreshRegistry>& registry,
                                                 const QString& key, ChannelSet channels, PageRefresh refresh)
    : registry_(registry), handle_(registry->registerPage(key, std::move(channels), std::move(refresh))) {}

PageRefreshRegistration::PageRefreshRegistration(PageRefreshRegistration&& other) noexcept
    : registry_(std::move(other.registry_)), handle_(std::exchange(other.handle_, {})) {}

PageRefreshRegistration& PageRefreshRegistration::operator=(PageRefreshRegistration&& other) noexcept {
    if (this != &other) {
        // When the same key is registered again, the right-hand side has already replaced the
        // entry. This reset then carries the old id and leaves the new entry alone.
        reset();
        registry_ = std::move(other.registry_);
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

void PageRefreshRegistration::reset() {
    // The weak pointer lets the registry go first; there is then nothing to unregister. Calling
    // this twice is harmless because the handle is cleared below.
    if (const auto registry = registry_.lock(); registry && handle_.id != 0) {
        registry->unregister(handle_);
    }
    registry_.reset();
    handle_ = {};
}

const Provider<std::shared_ptr<PageRefreshRegistry>> pageRefreshRegistryProvider{
    "pageRefreshRegistryProvider", [](Ref&) { return std::make_shared<PageRefreshRegistry>(); }};

}  // namespace tavik
