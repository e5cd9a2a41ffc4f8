#pragma once

// The publisher's attestation configuration on the server: read it (none before the first save),
// save it whole, and upload the handwritten signature image. Failures pass as AppException kinds.

#include <QCoro/QCoroTask>

#include "features/admin/attestation_config/models/editeur_attestation_config.h"
#include "platform/state/state.h"

#include <QByteArray>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
}

namespace tavik::admin {

class AttestationConfigApi {
  public:
    explicit AttestationConfigApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // None when the server answers 404 (nothing saved yet).
    QCoro::Task<std::optional<EditeurAttestationConfig>> getConfig();
    // PUT of the body the page built.
    QCoro::Task<EditeurAttestationConfig> upsertConfig(Json body);
    // A multipart form with one file part "image".
    QCoro::Task<EditeurAttestationConfig> uploadSignature(QByteArray bytes, QString fileName);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<AttestationConfigApi>> attestationConfigApiProvider;

}  // namespace tavik::admin
