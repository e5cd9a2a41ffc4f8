/*
 * Reads an invoice's reminder history and switches its reminders off and on, one request per call.
 * Suspending returns a reason text, while resuming returns nothing and reports a problem by
 * raising.
 */
#include "features/staff/clients_pro/data/relances_facture_api.h"

#include "core/api/api_client.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

namespace tavik::clients_pro {

QCoro::Task<QList<RelanceFacture>> RelancesFactureApi::historique(QString factureId) {
    auto request = client_->get(Endpoints::relanceHistoryFacture(factureId));
    const ApiResponse answer = co_await request;
    co_return answers::listOrEmpty<RelanceFacture>(answer);
}

QCoro::Task<QString> RelancesFactureApi::suspendre(QString factureId, QString motif) {
    // The reason travels as given, outer blanks included; trimming applies to the fallback below.
    auto request = client_->post(Endpoints::relanceDeactivateFacture(factureId),
                                 RequestBody(Json::object({{"motif", motif}})));
    const ApiResponse answer = co_await request;
    // A text from the server wins, even an empty one. Without it, a sent "  litige " comes back as
    // "litige".
    if (answer.data.isObject() && answer.data["motif"].isString()) {
        co_return answer.data["motif"].toString();
    }
    co_return motif.trimmed();
}

QCoro::Task<> RelancesFactureApi::reprendre(QString factureId) {
    auto request = client_->post(Endpoints::relanceReactivateFacture(factureId));
    // The answer is dropped, but the await is still needed: a failed request raises here.
    co_await request;
}

const Provider<std::shared_ptr<RelancesFactureApi>> relancesFactureApiProvider{
    "relancesFactureApiProvider",
    [](Ref& ref) { return std::make_shared<RelancesFactureApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::clients_pro
