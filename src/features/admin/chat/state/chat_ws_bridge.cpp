/*
 * Connects the staff socket to the console's state for as long as the provider lives. Building it
 * opens the socket, observes the connection and the application's lifecycle, and registers one
 * handler for each of the four chat events. Handlers and observers share one life record and check
 * its disposed flag before they follow its Ref. Events change the loaded state directly where they
 * can; otherwise, and after a reconnection or a return to the foreground, silent reloads fetch it
 * again.
 */
#include "features/admin/chat/state/chat_ws_bridge.h"

#include "core/auth/app_lifecycle.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/ws/models/ws_chat_events.h"
#include "core/ws/ws_client.h"
#include "core/ws/ws_connection_status_notifier.h"
#include "core/ws/ws_dispatcher.h"
#include "core/ws/ws_providers.h"
#include "features/admin/chat/state/chat_console_providers.h"
#include "features/admin/chat/state/chat_messages_notifier.h"
#include "platform/async/launch.h"

#include <memory>
#include <optional>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

// The frame as its record; nothing (and a report) when it does not read.
template <class Record>
std::optional<Record> safeParseChatFrame(const Json& frame) {
    // A payload that cannot be read ends here: the handler gets nothing and returns, so one bad
    // frame changes no state. Record must offer fromJson and kEvent.
    try {
        return Record::fromJson(frame.view());
    } catch (...) {
        ErrorReporter::reportCaughtError(
            std::current_exception(), CrashStackTrace::current(), log_names::kChatWs,
            u"chatWsBridge: échec parse payload event="_s + QLatin1String(Record::kEvent));
        return std::nullopt;
    }
}

// What the handlers and observers share; they may still run when the console goes.
struct ChatBridgeLife {
    // Set before anything else on disposal, and tested before each use of `ref`.
    bool disposed = false;
    // Borrowed from the provider, not owned: it must not be followed once `disposed` is set.
    Ref* ref = nullptr;
    std::shared_ptr<WsClient> client;
};

void resyncChatConsole(Ref& ref) {
    // Both reloads are started without being awaited, so the open conversation does not wait for
    // the list. Without a selection only the list is reloaded.
    launch(nullptr, ref.notifier(chatConversationsProvider).reloadSilently());
    if (const std::optional<QString> selected = ref.read(selectedConversationIdProvider)) {
        launch(nullptr, ref.notifier(chatMessagesProvider(*selected)).reloadSilently());
    }
}

// Back in the foreground: a socket that lost its greeting is opened again (the client returns once
// the attempt started; the greeting resynchronises once more), then both lists catch up.
void resumeChatConsole(const std::shared_ptr<ChatBridgeLife>& life) {
    if (life->disposed) {
        return;
    }
    if (!life->client->isConnected()) {
        life->client->connectStaff();
    }
    // Checked again because connectStaff runs code outside this function, and the Ref must not be
    // used if the console went meanwhile.
    if (life->disposed) {
        return;
    }
    resyncChatConsole(*life->ref);
}

}  // namespace

const Provider<bool> chatWsBridgeProvider{
    "chatWsBridgeProvider", AutoDispose, [](Ref& ref) {
        const std::shared_ptr<WsDispatcher> dispatcher = ref.read(wsDispatcherProvider);
        auto life = std::make_shared<ChatBridgeLife>();
        life->ref = &ref;
        life->client = ref.read(wsStaffClientProvider);
        life->client->connectStaff();

        // The list stays loaded for as long as the bridge lives.
        ref.listen(chatConversationsProvider, [](const AsyncValue<ChatConversationsState>&) {});
        ref.listen(wsStaffConnectionStateProvider,
                   [life](const std::optional<WsConnectionStatus>& before, const WsConnectionStatus& now) {
                       // Only the step into connected counts, not a repeated notice of it. An
                       // empty `before` compares unequal to connected, so a first notice that
                       // already says connected resynchronises too.
                       if (!life->disposed && now == WsConnectionStatus::connected &&
                           before != WsConnectionStatus::connected) {
                           resyncChatConsole(*life->ref);
                       }
                   });
        ref.listen(appLifecycleProvider,
                   [life](const std::optional<AppLifecycle>& before, const AppLifecycle& now) {
                       if (now.state == AppLifecycleState::resumed && now.resumedAfter(before)) {
                           resumeChatConsole(life);
                       }
                   });

        // Shared with the dispose callback below, which keeps the registration alive until the
        // handlers are cleared.
        auto registration = std::make_shared<WsHandlerRegistration>(dispatcher);
        registration->add(
            {QLatin1String(WsChatMessageNew::kEvent)},
            makeWsHandler([life](const Json& frame) -> QCoro::Task<> {
                const auto event = safeParseChatFrame<WsChatMessageNew>(frame);
                if (!event || life->disposed) {
                    co_return;
                }
                Ref& ref = *life->ref;
                // False means that the list does not hold this conversation, for example one whose
                // first message just arrived. The event alone cannot supply the whole row, so the
                // first page is read again, in the background.
                if (!ref.notifier(chatConversationsProvider).applyMessageNew(*event)) {
                    launch(nullptr, ref.notifier(chatConversationsProvider).reloadSilently());
                }
                // With nothing selected the optional is empty and the comparison is false.
                // Messages of a conversation that is not open change only the list; for the open
                // one, onWsMessageNew reloads unless the message is already listed.
                if (ref.read(selectedConversationIdProvider) == event->conversationId) {
                    co_await ref.notifier(chatMessagesProvider(event->conversationId)).onWsMessageNew(*event);
                }
            }));
        // Taking charge and releasing concern the conversation's row only, so these two handlers
        // leave the open messages alone.
        registration->add({QLatin1String(WsChatTakenInCharge::kEvent)},
                          makeWsHandler([life](const Json& frame) -> QCoro::Task<> {
                              const auto event = safeParseChatFrame<WsChatTakenInCharge>(frame);
                              if (event && !life->disposed) {
                                  life->ref->notifier(chatConversationsProvider).applyTaken(*event);
                              }
                              co_return;
                          }));
        registration->add({QLatin1String(WsChatReleased::kEvent)},
                          makeWsHandler([life](const Json& frame) -> QCoro::Task<> {
                              const auto event = safeParseChatFrame<WsChatReleased>(frame);
                              if (event && !life->disposed) {
                                  life->ref->notifier(chatConversationsProvider).applyReleased(*event);
                              }
                              co_return;
                          }));
        registration->add(
            {QLatin1String(WsChatMessageDeleted::kEvent)},
            makeWsHandler([life](const Json& frame) -> QCoro::Task<> {
                const auto event = safeParseChatFrame<WsChatMessageDeleted>(frame);
                if (!event || life->disposed) {
                    co_return;
                }
                Ref& ref = *life->ref;
                // A deletion is masked in the open conversation only; another conversation gets
                // its messages from the server when it is opened.
                if (ref.read(selectedConversationIdProvider) == event->conversationId) {
                    ref.notifier(chatMessagesProvider(event->conversationId)).onWsDeleted(*event);
                }
            }));
        // The order matters: the flag goes up first, so a handler resumed late or a status change
        // caused by the disconnect finds it set and does not touch the Ref. Then the handlers are
        // removed, and the socket is closed last.
        ref.onDispose([life, registration] {
            life->disposed = true;
            registration->clear();
            life->client->disconnect();
        });
        // The value is constant; what counts is that the provider is held, since its disposal ends
        // the live updates.
        return true;
    }};

}  // namespace tavik::admin
