#pragma once

// The VAT rates and the lines of the chart of accounts offered by the product form (and read by
// the stock and purchase screens). Failures reach the caller unchanged.

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "features/staff/catalogue/models/accounting_records.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>
#include <optional>

namespace tavik::catalogue {

class TvaApi {
  public:
    explicit TvaApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // GET "/tva/"; the answer must be a list (no body fails), read in the server's order.
    QCoro::Task<QList<Tva>> getAll();

  private:
    std::shared_ptr<ApiClient> client_;
};

class LigneCompteApi {
  public:
    explicit LigneCompteApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // The lines of an account class or number (7 for the sales accounts): GET
    // "/ligne-comptes/{numero}/", the answer a list. Without a number: an empty list, nothing sent.
    QCoro::Task<QList<LigneCompte>> getByNumber(std::optional<int> numero);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<TvaApi>> tvaApiProvider;

extern const Provider<std::shared_ptr<LigneCompteApi>> ligneCompteApiProvider;

}  // namespace tavik::catalogue
