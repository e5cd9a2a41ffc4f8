#pragma once

// The help space's chat client: the user's support conversation ("me"), its messages page by
// page, sending a message, and the AI assistant. Every failed request passes as its AppException;
// an answer that does not read as the record throws JsonReadError.
//
//   const ChatMessageListOut page = co_await ref.read(helpChatApiProvider)->myMessages(std::nullopt);

#include "features/staff/help/models/chat_records.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
}

namespace tavik::help {

class HelpChatApi {
  public:
    // The server's page size for the messages.
    static constexpr int kMessagesLimit = 30;

    explicit HelpChatApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // 404 while the user has never written.
    QCoro::Task<ChatConversationOut> myConversation();
    // The most recent page without a cursor; 404 as well while there is no conversation.
    QCoro::Task<ChatMessageListOut> myMessages(std::optional<QString> cursor);
    QCoro::Task<ChatMessageOut> sendMessage(QString body);
    QCoro::Task<ChatAiAnswer> askAi(QString question);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<HelpChatApi>> helpChatApiProvider;

}  // namespace tavik::help
