/*
 * Turns each back-office operation into one HTTP request on the shared client and its answer into
 * a typed record. The usual path is to build the query or body, await the client, then hand the
 * answer's JSON to the record's fromJson; the PDF download returns raw bytes instead, and the lead
 * deletion returns nothing. Arguments are taken by value because a coroutine keeps its own copies
 * while it waits, whereas a reference could outlive the caller's variable. The class holds no
 * state between calls besides the client.
 */
#include "features/admin/data/admin_api.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/endpoints.h"
#include "core/utils/date_format.h"

#include <stdexcept>

namespace tavik::admin {

QCoro::Task<AdminRestoListResponse> AdminApi::restos(int limit, int offset, std::optional<QString> q) {
    QueryParams query;
    // No value and an empty text both mean no search. The text is not trimmed, so a single space
    // is still sent.
    if (q && !q->isEmpty()) {
        query.append({QStringLiteral("q"), *q});
    }
    query.append({QStringLiteral("offset"), offset});
    query.append({QStringLiteral("limit"), limit});
    auto reading = client_->get(QStringLiteral("/admin/restos"), query);
    const ApiResponse answer = co_await reading;
    co_return AdminRestoListResponse::fromJson(answer.data);
}

QCoro::Task<AdminRestoDetail> AdminApi::restoDetail(QString id) {
    const ApiResponse answer = co_await client_->get(QStringLiteral("/admin/restos/") + id);
    co_return AdminRestoDetail::fromJson(answer.data);
}

QCoro::Task<AdminAttestation286> AdminApi::latestAttestation(QString restoId) {
    const ApiResponse answer = co_await client_->get(Endpoints::attestation286ByRestoLatest(restoId));
    co_return AdminAttestation286::fromJson(answer.data);
}

QCoro::Task<AdminAttestation286> AdminApi::emitAttestation(QString restoId, bool forceReissue,
                                                           std::optional<QString> ville) {
    Json body = Json::object();
    // No city, "" and "  " all end up empty here and leave the key out; " Lyon " is sent as
    // "Lyon".
    const QString city = ville.value_or(QString()).trimmed();
    if (!city.isEmpty()) {
        body.set(u"emise_a_ville", Json(city));
    }
    body.set(u"force_reissue", Json(forceReissue));
    auto sending = client_->post(Endpoints::attestation286Emit(restoId), RequestBody(std::move(body)));
    const ApiResponse answer = co_await sending;
    co_return AdminAttestation286::fromJson(answer.data);
}

QCoro::Task<QByteArray> AdminApi::downloadAttestationPdfBytes(QString attestationId) {
    RequestOptions options;
    // Asks for the raw bytes, which is why the result is read from `body` and not from `data` as
    // elsewhere.
    options.responseType = ResponseType::bytes;
    auto reading = client_->get(Endpoints::attestation286Pdf(attestationId), QueryParams{}, options);
    const ApiResponse answer = co_await reading;
    if (answer.body.isEmpty()) {
        // A plain std::runtime_error, not the client's AppException: a caller handling failures
        // has to expect both.
        throw std::runtime_error("downloadAttestationPdfBytes: empty body");
    }
    co_return answer.body;
}

QCoro::Task<AdminIntegrityReport> AdminApi::verifyRestoIntegrity(QString restoId) {
    auto sending = client_->post(QStringLiteral("/integrity/verify"),
                                 RequestBody(Json::object({{"id_resto", restoId}})));
    const ApiResponse answer = co_await sending;
    co_return AdminIntegrityReport::fromJson(answer.data);
}

QCoro::Task<AdminHealthResponse> AdminApi::health() {
    const ApiResponse answer = co_await client_->get(QStringLiteral("/admin/health"));
    co_return AdminHealthResponse::fromJson(answer.data);
}

QCoro::Task<AdminLeadListResponse> AdminApi::leads(std::optional<QDateTime> dateFrom,
                                                   std::optional<QDateTime> dateTo, int offset,
                                                   std::optional<QString> statut) {
    QueryParams query;
    // Unlike the search text of restos(), an empty status is sent as given; only a missing one is
    // left out.
    if (statut) {
        query.append({QStringLiteral("statut"), *statut});
    }
    if (dateFrom) {
        // Only the day is sent, so two times on the same date give the same filter.
        query.append({QStringLiteral("date_from"), formatDateKey(*dateFrom)});
    }
    if (dateTo) {
        query.append({QStringLiteral("date_to"), formatDateKey(*dateTo)});
    }
    query.append({QStringLiteral("offset"), offset});
    // The page size is fixed, so callers page by moving `offset` in steps of kPageSize: 0, 25, 50.
    query.append({QStringLiteral("limit"), AdminLeadsFilter::kPageSize});
    auto reading = client_->get(QStringLiteral("/admin/leads"), query);
    const ApiResponse answer = co_await reading;
    co_return AdminLeadListResponse::fromJson(answer.data);
}

QCoro::Task<AdminLeadRow> AdminApi::setLeadStatus(QString id, QString status) {
    // The body's key is "status", while the filter in leads() is named "statut"; the two are not
    // interchangeable.
    auto sending = client_->patch(Endpoints::adminLeadById(id), Json::object({{"status", status}}));
    const ApiResponse answer = co_await sending;
    co_return AdminLeadRow::fromJson(answer.data);
}

QCoro::Task<> AdminApi::deleteLead(QString id) {
    // The answer is dropped: finishing without an exception is the only sign of success.
    co_await client_->del(Endpoints::adminLeadById(id));
}

// The api is built from the watched client provider and shares ownership of that client, so the
// client lives at least as long as the api.
const Provider<std::shared_ptr<AdminApi>> adminApiProvider{
    "adminApiProvider", [](Ref& ref) { return std::make_shared<AdminApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::admin
