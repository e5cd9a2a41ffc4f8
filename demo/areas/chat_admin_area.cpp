// The publisher's support console: every restaurant user's conversation, searched and paged by 30,
// its messages (the deleted ones on request), the team's answers, taking a conversation in charge
// (also over a colleague), releasing it and deleting a message. Each change is pushed to the
// user's restaurant and to the team's sockets.

#include "areas/area_support.h"
#include "areas/chat_rows.h"
#include "areas/demo_areas.h"

#include <QJsonArray>

#include <algorithm>

namespace tavik::demo {

namespace {

using namespace Qt::StringLiterals;

// Upper bound on how many conversations one list request gets: a larger "limit" is cut down to it.
constexpr int kConsoleConversationsLimit = 30;

// Turns a missing or non-text field into an explicit JSON null. A missing key reads as undefined,
// and inserting undefined into a QJsonObject drops the key, so without this the console would get
// an object lacking the field.
QJsonValue textOrNull(const QJsonObject& row, const QString& key) {
    const QJsonValue value = row.value(key);
    return value.isString() ? value : QJsonValue();
}

// A conversation as the console reads it: its user, restaurant, last message and follower.
QJsonObject consoleConversation(DemoBackend& backend, const QJsonObject& row) {
    const QString userId = row.value(u"user_id"_s).toString();
    // A user or restaurant that is no longer found becomes an empty object, so the conversation is
    // still listed, with empty names and null email and restaurant fields.
    const QJsonObject user = backend.store().find(u"users"_s, userId).value_or(QJsonObject{});
    const QString restoId = user.value(u"id_resto"_s).toString();
    const QJsonObject resto = backend.store().find(u"restos"_s, restoId).value_or(QJsonObject{});
    const QList<QJsonObject> messages = chat::messagesOf(backend, row.value(u"id"_s).toString());
    QJsonValue preview;
    // messagesOf sorts oldest first, so walking backwards meets the newest message first. Deleted
    // ones are passed over, and the preview stays null when none is left.
    for (auto it = messages.crbegin(); it != messages.crend(); ++it) {
        if (!it->value(u"deleted_at"_s).isString()) {
            preview = it->value(u"body"_s).toString().left(120);
            break;
        }
    }
    // Counts the unbroken run of user messages at the end of the conversation, so any later
    // message of another kind brings it back to 0. For user, staff, user, user it gives 2. Deleted
    // messages count too, unlike in the preview.
    int unread = 0;
    for (auto it = messages.crbegin();
         it != messages.crend() && it->value(u"sender_kind"_s) == u"USER_RESTO"_s; ++it) {
        ++unread;
    }
    // Both "taken_in_charge" fields depend on the staff entry being an object, so a released
    // conversation, where that entry is null, shows neither a follower nor a time.
    return QJsonObject{
        {u"id"_s, row.value(u"id"_s)},
        {u"user"_s, QJsonObject{{u"id"_s, userId},
                                {u"first_name"_s, user.value(u"first_name"_s).toString()},
                                {u"last_name"_s, user.value(u"last_name"_s).toString()},
                                {u"role"_s, user.value(u"role"_s).toString()},
                                {u"email"_s, textOrNull(user, u"email"_s)},
                                {u"resto_id"_s, restoId.isEmpty() ? QJsonValue() : QJsonValue(restoId)},
                                {u"resto_name"_s, textOrNull(resto, u"nom"_s)}}},
        {u"last_message_at"_s,
         row.value(u"last_message_at"_s).isString() ? row.value(u"last_message_at"_s) : QJsonValue()},
        {u"last_message_preview"_s, preview},
        {u"taken_in_charge_by"_s, row.value(u"taken_in_charge_by_staff"_s).isObject()
                                      ? row.value(u"taken_in_charge_by_staff"_s)
                                      : QJsonValue()},
        {u"taken_in_charge_at"_s, row.value(u"taken_in_charge_by_staff"_s).isObject()
                                      ? row.value(u"taken_in_charge_at"_s)
                                      : QJsonValue()},
        {u"unread_count"_s, unread}};
}

// Searches the object built by consoleConversation, not the stored row, because the names, email
// and restaurant are only gathered there. Case and outer spaces are ignored, and a blank query
// matches everything.
bool conversationMatches(const QJsonObject& conversation, const QString& query) {
    if (query.trimmed().isEmpty()) {
        return true;
    }
    const QJsonObject user = conversation.value(u"user"_s).toObject();
    const QString needle = query.trimmed().toLower();
    for (const QString& key : {u"first_name"_s, u"last_name"_s, u"email"_s, u"resto_name"_s}) {
        if (user.value(key).toString().toLower().contains(needle)) {
            return true;
        }
    }
    // The joined name lets a query span both parts: for Marie Dupont, "marie du" is in neither
    // field alone but is found here. Only the order first name, last name is tried.
    const QString fullName =
        user.value(u"first_name"_s).toString() + u' ' + user.value(u"last_name"_s).toString();
    return fullName.toLower().contains(needle);
}

// Gives the answer to send back when the caller may not use the console, or nothing when the
// handler may go on. The routes below are open to Access::Person, so each handler must call this
// before it reads or changes anything.
std::optional<local_http::HttpAnswer> refuseUnlessConsole(DemoBackend& backend, const DemoCall& call) {
    return area::refuseUnlessPublisher(backend, call);
}

// The follower entry stored in a conversation when it is taken. The names are copied at that
// moment, so a later change to the user's row doesn't reach conversations already taken. The id is
// kept even if the user isn't found, since the right to answer is checked against it.
QJsonObject staffOf(DemoBackend& backend, const QString& userId) {
    const QJsonObject user = backend.store().find(u"users"_s, userId).value_or(QJsonObject{});
    return QJsonObject{{u"id"_s, userId},
                       {u"first_name"_s, user.value(u"first_name"_s).toString()},
                       {u"last_name"_s, user.value(u"last_name"_s).toString()}};
}

}  // namespace

// Registers the console's routes. The handlers run after this function has returned, so they hold
// a pointer to the backend, which must outlive them, and their own copy of the collection name.
void addChatAdminArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    const QString conversations = chat::conversationsCollection();
    backend.route(
        "GET", u"/chat/admin/conversations"_s, Access::Person, [b, conversations](const DemoCall& call) {
            if (auto refused = refuseUnlessConsole(*b, call)) {
                return *refused;
            }
            const bool includeEmpty = call.query(u"include_empty"_s) == u"true"_s;
            const QString query = call.query(u"q"_s);
            QList<QJsonObject> listed;
            for (const QJsonObject& row : b->store().rows(conversations)) {
                // storeMessage sets "last_message_at", so a row without it has had no message
                // stored through it, and is listed only on request.
                if (!includeEmpty && !row.value(u"last_message_at"_s).isString()) {
                    continue;
                }
                const QJsonObject conversation = consoleConversation(*b, row);
                if (conversationMatches(conversation, query)) {
                    listed.append(conversation);
                }
            }
            // Newest activity first, comparing the times as text. A conversation without a message
            // has an empty text here and so comes last, and the stable sort keeps the store's
            // order between equal times.
            std::stable_sort(listed.begin(), listed.end(), [](const QJsonObject& x, const QJsonObject& y) {
                return x.value(u"last_message_at"_s).toString() > y.value(u"last_message_at"_s).toString();
            });
            // The cursor is simply the number of conversations to skip. A missing or unreadable
            // one parses as 0, and a negative one is raised to 0.
            const int offset = std::max(0, call.query(u"cursor"_s).toInt());
            const int limit = std::clamp(call.query(u"limit"_s).toInt(), 1, kConsoleConversationsLimit);
            QJsonArray items;
            for (int i = offset; i < std::min<int>(listed.size(), offset + limit); ++i) {
                items.append(listed.at(i));
            }
            // With 70 matches and a limit of 30, cursor 30 returns items 30 to 59 and the next
            // cursor "60"; cursor 60 returns the last ten and null, since 90 is not below 70.
            const bool more = offset + limit < listed.size();
            return reply::json(QJsonObject{
                {u"items"_s, items},
                {u"next_cursor"_s, more ? QJsonValue(QString::number(offset + limit)) : QJsonValue()}});
        });
    backend.route("GET", u"/chat/admin/conversations/{}"_s, Access::Person,
                  [b, conversations](const DemoCall& call) {
                      if (auto refused = refuseUnlessConsole(*b, call)) {
                          return *refused;
                      }
                      const std::optional<QJsonObject> row = b->store().find(conversations, call.arg(0));
                      return row ? reply::json(consoleConversation(*b, *row))
                                 : reply::notFound(u"Conversation introuvable."_s);
                  });
    backend.route(
        "GET", u"/chat/admin/conversations/{}/messages"_s, Access::Person,
        [b, conversations](const DemoCall& call) {
            if (auto refused = refuseUnlessConsole(*b, call)) {
                return *refused;
            }
            // Without this check an unknown id would be answered with an empty page, as if the
            // conversation existed but had no messages.
            if (!b->store().find(conversations, call.arg(0))) {
                return reply::notFound(u"Conversation introuvable."_s);
            }
            const bool includeDeleted = call.query(u"include_deleted"_s) == u"true"_s;
            QList<QJsonObject> messages = chat::messagesOf(*b, call.arg(0));
            // Deleted messages are dropped before the page is cut, so the cursor counts only the
            // messages kept. A client must therefore keep the same "include_deleted" from one page
            // to the next.
            if (!includeDeleted) {
                messages.removeIf([](const QJsonObject& m) { return m.value(u"deleted_at"_s).isString(); });
            }
            const int skip = std::max(0, call.query(u"cursor"_s).toInt());
            return reply::json(chat::messagesPage(messages, skip, false));
        });
    backend.route(
        "POST", u"/chat/admin/conversations/{}/messages"_s, Access::Person,
        [b, conversations](const DemoCall& call) {
            if (auto refused = refuseUnlessConsole(*b, call)) {
                return *refused;
            }
            const std::optional<QJsonObject> row = b->store().find(conversations, call.arg(0));
            if (!row) {
                return reply::notFound(u"Conversation introuvable."_s);
            }
            // Only the current follower may answer. When nobody follows the conversation the entry
            // is null, which reads as an empty id and is refused the same way. This comes before
            // the body check, so an empty text sent by someone else gets the 409.
            if (row->value(u"taken_in_charge_by_staff"_s).toObject().value(u"id"_s).toString() !=
                call.who.userId) {
                return reply::error(409, u"Prenez d'abord la conversation en charge."_s, u"CHAT_NOT_TAKEN"_s);
            }
            const QString body = call.body().value(u"body"_s).toString().trimmed();
            if (body.isEmpty()) {
                return reply::invalid({{u"body"_s, u"Ce champ est requis."_s}});
            }
            const QJsonObject staff = staffOf(*b, call.who.userId);
            const QJsonObject message = chat::storeMessage(*b, call.arg(0), call.who.userId, u"TAVIK_STAFF"_s,
                                                           staff.value(u"first_name"_s).toString(),
                                                           staff.value(u"last_name"_s).toString(), body);
            // The row was read before the message was stored, so its "last_message_at" is out of
            // date, but only its user id is used here to find the restaurant.
            chat::pushMessageNew(*b, chat::restoOfConversation(*b, *row), message);
            return reply::json(chat::publicMessage(message, false), 201);
        });
    backend.route(
        "POST", u"/chat/admin/conversations/{}/take"_s, Access::Person,
        [b, conversations](const DemoCall& call) {
            if (auto refused = refuseUnlessConsole(*b, call)) {
                return *refused;
            }
            std::optional<QJsonObject> row = b->store().find(conversations, call.arg(0));
            if (!row) {
                return reply::notFound(u"Conversation introuvable."_s);
            }
            const QJsonObject staff = staffOf(*b, call.who.userId);
            const QString now = area::isoTime(b->now());
            // The present follower is not checked, so a second take replaces a colleague, who can
            // then no longer answer. The merged row replaces the one read above so that the reply
            // shows the new follower, and the event carries the same time as the store.
            row = b->store().merge(conversations, call.arg(0),
                                   {{u"taken_in_charge_by_staff"_s, staff}, {u"taken_in_charge_at"_s, now}});
            area::pushChatEvent(*b, chat::restoOfConversation(*b, *row), u"chat.taken_in_charge"_s,
                                {{u"conversation_id"_s, call.arg(0)},
                                 {u"taken_in_charge_by"_s, call.who.userId},
                                 {u"taken_in_charge_by_name"_s, staff.value(u"first_name"_s).toString()},
                                 {u"taken_in_charge_at"_s, now}});
            return reply::json(consoleConversation(*b, *row));
        });
    backend.route(
        "POST", u"/chat/admin/conversations/{}/release"_s, Access::Person,
        [b, conversations](const DemoCall& call) {
            if (auto refused = refuseUnlessConsole(*b, call)) {
                return *refused;
            }
            std::optional<QJsonObject> row = b->store().find(conversations, call.arg(0));
            if (!row) {
                return reply::notFound(u"Conversation introuvable."_s);
            }
            // Only the presence of a follower is checked, not who it is, so anyone admitted to the
            // console can release a colleague's conversation.
            if (!row->value(u"taken_in_charge_by_staff"_s).isObject()) {
                return reply::error(409, u"Personne ne suit cette conversation."_s, u"CHAT_NOT_TAKEN"_s);
            }
            // Merging explicit nulls overwrites both fields; leaving them out of the merge would
            // not ask for any change to them.
            row = b->store().merge(
                conversations, call.arg(0),
                {{u"taken_in_charge_by_staff"_s, QJsonValue()}, {u"taken_in_charge_at"_s, QJsonValue()}});
            area::pushChatEvent(*b, chat::restoOfConversation(*b, *row), u"chat.released"_s,
                                {{u"conversation_id"_s, call.arg(0)},
                                 {u"released_by"_s, call.who.userId},
                                 {u"released_at"_s, area::isoTime(b->now())}});
            return reply::json(consoleConversation(*b, *row));
        });
    backend.route(
        "DELETE", u"/chat/admin/messages/{}"_s, Access::Person, [b, conversations](const DemoCall& call) {
            if (auto refused = refuseUnlessConsole(*b, call)) {
                return *refused;
            }
            const std::optional<QJsonObject> message =
                b->store().find(chat::messagesCollection(), call.arg(0));
            if (!message) {
                return reply::notFound(u"Message introuvable."_s);
            }
            // Deletion only stamps the row, and its text stays in the store. "last_message_at" is
            // not touched, so the conversation keeps its place in the list while its preview falls
            // back to an earlier message. Deleting again replaces the stamp with the new time.
            const QString now = area::isoTime(b->now());
            const QJsonObject deleted =
                b->store()
                    .merge(chat::messagesCollection(), call.arg(0), {{u"deleted_at"_s, now}})
                    .value_or(*message);
            const QString conversationId = deleted.value(u"conversation_id"_s).toString();
            const QJsonObject row = b->store().find(conversations, conversationId).value_or(QJsonObject{});
            area::pushChatEvent(*b, chat::restoOfConversation(*b, row), u"chat.message.deleted"_s,
                                {{u"conversation_id"_s, conversationId},
                                 {u"message_id"_s, call.arg(0)},
                                 {u"deleted_at"_s, now}});
            // The team's form of the message, so the reply still carries the original text next to
            // its deletion time.
            return reply::json(chat::publicMessage(deleted, false));
        });
}

}  // namespace tavik::demo
