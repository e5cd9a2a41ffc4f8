#pragma once

// What the publisher's support console reads: the restaurants' conversations page by page, their
// messages and the records the take, release, send and delete calls answer, and the states its
// notifiers publish. A required key that is missing, null or of another type fails with
// JsonReadError, and with it the whole answer. The messages and attachments are the help chat's
// own records: both sides of the chat read them alike.

#include "core/utils/json.h"
#include "features/staff/help/models/chat_records.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::admin {

using help::ChatAttachment;
using help::ChatStaffInfo;
// "TAVIK_STAFF" in `senderKind` marks the publisher's team; any other value, the restaurant user.
using ChatMessage = help::ChatMessageOut;
// One page of messages, oldest first; `nextCursor` leads to the next older page.
using ChatMessageList = help::ChatMessageListOut;

inline constexpr char kSenderKindTavikStaff[] = "TAVIK_STAFF";

// The restaurant user who owns a conversation.
struct ChatConversationUserInfo {
    QString id;
    QString firstName;
    QString lastName;
    QString role;  // as the server writes it
    std::optional<QString> email;
    std::optional<QString> restoId;
    std::optional<QString> restoName;

    static ChatConversationUserInfo fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ChatConversationUserInfo&) const = default;
};

// One conversation as the publisher's team sees it; nobody follows it while `takenInChargeBy`
// is none, whatever `takenInChargeAt` says.
struct ChatConversationAdmin {
    QString id;
    ChatConversationUserInfo user;
    std::optional<QDateTime> lastMessageAt;
    std::optional<QString> lastMessagePreview;
    std::optional<ChatStaffInfo> takenInChargeBy;
    std::optional<QDateTime> takenInChargeAt;
    std::optional<qint64> unreadCount;  // none is not zero

    static ChatConversationAdmin fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ChatConversationAdmin&) const = default;
};

// One page of conversations in the server's order; none in `nextCursor` ends the paging.
struct ChatConversationAdminList {
    QList<ChatConversationAdmin> items;
    std::optional<QString> nextCursor;

    static ChatConversationAdminList fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ChatConversationAdminList&) const = default;
};

// The conversation list of the console, in display order.
struct ChatConversationsState {
    QList<ChatConversationAdmin> items;
    std::optional<QString> nextCursor;
    bool isLoadingMore = false;

    QString toString() const;
    bool operator==(const ChatConversationsState&) const = default;
};

// The messages of the open conversation, oldest first; `nextCursor` leads to older ones.
struct ChatMessagesState {
    QList<ChatMessage> items;
    std::optional<QString> nextCursor;
    bool isLoadingMore = false;

    QString toString() const;
    bool operator==(const ChatMessagesState&) const = default;
};

// One busy flag per action button of the console.
struct ChatActionsState {
    bool isTaking = false;
    bool isReleasing = false;
    bool isSending = false;
    bool isDeleting = false;

    QString toString() const;
    bool operator==(const ChatActionsState&) const = default;
};

size_t qHash(const ChatConversationUserInfo& r, size_t seed = 0);
size_t qHash(const ChatConversationAdmin& r, size_t seed = 0);
size_t qHash(const ChatConversationAdminList& r, size_t seed = 0);
size_t qHash(const ChatConversationsState& r, size_t seed = 0);
size_t qHash(const ChatMessagesState& r, size_t seed = 0);
size_t qHash(const ChatActionsState& r, size_t seed = 0);

}  // namespace tavik::admin
