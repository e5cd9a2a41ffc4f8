#pragma once

// The back office's client for restaurant oversight: the list and detail of client restaurants,
// their attestations, the verification of their fiscal chains, the platform's health and the
// prospects. Every call sends one request;
// failures pass as the client's AppException, an unreadable answer as a reading error.

#include <QCoro/QCoroTask>

#include "features/admin/models/admin_attestation_286.h"
#include "features/admin/models/admin_health.h"
#include "features/admin/models/admin_integrity_report.h"
#include "features/admin/models/admin_lead.h"
#include "features/admin/models/admin_resto_detail.h"
#include "features/admin/models/admin_resto_row.h"
#include "platform/state/state.h"

#include <QByteArray>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
}

namespace tavik::admin {

class AdminApi {
  public:
    explicit AdminApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // GET "/admin/restos": "q" only when not empty, then "offset" and "limit".
    QCoro::Task<AdminRestoListResponse> restos(int limit, int offset, std::optional<QString> q);
    QCoro::Task<AdminRestoDetail> restoDetail(QString id);
    QCoro::Task<AdminAttestation286> latestAttestation(QString restoId);
    // "emise_a_ville" only when the trimmed city is not empty; "force_reissue" always.
    QCoro::Task<AdminAttestation286> emitAttestation(QString restoId, bool forceReissue,
                                                     std::optional<QString> ville);
    // The PDF's bytes; an empty body fails.
    QCoro::Task<QByteArray> downloadAttestationPdfBytes(QString attestationId);
    // POST "/integrity/verify" with {"id_resto": restoId}.
    QCoro::Task<AdminIntegrityReport> verifyRestoIntegrity(QString restoId);

    // GET "/admin/health".
    QCoro::Task<AdminHealthResponse> health();
    // GET "/admin/leads": "statut", "date_from" and "date_to" (days) only when given, then
    // "offset" and "limit" 25.
    QCoro::Task<AdminLeadListResponse> leads(std::optional<QDateTime> dateFrom,
                                             std::optional<QDateTime> dateTo, int offset,
                                             std::optional<QString> statut);
    // PATCH {"status": status}; the updated lead.
    QCoro::Task<AdminLeadRow> setLeadStatus(QString id, QString status);
    QCoro::Task<> deleteLead(QString id);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<AdminApi>> adminApiProvider;

}  // namespace tavik::admin
