#pragma once

#include "features/staff/qr_codes/models/qr_code.h"

#include <functional>

class QWidget;

namespace tavik::qr_codes {

// A bordered, tappable line for a blank code: a QR icon, its label on one line and "Token : "
// with its token under it.
QWidget* buildVirginQrRow(const QrCode& code, std::function<void()> onTap, QWidget* parent);

}  // namespace tavik::qr_codes
