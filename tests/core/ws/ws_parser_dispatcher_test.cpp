#include "core/printing/log_capture.h"
#include "core/ws/models/ws_chat_events.h"
#include "core/ws/ws_context_data.h"
#include "core/ws/ws_dispatcher.h"
#include "core/ws/ws_message_parser.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

using P = WsMessageParser;

TEST(WsMessageParserTest, ParseJsonKeepsObjectsOnly) {
    printing_test::LogCapture log("tavik.ws");
    EXPECT_TRUE(P::parseJson(QStringLiteral("{\"event\":\"x\"}")).has_value());
    EXPECT_FALSE(P::parseJson(QStringLiteral("[1]")).has_value());
    EXPECT_FALSE(P::parseJson(QStringLiteral("{oops")).has_value());
    EXPECT_FALSE(P::parseJson(QByteArray("{\"event\":\"x\"}")).has_value());
    EXPECT_EQ(log.lines().size(), 2);
    EXPECT_TRUE(log.contains(QStringLiteral("WsMessageParser.parseJson: payload illisible ignoré")));
}

// Numbers a double cannot hold are bad input like any other: never an exception.
TEST(WsMessageParserTest, NumbersOutOfRangeGiveNothingAndNeverThrow) {
    const QString huge = QStringLiteral("7") + QString(399, u'3');
    const QString numbers[] = {QStringLiteral("1e400"), QStringLiteral("-1e400"), huge, u'-' + huge};
    for (const QString& number : numbers) {
        printing_test::LogCapture log("tavik.ws");
        std::optional<Json> frame;
        EXPECT_NO_THROW(frame = P::parseJson(QStringLiteral("{\"event\":\"x\",\"n\":") + number + u'}'));
        EXPECT_FALSE(frame.has_value()) << number.left(20).toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("payload illisible")));
        for (const QString& line : log.lines()) {
            EXPECT_FALSE(line.contains(number.left(8))) << line.toStdString();
        }
        const Json inText(QStringLiteral("{\"n\":") + number + u'}');
        EXPECT_NO_THROW(EXPECT_EQ(P::tryJson(inText), inText));
        EXPECT_NO_THROW(EXPECT_EQ(P::asMapLoose(inText), std::nullopt));
        EXPECT_NO_THROW(
            EXPECT_EQ(P::parseStringList(Json(u'[' + number + u']')), QStringList{u'[' + number + u']'}));
    }
    // A tiny number is only a small one.
    const std::optional<Json> tiny = P::parseJson(QStringLiteral("{\"event\":\"x\",\"n\":1e-400}"));
    ASSERT_TRUE(tiny.has_value());
    EXPECT_EQ(P::parseInt(tiny->view()["n"], 9), 0);
}

TEST(WsMessageParserTest, ParseBool) {
    const struct {
        Json value;
        bool expected;
    } cases[] = {
        {Json(true), true}, {Json(false), false}, {Json(" YES "), true}, {Json(1), true},
        {Json("1"), true},  {Json("true"), true}, {Json("on"), false},   {Json(0), false},
        {Json(), false},    {Json("no"), false},  {Json(1.0), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(P::parseBool(c.value), c.expected) << c.value.toText().toStdString();
    }
    EXPECT_FALSE(P::parseBool(JsonView()));
}

TEST(WsMessageParserTest, Integers) {
    EXPECT_EQ(P::parseInt(Json(3.9), 0), 3);
    EXPECT_EQ(P::parseInt(Json(-3.9), 0), -3);
    EXPECT_EQ(P::parseInt(Json("abc"), 0), 0);
    EXPECT_EQ(P::parseInt(Json(" 42 "), 0), 42);
    EXPECT_EQ(P::parseInt(Json(), 7), 7);
    EXPECT_EQ(P::parseInt(Json(1e300), 5), 5);
    EXPECT_EQ(P::asInt(Json("12")), 12);
    EXPECT_EQ(P::asInt(Json(true)), std::nullopt);
    EXPECT_EQ(P::asInt(Json()), std::nullopt);
    EXPECT_EQ(P::asInt(Json(2.5)), 2);
    EXPECT_EQ(P::asInt(Json(std::int64_t(9007199254740993))), std::int64_t(9007199254740993));
}

TEST(WsMessageParserTest, StringLists) {
    EXPECT_EQ(P::parseStringList(Json("[\"a\",\"b\"]")), (QStringList{"a", "b"}));
    EXPECT_EQ(P::parseStringList(Json("a,b")), QStringList{"a,b"});
    EXPECT_EQ(P::parseStringList(Json("   ")), QStringList());
    EXPECT_EQ(P::parseStringList(Json()), QStringList());
    EXPECT_EQ(P::parseStringList(Json::array({Json(1), Json("x")})), (QStringList{"1", "x"}));
    EXPECT_EQ(P::parseStringList(Json(5)), QStringList{"5"});
}

TEST(WsMessageParserTest, TryJsonAndLooseMaps) {
    EXPECT_EQ(P::tryJson(Json(" {\"a\":1} ")), Json::object({{"a", 1}}));
    EXPECT_EQ(P::tryJson(Json("  ")), Json());
    EXPECT_EQ(P::tryJson(Json(" plain ")), Json(" plain "));
    EXPECT_EQ(P::tryJson(Json(3)), Json(3));
    EXPECT_EQ(P::asMapLoose(Json("{\"a\":1}")), std::optional(Json::object({{"a", 1}})));
    EXPECT_EQ(P::asMapLoose(Json::object({{"b", 2}})), std::optional(Json::object({{"b", 2}})));
    EXPECT_EQ(P::asMapLoose(Json("[1]")), std::nullopt);
    EXPECT_EQ(P::asMapLoose(Json()), std::nullopt);
}

TEST(WsMessageParserTest, Dates) {
    EXPECT_EQ(P::parseWsDate(Json(0)), QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
    EXPECT_EQ(P::parseWsDate(Json("2025-03-05T14:30:00+02:00")),
              QDateTime(QDate(2025, 3, 5), QTime(12, 30), Qt::UTC));
    EXPECT_EQ(P::parseWsDate(Json("2025-03-05T14:30:00")),
              QDateTime(QDate(2025, 3, 5), QTime(14, 30), Qt::LocalTime));
    EXPECT_EQ(P::parseWsDate(Json("hier")), std::nullopt);
    EXPECT_EQ(P::parseWsDate(Json(1.5)), std::nullopt);
    EXPECT_EQ(P::parseWsDate(Json(true)), std::nullopt);
}

TEST(WsContextDataTest, AddressFromTheRestBase) {
    const struct {
        const char* base;
        WsPool pool;
        std::optional<QString> device;
        const char* expected;
    } cases[] = {
        {"https://api.tavik.fr/api", WsPool::user, std::nullopt, "wss://api.tavik.fr/api/ws/?token=t"},
        {"https://api.tavik.fr/api/", WsPool::user, std::nullopt, "wss://api.tavik.fr/api/ws/?token=t"},
        {"https://api.tavik.fr/api", WsPool::staff, QStringLiteral("d1"),
         "wss://api.tavik.fr/api/ws/staff?token=t"},
        {"http://127.0.0.1:8080/api", WsPool::user, QStringLiteral("d1"),
         "ws://127.0.0.1:8080/api/ws/?token=t&device_id=d1"},
        {"http://h/api", WsPool::user, QString(), "ws://h/api/ws/?token=t"},
    };
    for (const auto& c : cases) {
        const WsContextData context{QStringLiteral("t"), c.device};
        EXPECT_EQ(context.toUri(QUrl(QString::fromLatin1(c.base)), c.pool).toString(QUrl::FullyEncoded),
                  QString::fromLatin1(c.expected))
            << c.base;
    }
    const WsContextData awkward{QStringLiteral("a+b&c=d/e"), QStringLiteral("x y")};
    const QUrl url = awkward.toUri(QUrl(QStringLiteral("https://h/api")), WsPool::user);
    EXPECT_EQ(url.query(QUrl::FullyEncoded), QStringLiteral("token=a%2Bb%26c%3Dd%2Fe&device_id=x%20y"));
}

// ---- dispatcher ----

class DispatcherTest : public ::testing::Test {
  protected:
    WsHandler recorder(const QString& name) {
        return makeWsHandler([this, name](const Json&) -> QCoro::Task<> {
            calls.append(name);
            co_return;
        });
    }
    void dispatch(const char* frameText) {
        const Json frame = Json::parse(frameText);
        test::runTask(dispatcher.dispatch(frame));
    }
    WsDispatcher dispatcher;
    QStringList calls;
};

TEST_F(DispatcherTest, RoutesByEventInRegistrationOrder) {
    const WsHandler a = recorder(QStringLiteral("a"));
    const WsHandler b = recorder(QStringLiteral("b"));
    dispatcher.registerHandler(QStringLiteral("x"), a);
    dispatcher.registerHandler(QStringLiteral("x"), b);
    dispatcher.registerHandler(QStringLiteral("x"), a);
    dispatch(R"({"event":"x"})");
    EXPECT_EQ(calls, (QStringList{"a", "b", "a"}));
    dispatcher.unregisterHandler(QStringLiteral("x"), a);
    calls.clear();
    dispatch(R"({"event":"x"})");
    EXPECT_EQ(calls, (QStringList{"b", "a"}));
    dispatcher.unregisterHandler(QStringLiteral("x"), a);
    dispatcher.unregisterHandler(QStringLiteral("x"), b);
    EXPECT_TRUE(dispatcher.events().isEmpty());
    dispatcher.unregisterHandler(QStringLiteral("unknown"), b);
}

TEST_F(DispatcherTest, NeverRoutedAndMissingEvents) {
    for (const char* e : {"ws_connected", "ws_staff_connected", "ws_context_updated", "pong", "ack", ""}) {
        dispatcher.registerHandler(QString::fromLatin1(e), recorder(QString::fromLatin1(e)));
    }
    dispatch(R"({"event":"pong"})");
    dispatch(R"({"event":"ack"})");
    dispatch(R"({"event":"ws_connected"})");
    EXPECT_TRUE(calls.isEmpty());
    dispatch(R"({"no_event":1})");
    EXPECT_EQ(calls, QStringList{""});  // routed under the empty name, which no feature uses
}

TEST_F(DispatcherTest, HandlerRemovedDuringDispatchIsNotCalledAndAFailureEndsTheFrame) {
    const WsHandler late = recorder(QStringLiteral("late"));
    dispatcher.registerHandler(QStringLiteral("x"), makeWsHandler([&](const Json&) -> QCoro::Task<> {
                                   calls.append(QStringLiteral("first"));
                                   dispatcher.unregisterHandler(QStringLiteral("x"), late);
                                   dispatcher.registerHandler(QStringLiteral("x"),
                                                              recorder(QStringLiteral("added")));
                                   co_return;
                               }));
    dispatcher.registerHandler(QStringLiteral("x"), late);
    dispatch(R"({"event":"x"})");
    EXPECT_EQ(calls, QStringList{"first"});

    WsDispatcher failing;
    failing.registerHandler(QStringLiteral("y"), makeWsHandler([](const Json&) -> QCoro::Task<> {
                                throw std::runtime_error("boom");
                                co_return;
                            }));
    failing.registerHandler(QStringLiteral("y"), recorder(QStringLiteral("after")));
    const Json frame = Json::parse(R"({"event":"y"})");
    EXPECT_THROW(test::runTask(failing.dispatch(frame)), std::runtime_error);
    EXPECT_FALSE(calls.contains(QStringLiteral("after")));
}

TEST_F(DispatcherTest, RegistrationRemovesOnlyWhatItAdded) {
    auto shared = std::make_shared<WsDispatcher>();
    const WsHandler keep = recorder(QStringLiteral("keep"));
    shared->registerHandler(QStringLiteral("x"), keep);
    {
        WsHandlerRegistration registration(shared);
        registration.add({QStringLiteral("x"), QStringLiteral("y")}, recorder(QStringLiteral("page")));
        EXPECT_EQ(shared->handlerCount(QStringLiteral("x")), 2);
    }
    EXPECT_EQ(shared->handlerCount(QStringLiteral("x")), 1);
    EXPECT_EQ(shared->events(), QStringList{"x"});
}

// ---- chat records ----

TEST(WsChatEventsTest, ReadStrictlyAndRoundTrip) {
    const Json frame = Json::parse(R"({"event":"chat.message.new","conversation_id":"c1","message_id":"m1",
        "sender_user_id":"u1","sender_kind":"STAFF","created_at":"2025-03-05T14:30:00+01:00",
        "has_attachments":false,"body_preview":"Bonjour"})");
    const WsChatMessageNew message = WsChatMessageNew::fromJson(frame);
    EXPECT_EQ(message.createdAt, QDateTime(QDate(2025, 3, 5), QTime(13, 30), Qt::UTC));
    EXPECT_EQ(message.toJson().view()["created_at"].toString(), QStringLiteral("2025-03-05T13:30:00.000Z"));
    EXPECT_EQ(WsChatMessageNew::fromJson(message.toJson()), message);
    EXPECT_EQ(WsChatMessageNew::fromJson(frame), message);
    EXPECT_EQ(qHash(WsChatMessageNew::fromJson(frame)), qHash(message));
    EXPECT_EQ(message.toString(),
              QStringLiteral(
                  "WsChatMessageNew(conversationId: c1, messageId: m1, senderUserId: u1, senderKind: STAFF, "
                  "createdAt: 2025-03-05T13:30:00.000Z, hasAttachments: false, bodyPreview: Bonjour)"));

    Json textual = frame;
    textual.set("has_attachments", "true");
    EXPECT_THROW(WsChatMessageNew::fromJson(textual), JsonReadError);
    Json missing = frame;
    missing.remove("message_id");
    EXPECT_THROW(WsChatMessageNew::fromJson(missing), JsonReadError);
    Json badDate = frame;
    badDate.set("created_at", "hier");
    EXPECT_THROW(WsChatMessageNew::fromJson(badDate), JsonReadError);
}

TEST(WsChatEventsTest, OtherRecords) {
    const auto taken = WsChatTakenInCharge::fromJson(Json::parse(
        R"({"conversation_id":"c","taken_in_charge_by":"u","taken_in_charge_by_name":"Léa","taken_in_charge_at":"2025-01-01T10:00:00Z"})"));
    EXPECT_EQ(WsChatTakenInCharge::fromJson(taken.toJson()), taken);
    EXPECT_TRUE(taken.toString().startsWith(
        QStringLiteral("WsChatTakenInCharge(conversationId: c, takenInChargeBy: u")));
    const auto released = WsChatReleased::fromJson(
        Json::parse(R"({"conversation_id":"c","released_by":"u","released_at":"2025-01-01T10:00:00Z"})"));
    EXPECT_EQ(WsChatReleased::fromJson(released.toJson()), released);
    const auto deleted = WsChatMessageDeleted::fromJson(
        Json::parse(R"({"conversation_id":"c","message_id":"m","deleted_at":"2025-01-01T10:00:00Z"})"));
    EXPECT_EQ(WsChatMessageDeleted::fromJson(deleted.toJson()), deleted);
    EXPECT_EQ(
        deleted.toString(),
        QStringLiteral(
            "WsChatMessageDeleted(conversationId: c, messageId: m, deletedAt: 2025-01-01T10:00:00.000Z)"));
    EXPECT_THROW(WsChatReleased::fromJson(Json::parse(
                     R"({"conversation_id":1,"released_by":"u","released_at":"2025-01-01T10:00:00Z"})")),
                 JsonReadError);
}

}  // namespace
}  // namespace tavik
