/*
 * Turns each help chat call into one awaited request on the API client and reads the answer's data
 * into a record. No conversation or page is remembered between calls, so paging rests with the
 * caller, who passes back the cursor of the page last read.
 */
#include "features/staff/help/data/help_chat_api.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"

namespace tavik::help {

namespace {

const QString kMyConversationPath = QStringLiteral("/chat/conversations/me");
const QString kMyMessagesPath = QStringLiteral("/chat/conversations/me/messages");
const QString kAiMessagesPath = QStringLiteral("/chat/ai/messages");

}  // namespace

QCoro::Task<ChatConversationOut> HelpChatApi::myConversation() {
    auto reading = client_->get(kMyConversationPath);
    const ApiResponse answer = co_await reading;
    co_return ChatConversationOut::fromJson(answer.data);
}

QCoro::Task<ChatMessageListOut> HelpChatApi::myMessages(std::optional<QString> cursor) {
    QueryParams query;
    // A first call sends only limit=30; a later one sends the cursor followed by the same limit.
    if (cursor) {
        query.append({QStringLiteral("cursor"), *cursor});
    }
    query.append({QStringLiteral("limit"), kMessagesLimit});
    auto reading = client_->get(kMyMessagesPath, query);
    const ApiResponse answer = co_await reading;
    co_return ChatMessageListOut::fromJson(answer.data);
}

// The text goes out as given, neither trimmed nor checked for being empty here.
QCoro::Task<ChatMessageOut> HelpChatApi::sendMessage(QString body) {
    // The help space sends no files.
    const RequestBody request(Json::object({{"body", body}, {"attachment_upload_tokens", Json::array()}}));
    auto sending = client_->post(kMyMessagesPath, request);
    const ApiResponse answer = co_await sending;
    co_return ChatMessageOut::fromJson(answer.data);
}

QCoro::Task<ChatAiAnswer> HelpChatApi::askAi(QString question) {
    const RequestBody request(Json::object({{"message", question}}));
    auto asking = client_->post(kAiMessagesPath, request);
    const ApiResponse answer = co_await asking;
    co_return ChatAiAnswer::fromJson(answer.data);
}

// The API object holds the client through a shared pointer, which keeps the client alive for as
// long as the object exists.
const Provider<std::shared_ptr<HelpChatApi>> helpChatApiProvider{
    "helpChatApiProvider",
    [](Ref& ref) { return std::make_shared<HelpChatApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::help
