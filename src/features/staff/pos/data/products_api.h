#pragma once

#include "core/api/api_client.h"
#include "features/staff/pos/models/till_catalog.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>

namespace tavik::pos {

// The till catalogue's REST client. Failed requests reach the caller as their AppException; an
// answer that is not an array of readable categories fails the whole load (JsonReadError): there
// is no partial catalogue.
class ProductsApi {
  public:
    explicit ProductsApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // The categories with their products and menus for one restaurant and table, in the
    // server's order.
    QCoro::Task<QList<CategoryWithProducts>> listCategoriesWithProducts(QString restoId, QString tableId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<ProductsApi>> productsApiProvider;

}  // namespace tavik::pos
