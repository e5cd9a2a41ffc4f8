#include "core/printing/printer_target.h"

namespace tavik {

QString toString(PrinterConnectionMode mode) {
    return mode == PrinterConnectionMode::network ? QStringLiteral("PrinterConnectionMode.network")
                                                  : QStringLiteral("PrinterConnectionMode.local");
}

}  // namespace tavik
