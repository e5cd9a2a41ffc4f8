/*
 * Converts the support chat's records between JSON and typed values. Each fromJson reads its keys
 * through a JsonReader, and nested records are read by passing their own fromJson to it. Each
 * toJson writes the same keys back, and both the text form and the hash are derived from that
 * JSON. A new field therefore has to be added to the struct, to fromJson and to toJson, or it is
 * lost in one of these forms.
 */
#include "features/staff/help/models/chat_records.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::help {

ChatAttachment ChatAttachment::fromJson(JsonView json) {
    const JsonReader r(json);
    // Designated initialisers must follow the order in which the struct declares its fields. They
    // are also evaluated in that order, so when both "id" and "filename" are missing, the failure
    // is the one for "id".
    return {.id = r.string("id"),
            .filename = r.string("filename"),
            .mimeType = r.string("mime_type"),
            .sizeBytes = r.integer("size_bytes")};
}

Json ChatAttachment::toJson() const {
    return Json::object(
        {{"id", id}, {"filename", filename}, {"mime_type", mimeType}, {"size_bytes", sizeBytes}});
}

QString ChatAttachment::toString() const {
    // The text comes from toJson, so it shows the JSON key names, such as mime_type, rather than
    // the C++ field names.
    return recordText(u"ChatAttachment", toJson());
}

ChatStaffInfo ChatStaffInfo::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.id = r.string("id"), .firstName = r.string("first_name"), .lastName = r.string("last_name")};
}

Json ChatStaffInfo::toJson() const {
    return Json::object({{"id", id}, {"first_name", firstName}, {"last_name", lastName}});
}

QString ChatStaffInfo::toString() const {
    return recordText(u"ChatStaffInfo", toJson());
}

// The body is required even when deleted_at is set. The flag and the list of attachments are read
// independently: a missing flag gives false and a missing list gives an empty one, with no check
// that the two agree.
ChatMessageOut ChatMessageOut::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.id = r.string("id"),
            .senderUserId = r.string("sender_user_id"),
            .senderKind = r.string("sender_kind"),
            .body = r.string("body"),
            .createdAt = r.dateTime("created_at"),
            .senderFirstName = r.optString("sender_first_name"),
            .senderLastName = r.optString("sender_last_name"),
            .deletedAt = r.optDateTime("deleted_at"),
            .hasAttachments = r.boolOr("has_attachments", false),
            .attachments = r.listOrEmpty("attachments", &ChatAttachment::fromJson)};
}

// The derived isOwn() is not written; a reader works it out again from sender_kind.
Json ChatMessageOut::toJson() const {
    return Json::object({{"id", id},
                         {"sender_user_id", senderUserId},
                         {"sender_kind", senderKind},
                         {"body", body},
                         {"created_at", createdAt},
                         {"sender_first_name", senderFirstName},
                         {"sender_last_name", senderLastName},
                         {"deleted_at", deletedAt},
                         {"has_attachments", hasAttachments},
                         {"attachments", attachments}});
}

QString ChatMessageOut::toString() const {
    return recordText(u"ChatMessageOut", toJson());
}

// Only the id and the creation date are required. The staff member and the date of taking in
// charge are separate optional keys, so one may be present without the other.
ChatConversationOut ChatConversationOut::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.id = r.string("id"),
            .createdAt = r.dateTime("created_at"),
            .lastMessageAt = r.optDateTime("last_message_at"),
            .takenInChargeByStaff = r.optRecord("taken_in_charge_by_staff", &ChatStaffInfo::fromJson),
            .takenInChargeAt = r.optDateTime("taken_in_charge_at")};
}

Json ChatConversationOut::toJson() const {
    return Json::object({{"id", id},
                         {"created_at", createdAt},
                         {"last_message_at", lastMessageAt},
                         {"taken_in_charge_by_staff", takenInChargeByStaff},
                         {"taken_in_charge_at", takenInChargeAt}});
}

QString ChatConversationOut::toString() const {
    return recordText(u"ChatConversationOut", toJson());
}

// A missing "items" gives an empty page instead of a failure. The cursor is kept as opaque text,
// to be handed unchanged to HelpChatApi::myMessages for the next page.
ChatMessageListOut ChatMessageListOut::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.items = r.listOrEmpty("items", &ChatMessageOut::fromJson),
            .nextCursor = r.optString("next_cursor")};
}

Json ChatMessageListOut::toJson() const {
    return Json::object({{"items", items}, {"next_cursor", nextCursor}});
}

QString ChatMessageListOut::toString() const {
    return recordText(u"ChatMessageListOut", toJson());
}

// The remaining count is required in every answer, while next_message_at may be absent; neither is
// worked out from the other.
ChatAiAnswer ChatAiAnswer::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.answer = r.string("answer"),
            .model = r.string("model"),
            .remainingInHour = r.integer("remaining_in_hour"),
            .nextMessageAt = r.optDateTime("next_message_at")};
}

Json ChatAiAnswer::toJson() const {
    return Json::object({{"answer", answer},
                         {"model", model},
                         {"remaining_in_hour", remainingInHour},
                         {"next_message_at", nextMessageAt}});
}

QString ChatAiAnswer::toString() const {
    return recordText(u"ChatAiAnswer", toJson());
}

// These overloads must stay in the records' namespace, where QHash finds them by
// argument-dependent lookup. Each hashes the record's JSON, so a field left out of toJson would
// still count for equality but not for the hash. Hashing a page or a message also converts its
// whole nested content, which costs more than hashing an id.
size_t qHash(const ChatAttachment& r, size_t seed) {
    return recordHash(u"ChatAttachment", r.toJson(), seed);
}
size_t qHash(const ChatStaffInfo& r, size_t seed) {
    return recordHash(u"ChatStaffInfo", r.toJson(), seed);
}
size_t qHash(const ChatMessageOut& r, size_t seed) {
    return recordHash(u"ChatMessageOut", r.toJson(), seed);
}
size_t qHash(const ChatConversationOut& r, size_t seed) {
    return recordHash(u"ChatConversationOut", r.toJson(), seed);
}
size_t qHash(const ChatMessageListOut& r, size_t seed) {
    return recordHash(u"ChatMessageListOut", r.toJson(), seed);
}
size_t qHash(const ChatAiAnswer& r, size_t seed) {
    return recordHash(u"ChatAiAnswer", r.toJson(), seed);
}

}  // namespace tavik::help
