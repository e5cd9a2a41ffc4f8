/*
 * Reads, sets and removes an establishment's e-invoicing connection, and provides the current one
 * to the screens. The three requests use the same endpoint with GET, POST and DELETE, and each
 * parses its answer as the resulting configuration. The future provider joins the current
 * establishment's id with the API object and runs getConfig.
 */
#include "features/staff/settings/data/einvoice_api.h"

#include "core/api/api_providers.h"
#include "core/api/endpoints.h"
#include "core/state/current_context_providers.h"

#include <stdexcept>

namespace tavik::settings {

namespace {

JsonView einvoiceObject(const ApiResponse& answer) {
    if (!answer.data.isObject()) {
        throw JsonReadError("", "the answer is not a JSON object");
    }
    return answer.data;
}

}  // namespace

QCoro::Task<EinvoicePaConfig> EinvoiceApi::getConfig(const QString& restoId) {
    auto request = client_->get(Endpoints::eInvoiceConfigPa(restoId));
    const ApiResponse answer = co_await request;
    co_return EinvoicePaConfig::fromJson(einvoiceObject(answer));
}

Json EinvoiceApi::configureBody(const PdpCredentials& credentials, const QString& paDestination) {
    return Json::object({{"pa_destination", paDestination}, {"credentials", credentials.toJson()}});
}

QCoro::Task<EinvoicePaConfig> EinvoiceApi::configurePa(const PdpCredentials& credentials,
                                                       const QString& paDestination, const QString& restoId) {
    // The credentials are written into the body before the request starts, so the caller's object
    // is not read after the await.
    const RequestBody body(configureBody(credentials, paDestination));
    auto request = client_->post(Endpoints::eInvoiceConfigPa(restoId), body);
    const ApiResponse answer = co_await request;
    co_return EinvoicePaConfig::fromJson(einvoiceObject(answer));
}

QCoro::Task<EinvoicePaConfig> EinvoiceApi::deletePa(const QString& restoId) {
    auto request = client_->del(Endpoints::eInvoiceConfigPa(restoId));
    const ApiResponse answer = co_await request;
    // The answer to a DELETE must hold a JSON object as well: an empty one raises JsonReadError
    // even though the request itself went through.
    co_return EinvoicePaConfig::fromJson(einvoiceObject(answer));
}

const Provider<std::shared_ptr<EinvoiceApi>> einvoiceApiProvider{
    "einvoiceApiProvider",
    [](Ref& ref) { return std::make_shared<EinvoiceApi>(ref.watch(apiClientProvider)); }};

const FutureProvider<EinvoicePaConfig> einvoicePaConfigProvider{
    "einvoicePaConfigProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<EinvoicePaConfig> {
        // Both watches come before the check, so the two dependencies are registered even when
        // there is no establishment and the reading fails.
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        const auto api = ref.watch(einvoiceApiProvider);
        if (!restoId || restoId->isEmpty()) {
            throw std::runtime_error("Aucun resto courant pour charger la config e-facture.");
        }
        // The locals restoId and api live in the coroutine's frame, which keeps the id and the API
        // object alive while the reading is awaited.
        auto reading = api->getConfig(*restoId);
        co_return co_await reading;
    }};

}  // namespace tavik::settings
