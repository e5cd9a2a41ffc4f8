#pragma once

// What the support chat of the help space reads: the user's one conversation ("me"), its messages
// page by page, and the assistant's answers. Required keys that are missing or of another type
// fail with JsonReadError; unreadable dates too.

#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::help {

// One attached file. The publisher's console writes its own attachments with this writer.
struct ChatAttachment {
    QString id;
    QString filename;
    QString mimeType;
    qint64 sizeBytes = 0;  // any JSON number, truncated

    static ChatAttachment fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ChatAttachment&) const = default;
};

// A member of the publisher's support team.
struct ChatStaffInfo {
    QString id;
    QString firstName;
    QString lastName;

    static ChatStaffInfo fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ChatStaffInfo&) const = default;
};

// The sender kind of the reader's own side; any other is the publisher's team.
inline constexpr char kSenderKindUserResto[] = "USER_RESTO";

// One message; `id` is the only key used to recognise it.
struct ChatMessageOut {
    QString id;
    QString senderUserId;
    QString senderKind;
    QString body;
    QDateTime createdAt;
    std::optional<QString> senderFirstName;
    std::optional<QString> senderLastName;
    std::optional<QDateTime> deletedAt;
    bool hasAttachments = false;
    QList<ChatAttachment> attachments;

    bool isOwn() const { return senderKind == QLatin1String(kSenderKindUserResto); }

    static ChatMessageOut fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ChatMessageOut&) const = default;
};

// The user's support conversation; not taken in charge while `takenInChargeByStaff` is null.
struct ChatConversationOut {
    QString id;
    QDateTime createdAt;
    std::optional<QDateTime> lastMessageAt;
    std::optional<ChatStaffInfo> takenInChargeByStaff;
    std::optional<QDateTime> takenInChargeAt;

    static ChatConversationOut fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ChatConversationOut&) const = default;
};

// One page of messages, oldest first; `nextCursor` leads to the older page, null at the oldest.
struct ChatMessageListOut {
    QList<ChatMessageOut> items;
    std::optional<QString> nextCursor;

    static ChatMessageListOut fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ChatMessageListOut&) const = default;
};

// The assistant's answer to one question, in Markdown, and the questions left this hour.
struct ChatAiAnswer {
    QString answer;
    QString model;
    qint64 remainingInHour = 0;  // any JSON number, truncated
    std::optional<QDateTime> nextMessageAt;

    static ChatAiAnswer fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ChatAiAnswer&) const = default;
};

size_t qHash(const ChatAttachment& r, size_t seed = 0);
size_t qHash(const ChatStaffInfo& r, size_t seed = 0);
size_t qHash(const ChatMessageOut& r, size_t seed = 0);
size_t qHash(const ChatConversationOut& r, size_t seed = 0);
size_t qHash(const ChatMessageListOut& r, size_t seed = 0);
size_t qHash(const ChatAiAnswer& r, size_t seed = 0);

}  // namespace tavik::help
