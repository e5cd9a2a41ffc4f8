// The help chat's records as the server writes them, and the requests of its client.

#include "core/offline/offline_test_session.h"
#include "features/staff/help/data/help_chat_api.h"
#include "features/staff/help/models/chat_records.h"
#include "help_chat_test_support.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

namespace tavik::help {
namespace {

using namespace Qt::StringLiterals;
using tavik::test::StandInResponse;

// The object goes through its JSON text and back, so fromJson reads a value parsed from bytes, as
// it would be from a response body.
Json jsonOf(const QJsonObject& object) {
    return Json::parse(QJsonDocument(object).toJson());
}

// Starts from a complete record and takes keys away, because an absent key and a null one are
// different inputs. The four keys removed from the first message must not make fromJson fail; the
// four in the loop further down must.
TEST(HelpChatRecordsTest, MessagesReadTheirOptionalKeysAsNullOrEmptyAndFailWithoutARequiredOne) {
    QJsonObject bare = test::chatMessageJson(u"m1"_s);
    bare.remove("sender_first_name");
    bare.remove("has_attachments");
    bare.remove("attachments");
    bare.remove("deleted_at");
    const ChatMessageOut message = ChatMessageOut::fromJson(jsonOf(bare));
    EXPECT_EQ(message.senderFirstName, std::nullopt);
    EXPECT_FALSE(message.hasAttachments);
    EXPECT_TRUE(message.attachments.isEmpty());
    // Ownership follows sender_kind: the helper's default USER_RESTO counts as own, while
    // TAVIK_STAFF below does not.
    EXPECT_TRUE(message.isOwn());

    // Here the same optional keys are filled in, so that their values are read rather than their
    // defaults.
    QJsonObject withFile = test::chatMessageJson(u"m2"_s, u"TAVIK_STAFF"_s);
    withFile["has_attachments"] = true;
    // The size is deliberately fractional. It must be cut to a whole number, not rounded: 2048.9
    // reads as 2048, and rounding would give 2049.
    withFile["attachments"] = QJsonArray{QJsonObject{
        {"id", "f1"}, {"filename", "menu.pdf"}, {"mime_type", "application/pdf"}, {"size_bytes", 2048.9}}};
    withFile["deleted_at"] = "2026-12-10T10:00:00Z";
    const ChatMessageOut staff = ChatMessageOut::fromJson(jsonOf(withFile));
    ASSERT_EQ(staff.attachments.size(), 1);
    EXPECT_EQ(staff.attachments.first().sizeBytes, 2048);
    EXPECT_FALSE(staff.isOwn());
    // Writing and reading back must lose nothing, attachments and deletion date included.
    EXPECT_EQ(ChatMessageOut::fromJson(staff.toJson()), staff);
    // Compared as bytes, so the order of the keys and the integer form of the size count too.
    EXPECT_EQ(staff.attachments.first().toJson().toBytes(),
              R"({"id":"f1","filename":"menu.pdf","mime_type":"application/pdf","size_bytes":2048})");

    // A fresh message is built on each pass, so exactly one key is missing at a time and the throw
    // can be put down to it. SCOPED_TRACE names that key in a failure.
    for (const char* key : {"id", "body", "created_at", "sender_kind"}) {
        SCOPED_TRACE(key);
        QJsonObject broken = test::chatMessageJson(u"m3"_s);
        broken.remove(key);
        EXPECT_THROW(ChatMessageOut::fromJson(jsonOf(broken)), JsonReadError);
    }
    QJsonObject badDate = test::chatMessageJson(u"m4"_s);
    // The key is present but holds no date. That fails like a missing key instead of giving an
    // invalid date.
    badDate["created_at"] = "hier";
    EXPECT_THROW(ChatMessageOut::fromJson(jsonOf(badDate)), JsonReadError);
}

TEST(HelpChatRecordsTest, PagesConversationsAndAnswersReadAsTheServerSendsThem) {
    // The page has no items key at all and a null cursor: the list reads as empty and the cursor
    // as nullopt.
    const ChatMessageListOut empty =
        ChatMessageListOut::fromJson(jsonOf(QJsonObject{{"next_cursor", QJsonValue::Null}}));
    EXPECT_TRUE(empty.items.isEmpty());
    EXPECT_EQ(empty.nextCursor, std::nullopt);
    const ChatMessageListOut page =
        ChatMessageListOut::fromJson(jsonOf(test::chatPageJson({u"a"_s, u"b"_s}, "c1")));
    EXPECT_EQ(page.items.size(), 2);
    EXPECT_EQ(page.nextCursor, u"c1"_s);

    // A date without a staff member: the null taken_in_charge_by_staff must stay nullopt even
    // though taken_in_charge_at is set.
    QJsonObject loose = test::chatConversationJson();
    loose["taken_in_charge_at"] = "2026-12-10T09:15:00Z";
    const ChatConversationOut alone = ChatConversationOut::fromJson(jsonOf(loose));
    EXPECT_EQ(alone.takenInChargeByStaff, std::nullopt);
    const ChatConversationOut taken = ChatConversationOut::fromJson(jsonOf(test::chatConversationJson(
        QJsonObject{{"id", "s1"}, {"first_name", "Sophie"}, {"last_name", "Garnier"}})));
    ASSERT_TRUE(taken.takenInChargeByStaff.has_value());
    EXPECT_EQ(taken.takenInChargeByStaff->firstName, u"Sophie"_s);
    EXPECT_EQ(ChatConversationOut::fromJson(taken.toJson()), taken);

    // The count may arrive as an integer or as a fractional number and is cut to a whole one, so
    // 3.7 gives 3 and not 4. Zero is a valid count, not a missing one.
    const struct {
        QJsonValue remaining;
        qint64 expected;
    } counts[] = {{3, 3}, {3.0, 3}, {3.7, 3}, {0, 0}};
    for (const auto& c : counts) {
        const ChatAiAnswer answer = ChatAiAnswer::fromJson(
            jsonOf(QJsonObject{{"answer", "**Oui**"}, {"model", "m"}, {"remaining_in_hour", c.remaining}}));
        EXPECT_EQ(answer.remainingInHour, c.expected);
        EXPECT_EQ(answer.nextMessageAt, std::nullopt);
    }
    // model is left out here and answer in the next check; either absence makes the whole record
    // fail.
    EXPECT_THROW(ChatAiAnswer::fromJson(jsonOf(QJsonObject{{"answer", "a"}, {"remaining_in_hour", 1}})),
                 JsonReadError);
    EXPECT_THROW(ChatAiAnswer::fromJson(jsonOf(QJsonObject{{"model", "m"}, {"remaining_in_hour", 1}})),
                 JsonReadError);
}

TEST(HelpChatApiTest, AsksThirtyMessagesWithTheCursorOnlyWhenGivenAndSendsNoFiles) {
    // Locals are destroyed in reverse order, so the container built on the session's overrides
    // goes before the session and the backend it was given.
    tavik::test::StandInBackend backend;
    tavik::test::OfflineTestSession session;
    ProviderContainer container(session.overrides(backend, u"r1"_s));
    const std::shared_ptr<HelpChatApi> api = container.read(helpChatApiProvider);
    // Registered once, this answer serves both GET requests below; what differs between them is
    // the query, not the reply.
    backend.on("GET", "/chat/conversations/me/messages",
               StandInResponse::json(test::chatPageJson({u"m1"_s})));

    tavik::test::runTask(api->myMessages(std::nullopt));
    const auto* first = backend.lastRequest("GET", "/chat/conversations/me/messages");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->queryItem("limit"), u"30"_s);
    // For the first page the parameter must be absent, not sent with an empty value.
    EXPECT_FALSE(first->hasQueryItem(u"cursor"_s));
    tavik::test::runTask(api->myMessages(u"abc"_s));
    // Looked up again, as the second call has made a newer request the last one.
    const auto* older = backend.lastRequest("GET", "/chat/conversations/me/messages");
    EXPECT_EQ(older->queryItem("cursor"), u"abc"_s);
    EXPECT_EQ(older->queryItem("limit"), u"30"_s);

    backend.on("POST", "/chat/conversations/me/messages",
               StandInResponse::json(test::chatMessageJson(u"m9"_s, u"USER_RESTO"_s, u"Salut"_s), 201));
    const ChatMessageOut sent = tavik::test::runTask(api->sendMessage(u"Salut"_s));
    EXPECT_EQ(sent.id, u"m9"_s);
    // The whole body is compared, so attachment_upload_tokens must be sent as an empty array even
    // though there is no file.
    EXPECT_EQ(backend.lastRequest("POST", "/chat/conversations/me/messages")->jsonObject(),
              (QJsonObject{{"body", "Salut"}, {"attachment_upload_tokens", QJsonArray{}}}));

    backend.on(
        "POST", "/chat/ai/messages",
        StandInResponse::json(QJsonObject{{"answer", "Oui"}, {"model", "m"}, {"remaining_in_hour", 4}}));
    EXPECT_EQ(tavik::test::runTask(api->askAi(u"Une question"_s)).remainingInHour, 4);
    EXPECT_EQ(backend.lastRequest("POST", "/chat/ai/messages")->jsonObject(),
              (QJsonObject{{"message", "Une question"}}));

    // A 404 surfaces as NotFoundException, which callers can tell apart from a 200 whose body
    // cannot be read. The second registration takes over from the first on the same path.
    backend.on("GET", "/chat/conversations/me", StandInResponse::json(QJsonObject{}, 404));
    EXPECT_THROW(tavik::test::runTask(api->myConversation()), NotFoundException);
    backend.on("GET", "/chat/conversations/me", StandInResponse::empty(200));
    EXPECT_THROW(tavik::test::runTask(api->myConversation()), JsonReadError);
}

}  // namespace
}  // namespace tavik::help
