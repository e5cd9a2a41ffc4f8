#pragma once

// How the barcode screens check a typed code and write codes and containers.

#include "core/models/inventory_item.h"
#include "features/staff/stocks/models/barcode_draft.h"
#include "features/staff/stocks/models/inventory_container_type.h"

#include <variant>

namespace tavik {
class AppException;
}

namespace tavik::stocks {

// The check of the add sheet: the error message to show, or the draft to close with. An empty
// code is refused; a GTIN-shaped code with a wrong check digit is refused unless `codeInterne`
// (then it is `manual`); anything else is accepted as typed (trimmed).
std::variant<QString, BarcodeDraft> validateBarcodeEntry(
    const QString& text, bool codeInterne, const std::optional<InventoryContainerType>& container);

// A container as the add sheet offers it: "Carton · 6.0 u" (no unit when `unite` is blank).
QString barcodeContainerLabel(const InventoryContainerType& container, const std::optional<QString>& unite);

// The code a list shows: the raw code trimmed, else the normalised one, whose leading zeros are
// dropped while at least 8 digits remain.
QString formatBarcodeForDisplay(const InventoryItemBarcode& barcode);

// The line under a listed code: "Unité de base" without a container, its name without a
// capacity, else "Carton · 6.0 u".
QString contenantLabelOf(const InventoryItemBarcode& barcode, const std::optional<QString>& unite);

// What the live barcodes tell of a refused request: a doubtful check digit, a refused right, a
// network failure, else a generic message.
QString barcodeMessageForError(const AppException& error);

}  // namespace tavik::stocks
