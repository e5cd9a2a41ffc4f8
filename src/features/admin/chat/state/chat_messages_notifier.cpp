/*
 * Loads one conversation's messages page by page and folds in what happens between reads: sent
 * messages, deletions and pushed events. The initial build, a refresh and a silent reload all go
 * through the same first-page load, which raises a counter so that an older page asked earlier can
 * be recognised and dropped. Changes are made on a copy of the current state, which is then set as
 * a whole. After an await the state is taken afresh, because other calls may have changed it or
 * the notifier may be gone.
 */
#include "features/admin/chat/state/chat_messages_notifier.h"

#include "features/admin/chat/data/admin_chat_api.h"
#include "features/admin/chat/utils/chat_formats.h"
#include "platform/async/next_turn.h"

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

// The page of the third read is kept even when another push came during it, so a busy conversation
// cannot hold the loading state forever.
constexpr int kFirstPageReadsAtMost = 3;

// Index 0 is a real hit (the oldest listed message), so callers compare with 0 and not with truth.
qsizetype indexOfChatMessage(const QList<ChatMessage>& items, const QString& id) {
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).id == id) {
            return i;
        }
    }
    return -1;
}

// A first page read again, with what showed meanwhile: a message newer than the page (sent or
// pushed after the server read it) stays at the end, and a deletion applied meanwhile stays.
ChatMessagesState withShownMeanwhile(ChatMessagesState fetched, const QList<ChatMessage>& shown) {
    // Taken before the loop, so messages appended below do not raise the bar for the next ones.
    // With a page ending at 10:05, shown messages of 10:07 and 10:08 are both appended, while one
    // of 10:03 that the page lacks is left out. An empty page leaves the date invalid, and then
    // nothing is appended.
    const QDateTime newest = fetched.items.isEmpty() ? QDateTime() : fetched.items.constLast().createdAt;
    for (const ChatMessage& message : shown) {
        const qsizetype at = indexOfChatMessage(fetched.items, message.id);
        if (at >= 0) {
            // The fetched copy wins except here: a message deleted on screen but not in the page
            // means the page was read before the deletion.
            if (message.deletedAt && !fetched.items.at(at).deletedAt) {
                fetched.items[at] = message;
            }
        } else if (newest.isValid() && message.createdAt > newest) {
            fetched.items.append(message);
        }
    }
    return fetched;
}

}  // namespace

const StateProvider<bool> chatIncludeDeletedProvider{"chatIncludeDeletedProvider", AutoDispose,
                                                     [](Ref&) { return false; }};

QCoro::Task<ChatMessagesState> ChatMessagesNotifier::build(Ref& ref) {
    // Watched here so that a change builds again; the load itself only reads the value, as refresh
    // and reloadSilently also call it.
    ref.watch(chatIncludeDeletedProvider);
    co_return co_await loadFirstPage();
}

QCoro::Task<ChatMessagesState> ChatMessagesNotifier::loadFirstPage() {
    // Raised before the read starts, so an older page in flight is dropped even if this load then
    // fails. After a failed silent reload the cursor is still in the state, and that page can be
    // asked for again.
    ++generation_;
    const bool includeDeleted = ref().read(chatIncludeDeletedProvider);
    const std::shared_ptr<AdminChatApi> api = ref().read(adminChatApiProvider);
    // A message pushed while the first page is read may be missing from it (the server read the
    // page before storing the message): the page is read once more, a few times at the most.
    ChatMessageList page;
    readingFirstPage_ = true;
    try {
        for (int read = 0; read < kFirstPageReadsAtMost; ++read) {
            // Cleared before each read, so that only a push noted during this very read causes
            // another one.
            pushedWhileLoading_ = false;
            auto reading = api->messages(conversationId_, std::nullopt, includeDeleted);
            page = co_await reading;
            if (!pushedWhileLoading_) {
                break;
            }
        }
    } catch (...) {
        // Left true after a failure, the flag would make a later reloadSilently merely leave a
        // note that no running read would pick up.
        readingFirstPage_ = false;
        throw;
    }
    readingFirstPage_ = false;
    co_return ChatMessagesState{.items = page.items, .nextCursor = page.nextCursor, .isLoadingMore = false};
}

bool ChatMessagesNotifier::lists(const QString& messageId) const {
    return state().hasValue() && indexOfChatMessage(state().valueOrNull()->items, messageId) >= 0;
}

QCoro::Task<> ChatMessagesNotifier::loadMore() {
    auto keep = retain();
    // This check and the busy flag set below run before the first suspension, so two quick calls
    // cannot both ask for the same page.
    if (!state().isData() || !state().valueOrNull()->nextCursor || state().valueOrNull()->isLoadingMore) {
        co_return;
    }
    ChatMessagesState busy = *state().valueOrNull();
    const QString cursor = *busy.nextCursor;
    busy.isLoadingMore = true;
    setData(busy);
    const int generation = generation_;
    const bool includeDeleted = ref().read(chatIncludeDeletedProvider);
    const std::shared_ptr<AdminChatApi> api = ref().read(adminChatApiProvider);
    ChatMessageList page;
    try {
        auto reading = api->messages(conversationId_, cursor, includeDeleted);
        page = co_await reading;
    } catch (...) {
        // Starts from the state as it is now, not from `busy`, whose older copy would undo what
        // was sent or deleted during the read.
        if (mounted() && state().isData()) {
            ChatMessagesState current = *state().valueOrNull();
            current.isLoadingMore = false;
            setData(std::move(current));
        }
        throw;
    }
    if (!mounted() || !state().isData()) {
        co_return;
    }
    // Merged into the list as it is now: what was appended, patched or masked meanwhile stays.
    ChatMessagesState current = *state().valueOrNull();
    current.isLoadingMore = false;
    // If a first page was asked for at generation 5 while this read began at 4, the older page and
    // its cursor belong to the former list. They are dropped, and only the loading flag is
    // cleared.
    if (generation == generation_) {
        current.items = mergeOlderMessages(current.items, page.items);
        current.nextCursor = page.nextCursor;
    }
    setData(std::move(current));
}

void ChatMessagesNotifier::appendSent(const ChatMessage& message) {
    // A silent reload may already have brought the message. In the other order, onWsMessageNew
    // finds the appended message listed and skips its reload.
    if (!mounted() || !state().isData() || lists(message.id)) {
        return;
    }
    ChatMessagesState current = *state().valueOrNull();
    current.items.append(message);
    setData(std::move(current));
}

void ChatMessagesNotifier::patchDeleted(const ChatMessage& message) {
    if (!mounted() || !state().isData()) {
        return;
    }
    ChatMessagesState current = *state().valueOrNull();
    const qsizetype at = indexOfChatMessage(current.items, message.id);
    if (at < 0) {
        return;
    }
    current.items[at] = message;
    setData(std::move(current));
}

QCoro::Task<> ChatMessagesNotifier::onWsMessageNew(WsChatMessageNew event) {
    auto keep = retain();
    if (!mounted() || (state().isData() && lists(event.messageId))) {
        co_return;
    }
    co_await reloadSilently();
}

void ChatMessagesNotifier::onWsDeleted(const WsChatMessageDeleted& event) {
    if (!mounted() || !state().isData()) {
        return;
    }
    ChatMessagesState current = *state().valueOrNull();
    const qsizetype at = indexOfChatMessage(current.items, event.messageId);
    if (at < 0) {
        return;
    }
    ChatMessage& masked = current.items[at];
    masked.body = u"Message supprimé"_s;
    // Besides marking the message, this date lets withShownMeanwhile keep the masked copy over a
    // page read before the deletion.
    masked.deletedAt = event.deletedAt;
    masked.hasAttachments = false;
    masked.attachments.clear();
    setData(std::move(current));
}

QCoro::Task<> ChatMessagesNotifier::refresh() {
    auto keep = retain();
    setState(AsyncValue<ChatMessagesState>::loading());
    try {
        ChatMessagesState first = co_await loadFirstPage();
        if (mounted()) {
            setData(std::move(first));
        }
    } catch (...) {
        if (mounted()) {
            setState(AsyncValue<ChatMessagesState>::failure(std::current_exception()));
        }
    }
}

QCoro::Task<> ChatMessagesNotifier::reloadSilently() {
    auto keep = retain();
    if (!mounted()) {
        co_return;
    }
    if (state().isLoading()) {
        if (readingFirstPage_) {
            pushedWhileLoading_ = true;
            co_return;
        }
        // The first page is read and reaches the state on the next turn of the event loop: the
        // reload follows it.
        co_await NextTurn{};
        // Checked again because during that turn the notifier may have gone or a refresh may have
        // begun.
        if (!mounted() || state().isLoading()) {
            co_return;
        }
    }
    try {
        ChatMessagesState first = co_await loadFirstPage();
        // If a refresh began during the read, this page is dropped and the refresh delivers its
        // own. The shown list is taken only now, so it includes what was added while reading.
        if (mounted() && !state().isLoading()) {
            const QList<ChatMessage> shown =
                state().hasValue() ? state().valueOrNull()->items : QList<ChatMessage>{};
            setData(withShownMeanwhile(std::move(first), shown));
        }
    } catch (...) {
        // The messages on screen stay.
    }
}

const AsyncNotifierProviderFamily<ChatMessagesNotifier, QString> chatMessagesProvider{"chatMessagesProvider",
                                                                                      AutoDispose};

const FutureProviderFamily<ChatConversationAdmin, QString> selectedConversationDetailProvider{
    "selectedConversationDetailProvider", AutoDispose,
    [](Ref& ref, const QString& conversationId) -> QCoro::Task<ChatConversationAdmin> {
        const std::shared_ptr<AdminChatApi> api = ref.read(adminChatApiProvider);
        co_return co_await api->conversationDetail(conversationId);
    }};

}  // namespace tavik::admin
