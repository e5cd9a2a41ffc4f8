/*
 * Ties the socket's chat events to the messages and conversation providers for as long as the
 * bridge is alive. On creation it opens the socket if needed, then listens to the connection
 * status and registers one handler per event. A handler parses its frame, tests the shared flag,
 * and then changes the message list or invalidates the conversation. Disposal lowers the flag and
 * removes the handlers. The provider's value is a constant true; only these effects matter.
 */
#include "features/staff/help/state/help_chat_ws_bridge.h"

#include "core/auth/auth_notifier.h"
#include "core/auth/auth_providers.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/ws/models/ws_chat_events.h"
#include "core/ws/ws_client.h"
#include "core/ws/ws_connection_status_notifier.h"
#include "core/ws/ws_dispatcher.h"
#include "core/ws/ws_providers.h"
#include "features/staff/help/state/help_support_state.h"
#include "platform/async/launch.h"

#include <memory>
#include <optional>

namespace tavik::help {

using namespace Qt::StringLiterals;

namespace {

// The frame as its record; nothing (and a report) when it does not read.
template <class Record>
std::optional<Record> parseHelpChatFrame(const Json& frame) {
    // Whatever fromJson throws ends here, so an unreadable frame costs only its own update. Record
    // must offer fromJson and kEvent.
    try {
        return Record::fromJson(frame.view());
    } catch (...) {
        ErrorReporter::reportCaughtError(
            std::current_exception(), CrashStackTrace::current(), log_names::kHelpWs,
            u"helpChatWsBridge: échec parse payload event="_s + QLatin1String(Record::kEvent));
        return std::nullopt;
    }
}

void ensureUserPoolConnected(Ref& ref, WsClient& client) {
    // Read once and not watched: a session that changes later does not run this again.
    const AuthState auth = ref.read(authNotifierProvider);
    if (std::holds_alternative<AuthStateAuthenticatedUser>(auth)) {
        client.connectPersonal();
    } else if (const auto* onDevice = std::get_if<AuthStateAuthenticatedDeviceOperator>(&auth)) {
        client.connectOnDevice(onDevice->device.id);
    }
    // Without a session, while it is restored, or on a terminal waiting for its operator: nothing.
}

}  // namespace

const Provider<bool> helpChatWsBridgeProvider{
    "helpChatWsBridgeProvider", AutoDispose, [](Ref& ref) {
        const std::shared_ptr<WsDispatcher> dispatcher = ref.read(wsDispatcherProvider);
        const std::shared_ptr<WsClient> client = ref.read(wsClientProvider);
        if (!client->isConnected()) {
            ensureUserPoolConnected(ref, *client);
        }

        // The handlers may still be running when the zone goes: they stop at this flag.
        auto alive = std::make_shared<bool>(true);
        // This raw pointer may be used only while *alive is true, so a handler tests the flag
        // again after each wait.
        Ref* bridge = &ref;

        ref.listen(wsConnectionStateProvider, [alive, bridge](const std::optional<WsConnectionStatus>& before,
                                                              const WsConnectionStatus& now) {
            // Only a change to connected counts: from no earlier status or from another one it
            // reloads, from connected to connected it does nothing. Events sent while the socket
            // was down did not reach the handlers, hence the catch-up.
            if (!*alive || now != WsConnectionStatus::connected || before == WsConnectionStatus::connected) {
                return;
            }
            // Nobody waits for this: reloadSilently() retains its notifier and swallows its own
            // load failures.
            launch(nullptr, bridge->notifier(helpMessagesProvider).reloadSilently());
            bridge->invalidate(helpConversationProvider);
        });

        // The dispose callback below shares ownership, which keeps the registration alive until
        // the bridge goes.
        auto registration = std::make_shared<WsHandlerRegistration>(dispatcher);
        registration->add({QLatin1String(WsChatMessageNew::kEvent)},
                          makeWsHandler([alive, bridge](const Json& frame) -> QCoro::Task<> {
                              const auto event = parseHelpChatFrame<WsChatMessageNew>(frame);
                              if (!event || !*alive) {
                                  co_return;
                              }
                              // Only the id is taken from the frame. A message already listed
                              // changes nothing; otherwise the first page is fetched again.
                              co_await bridge->notifier(helpMessagesProvider).refreshFromWs(event->messageId);
                              // The zone may have gone during the wait, and `bridge` with it.
                              if (*alive) {
                                  bridge->invalidate(helpConversationProvider);
                              }
                          }));
        registration->add({QLatin1String(WsChatTakenInCharge::kEvent)},
                          makeWsHandler([alive, bridge](const Json& frame) -> QCoro::Task<> {
                              // The frame is parsed only to check that it reads; its fields are
                              // not used, and the conversation is fetched again instead.
                              if (parseHelpChatFrame<WsChatTakenInCharge>(frame) && *alive) {
                                  bridge->invalidate(helpConversationProvider);
                              }
                              co_return;
                          }));
        registration->add({QLatin1String(WsChatReleased::kEvent)},
                          makeWsHandler([alive, bridge](const Json& frame) -> QCoro::Task<> {
                              if (parseHelpChatFrame<WsChatReleased>(frame) && *alive) {
                                  bridge->invalidate(helpConversationProvider);
                              }
                              co_return;
                          }));
        registration->add(
            {QLatin1String(WsChatMessageDeleted::kEvent)},
            makeWsHandler([alive, bridge](const Json& frame) -> QCoro::Task<> {
                const auto event = parseHelpChatFrame<WsChatMessageDeleted>(frame);
                if (event && *alive) {
                    // The frame carries all that a deletion needs, so the list is changed in place
                    // without a request.
                    bridge->notifier(helpMessagesProvider).onWsDeleted(event->messageId, event->deletedAt);
                }
                co_return;
            }));
        // Unregistering does not stop a handler already suspended in a wait. The flag does, so it
        // is lowered first.
        ref.onDispose([alive, registration]() mutable {
            *alive = false;
            registration->clear();
        });
        return true;
    }};

}  // namespace tavik::help
