/*
 * Reads and edits stock items and their barcodes through the shared client. Parameters are taken
 * by value, so each coroutine owns them and may still use them after a suspension. create and
 * update send the same body, built by InventoryItemValues::toBody. Where the answer to a change
 * may lack details, as in create, associerAuFournisseur and the barcode changes, a fallback value
 * is returned instead of an error; failed requests still raise from the co_await.
 */
#include "core/api/services/inventory_items_api.h"

#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"
#include "core/utils/json_reader.h"

namespace tavik {

using namespace Qt::StringLiterals;

namespace {

// Shared by listByResto (GET) and create (POST).
const QString kItemsPath = u"/inventory-items/"_s;

}  // namespace

// The first five keys are always present. The others are left out when empty rather than sent as
// null, which also holds for update: emptying such a field there removes its key from the body.
Json InventoryItemValues::toBody() const {
    Json body = Json::object({
        {"libelle", libelle},
        {"unite", unite},
        {"quantite_stock", quantiteStock},
        {"actif", actif},
        {"id_resto", idResto},
    });
    // Tests for presence, not for value, so an optional that holds 0 is still sent. The parameter
    // is generic so that one lambda serves optionals of different types.
    const auto add = [&body](std::string_view key, const auto& value) {
        if (value) {
            body.set(key, Json(*value));
        }
    };
    add("seuil_reappro", seuilReappro);
    add("quantite_reappro", quantiteReappro);
    add("id_fournisseur_prefere", idFournisseurPrefere);
    add("id_ligne_compte", idLigneCompte);
    add("id_tva_achat", idTvaAchat);
    add("id_ligne_compte_achat", idLigneCompteAchat);
    return body;
}

// Accepts two shapes: a barcode nested under "barcode", or the barcode record itself as the body.
// {"warning": "w"} alone gives a warning without a barcode, and a body that is not an object gives
// an empty result.
BarcodeMutationResult parseBarcodeMutationResponse(JsonView body) {
    if (!body.isObject()) {
        return {};
    }
    const JsonReader r(body);
    // Read before the shape is decided, so the warning is kept in either case.
    BarcodeMutationResult result{.warning = r.optString("warning")};
    // The nested form wins when both would match. The bare form needs string values for both "id"
    // and "code_normalise", which keeps an unrelated object from being read as a barcode.
    if (body["barcode"].isObject()) {
        result.barcode = r.record("barcode", &InventoryItemBarcode::fromJson);
    } else if (body["id"].isString() && body["code_normalise"].isString()) {
        result.barcode = InventoryItemBarcode::fromJson(body);
    }
    return result;
}

QCoro::Task<QList<InventoryItem>> InventoryItemsApi::listByResto(QString restoId) {
    auto request = client_->get(kItemsPath, {{u"resto_id"_s, restoId}});
    const ApiResponse answer = co_await request;
    co_return answers::list<InventoryItem>(answer);
}

QCoro::Task<InventoryItem> InventoryItemsApi::getById(QString itemId) {
    auto request = client_->get(Endpoints::inventoryItemById(itemId));
    const ApiResponse answer = co_await request;
    co_return InventoryItem::fromJson(answer.data);
}

QCoro::Task<QList<InventoryItem>> InventoryItemsApi::listByFournisseur(QString fournisseurId) {
    auto request = client_->get(Endpoints::inventoryItemsByFournisseur(fournisseurId));
    const ApiResponse answer = co_await request;
    co_return answers::list<InventoryItem>(answer);
}

QCoro::Task<int> InventoryItemsApi::associerAuFournisseur(QString fournisseurId, QStringList itemIds) {
    // Declared before the request task, so the body outlives it.
    const RequestBody body(Json::object({{"item_ids", Json(itemIds)}}));
    auto request = client_->post(Endpoints::inventoryItemsAssocierFournisseur(fournisseurId), body);
    const ApiResponse answer = co_await request;
    // The server's count is preferred; otherwise all the ids sent are taken as associated. For
    // three ids, {"nb_associes": 2} returns 2 and an answer without that number returns 3.
    const JsonView count = answer.data["nb_associes"];
    if (answer.data.isObject() && count.isNumber()) {
        co_return static_cast<int>(count.toInt64());
    }
    co_return static_cast<int>(itemIds.size());
}

QCoro::Task<std::optional<QString>> InventoryItemsApi::create(InventoryItemValues values) {
    const RequestBody body(values.toBody());
    auto request = client_->post(kItemsPath, body);
    const ApiResponse answer = co_await request;
    // None means that the request succeeded but gave no string id; it does not signal a failed
    // creation.
    const JsonView id = answer.data["id"];
    if (answer.data.isObject() && id.isString()) {
        co_return id.toString();
    }
    co_return std::nullopt;
}

QCoro::Task<> InventoryItemsApi::update(QString itemId, InventoryItemValues values) {
    const RequestBody body(values.toBody());
    auto request = client_->put(Endpoints::inventoryItemById(itemId), body);
    co_await request;
}

// Named del because delete is a C++ keyword.
QCoro::Task<> InventoryItemsApi::del(QString itemId) {
    auto request = client_->del(Endpoints::inventoryItemById(itemId));
    co_await request;
}

QCoro::Task<> InventoryItemsApi::setActif(QString itemId, bool actif) {
    // The new state is part of the endpoint built from actif, so no body is sent.
    auto request = client_->patch(Endpoints::inventoryItemActif(itemId, actif));
    co_await request;
}

QCoro::Task<QList<InventoryItemBarcode>> InventoryItemsApi::listBarcodes(QString itemId) {
    auto request = client_->get(Endpoints::inventoryItemBarcodes(itemId));
    const ApiResponse answer = co_await request;
    co_return answers::list<InventoryItemBarcode>(answer);
}

QCoro::Task<BarcodeMutationResult> InventoryItemsApi::associateBarcode(QString itemId, QString code,
                                                                       std::optional<QString> containerTypeId,
                                                                       bool manual) {
    Json json = Json::object({{"code", code}, {"manual", manual}});
    // An absent container type leaves the key out, whereas "manual" is sent whether true or false.
    if (containerTypeId) {
        json.set("container_type_id", Json(*containerTypeId));
    }
    const RequestBody body(std::move(json));
    auto request = client_->post(Endpoints::inventoryItemBarcodes(itemId), body);
    const ApiResponse answer = co_await request;
    co_return parseBarcodeMutationResponse(answer.data);
}

QCoro::Task<BarcodeMutationResult> InventoryItemsApi::reassignBarcode(QString barcodeId,
                                                                      std::optional<QString> containerTypeId,
                                                                      QString targetItemId) {
    // The barcode goes in the path and the new owner in the body: reassignBarcode("b1",
    // std::nullopt, "i2") posts inventory_item_id "i2" to the path of "b1". Both ids are strings,
    // so swapping them compiles.
    Json json = Json::object({{"inventory_item_id", targetItemId}});
    if (containerTypeId) {
        json.set("container_type_id", Json(*containerTypeId));
    }
    const RequestBody body(std::move(json));
    auto request = client_->post(Endpoints::inventoryItemBarcodeReassign(barcodeId), body);
    const ApiResponse answer = co_await request;
    co_return parseBarcodeMutationResponse(answer.data);
}

// Expects the id of the barcode record, neither the scanned code nor the item's id.
QCoro::Task<> InventoryItemsApi::deleteBarcode(QString barcodeId) {
    auto request = client_->del(Endpoints::inventoryItemBarcodeById(barcodeId));
    co_await request;
}

// Takes the client from apiClientProvider instead of creating one.
const Provider<std::shared_ptr<InventoryItemsApi>> inventoryItemsApiProvider{
    "inventoryItemsApiProvider",
    [](Ref& ref) { return std::make_shared<InventoryItemsApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik
