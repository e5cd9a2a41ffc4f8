#pragma once

// The console's list: its search (debounced by 300 ms), segment, include-empty switch and
// selection, and the conversations loaded page by page, patched by the console's actions and by
// pushed events. Every provider is auto-dispose: leaving the console starts it all afresh.

#include "core/ws/models/ws_chat_events.h"
#include "features/admin/chat/models/chat_admin_records.h"
#include "features/admin/chat/models/chat_conv_filter.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace tavik {
class Timer;
}

namespace tavik::admin {

inline constexpr std::chrono::milliseconds kChatSearchDebounce{300};

// The search field's raw text.
extern const StateProvider<QString> chatSearchProvider;

// The search text once typing paused for 300 ms; neither trimmed nor lower-cased.
class ChatSearchDebouncedNotifier : public Notifier<QString> {
  public:
    ChatSearchDebouncedNotifier();
    ~ChatSearchDebouncedNotifier() override;
    QString build(Ref& ref) override;

  private:
    std::unique_ptr<Timer> timer_;
    QString pending_;
};

extern const NotifierProvider<ChatSearchDebouncedNotifier> chatSearchDebouncedProvider;
extern const StateProvider<ChatConvFilter> chatFilterProvider;
extern const StateProvider<bool> chatIncludeEmptyProvider;
extern const StateProvider<std::optional<QString>> selectedConversationIdProvider;

class ChatConversationsNotifier : public AsyncNotifier<ChatConversationsState> {
  public:
    // The first page for the debounced search and the include-empty switch, which it watches.
    QCoro::Task<ChatConversationsState> build(Ref& ref) override;
    // The first page again, showing the loading state.
    QCoro::Task<> refresh();
    // Appends the next page (each conversation once). A failure only clears the loading flag,
    // keeping what changed meanwhile, and reaches the caller.
    QCoro::Task<> loadMore();
    // The first page again behind the list on screen; a failure keeps the list.
    QCoro::Task<> reloadSilently();

    // The server's latest copy of one conversation: replaced in place, or put first, then sorted.
    void patchConversation(const ChatConversationAdmin& conversation);
    // False when the conversation is not loaded (the caller then reloads the list).
    bool applyMessageNew(const WsChatMessageNew& event);
    void applyTaken(const WsChatTakenInCharge& event);
    void applyReleased(const WsChatReleased& event);

  private:
    QCoro::Task<ChatConversationsState> loadFirstPage();
    // Replaces the loaded item of that id through `change`; false when nothing is loaded or no
    // item has the id.
    template <class Change>
    bool patchLoaded(const QString& conversationId, Change change);

    // Raised by every first-page load, so that a next page asked before it is dropped.
    int generation_ = 0;
};

extern const AsyncNotifierProvider<ChatConversationsNotifier> chatConversationsProvider;

// The loaded conversation of the selected id; none when nothing is selected, no list is loaded or
// the list does not hold it.
extern const Provider<std::optional<ChatConversationAdmin>> selectedConversationProvider;

}  // namespace tavik::admin
