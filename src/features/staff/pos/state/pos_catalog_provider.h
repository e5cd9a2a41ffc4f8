#pragma once

#include "features/staff/pos/models/till_catalog.h"
#include "platform/state/future_provider.h"

#include <QList>

namespace tavik::pos {

// The till catalogue of the current restaurant and table; a linked table reads the catalogue of
// its group's primary table. Empty, without request, when nobody is signed in or no table is
// served. Kept for the application's life; reloaded when the restaurant, the table or the
// client changes, and when invalidated (hourly refresh, retry).
extern const FutureProvider<QList<CategoryWithProducts>> posCatalogProvider;

}  // namespace tavik::pos
