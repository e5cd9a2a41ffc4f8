/*
 * Runs the console's four actions as coroutines of the same shape: raise a busy flag, await the
 * server call, hand the answer to the list or the message notifier, lower the flag. An exception
 * from the call is caught in the action itself and turned into a toast by toastFailure(). The
 * provider may be disposed during the await, so mounted() is asked again before other notifiers or
 * the state are touched.
 */
#include "features/admin/chat/state/chat_actions_notifier.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/toast/toast_notifier.h"
#include "features/admin/chat/data/admin_chat_api.h"
#include "features/admin/chat/state/chat_console_providers.h"
#include "features/admin/chat/state/chat_messages_notifier.h"

namespace tavik::admin {

using namespace Qt::StringLiterals;

ChatActionsState ChatActionsNotifier::build(Ref&) {
    return {};
}

void ChatActionsNotifier::setFlag(bool ChatActionsState::*flag, bool value) {
    if (!mounted()) {
        return;
    }
    // Copies the state as it is now and changes one flag, so actions that overlap keep each
    // other's: if a take ends during a send, isTaking falls and isSending stays true.
    ChatActionsState next = state();
    next.*flag = value;
    setState(next);
}

// Rethrows the stored exception so that its type picks the text. The AppException handler comes
// after the specific ones because the first match wins; `label` completes its sentence, as in
// "Échec de l'envoi du message, réessayez." An exception of another type keeps the general text
// set at the start and is also logged, even when no toast can be shown any more.
void ChatActionsNotifier::toastFailure(const std::exception_ptr& error, const QString& operation,
                                       const QString& label) {
    ToastConfig toast = ToastConfig::error(u"Une erreur est survenue"_s, u"Réessayez."_s);
    try {
        std::rethrow_exception(error);
    } catch (const NotFoundException&) {
        toast = ToastConfig::error(u"Introuvable"_s, u"Cette conversation ou ce message n'existe plus."_s);
    } catch (const ForbiddenException&) {
        toast =
            ToastConfig::error(u"Action non autorisée"_s, u"Vous n'avez pas les droits pour cette action."_s);
    } catch (const UnauthorizedException&) {
        toast = ToastConfig::error(u"Session expirée"_s, u"Reconnectez-vous puis réessayez."_s);
    } catch (const NetworkException&) {
        toast = ToastConfig::error(u"Connexion indisponible"_s, u"Vérifiez votre réseau et réessayez."_s);
    } catch (const AppException&) {
        toast = ToastConfig::error(u"Une erreur est survenue"_s, u"Échec de "_s + label + u", réessayez."_s);
    } catch (...) {
        ErrorReporter::log(u"Unhandled exception in ChatActionsNotifier."_s + operation, log_names::kChat,
                           error, CrashStackTrace::current());
    }
    if (mounted()) {
        ref().notifier(toastNotifierProvider).show(toast);
    }
}

QCoro::Task<> ChatActionsNotifier::send(QString conversationId, QString text) {
    auto keep = retain();
    const QString body = text.trimmed();
    // Tested before the flag is raised, so a text of blanks or line breaks, which trims to
    // nothing, neither calls the server nor shows the action as busy.
    if (body.isEmpty()) {
        co_return;
    }
    setFlag(&ChatActionsState::isSending, true);
    try {
        auto sending = ref().read(adminChatApiProvider)->sendMessage(conversationId, body);
        const ChatMessage sent = co_await sending;
        if (mounted()) {
            // Addressed by the id the message was sent to, not by the current selection, so an
            // answer that arrives after another conversation was opened still goes to the right
            // one.
            ref().notifier(chatMessagesProvider(conversationId)).appendSent(sent);
        }
    } catch (...) {
        toastFailure(std::current_exception(), u"send"_s, u"l'envoi du message"_s);
    }
    setFlag(&ChatActionsState::isSending, false);
}

QCoro::Task<> ChatActionsNotifier::take(QString conversationId) {
    auto keep = retain();
    setFlag(&ChatActionsState::isTaking, true);
    try {
        auto taking = ref().read(adminChatApiProvider)->take(conversationId);
        const ChatConversationAdmin taken = co_await taking;
        if (mounted()) {
            // The server's record replaces the one in the list, so who is in charge comes from the
            // answer. patchConversation() also adds the conversation if the loaded list does not
            // hold it.
            ref().notifier(chatConversationsProvider).patchConversation(taken);
            ref()
                .notifier(toastNotifierProvider)
                .show(ToastConfig::success(u"Conversation prise en charge"_s));
        }
    } catch (...) {
        toastFailure(std::current_exception(), u"take"_s, u"la prise en charge"_s);
    }
    setFlag(&ChatActionsState::isTaking, false);
}

QCoro::Task<> ChatActionsNotifier::release(QString conversationId) {
    auto keep = retain();
    setFlag(&ChatActionsState::isReleasing, true);
    try {
        auto releasing = ref().read(adminChatApiProvider)->release(conversationId);
        const ChatConversationAdmin released = co_await releasing;
        if (mounted()) {
            ref().notifier(chatConversationsProvider).patchConversation(released);
            ref().notifier(toastNotifierProvider).show(ToastConfig::success(u"Conversation relâchée"_s));
        }
    } catch (...) {
        toastFailure(std::current_exception(), u"release"_s, u"le relâchement"_s);
    }
    setFlag(&ChatActionsState::isReleasing, false);
}

QCoro::Task<> ChatActionsNotifier::deleteMessage(QString conversationId, QString messageId) {
    auto keep = retain();
    setFlag(&ChatActionsState::isDeleting, true);
    try {
        // The call needs only the message id; `conversationId` serves to find the notifier that
        // gets the answer.
        auto deleting = ref().read(adminChatApiProvider)->deleteMessage(messageId);
        const ChatMessage deleted = co_await deleting;
        if (mounted()) {
            ref().notifier(chatMessagesProvider(conversationId)).patchDeleted(deleted);
            ref().notifier(toastNotifierProvider).show(ToastConfig::success(u"Message supprimé"_s));
        }
    } catch (...) {
        toastFailure(std::current_exception(), u"deleteMessage"_s, u"la suppression du message"_s);
    }
    setFlag(&ChatActionsState::isDeleting, false);
}

const NotifierProvider<ChatActionsNotifier> chatActionsProvider{"chatActionsProvider", AutoDispose};

}  // namespace tavik::admin
