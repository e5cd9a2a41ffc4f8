#pragma once

// The QR codes on one table, fetched while a screen watches that table's entry.

#include "features/staff/qr_codes/models/qr_code.h"
#include "platform/state/state.h"

namespace tavik::qr_codes {

extern const FutureProviderFamily<QList<QrCode>, QString> qrCodesByTableProvider;

}  // namespace tavik::qr_codes
