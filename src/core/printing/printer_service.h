#pragma once

#include "core/printing/printer_job_queue.h"
#include "core/printing/printer_target.h"
#include "core/printing/transport/printer_transport_factory.h"
#include "core/utils/json.h"

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <memory>

namespace tavik {

class Clock;

// The bytes a print payload asks for, and the printer they go to.
struct PreparedPrintJob {
    PrinterTarget target;
    QByteArray bytes;  // the drawer pulse first when asked, then the receipt; empty: nothing to send
};

// Reads a print payload ("printer_config", "options", "ticket", "facture_view") into its job,
// logging what is missing. Pure apart from the log.
PreparedPrintJob preparePrintJob(JsonView payload);

// The one entry point through which screens print receipts and open the cash drawer. Printing
// is best-effort: nothing is ever raised to the caller; the answer is true when the bytes were
// handed to the printer and false otherwise, each reason logged under "tavik.printing".
// Jobs to one printer are sent one after another.
class PrinterService {
  public:
    // Real transports (TCP with the clock's time-outs, CUPS).
    explicit PrinterService(std::shared_ptr<Clock> clock);
    explicit PrinterService(PrinterTransportFactory transports);

    // A null or non-object payload is "no payload".
    QCoro::Task<bool> printTicket(Json payload);
    // The map is the printer settings themselves; only the drawer pulse is sent.
    QCoro::Task<bool> openDrawer(Json printerConfig);

  private:
    QCoro::Task<bool> send(PrinterTarget target, QByteArray bytes, QString operation);

    PrinterTransportFactory transports_;
    PrinterJobQueue queue_;
};

}  // namespace tavik
