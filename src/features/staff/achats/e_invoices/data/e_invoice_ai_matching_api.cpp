/*
 * Sends the two requests of AI matching for one e-invoice and turns each answer's JSON into a
 * typed record. The calls go in order: the preview yields a cost, which the caller hands to the
 * run as the accepted one. Each call suspends its coroutine until the answer arrives, and the
 * provider at the end builds the object around the shared API client.
 */
#include "features/staff/achats/e_invoices/data/e_invoice_ai_matching_api.h"

#include "core/api/endpoints.h"

namespace tavik::achats {

QCoro::Task<AiMatchingCostPreview> EInvoiceAiMatchingApi::previewCost(QString einvoiceId,
                                                                      std::optional<QString> bonCommandeId) {
    // The order id is put in the body even when the optional is empty, whereas run adds that key
    // only when there is an order.
    const RequestBody body(Json::object({{"bon_commande_id", bonCommandeId}}));
    auto request = client_->post(Endpoints::previewAiMatchingCost(einvoiceId), body);
    const ApiResponse answer = co_await request;
    co_return AiMatchingCostPreview::fromJson(answer.data);
}

QCoro::Task<AiMatchingRunResult> EInvoiceAiMatchingApi::run(QString einvoiceId,
                                                            std::optional<QString> bonCommandeId,
                                                            bool relanceConfirmee, double acceptedCostEur) {
    // These two keys go out with every run. The ones below are added only when they say something,
    // so an unconfirmed rerun is expressed by the absence of relance_confirmee, not by false.
    Json body = Json::object({{"accepted_cost_eur", acceptedCostEur}, {"confidence_threshold", 70}});
    if (bonCommandeId) {
        body.set("bon_commande_id", *bonCommandeId);
    }
    if (relanceConfirmee) {
        body.set("relance_confirmee", true);
    }
    // The body is moved from here, so any further key must be set above this line.
    const RequestBody sent(std::move(body));
    auto request = client_->post(Endpoints::runAiMatching(einvoiceId), sent);
    const ApiResponse answer = co_await request;
    co_return AiMatchingRunResult::fromJson(answer.data);
}

const Provider<std::shared_ptr<EInvoiceAiMatchingApi>> eInvoiceAiMatchingApiProvider{
    "eInvoiceAiMatchingApiProvider",
    [](Ref& ref) { return std::make_shared<EInvoiceAiMatchingApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::achats
