#pragma once

// The open conversation's messages, oldest first, with paging towards older ones, the messages
// this console sent, deletions and pushed events; the moderation switch that also lists deleted
// messages; and the detail of a conversation the loaded list does not hold.

#include "core/ws/models/ws_chat_events.h"
#include "features/admin/chat/models/chat_admin_records.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

namespace tavik::admin {

// Whether deleted messages are asked for; a change reloads the open conversation from its first page.
extern const StateProvider<bool> chatIncludeDeletedProvider;

class ChatMessagesNotifier : public AsyncNotifier<ChatMessagesState> {
  public:
    explicit ChatMessagesNotifier(QString conversationId) : conversationId_(std::move(conversationId)) {}

    QCoro::Task<ChatMessagesState> build(Ref& ref) override;
    // Puts the next older page before the listed messages, each id once. A failure clears the
    // loading flag, keeps the list and reaches the caller.
    QCoro::Task<> loadMore();
    // A message this console sent: appended unless listed.
    void appendSent(const ChatMessage& message);
    // The server's answer to a deletion replaces the listed message of that id.
    void patchDeleted(const ChatMessage& message);
    // Nothing when the message is listed, else a silent reload (awaited).
    QCoro::Task<> onWsMessageNew(WsChatMessageNew event);
    // The listed message shows "Message supprimé" without its files.
    void onWsDeleted(const WsChatMessageDeleted& event);
    // The first page again, showing the loading state.
    QCoro::Task<> refresh();
    // The first page again behind the list; a failure keeps the list. Asked while the first page
    // is loading, that page is read again once it comes.
    QCoro::Task<> reloadSilently();

    const QString& conversationId() const { return conversationId_; }

  private:
    QCoro::Task<ChatMessagesState> loadFirstPage();
    bool lists(const QString& messageId) const;

    QString conversationId_;
    // Raised by every first-page load, so that an older page asked before it is dropped.
    int generation_ = 0;
    // Set when a reload was asked while the first page was loading.
    bool pushedWhileLoading_ = false;
    bool readingFirstPage_ = false;
};

extern const AsyncNotifierProviderFamily<ChatMessagesNotifier, QString> chatMessagesProvider;

// A conversation read by its id, for a selection the loaded list does not hold.
extern const FutureProviderFamily<ChatConversationAdmin, QString> selectedConversationDetailProvider;

}  // namespace tavik::admin
