#pragma once

// Helpers of the live stores' handlers (dispatch, inbox, tables, reservations,
// click-and-collect). Each handler is created by its provider, the first time a screen watches it,
// and reaches its stores through that provider's Ref:
//
//   void registerTableStatusHandler(Ref& ref) {
//       registerLiveHandler<WsTableStatusHandler>(ref);
//   }
//
// The handler's `registerOn(WsHandlerRegistration&)` registers its operations, in order.

#include "core/ws/ws_dispatcher.h"

#include <functional>
#include <memory>

namespace tavik {

// A dispatcher handler whose work is done at once, on the frame's arrival, without waiting for
// anything. An exception thrown by `work` ends that frame's dispatch.
inline WsHandler makeSyncWsHandler(std::function<void(const WsFrame& frame)> work) {
    return makeWsHandler([work = std::move(work)](const WsFrame& frame) -> QCoro::Task<> {
        work(frame);
        co_return;
    });
}

// Creates a handler H from `ref` and registers it on the application's dispatcher. The
// registrations end with this build (the dispatcher replaced, or the container gone), since the
// handler cannot reach its stores without the build's Ref; a new dispatcher gets a new handler.
template <class H>
std::shared_ptr<H> registerLiveHandler(Ref& ref) {
    const std::shared_ptr<WsDispatcher> dispatcher = ref.watch(wsDispatcherProvider);
    auto handler = std::make_shared<H>(ref);
    auto registration = std::make_shared<WsHandlerRegistration>(dispatcher);
    handler->registerOn(*registration);
    ref.onDispose([registration, handler] { registration->clear(); });
    return handler;
}

}  // namespace tavik
