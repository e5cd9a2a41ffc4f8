/*
 * Turns chat records into the console's texts, and orders, merges and filters its lists. The
 * functions keep no state and return new values, leaving the caller's lists as they were.
 * Filtering and counting a segment go through one shared rule, so a count agrees with the list it
 * describes. The two merges differ in direction: further conversations go after the held ones,
 * older messages before them.
 */
#include "features/admin/chat/utils/chat_formats.h"

#include "features/staff/help/state/help_support_state.h"

#include <QSet>

#include <algorithm>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

// 5 becomes "05" and 12 stays "12"; a longer number is not cut.
QString twoDigits(int value) {
    return QString::number(value).rightJustified(2, u'0');
}

}  // namespace

// There is no default case, so a compiler that checks switches can point at a new enumerator.
// Until it is handled, such a value reads "Toutes".
QString labelOf(ChatConvFilter filter) {
    switch (filter) {
        case ChatConvFilter::nonPrises:
            return u"Non prises"_s;
        case ChatConvFilter::mes:
            return u"Mes conv"_s;
        case ChatConvFilter::toutes:
            break;
    }
    return u"Toutes"_s;
}

// Gives the enumerator's qualified name, unlike labelOf, which gives the label.
QString toString(ChatConvFilter filter) {
    switch (filter) {
        case ChatConvFilter::nonPrises:
            return u"ChatConvFilter.nonPrises"_s;
        case ChatConvFilter::mes:
            return u"ChatConvFilter.mes"_s;
        case ChatConvFilter::toutes:
            break;
    }
    return u"ChatConvFilter.toutes"_s;
}

QString formatChatHourMinute(const QDateTime& moment) {
    const QTime time = moment.toLocalTime().time();
    return twoDigits(time.hour()) + u':' + twoDigits(time.minute());
}

QString formatChatTime(const QDateTime& moment, const QDateTime& now) {
    const QDateTime local = moment.toLocalTime();
    // Both moments are converted before their dates are compared. In a zone one hour ahead of UTC,
    // 23:30 UTC on 4 March is 00:30 on 5 March: seen on 5 March it shows "00:30", where the UTC
    // dates would have given "04/03".
    if (local.date() == now.toLocalTime().date()) {
        return formatChatHourMinute(local);
    }
    return twoDigits(local.date().day()) + u'/' + twoDigits(local.date().month());
}

bool isStaffMessage(const ChatMessage& message) {
    return message.senderKind == QLatin1String(kSenderKindTavikStaff);
}

std::optional<QString> chatSenderLine(const ChatMessage& message) {
    // A missing name counts as empty. Trimming the joined text again removes the space left by an
    // absent half: a last name "Roy" alone gives " Roy", then "Roy", and two missing names give an
    // empty text.
    const QString joined = message.senderFirstName.value_or(QString()).trimmed() + u' ' +
                           message.senderLastName.value_or(QString()).trimmed();
    const QString name = joined.trimmed();
    const bool staff = isStaffMessage(message);
    if (!name.isEmpty()) {
        return staff ? name + u" · Tavik"_s : name;
    }
    if (staff) {
        return u"Support Tavik"_s;
    }
    return std::nullopt;
}

QString chatInitials(const QString& firstName, const QString& lastName) {
    QString initials;
    if (!firstName.isEmpty()) {
        initials += firstName.left(1).toUpper();
    }
    if (!lastName.isEmpty()) {
        initials += lastName.left(1).toUpper();
    }
    return initials.isEmpty() ? u"?"_s : initials;
}

int chatAvatarColorIndex(const QString& seed) {
    // FNV-1a over the UTF-16 code units: no per-process salt, unlike qHash.
    quint32 hash = 2166136261u;
    // The product wraps modulo 2^32, which is well defined for an unsigned type. An empty seed
    // skips the loop and takes index 1.
    for (const QChar unit : seed) {
        hash ^= unit.unicode();
        hash *= 16777619u;
    }
    // The remainder is taken while the value is unsigned, so the index stays within 0 to 5;
    // converting first could give a negative one.
    return int(hash % 6u);
}

QList<ChatConversationAdmin> sortedConversations(QList<ChatConversationAdmin> items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const ChatConversationAdmin& a, const ChatConversationAdmin& b) {
                         // Two conversations without a date compare false both ways, which makes
                         // them equivalent as the sort requires, and the stable sort keeps their
                         // order. A (none), B (10:00), C (none), D (11:00) becomes D, B, A, C.
                         if (!a.lastMessageAt || !b.lastMessageAt) {
                             return a.lastMessageAt.has_value() && !b.lastMessageAt.has_value();
                         }
                         return *a.lastMessageAt > *b.lastMessageAt;
                     });
    return items;
}

// Held [a, b] with page [b, c, c] gives [a, b, c]. The held b stays because it may have been
// patched since it was loaded. The result is not sorted here.
QList<ChatConversationAdmin> mergeConversationPage(const QList<ChatConversationAdmin>& held,
                                                   const QList<ChatConversationAdmin>& page) {
    QSet<QString> seen;
    seen.reserve(held.size() + page.size());
    QList<ChatConversationAdmin> merged = held;
    for (const ChatConversationAdmin& item : held) {
        seen.insert(item.id);
    }
    for (const ChatConversationAdmin& item : page) {
        if (!seen.contains(item.id)) {
            seen.insert(item.id);
            merged.append(item);
        }
    }
    return merged;
}

QList<ChatMessage> mergeOlderMessages(const QList<ChatMessage>& held, const QList<ChatMessage>& page) {
    return help::mergeOlderPage(held, page);
}

// Both ids must be present: an untaken conversation and an unknown user do not count as a match.
bool isOwnConversation(const ChatConversationAdmin& conversation, const std::optional<QString>& userId) {
    return conversation.takenInChargeBy && userId && conversation.takenInChargeBy->id == *userId;
}

namespace {

// The one rule behind applySegment and segmentCount. Without a user id, the `mes` segment keeps
// nothing.
bool segmentKeeps(const ChatConversationAdmin& item, ChatConvFilter filter,
                  const std::optional<QString>& userId) {
    switch (filter) {
        case ChatConvFilter::nonPrises:
            return !item.takenInChargeBy;
        case ChatConvFilter::mes:
            return isOwnConversation(item, userId);
        case ChatConvFilter::toutes:
            break;
    }
    return true;
}

}  // namespace

QList<ChatConversationAdmin> applySegment(const QList<ChatConversationAdmin>& items, ChatConvFilter filter,
                                          const std::optional<QString>& userId) {
    QList<ChatConversationAdmin> kept;
    for (const ChatConversationAdmin& item : items) {
        if (segmentKeeps(item, filter, userId)) {
            kept.append(item);
        }
    }
    return kept;
}

int segmentCount(const QList<ChatConversationAdmin>& items, ChatConvFilter filter,
                 const std::optional<QString>& userId) {
    return int(std::count_if(items.begin(), items.end(), [&](const ChatConversationAdmin& item) {
        return segmentKeeps(item, filter, userId);
    }));
}

QString conversationCountText(int count) {
    return QString::number(count) + (count >= 2 ? u" conversations"_s : u" conversation"_s);
}

}  // namespace tavik::admin
