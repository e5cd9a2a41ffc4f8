#pragma once

// The last event of a live channel (tables, reservations), as the screens receive it. Each
// publication is numbered, so that two identical frames in a row still reach the listeners twice:
// every pushed event may mean something to reload.

#include "core/ws/live/ws_live_scope.h"
#include "platform/state/state.h"

#include <QtGlobal>

#include <optional>

namespace tavik {

template <class E>
struct WsLiveEvent {
    // None before the first event (and after the user or the restaurant changed).
    std::optional<E> event{};
    // 0 before the first event, then one more per publication.
    quint64 serial = 0;

    bool operator==(const WsLiveEvent&) const = default;
};

// Holds the last event; emptied when the user or the restaurant changes.
template <class E>
class WsLiveEventNotifier : public Notifier<WsLiveEvent<E>> {
  public:
    WsLiveEvent<E> build(Ref& ref) override {
        ref.watch(wsLiveScopeProvider);
        return {};
    }
    void publish(E event) { this->setState({std::move(event), this->state().serial + 1}); }
};

}  // namespace tavik
