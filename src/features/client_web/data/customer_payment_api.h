#pragma once

// The guest's bill, online payment and receipts. Failed requests raise the client's AppException
// unchanged; an answer of the wrong shape raises JsonReadError.

#include "core/models/shared_cart.h"
#include "features/client_web/models/payment_records.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
}

namespace tavik::client_web {

class CustomerPaymentApi {
  public:
    explicit CustomerPaymentApi(std::shared_ptr<ApiClient> client);

    QCoro::Task<SharedCartResp> getAddition(QString clientId, QString commandeId, QString restoId,
                                            QString tableId);
    // `pourboireMontant` as the caller writes it ("1.50"); the line ids in the caller's order; the
    // conditions version only when given and not empty.
    QCoro::Task<CustomerPaySession> pay(QString clientId, QString commandeId,
                                        std::optional<QString> conditionsVersionId, QStringList lineIds,
                                        QString pourboireMontant, QString returnUrl);
    QCoro::Task<> cancelPayment(QString clientId, QString commandeId, QString paymentSessionId);
    // No id asks nothing.
    QCoro::Task<QList<TicketAdditionPreview>> fetchMyTickets(QStringList clientIds);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::client_web
