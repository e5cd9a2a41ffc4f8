// The console's live bridge over the stand-in back-end's real WebSocket: the staff socket opened
// and greeted, the chat frames applied to the list and the open conversation, an unreadable frame
// reported without stopping the next, the catch-up on a new greeting and on a return to the
// foreground, and everything undone when the console goes.

#include "chat_console_samples.h"
#include "core/auth/app_lifecycle.h"
#include "core/printing/log_capture.h"
#include "core/ws/ws_client.h"
#include "core/ws/ws_connection_status_notifier.h"
#include "core/ws/ws_dispatcher.h"
#include "core/ws/ws_providers.h"
#include "features/admin/chat/state/chat_console_providers.h"
#include "features/admin/chat/state/chat_messages_notifier.h"
#include "features/admin/chat/state/chat_ws_bridge.h"
#include "support/async_test.h"
#include "support/auth/sign_in_session.h"
#include "support/stand_in_web_socket.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTimeZone>

namespace tavik::admin {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using tavik::test::StandInResponse;

const QString kBridgeListPath = u"/chat/admin/conversations"_s;
const QString kBridgeMessagesPath = u"/chat/admin/conversations/c1/messages"_s;

UserModel bridgeStaffUser() {
    UserModel user;
    user.id = u"me"_s;
    user.firstName = u"Sophie"_s;
    user.isActive = true;
    user.isTavikStaff = true;
    return user;
}

// Only the ids and the time vary. The time decides where the conversation lands in the list, and
// the fixed preview text is what tests look for to know that the frame was applied.
QJsonObject bridgeMessageNew(const QString& conversationId, const QString& messageId, const QString& at) {
    return QJsonObject{{"event", "chat.message.new"}, {"conversation_id", conversationId},
                       {"message_id", messageId},     {"sender_user_id", "u-c1"},
                       {"sender_kind", "USER_RESTO"}, {"created_at", at},
                       {"has_attachments", false},    {"body_preview", "Nouveau message"}};
}

class ChatBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // c1 (10:00) is newer than c2 (09:00), so c1 starts on top and a push that lifts c2 is
        // visible as a change of order. Tests register the same path again when a later read must
        // answer differently.
        backend.on("GET", kBridgeListPath,
                   StandInResponse::json(chat_samples::consolePageJson(
                       {chat_samples::consoleConversationJson(u"c1"_s, u"2026-12-17T10:00:00Z"_s),
                        chat_samples::consoleConversationJson(u"c2"_s, u"2026-12-17T09:00:00Z"_s)})));
        // The loaded page holds m1 alone: a push naming m1 is already known, one naming m2 is not.
        backend.on("GET", kBridgeMessagesPath,
                   StandInResponse::json(chat_samples::consoleMessagesJson({u"m1"_s})));
        // The signed-in state carries access-1, the token the first test expects in the socket's
        // query.
        container = std::make_unique<ProviderContainer>(session.overrides(
            backend, AuthStateAuthenticatedUser{bridgeStaffUser(), u"access-1"_s, u"refresh-1"_s, {}}));
    }
    // The console shown: the bridge, the selection and the open conversation's messages watched.
    tavik::test::StandInWebSocket* open(bool greet = true) {
        // The callback is empty because the subscription itself is what counts: it lasts until
        // close() assigns an empty one over it.
        selection = container->scope().listen(selectedConversationIdProvider, [](const auto&) {});
        bridge = container->scope().listen(
            chatWsBridgeProvider, [](bool) {}, FireImmediately);
        // Sockets are counted instead of testing for one, so that a second open() in the same test
        // is not satisfied by the earlier socket. The count is read before events run again, so
        // the bridge's new connection is the one waited for.
        const int sockets = int(backend.webSockets().size());
        EXPECT_TRUE(backend.waitForWebSockets(sockets + 1));
        // Tests dereference the list's value without checking it, so data must be there before
        // open() returns.
        EXPECT_TRUE(tavik::test::waitUntil([&] { return list().isData(); }));
        tavik::test::StandInWebSocket* socket = backend.lastWebSocket();
        // An accepted socket is not yet a connected client: that takes the greeting frame. Passing
        // false leaves the caller in between, to check the state before greeting.
        if (greet && socket) {
            socket->send(QJsonObject{{"event", "ws_staff_connected"}});
            EXPECT_TRUE(tavik::test::waitUntil([&] { return staffClient().isConnected(); }));
        }
        return socket;
    }
    // ASSERT_TRUE needs a void function, and a failure leaves this helper only, not the calling
    // test. The helper waits for loaded messages, so it can't be used while their answer is held
    // back.
    void openConversation(const QString& id) {
        container->scope().update(selectedConversationIdProvider, std::optional<QString>(id));
        messagesWatch = container->scope().listen(chatMessagesProvider(id), [](const auto&) {});
        ASSERT_TRUE(
            tavik::test::waitUntil([&] { return container->read(chatMessagesProvider(id)).isData(); }));
    }
    // Subscriptions go in the reverse order of their creation. The flush lets the teardown run,
    // since callers check handler counts and status right afterwards without waiting.
    void close() {
        messagesWatch = {};
        bridge = {};
        selection = {};
        tavik::test::flushEvents();
    }
    AsyncValue<ChatConversationsState> list() { return container->read(chatConversationsProvider); }
    // Gives an empty list when there is no value, so a polled condition can call it at any moment
    // without dereferencing null.
    QList<ChatConversationAdmin> listItems() {
        const AsyncValue<ChatConversationsState> value = list();
        return value.hasValue() ? value.valueOrNull()->items : QList<ChatConversationAdmin>{};
    }
    WsClient& staffClient() { return *container->read(wsStaffClientProvider); }
    int handlers(const char* event) {
        return container->read(wsDispatcherProvider)->handlerCount(QString::fromLatin1(event));
    }
    WsConnectionStatus status() { return container->read(wsStaffConnectionStateProvider); }
    // Going through hidden first makes the second call a real change to active, not a repeat of
    // the state the app is already in.
    void resume() {
        auto& lifecycle = container->notifier(appLifecycleProvider);
        lifecycle.applyQtState(QtAppState::hidden);
        lifecycle.applyQtState(QtAppState::active);
    }

    // Declaration order matters: members are destroyed from last to first, so the subscriptions go
    // before the container that issued them, and the container before the back-end it talks to.
    tavik::test::StandInBackend backend;
    tavik::test::AuthTestSession session;
    std::unique_ptr<ProviderContainer> container;
    ProviderSubscription selection;
    ProviderSubscription bridge;
    ProviderSubscription messagesWatch;
};

TEST_F(ChatBridgeTest, TheStaffSocketGreetsThenCatchesUpAndLeavingUndoesEverything) {
    tavik::test::StandInWebSocket* socket = open(false);
    ASSERT_NE(socket, nullptr);
    EXPECT_EQ(socket->apiPath(), u"/ws/staff"_s);
    EXPECT_EQ(socket->queryItem(u"token"_s), u"access-1"_s);
    EXPECT_NE(status(), WsConnectionStatus::connected);
    // The handlers are in place before the greeting. Exactly one for each event also shows that
    // none is registered twice.
    for (const char* event :
         {"chat.message.new", "chat.taken_in_charge", "chat.released", "chat.message.deleted"}) {
        EXPECT_EQ(handlers(event), 1) << event;
    }
    // open() has already waited for the first read, so one more than this count is the catch-up
    // that the greeting sets off.
    const int reads = backend.count("GET", kBridgeListPath);
    socket->send(QJsonObject{{"event", "ws_staff_connected"}});
    ASSERT_TRUE(tavik::test::waitUntil([&] { return status() == WsConnectionStatus::connected; }));
    ASSERT_TRUE(backend.waitForRequests("GET", kBridgeListPath, reads + 1));

    close();
    EXPECT_EQ(handlers("chat.message.new"), 0);
    EXPECT_EQ(handlers("chat.message.deleted"), 0);
    EXPECT_EQ(status(), WsConnectionStatus::disconnected);
    // The client's state is settled by the flush in close(), but the server's end learns of the
    // closing over the socket and has to be waited for.
    ASSERT_TRUE(socket->waitForClosed());

    // Opened again: a new socket, interrupted until its greeting.
    tavik::test::StandInWebSocket* again = open(false);
    ASSERT_NE(again, socket);
    EXPECT_NE(status(), WsConnectionStatus::connected);
    // One and not two: the first run's handler did not survive the close.
    EXPECT_EQ(handlers("chat.message.new"), 1);
}

TEST_F(ChatBridgeTest, PushedFramesPatchTheListAndTheOpenConversationAndAnUnreadableOneIsReported) {
    tavik::test::StandInWebSocket* socket = open();
    ASSERT_NE(socket, nullptr);
    openConversation(u"c1"_s);
    // The first read comes from opening, the second from the greeting. Taking the baselines
    // earlier would count the catch-up as an effect of a pushed frame.
    ASSERT_TRUE(tavik::test::waitUntil([&] { return backend.count("GET", kBridgeListPath) >= 2; }));
    // The count rises when the request arrives, not when its answer is applied, so events run a
    // little longer before the baselines are read.
    tavik::test::runEventsFor(50ms);
    const int listReads = backend.count("GET", kBridgeListPath);
    const int messageReads = backend.count("GET", kBridgeMessagesPath);

    // Known conversation, message already listed: only the list's time and preview change.
    socket->send(bridgeMessageNew(u"c2"_s, u"x1"_s, u"2026-12-17T11:00:00Z"_s));
    // 11:00 lifts c2 from 09:00 past c1's 10:00, so it moves to index 0.
    ASSERT_TRUE(tavik::test::waitUntil([&] { return list().valueOrNull()->items.at(0).id == u"c2"_s; }));
    EXPECT_EQ(list().valueOrNull()->items.at(0).lastMessagePreview, u"Nouveau message"_s);
    // 12:00 puts c1 back above c2's 11:00. m1 is on the loaded page, so the number of message
    // reads must stay at its baseline.
    socket->send(bridgeMessageNew(u"c1"_s, u"m1"_s, u"2026-12-17T12:00:00Z"_s));
    ASSERT_TRUE(tavik::test::waitUntil([&] { return list().valueOrNull()->items.at(0).id == u"c1"_s; }));
    EXPECT_EQ(backend.count("GET", kBridgeMessagesPath), messageReads);

    // A new message of the open conversation reloads its messages; one of an unknown conversation the list.
    backend.on("GET", kBridgeMessagesPath,
               StandInResponse::json(chat_samples::consoleMessagesJson({u"m1"_s, u"m2"_s})));
    // m2 is missing from the loaded page, which holds m1 only, so the bridge has to read the
    // messages again.
    socket->send(bridgeMessageNew(u"c1"_s, u"m2"_s, u"2026-12-17T12:05:00Z"_s));
    ASSERT_TRUE(backend.waitForRequests("GET", kBridgeMessagesPath, messageReads + 1));
    // c9 is in neither of the two loaded rows, so there is nothing to patch and the list is read
    // again.
    socket->send(bridgeMessageNew(u"c9"_s, u"z1"_s, u"2026-12-17T12:06:00Z"_s));
    ASSERT_TRUE(backend.waitForRequests("GET", kBridgeListPath, listReads + 1));

    // An unreadable frame is reported under the chat's logger, and the next frame still applies.
    printing_test::LogCapture log("tavik.chat.ws");
    // "pas une date" is the only difference from the next frame, so the date alone decides which
    // of the two is applied.
    socket->send(QJsonObject{{"event", "chat.message.deleted"},
                             {"conversation_id", "c1"},
                             {"message_id", "m1"},
                             {"deleted_at", "pas une date"}});
    socket->send(QJsonObject{{"event", "chat.message.deleted"},
                             {"conversation_id", "c1"},
                             {"message_id", "m1"},
                             {"deleted_at", "2026-12-17T12:10:00Z"}});
    // m1 stays at index 0 whether the page holds m1 alone or m1 and m2. The hasValue() test comes
    // first because the state may be read in the middle of a reload.
    ASSERT_TRUE(tavik::test::waitUntil([&] {
        const auto messages = container->read(chatMessagesProvider(u"c1"_s));
        return messages.hasValue() && messages.valueOrNull()->items.at(0).deletedAt.has_value();
    }));
    // No wait is needed: the unreadable frame was sent before the one whose effect has just been
    // seen. The logged text is matched literally, so rewording the message means changing it here
    // too.
    EXPECT_TRUE(log.contains(u"chatWsBridge: échec parse payload event=chat.message.deleted"_s));

    // A take-over and a release of a loaded conversation; a deletion elsewhere changes nothing.
    socket->send(QJsonObject{{"event", "chat.taken_in_charge"},
                             {"conversation_id", "c2"},
                             {"taken_in_charge_by", "k"},
                             {"taken_in_charge_by_name", "Karim"},
                             {"taken_in_charge_at", "2026-12-17T12:11:00Z"}});
    ASSERT_TRUE(tavik::test::waitUntil([&] {
        for (const auto& item : listItems()) {
            if (item.id == u"c2"_s) {
                return item.takenInChargeBy.has_value() && item.takenInChargeBy->firstName == u"Karim"_s;
            }
        }
        return false;
    }));
    // A copy, so the comparison at the end is with the list as it was before the next two frames.
    const ChatConversationsState before = *list().valueOrNull();
    // c2 is not the open conversation, so this frame has no visible effect to wait for. The
    // release sent after it is awaited instead.
    socket->send(QJsonObject{{"event", "chat.message.deleted"},
                             {"conversation_id", "c2"},
                             {"message_id", "x1"},
                             {"deleted_at", "2026-12-17T12:12:00Z"}});
    socket->send(QJsonObject{{"event", "chat.released"},
                             {"conversation_id", "c2"},
                             {"released_by", "k"},
                             {"released_at", "2026-12-17T12:13:00Z"}});
    ASSERT_TRUE(tavik::test::waitUntil([&] {
        for (const auto& item : listItems()) {
            if (item.id == u"c2"_s) {
                return !item.takenInChargeBy.has_value();
            }
        }
        return false;
    }));
    EXPECT_EQ(list().valueOrNull()->items.size(), before.items.size());
}

TEST_F(ChatBridgeTest, AMessagePushedWhileTheConversationLoadsIsNotMissedByTheLoadedPage) {
    tavik::test::StandInWebSocket* socket = open();
    ASSERT_NE(socket, nullptr);
    // The greeting's catch-up read of the list answers first: answering after the push, it would
    // put back the list the push had just patched.
    ASSERT_TRUE(tavik::test::waitUntil([&] { return backend.count("GET", kBridgeListPath) >= 2; }));
    tavik::test::runEventsFor(50ms);
    // The server reads the first page (m1 only) and holds its answer; meanwhile m2 is stored and
    // pushed. The page then read again holds it.
    backend.on("GET", kBridgeMessagesPath,
               StandInResponse::json(chat_samples::consoleMessagesJson({u"m1"_s})).heldUntilReleased());
    // Done by hand because openConversation() would wait for data that is being held back.
    container->scope().update(selectedConversationIdProvider, std::optional<QString>(u"c1"_s));
    messagesWatch = container->scope().listen(chatMessagesProvider(u"c1"_s), [](const auto&) {});
    // The push must come after the first read has reached the server, otherwise that read would
    // not be the one in flight.
    ASSERT_TRUE(backend.waitForHeld(1));
    socket->send(bridgeMessageNew(u"c1"_s, u"m2"_s, u"2026-12-17T12:05:00Z"_s));
    // The preview in the list proves that the frame was handled while the page was still held.
    ASSERT_TRUE(tavik::test::waitUntil([&] {
        return !listItems().isEmpty() && listItems().at(0).lastMessagePreview == u"Nouveau message"_s;
    }));
    // Registered before the release, so the held read still answers with m1 alone and the repeat
    // gets both messages.
    backend.on("GET", kBridgeMessagesPath,
               StandInResponse::json(chat_samples::consoleMessagesJson({u"m1"_s, u"m2"_s})));
    backend.releaseHeld();
    ASSERT_TRUE(tavik::test::waitUntil([&] {
        const AsyncValue<ChatMessagesState> messages = container->read(chatMessagesProvider(u"c1"_s));
        return messages.isData() && messages.valueOrNull()->items.size() == 2;
    }));
    EXPECT_EQ(container->read(chatMessagesProvider(u"c1"_s)).valueOrNull()->items.at(1).id, u"m2"_s);
    // Exactly two: the held read and the single repeat that the push calls for.
    EXPECT_EQ(backend.count("GET", kBridgeMessagesPath), 2);
}

TEST_F(ChatBridgeTest, AReturnToTheForegroundReloadsAndReconnectsOnlyADeadSocket) {
    tavik::test::StandInWebSocket* socket = open();
    ASSERT_NE(socket, nullptr);
    openConversation(u"c1"_s);
    // Lets the greeting's catch-up settle, so that the reads counted below come from the return to
    // the foreground.
    tavik::test::runEventsFor(50ms);
    const int sockets = int(backend.webSockets().size());
    int listReads = backend.count("GET", kBridgeListPath);
    int messageReads = backend.count("GET", kBridgeMessagesPath);
    resume();
    ASSERT_TRUE(backend.waitForRequests("GET", kBridgeListPath, listReads + 1));
    ASSERT_TRUE(backend.waitForRequests("GET", kBridgeMessagesPath, messageReads + 1));
    // Nothing signals that a reconnection did not happen, so one is given time to appear before
    // the sockets are compared.
    tavik::test::runEventsFor(50ms);
    EXPECT_EQ(int(backend.webSockets().size()), sockets);

    // The server drops the socket: the return opens a new one at once, then reloads.
    socket->close(1011);
    // The client must have noticed the loss before the return, or it would still count as
    // connected and keep its socket, as in the first half.
    ASSERT_TRUE(tavik::test::waitUntil([&] { return !staffClient().isConnected(); }));
    listReads = backend.count("GET", kBridgeListPath);
    messageReads = backend.count("GET", kBridgeMessagesPath);
    resume();
    ASSERT_TRUE(backend.waitForWebSockets(sockets + 1));
    ASSERT_TRUE(backend.waitForRequests("GET", kBridgeListPath, listReads + 1));
    ASSERT_TRUE(backend.waitForRequests("GET", kBridgeMessagesPath, messageReads + 1));
    EXPECT_EQ(backend.lastWebSocket()->apiPath(), u"/ws/staff"_s);
}

}  // namespace
}  // namespace tavik::admin
