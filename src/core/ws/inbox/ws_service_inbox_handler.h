#pragma once

// Keeps the waiters' inbox current: the three request events create (or replace) an item, the
// seven closing events remove it. Never fails on a frame's content.
//
// The service page registers it by watching wsServiceInboxHandlerProvider when it is built.

#include "core/utils/json.h"
#include "platform/state/state.h"

namespace tavik {

class WsHandlerRegistration;

class WsServiceInboxHandler {
  public:
    // `ref` reaches the inbox and the clock; it must outlive the handler.
    explicit WsServiceInboxHandler(Ref& ref) : ref_(ref) {}

    // Registers `handle` for the ten inbox events, in order.
    void registerOn(WsHandlerRegistration& registration);
    void handle(JsonView frame);

  private:
    Ref& ref_;
};

namespace detail {
void registerServiceInboxHandler(Ref& ref);
}  // namespace detail

extern const EffectProvider wsServiceInboxHandlerProvider;

}  // namespace tavik
