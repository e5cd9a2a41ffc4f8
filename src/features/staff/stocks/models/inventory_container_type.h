#pragma once

// A container (a format) of a stock article: a named package and its capacity in the article's
// unit, one of them being the article's default.

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

namespace tavik::stocks {

struct InventoryContainerType {
    QString id{};
    QString nom{};           // normally a preset format name ("Bouteille", "Carton"...)
    double contenance = 0;   // in the article's unit
    bool isDefault = false;  // pre-filled when ordering, receiving or moving stock
    QString inventoryItemId{};
    QString idResto{};
    QDateTime createdAt{};
    QDateTime updatedAt{};

    // Every key is required.
    static InventoryContainerType fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;

    bool operator==(const InventoryContainerType&) const = default;
};

size_t qHash(const InventoryContainerType& container, size_t seed = 0);

}  // namespace tavik::stocks
