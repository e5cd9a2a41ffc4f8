#pragma once

// The server's stock articles and their barcodes.
//
//   const QList<InventoryItem> items = co_await ref.read(inventoryItemsApiProvider)->listByResto(restoId);

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/models/inventory_item.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavik {

// What an article form sends on a creation or an update. The optional values are left out of the
// body when absent (never sent as null), so an update cannot clear them.
struct InventoryItemValues {
    QString libelle{};
    QString unite{};
    double quantiteStock = 0;
    bool actif = true;
    QString idResto{};
    std::optional<double> seuilReappro{};
    std::optional<double> quantiteReappro{};
    std::optional<QString> idFournisseurPrefere{};
    std::optional<QString> idLigneCompte{};
    std::optional<QString> idTvaAchat{};
    std::optional<QString> idLigneCompteAchat{};

    // The request body, keys in the order the server documents.
    Json toBody() const;
};

// The answer to adding or moving a barcode: the barcode as stored (when the server sends it back)
// and the server's warning, shown as received.
struct BarcodeMutationResult {
    std::optional<InventoryItemBarcode> barcode{};
    std::optional<QString> warning{};
};

// Reads an add or move answer: {"barcode": {...}, "warning": "..."}, or the barcode object itself.
// A body that is no object gives nothing; a "warning" that is not a text fails.
BarcodeMutationResult parseBarcodeMutationResponse(JsonView body);

class InventoryItemsApi {
  public:
    explicit InventoryItemsApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // GET "/inventory-items/?resto_id=…", in the server's order.
    QCoro::Task<QList<InventoryItem>> listByResto(QString restoId);
    QCoro::Task<InventoryItem> getById(QString itemId);
    QCoro::Task<QList<InventoryItem>> listByFournisseur(QString fournisseurId);
    // The number of articles the server associated ("nb_associes"), else the number of ids sent.
    QCoro::Task<int> associerAuFournisseur(QString fournisseurId, QStringList itemIds);
    // The new article's id, or none when the answer carries no text "id".
    QCoro::Task<std::optional<QString>> create(InventoryItemValues values);
    QCoro::Task<> update(QString itemId, InventoryItemValues values);
    QCoro::Task<> del(QString itemId);
    QCoro::Task<> setActif(QString itemId, bool actif);

    QCoro::Task<QList<InventoryItemBarcode>> listBarcodes(QString itemId);
    // `manual`: the code has a GTIN's shape but a wrong check digit and the user vouched for it.
    QCoro::Task<BarcodeMutationResult> associateBarcode(QString itemId, QString code,
                                                        std::optional<QString> containerTypeId, bool manual);
    // Moves an existing barcode record to `targetItemId`.
    QCoro::Task<BarcodeMutationResult> reassignBarcode(QString barcodeId,
                                                       std::optional<QString> containerTypeId,
                                                       QString targetItemId);
    QCoro::Task<> deleteBarcode(QString barcodeId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<InventoryItemsApi>> inventoryItemsApiProvider;

}  // namespace tavik
