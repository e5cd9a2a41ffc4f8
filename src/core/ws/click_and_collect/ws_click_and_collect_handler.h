#pragma once

// The click-and-collect dashboard reloads from the server rather than merging pushed events; this
// counter tells it when: one more for each "click_and_collect_order_created",
// "server_dispatch_and_eta" and "commande_lines_served_patch" frame.
//
//   ref.watch(wsClickAndCollectHandlerProvider);  // registers the handler
//   scope.listen(wsClickAndCollectLiveProvider, this, [this](qint64) { reloadWhenQuiet(); });

#include "core/utils/json.h"
#include "platform/state/state.h"

#include <QStringList>

namespace tavik {

class WsHandlerRegistration;

// Frames handled since the provider was first read; back to 0 when the user or the restaurant
// changes (which also tells the dashboard to reload).
class WsClickAndCollectLiveNotifier : public Notifier<qint64> {
  public:
    qint64 build(Ref& ref) override;
    // One more; the new value.
    qint64 bump();
};

extern const NotifierProvider<WsClickAndCollectLiveNotifier> wsClickAndCollectLiveProvider;

class WsClickAndCollectHandler {
  public:
    // `ref` reaches the counter; it must outlive the handler.
    explicit WsClickAndCollectHandler(Ref& ref) : ref_(ref) {}

    // The three events, in the order they are registered.
    static const QStringList& events();
    void registerOn(WsHandlerRegistration& registration);
    // One of the events arrived (the frame's content is not read).
    void handle();

  private:
    Ref& ref_;
};

namespace detail {
void registerClickAndCollectHandler(Ref& ref);
}  // namespace detail

extern const EffectProvider wsClickAndCollectHandlerProvider;

}  // namespace tavik
