#pragma once

// The restaurant's menu in the guest's language: the categories orderable at one table, and one
// product's detail with its component sections. French (or no language) sends no "lang".

#include "features/client_web/models/menu_records.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>

namespace tavik {
class ApiClient;
}

namespace tavik::client_web {

class MenuApi {
  public:
    explicit MenuApi(std::shared_ptr<ApiClient> client);

    QCoro::Task<QList<MenuCategory>> getCatalogueDispo(QString lang, QString restoId, QString tableId,
                                                       bool hydrateAll = false);
    QCoro::Task<ProduitDetails> getSectionsWithChoices(QString lang, QString produitId, QString restoId,
                                                       QString tableId);

    // A category list as the server answers it; an empty (null) body gives none.
    static QList<MenuCategory> readCategories(JsonView data);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::client_web
