/*
 * Wraps the three server calls for the single configuration record, each turning the JSON answer
 * into the model. The client's exceptions pass to the caller, except a 404 on reading, which
 * becomes none.
 */
#include "features/admin/attestation_config/data/attestation_config_api.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/app_exception.h"

namespace tavik::admin {

namespace {

const QString kConfigPath = QStringLiteral("/attestations-286-cgi/config");

}  // namespace

QCoro::Task<std::optional<EditeurAttestationConfig>> AttestationConfigApi::getConfig() {
    std::optional<ApiResponse> answer;
    try {
        answer = co_await client_->get(kConfigPath);
    } catch (const NotFoundException&) {
        answer.reset();
    }
    if (!answer) {
        co_return std::nullopt;
    }
    co_return EditeurAttestationConfig::fromJson(answer->data);
}

// The body is taken by value and moved on, so nothing refers to the caller's data while the
// request runs. The result is read from the server's answer, not from what was sent.
QCoro::Task<EditeurAttestationConfig> AttestationConfigApi::upsertConfig(Json body) {
    auto sending = client_->put(kConfigPath, RequestBody(std::move(body)));
    const ApiResponse answer = co_await sending;
    co_return EditeurAttestationConfig::fromJson(answer.data);
}

QCoro::Task<EditeurAttestationConfig> AttestationConfigApi::uploadSignature(QByteArray bytes,
                                                                            QString fileName) {
    MultipartForm form;
    form.parts.append(MultipartPart::file(QStringLiteral("image"), std::move(bytes), fileName));
    // The image has its own path below the configuration's, yet the answer is again the whole
    // configuration.
    auto sending =
        client_->post(kConfigPath + QStringLiteral("/signature-image"), RequestBody(std::move(form)));
    const ApiResponse answer = co_await sending;
    co_return EditeurAttestationConfig::fromJson(answer.data);
}

const Provider<std::shared_ptr<AttestationConfigApi>> attestationConfigApiProvider{
    "attestationConfigApiProvider",
    [](Ref& ref) { return std::make_shared<AttestationConfigApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::admin
