#pragma once

#include "core/utils/json_reader.h"

#include <QString>

namespace tavik {

// How a terminal reaches its receipt printer: installed in the operating system, or raw TCP.
enum class PrinterConnectionMode { local, network };

inline constexpr WireName<PrinterConnectionMode> kPrinterConnectionModeWire[] = {
    {PrinterConnectionMode::local, "LOCAL"},
    {PrinterConnectionMode::network, "NETWORK"},
};

inline QString wireCode(PrinterConnectionMode mode) {
    return enumWireText(kPrinterConnectionModeWire, mode);
}

}  // namespace tavik
