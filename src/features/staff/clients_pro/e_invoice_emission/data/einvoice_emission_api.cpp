/*
 * Lists, fetches, starts and refreshes transmissions, each call making one request and reading the
 * answer into EInvoiceEmission. getByFacture and emit are keyed by the invoice, refresh by the
 * transmission's own id. Absence is an ordinary result in getByFacture alone; the other calls
 * catch nothing.
 */
#include "features/staff/clients_pro/e_invoice_emission/data/einvoice_emission_api.h"

#include "core/api/api_client.h"
#include "core/api/app_exception.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

QCoro::Task<QList<EInvoiceEmission>> EInvoiceEmissionApi::listByResto(QString restoId) {
    auto request =
        client_->get(Endpoints::einvoiceEmissionByResto(restoId), {{u"offset"_s, 0}, {u"limit"_s, 50}});
    const ApiResponse answer = co_await request;
    co_return answers::list<EInvoiceEmission>(answer);
}

QCoro::Task<std::optional<EInvoiceEmission>> EInvoiceEmissionApi::getByFacture(QString factureId) {
    // Declared outside the try so that the record is read after it: the catch covers the request,
    // not the reading.
    std::optional<ApiResponse> answer;
    try {
        auto request = client_->get(Endpoints::einvoiceEmissionByFacture(factureId));
        answer = co_await request;
    } catch (const NotFoundException&) {
        co_return std::nullopt;
    }
    // The answer is set by now, since the other ways out of the try return or raise.
    co_return answers::record<EInvoiceEmission>(*answer);
}

// Qt defines emit as an empty macro unless its keywords are disabled, so code that uses this name
// has to be built with that macro off.
QCoro::Task<EInvoiceEmission> EInvoiceEmissionApi::emit(QString factureId) {
    auto request = client_->post(Endpoints::einvoiceEmissionEmit(factureId));
    const ApiResponse answer = co_await request;
    co_return answers::record<EInvoiceEmission>(answer);
}

QCoro::Task<EInvoiceEmission> EInvoiceEmissionApi::refresh(QString emissionId) {
    auto request = client_->post(Endpoints::einvoiceEmissionRefresh(emissionId));
    const ApiResponse answer = co_await request;
    co_return answers::record<EInvoiceEmission>(answer);
}

const Provider<std::shared_ptr<EInvoiceEmissionApi>> eInvoiceEmissionApiProvider{
    "eInvoiceEmissionApiProvider",
    [](Ref& ref) { return std::make_shared<EInvoiceEmissionApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::clients_pro
