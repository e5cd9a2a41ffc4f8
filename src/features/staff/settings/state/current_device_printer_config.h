#pragma once

#include "core/models/device_model.h"
#include "platform/state/provider.h"

#include <optional>

namespace tavik::settings {

// The receipt-printer settings of the shared terminal signed in on this device (waiting for an
// operator or not); none for a personal account or nobody signed in.
extern const Provider<std::optional<DevicePrinterConfig>> currentDevicePrinterConfigProvider;

}  // namespace tavik::settings
