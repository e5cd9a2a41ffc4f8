/*
 * Keeps chat messages and conversations as JSON rows in the backend's store and turns them into
 * pages, answers and live events. storeMessage writes a message and moves its conversation's last
 * activity, then the row it returns is what pushMessageNew announces. Reading starts with
 * messagesOf, whose oldest-first order messagesPage needs to cut pages from the newest end. A
 * conversation's restaurant is looked up through its user when an event has to be addressed.
 */
#include "areas/chat_rows.h"

#include "areas/area_support.h"

#include <QJsonArray>
#include <QUuid>

#include <algorithm>

namespace tavik::demo::chat {

using namespace Qt::StringLiterals;

QString conversationsCollection() {
    return u"chat_conversations"_s;
}

QString messagesCollection() {
    return u"chat_messages"_s;
}

// Oldest first, by comparing the creation times as text; messages with equal times keep the order
// the store gave them.
QList<QJsonObject> messagesOf(DemoBackend& backend, const QString& conversationId) {
    QList<QJsonObject> messages =
        backend.store().where(messagesCollection(), u"conversation_id"_s, conversationId);
    std::stable_sort(messages.begin(), messages.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(u"created_at"_s).toString() < b.value(u"created_at"_s).toString();
    });
    return messages;
}

// Works on its own copy of the row, so masking a deleted message for the user never alters the
// stored one.
QJsonObject publicMessage(QJsonObject row, bool forTheUser) {
    row.remove(u"conversation_id"_s);
    if (forTheUser && row.value(u"deleted_at"_s).isString()) {
        // The original text stays in the store for the team's audit.
        row[u"body"_s] = u"Message supprimé"_s;
        row[u"has_attachments"_s] = false;
        row[u"attachments"_s] = QJsonArray{};
    }
    return row;
}

// The cursor counts messages skipped from the newest end, while each page reads oldest first. If
// the page size were 50, 120 messages with 50 skipped give indexes 20 to 69 and cursor "100"; the
// next page gives 0 to 19 and null. Skipping past the oldest gives an empty page.
QJsonObject messagesPage(const QList<QJsonObject>& messages, int skipNewest, bool forTheUser) {
    const int end = std::max(0, int(messages.size()) - skipNewest);
    const int start = std::max(0, end - kChatMessagesPageSize);
    QJsonArray items;
    for (int i = start; i < end; ++i) {
        items.append(publicMessage(messages.at(i), forTheUser));
    }
    return QJsonObject{{u"items"_s, items},
                       {u"next_cursor"_s, start > 0 ? QJsonValue(QString::number(skipNewest + (end - start)))
                                                    : QJsonValue(QJsonValue::Null)}};
}

QJsonObject storeMessage(DemoBackend& backend, const QString& conversationId, const QString& senderId,
                         const QString& kind, const QString& firstName, const QString& lastName,
                         const QString& body) {
    QJsonObject message{{u"id"_s, QString(u"msg-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces))},
                        {u"conversation_id"_s, conversationId},
                        {u"sender_user_id"_s, senderId},
                        {u"sender_kind"_s, kind},
                        {u"body"_s, body},
                        {u"created_at"_s, area::isoTime(QDateTime::currentDateTimeUtc())},
                        {u"sender_first_name"_s, firstName.isEmpty() ? QJsonValue() : QJsonValue(firstName)},
                        {u"sender_last_name"_s, lastName.isEmpty() ? QJsonValue() : QJsonValue(lastName)},
                        {u"deleted_at"_s, QJsonValue::Null},
                        {u"has_attachments"_s, false},
                        {u"attachments"_s, QJsonArray{}}};
    backend.store().insert(messagesCollection(), message);
    // Reuses the message's own creation time, so the conversation list sorts by exactly the time
    // shown on the message.
    backend.store().merge(conversationsCollection(), conversationId,
                          QJsonObject{{u"last_message_at"_s, message.value(u"created_at"_s)}});
    return message;
}

// Announces a stored message with only the first 80 characters of its text.
void pushMessageNew(DemoBackend& backend, const QString& restoId, const QJsonObject& message) {
    area::pushChatEvent(backend, restoId, u"chat.message.new"_s,
                        {{u"conversation_id"_s, message.value(u"conversation_id"_s)},
                         {u"message_id"_s, message.value(u"id"_s)},
                         {u"sender_user_id"_s, message.value(u"sender_user_id"_s)},
                         {u"sender_kind"_s, message.value(u"sender_kind"_s)},
                         {u"body_preview"_s, message.value(u"body"_s).toString().left(80)},
                         {u"created_at"_s, message.value(u"created_at"_s)},
                         {u"has_attachments"_s, message.value(u"has_attachments"_s).toBool()}});
}

// Returns an empty string when the conversation's user isn't found.
QString restoOfConversation(DemoBackend& backend, const QJsonObject& conversation) {
    const std::optional<QJsonObject> user =
        backend.store().find(u"users"_s, conversation.value(u"user_id"_s).toString());
    return user ? user->value(u"id_resto"_s).toString() : QString();
}

}  // namespace tavik::demo::chat
