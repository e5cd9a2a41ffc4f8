// The help space: the user's support conversation with the publisher's team, whose reply to a
// message written is pushed a moment later, and the AI assistant's answers.

#include "areas/area_support.h"
#include "areas/chat_rows.h"
#include "areas/demo_areas.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace tavik::demo {

namespace {

using namespace Qt::StringLiterals;

const QString kHelpAiUsage = u"help_ai_usage"_s;
// The 20th question in the hour is still answered, with 0 remaining; the 21st gets the 429.
constexpr int kHelpAiQuestionsPerHour = 20;

// The "me" routes take no conversation id and find the row through the signed user, so a caller
// reaches only their own conversation. Empty until the user has one.
std::optional<QJsonObject> conversationOf(DemoBackend& backend, const QString& userId) {
    return backend.store().firstWhere(chat::conversationsCollection(), u"user_id"_s, userId);
}

QJsonObject publicConversation(QJsonObject row) {
    row.remove(u"user_id"_s);
    return row;
}

// While nobody of the team has the conversation in charge, an automatic reply comes a moment
// after the user wrote; once someone takes it from the console, only people answer.
void scheduleTeamReply(DemoBackend& backend, const QString& restoId, const QString& conversationId) {
    // The backend is also the timer's context object, so destroying it before the 1.5 seconds are
    // over drops the reply. The ids are captured by value because the request has ended by the
    // time the timer fires.
    QPointer<QObject> guard(&backend);
    QTimer::singleShot(1500, &backend, [&backend, guard, restoId, conversationId] {
        if (!guard) {
            return;
        }
        // Read when the timer fires, not when it is set, so a conversation taken in charge during
        // the wait gets no automatic reply. The field is null at creation and an object once
        // someone has it.
        const QJsonObject conversation =
            backend.store().find(chat::conversationsCollection(), conversationId).value_or(QJsonObject{});
        if (conversation.value(u"taken_in_charge_by_staff"_s).isObject()) {
            return;
        }
        const QJsonObject reply = chat::storeMessage(
            backend, conversationId, u"tavik-support"_s, u"TAVIK_STAFF"_s, QString(), QString(),
            u"Merci pour votre message, je regarde cela tout de suite et je reviens vers vous."_s);
        chat::pushMessageNew(backend, restoId, reply);
    });
}

// The first row, in store order, with a keyword found anywhere in the question wins, so "menu"
// also matches "menus". Only the question is lowered: a keyword has to be stored in lower case to
// match.
QString helpAiAnswerFor(DemoBackend& backend, const QString& question) {
    const QString asked = question.toLower();
    QString fallback;
    for (const QJsonObject& row : backend.store().rows(u"help_ai_answers"_s)) {
        const QJsonArray keywords = row.value(u"keywords"_s).toArray();
        // A row without keywords can match nothing and serves as the default answer, used only
        // after the other rows have been tried. Without such a row the answer is empty text.
        if (keywords.isEmpty()) {
            fallback = row.value(u"answer"_s).toString();
        }
        for (const QJsonValue& keyword : keywords) {
            if (asked.contains(keyword.toString())) {
                return row.value(u"answer"_s).toString();
            }
        }
    }
    return fallback;
}

// Counts one more question of the user in the current hour and gives the count: an hour after
// the first question of a count, the next question starts a new one.
int countHelpAiQuestion(DemoBackend& backend, const QString& userId) {
    const QString usageId = u"ai-usage-"_s + userId;
    const QDateTime now = backend.now();
    const QJsonObject usage = backend.store().find(kHelpAiUsage, usageId).value_or(QJsonObject{});
    const QDateTime hourStart =
        QDateTime::fromString(usage.value(u"hour_started_at"_s).toString(), Qt::ISODateWithMs);
    // With a first question at 10:00:00, one at 10:59:59 is 3599 seconds later and adds to the
    // count; one at 11:00:00 starts again at 1. A user without a row has no valid start and also
    // begins at 1.
    const bool sameHour = hourStart.isValid() && hourStart.secsTo(now) < 3600;
    const int asked = (sameHour ? usage.value(u"asked"_s).toInt() : 0) + 1;
    // The start stays that of the first question, so later ones, refused ones included, do not
    // push the end of the hour back.
    const QJsonObject counted{
        {u"asked"_s, asked},
        {u"hour_started_at"_s, sameHour ? area::isoTime(hourStart) : area::isoTime(now)}};
    // The user's first question has no row to merge into, so the row is inserted with the id that
    // later lookups use.
    if (!backend.store().merge(kHelpAiUsage, usageId, counted)) {
        QJsonObject row = counted;
        row[u"id"_s] = usageId;
        backend.store().insert(kHelpAiUsage, row);
    }
    return asked;
}

}  // namespace

void addHelpArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    backend.route("GET", u"/chat/conversations/me"_s, Access::Signed, [b](const DemoCall& call) {
        const std::optional<QJsonObject> conversation = conversationOf(*b, call.who.userId);
        return conversation ? reply::json(publicConversation(*conversation))
                            : reply::notFound(u"Aucune conversation."_s);
    });
    backend.route("GET", u"/chat/conversations/me/messages"_s, Access::Signed, [b](const DemoCall& call) {
        const std::optional<QJsonObject> conversation = conversationOf(*b, call.who.userId);
        if (!conversation) {
            return reply::notFound(u"Aucune conversation."_s);
        }
        // The cursor is a number of messages to skip. A missing or unreadable one becomes 0, and a
        // negative one is raised to 0.
        const int skip = std::max(0, call.query(u"cursor"_s).toInt());
        return reply::json(
            chat::messagesPage(chat::messagesOf(*b, conversation->value(u"id"_s).toString()), skip, true));
    });
    backend.route("POST", u"/chat/conversations/me/messages"_s, Access::Signed, [b](const DemoCall& call) {
        // The route lets in any signed caller, so a session that is not a person is turned away
        // here, before a conversation is created for it.
        if (!call.who.isPerson()) {
            return reply::error(403, u"Identifiez-vous pour écrire au support."_s);
        }
        const QString body = call.body().value(u"body"_s).toString().trimmed();
        if (body.isEmpty()) {
            return reply::invalid({{u"body"_s, u"Ce champ est requis."_s}});
        }
        // The length is taken after trimming and in UTF-16 units: 5000 passes, 5001 does not.
        // These checks come before the conversation is created, so a refused message leaves no
        // empty conversation behind.
        if (body.size() > 5000) {
            return reply::error(413, u"Message trop volumineux."_s);
        }
        std::optional<QJsonObject> conversation = conversationOf(*b, call.who.userId);
        // The first message creates the conversation. Its id is built from the user's id, and
        // "user_id" is what conversationOf searches on later.
        if (!conversation) {
            conversation = b->store().insert(
                chat::conversationsCollection(),
                QJsonObject{{u"id"_s, QString(u"conv-"_s + call.who.userId)},
                            {u"user_id"_s, call.who.userId},
                            {u"created_at"_s, area::isoTime(QDateTime::currentDateTimeUtc())},
                            {u"last_message_at"_s, QJsonValue::Null},
                            {u"taken_in_charge_by_staff"_s, QJsonValue::Null},
                            {u"taken_in_charge_at"_s, QJsonValue::Null}});
        }
        const std::optional<QJsonObject> user = b->store().find(u"users"_s, call.who.userId);
        const QString conversationId = conversation->value(u"id"_s).toString();
        const QJsonObject message =
            chat::storeMessage(*b, conversationId, call.who.userId, u"USER_RESTO"_s,
                               user ? user->value(u"first_name"_s).toString() : QString(),
                               user ? user->value(u"last_name"_s).toString() : QString(), body);
        // The user's message is stored and pushed before the reply is scheduled, so the team's
        // reply comes after it.
        chat::pushMessageNew(*b, call.who.restoId, message);
        scheduleTeamReply(*b, call.who.restoId, conversationId);
        return reply::json(chat::publicMessage(message, true), 201);
    });
    backend.route("POST", u"/chat/ai/messages"_s, Access::Signed, [b](const DemoCall& call) {
        const QString question = call.body().value(u"message"_s).toString().trimmed();
        if (question.isEmpty()) {
            return reply::invalid({{u"message"_s, u"Ce champ est requis."_s}});
        }
        // Counted after the check for empty text, so a blank question costs nothing, but before
        // the limit is tested, so a refused question is counted too.
        const int asked = countHelpAiQuestion(*b, call.who.userId);
        if (asked > kHelpAiQuestionsPerHour) {
            return reply::error(429, u"Limite atteinte."_s, u"AI_RATE_LIMITED"_s);
        }
        return reply::json(QJsonObject{{u"answer"_s, helpAiAnswerFor(*b, question)},
                                       {u"model"_s, u"tavik-demo"_s},
                                       {u"remaining_in_hour"_s, kHelpAiQuestionsPerHour - asked},
                                       {u"next_message_at"_s, QJsonValue::Null}});
    });
}

}  // namespace tavik::demo
