#pragma once

// The support console's client: the restaurants' conversations page by page, one conversation,
// its messages, sending an answer, taking a conversation in charge (also over a colleague),
// releasing it and deleting a message. Every failed request passes as its AppException; an answer
// that does not read as the record throws JsonReadError.
//
//   const ChatConversationAdminList page =
//       co_await ref.read(adminChatApiProvider)->conversations(std::nullopt, false, u"bistro"_s);

#include "features/admin/chat/models/chat_admin_records.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
}

namespace tavik::admin {

class AdminChatApi {
  public:
    // The page size of both lists.
    static constexpr int kPageLimit = 30;

    explicit AdminChatApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // `search` is sent as typed, and only when not empty.
    QCoro::Task<ChatConversationAdminList> conversations(std::optional<QString> cursor, bool includeEmpty,
                                                         std::optional<QString> search);
    QCoro::Task<ChatConversationAdmin> conversationDetail(QString conversationId);
    QCoro::Task<ChatMessageList> messages(QString conversationId, std::optional<QString> cursor,
                                          bool includeDeleted);
    // The console attaches no file.
    QCoro::Task<ChatMessage> sendMessage(QString conversationId, QString body);
    QCoro::Task<ChatConversationAdmin> take(QString conversationId);
    QCoro::Task<ChatConversationAdmin> release(QString conversationId);
    // The message as the server now holds it (deleted).
    QCoro::Task<ChatMessage> deleteMessage(QString messageId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<AdminChatApi>> adminChatApiProvider;

}  // namespace tavik::admin
