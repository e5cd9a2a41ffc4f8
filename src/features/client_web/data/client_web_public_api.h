#pragma once

// The public look-ups of the customer pages, made before anything else: the restaurant's public
// record, a scanned QR code, whether the stored customer may go on at a table, and the
// click-and-collect settings. Identifiers from a link or a scan are sent as one path segment each,
// so a token holding "/" or "?" cannot reach another endpoint.

#include "features/client_web/models/public_records.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace tavik {
class ApiClient;
}

namespace tavik::client_web {

class ClientWebPublicApi {
  public:
    explicit ClientWebPublicApi(std::shared_ptr<ApiClient> client);

    QCoro::Task<RestoPublicResp> getPublicRestos(QString restoId);
    QCoro::Task<QrCodePublicResp> resolveQrCodesPublic(QString token);
    QCoro::Task<CheckClientSessionResp> checkSession(QString clientId, QString tableId);
    QCoro::Task<ClickAndCollectPublicConfig> getClickAndCollectPublicConfig(QString restoId);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::client_web
