#pragma once

// What a refused barcode add tells about the article that already holds the code.

#include "core/api/app_exception.h"

#include <QString>

#include <optional>

namespace tavik::stocks {

struct BarcodeCollision {
    std::optional<QString> existingItemLibelle{};
    std::optional<QString> existingBarcodeId{};  // present: the code can be moved to this article
};

// Reads "existing_item_libelle" and "existing_barcode_id" from the conflict's error body. None when
// the conflict came without an answer, its body is not a JSON object, either key holds something
// other than a text, or both are absent.
std::optional<BarcodeCollision> barcodeCollisionOf(const ConflictException& conflict);

}  // namespace tavik::stocks
