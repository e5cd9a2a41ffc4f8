#pragma once

#include "core/printing/printer_target.h"
#include "core/printing/transport/printer_transport.h"

#include <QList>

#include <functional>
#include <memory>

namespace tavik {

class Clock;

// The transport that reaches a target's printer: raw TCP in network mode with an IP, a raw
// operating-system job in local mode with a printer name, otherwise none (the settings are
// incomplete). Bluetooth is never chosen.
std::unique_ptr<PrinterTransport> createTransport(const PrinterTarget& target, Clock& clock);

// What the printer service uses to pick a transport; tests give it a fake.
using PrinterTransportFactory = std::function<std::unique_ptr<PrinterTransport>(const PrinterTarget&)>;

// The printers offered on the settings page: the paired Bluetooth devices when asked, else the
// printers installed in the operating system. Failures of the platform are passed on.
QCoro::Task<QList<PrinterRef>> discoverPrinters(bool bluetooth);

}  // namespace tavik
