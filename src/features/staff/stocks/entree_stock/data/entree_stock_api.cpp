/*
 * Sends the goods-receipt requests and turns their answers into typed values. The methods are
 * coroutines that share one client: each starts its request, waits for it and, where the caller
 * needs a result, decodes the answer's data.
 */
#include "features/staff/stocks/entree_stock/data/entree_stock_api.h"

#include "core/api/endpoints.h"
#include "core/utils/json_reader.h"

#include <cmath>

namespace tavik::stocks {

EntreeStockBcResultat EntreeStockBcResultat::fromJson(JsonView json) {
    const JsonReader r(json);
    using achats::BonCommandeStatut;
    const std::optional<QString> statut = r.optString("bon_commande_statut");
    // The fallback is set first and the loop tests the four other statuses against their wire
    // text. A missing status equals none of them, so it keeps the fallback just as an unknown one
    // does.
    BonCommandeStatut lu = BonCommandeStatut::recuePartiellement;
    for (const BonCommandeStatut s : {BonCommandeStatut::brouillon, BonCommandeStatut::envoyee,
                                      BonCommandeStatut::recue, BonCommandeStatut::annulee}) {
        if (statut == achats::bonCommandeStatutWire(s)) {
            lu = s;
        }
    }
    const std::optional<double> mouvements = r.optNumber("nb_mouvements");
    return {.bonCommandeStatut = lu,
            .nbMouvements =
                mouvements && std::isfinite(*mouvements) ? static_cast<qint64>(std::trunc(*mouvements)) : 0,
            .rejouee = r.optBool("rejouee").value_or(false)};
}

// Nothing after the co_await uses this object. Keep it so here and in the methods below: callers
// may reach them through a temporary shared pointer that is released once the task is returned.
QCoro::Task<ReceptionBrouillon> EntreeStockApi::getReception(QString receptionId) {
    auto request = client_->get(Endpoints::receptionById(receptionId));
    const ApiResponse answer = co_await request;
    co_return ReceptionBrouillon::fromJson(answer.data);
}

QCoro::Task<ReceptionPreview> EntreeStockApi::receptionPreview(QString bonCommandeId) {
    auto request = client_->get(Endpoints::bonCommandeReceptionPreview(bonCommandeId));
    const ApiResponse answer = co_await request;
    co_return ReceptionPreview::fromJson(answer.data);
}

QCoro::Task<> EntreeStockApi::validerEntree(QString receptionId, Json payload) {
    const RequestBody body(std::move(payload));
    auto request = client_->post(Endpoints::receptionValiderEntree(receptionId), body);
    // The answer's content is ignored; a failure shows up as an exception from this wait.
    co_await request;
}

QCoro::Task<EntreeStockBcResultat> EntreeStockApi::entreesStock(QString bonCommandeId, Json payload) {
    const RequestBody body(std::move(payload));
    auto request = client_->post(Endpoints::bonCommandeEntreesStock(bonCommandeId), body);
    const ApiResponse answer = co_await request;
    co_return EntreeStockBcResultat::fromJson(answer.data);
}

QCoro::Task<QString> EntreeStockApi::createReceptionFromEInvoice(QString einvoiceId,
                                                                 std::optional<QString> bonCommandeId,
                                                                 std::optional<QString> fournisseurId) {
    // An absent id is left out instead of being sent as null, so with neither id the body is an
    // empty object. Both ids have the same type, so swapping them at a call compiles silently.
    Json sent = Json::object();
    if (fournisseurId) {
        sent.set("fournisseur_id", *fournisseurId);
    }
    if (bonCommandeId) {
        sent.set("bon_commande_id", *bonCommandeId);
    }
    const RequestBody body(std::move(sent));
    auto request = client_->post(Endpoints::eInvoiceInboxCreateReception(einvoiceId), body);
    const ApiResponse answer = co_await request;
    co_return JsonReader(answer.data).string("reception_id");
}

const Provider<std::shared_ptr<EntreeStockApi>> entreeStockApiProvider{
    "entreeStockApiProvider",
    [](Ref& ref) { return std::make_shared<EntreeStockApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::stocks
