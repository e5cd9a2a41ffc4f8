/*
 * Turns the support console's records from the server's JSON into typed values and back, and
 * derives their text and hash from that same JSON form. A page is read from the top down: the list
 * reads its conversations, and a conversation reads its user and the staff member in charge. The
 * three state types have no JSON form of their own, so file-local helpers build one for them. A
 * field added to a type has to be added to its key list here too, or toString() and qHash() pass
 * over it.
 */
#include "features/admin/chat/models/chat_admin_records.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::admin {

namespace {

// The one key list behind both toString() and qHash() of this state. It may hold only fields that
// operator== compares, otherwise two equal states could hash differently.
Json chatConversationsStateFields(const ChatConversationsState& s) {
    return Json::object(
        {{"items", s.items}, {"next_cursor", s.nextCursor}, {"is_loading_more", s.isLoadingMore}});
}

// Same keys as for the conversation list, so two empty states give the same fields here; the type
// name passed to recordText() and recordHash() is what differs.
Json chatMessagesStateFields(const ChatMessagesState& s) {
    return Json::object(
        {{"items", s.items}, {"next_cursor", s.nextCursor}, {"is_loading_more", s.isLoadingMore}});
}

Json chatActionsStateFields(const ChatActionsState& s) {
    return Json::object({{"is_taking", s.isTaking},
                         {"is_releasing", s.isReleasing},
                         {"is_sending", s.isSending},
                         {"is_deleting", s.isDeleting}});
}

}  // namespace

// The string() keys are required, the optString() ones may be absent: a user without an email
// still reads, one without a role throws and takes the enclosing page with it.
ChatConversationUserInfo ChatConversationUserInfo::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.id = r.string("id"),
            .firstName = r.string("first_name"),
            .lastName = r.string("last_name"),
            .role = r.string("role"),
            .email = r.optString("email"),
            .restoId = r.optString("resto_id"),
            .restoName = r.optString("resto_name")};
}

Json ChatConversationUserInfo::toJson() const {
    return Json::object({{"id", id},
                         {"first_name", firstName},
                         {"last_name", lastName},
                         {"role", role},
                         {"email", email},
                         {"resto_id", restoId},
                         {"resto_name", restoName}});
}

QString ChatConversationUserInfo::toString() const {
    return recordText(u"ChatConversationUserInfo", toJson());
}

// A conversation nobody follows reads with `takenInChargeBy` as none, but one without a `user`
// throws. `unread_count` stays none when the server leaves it out; it is not turned into 0.
ChatConversationAdmin ChatConversationAdmin::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.id = r.string("id"),
            .user = r.record("user", &ChatConversationUserInfo::fromJson),
            .lastMessageAt = r.optDateTime("last_message_at"),
            .lastMessagePreview = r.optString("last_message_preview"),
            .takenInChargeBy = r.optRecord("taken_in_charge_by", &ChatStaffInfo::fromJson),
            .takenInChargeAt = r.optDateTime("taken_in_charge_at"),
            .unreadCount = r.optInteger("unread_count")};
}

Json ChatConversationAdmin::toJson() const {
    return Json::object({{"id", id},
                         {"user", user.toJson()},
                         {"last_message_at", lastMessageAt},
                         {"last_message_preview", lastMessagePreview},
                         {"taken_in_charge_by", takenInChargeBy},
                         {"taken_in_charge_at", takenInChargeAt},
                         {"unread_count", unreadCount}});
}

QString ChatConversationAdmin::toString() const {
    return recordText(u"ChatConversationAdmin", toJson());
}

ChatConversationAdminList ChatConversationAdminList::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.items = r.listOrEmpty("items", &ChatConversationAdmin::fromJson),
            .nextCursor = r.optString("next_cursor")};
}

Json ChatConversationAdminList::toJson() const {
    return Json::object({{"items", items}, {"next_cursor", nextCursor}});
}

QString ChatConversationAdminList::toString() const {
    return recordText(u"ChatConversationAdminList", toJson());
}

QString ChatConversationsState::toString() const {
    return recordText(u"ChatConversationsState", chatConversationsStateFields(*this));
}

QString ChatMessagesState::toString() const {
    return recordText(u"ChatMessagesState", chatMessagesStateFields(*this));
}

QString ChatActionsState::toString() const {
    return recordText(u"ChatActionsState", chatActionsStateFields(*this));
}

// Equal records build equal JSON and so hash alike, as QHash and QSet need. Building that JSON
// walks the whole record, so for a page the cost grows with its conversations.
size_t qHash(const ChatConversationUserInfo& r, size_t seed) {
    return recordHash(u"ChatConversationUserInfo", r.toJson(), seed);
}
size_t qHash(const ChatConversationAdmin& r, size_t seed) {
    return recordHash(u"ChatConversationAdmin", r.toJson(), seed);
}
size_t qHash(const ChatConversationAdminList& r, size_t seed) {
    return recordHash(u"ChatConversationAdminList", r.toJson(), seed);
}
size_t qHash(const ChatConversationsState& r, size_t seed) {
    return recordHash(u"ChatConversationsState", chatConversationsStateFields(r), seed);
}
size_t qHash(const ChatMessagesState& r, size_t seed) {
    return recordHash(u"ChatMessagesState", chatMessagesStateFields(r), seed);
}
size_t qHash(const ChatActionsState& r, size_t seed) {
    return recordHash(u"ChatActionsState", chatActionsStateFields(r), seed);
}

}  // namespace tavik::admin
