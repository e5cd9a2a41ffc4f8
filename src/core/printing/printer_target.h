#pragma once

#include "core/models/enums/printer_connection_mode.h"
#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace tavik {

// "PrinterConnectionMode." followed by the value's name.
QString toString(PrinterConnectionMode mode);

// The resolved printer settings of a print payload. Network mode ignores printerName; local
// mode ignores ip and port.
struct PrinterTarget {
    static constexpr int kDefaultPort = 9100;
    static constexpr int kDefaultPaperWidthMm = 80;
    static constexpr int kDefaultDrawerM = 0;
    static constexpr int kDefaultDrawerT1 = 25;
    static constexpr int kDefaultDrawerT2 = 250;

    PrinterConnectionMode mode = PrinterConnectionMode::local;
    std::optional<QString> ip;
    int port = kDefaultPort;
    std::optional<QString> printerName;
    int paperWidthMm = kDefaultPaperWidthMm;
    int drawerM = kDefaultDrawerM;
    int drawerT1 = kDefaultDrawerT1;
    int drawerT2 = kDefaultDrawerT2;

    // Reads a printer settings map ("printer_config", or the map the drawer-only call gets)
    // leniently: a missing map or key takes its default, a value of the wrong kind too. Never
    // fails. The port is kept as given: one outside 1-65535 is refused when sending.
    static PrinterTarget fromConfigMap(JsonView config);

    // 42 characters per line on paper wider than 60 mm (80 mm rolls), else 32 (58 and 60 mm).
    int charsPerLine() const { return paperWidthMm > 60 ? 42 : 32; }

    bool operator==(const PrinterTarget&) const = default;
};

}  // namespace tavik
