#pragma once

// The till's local pricing: the order preview recomputed from the draft and the catalogue, with
// no server call. A menu costs its own price plus, for each chosen product, its extra in its
// section and the extras of its components; a customised product its price plus its
// components' extras (unit extra × units). Every intermediate amount is rounded to cents
// (round2HalfAwayFromZero) where the preview shows it. Nothing missing from the catalogue stops
// the pricing: an unknown product is named "" and priced 0.

#include "core/models/order_preview.h"
#include "features/staff/pos/models/order_draft.h"

namespace tavik::pos {

class CatalogPriceIndex;

OrderPreview priceOrderPreview(const OrderDraft& draft, const CatalogPriceIndex& index);

}  // namespace tavik::pos
