#pragma once

// The publisher information the staff reads: GET "/tavik-infos", the latest attestation of an
// establishment and an attestation's PDF. Failures pass as the request's AppException.

#include <QCoro/QCoroTask>

#include "features/staff/informations_tavik/models/tavik_infos.h"
#include "platform/state/state.h"

#include <QByteArray>

#include <memory>

namespace tavik {
class ApiClient;
}

namespace tavik::informations_tavik {

class InformationsTavikApi {
  public:
    explicit InformationsTavikApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<TavikInfos> getTavikInfos();
    QCoro::Task<Attestation286Cgi> getLatestAttestation(QString restoId);
    QCoro::Task<QByteArray> downloadAttestationPdfBytes(QString attestationId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<InformationsTavikApi>> informationsTavikApiProvider;

}  // namespace tavik::informations_tavik
