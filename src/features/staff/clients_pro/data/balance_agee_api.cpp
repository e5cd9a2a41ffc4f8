/*
 * Turns each call on the aged balance into one request through the held ApiClient, awaits it and
 * reads the answer into a typed value, except for the reminder, which returns nothing.
 */
#include "features/staff/clients_pro/data/balance_agee_api.h"

#include "core/api/api_client.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

namespace tavik::clients_pro {

QCoro::Task<BalanceAgee> BalanceAgeeApi::getByResto(QString restoId) {
    auto request = client_->get(Endpoints::balanceAgeeByResto(restoId));
    const ApiResponse answer = co_await request;
    co_return answers::record<BalanceAgee>(answer);
}

QCoro::Task<std::optional<BalanceAgeeLigne>> BalanceAgeeApi::getByRestoForClient(QString restoId,
                                                                                 QString clientProId) {
    auto request = client_->get(Endpoints::balanceAgeeByRestoForClient(restoId, clientProId));
    const ApiResponse answer = co_await request;
    // Unlike record in getByResto, optionalRecord lets an empty answer through as nullopt, so
    // callers must test the result before using it.
    co_return answers::optionalRecord<BalanceAgeeLigne>(answer);
}

QCoro::Task<> BalanceAgeeApi::sendManualRelanceGrouped(QString clientProId, NiveauRelance niveau) {
    auto request = client_->post(Endpoints::relanceGroupedForClientPro(clientProId),
                                 RequestBody(Json::object({{"niveau", wireCode(niveau)}})));
    // The answer is dropped: the caller learns of success by the task finishing without an
    // exception.
    co_await request;
}

const Provider<std::shared_ptr<BalanceAgeeApi>> balanceAgeeApiProvider{
    "balanceAgeeApiProvider",
    [](Ref& ref) { return std::make_shared<BalanceAgeeApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::clients_pro
