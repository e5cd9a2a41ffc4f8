#pragma once

#include "core/ws/ws_pool.h"
#include "platform/state/notifier.h"

#include <functional>
#include <memory>

namespace tavik {

// The published status of one pool's socket; only that pool's client writes it.
class WsConnectionStatusNotifier : public Notifier<WsConnectionStatus> {
  public:
    WsConnectionStatus build(Ref&) override { return WsConnectionStatus::disconnected; }
    void set(WsConnectionStatus status) { setState(status); }

    // A setter that outlives nothing: once this notifier is gone, it does nothing.
    std::function<void(WsConnectionStatus)> publisher() {
        std::weak_ptr<WsConnectionStatusNotifier> weak =
            std::static_pointer_cast<WsConnectionStatusNotifier>(retain());
        return [weak](WsConnectionStatus status) {
            if (const auto self = weak.lock()) {
                self->set(status);
            }
        };
    }
};

// The user pool's status (restaurant staff and terminals).
extern const NotifierProvider<WsConnectionStatusNotifier> wsConnectionStateProvider;
// The staff pool's status (the publisher's back office).
extern const NotifierProvider<WsConnectionStatusNotifier> wsStaffConnectionStateProvider;

}  // namespace tavik
