#pragma once

// The texts and rules the support console shows and applies: message hours, list times, the
// sender line of a bubble, avatar initials and colour, the list's order, the merge of a further
// page and the segments with their counts. Pure; local times are the process's time zone.

#include "features/admin/chat/models/chat_admin_records.h"
#include "features/admin/chat/models/chat_conv_filter.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::admin {

// "09:05", the local hour and minute on a 24-hour clock.
QString formatChatHourMinute(const QDateTime& moment);
// The local "HH:mm" when `moment` falls on the local day of `now`, else "dd/MM" (no year).
QString formatChatTime(const QDateTime& moment, const QDateTime& now);

// "Léa Roy · Tavik" for a staff message, "Léa Roy" for the user's; without a name, "Support Tavik"
// for the staff and none for the user.
std::optional<QString> chatSenderLine(const ChatMessage& message);
bool isStaffMessage(const ChatMessage& message);
// The first letters of both names in upper case; "?" when both names are empty.
QString chatInitials(const QString& firstName, const QString& lastName);
// Which of the theme's six avatar colours a seed takes: the same on every run and machine.
int chatAvatarColorIndex(const QString& seed);

// Most recent message first; conversations without one after all the others, in their order.
QList<ChatConversationAdmin> sortedConversations(QList<ChatConversationAdmin> items);
// The held items, then each item of the page whose id is not yet held (the first copy wins).
QList<ChatConversationAdmin> mergeConversationPage(const QList<ChatConversationAdmin>& held,
                                                   const QList<ChatConversationAdmin>& page);
// The page's items not yet held (repeats inside the page dropped), in page order, then the held
// ones: an older page of messages goes before those shown.
QList<ChatMessage> mergeOlderMessages(const QList<ChatMessage>& held, const QList<ChatMessage>& page);

bool isOwnConversation(const ChatConversationAdmin& conversation, const std::optional<QString>& userId);
// The items a segment keeps, in their order.
QList<ChatConversationAdmin> applySegment(const QList<ChatConversationAdmin>& items, ChatConvFilter filter,
                                          const std::optional<QString>& userId);
int segmentCount(const QList<ChatConversationAdmin>& items, ChatConvFilter filter,
                 const std::optional<QString>& userId);
// "0 conversation", "1 conversation", "2 conversations".
QString conversationCountText(int count);

}  // namespace tavik::admin
