/*
 * Holds the console's shared state: search text, filter, selection and the paged conversation
 * list. Typed text passes through a delay before the list sees it; a change in the delayed text or
 * in the include-empty switch rebuilds the list from its first page. Further pages, action results
 * and socket events then change that list in place and sort it again. As these overlap with
 * running requests, the state is read again after an await, and `generation_` tells a late page
 * from a current one.
 */
#include "features/admin/chat/state/chat_console_providers.h"

#include "features/admin/chat/data/admin_chat_api.h"
#include "features/admin/chat/utils/chat_formats.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "platform/time/timer.h"

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

std::optional<QString> chatSearchParameter(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

}  // namespace

const StateProvider<QString> chatSearchProvider{"chatSearchProvider", AutoDispose,
                                                [](Ref&) { return QString(); }};

ChatSearchDebouncedNotifier::ChatSearchDebouncedNotifier() = default;
ChatSearchDebouncedNotifier::~ChatSearchDebouncedNotifier() = default;

// Publishes the typed text once it has rested for kChatSearchDebounce. Typing "b", "bi", "bis"
// quickly restarts the timer each time and publishes "bis" alone. The timer is created before the
// listener that starts it, and the text present at build time is returned at once, without the
// delay.
QString ChatSearchDebouncedNotifier::build(Ref& ref) {
    timer_ = ref.read(clockProvider)->createTimer(TimerMode::SingleShot, kChatSearchDebounce, [this] {
        if (mounted() && pending_ != state()) {
            setState(pending_);
        }
    });
    ref.listen(chatSearchProvider, [this](const QString& text) {
        pending_ = text;
        timer_->start(kChatSearchDebounce);
    });
    pending_ = ref.read(chatSearchProvider);
    return pending_;
}

const NotifierProvider<ChatSearchDebouncedNotifier> chatSearchDebouncedProvider{"chatSearchDebouncedProvider",
                                                                                AutoDispose};

// The list notifier below does not watch the filter, so changing segment does not reload the list.
const StateProvider<ChatConvFilter> chatFilterProvider{"chatFilterProvider", AutoDispose,
                                                       [](Ref&) { return ChatConvFilter::nonPrises; }};

const StateProvider<bool> chatIncludeEmptyProvider{"chatIncludeEmptyProvider", AutoDispose,
                                                   [](Ref&) { return false; }};

const StateProvider<std::optional<QString>> selectedConversationIdProvider{
    "selectedConversationIdProvider", AutoDispose, [](Ref&) { return std::optional<QString>(); }};

QCoro::Task<ChatConversationsState> ChatConversationsNotifier::build(Ref& ref) {
    // The watched values are not used here; watching makes a change rebuild the list.
    // loadFirstPage() reads them itself, as refresh() and reloadSilently() call it outside a
    // build.
    ref.watch(chatSearchDebouncedProvider);
    ref.watch(chatIncludeEmptyProvider);
    co_return co_await loadFirstPage();
}

QCoro::Task<ChatConversationsState> ChatConversationsNotifier::loadFirstPage() {
    // Raised when a first page is requested, not when it arrives, so a loadMore() already under
    // way will drop its page. If a silent reload then fails, that page can still be asked for
    // again, as the cursor was left alone.
    ++generation_;
    const QString search = ref().read(chatSearchDebouncedProvider);
    const bool includeEmpty = ref().read(chatIncludeEmptyProvider);
    const std::shared_ptr<AdminChatApi> api = ref().read(adminChatApiProvider);
    auto reading = api->conversations(std::nullopt, includeEmpty, chatSearchParameter(search));
    const ChatConversationAdminList page = co_await reading;
    co_return ChatConversationsState{
        .items = sortedConversations(page.items), .nextCursor = page.nextCursor, .isLoadingMore = false};
}

QCoro::Task<> ChatConversationsNotifier::refresh() {
    auto keep = retain();
    setState(AsyncValue<ChatConversationsState>::loading());
    try {
        ChatConversationsState first = co_await loadFirstPage();
        if (mounted()) {
            setData(std::move(first));
        }
    } catch (...) {
        if (mounted()) {
            setState(AsyncValue<ChatConversationsState>::failure(std::current_exception()));
        }
    }
}

QCoro::Task<> ChatConversationsNotifier::reloadSilently() {
    auto keep = retain();
    if (!mounted() || state().isLoading()) {
        // A first load is on its way: it brings what a reload would.
        co_return;
    }
    try {
        ChatConversationsState first = co_await loadFirstPage();
        // Asked again after the await: a refresh or rebuild begun meanwhile will bring its own
        // result. The new first page replaces the pages loaded after it, and the cursor goes back
        // with them.
        if (mounted() && !state().isLoading()) {
            setData(std::move(first));
        }
    } catch (...) {
        // The list on screen stays as it was.
    }
}

QCoro::Task<> ChatConversationsNotifier::loadMore() {
    auto keep = retain();
    // Nothing to do without a loaded list, after the last page, or while another page is loading.
    // The busy flag is published before the await, so a second call stops here.
    if (!state().isData() || !state().valueOrNull()->nextCursor || state().valueOrNull()->isLoadingMore) {
        co_return;
    }
    ChatConversationsState busy = *state().valueOrNull();
    const QString cursor = *busy.nextCursor;
    busy.isLoadingMore = true;
    setData(busy);
    const int generation = generation_;
    const QString search = ref().read(chatSearchDebouncedProvider);
    const bool includeEmpty = ref().read(chatIncludeEmptyProvider);
    const std::shared_ptr<AdminChatApi> api = ref().read(adminChatApiProvider);
    ChatConversationAdminList page;
    try {
        auto reading = api->conversations(cursor, includeEmpty, chatSearchParameter(search));
        page = co_await reading;
    } catch (...) {
        // The list as it is now, with what events and reloads brought meanwhile.
        if (mounted() && state().isData() && state().valueOrNull()->isLoadingMore) {
            ChatConversationsState current = *state().valueOrNull();
            current.isLoadingMore = false;
            setData(std::move(current));
        }
        // The flag is lowered first so that loading can be tried again; the cursor has not moved,
        // so a retry asks for the same page. Unlike in the reloads, a failure here reaches the
        // caller.
        throw;
    }
    if (!mounted() || !state().isData()) {
        co_return;
    }
    ChatConversationsState current = *state().valueOrNull();
    if (generation != generation_) {
        // A first page replaced the list meanwhile: this page no longer follows it.
        current.isLoadingMore = false;
        setData(std::move(current));
        co_return;
    }
    current.items = sortedConversations(mergeConversationPage(current.items, page.items));
    current.nextCursor = page.nextCursor;
    current.isLoadingMore = false;
    setData(std::move(current));
}

void ChatConversationsNotifier::patchConversation(const ChatConversationAdmin& conversation) {
    if (!mounted() || !state().isData()) {
        return;
    }
    ChatConversationsState current = *state().valueOrNull();
    bool replaced = false;
    for (ChatConversationAdmin& item : current.items) {
        if (item.id == conversation.id) {
            item = conversation;
            replaced = true;
            break;
        }
    }
    // A conversation the loaded pages do not hold is added; its final place comes from the sort
    // below, not from prepend().
    if (!replaced) {
        current.items.prepend(conversation);
    }
    current.items = sortedConversations(std::move(current.items));
    setData(std::move(current));
}

// Changes one loaded conversation and returns whether it was found. `change` works on a copy of
// the state, published only after the sort, since a new message date can move the conversation.
// The list is moved away right after `change`, so `item` must not be used past that point.
template <class Change>
bool ChatConversationsNotifier::patchLoaded(const QString& conversationId, Change change) {
    if (!mounted() || !state().isData()) {
        return false;
    }
    ChatConversationsState current = *state().valueOrNull();
    for (ChatConversationAdmin& item : current.items) {
        if (item.id == conversationId) {
            change(item);
            current.items = sortedConversations(std::move(current.items));
            setData(std::move(current));
            return true;
        }
    }
    return false;
}

bool ChatConversationsNotifier::applyMessageNew(const WsChatMessageNew& event) {
    return patchLoaded(event.conversationId, [&](ChatConversationAdmin& item) {
        item.lastMessageAt = event.createdAt;
        item.lastMessagePreview = event.bodyPreview;
    });
}

void ChatConversationsNotifier::applyTaken(const WsChatTakenInCharge& event) {
    patchLoaded(event.conversationId, [&](ChatConversationAdmin& item) {
        // The event carries one name, which goes whole into firstName; lastName stays empty until
        // a full record replaces this one.
        item.takenInChargeBy = ChatStaffInfo{
            .id = event.takenInChargeBy, .firstName = event.takenInChargeByName, .lastName = {}};
        item.takenInChargeAt = event.takenInChargeAt;
    });
}

void ChatConversationsNotifier::applyReleased(const WsChatReleased& event) {
    patchLoaded(event.conversationId, [](ChatConversationAdmin& item) {
        item.takenInChargeBy.reset();
        item.takenInChargeAt.reset();
    });
}

const AsyncNotifierProvider<ChatConversationsNotifier> chatConversationsProvider{"chatConversationsProvider",
                                                                                 AutoDispose};

// None when nothing is selected, the list has no value, or the selected conversation is not in the
// loaded pages. Both sources are watched, so a patched record reaches whoever watches this
// provider.
const Provider<std::optional<ChatConversationAdmin>> selectedConversationProvider{
    "selectedConversationProvider", AutoDispose, [](Ref& ref) -> std::optional<ChatConversationAdmin> {
        const std::optional<QString> id = ref.watch(selectedConversationIdProvider);
        const AsyncValue<ChatConversationsState> list = ref.watch(chatConversationsProvider);
        if (!id || !list.hasValue()) {
            return std::nullopt;
        }
        for (const ChatConversationAdmin& item : list.valueOrNull()->items) {
            if (item.id == *id) {
                return item;
            }
        }
        return std::nullopt;
    }};

}  // namespace tavik::admin
