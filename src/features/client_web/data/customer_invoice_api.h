#pragma once

// The guest's invoice for a paid share: created from the details typed, then its PDF fetched (or
// sent by e-mail). Failed requests raise the client's AppException unchanged.

#include "features/client_web/models/payment_records.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
}

namespace tavik::client_web {

// The invoiced customer as typed.
struct CustomerInvoiceDetails {
    QString nom{};
    QString adresse{};
    QString cp{};
    QString ville{};
    QString tvaIntra{};
    QString siret{};
};

class CustomerInvoiceApi {
  public:
    explicit CustomerInvoiceApi(std::shared_ptr<ApiClient> client);

    QCoro::Task<FactureVenteCreated> create(QString restoId, QString clientId, QString commandeId,
                                            CustomerInvoiceDetails details);
    QCoro::Task<FactureVentePdf> getPdf(QString factureId, QString clientId, bool sendByEmail,
                                        std::optional<QString> emailReceiver);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::client_web
