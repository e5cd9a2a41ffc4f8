#pragma once

// What the assignment sheets pick from, fetched while one is open: the restaurant's blank codes
// on no table (at most 100, in the server's order) and its tables and counters. Without a current
// restaurant both are empty and nothing is asked.

#include "features/staff/qr_codes/models/qr_code.h"
#include "platform/state/state.h"

namespace tavik {
struct TableEntity;
}

namespace tavik::qr_codes {

extern const FutureProvider<QList<QrCode>> virginUnassignedQrCodesProvider;

extern const FutureProvider<QList<TableEntity>> tablesForQrAssignProvider;

}  // namespace tavik::qr_codes
