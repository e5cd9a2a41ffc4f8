/*
 * Converts the four support chat events between frames, records and diagnostic text, and hashes
 * them. Each record follows the same pattern: fromJson reads the fields through a JsonReader,
 * toJson writes them under the same keys, and toString spells them out by hand. A field added to a
 * record therefore has to be added in all three and in its qHash. The event name kEvent takes part
 * only in the hash; toJson does not write it.
 */
#include "core/ws/models/ws_chat_events.h"

#include "core/utils/json_reader.h"

#include <QHash>

namespace tavik {
namespace {

// Converting to UTC first makes one moment print alike whatever offset it came with:
// 12:30:00+02:00 gives 10:30:00.000Z. An invalid date gives an empty text.
QString instant(const QDateTime& value) {
    return value.toUTC().toString(Qt::ISODateWithMs);
}

}  // namespace

WsChatMessageNew WsChatMessageNew::fromJson(JsonView json) {
    const JsonReader r(json);
    // Designated initialisers must follow the declaration order of the struct, or this does not
    // compile. They are also evaluated in that order, so with several bad fields the first one
    // listed is the one whose error is thrown.
    return {
        .conversationId = r.string("conversation_id"),
        .messageId = r.string("message_id"),
        .senderUserId = r.string("sender_user_id"),
        .senderKind = r.string("sender_kind"),
        .createdAt = r.dateTime("created_at"),
        .hasAttachments = r.boolean("has_attachments"),
        .bodyPreview = r.string("body_preview"),
    };
}

Json WsChatMessageNew::toJson() const {
    // The event name is not among the keys, so whoever needs to tell the kind from this JSON has
    // to carry it separately.
    return Json::object({
        {"conversation_id", conversationId},
        {"message_id", messageId},
        {"sender_user_id", senderUserId},
        {"sender_kind", senderKind},
        {"created_at", createdAt},
        {"has_attachments", hasAttachments},
        {"body_preview", bodyPreview},
    });
}

// The body preview is included as received, so this text holds part of the conversation.
QString WsChatMessageNew::toString() const {
    return QStringLiteral("WsChatMessageNew(conversationId: ") + conversationId +
           QStringLiteral(", messageId: ") + messageId + QStringLiteral(", senderUserId: ") + senderUserId +
           QStringLiteral(", senderKind: ") + senderKind + QStringLiteral(", createdAt: ") +
           instant(createdAt) + QStringLiteral(", hasAttachments: ") +
           (hasAttachments ? QStringLiteral("true") : QStringLiteral("false")) +
           QStringLiteral(", bodyPreview: ") + bodyPreview + QStringLiteral(")");
}

WsChatTakenInCharge WsChatTakenInCharge::fromJson(JsonView json) {
    const JsonReader r(json);
    // No partial record can come out: an exception from one field leaves the function before
    // anything is returned.
    return {
        .conversationId = r.string("conversation_id"),
        .takenInChargeBy = r.string("taken_in_charge_by"),
        .takenInChargeByName = r.string("taken_in_charge_by_name"),
        .takenInChargeAt = r.dateTime("taken_in_charge_at"),
    };
}

Json WsChatTakenInCharge::toJson() const {
    return Json::object({
        {"conversation_id", conversationId},
        {"taken_in_charge_by", takenInChargeBy},
        {"taken_in_charge_by_name", takenInChargeByName},
        {"taken_in_charge_at", takenInChargeAt},
    });
}

QString WsChatTakenInCharge::toString() const {
    return QStringLiteral("WsChatTakenInCharge(conversationId: ") + conversationId +
           QStringLiteral(", takenInChargeBy: ") + takenInChargeBy +
           QStringLiteral(", takenInChargeByName: ") + takenInChargeByName +
           QStringLiteral(", takenInChargeAt: ") + instant(takenInChargeAt) + QStringLiteral(")");
}

WsChatReleased WsChatReleased::fromJson(JsonView json) {
    const JsonReader r(json);
    // Who released the chat is known here by id only; unlike the taking in charge, this event
    // carries no name.
    return {
        .conversationId = r.string("conversation_id"),
        .releasedBy = r.string("released_by"),
        .releasedAt = r.dateTime("released_at"),
    };
}

Json WsChatReleased::toJson() const {
    return Json::object({
        {"conversation_id", conversationId},
        {"released_by", releasedBy},
        {"released_at", releasedAt},
    });
}

QString WsChatReleased::toString() const {
    return QStringLiteral("WsChatReleased(conversationId: ") + conversationId +
           QStringLiteral(", releasedBy: ") + releasedBy + QStringLiteral(", releasedAt: ") +
           instant(releasedAt) + QStringLiteral(")");
}

// The message is named by conversation and message id, the same two keys that WsChatMessageNew
// reads, which lets a deletion be matched to an earlier arrival.
WsChatMessageDeleted WsChatMessageDeleted::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .conversationId = r.string("conversation_id"),
        .messageId = r.string("message_id"),
        .deletedAt = r.dateTime("deleted_at"),
    };
}

Json WsChatMessageDeleted::toJson() const {
    return Json::object({
        {"conversation_id", conversationId},
        {"message_id", messageId},
        {"deleted_at", deletedAt},
    });
}

QString WsChatMessageDeleted::toString() const {
    return QStringLiteral("WsChatMessageDeleted(conversationId: ") + conversationId +
           QStringLiteral(", messageId: ") + messageId + QStringLiteral(", deletedAt: ") +
           instant(deletedAt) + QStringLiteral(")");
}

// Equal records must hash equally, so only fields that the defaulted operator== compares may go in
// here. Leaving one out would stay correct but cause more collisions.
size_t qHash(const WsChatMessageNew& r, size_t seed) {
    return qHashMulti(seed, QLatin1StringView(WsChatMessageNew::kEvent), r.conversationId, r.messageId,
                      r.senderUserId, r.senderKind, r.createdAt, r.hasAttachments, r.bodyPreview);
}

size_t qHash(const WsChatTakenInCharge& r, size_t seed) {
    return qHashMulti(seed, QLatin1StringView(WsChatTakenInCharge::kEvent), r.conversationId,
                      r.takenInChargeBy, r.takenInChargeByName, r.takenInChargeAt);
}

// WsChatReleased and WsChatMessageDeleted both hold two texts and a date. Starting with kEvent
// keeps records with the same three values from hashing alike by construction.
size_t qHash(const WsChatReleased& r, size_t seed) {
    return qHashMulti(seed, QLatin1StringView(WsChatReleased::kEvent), r.conversationId, r.releasedBy,
                      r.releasedAt);
}

size_t qHash(const WsChatMessageDeleted& r, size_t seed) {
    return qHashMulti(seed, QLatin1StringView(WsChatMessageDeleted::kEvent), r.conversationId, r.messageId,
                      r.deletedAt);
}

}  // namespace tavik
