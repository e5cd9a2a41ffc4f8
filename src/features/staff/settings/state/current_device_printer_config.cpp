/*
 * Derives the printer settings from the current device and follows its changes; no device and a
 * device without settings both give nullopt.
 */
#include "features/staff/settings/state/current_device_printer_config.h"

#include "core/state/current_context_providers.h"

namespace tavik::settings {

const Provider<std::optional<DevicePrinterConfig>> currentDevicePrinterConfigProvider{
    "currentDevicePrinterConfigProvider", [](Ref& ref) -> std::optional<DevicePrinterConfig> {
        const std::optional<DeviceModel> device = ref.watch(currentDeviceProvider);
        return device ? device->printerConfig : std::nullopt;
    }};

}  // namespace tavik::settings
