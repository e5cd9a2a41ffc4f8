#pragma once

// The card of a restaurant: its categories with their products and menus, the light product lists
// of the pickers, categories, availability, deletions and the menus. Each call shapes the request,
// awaits the answer and decodes it; nothing is cached, retried or caught here: a refused request
// arrives as its AppException kind, an answer of the wrong shape as JsonReadError.

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/models/catalogue_picker_records.h"
#include "core/utils/json.h"
#include "features/staff/catalogue/models/catalogue_categorie.h"
#include "features/staff/catalogue/models/menu_detail.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tavik::catalogue {

// What a menu is created or updated with. `sections` are the section objects of the menu form;
// they are rebuilt key by key before leaving (see buildMenuBody).
struct MenuWrite {
    QString nom{};
    // Left out of the body when none.
    std::optional<QString> description{};
    double prix = 0;
    // The image's stored path or address; written even when none (null).
    std::optional<QString> pathImage{};
    bool isDisponible = true;
    QString idResto{};
    QString idCategorie{};
    // A CatalogVisibility wire text.
    QString catalogVisibility{};
    QList<Json> sections{};
};

// The menu body, keys in this order: "nom", "description" (only when given), "prix",
// "path_image", "is_disponible", "id_resto", "id_categorie", "catalog_visibility", "sections".
// Each section keeps "nom", "description" (unless null), "ordre", "min_choix", "max_choix" (null
// when missing) and "produits": its elements that are objects, each kept as "id_produit", "prix_extra"
// (0 when missing or null), "nom" and "photo_url" (unless null). Other keys are dropped.
Json buildMenuBody(const MenuWrite& menu);

class CatalogueApi {
  public:
    explicit CatalogueApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // The card, menus included (query "include_menu" = true); no body gives an empty list.
    QCoro::Task<QList<CatalogueCategorie>> getAllCatalog(QString restoId);
    // The same path without menus ("include_menu" = false), as light rows for the pickers.
    QCoro::Task<QList<CategorieWithProducts>> getAllProductsWithCategorie(QString restoId);

    // One page: "resto_id", "offset" 0, "limit" 100.
    QCoro::Task<QList<CatalogueCategorie>> getCategories(QString restoId);
    // Body "libelle", "description" (null when none), "id_resto".
    QCoro::Task<> createCategorie(QString libelle, std::optional<QString> description, QString restoId);
    QCoro::Task<> updateCategorie(QString categorieId, QString libelle, std::optional<QString> description,
                                  QString restoId);
    QCoro::Task<> deleteCategorie(QString categorieId);
    // PATCH with the body "ordre" only.
    QCoro::Task<> reorderCategorie(QString categorieId, qint64 ordre);

    // PATCH with the body "disponible" only; the answer is not read.
    QCoro::Task<> setDispo(QString produitId, bool disponible);
    QCoro::Task<> deleteProduit(QString produitId);
    QCoro::Task<> deleteMenu(QString menuId);

    // The answer must be an object (no body fails).
    QCoro::Task<MenuDetail> getMenuDetail(QString menuId);
    // The answers are not read.
    QCoro::Task<> createMenu(MenuWrite menu);
    QCoro::Task<> updateMenu(QString menuId, MenuWrite menu);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<CatalogueApi>> catalogueApiProvider;

}  // namespace tavik::catalogue
