#pragma once

// The support chat's state while its zone is shown: the user's conversation (who answers), the
// messages with their paging towards older ones and the live changes, and the send of a message.
// All three providers are auto-dispose: leaving the zone discards them, showing it loads afresh.

#include "features/staff/help/models/chat_records.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tavik::help {

// The user's conversation; null while the user has never written (404).
extern const FutureProvider<std::optional<ChatConversationOut>> helpConversationProvider;

// The messages held, oldest first; `nextCursor` fetches the page just older than the first one.
struct HelpSupportMessagesState {
    QList<ChatMessageOut> items;
    std::optional<QString> nextCursor;
    bool isLoadingMore = false;

    QString toString() const;
    bool operator==(const HelpSupportMessagesState&) const = default;
};

// Puts an older page in front of the held messages: each id once, a held copy kept in its place,
// a message repeated inside the page taken at its first place.
QList<ChatMessageOut> mergeOlderPage(const QList<ChatMessageOut>& held, const QList<ChatMessageOut>& page);

class HelpSupportMessagesNotifier : public AsyncNotifier<HelpSupportMessagesState> {
  public:
    // The first page; a user who never wrote (404) gets the empty state.
    QCoro::Task<HelpSupportMessagesState> build(Ref& ref) override;
    // Fetches the next older page; a failure leaves the list and reaches the caller.
    QCoro::Task<> loadMore();
    // A message the server accepted: appended unless its id is held.
    void applyIncoming(const ChatMessageOut& message);
    // The first page again, showing the loading state.
    QCoro::Task<> refresh();
    // A pushed new message: nothing when it is held, else a refresh.
    QCoro::Task<> refreshFromWs(QString messageId);
    // The first page again behind the list on screen; a failure keeps the list.
    QCoro::Task<> reloadSilently();
    // A pushed deletion: the held message shows "Message supprimé" without its files.
    void onWsDeleted(const QString& messageId, const QDateTime& deletedAt);

  private:
    QCoro::Task<HelpSupportMessagesState> loadFirstPage();
    // The first page with what changed on screen while it was fetched.
    HelpSupportMessagesState withChangesMeanwhile(HelpSupportMessagesState fetched) const;
    bool holds(const QString& messageId) const;

    // Raised by every reload, so that an older page asked before it is dropped.
    int generation_ = 0;
    int reloadsRunning_ = 0;
    // Messages the server accepted while a reload ran, in case its page was read before them.
    QList<ChatMessageOut> acceptedDuringReload_;
};

extern const AsyncNotifierProvider<HelpSupportMessagesNotifier> helpMessagesProvider;

struct HelpSupportSendState {
    bool isSending = false;
    bool operator==(const HelpSupportSendState&) const = default;
};

class HelpSupportSendNotifier : public Notifier<HelpSupportSendState> {
  public:
    HelpSupportSendState build(Ref& ref) override;
    // True once the server accepted the text (already trimmed, not empty). False on a failure,
    // whose French message `lastErrorMessage` then holds; an expired session is raised again.
    QCoro::Task<bool> send(QString text);
    const std::optional<QString>& lastErrorMessage() const { return lastErrorMessage_; }
    // Keeps this notifier readable across an await, even if its zone goes meanwhile.
    std::shared_ptr<void> hold() const { return retain(); }

  private:
    std::optional<QString> lastErrorMessage_;
};

extern const NotifierProvider<HelpSupportSendNotifier> helpSupportSendNotifierProvider;

}  // namespace tavik::help
