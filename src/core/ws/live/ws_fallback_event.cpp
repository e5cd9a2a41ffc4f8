/*
 * Salvages the name and ids of a frame that its strict reader refused.
 */
#include "core/ws/live/ws_fallback_event.h"

#include "core/ws/ws_message_parser.h"

namespace tavik {

WsFallbackEventIds WsFallbackCounter::idsOf(JsonView frame) {
    WsFallbackEventIds ids;
    ids.event = WsMessageParser::textForm(frame["event"]);
    const JsonView eventId = frame["event_id"];
    if (!eventId.isAbsent()) {
        ids.eventId = WsMessageParser::textForm(eventId);
    } else {
        // The number is taken before the increment: the first such frame gets "fallback-0", the
        // next "fallback-1". Frames with their own id use up no number.
        ids.eventId = QStringLiteral("fallback-") + QString::number(next_++);
    }
    const JsonView sequence = frame["sequence_id"];
    if (sequence.isInteger()) {
        ids.sequenceId = sequence.toInt64();
    }
    return ids;
}

}  // namespace tavik
