#pragma once

// The reference lists of the product form's pickers: allergens and inventory articles.

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/models/catalogue_picker_records.h"
#include "features/staff/catalogue/models/catalogue_categorie.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>

namespace tavik::catalogue {

class ProduitPickersApi {
  public:
    explicit ProduitPickersApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // One page: "offset" 0, "limit" 100; no body gives an empty list.
    QCoro::Task<QList<CatalogueAllergene>> getAllergenes();
    // GET "/inventory-items/" with "resto_id"; no body gives an empty list.
    QCoro::Task<QList<CatalogueInventoryItem>> getInventaire(QString restoId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<ProduitPickersApi>> produitPickersApiProvider;

}  // namespace tavik::catalogue
