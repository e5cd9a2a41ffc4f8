#include "features/staff/pos/data/pos_api.h"

#include "core/api/api_providers.h"

namespace tavik::pos {

QCoro::Task<> PosApi::deletePanierServeur() {
    auto request = client_->del(QStringLiteral("/contenir/items/panier_serveur"));
    co_await request;
}

QCoro::Task<AddItemsResult> PosApi::preparer(OrderDraft draft, QString idempotencyKey) {
    Json body = draft.toJson();
    body.set("idempotency_key", idempotencyKey);
    const RequestBody data(std::move(body));
    auto request = client_->post(QStringLiteral("/contenir/items/preparer"), data);
    const ApiResponse answer = co_await request;
    co_return AddItemsResult::fromJson(answer.data);
}

QCoro::Task<AddItemsResult> PosApi::encaisser(OrderDraft draft) {
    const RequestBody data(draft.toJson());
    auto request = client_->post(QStringLiteral("/contenir/items/encaisser"), data);
    const ApiResponse answer = co_await request;
    co_return AddItemsResult::fromJson(answer.data);
}

QCoro::Task<PreTicket> PosApi::getPreAddition(QString commandeId) {
    const RequestBody data(Json::object({{"commande_id", commandeId}, {"from_comptoir", true}}));
    auto request = client_->post(QStringLiteral("/ticket-addition/pre-addition/"), data);
    const ApiResponse answer = co_await request;
    co_return PreTicket::fromJson(answer.data);
}

const Provider<std::shared_ptr<PosApi>> posApiProvider{
    "posApiProvider", [](Ref& ref) { return std::make_shared<PosApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::pos
