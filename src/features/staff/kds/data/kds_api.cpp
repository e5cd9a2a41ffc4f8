/*
 * Each method builds a JSON body, sends it through the shared ApiClient and awaits the answer. The
 * replay returns its answer's data, whereas the writes drop theirs and report success by finishing
 * without an exception. Arguments are taken by value so that the coroutine owns them while
 * suspended.
 */
#include "features/staff/kds/data/kds_api.h"

#include "core/api/api_providers.h"
#include "core/api/endpoints.h"

namespace tavik::kds {
namespace {

// Shared by the three unit actions, which differ in verb and path: order "c1" with units "u1" and
// "u2" gives commande_id "c1" and contenir_ids ["u1", "u2"].
Json kdsUnitsBody(const QString& commandeId, const QStringList& ids) {
    return Json::object({{"commande_id", commandeId}, {"contenir_ids", Json(ids)}});
}

}  // namespace

QCoro::Task<Json> KdsApi::replayKds(QStringList channels) {
    // Callers choose the channels alone; both flags and the limit of 500 are fixed here.
    const Json body = Json::object(
        {{"channels", Json(channels)}, {"include_pret", false}, {"include_annule", false}, {"limit", 500}});
    const ApiResponse answer = co_await client_->post(QStringLiteral("/replay-ws/kds/replay"), body);
    // Checked here so that callers can look up keys without testing the type first.
    if (!answer.data.isObject()) {
        throw JsonReadError("",
                            std::string("expected an object, got ") + JsonView::typeName(answer.data.type()));
    }
    co_return answer.data;
}

QCoro::Task<> KdsApi::markPrets(QString commandeId, QStringList contenirIds) {
    const Json body = kdsUnitsBody(commandeId, contenirIds);
    co_await client_->patch(QStringLiteral("/contenir/prets"), body);
}

QCoro::Task<> KdsApi::markAnnule(QString commandeId, QStringList contenirIds) {
    const Json body = kdsUnitsBody(commandeId, contenirIds);
    co_await client_->patch(QStringLiteral("/contenir/annuler"), body);
}

QCoro::Task<> KdsApi::markLaunched(QString commandeId, QStringList contenirIds) {
    const Json body = kdsUnitsBody(commandeId, contenirIds);
    co_await client_->post(QStringLiteral("/contenir/launch-preparation"), body);
}

QCoro::Task<> KdsApi::acceptCancelRequest(QString requestId, QString deviceId) {
    const Json body = Json::object({{"reviewed_from_device_id", deviceId}});
    co_await client_->patch(Endpoints::cancelRequestAccept(requestId), body);
}

QCoro::Task<> KdsApi::refuseCancelRequest(QString requestId, QString reason, QString deviceId) {
    const Json body = Json::object({{"reviewed_from_device_id", deviceId}, {"refusal_reason", reason}});
    co_await client_->patch(Endpoints::cancelRequestRefuse(requestId), body);
}

// Watches the client, so a new ApiClient leads to a new KdsApi instead of one holding the old
// client.
const Provider<std::shared_ptr<KdsApi>> kdsApiProvider{
    "kdsApiProvider", [](Ref& ref) { return std::make_shared<KdsApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::kds
