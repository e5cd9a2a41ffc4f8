#pragma once

// Publishes every pushed table event as the last table event. The six events are treated alike and
// nothing is filtered: the screens that listen (the live floor map, the table summary) decide what
// to reload. A frame that does not read strictly is reported and still published in a minimal form
// (its name and ids), so the screens reload anyway.
//
//   ref.watch(wsTableStatusHandlerProvider);  // registers the handler
//   scope.listen(wsTableStatusLiveProvider, this, [this](const WsTableLive& live) {
//       if (live.event) reloadFor(*live.event);
//   });

#include "core/utils/json.h"
#include "core/ws/live/ws_fallback_event.h"
#include "core/ws/live/ws_live_event.h"
#include "core/ws/tables/ws_table_event.h"
#include "platform/state/state.h"

#include <QStringList>

namespace tavik {

class WsHandlerRegistration;

using WsTableLive = WsLiveEvent<WsTableEvent>;

// The last table event; emptied when the user or the restaurant changes.
class WsTableStatusLiveNotifier : public WsLiveEventNotifier<WsTableEvent> {};

extern const NotifierProvider<WsTableStatusLiveNotifier> wsTableStatusLiveProvider;

class WsTableStatusHandler {
  public:
    // `ref` reaches the live provider; it must outlive the handler.
    explicit WsTableStatusHandler(Ref& ref) : ref_(ref) {}

    // The six events, in the order they are registered.
    static const QStringList& events();
    void registerOn(WsHandlerRegistration& registration);
    void handle(JsonView frame);

    // The event a frame gives: read strictly, or the minimal event (reported) when that fails; a
    // link event without its own table id takes the group's primary one.
    WsTableEvent readEvent(JsonView frame);

  private:
    Ref& ref_;
    WsFallbackCounter fallback_;
};

namespace detail {
void registerTableStatusHandler(Ref& ref);
}  // namespace detail

extern const EffectProvider wsTableStatusHandlerProvider;

}  // namespace tavik
