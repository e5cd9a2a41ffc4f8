#include "features/staff/catalogue/data/catalogue_api.h"

#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

namespace tavik::catalogue {

using namespace Qt::StringLiterals;

namespace {

// A copy of `key`, or null when it is missing.
Json copied(JsonView source, std::string_view key) {
    return source[key].toJson();
}

Json sanitizeSectionProduct(JsonView product) {
    Json out = Json::object();
    out.set("id_produit", copied(product, "id_produit"));
    const JsonView prixExtra = product["prix_extra"];
    out.set("prix_extra", prixExtra.isAbsent() ? Json(0) : prixExtra.toJson());
    if (!product["nom"].isAbsent()) {
        out.set("nom", copied(product, "nom"));
    }
    if (!product["photo_url"].isAbsent()) {
        out.set("photo_url", copied(product, "photo_url"));
    }
    return out;
}

Json sanitizeSection(JsonView section) {
    Json out = Json::object();
    out.set("nom", copied(section, "nom"));
    if (!section["description"].isAbsent()) {
        out.set("description", copied(section, "description"));
    }
    out.set("ordre", copied(section, "ordre"));
    out.set("min_choix", copied(section, "min_choix"));
    out.set("max_choix", copied(section, "max_choix"));
    Json produits = Json::array();
    const JsonView given = section["produits"];
    for (qsizetype i = 0; i < given.size() && given.isArray(); ++i) {
        if (given.at(i).isObject()) {
            produits.append(sanitizeSectionProduct(given.at(i)));
        }
    }
    out.set("produits", std::move(produits));
    return out;
}

Json categorieBody(const QString& libelle, const std::optional<QString>& description,
                   const QString& restoId) {
    return Json::object({{"libelle", libelle}, {"description", description}, {"id_resto", restoId}});
}

}  // namespace

Json buildMenuBody(const MenuWrite& menu) {
    Json body = Json::object();
    body.set("nom", menu.nom);
    if (menu.description) {
        body.set("description", *menu.description);
    }
    body.set("prix", menu.prix);
    body.set("path_image", menu.pathImage);
    body.set("is_disponible", menu.isDisponible);
    body.set("id_resto", menu.idResto);
    body.set("id_categorie", menu.idCategorie);
    body.set("catalog_visibility", menu.catalogVisibility);
    Json sections = Json::array();
    for (const Json& section : menu.sections) {
        sections.append(sanitizeSection(section));
    }
    body.set("sections", std::move(sections));
    return body;
}

QCoro::Task<QList<CatalogueCategorie>> CatalogueApi::getAllCatalog(QString restoId) {
    auto request =
        client_->get(Endpoints::produitsAllCategoriesWithProducts(restoId), {{u"include_menu"_s, true}});
    const ApiResponse answer = co_await request;
    co_return answers::listOrEmpty<CatalogueCategorie>(answer);
}

QCoro::Task<QList<CategorieWithProducts>> CatalogueApi::getAllProductsWithCategorie(QString restoId) {
    auto request =
        client_->get(Endpoints::produitsAllCategoriesWithProducts(restoId), {{u"include_menu"_s, false}});
    const ApiResponse answer = co_await request;
    co_return answers::listOrEmpty<CategorieWithProducts>(answer);
}

QCoro::Task<QList<CatalogueCategorie>> CatalogueApi::getCategories(QString restoId) {
    auto request =
        client_->get(u"/categories/"_s, {{u"resto_id"_s, restoId}, {u"offset"_s, 0}, {u"limit"_s, 100}});
    const ApiResponse answer = co_await request;
    co_return answers::listOrEmpty<CatalogueCategorie>(answer);
}

QCoro::Task<> CatalogueApi::createCategorie(QString libelle, std::optional<QString> description,
                                            QString restoId) {
    auto request = client_->post(u"/categories/"_s, categorieBody(libelle, description, restoId));
    co_await request;
}

QCoro::Task<> CatalogueApi::updateCategorie(QString categorieId, QString libelle,
                                            std::optional<QString> description, QString restoId) {
    auto request =
        client_->put(Endpoints::categorieById(categorieId), categorieBody(libelle, description, restoId));
    co_await request;
}

QCoro::Task<> CatalogueApi::deleteCategorie(QString categorieId) {
    auto request = client_->del(Endpoints::categorieById(categorieId));
    co_await request;
}

QCoro::Task<> CatalogueApi::reorderCategorie(QString categorieId, qint64 ordre) {
    auto request = client_->patch(Endpoints::categorieOrder(categorieId), Json::object({{"ordre", ordre}}));
    co_await request;
}

QCoro::Task<> CatalogueApi::setDispo(QString produitId, bool disponible) {
    auto request = client_->patch(Endpoints::produitsSetDisponible(produitId),
                                  Json::object({{"disponible", disponible}}));
    co_await request;
}

QCoro::Task<> CatalogueApi::deleteProduit(QString produitId) {
    auto request = client_->del(Endpoints::produitDelete(produitId));
    co_await request;
}

QCoro::Task<> CatalogueApi::deleteMenu(QString menuId) {
    auto request = client_->del(Endpoints::menuDelete(menuId));
    co_await request;
}

QCoro::Task<MenuDetail> CatalogueApi::getMenuDetail(QString menuId) {
    auto request = client_->get(Endpoints::menuWithDetails(menuId));
    const ApiResponse answer = co_await request;
    co_return MenuDetail::fromJson(answer.data);
}

QCoro::Task<> CatalogueApi::createMenu(MenuWrite menu) {
    auto request = client_->post(u"/menus/"_s, buildMenuBody(menu));
    co_await request;
}

QCoro::Task<> CatalogueApi::updateMenu(QString menuId, MenuWrite menu) {
    auto request = client_->put(Endpoints::menuDelete(menuId), buildMenuBody(menu));
    co_await request;
}

using namespace Qt::StringLiterals;

const Provider<std::shared_ptr<CatalogueApi>> catalogueApiProvider{
    "catalogueApiProvider",
    [](Ref& ref) { return std::make_shared<CatalogueApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::catalogue
