#pragma once

// The support chat's rows, shared by the help space (the user's side) and the publisher's console:
// conversations ("chat_conversations", one per user) and their messages ("chat_messages").

#include "backend/demo_backend.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace tavik::demo::chat {

inline constexpr int kChatMessagesPageSize = 30;

QString conversationsCollection();
QString messagesCollection();

// Oldest first.
QList<QJsonObject> messagesOf(DemoBackend& backend, const QString& conversationId);
// The newest page, oldest first; the cursor is the number of newer messages already given.
QJsonObject messagesPage(const QList<QJsonObject>& messages, int skipNewest, bool forTheUser);
// A message as its reader sees it: the user never reads a deleted message's text.
QJsonObject publicMessage(QJsonObject row, bool forTheUser);

// Stores a message now and moves the conversation's last message time.
QJsonObject storeMessage(DemoBackend& backend, const QString& conversationId, const QString& senderId,
                         const QString& kind, const QString& firstName, const QString& lastName,
                         const QString& body);
// "chat.message.new" to the user's restaurant and to the publisher's team.
void pushMessageNew(DemoBackend& backend, const QString& restoId, const QJsonObject& message);
// The restaurant of the conversation's user.
QString restoOfConversation(DemoBackend& backend, const QJsonObject& conversation);

}  // namespace tavik::demo::chat
