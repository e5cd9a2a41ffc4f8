#pragma once

// A handler that counts each pushed event it is registered for as operator activity, so that a
// shared terminal's operator stays signed in while a page that lives on events (kitchen, service)
// runs. It does nothing once the controller is gone, and never fails.
//
//   wsActivityHook_ = makeWsActivityHook(scope.read(sessionLivenessControllerProvider));
//   for (const QString& event : events) dispatcher->registerHandler(event, wsActivityHook_);

#include "core/ws/ws_dispatcher.h"

#include <memory>

namespace tavik {

class SessionLivenessController;

WsHandler makeWsActivityHook(const std::weak_ptr<SessionLivenessController>& liveness);

}  // namespace tavik
