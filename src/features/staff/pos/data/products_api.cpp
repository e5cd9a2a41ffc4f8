#include "features/staff/pos/data/products_api.h"

#include "core/api/api_providers.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

namespace tavik::pos {

QCoro::Task<QList<CategoryWithProducts>> ProductsApi::listCategoriesWithProducts(QString restoId,
                                                                                 QString tableId) {
    auto request = client_->get(Endpoints::productsCategoriesByRestoAndTable(restoId, tableId),
                                {{QStringLiteral("hydrate_all"), true}});
    const ApiResponse answer = co_await request;
    if (answer.data.isNull()) {
        throw JsonReadError({}, "the catalogue answer has no body");
    }
    co_return answers::list<CategoryWithProducts>(answer);
}

const Provider<std::shared_ptr<ProductsApi>> productsApiProvider{
    "productsApiProvider",
    [](Ref& ref) { return std::make_shared<ProductsApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::pos
