#include "core/printing/transport/printer_transport_factory.h"

#include "core/printing/transport/bluetooth_printer_transport.h"
#include "core/printing/transport/desktop_local_transport.h"
#include "core/printing/transport/network_printer_transport.h"

namespace tavik {

std::unique_ptr<PrinterTransport> createTransport(const PrinterTarget& target, Clock& clock) {
    if (target.mode == PrinterConnectionMode::network) {
        if (target.ip && !target.ip->isEmpty()) {
            return std::make_unique<NetworkPrinterTransport>(*target.ip, target.port, clock);
        }
        return nullptr;
    }
    if (target.printerName && !target.printerName->isEmpty()) {
        return std::make_unique<DesktopLocalTransport>(*target.printerName);
    }
    return nullptr;
}

QCoro::Task<QList<PrinterRef>> discoverPrinters(bool bluetooth) {
    QCoro::Task<QList<PrinterRef>> listing =
        bluetooth ? BluetoothPrinterTransport::discover() : DesktopLocalTransport::discover();
    co_return co_await std::move(listing);
}

}  // namespace tavik
