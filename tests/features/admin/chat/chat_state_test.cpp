// The console's state against the stand-in back-end: the debounced search, the next page and its
// failure, the actions with their flags and toasts, and the messages merged from sends, pages and
// pushed events in either order.

#include "chat_console_samples.h"
#include "core/api/app_exception.h"
#include "core/toast/toast_notifier.h"
#include "core/ws/models/ws_chat_events.h"
#include "features/admin/chat/state/chat_actions_notifier.h"
#include "features/admin/chat/state/chat_console_providers.h"
#include "features/admin/chat/state/chat_messages_notifier.h"
#include "platform/async/launch.h"
#include "support/async_test.h"
#include "support/auth/sign_in_session.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <QJsonDocument>

namespace tavik::admin {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using tavik::test::StandInResponse;

// Used both to register answers and to count or look up requests, so the two sides cannot drift
// apart.
const QString kConsoleListPath = u"/chat/admin/conversations"_s;

// The signed-in viewer. The id "me" is the one that the staff objects and pushed events below use,
// which is how a conversation taken by the viewer is recognised.
UserModel consoleStaffUser() {
    UserModel user;
    user.id = u"me"_s;
    user.firstName = u"Sophie"_s;
    user.lastName = u"Garnier"_s;
    user.isActive = true;
    user.isTavikStaff = true;
    return user;
}

class ChatConsoleStateTest : public ::testing::Test {
  protected:
    void start() {
        container = std::make_unique<ProviderContainer>(session.overrides(
            backend, AuthStateAuthenticatedUser{consoleStaffUser(), u"access-1"_s, u"refresh-1"_s, {}}));
    }
    // The subscription is stored in the fixture, so the list stays listened to for the whole test.
    // The wait ends when the first load has an answer, so tests start from a settled list.
    void watchList() {
        subscriptions.push_back(container->scope().listen(chatConversationsProvider, [](const auto&) {}));
        ASSERT_TRUE(tavik::test::waitUntil([&] { return !list().isLoading(); }));
    }
    // Also listens to the actions and the toasts, so that their state is observed while the test
    // runs actions. Only the messages are waited for, since they are what gets loaded.
    void watchMessages(const QString& id) {
        subscriptions.push_back(container->scope().listen(chatMessagesProvider(id), [](const auto&) {}));
        subscriptions.push_back(container->scope().listen(chatActionsProvider, [](const auto&) {}));
        subscriptions.push_back(container->scope().listen(toastNotifierProvider, [](const auto&) {}));
        ASSERT_TRUE(tavik::test::waitUntil([&] { return !messages(id).isLoading(); }));
    }
    AsyncValue<ChatConversationsState> list() { return container->read(chatConversationsProvider); }
    QList<ChatConversationAdmin> listItems() {
        const AsyncValue<ChatConversationsState> value = list();
        return value.hasValue() ? value.valueOrNull()->items : QList<ChatConversationAdmin>{};
    }
    // Gives no ids while the list has no value, so a comparison fails normally instead of reading
    // a missing state.
    QStringList listIds() {
        const auto value = list();
        QStringList ids;
        if (value.hasValue()) {
            for (const auto& item : value.valueOrNull()->items) {
                ids << item.id;
            }
        }
        return ids;
    }
    AsyncValue<ChatMessagesState> messages(const QString& id) {
        return container->read(chatMessagesProvider(id));
    }
    QStringList messageIds(const QString& id) {
        QStringList ids;
        if (messages(id).hasValue()) {
            // Copied into a local because messages(id) returns a temporary that ends with this
            // statement, before the loop runs over the items.
            const QList<ChatMessage> items = messages(id).valueOrNull()->items;
            for (const auto& m : items) {
                ids << m.id;
            }
        }
        return ids;
    }
    QStringList toasts() {
        QStringList shown;
        QList<ToastConfig> all = container->read(toastNotifierProvider);
        // Waiting toasts are added after those already shown, so that a toast still in the queue
        // is not missed by a check.
        all.append(container->notifier(toastNotifierProvider).waiting());
        for (const ToastConfig& t : all) {
            // A toast without a description ends in the bare separator, as in "Conversation prise
            // en charge | ".
            shown << t.title + u" | "_s + t.description.value_or(QString());
        }
        return shown;
    }
    ChatConversationsNotifier& conversations() { return container->notifier(chatConversationsProvider); }
    ChatMessagesNotifier& messagesOf(const QString& id) {
        return container->notifier(chatMessagesProvider(id));
    }
    ChatActionsNotifier& actions() { return container->notifier(chatActionsProvider); }
    int listReads() { return backend.count("GET", kConsoleListPath); }

    tavik::test::StandInBackend backend;
    tavik::test::AuthTestSession session;
    std::unique_ptr<ProviderContainer> container;
    std::vector<ProviderSubscription> subscriptions;
};

// Time moves only when the test advances the session's clock, so the exact edge of the delay can
// be checked: nothing at 299 ms, one request at 300 ms.
TEST_F(ChatConsoleStateTest, TheSearchIsSentOnce300MsAfterTheLastKeystroke) {
    backend.on("GET", kConsoleListPath, StandInResponse::json(chat_samples::consolePageJson({})));
    start();
    watchList();
    // The first load is the one read counted so far; later counts build on it.
    ASSERT_EQ(listReads(), 1);
    container->scope().update(chatSearchProvider, u"b"_s);
    session.clock->advance(200ms);
    container->scope().update(chatSearchProvider, u"bi"_s);
    // 499 ms have now passed since "b" but only 299 since "bi". No request may have left, which
    // shows that the second keystroke restarted the delay.
    session.clock->advance(299ms);
    // Lets the event loop run for a moment, so that a request sent too early would have been
    // recorded before the count is checked.
    tavik::test::runEventsFor(30ms);
    EXPECT_EQ(listReads(), 1);
    session.clock->advance(1ms);
    ASSERT_TRUE(backend.waitForRequests("GET", kConsoleListPath, 2));
    EXPECT_EQ(backend.lastRequest("GET", kConsoleListPath)->queryItem(u"q"_s), u"bi"_s);
    // Waits until the answer is in the state, so the next keystrokes start from a finished search
    // for "bi".
    ASSERT_TRUE(tavik::test::waitUntil([&] { return list().isData(); }));

    // A character typed and erased within 300 ms asks nothing.
    container->scope().update(chatSearchProvider, u"bix"_s);
    session.clock->advance(100ms);
    container->scope().update(chatSearchProvider, u"bi"_s);
    // This goes well past the 300 ms after the last keystroke. The delay has run out, but the text
    // is again the "bi" already searched, so the count stays at 2.
    session.clock->advance(400ms);
    tavik::test::runEventsFor(30ms);
    EXPECT_EQ(listReads(), 2);

    // Include-empty reloads at once with the flag.
    container->scope().update(chatIncludeEmptyProvider, true);
    // The clock is not advanced after the flag changes, so this request can only arrive if the
    // flag bypasses the search delay.
    ASSERT_TRUE(backend.waitForRequests("GET", kConsoleListPath, 3));
    EXPECT_EQ(backend.lastRequest("GET", kConsoleListPath)->queryItem(u"include_empty"_s), u"true"_s);
}

TEST_F(ChatConsoleStateTest, ANextPageAddsOnlyNewConversationsAndAFailureKeepsWhatChangedMeanwhile) {
    // The cursor chooses the answer: none gives "a" and "b", "p2" gives an older copy of "b" plus
    // "c", and "p3" gives a 409 that is held back.
    backend.on("GET", kConsoleListPath, [](const tavik::test::RecordedRequest& request) {
        if (request.queryItem(u"cursor"_s) == u"p2"_s) {
            return StandInResponse::json(chat_samples::consolePageJson(
                {chat_samples::consoleConversationJson(u"b"_s, u"2026-12-17T08:00:00Z"_s),
                 chat_samples::consoleConversationJson(u"c"_s, u"2026-12-17T07:00:00Z"_s)},
                u"p3"_s));
        }
        if (request.queryItem(u"cursor"_s) == u"p3"_s) {
            StandInResponse held = StandInResponse::json(QJsonObject{{"detail", "non"}}, 409);
            // A held answer stays with the back-end until releaseHeld(), which gives the test time
            // to look at and change the state during the request.
            held.held = true;
            return held;
        }
        return StandInResponse::json(chat_samples::consolePageJson(
            {chat_samples::consoleConversationJson(u"a"_s, u"2026-12-17T10:00:00Z"_s),
             chat_samples::consoleConversationJson(u"b"_s, u"2026-12-17T09:00:00Z"_s)},
            u"p2"_s));
    });
    start();
    watchList();
    tavik::test::runTask(conversations().loadMore());
    EXPECT_EQ(listIds(), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
    // The held copy of "b" stays.
    EXPECT_EQ(list().valueOrNull()->items.at(1).lastMessageAt,
              QDateTime(QDate(2026, 12, 17), QTime(9, 0), Qt::UTC));
    // The cursor moves on to the one sent with the page, so the next call asks for "p3".
    EXPECT_EQ(list().valueOrNull()->nextCursor, u"p3"_s);

    bool failed = false;
    // Launched and not run to its end, because the answer is held and waiting here would block the
    // test. loadMore passes its failure on to the caller, and the flag records that. The task
    // writes to a local of this test, so the test waits for the flag before it ends.
    launch(nullptr, [&]() -> QCoro::Task<> {
        try {
            co_await conversations().loadMore();
        } catch (const AppException&) {
            failed = true;
        }
    });
    ASSERT_TRUE(backend.waitForHeld(1));
    EXPECT_TRUE(list().valueOrNull()->isLoadingMore);
    // A second call while one runs does nothing.
    tavik::test::runTask(conversations().loadMore());
    // An event arrives meanwhile: it stays after the failure.
    WsChatMessageNew event{.conversationId = u"c"_s,
                           .messageId = u"m9"_s,
                           .senderUserId = u"u-c"_s,
                           .senderKind = u"USER_RESTO"_s,
                           .createdAt = QDateTime(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC),
                           .hasAttachments = false,
                           .bodyPreview = u"Nouveau"_s};
    // True means the conversation was loaded and has been patched. Its time goes from 07:00 to
    // 12:00, which moves "c" to the front.
    EXPECT_TRUE(conversations().applyMessageNew(event));
    backend.releaseHeld();
    ASSERT_TRUE(tavik::test::waitUntil([&] { return failed; }));
    // The failure must not bring back the list as it was when the request left. "c" at 12:00 stays
    // ahead of "a" at 10:00 and "b" at 09:00.
    EXPECT_EQ(listIds(), (QStringList{u"c"_s, u"a"_s, u"b"_s}));
    EXPECT_EQ(list().valueOrNull()->items.at(0).lastMessagePreview, u"Nouveau"_s);
    // The cursor is unchanged and the loading flag is cleared, so the same page can be asked for
    // again.
    EXPECT_EQ(list().valueOrNull()->nextCursor, u"p3"_s);
    EXPECT_FALSE(list().valueOrNull()->isLoadingMore);
}

TEST_F(ChatConsoleStateTest, EventPatchesChangeOnlyLoadedConversations) {
    // "a" starts free and "b" starts with Karim as its follower, so taking and releasing each have
    // a conversation they can visibly change.
    backend.on("GET", kConsoleListPath,
               StandInResponse::json(chat_samples::consolePageJson(
                   {chat_samples::consoleConversationJson(u"a"_s, u"2026-12-17T10:00:00Z"_s),
                    chat_samples::consoleConversationJson(
                        u"b"_s, u"2026-12-17T09:00:00Z"_s,
                        chat_samples::consoleStaffJson(u"k"_s, u"Karim"_s, u"Haddad"_s))})));
    start();
    watchList();
    // A copy of the whole state, so the comparison below catches a change in any compared field,
    // not only in the items.
    const ChatConversationsState before = *list().valueOrNull();
    const QDateTime at(QDate(2026, 12, 17), QTime(11, 0), Qt::UTC);
    // False tells the caller that the list does not hold this conversation. The event has only a
    // preview and a few ids, not the user a list entry requires.
    EXPECT_FALSE(conversations().applyMessageNew(
        WsChatMessageNew{u"zz"_s, u"m1"_s, u"u"_s, u"USER_RESTO"_s, at, false, u"x"_s}));
    conversations().applyTaken(WsChatTakenInCharge{u"zz"_s, u"me"_s, u"Sophie"_s, at});
    conversations().applyReleased(WsChatReleased{u"zz"_s, u"me"_s, at});
    EXPECT_EQ(*list().valueOrNull(), before);

    // The event carries only a first name, so the follower's last name becomes an empty string.
    // The unread count stays at 1: being taken does not mark the conversation as read.
    conversations().applyTaken(WsChatTakenInCharge{u"a"_s, u"me"_s, u"Sophie"_s, at});
    const ChatConversationAdmin taken = list().valueOrNull()->items.at(0);
    EXPECT_EQ(taken.takenInChargeBy, (ChatStaffInfo{u"me"_s, u"Sophie"_s, QString()}));
    EXPECT_EQ(taken.takenInChargeAt, at);
    EXPECT_EQ(taken.unreadCount, 1);
    // "b" is followed by "k" while the event carries "me". The follower and the time are cleared
    // together, without the two ids having to match.
    conversations().applyReleased(WsChatReleased{u"b"_s, u"me"_s, at});
    EXPECT_FALSE(list().valueOrNull()->items.at(1).takenInChargeBy.has_value());
    EXPECT_FALSE(list().valueOrNull()->items.at(1).takenInChargeAt.has_value());
    // The message at 11:00 puts "b" ahead of "a", whose last message is from 10:00.
    EXPECT_TRUE(conversations().applyMessageNew(
        WsChatMessageNew{u"b"_s, u"m2"_s, u"u"_s, u"USER_RESTO"_s, at, false, u"Reçu"_s}));
    EXPECT_EQ(listIds(), (QStringList{u"b"_s, u"a"_s}));

    // A conversation the list does not hold goes first, then to its place.
    ChatConversationAdmin old = ChatConversationAdmin::fromJson(
        Json::parse(
            QJsonDocument(chat_samples::consoleConversationJson(u"c"_s, u"2026-12-01T10:00:00Z"_s)).toJson())
            .view());
    // Dated 1 December, "c" is older than both others, so its place is the last one.
    conversations().patchConversation(old);
    EXPECT_EQ(listIds(), (QStringList{u"b"_s, u"a"_s, u"c"_s}));
}

TEST_F(ChatConsoleStateTest, ASendAndItsEventShowTheMessageOnceInEitherOrder) {
    const QString path = u"/chat/admin/conversations/c1/messages"_s;
    // This answer lists only "m1", so if "m2" shows up later it can only come from the answer to
    // the send.
    backend.on("GET", path, StandInResponse::json(chat_samples::consoleMessagesJson({u"m1"_s})));
    start();
    watchMessages(u"c1"_s);
    const WsChatMessageNew event{u"c1"_s,
                                 u"m2"_s,
                                 u"staff-1"_s,
                                 u"TAVIK_STAFF"_s,
                                 QDateTime(QDate(2026, 12, 17), QTime(9, 30), Qt::UTC),
                                 false,
                                 u"Réponse"_s};

    // Answer first, then the event: the event finds it listed and reads nothing.
    backend.on("POST", path,
               StandInResponse::json(chat_samples::consoleMessageJson(u"m2"_s, u"TAVIK_STAFF"_s), 201));
    // The text is trimmed before it is sent: the body below has no surrounding spaces.
    tavik::test::runTask(actions().send(u"c1"_s, u"  Réponse  "_s));
    EXPECT_EQ(backend.lastRequest("POST", path)->jsonObject().value("body"), u"Réponse"_s);
    EXPECT_EQ(messageIds(u"c1"_s), (QStringList{u"m1"_s, u"m2"_s}));
    // The count is taken after the send and before the event, so any reload caused by the event
    // would raise it.
    const int reads = backend.count("GET", path);
    tavik::test::runTask(messagesOf(u"c1"_s).onWsMessageNew(event));
    EXPECT_EQ(backend.count("GET", path), reads);
    EXPECT_EQ(messageIds(u"c1"_s), (QStringList{u"m1"_s, u"m2"_s}));

    // The event first (the reload brings it), then the answer: not appended twice.
    backend.on("GET", path,
               StandInResponse::json(chat_samples::consoleMessagesJson({u"m1"_s, u"m2"_s, u"m3"_s})));
    // "m3" is not listed yet and the event has only a preview of its text, so the notifier reads
    // the messages again. The new answer includes "m2" as well, as a server would after the
    // earlier send.
    tavik::test::runTask(messagesOf(u"c1"_s).onWsMessageNew(
        WsChatMessageNew{u"c1"_s, u"m3"_s, u"staff-1"_s, u"TAVIK_STAFF"_s,
                         QDateTime(QDate(2026, 12, 17), QTime(9, 40), Qt::UTC), false, u"Suite"_s}));
    EXPECT_EQ(messageIds(u"c1"_s), (QStringList{u"m1"_s, u"m2"_s, u"m3"_s}));
    // The answer to this send has the id "m3", which the reload has already listed, so adding it
    // has to be skipped by id.
    backend.on("POST", path,
               StandInResponse::json(chat_samples::consoleMessageJson(u"m3"_s, u"TAVIK_STAFF"_s), 201));
    tavik::test::runTask(actions().send(u"c1"_s, u"Suite"_s));
    EXPECT_EQ(messageIds(u"c1"_s), (QStringList{u"m1"_s, u"m2"_s, u"m3"_s}));
    // Sends that succeed are silent: the flag is lowered again and no toast is raised.
    EXPECT_FALSE(actions().state().isSending);
    EXPECT_TRUE(toasts().isEmpty());

    // Only spaces: no call, no flag, no toast.
    const int posts = backend.count("POST", path);
    tavik::test::runTask(actions().send(u"c1"_s, u"   "_s));
    EXPECT_EQ(backend.count("POST", path), posts);
}

TEST_F(ChatConsoleStateTest, ActionsPatchTheListAndTellEachFailureByItsKind) {
    // The list keeps naming Karim in this answer throughout the test. When the viewer appears as
    // follower later, that comes from the answer to the take and not from reading the list again.
    backend.on("GET", kConsoleListPath,
               StandInResponse::json(chat_samples::consolePageJson({chat_samples::consoleConversationJson(
                   u"c1"_s, u"2026-12-17T10:00:00Z"_s,
                   chat_samples::consoleStaffJson(u"k"_s, u"Karim"_s, u"Haddad"_s))})));
    backend.on("GET", "/chat/admin/conversations/c1/messages",
               StandInResponse::json(chat_samples::consoleMessagesJson({u"m1"_s})));
    start();
    watchList();
    watchMessages(u"c1"_s);

    // Taking over a colleague's conversation: the list shows the viewer as its follower.
    StandInResponse slowTake = StandInResponse::json(chat_samples::consoleConversationJson(
        u"c1"_s, u"2026-12-17T10:00:00Z"_s, chat_samples::consoleStaffJson(u"me"_s, u"Sophie"_s)));
    // Held so that the flag can be seen while the request is on its way; otherwise it might be
    // raised and lowered before the test looks.
    slowTake.held = true;
    backend.on("POST", "/chat/admin/conversations/c1/take", slowTake);
    launch(nullptr, actions().take(u"c1"_s));
    ASSERT_TRUE(backend.waitForHeld(1));
    // The whole state is compared, so taking may raise only its own flag and must leave the other
    // actions' flags down.
    EXPECT_EQ(actions().state(), (ChatActionsState{.isTaking = true}));
    backend.releaseHeld();
    ASSERT_TRUE(tavik::test::waitUntil([&] { return !actions().state().isTaking; }));
    EXPECT_EQ(list().valueOrNull()->items.at(0).takenInChargeBy->id, u"me"_s);
    // The list has exactly one entry, so the success is told once. The toast has no description,
    // hence the bare separator at the end.
    EXPECT_EQ(toasts(), QStringList{u"Conversation prise en charge | "_s});

    const auto error = [](int status) {
        return StandInResponse::json(QJsonObject{{"detail", "non"}}, status);
    };
    // Three kinds of failure, each with its own text: a 409 falls under the take's own message, a
    // 403 speaks of missing rights, and an answer that lacks the required user fails while being
    // read and gives the general text.
    const struct {
        const char* name;
        StandInResponse answer;
        QString toast;
    } takes[] = {
        {"conflict", error(409), u"Une erreur est survenue | Échec de la prise en charge, réessayez."_s},
        {"forbidden", error(403), u"Action non autorisée | Vous n'avez pas les droits pour cette action."_s},
        {"unreadable answer", StandInResponse::json(QJsonObject{{"id", "c1"}}),
         u"Une erreur est survenue | Réessayez."_s},
    };
    for (const auto& c : takes) {
        SCOPED_TRACE(c.name);
        // Registering the same method and path again replaces the earlier answer, so each row
        // meets its own failure.
        backend.on("POST", "/chat/admin/conversations/c1/take", c.answer);
        tavik::test::runTask(actions().take(u"c1"_s));
        // The latest toast is last, since earlier ones may still be listed. With an empty list,
        // value() gives an empty string and the check fails without an out-of-range access.
        EXPECT_EQ(toasts().value(toasts().size() - 1), c.toast);
        EXPECT_FALSE(actions().state().isTaking);
        // A failed take changes nothing: the follower is still the viewer, from the successful
        // take above.
        EXPECT_EQ(list().valueOrNull()->items.at(0).takenInChargeBy->id, u"me"_s);
    }

    // A 404 tells that the target is gone, but the message in the list is not marked as deleted on
    // that basis.
    backend.on("DELETE", "/chat/admin/messages/m1", error(404));
    tavik::test::runTask(actions().deleteMessage(u"c1"_s, u"m1"_s));
    EXPECT_TRUE(toasts().contains(u"Introuvable | Cette conversation ou ce message n'existe plus."_s));
    EXPECT_FALSE(messages(u"c1"_s).valueOrNull()->items.at(0).deletedAt.has_value());

    QJsonObject deleted = chat_samples::consoleMessageJson(u"m1"_s);
    // The server answers a deletion with the message itself, now with its deletion time. That copy
    // replaces the listed one, which is why deletedAt appears without a reload.
    deleted["deleted_at"] = "2026-12-17T10:30:00Z";
    backend.on("DELETE", "/chat/admin/messages/m1", StandInResponse::json(deleted));
    tavik::test::runTask(actions().deleteMessage(u"c1"_s, u"m1"_s));
    EXPECT_TRUE(messages(u"c1"_s).valueOrNull()->items.at(0).deletedAt.has_value());
    EXPECT_FALSE(actions().state().isDeleting);
}

TEST_F(ChatConsoleStateTest, APushedDeletionMasksOnlyAListedMessageAndAnOlderPageKeepsWhatChangedMeanwhile) {
    const QString path = u"/chat/admin/conversations/c1/messages"_s;
    // "m2" gets an attachment so that masking has something to remove.
    QJsonObject withFiles = chat_samples::consoleMessageJson(u"m2"_s);
    withFiles["has_attachments"] = true;
    withFiles["attachments"] = QJsonArray{QJsonObject{
        {"id", "a1"}, {"filename", "photo.jpg"}, {"mime_type", "image/jpeg"}, {"size_bytes", 10}}};
    // The handler runs later, on each request, so it keeps its own copy of withFiles. The cursor
    // "older" gives the held page, and any other request gives the first page.
    backend.on("GET", path, [withFiles](const tavik::test::RecordedRequest& request) {
        if (request.queryItem(u"cursor"_s) == u"older"_s) {
            StandInResponse page =
                StandInResponse::json(chat_samples::consoleMessagesJson({u"m0"_s, u"m2"_s, u"m0"_s}));
            page.held = true;
            return page;
        }
        return StandInResponse::json(
            QJsonObject{{"items", QJsonArray{chat_samples::consoleMessageJson(u"m1"_s), withFiles}},
                        {"next_cursor", "older"}});
    });
    start();
    watchMessages(u"c1"_s);
    const QDateTime at(QDate(2026, 12, 17), QTime(10, 0), Qt::UTC);
    const ChatMessagesState before = *messages(u"c1"_s).valueOrNull();
    // The unknown id comes first because both rows are compared with the same initial state; after
    // "m2" is masked, the state would differ from it whatever the unknown id did.
    const struct {
        QString messageId;
        bool changes;
    } deletions[] = {{u"nope"_s, false}, {u"m2"_s, true}};
    for (const auto& d : deletions) {
        messagesOf(u"c1"_s).onWsDeleted(WsChatMessageDeleted{u"c1"_s, d.messageId, at});
        EXPECT_EQ(*messages(u"c1"_s).valueOrNull() != before, d.changes) << d.messageId.toStdString();
    }
    // Masking replaces the text, takes the deletion time from the event and drops the attachments.
    // The sender and the creation time stay, so the message keeps its place and its author.
    const ChatMessage masked = messages(u"c1"_s).valueOrNull()->items.at(1);
    EXPECT_EQ(masked.body, u"Message supprimé"_s);
    EXPECT_EQ(masked.deletedAt, at);
    EXPECT_FALSE(masked.hasAttachments);
    EXPECT_TRUE(masked.attachments.isEmpty());
    EXPECT_EQ(masked.senderFirstName, u"Marie"_s);
    EXPECT_EQ(masked.createdAt, before.items.at(1).createdAt);

    // An older page on its way: a message sent meanwhile stays, the page goes before the list.
    launch(nullptr, messagesOf(u"c1"_s).loadMore());
    ASSERT_TRUE(backend.waitForHeld(1));
    EXPECT_TRUE(messages(u"c1"_s).valueOrNull()->isLoadingMore);
    // Added while the older page is still held. It survives only if the page is merged into the
    // state as it is when the answer arrives, not into a copy from before the request.
    messagesOf(u"c1"_s).appendSent(ChatMessage::fromJson(
        Json::parse(QJsonDocument(chat_samples::consoleMessageJson(u"m3"_s, u"TAVIK_STAFF"_s)).toJson())
            .view()));
    backend.releaseHeld();
    ASSERT_TRUE(tavik::test::waitUntil([&] { return !messages(u"c1"_s).valueOrNull()->isLoadingMore; }));
    // "m0" is listed once, before the others, and "m3" is still at the end.
    EXPECT_EQ(messageIds(u"c1"_s), (QStringList{u"m0"_s, u"m1"_s, u"m2"_s, u"m3"_s}));
    // The masked copy wins over the unmasked "m2" of the page, so a late answer does not show a
    // deleted text again.
    EXPECT_EQ(messages(u"c1"_s).valueOrNull()->items.at(2).body, u"Message supprimé"_s);
    // The page came with a null cursor, which replaces "older": there is nothing further to load.
    EXPECT_FALSE(messages(u"c1"_s).valueOrNull()->nextCursor.has_value());

    // The switch reloads the first page with deleted messages.
    container->scope().update(chatIncludeDeletedProvider, true);
    // Waits for the new request before waiting for data. Just after the switch the state may still
    // hold the old messages, and checking for data alone could pass too early.
    ASSERT_TRUE(tavik::test::waitUntil(
        [&] { return backend.lastRequest("GET", path)->queryItem(u"include_deleted"_s) == u"true"_s; }));
    ASSERT_TRUE(tavik::test::waitUntil([&] { return messages(u"c1"_s).isData(); }));
    // The first page replaces the list instead of being merged into it: "m0" from the older page
    // and the appended "m3" are no longer there.
    EXPECT_EQ(messageIds(u"c1"_s), (QStringList{u"m1"_s, u"m2"_s}));
}

}  // namespace
}  // namespace tavik::admin
