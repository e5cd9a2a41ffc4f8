/*
 * Sends container reads and writes through the shared client; create and update build their body
 * with the same toBody(), and the writes return nothing but their completion.
 */
#include "features/staff/stocks/data/inventory_container_types_api.h"

#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

namespace tavik::stocks {

// Every field is sent, even at its default: an untouched value goes out as contenance 0,
// is_default false and empty texts. A caller updating one field must therefore fill in the others
// too.
Json InventoryContainerValues::toBody() const {
    return Json::object({
        {"nom", nom},
        {"contenance", contenance},
        {"is_default", isDefault},
        {"inventory_item_id", inventoryItemId},
        {"id_resto", idResto},
    });
}

QCoro::Task<QList<InventoryContainerType>> InventoryContainerTypesApi::listByItem(QString itemId) {
    auto request = client_->get(Endpoints::inventoryContainerTypesByItem(itemId));
    const ApiResponse answer = co_await request;
    co_return answers::list<InventoryContainerType>(answer);
}

QCoro::Task<> InventoryContainerTypesApi::create(InventoryContainerValues values) {
    const RequestBody body(values.toBody());
    auto request = client_->post(QStringLiteral("/inventory-container-types/"), body);
    // The answer is dropped but still awaited: the caller resumes only once the request is done,
    // and an exception from it is rethrown here.
    co_await request;
}

QCoro::Task<> InventoryContainerTypesApi::update(QString containerId, InventoryContainerValues values) {
    const RequestBody body(values.toBody());
    auto request = client_->put(Endpoints::inventoryContainerTypeById(containerId), body);
    co_await request;
}

QCoro::Task<> InventoryContainerTypesApi::del(QString containerId) {
    auto request = client_->del(Endpoints::inventoryContainerTypeById(containerId));
    co_await request;
}

const Provider<std::shared_ptr<InventoryContainerTypesApi>> inventoryContainerTypesApiProvider{
    "inventoryContainerTypesApiProvider",
    [](Ref& ref) { return std::make_shared<InventoryContainerTypesApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::stocks
