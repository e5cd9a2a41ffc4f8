#pragma once

// Company lookup while a supplier is being created: the publisher's shared supplier reference and
// the official company directory, merged by the server.

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "features/staff/achats/fournisseurs/models/entreprise_suggestion.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tavik::achats {

class BanqueFournisseursApi {
  public:
    explicit BanqueFournisseursApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // The query is sent as given (the caller trims it and skips short ones); "items" missing or
    // null gives no suggestion.
    QCoro::Task<QList<EntrepriseSuggestion>> rechercheEntreprises(QString query);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<BanqueFournisseursApi>> banqueFournisseursApiProvider;

}  // namespace tavik::achats
