#pragma once

// Transmissions of issued sales invoices to the e-invoicing platform ("/einvoice-emission/"):
// an establishment's list, one invoice's transmission, sending one and reconciling one.

#include "core/api/api_providers.h"
#include "features/staff/clients_pro/e_invoice_emission/models/einvoice_emission.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
}

namespace tavik::clients_pro {

class EInvoiceEmissionApi {
  public:
    explicit EInvoiceEmissionApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // The first 50 transmissions, in the server's order.
    QCoro::Task<QList<EInvoiceEmission>> listByResto(QString restoId);
    // None when the invoice was never transmitted (404); any other failure is raised.
    QCoro::Task<std::optional<EInvoiceEmission>> getByFacture(QString factureId);
    QCoro::Task<EInvoiceEmission> emit(QString factureId);
    QCoro::Task<EInvoiceEmission> refresh(QString emissionId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<EInvoiceEmissionApi>> eInvoiceEmissionApiProvider;

}  // namespace tavik::clients_pro
