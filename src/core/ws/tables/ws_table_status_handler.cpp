/*
 * Passes each pushed table frame on as the last table event, without filtering. Registration binds
 * the six names to handle, which gets an event from readEvent and publishes it through the live
 * notifier. The handler keeps no table state between frames; the fallback counter is used just for
 * frames that fail the strict reading.
 */
#include "core/ws/tables/ws_table_status_handler.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/ws/live/ws_live_handler.h"

#include <exception>

namespace tavik {

const QStringList& WsTableStatusHandler::events() {
    static const QStringList names{
        QStringLiteral("table_status_changed"),    QStringLiteral("table_occupancy_changed"),
        QStringLiteral("table_placement_changed"), QStringLiteral("floor_plan_changed"),
        QStringLiteral("table_link_changed"),      QStringLiteral("table_ordering_changed"),
    };
    return names;
}

void WsTableStatusHandler::registerOn(WsHandlerRegistration& registration) {
    registration.add(events(), makeSyncWsHandler([this](const Json& frame) { handle(frame); }));
}

WsTableEvent WsTableStatusHandler::readEvent(JsonView frame) {
    WsTableEvent event;
    try {
        event = WsTableEvent::fromJson(frame);
    } catch (const JsonError&) {
        ErrorReporter::reportCaughtError(
            std::current_exception(), log_names::kWsTable,
            QStringLiteral("WsTableStatusHandler: parse event échoué, fallback minimal"));
        // The ids come from the raw frame, since the strict reading threw before it gave an event.
        WsFallbackEventIds ids = fallback_.idsOf(frame);
        event = WsTableEvent{};
        event.event = std::move(ids.event);
        event.eventId = std::move(ids.eventId);
        event.sequenceId = ids.sequenceId;
    }
    // With no table_id and primary_table_id t4, the event is published for t4; with table_id t7
    // and primary t4 it stays t7. The test does not look at the event name. A minimal event has
    // neither id and passes unchanged.
    if (!event.tableId && event.primaryTableId) {
        event.tableId = event.primaryTableId;
    }
    return event;
}

void WsTableStatusHandler::handle(JsonView frame) {
    WsTableEvent event = readEvent(frame);
    ref_.read(wsTableStatusLiveProvider);  // emptied first when the restaurant changed
    ref_.notifier(wsTableStatusLiveProvider).publish(std::move(event));
}

namespace detail {

void registerTableStatusHandler(Ref& ref) {
    registerLiveHandler<WsTableStatusHandler>(ref);
}

}  // namespace detail

const NotifierProvider<WsTableStatusLiveNotifier> wsTableStatusLiveProvider{"wsTableStatusLiveProvider"};

const EffectProvider wsTableStatusHandlerProvider{"wsTableStatusHandlerProvider",
                                                  detail::registerTableStatusHandler};

}  // namespace tavik
