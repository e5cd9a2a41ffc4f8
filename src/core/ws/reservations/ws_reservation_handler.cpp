/*
 * Turns pushed reservation frames into the last published reservation event. Registration ties the
 * event names to handle, which reads the frame through readEvent, holds back a repeated lateness
 * notice and hands the rest to the live notifier. The set of late reservations is the memory kept
 * between frames for that filter; a listener on the live scope empties it, so one restaurant's
 * notices do not silence another's.
 */
#include "core/ws/reservations/ws_reservation_handler.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/ws/live/ws_live_handler.h"
#include "core/ws/live/ws_live_scope.h"

#include <exception>

namespace tavik {

const QStringList& WsReservationHandler::events() {
    static const QStringList names{
        QStringLiteral("reservation_created"),
        QStringLiteral("reservation_confirmed"),
        QStringLiteral("reservation_assigned"),
        QStringLiteral("reservation_arrived"),
        QStringLiteral("reservation_cancelled"),
        QStringLiteral("reservation_no_show"),
        QStringLiteral("reservation_late"),
        QStringLiteral("reservation_hold_active"),
        QStringLiteral("reservation_hold_released"),
        QStringLiteral("reservation_hold_charged"),
        QStringLiteral("reservation_hold_charge_failed"),
        QStringLiteral("reservation_hold_late_cancel_due"),
        QStringLiteral("reservation_hold_late_cancel_disarmed"),
        QStringLiteral("reservation_hold_link_sent"),
        QStringLiteral("reservation_expired"),
        QStringLiteral("reservation_hold_placement_conflict"),
    };
    return names;
}

void WsReservationHandler::registerOn(WsHandlerRegistration& registration) {
    registration.add(events(), makeSyncWsHandler([this](const Json& frame) { handle(frame); }));
}

WsReservationEvent WsReservationHandler::readEvent(JsonView frame) {
    try {
        return WsReservationEvent::fromJson(frame);
    } catch (const JsonError&) {
        ErrorReporter::reportCaughtError(
            std::current_exception(), log_names::kWsReservation,
            QStringLiteral("WsReservationHandler: parse event échoué, fallback minimal"));
    }
    // The minimal event carries no reservation id, so handle publishes it without consulting or
    // changing the late set.
    WsFallbackEventIds ids = fallback_.idsOf(frame);
    WsReservationEvent minimal;
    minimal.event = std::move(ids.event);
    minimal.eventId = std::move(ids.eventId);
    minimal.sequenceId = ids.sequenceId;
    return minimal;
}

void WsReservationHandler::handle(JsonView frame) {
    WsReservationEvent event = readEvent(frame);
    if (event.reservationId) {
        // For reservation r1, a first reservation_late is published and remembered, and a second
        // is dropped. A reservation_arrived for r1 is published and removes it from the set, so a
        // later reservation_late for r1 passes again.
        if (event.event == u"reservation_late") {
            if (late_.contains(*event.reservationId)) {
                return;  // already announced
            }
            late_.insert(*event.reservationId);
        } else {
            late_.remove(*event.reservationId);
        }
    }
    ref_.read(wsReservationLiveProvider);  // emptied first when the restaurant changed
    ref_.notifier(wsReservationLiveProvider).publish(std::move(event));
}

namespace detail {

void registerReservationHandler(Ref& ref) {
    const std::shared_ptr<WsReservationHandler> handler = registerLiveHandler<WsReservationHandler>(ref);
    // The listener holds its own shared pointer, which keeps the handler alive for as long as the
    // callback exists.
    ref.listen(wsLiveScopeProvider, [handler](const QString&) { handler->forgetLateReservations(); });
}

}  // namespace detail

const NotifierProvider<WsReservationLiveNotifier> wsReservationLiveProvider{"wsReservationLiveProvider"};

const EffectProvider wsReservationHandlerProvider{"wsReservationHandlerProvider",
                                                  detail::registerReservationHandler};

}  // namespace tavik
