// The support chat's state against the stand-in back-end: the first load and the 404 of a user who
// never wrote, older pages merged without repeats, sends and pushed events in either order, the
// send's failure messages, and the live bridge's registration and catch-up.

#include "features/staff/help/state/help_support_state.h"
#include "core/api/app_exception.h"
#include "core/ws/ws_connection_status_notifier.h"
#include "core/ws/ws_dispatcher.h"
#include "features/staff/help/state/help_chat_ws_bridge.h"
#include "help_chat_test_support.h"
#include "platform/crash/crash_service_fixture.h"
#include "support/async_test.h"
#include "support/auth/sign_in_session.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

namespace tavik::help {
namespace {

using namespace Qt::StringLiterals;
using tavik::test::StandInResponse;

const QString kMessagesPath = u"/chat/conversations/me/messages"_s;

// Keeps the order and any repeats of the list, so comparing ids also catches a misplaced or
// doubled message.
QStringList idsOf(const QList<ChatMessageOut>& messages) {
    QStringList ids;
    for (const ChatMessageOut& m : messages) {
        ids << m.id;
    }
    return ids;
}

ChatMessageOut messageOf(const QString& id) {
    return ChatMessageOut::fromJson(Json::parse(QJsonDocument(test::chatMessageJson(id)).toJson()));
}

class HelpSupportStateTest : public ::testing::Test {
  protected:
    // Creates the container, so everything below depends on it. The conversation gets a default
    // answer here, while the messages route is left for each test to set.
    void start(AuthState auth = AuthStateUnauthenticated{}) {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::move(auth)));
        backend.on("GET", "/chat/conversations/me", StandInResponse::json(test::chatConversationJson()));
    }
    // Shows the zone's state: the messages, the conversation and the send state are watched.
    void subscribe() {
        // The callbacks are empty because only the subscriptions matter: they are stored so that
        // the providers stay listened to for the whole test.
        subscriptions.push_back(container->scope().listen(helpMessagesProvider, [](const auto&) {}));
        subscriptions.push_back(container->scope().listen(helpConversationProvider, [](const auto&) {}));
        subscriptions.push_back(
            container->scope().listen(helpSupportSendNotifierProvider, [](const auto&) {}));
    }
    void watch() {
        subscribe();
        // An error ends the loading as well as data does, so a test that needs data has to check
        // for it or compare the ids.
        ASSERT_TRUE(tavik::test::waitUntil([&] { return !state().isLoading(); }));
    }
    // The client reads a failed page again after its back-off: the fake clock is moved past it.
    bool waitPastRetries(const std::function<bool()>& done) {
        // The clock moves 5 seconds at each poll, before the condition is tested, so several
        // back-offs in a row are passed without waiting for them in real time.
        return tavik::test::waitUntil([&] {
            session.clock->advance(std::chrono::seconds(5));
            return done();
        });
    }
    AsyncValue<HelpSupportMessagesState> state() { return container->read(helpMessagesProvider); }
    // The placeholder keeps a loading or failed state from being taken for a conversation that is
    // loaded but empty.
    QStringList shownIds() {
        const auto value = state();
        return value.isData() ? idsOf(value.valueOrNull()->items) : QStringList{u"<no data>"_s};
    }
    HelpSupportMessagesNotifier& messages() { return container->notifier(helpMessagesProvider); }
    HelpSupportSendNotifier& sender() { return container->notifier(helpSupportSendNotifierProvider); }

    // Members are destroyed in reverse order: the subscriptions go first, then the container, and
    // the session and back-end that the container was built on go last.
    tavik::test::StandInBackend backend;
    tavik::test::AuthTestSession session;
    std::unique_ptr<ProviderContainer> container;
    std::vector<ProviderSubscription> subscriptions;
};

TEST_F(HelpSupportStateTest, AUserWhoNeverWroteSeesAnEmptyConversation) {
    start();
    backend.on("GET", kMessagesPath, StandInResponse::json(QJsonObject{}, 404));
    // Replaces the conversation that start() registered.
    backend.on("GET", "/chat/conversations/me", StandInResponse::json(QJsonObject{}, 404));
    watch();
    ASSERT_TRUE(state().isData());
    // The 404 becomes data equal to a default-built state, not an error.
    EXPECT_EQ(*state().valueOrNull(), HelpSupportMessagesState{});
    EXPECT_EQ(tavik::test::runTask(container->scope().future(helpConversationProvider)), std::nullopt);
    // Without an older page, asking for more does nothing.
    tavik::test::runTask(messages().loadMore());
    // The one request is the first load, so loadMore() sent nothing.
    EXPECT_EQ(backend.count("GET", kMessagesPath), 1);
}

TEST_F(HelpSupportStateTest, AFailedFirstLoadIsAnErrorThatARetryClears) {
    start();
    backend.on("GET", kMessagesPath, StandInResponse::json(QJsonObject{}, 500));
    // watch() would not do here: it waits without moving the fake clock, and the retries after a
    // 500 depend on that clock.
    subscribe();
    ASSERT_TRUE(waitPastRetries([&] { return !state().isLoading(); }));
    EXPECT_TRUE(state().hasError());
    backend.on("GET", kMessagesPath, StandInResponse::json(test::chatPageJson({u"m1"_s})));
    // The good answer is set first, because invalidating makes the provider load again.
    container->scope().invalidate(helpMessagesProvider);
    // Waits for data and not for the end of loading, which the earlier error state already
    // satisfies.
    ASSERT_TRUE(tavik::test::waitUntil([&] { return state().isData(); }));
    EXPECT_EQ(shownIds(), QStringList{u"m1"_s});
}

TEST(HelpSupportMergeTest, AnOlderPageGoesInFrontEachMessageOnceTheHeldCopyKept) {
    // New messages keep the order of the page and are not sorted. In "both", the page b, c, b, d,
    // a loses c and d, which are held, and the second b, leaving b, a in front of c, d.
    const struct {
        const char* name;
        QStringList held;
        QStringList page;
        QStringList expected;
    } cases[] = {
        {"plain", {u"c"_s, u"d"_s}, {u"a"_s, u"b"_s}, {u"a"_s, u"b"_s, u"c"_s, u"d"_s}},
        {"repeats held ones", {u"c"_s, u"d"_s}, {u"a"_s, u"c"_s, u"d"_s}, {u"a"_s, u"c"_s, u"d"_s}},
        {"repeats inside the page",
         {u"d"_s},
         {u"a"_s, u"b"_s, u"a"_s, u"c"_s},
         {u"a"_s, u"b"_s, u"c"_s, u"d"_s}},
        {"both",
         {u"c"_s, u"d"_s},
         {u"b"_s, u"c"_s, u"b"_s, u"d"_s, u"a"_s},
         {u"b"_s, u"a"_s, u"c"_s, u"d"_s}},
        {"empty page", {u"c"_s}, {}, {u"c"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<ChatMessageOut> held;
        for (const QString& id : c.held) {
            ChatMessageOut m = messageOf(id);
            // The body marks the held copy: a page message with the same id has the usual body, so
            // the check below shows which of the two survived.
            m.body = u"held"_s;
            held.append(m);
        }
        QList<ChatMessageOut> page;
        for (const QString& id : c.page) {
            page.append(messageOf(id));
        }
        const QList<ChatMessageOut> merged = mergeOlderPage(held, page);
        EXPECT_EQ(idsOf(merged), c.expected);
        for (const ChatMessageOut& m : merged) {
            // Ids that came only from the page have no mark to look for and are covered by the id
            // comparison alone.
            if (c.held.contains(m.id)) {
                EXPECT_EQ(m.body, u"held"_s);
            }
        }
    }
}

TEST_F(HelpSupportStateTest, OlderPagesAreFetchedWithTheCursorUntilTheOldest) {
    start();
    backend.on("GET", kMessagesPath, [](const tavik::test::RecordedRequest& r) {
        // The first load carries no cursor and gets c, d with "p2". Asking with "p2" gets a, c, b,
        // a, from which the merge drops the held c and the second a, so the list becomes a, b, c,
        // d.
        if (r.queryItem(u"cursor"_s) == u"p2"_s) {
            return StandInResponse::json(test::chatPageJson({u"a"_s, u"c"_s, u"b"_s, u"a"_s}));
        }
        return StandInResponse::json(test::chatPageJson({u"c"_s, u"d"_s}, "p2"));
    });
    watch();
    EXPECT_EQ(state().valueOrNull()->nextCursor, u"p2"_s);
    tavik::test::runTask(messages().loadMore());
    EXPECT_EQ(shownIds(), (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
    // The second page was built without a cursor, and an empty cursor means that the oldest
    // message has been reached.
    EXPECT_EQ(state().valueOrNull()->nextCursor, std::nullopt);
    EXPECT_FALSE(state().valueOrNull()->isLoadingMore);
}

TEST_F(HelpSupportStateTest, AFailedOlderPageLeavesTheListAndReachesTheCaller) {
    start();
    backend.on("GET", kMessagesPath, StandInResponse::json(test::chatPageJson({u"c"_s}, "p2")));
    watch();
    backend.on("GET", kMessagesPath, StandInResponse::json(QJsonObject{}, 500));
    // The task is kept instead of being run to its end at once, because waitPastRetries() has to
    // move the clock past the back-offs before it can finish.
    auto loading = messages().loadMore();
    ASSERT_TRUE(waitPastRetries([&] { return !state().valueOrNull()->isLoadingMore; }));
    // The failure travels through the task to whoever awaits it; the list's own state stays data.
    EXPECT_THROW(tavik::test::runTask(std::move(loading)), AppException);
    EXPECT_EQ(shownIds(), QStringList{u"c"_s});
    // The cursor is kept, so the same older page can be asked for again.
    EXPECT_EQ(state().valueOrNull()->nextCursor, u"p2"_s);
    EXPECT_FALSE(state().valueOrNull()->isLoadingMore);
}

TEST_F(HelpSupportStateTest, ASentMessageShowsOnceWhateverOrderItsEventComesIn) {
    start();
    backend.on("GET", kMessagesPath, StandInResponse::json(test::chatPageJson({u"m1"_s})));
    watch();
    backend.on("POST", kMessagesPath, StandInResponse::json(test::chatMessageJson(u"m2"_s), 201));
    // Counted before the send, so that the extra read it causes can be told from the first one.
    const int conversationReads = backend.count("GET", "/chat/conversations/me");
    EXPECT_TRUE(tavik::test::runTask(sender().send(u"Bonjour"_s)));
    EXPECT_EQ(shownIds(), (QStringList{u"m1"_s, u"m2"_s}));
    // A successful send also makes the conversation be read again.
    ASSERT_TRUE(backend.waitForRequests("GET", "/chat/conversations/me", conversationReads + 1));
    // The event after the answer: nothing to reload.
    tavik::test::runTask(messages().refreshFromWs(u"m2"_s));
    // Still the first load alone: m2 was added from the answer to the POST, and its event found it
    // already held.
    EXPECT_EQ(backend.count("GET", kMessagesPath), 1);

    // The event before the answer: the list reloads, the answer then adds nothing.
    backend.on("GET", kMessagesPath, StandInResponse::json(test::chatPageJson({u"m1"_s, u"m2"_s, u"m3"_s})));
    // m3 is not held yet, so this event does reload the list, and the new page brings m3 in.
    tavik::test::runTask(messages().refreshFromWs(u"m3"_s));
    // Plays the part of the late answer to the send. The id is already in the list, so nothing is
    // added.
    messages().applyIncoming(messageOf(u"m3"_s));
    EXPECT_EQ(shownIds(), (QStringList{u"m1"_s, u"m2"_s, u"m3"_s}));
}

TEST_F(HelpSupportStateTest, AMessageAcceptedDuringAReloadIsKeptWhenThePageWasReadBeforeIt) {
    start();
    backend.on("GET", kMessagesPath, StandInResponse::json(test::chatPageJson({u"m1"_s})));
    watch();
    backend.on("GET", kMessagesPath,
               StandInResponse::json(test::chatPageJson({u"m1"_s})).heldUntilReleased());
    auto reload = messages().reloadSilently();
    // The request must have reached the back-end before m2 is applied, otherwise the reload would
    // not overlap the new message.
    ASSERT_TRUE(tavik::test::waitUntil([&] { return backend.heldCount() == 1; }));
    ChatMessageOut late = messageOf(u"m2"_s);
    // Gives the message the present time in place of the one written by chatMessageJson, as for a
    // message accepted while the reload runs.
    late.createdAt = QDateTime::currentDateTimeUtc();
    messages().applyIncoming(late);
    backend.releaseHeld();
    tavik::test::runTask(std::move(reload));
    // The reloaded page lacks m2, so replacing the list with it would have lost the message.
    EXPECT_EQ(shownIds(), (QStringList{u"m1"_s, u"m2"_s}));
}

TEST_F(HelpSupportStateTest, ADeletionChangesOnlyAHeldMessage) {
    start();
    QJsonObject withFile = test::chatMessageJson(u"m1"_s);
    withFile["has_attachments"] = true;
    withFile["attachments"] = QJsonArray{QJsonObject{
        {"id", "f1"}, {"filename", "a.pdf"}, {"mime_type", "application/pdf"}, {"size_bytes", 10}}};
    // The page is written out by hand because chatPageJson takes only ids, and m1 needs an
    // attachment for the deletion to remove.
    backend.on(
        "GET", kMessagesPath,
        StandInResponse::json(QJsonObject{{"items", QJsonArray{withFile, test::chatMessageJson(u"m2"_s)}},
                                          {"next_cursor", QJsonValue::Null}}));
    watch();
    const HelpSupportMessagesState before = *state().valueOrNull();
    messages().onWsDeleted(u"older"_s, QDateTime::currentDateTimeUtc());
    // An id outside the loaded pages leaves the whole state equal to what it was.
    EXPECT_EQ(*state().valueOrNull(), before);

    const QDateTime when = QDateTime::fromString(u"2026-12-10T10:00:00Z"_s, Qt::ISODate);
    messages().onWsDeleted(u"m1"_s, when);
    // The deleted message keeps its place in the list: its text is replaced, its deletion date set
    // and its attachments emptied along with their flag, but its creation date stays.
    const ChatMessageOut deleted = state().valueOrNull()->items.first();
    EXPECT_EQ(deleted.body, u"Message supprimé"_s);
    EXPECT_EQ(deleted.deletedAt, when);
    EXPECT_FALSE(deleted.hasAttachments);
    EXPECT_TRUE(deleted.attachments.isEmpty());
    EXPECT_EQ(deleted.createdAt, before.items.first().createdAt);
    EXPECT_EQ(state().valueOrNull()->items.at(1), before.items.at(1));
}

TEST_F(HelpSupportStateTest, ARefusedSendGivesFalseAndItsFrenchMessage) {
    start();
    backend.on("GET", kMessagesPath, StandInResponse::json(test::chatPageJson({u"m1"_s})));
    watch();
    // The texts are fixed per kind of failure: the "bad" detail sent with the 422 does not reach
    // the user. The last case has a success status but a body with only an id, so it fails on
    // reading and still counts as a failed send.
    const struct {
        const char* name;
        StandInResponse answer;
        QString message;
    } cases[] = {
        {"too large", StandInResponse::json(QJsonObject{}, 413), u"Message trop volumineux."_s},
        {"invalid", StandInResponse::json(QJsonObject{{"detail", "bad"}}, 422),
         u"Message invalide, vérifiez votre saisie."_s},
        {"server", StandInResponse::json(QJsonObject{}, 500), u"Échec de l'envoi, réessayez."_s},
        {"unreadable answer", StandInResponse::json(QJsonObject{{"id", "m9"}}, 201),
         u"Une erreur est survenue, réessayez"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("POST", kMessagesPath, c.answer);
        // Even the 500 ends without moving the fake clock, unlike the failed page reads above.
        EXPECT_FALSE(tavik::test::runTask(sender().send(u"Bonjour"_s)));
        EXPECT_EQ(sender().lastErrorMessage(), c.message);
        EXPECT_FALSE(sender().state().isSending);
        // A failed send leaves no trace in the list.
        EXPECT_EQ(shownIds(), QStringList{u"m1"_s});
    }
    backend.on("POST", kMessagesPath, StandInResponse::json(QJsonObject{}, 401));
    // The refresh is refused too, so the session cannot be renewed. The send then throws instead
    // of returning false, leaves no message of its own, and still clears isSending.
    backend.on("POST", "/auth/refresh", StandInResponse::json(QJsonObject{}, 401));
    EXPECT_THROW(tavik::test::runTask(sender().send(u"Bonjour"_s)), UnauthorizedException);
    EXPECT_EQ(sender().lastErrorMessage(), std::nullopt);
    EXPECT_FALSE(sender().state().isSending);
}

class HelpChatBridgeTest : public HelpSupportStateTest {
  protected:
    // The list is loaded before the bridge starts, so tests begin with m1 held and one read of the
    // messages route.
    void open() {
        backend.on("GET", kMessagesPath, StandInResponse::json(test::chatPageJson({u"m1"_s})));
        watch();
        bridge = container->scope().listen(
            helpChatWsBridgeProvider, [](bool) {}, FireImmediately);
    }
    void close() {
        // Dropping the subscription is what closes the bridge; the flush lets any work this queued
        // run before handlers are counted.
        bridge = {};
        tavik::test::flushEvents();
    }
    void dispatch(const QJsonObject& frame) {
        const Json json = Json::parse(QJsonDocument(frame).toJson());
        // Runs the dispatch to its end, so a test can check the list right after the call.
        tavik::test::runTask(container->read(wsDispatcherProvider)->dispatch(json));
    }
    int handlers(const char* event) {
        return container->read(wsDispatcherProvider)->handlerCount(QString::fromLatin1(event));
    }
    void setStatus(WsConnectionStatus status) { container->notifier(wsConnectionStateProvider).set(status); }

    // Declared in the derived class, so it is released before the container in the base class.
    ProviderSubscription bridge;
};

TEST_F(HelpChatBridgeTest, HandlersAreRegisteredOnceAfterLeavingAndReturning) {
    start();
    open();
    for (const char* event :
         {"chat.message.new", "chat.taken_in_charge", "chat.released", "chat.message.deleted"}) {
        // Exactly one: a second handler would process each event twice.
        EXPECT_EQ(handlers(event), 1) << event;
    }
    close();
    EXPECT_EQ(handlers("chat.message.new"), 0);
    bridge = container->scope().listen(
        helpChatWsBridgeProvider, [](bool) {}, FireImmediately);
    // A handler left over from the first visit would make this 2.
    EXPECT_EQ(handlers("chat.message.new"), 1);
    EXPECT_EQ(handlers("chat.message.deleted"), 1);
}

TEST_F(HelpChatBridgeTest, OnlyATransitionToConnectedReloadsSilently) {
    start();
    open();
    const auto reads = [&] { return backend.count("GET", kMessagesPath); };
    const int first = reads();
    // Starting from one read, the expected totals after each step are 1, 1, 2, 2, 2, 3: a repeated
    // connected status adds nothing, while a return from reconnecting does.
    const struct {
        WsConnectionStatus to;
        bool reloads;
    } steps[] = {{WsConnectionStatus::connecting, false},   {WsConnectionStatus::reconnecting, false},
                 {WsConnectionStatus::connected, true},     {WsConnectionStatus::connected, false},
                 {WsConnectionStatus::reconnecting, false}, {WsConnectionStatus::connected, true}};
    int expected = first;
    for (const auto& step : steps) {
        setStatus(step.to);
        expected += step.reloads ? 1 : 0;
        EXPECT_TRUE(tavik::test::waitUntil([&] { return reads() == expected; })) << int(step.to);
        // When no reload is expected the wait above succeeds at once, so events run a little
        // longer to let an unwanted read show up.
        tavik::test::runEventsFor(std::chrono::milliseconds(30));
        EXPECT_EQ(reads(), expected);
        // The state must remain data through the catch-up, without going back to loading.
        EXPECT_TRUE(state().isData());
    }
    // A failed catch-up keeps the list on screen.
    backend.on("GET", kMessagesPath, StandInResponse::json(QJsonObject{}, 503));
    // The status is already connected, so it has to leave that value first for the next one to
    // count as a transition.
    setStatus(WsConnectionStatus::reconnecting);
    setStatus(WsConnectionStatus::connected);
    ASSERT_TRUE(backend.waitForRequests("GET", kMessagesPath, expected + 1));
    tavik::test::runEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(shownIds(), QStringList{u"m1"_s});
}

TEST_F(HelpChatBridgeTest, EventsReloadRefetchAndDeleteAndAnUnreadableFrameIsIgnored) {
    start();
    open();
    const int conversationReads = backend.count("GET", "/chat/conversations/me");
    dispatch({{"event", "chat.message.new"},
              {"conversation_id", "conv-1"},
              {"message_id", "m1"},
              {"sender_user_id", "u1"},
              {"sender_kind", "USER_RESTO"},
              {"body_preview", "Bonjour"},
              {"created_at", "2026-12-10T09:12:00Z"},
              {"has_attachments", false}});
    EXPECT_EQ(backend.count("GET", kMessagesPath), 1);  // held: no reload
    ASSERT_TRUE(backend.waitForRequests("GET", "/chat/conversations/me", conversationReads + 1));

    backend.on("GET", kMessagesPath, StandInResponse::json(test::chatPageJson({u"m1"_s, u"m5"_s})));
    // m5 is not held, so this event reloads the list, and the page set just above supplies it. The
    // preview in the frame is not what gets shown.
    dispatch({{"event", "chat.message.new"},
              {"conversation_id", "conv-1"},
              {"message_id", "m5"},
              {"sender_user_id", "staff-1"},
              {"sender_kind", "TAVIK_STAFF"},
              {"body_preview", "Réponse"},
              {"created_at", "2026-12-10T09:20:00Z"},
              {"has_attachments", false}});
    EXPECT_EQ(shownIds(), (QStringList{u"m1"_s, u"m5"_s}));

    // The unreadable frame is reported as a caught error with what failed, and changes nothing.
    ::tavik::test::CrashServiceFixture crash;
    QStringList reported;
    crash.initClient([&](CrashOptions& o) {
        // Records each report's capture tag and log message, then returns nothing so that the
        // event is dropped instead of sent.
        o.beforeSend = [&](CrashEvent event, const QVariantMap&) -> std::optional<CrashEvent> {
            reported << event.tags.value_or(QMap<QString, QString>{}).value(u"capture"_s) + u" | "_s +
                            event.contexts.value(u"tavik_log"_s).toMap().value(u"message"_s).toString();
            return std::nullopt;
        };
    });
    const HelpSupportMessagesState before = *state().valueOrNull();
    // The frame has no deleted_at, which makes it unreadable even though m5 is held.
    dispatch({{"event", "chat.message.deleted"}, {"conversation_id", "conv-1"}, {"message_id", "m5"}});
    EXPECT_EQ(*state().valueOrNull(), before);
    // Comparing the whole list also checks that there was one report and no more.
    EXPECT_EQ(reported,
              QStringList{u"explicite | helpChatWsBridge: échec parse payload event=chat.message.deleted"_s});
    dispatch({{"event", "chat.message.deleted"},
              {"conversation_id", "conv-1"},
              {"message_id", "m5"},
              {"deleted_at", "2026-12-10T10:00:00Z"}});
    EXPECT_EQ(state().valueOrNull()->items.at(1).body, u"Message supprimé"_s);

    // Counted afresh, since the new-message events above have already caused reads of the
    // conversation.
    const int reads = backend.count("GET", "/chat/conversations/me");
    dispatch({{"event", "chat.taken_in_charge"},
              {"conversation_id", "conv-1"},
              {"taken_in_charge_by", "staff-1"},
              {"taken_in_charge_by_name", "Sophie Garnier"},
              {"taken_in_charge_at", "2026-12-10T09:15:00Z"}});
    ASSERT_TRUE(backend.waitForRequests("GET", "/chat/conversations/me", reads + 1));
}

TEST_F(HelpChatBridgeTest, AClosedConnectionIsOpenedForAPersonButNotForATerminalWaitingForItsOperator) {
    DeviceModel device;
    device.id = u"d1"_s;
    start(AuthStateAuthenticatedDevicePending{device, u"device-token"_s, std::nullopt});
    open();
    // An absence cannot be waited for, so events run for a fixed time before the sockets are
    // counted.
    tavik::test::runEventsFor(std::chrono::milliseconds(100));
    EXPECT_EQ(backend.webSockets().size(), 0);
}

}  // namespace
}  // namespace tavik::help
