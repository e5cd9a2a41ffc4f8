#include "core/ws/ws_activity_hook.h"

#include "core/auth/session_liveness_controller.h"

namespace tavik {

WsHandler makeWsActivityHook(const std::weak_ptr<SessionLivenessController>& liveness) {
    // The frame is not read: its arrival is the activity.
    return makeWsHandler([liveness](const WsFrame&) -> QCoro::Task<> {
        if (const auto controller = liveness.lock()) {
            controller->bumpActivity();
        }
        co_return;
    });
}

}  // namespace tavik
