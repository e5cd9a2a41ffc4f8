#pragma once

// One product: its full description, its creation and update, and the sales account the server
// suggests for a sale type. Failures reach the caller unchanged.

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "features/staff/catalogue/models/accounting_records.h"
#include "features/staff/catalogue/models/produit_detail.h"
#include "features/staff/catalogue/models/produit_request.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <memory>

namespace tavik::catalogue {

class ProduitsApi {
  public:
    explicit ProduitsApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // The answer must be an object (no body fails).
    QCoro::Task<ProduitDetail> getDetail(QString produitId);
    // POST "/produits/" with the request's keys and "idempotency_key" last; the new product's id,
    // or the empty text when the answer has no body or no "id".
    QCoro::Task<QString> create(ProduitRequest request, QString idempotencyKey);
    // PUT "/produits/{id}" with the request's keys and "expected_updated_at" last (the version in
    // UTC, ISO 8601 with the digits the server gave it); the answer's "id", or `produitId` when it has none.
    QCoro::Task<QString> update(QString produitId, ProduitRequest request, QString expectedUpdatedAt);
    // The answer must be an object.
    QCoro::Task<SuggestionCompteVente> suggestCompteVente(TypeProduitVente typeVente);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<ProduitsApi>> produitsApiProvider;

}  // namespace tavik::catalogue
