#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace tavik {

// Lets a caller cancel requests it started. Copies share one state: keep a copy, hand another to
// RequestOptions, and call cancel() when the screen no longer wants the answer. A cancelled
// request fails with UnknownException "Requête annulée." (never with a time-out) and is neither
// retried nor renewed. Cancelling is final: later requests carrying the token fail at once.
class CancelToken {
  public:
    CancelToken();

    void cancel() const;
    bool isCancelled() const;

    // `callback` runs once, when cancel() is first called (right away when already cancelled),
    // unless unsubscribe() was called with the returned id.
    int subscribe(std::function<void()> callback) const;
    void unsubscribe(int id) const;

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace tavik
