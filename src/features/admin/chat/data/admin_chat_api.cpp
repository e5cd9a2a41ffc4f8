/*
 * Calls the server's chat administration routes, one coroutine per operation, and turns each JSON
 * answer into a typed record. The methods share one path: prepare the query or body if there is
 * one, start the request on client_, await it, then parse answer.data. Nothing is cached here, so
 * callers keep the records and cursors themselves. A failure thrown on the way is not caught and
 * reaches whoever awaits the task.
 */
#include "features/admin/chat/data/admin_chat_api.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/endpoints.h"

namespace tavik::admin {

using namespace Qt::StringLiterals;

// The arguments are taken by value because the caller may go on while the coroutine is suspended:
// the copies live in its frame, where references could dangle.
QCoro::Task<ChatConversationAdminList> AdminChatApi::conversations(std::optional<QString> cursor,
                                                                   bool includeEmpty,
                                                                   std::optional<QString> search) {
    QueryParams query;
    // An empty search is left out just like an absent one.
    if (search && !search->isEmpty()) {
        query.append({u"q"_s, *search});
    }
    query.append({u"include_empty"_s, includeEmpty});
    if (cursor) {
        query.append({u"cursor"_s, *cursor});
    }
    query.append({u"limit"_s, kPageLimit});
    auto reading = client_->get(u"/chat/admin/conversations"_s, query);
    const ApiResponse answer = co_await reading;
    co_return ChatConversationAdminList::fromJson(answer.data);
}

QCoro::Task<ChatConversationAdmin> AdminChatApi::conversationDetail(QString conversationId) {
    auto reading = client_->get(Endpoints::chatAdminConversationById(conversationId));
    const ApiResponse answer = co_await reading;
    co_return ChatConversationAdmin::fromJson(answer.data);
}

QCoro::Task<ChatMessageList> AdminChatApi::messages(QString conversationId, std::optional<QString> cursor,
                                                    bool includeDeleted) {
    // Deleted messages are not filtered here: the flag is sent in both cases, true or false, and
    // the choice is left to the server.
    QueryParams query;
    if (cursor) {
        query.append({u"cursor"_s, *cursor});
    }
    query.append({u"limit"_s, kPageLimit});
    query.append({u"include_deleted"_s, includeDeleted});
    auto reading = client_->get(Endpoints::chatAdminConversationMessages(conversationId), query);
    const ApiResponse answer = co_await reading;
    co_return ChatMessageList::fromJson(answer.data);
}

QCoro::Task<ChatMessage> AdminChatApi::sendMessage(QString conversationId, QString body) {
    // This method takes no attachment, yet the token list is still sent, as an empty array.
    const RequestBody request(Json::object({{"body", body}, {"attachment_upload_tokens", Json::array()}}));
    auto sending = client_->post(Endpoints::chatAdminConversationMessages(conversationId), request);
    const ApiResponse answer = co_await sending;
    co_return ChatMessage::fromJson(answer.data);
}

// The request has no body; the identifier in the path is enough.
QCoro::Task<ChatConversationAdmin> AdminChatApi::take(QString conversationId) {
    auto taking = client_->post(Endpoints::chatAdminConversationTake(conversationId));
    const ApiResponse answer = co_await taking;
    co_return ChatConversationAdmin::fromJson(answer.data);
}

QCoro::Task<ChatConversationAdmin> AdminChatApi::release(QString conversationId) {
    auto releasing = client_->post(Endpoints::chatAdminConversationRelease(conversationId));
    const ApiResponse answer = co_await releasing;
    co_return ChatConversationAdmin::fromJson(answer.data);
}

// The message's own identifier suffices, without its conversation's. The answer is parsed as a
// message, so it must contain one.
QCoro::Task<ChatMessage> AdminChatApi::deleteMessage(QString messageId) {
    auto deleting = client_->del(Endpoints::chatAdminMessageById(messageId));
    const ApiResponse answer = co_await deleting;
    co_return ChatMessage::fromJson(answer.data);
}

const Provider<std::shared_ptr<AdminChatApi>> adminChatApiProvider{
    "adminChatApiProvider",
    [](Ref& ref) { return std::make_shared<AdminChatApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::admin
