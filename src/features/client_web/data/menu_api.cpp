/*
 * Fetches the categories orderable at a table and the detail of one product. Both calls build a
 * path from Endpoints, add the language through addLanguage and decode the answer. They differ on
 * an empty body: the category list becomes empty, while the product detail fails.
 */
#include "features/client_web/data/menu_api.h"

#include "core/api/api_client.h"
#include "core/api/endpoints.h"
#include "core/utils/json_reader.h"

namespace tavik::client_web {

namespace {

// The comparison is exact: "" and "fr" add nothing, while "en", "FR" or "fr-FR" are sent as
// written.
void addLanguage(QueryParams& query, const QString& lang) {
    if (!lang.isEmpty() && lang != QLatin1String("fr")) {
        query.append({QStringLiteral("lang"), lang});
    }
}

}  // namespace

MenuApi::MenuApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

QList<MenuCategory> MenuApi::readCategories(JsonView data) {
    // Checked before readList so that a null body means no categories rather than an error. Being
    // static, the method can decode a list without a client or a request.
    if (data.isAbsent()) {
        return {};
    }
    return json::readList(data, &MenuCategory::fromJson);
}

QCoro::Task<QList<MenuCategory>> MenuApi::getCatalogueDispo(QString lang, QString restoId, QString tableId,
                                                            bool hydrateAll) {
    auto client = client_;
    const QString path = Endpoints::productsCategoriesByRestoAndTable(restoId, tableId);
    // hydrateAll is sent in both cases, false included, so the server's own default does not come
    // into play.
    QueryParams query{{QStringLiteral("hydrate_all"), hydrateAll}};
    addLanguage(query, lang);
    QCoro::Task<ApiResponse> asking = client->get(path, query);
    const ApiResponse answer = co_await asking;
    co_return readCategories(answer.data);
}

QCoro::Task<ProduitDetails> MenuApi::getSectionsWithChoices(QString lang, QString produitId, QString restoId,
                                                            QString tableId) {
    auto client = client_;
    const QString path = Endpoints::produitsSectionsWithChoices(produitId);
    QueryParams query{{QStringLiteral("resto_id"), restoId}, {QStringLiteral("table_id"), tableId}};
    addLanguage(query, lang);
    QCoro::Task<ApiResponse> asking = client->get(path, query);
    const ApiResponse answer = co_await asking;
    // A missing body fails here too: the sheet needs a detail, never an empty one.
    co_return ProduitDetails::fromJson(answer.data);
}

}  // namespace tavik::client_web
