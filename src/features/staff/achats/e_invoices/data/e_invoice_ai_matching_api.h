#pragma once

// The server's matching of a received e-invoice's lines to stock articles: the preview before a
// run (its cost, whether an analysis exists) and the run.

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "features/staff/achats/e_invoices/models/ai_matching_records.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <memory>
#include <optional>

namespace tavik::achats {

class EInvoiceAiMatchingApi {
  public:
    explicit EInvoiceAiMatchingApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<AiMatchingCostPreview> previewCost(QString einvoiceId, std::optional<QString> bonCommandeId);
    // `acceptedCostEur` is the preview's cost, passed back unchanged.
    QCoro::Task<AiMatchingRunResult> run(QString einvoiceId, std::optional<QString> bonCommandeId,
                                         bool relanceConfirmee, double acceptedCostEur);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<EInvoiceAiMatchingApi>> eInvoiceAiMatchingApiProvider;

}  // namespace tavik::achats
