/*
 * Keeps the cancelled flag and the waiting callbacks in one State shared by the token's copies.
 * cancel() raises the flag, then takes the list and runs it; subscribe() reads the flag to choose
 * between running a callback and storing it.
 */
#include "core/api/cancel_token.h"

#include <utility>

namespace tavik {

struct CancelToken::State {
    bool cancelled = false;
    int nextId = 1;
    std::vector<std::pair<int, std::function<void()>>> callbacks;
};

CancelToken::CancelToken() : state_(std::make_shared<State>()) {}

void CancelToken::cancel() const {
    if (state_->cancelled) {
        return;
    }
    // Raised before the callbacks run: one that calls cancel() again returns at once, and one that
    // subscribes is run immediately.
    state_->cancelled = true;
    // A callback may subscribe or unsubscribe: run from a copy.
    const auto callbacks = std::exchange(state_->callbacks, {});
    for (const auto& [id, callback] : callbacks) {
        callback();
    }
}

bool CancelToken::isCancelled() const {
    return state_->cancelled;
}

int CancelToken::subscribe(std::function<void()> callback) const {
    const int id = state_->nextId++;
    if (state_->cancelled) {
        callback();
        return id;
    }
    state_->callbacks.emplace_back(id, std::move(callback));
    return id;
}

void CancelToken::unsubscribe(int id) const {
    std::erase_if(state_->callbacks, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace tavik
