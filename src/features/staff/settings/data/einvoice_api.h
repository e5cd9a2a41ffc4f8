#pragma once

#include "core/api/api_client.h"
#include "features/staff/settings/models/einvoice_pa_config.h"
#include "platform/state/provider.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tavik::settings {

// The e-invoicing platform connection of an establishment, "/einvoice-config/configure-pa/{id}".
// Failures are the AppException kinds, unchanged; an answer that is not an object fails reading.
class EinvoiceApi {
  public:
    explicit EinvoiceApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<EinvoicePaConfig> getConfig(const QString& restoId);
    // POST {"pa_destination": name, "credentials": {...}}.
    QCoro::Task<EinvoicePaConfig> configurePa(const PdpCredentials& credentials, const QString& paDestination,
                                              const QString& restoId);
    QCoro::Task<EinvoicePaConfig> deletePa(const QString& restoId);

    static Json configureBody(const PdpCredentials& credentials, const QString& paDestination);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<EinvoiceApi>> einvoiceApiProvider;
// The current establishment's connection, released when no screen watches it; without an
// establishment it fails with an internal error and no request.
extern const FutureProvider<EinvoicePaConfig> einvoicePaConfigProvider;

}  // namespace tavik::settings
