/*
 * Holds the support chat's state: the conversation, the paged message list and the sending of a
 * message. The list runs from oldest to newest, so older pages go in front and new messages at the
 * end. Loads, sends and socket events overlap at every wait: generation_ discards an older page
 * requested before a reload, while reloadsRunning_ and acceptedDuringReload_ carry messages
 * accepted during a reload into its result. A successful send passes the server's copy to the list
 * and invalidates the conversation.
 */
#include "features/staff/help/state/help_support_state.h"

#include "core/api/app_exception.h"
#include "core/models/record_text.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/help/data/help_chat_api.h"

#include <QSet>

namespace tavik::help {

using namespace Qt::StringLiterals;

namespace {

const QString kDeletedMessageBody = u"Message supprimé"_s;

// A deleted message keeps its id and creation time, so it holds its place in the list while its
// text and attachments go.
ChatMessageOut deletedCopy(ChatMessageOut message, const QDateTime& deletedAt) {
    message.body = kDeletedMessageBody;
    message.deletedAt = deletedAt;
    message.hasAttachments = false;
    message.attachments.clear();
    return message;
}

qsizetype indexOfMessage(const QList<ChatMessageOut>& items, const QString& id) {
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).id == id) {
            return i;
        }
    }
    return -1;
}

QString supportSendFailureText(const AppException& error) {
    const std::optional<int> status = error.statusCode();
    // An error without a status equals neither code and gets the general text.
    if (status == 413) {
        return u"Message trop volumineux."_s;
    }
    if (status == 422) {
        return u"Message invalide, vérifiez votre saisie."_s;
    }
    return u"Échec de l'envoi, réessayez."_s;
}

}  // namespace

const FutureProvider<std::optional<ChatConversationOut>> helpConversationProvider{
    "helpConversationProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<std::optional<ChatConversationOut>> {
        const std::shared_ptr<HelpChatApi> api = ref.read(helpChatApiProvider);
        std::optional<ChatConversationOut> conversation;
        try {
            conversation = co_await api->myConversation();
        } catch (const NotFoundException&) {
            // The user has never written.
            conversation.reset();
        }
        co_return conversation;
    }};

QString HelpSupportMessagesState::toString() const {
    return recordText(
        u"HelpSupportMessagesState",
        Json::object({{"items", items}, {"next_cursor", nextCursor}, {"is_loading_more", isLoadingMore}}));
}

QList<ChatMessageOut> mergeOlderPage(const QList<ChatMessageOut>& held, const QList<ChatMessageOut>& page) {
    // Held [c, d] and page [a, b, c] give [a, b, c, d]: the held copy of c wins, and an id
    // repeated within the page is taken once.
    QSet<QString> seen;
    seen.reserve(held.size() + page.size());
    for (const ChatMessageOut& message : held) {
        seen.insert(message.id);
    }
    QList<ChatMessageOut> merged;
    merged.reserve(held.size() + page.size());
    for (const ChatMessageOut& message : page) {
        if (!seen.contains(message.id)) {
            seen.insert(message.id);
            merged.append(message);
        }
    }
    merged.append(held);
    return merged;
}

QCoro::Task<HelpSupportMessagesState> HelpSupportMessagesNotifier::build(Ref&) {
    co_return co_await loadFirstPage();
}

// Only "not found" becomes an empty list. Other errors go to the caller: refresh() turns them into
// a failure state, reloadSilently() drops them.
QCoro::Task<HelpSupportMessagesState> HelpSupportMessagesNotifier::loadFirstPage() {
    const std::shared_ptr<HelpChatApi> api = ref().read(helpChatApiProvider);
    HelpSupportMessagesState first;
    try {
        const ChatMessageListOut page = co_await api->myMessages(std::nullopt);
        first.items = page.items;
        first.nextCursor = page.nextCursor;
    } catch (const NotFoundException&) {
        // The user has never written: an empty conversation.
        first = {};
    }
    co_return first;
}

bool HelpSupportMessagesNotifier::holds(const QString& messageId) const {
    const std::optional<HelpSupportMessagesState>& shown = state().valueOrNull();
    return shown && indexOfMessage(shown->items, messageId) >= 0;
}

HelpSupportMessagesState HelpSupportMessagesNotifier::withChangesMeanwhile(
    HelpSupportMessagesState fetched) const {
    // While refresh() shows loading(), applyIncoming() cannot add to the visible list, so a
    // message accepted then is found only here. One present in both lists is still appended once,
    // because each is looked up in the growing result.
    QList<ChatMessageOut> meanwhile = acceptedDuringReload_;
    if (const std::optional<HelpSupportMessagesState>& shown = state().valueOrNull()) {
        meanwhile.append(shown->items);
    }
    // Taken before the loop so that appended messages do not move the limit. With a page ending at
    // 10:05, a missing message from 10:06 is added and one from 10:00 is left out; it belongs to
    // an older page, reached again through the fetched cursor. An empty page sets no limit, so
    // everything is kept.
    const QDateTime newestFetched =
        fetched.items.isEmpty() ? QDateTime() : fetched.items.constLast().createdAt;
    for (const ChatMessageOut& message : meanwhile) {
        const qsizetype at = indexOfMessage(fetched.items, message.id);
        if (at >= 0) {
            // A deletion applied while the page was on its way stays applied.
            if (message.deletedAt && !fetched.items.at(at).deletedAt) {
                fetched.items[at] = message;
            }
        } else if (!newestFetched.isValid() || message.createdAt >= newestFetched) {
            // Newer than the page: it was written after the server read it.
            fetched.items.append(message);
        }
    }
    return fetched;
}

QCoro::Task<> HelpSupportMessagesNotifier::loadMore() {
    auto keep = retain();
    const std::optional<HelpSupportMessagesState> shown = state().valueOrNull();
    // No cursor means there is no older page, and the busy flag keeps one cursor from being
    // requested twice.
    if (!state().isData() || !shown || !shown->nextCursor || shown->isLoadingMore) {
        co_return;
    }
    HelpSupportMessagesState busy = *shown;
    busy.isLoadingMore = true;
    setData(busy);
    // Each reload raises generation_. A page requested at 3 is dropped if the count is 4 on its
    // arrival, since its cursor belonged to the replaced list.
    const int generation = generation_;
    const std::shared_ptr<HelpChatApi> api = ref().read(helpChatApiProvider);
    ChatMessageListOut page;
    try {
        page = co_await api->myMessages(*shown->nextCursor);
    } catch (...) {
        if (mounted() && generation == generation_ && state().isData()) {
            HelpSupportMessagesState current = *state().valueOrNull();
            current.isLoadingMore = false;
            setData(current);
        }
        throw;
    }
    if (!mounted() || generation != generation_ || !state().isData()) {
        // A reload replaced the list meanwhile: this page no longer follows it.
        co_return;
    }
    // Read again rather than reusing `busy`, which would lose messages added or deleted during the
    // wait.
    HelpSupportMessagesState current = *state().valueOrNull();
    current.items = mergeOlderPage(current.items, page.items);
    current.nextCursor = page.nextCursor;
    current.isLoadingMore = false;
    setData(current);
}

void HelpSupportMessagesNotifier::applyIncoming(const ChatMessageOut& message) {
    // The server may have read the page before this message was written. The copy lets
    // withChangesMeanwhile() put it back when that page replaces the list.
    if (reloadsRunning_ > 0) {
        acceptedDuringReload_.append(message);
    }
    // The socket may have brought the same message first; its id keeps it from showing twice.
    if (!state().isData() || holds(message.id)) {
        return;
    }
    HelpSupportMessagesState current = *state().valueOrNull();
    current.items.append(message);
    setData(current);
}

// Replaces the list by the loading state, then by the first page or the failure. A failed load is
// not thrown to the caller.
QCoro::Task<> HelpSupportMessagesNotifier::refresh() {
    auto keep = retain();
    ++generation_;
    ++reloadsRunning_;
    setState(AsyncValue<HelpSupportMessagesState>::loading());
    try {
        HelpSupportMessagesState first = co_await loadFirstPage();
        --reloadsRunning_;
        if (mounted()) {
            setData(withChangesMeanwhile(std::move(first)));
        }
    } catch (...) {
        --reloadsRunning_;
        if (mounted()) {
            setState(AsyncValue<HelpSupportMessagesState>::failure(std::current_exception()));
        }
    }
    // With two reloads overlapping, the first to end leaves the count at 1 and the other still
    // needs the accepted messages, so only the last one clears them.
    if (reloadsRunning_ == 0) {
        acceptedDuringReload_.clear();
    }
}

QCoro::Task<> HelpSupportMessagesNotifier::refreshFromWs(QString messageId) {
    auto keep = retain();
    // A message sent from here is usually listed already when its event arrives, and this test
    // spares the list a visible reload.
    if (state().isData() && holds(messageId)) {
        co_return;
    }
    co_await refresh();
}

// Same load as refresh(), but the current list stays visible meanwhile, and changes made to it are
// merged into the fetched page.
QCoro::Task<> HelpSupportMessagesNotifier::reloadSilently() {
    auto keep = retain();
    ++generation_;
    ++reloadsRunning_;
    try {
        HelpSupportMessagesState first = co_await loadFirstPage();
        --reloadsRunning_;
        if (mounted()) {
            setData(withChangesMeanwhile(std::move(first)));
        }
    } catch (...) {
        // The list on screen stays as it was.
        --reloadsRunning_;
    }
    if (reloadsRunning_ == 0) {
        acceptedDuringReload_.clear();
    }
}

void HelpSupportMessagesNotifier::onWsDeleted(const QString& messageId, const QDateTime& deletedAt) {
    // The accepted copies are changed too, otherwise the merge after the reload could bring the
    // original text back.
    if (reloadsRunning_ > 0) {
        for (ChatMessageOut& accepted : acceptedDuringReload_) {
            if (accepted.id == messageId) {
                accepted = deletedCopy(accepted, deletedAt);
            }
        }
    }
    if (!state().isData()) {
        return;
    }
    HelpSupportMessagesState current = *state().valueOrNull();
    const qsizetype at = indexOfMessage(current.items, messageId);
    if (at < 0) {
        return;
    }
    current.items[at] = deletedCopy(current.items.at(at), deletedAt);
    setData(current);
}

const AsyncNotifierProvider<HelpSupportMessagesNotifier> helpMessagesProvider{"helpMessagesProvider",
                                                                              AutoDispose};

HelpSupportSendState HelpSupportSendNotifier::build(Ref&) {
    return {};
}

QCoro::Task<bool> HelpSupportSendNotifier::send(QString text) {
    auto keep = retain();
    setState({.isSending = true});
    // Kept outside the state and reset for each attempt, so a caller reading it after send() never
    // sees an earlier failure.
    lastErrorMessage_.reset();
    const std::shared_ptr<HelpChatApi> api = ref().read(helpChatApiProvider);
    std::optional<ChatMessageOut> sent;
    try {
        sent = co_await api->sendMessage(text);
    } catch (const UnauthorizedException&) {
        setState({.isSending = false});
        throw;
    } catch (const AppException& error) {
        lastErrorMessage_ = supportSendFailureText(error);
    } catch (...) {
        // The message itself is never written to the log.
        lastErrorMessage_ = u"Une erreur est survenue, réessayez"_s;
        ErrorReporter::log(u"Unhandled exception in HelpSupportSendNotifier.send"_s, log_names::kHelpSupport,
                           std::current_exception());
    }
    if (!mounted()) {
        // The outcome is reported even when the notifier is gone, so the page can still empty its
        // draft after a zone change.
        co_return sent.has_value();
    }
    if (sent) {
        // The list gets the server's copy with its real id, by which a later socket event
        // recognises it. The conversation is read again because there is none before the user's
        // first message.
        ref().notifier(helpMessagesProvider).applyIncoming(*sent);
        ref().invalidate(helpConversationProvider);
    }
    // Lowered last, once the list already has the message.
    setState({.isSending = false});
    co_return sent.has_value();
}

const NotifierProvider<HelpSupportSendNotifier> helpSupportSendNotifierProvider{
    "helpSupportSendNotifierProvider", AutoDispose};

}  // namespace tavik::help
