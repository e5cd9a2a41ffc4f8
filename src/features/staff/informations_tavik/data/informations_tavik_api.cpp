#include "features/staff/informations_tavik/data/informations_tavik_api.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/endpoints.h"

namespace tavik::informations_tavik {

QCoro::Task<TavikInfos> InformationsTavikApi::getTavikInfos() {
    const ApiResponse answer = co_await client_->get(QStringLiteral("/tavik-infos"));
    co_return TavikInfos::fromJson(answer.data);
}

QCoro::Task<Attestation286Cgi> InformationsTavikApi::getLatestAttestation(QString restoId) {
    const ApiResponse answer = co_await client_->get(Endpoints::attestation286ByRestoLatest(restoId));
    co_return Attestation286Cgi::fromJson(answer.data);
}

QCoro::Task<QByteArray> InformationsTavikApi::downloadAttestationPdfBytes(QString attestationId) {
    RequestOptions options;
    options.responseType = ResponseType::bytes;
    auto reading = client_->get(Endpoints::attestation286Pdf(attestationId), QueryParams{}, options);
    const ApiResponse answer = co_await reading;
    co_return answer.body;
}

const Provider<std::shared_ptr<InformationsTavikApi>> informationsTavikApiProvider{
    "informationsTavikApiProvider",
    [](Ref& ref) { return std::make_shared<InformationsTavikApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::informations_tavik
