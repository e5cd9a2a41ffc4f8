// The support console's records as read from the server, its pure rules (sender line, initials,
// times, order, merges, segments) and the requests its client sends to the stand-in back-end.

#include "chat_console_samples.h"
#include "core/api/api_providers.h"
#include "core/utils/json.h"
#include "features/admin/chat/data/admin_chat_api.h"
#include "features/admin/chat/utils/chat_formats.h"
#include "support/async_test.h"
#include "support/auth/sign_in_session.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <QJsonDocument>
#include <QUrlQuery>

namespace tavik::admin {
namespace {

using namespace Qt::StringLiterals;
using tavik::test::StandInResponse;

// Goes through JSON text, so the records are read from parsed bytes as a server answer would be,
// not from the QJsonObject itself.
Json consoleJson(const QJsonObject& object) {
    return Json::parse(QJsonDocument(object).toJson());
}

// The parsed Json is a temporary that lives until the end of the return expression, so its view is
// used only while the parsed text exists.
ChatMessage consoleMessage(const QJsonObject& object) {
    return ChatMessage::fromJson(consoleJson(object).view());
}

ChatConversationAdmin consoleConversation(const QJsonObject& object) {
    return ChatConversationAdmin::fromJson(consoleJson(object).view());
}

// Starts from complete sample records and removes or changes keys one at a time, so that each
// expectation rests on one difference from a readable record.
TEST(AdminChatRecords, ReadingKeepsNoneApartFromZeroAndRefusesAMissingRequiredKey) {
    QJsonObject conversation = chat_samples::consoleConversationJson(u"c1"_s, u"2026-12-17T09:12:00Z"_s);
    conversation.remove("unread_count");
    // Sets a taking time while taken_in_charge_by stays null, to show that the two keys are read
    // independently.
    conversation["taken_in_charge_at"] = "2026-12-17T09:00:00Z";
    const ChatConversationAdmin read = consoleConversation(conversation);
    EXPECT_EQ(read.unreadCount, std::nullopt);
    EXPECT_FALSE(read.takenInChargeBy.has_value());
    EXPECT_EQ(read.user.restoName, u"Le Bistrot"_s);
    // Writing and reading again must give an equal record, here with an absent count and a taking
    // time without a taker, so toJson may not turn either into a default.
    EXPECT_EQ(consoleConversation(QJsonDocument::fromJson(read.toJson().toBytes()).object()), read);

    // A count of 0 sent by the server is a value, whereas the removed key above read as nullopt.
    conversation["unread_count"] = 0;
    EXPECT_EQ(consoleConversation(conversation).unreadCount, 0);

    // Both attachment keys may be absent: the flag then reads as false and the list as empty,
    // unlike the required keys in the table below.
    QJsonObject message = chat_samples::consoleMessageJson(u"m1"_s);
    message.remove("has_attachments");
    message.remove("attachments");
    const ChatMessage plain = consoleMessage(message);
    EXPECT_FALSE(plain.hasAttachments);
    EXPECT_TRUE(plain.attachments.isEmpty());
    message["has_attachments"] = true;
    // The size is written as the double 1024.0 and must still read as the integer 1024.
    message["attachments"] = QJsonArray{QJsonObject{
        {"id", "a1"}, {"filename", "photo.jpg"}, {"mime_type", "image/jpeg"}, {"size_bytes", 1024.0}}};
    EXPECT_EQ(consoleMessage(message).attachments.at(0).sizeBytes, 1024);

    // Each row breaks one thing in a complete record: a missing object, a null id, a key missing
    // one level down, or a wrong type. The lambdas are called on the spot to build the JSON, and
    // the flag chooses which reader gets it.
    const struct {
        const char* name;
        QJsonObject json;
        bool conversation;
    } refused[] = {
        {"no user",
         [] {
             // The empty time gives a null last_message_at, which the reader accepts in other
             // tests, so the refusal comes from the missing user alone.
             QJsonObject c = chat_samples::consoleConversationJson(u"c1"_s, {});
             c.remove("user");
             return c;
         }(),
         true},
        {"null id",
         [] {
             QJsonObject c = chat_samples::consoleConversationJson(u"c1"_s, {});
             c["id"] = QJsonValue();
             return c;
         }(),
         true},
        {"user without role",
         [] {
             QJsonObject c = chat_samples::consoleConversationJson(u"c1"_s, {});
             // toObject() returns a copy, so the changed user has to be put back under its key to
             // have any effect.
             QJsonObject u = c["user"].toObject();
             u.remove("role");
             c["user"] = u;
             return c;
         }(),
         true},
        {"message without created_at",
         [] {
             QJsonObject m = chat_samples::consoleMessageJson(u"m1"_s);
             m.remove("created_at");
             return m;
         }(),
         false},
        {"message body a number",
         [] {
             QJsonObject m = chat_samples::consoleMessageJson(u"m1"_s);
             // A number is refused as a body and not turned into the text "3".
             m["body"] = 3;
             return m;
         }(),
         false},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        if (c.conversation) {
            EXPECT_THROW(consoleConversation(c.json), JsonReadError);
        } else {
            EXPECT_THROW(consoleMessage(c.json), JsonReadError);
        }
    }
    // A page is more lenient than a record: an empty object reads as no items and no cursor
    // instead of throwing.
    const ChatConversationAdminList empty =
        ChatConversationAdminList::fromJson(consoleJson(QJsonObject{}).view());
    EXPECT_TRUE(empty.items.isEmpty());
    EXPECT_FALSE(empty.nextCursor.has_value());
}

TEST(AdminChatFormats, SenderLineAndInitials) {
    // Names are trimmed before they are joined, so "  Sophie " and " Garnier " give "Sophie
    // Garnier". Staff get the suffix, or "Support Tavik" when nothing is left of the name. Other
    // senders get the bare name, or nullopt when it is blank. A kind that is not known, such as
    // "OTHER", is treated like a user.
    const struct {
        const char* kind;
        QJsonValue first;
        QJsonValue last;
        std::optional<QString> line;
    } lines[] = {
        {"TAVIK_STAFF", "  Sophie ", " Garnier ", u"Sophie Garnier · Tavik"_s},
        {"TAVIK_STAFF", QJsonValue(), QJsonValue(), u"Support Tavik"_s},
        {"TAVIK_STAFF", "  ", "", u"Support Tavik"_s},
        {"USER_RESTO", "Marie", QJsonValue(), u"Marie"_s},
        {"USER_RESTO", " ", QJsonValue(), std::nullopt},
        {"OTHER", "Léa", "Roy", u"Léa Roy"_s},
    };
    for (const auto& c : lines) {
        QJsonObject json = chat_samples::consoleMessageJson(u"m1"_s, QString::fromLatin1(c.kind));
        // The sample fills in both names according to the kind, so they are replaced here, also by
        // null where the row says so.
        json["sender_first_name"] = c.first;
        json["sender_last_name"] = c.last;
        EXPECT_EQ(chatSenderLine(consoleMessage(json)), c.line)
            << c.kind << " " << c.first.toString().toStdString();
    }
    // The first letter of each name is put in upper case. One missing name leaves a single letter,
    // and two missing names give "?", so the result is not empty.
    EXPECT_EQ(chatInitials(u"léa"_s, u"roy"_s), u"LR"_s);
    EXPECT_EQ(chatInitials(u"Léa"_s, QString()), u"L"_s);
    EXPECT_EQ(chatInitials(QString(), u"roy"_s), u"R"_s);
    EXPECT_EQ(chatInitials(QString(), QString()), u"?"_s);
    // The colour index is fixed for a seed, on every run.
    EXPECT_EQ(chatAvatarColorIndex(u"user-camille-moreau"_s), chatAvatarColorIndex(u"user-camille-moreau"_s));
    // An empty seed gives 2166136261 mod 6, which is 1. The number is above 2147483647, the
    // largest 32-bit int, so the remainder is taken unsigned and only the small result becomes an
    // int.
    EXPECT_EQ(chatAvatarColorIndex(QString()), int(2166136261u % 6u));
    // The index must stay within 0 to 5, also for seeds whose hash would be negative if read as
    // signed.
    for (const QString& seed : {u"a"_s, u"u-1"_s, u"user-hugo-martin"_s}) {
        EXPECT_GE(chatAvatarColorIndex(seed), 0);
        EXPECT_LT(chatAvatarColorIndex(seed), 6);
    }
}

TEST(AdminChatFormats, TimesAreLocalHoursTodayAndDayAndMonthOtherwise) {
    // A fixed local "now" is passed in, so the results do not depend on the day or hour of the
    // run.
    const QDateTime now(QDate(2026, 12, 17), QTime(15, 0));
    // The calendar day decides, not the time elapsed: 23:59 on the 16th is only 15 hours and 1
    // minute before now, yet shows as "16/12". Midnight already counts as today. The same day a
    // year earlier shows as "17/12", so the year is compared but not written. Hours, days and
    // months keep their leading zero.
    const struct {
        QDateTime moment;
        QString text;
    } cases[] = {
        {QDateTime(QDate(2026, 12, 17), QTime(9, 5)), u"09:05"_s},
        {QDateTime(QDate(2026, 12, 17), QTime(0, 0)), u"00:00"_s},
        {QDateTime(QDate(2026, 12, 16), QTime(23, 59)), u"16/12"_s},
        {QDateTime(QDate(2025, 12, 17), QTime(9, 5)), u"17/12"_s},
        {QDateTime(QDate(2026, 3, 4), QTime(9, 5)), u"04/03"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatChatTime(c.moment, now), c.text) << c.moment.toString().toStdString();
    }
    // A time sent in UTC shows in local time.
    const QDateTime utc(QDate(2026, 12, 17), QTime(8, 5), Qt::UTC);
    // The expected text is worked out with the machine's own time zone, so the check holds
    // wherever it runs.
    EXPECT_EQ(formatChatHourMinute(utc), utc.toLocalTime().toString(u"HH:mm"_s));
    EXPECT_EQ(formatChatHourMinute(QDateTime(QDate(2026, 12, 17), QTime(9, 5))), u"09:05"_s);
}

TEST(AdminChatFormats, OrderMergesAndSegments) {
    const QJsonObject mine = chat_samples::consoleStaffJson(u"me"_s, u"Sophie"_s);
    const QJsonObject colleague = chat_samples::consoleStaffJson(u"k"_s, u"Karim"_s);
    // Four conversations cover the combinations: "a" is dated and free, "b" undated and mine, "c"
    // dated and a colleague's, "d" undated and free. Their order here is the baseline for the
    // merge and the segments below.
    const QList<ChatConversationAdmin> held = {
        consoleConversation(chat_samples::consoleConversationJson(u"a"_s, u"2026-12-17T09:00:00Z"_s)),
        consoleConversation(chat_samples::consoleConversationJson(u"b"_s, {}, mine)),
        consoleConversation(
            chat_samples::consoleConversationJson(u"c"_s, u"2026-12-17T11:00:00Z"_s, colleague)),
        consoleConversation(chat_samples::consoleConversationJson(u"d"_s, {})),
    };
    const auto ids = [](const QList<ChatConversationAdmin>& items) {
        QStringList out;
        for (const auto& item : items) {
            out << item.id;
        }
        return out;
    };
    // The latest message goes first, so "c" at 11:00 comes before "a" at 09:00. The undated "b"
    // and "d" go last and keep their order between themselves.
    EXPECT_EQ(ids(sortedConversations(held)), (QStringList{u"c"_s, u"a"_s, u"b"_s, u"d"_s}));

    // Same id as the held "a" but a day later, so the merged date shows which copy was kept.
    ChatConversationAdmin repeated =
        consoleConversation(chat_samples::consoleConversationJson(u"a"_s, u"2026-12-18T09:00:00Z"_s));
    const QList<ChatConversationAdmin> page = {
        repeated, consoleConversation(chat_samples::consoleConversationJson(u"e"_s, {})),
        consoleConversation(chat_samples::consoleConversationJson(u"e"_s, u"2026-12-18T09:00:00Z"_s))};
    // Held items keep their places, and ids not yet held are added at the end. The merge does not
    // sort: "c" at 11:00 stays behind "a" at 09:00.
    const QList<ChatConversationAdmin> merged = mergeConversationPage(held, page);
    EXPECT_EQ(ids(merged), (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s}));
    EXPECT_EQ(merged.at(0).lastMessageAt, held.at(0).lastMessageAt);  // the held copy is kept
    EXPECT_FALSE(merged.at(4).lastMessageAt.has_value());             // the page's first copy

    const std::optional<QString> me = u"me"_s;
    // nonPrises keeps conversations without a follower, mes those whose follower's id equals the
    // viewer's, and toutes everything. The held order is kept in each.
    const struct {
        ChatConvFilter filter;
        QStringList kept;
    } segments[] = {{ChatConvFilter::nonPrises, {u"a"_s, u"d"_s}},
                    {ChatConvFilter::mes, {u"b"_s}},
                    {ChatConvFilter::toutes, {u"a"_s, u"b"_s, u"c"_s, u"d"_s}}};
    for (const auto& s : segments) {
        EXPECT_EQ(ids(applySegment(held, s.filter, me)), s.kept) << toString(s.filter).toStdString();
        EXPECT_EQ(segmentCount(held, s.filter, me), s.kept.size());
    }
    // Without a viewer id nothing is mine. In particular, the missing id must not match the
    // missing followers of "a" and "d".
    EXPECT_EQ(segmentCount(held, ChatConvFilter::mes, std::nullopt), 0);
    // The singular is used for 0 as well as 1, as in French; the plural starts at 2.
    EXPECT_EQ(conversationCountText(0), u"0 conversation"_s);
    EXPECT_EQ(conversationCountText(1), u"1 conversation"_s);
    EXPECT_EQ(conversationCountText(2), u"2 conversations"_s);

    const auto message = [](const QString& id) {
        return consoleMessage(chat_samples::consoleMessageJson(id));
    };
    // The page goes before the held messages. Its "m3" is dropped because it is held, and its
    // second "m1" because the first was taken. All creation times are equal here, so the order
    // comes from position alone.
    const QList<ChatMessage> older =
        mergeOlderMessages({message(u"m3"_s), message(u"m4"_s)},
                           {message(u"m1"_s), message(u"m3"_s), message(u"m1"_s), message(u"m2"_s)});
    QStringList olderIds;
    for (const ChatMessage& m : older) {
        olderIds << m.id;
    }
    EXPECT_EQ(olderIds, (QStringList{u"m1"_s, u"m2"_s, u"m3"_s, u"m4"_s}));
}

class AdminChatApiTest : public ::testing::Test {
  protected:
    void SetUp() override { container = std::make_unique<ProviderContainer>(session.overrides(backend)); }
    AdminChatApi& api() { return *container->read(adminChatApiProvider); }
    // The result of lastRequest is dereferenced, so a request with this method and path must
    // already have been made. Full encoding keeps spaces visible as %20 in the compared text.
    QString queryOf(const QByteArray& method, const QString& path) {
        return backend.lastRequest(method, path)->query.query(QUrl::FullyEncoded);
    }

    tavik::test::StandInBackend backend;
    tavik::test::AuthTestSession session;
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(AdminChatApiTest, QueriesCarryTheirKeysInOrderAndWritesTheirBodies) {
    backend.on("GET", "/chat/admin/conversations", StandInResponse::json(chat_samples::consolePageJson({})));
    // The whole query string is compared, so key order counts: q, include_empty, cursor, limit. An
    // absent or empty search leaves q out, but two spaces are sent as "%20%20": the client itself
    // does not trim. An absent cursor leaves its key out too.
    const struct {
        std::optional<QString> cursor;
        bool includeEmpty;
        std::optional<QString> search;
        QString query;
    } lists[] = {
        {std::nullopt, false, std::nullopt, u"include_empty=false&limit=30"_s},
        {std::nullopt, true, u""_s, u"include_empty=true&limit=30"_s},
        {u"c-2"_s, false, u"  "_s, u"q=%20%20&include_empty=false&cursor=c-2&limit=30"_s},
        {std::nullopt, false, u"bistrot"_s, u"q=bistrot&include_empty=false&limit=30"_s},
    };
    for (const auto& c : lists) {
        tavik::test::runTask(api().conversations(c.cursor, c.includeEmpty, c.search));
        EXPECT_EQ(queryOf("GET", u"/chat/admin/conversations"_s), c.query);
    }
    backend.on("GET", "/chat/admin/conversations/c1/messages",
               StandInResponse::json(chat_samples::consoleMessagesJson({u"m1"_s})));
    // The messages query has its own order, with cursor first when there is one and
    // include_deleted last.
    tavik::test::runTask(api().messages(u"c1"_s, std::nullopt, false));
    EXPECT_EQ(queryOf("GET", u"/chat/admin/conversations/c1/messages"_s),
              u"limit=30&include_deleted=false"_s);
    tavik::test::runTask(api().messages(u"c1"_s, u"old"_s, true));
    EXPECT_EQ(queryOf("GET", u"/chat/admin/conversations/c1/messages"_s),
              u"cursor=old&limit=30&include_deleted=true"_s);

    backend.on("POST", "/chat/admin/conversations/c1/messages",
               StandInResponse::json(chat_samples::consoleMessageJson(u"m9"_s), 201));
    // The returned id is "m9", which only the answer contains, so the result is read from the
    // answer and not built from the text sent.
    EXPECT_EQ(tavik::test::runTask(api().sendMessage(u"c1"_s, u"Bonjour"_s)).id, u"m9"_s);
    // The body is compared as a whole: the token list is sent even when it is empty.
    EXPECT_EQ(backend.lastRequest("POST", "/chat/admin/conversations/c1/messages")->jsonObject(),
              (QJsonObject{{"body", "Bonjour"}, {"attachment_upload_tokens", QJsonArray{}}}));
    backend.on("POST", "/chat/admin/conversations/c1/take",
               StandInResponse::json(chat_samples::consoleConversationJson(u"c1"_s, {})));
    EXPECT_EQ(tavik::test::runTask(api().take(u"c1"_s)).id, u"c1"_s);
    // The answer to a deletion is read as a message, so an empty object without the required keys
    // throws JsonReadError even though the request itself was answered.
    backend.on("DELETE", "/chat/admin/messages/m9", StandInResponse::json(QJsonObject{}));
    EXPECT_THROW(tavik::test::runTask(api().deleteMessage(u"m9"_s)), JsonReadError);
}

}  // namespace
}  // namespace tavik::admin
