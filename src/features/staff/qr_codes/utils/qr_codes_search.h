#pragma once

// The QR codes page's search, done on the device over the loaded list.

#include "features/staff/qr_codes/models/qr_code.h"

#include <QList>

namespace tavik::qr_codes {

// The codes whose "label token" text holds the trimmed, lower-cased query (all of them for an
// empty query), sorted by their lower-cased label compared code by code: no locale, no accent
// folding, no numeric order ("Table-10" before "Table-2"; codes without a label first).
QList<QrCode> filterAndSortQrCodes(const QList<QrCode>& codes, const QString& query);

}  // namespace tavik::qr_codes
