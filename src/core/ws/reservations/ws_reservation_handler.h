#pragma once

// Publishes every pushed reservation event as the last reservation event, passing a reservation's
// lateness on once until something else happens to that reservation. A frame that does not read
// strictly is reported and still published in a minimal form (its name and ids).
//
//   ref.watch(wsReservationHandlerProvider);  // registers the handler
//   scope.listen(wsReservationLiveProvider, this, [this](const WsReservationLive& live) {
//       if (live.event) refresh(*live.event);
//   });

#include "core/utils/json.h"
#include "core/ws/live/ws_fallback_event.h"
#include "core/ws/live/ws_live_event.h"
#include "core/ws/reservations/ws_reservation_event.h"
#include "platform/state/state.h"

#include <QSet>
#include <QStringList>

namespace tavik {

class WsHandlerRegistration;

using WsReservationLive = WsLiveEvent<WsReservationEvent>;

// The last reservation event; emptied when the user or the restaurant changes.
class WsReservationLiveNotifier : public WsLiveEventNotifier<WsReservationEvent> {};

extern const NotifierProvider<WsReservationLiveNotifier> wsReservationLiveProvider;

class WsReservationHandler {
  public:
    // `ref` reaches the live provider; it must outlive the handler.
    explicit WsReservationHandler(Ref& ref) : ref_(ref) {}

    // The sixteen events, in the order they are registered.
    static const QStringList& events();
    void registerOn(WsHandlerRegistration& registration);
    void handle(JsonView frame);

    // The event a frame gives: read strictly, or the minimal event (reported) when that fails.
    WsReservationEvent readEvent(JsonView frame);
    // Forgets which reservations were announced late (the user or the restaurant changed).
    void forgetLateReservations() { late_.clear(); }

  private:
    Ref& ref_;
    WsFallbackCounter fallback_;
    // Reservations whose lateness was passed on, with no other event about them since.
    QSet<QString> late_;
};

namespace detail {
void registerReservationHandler(Ref& ref);
}  // namespace detail

extern const EffectProvider wsReservationHandlerProvider;

}  // namespace tavik
