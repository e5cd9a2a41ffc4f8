#pragma once

// The guest's session on this device: the restaurant, the table, the table's open order and the
// guest's own customer record. Stored as JSON under "ff_clientInfosState" with all nine keys
// written (a null field as null); "qrCodeResolved" and "numeroCommande" keep their camelCase keys
// so that sessions already stored read back.

#include "core/models/resto_table.h"
#include "features/client_web/models/public_records.h"

#include <QString>

#include <optional>

namespace tavik::client_web {

struct ClientInfosState {
    std::optional<QString> idCommande{};
    std::optional<QString> idClient{};
    std::optional<QString> clientName{};
    std::optional<RestoTable> table{};
    std::optional<RestoPublicResp> resto{};
    std::optional<QrCodePublicResp> qrCodeResolved{};
    // The guest still belongs to an order on another table and may not order here.
    bool blockedCommande = false;
    std::optional<QString> numeroCommande{};
    bool isClickAndCollect = false;

    static ClientInfosState fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ClientInfosState&) const = default;

    // The restaurant's and the table's ids, empty when unknown (what the menu requests send).
    QString restoId() const { return resto ? resto->id : QString(); }
    QString tableId() const { return table ? table->id : QString(); }
};

size_t qHash(const ClientInfosState& value, size_t seed = 0);

}  // namespace tavik::client_web
