#pragma once

// The console's four actions: send an answer, take a conversation in charge (also over a
// colleague), release it, delete a message. Each raises its own busy flag while it runs, updates
// the list or the messages with the server's answer, and tells its outcome in a toast; none
// raises to its caller.

#include "features/admin/chat/models/chat_admin_records.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

namespace tavik::admin {

class ChatActionsNotifier : public Notifier<ChatActionsState> {
  public:
    ChatActionsState build(Ref& ref) override;

    // The text is trimmed first; an empty one does nothing.
    QCoro::Task<> send(QString conversationId, QString text);
    QCoro::Task<> take(QString conversationId);
    QCoro::Task<> release(QString conversationId);
    QCoro::Task<> deleteMessage(QString conversationId, QString messageId);

  private:
    void setFlag(bool ChatActionsState::*flag, bool value);
    // The error toast of a failed action; `label` names it in the generic text.
    void toastFailure(const std::exception_ptr& error, const QString& operation, const QString& label);
};

extern const NotifierProvider<ChatActionsNotifier> chatActionsProvider;

}  // namespace tavik::admin
