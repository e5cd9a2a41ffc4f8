#pragma once

// The pushed events of the support chats. Every field is required and read strictly from the
// top level of the frame: texts must be texts, booleans booleans, dates ISO 8601 texts. A frame
// that does not read throws JsonReadError; the chat handlers catch it, report it and skip the frame.

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

namespace tavik {

// "chat.message.new"
struct WsChatMessageNew {
    static constexpr char kEvent[] = "chat.message.new";

    QString conversationId;
    QString messageId;
    QString senderUserId;
    QString senderKind;
    QDateTime createdAt;
    bool hasAttachments = false;
    QString bodyPreview;

    static WsChatMessageNew fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const WsChatMessageNew&) const = default;
};

// "chat.taken_in_charge"
struct WsChatTakenInCharge {
    static constexpr char kEvent[] = "chat.taken_in_charge";

    QString conversationId;
    QString takenInChargeBy;
    QString takenInChargeByName;
    QDateTime takenInChargeAt;

    static WsChatTakenInCharge fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const WsChatTakenInCharge&) const = default;
};

// "chat.released"
struct WsChatReleased {
    static constexpr char kEvent[] = "chat.released";

    QString conversationId;
    QString releasedBy;
    QDateTime releasedAt;

    static WsChatReleased fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const WsChatReleased&) const = default;
};

// "chat.message.deleted"
struct WsChatMessageDeleted {
    static constexpr char kEvent[] = "chat.message.deleted";

    QString conversationId;
    QString messageId;
    QDateTime deletedAt;

    static WsChatMessageDeleted fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const WsChatMessageDeleted&) const = default;
};

// The hash combines the record's kind and all its fields.
size_t qHash(const WsChatMessageNew& r, size_t seed = 0);
size_t qHash(const WsChatTakenInCharge& r, size_t seed = 0);
size_t qHash(const WsChatReleased& r, size_t seed = 0);
size_t qHash(const WsChatMessageDeleted& r, size_t seed = 0);

}  // namespace tavik
