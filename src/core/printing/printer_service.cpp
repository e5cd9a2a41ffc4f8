/*
 * Builds the bytes a print payload asks for and sends them through the transport made for its
 * target. Both public operations end in send, which resolves a transport, queues under its printer
 * key and turns an exception of the queued job into a logged false. A payload that yields no bytes
 * stops before a transport is made.
 */
#include "core/printing/printer_service.h"

#include "core/printing/escpos/esc_pos.h"
#include "core/printing/escpos/ticket_escpos.h"
#include "core/printing/ticket_values.h"
#include "platform/async/logging.h"
#include "platform/async/unhandled_exception.h"

namespace tavik {

PreparedPrintJob preparePrintJob(JsonView payload) {
    const JsonView config = payload["printer_config"];
    const JsonView options = payload["options"];
    const JsonView ticket = payload["ticket"];
    // A config that is not an object is replaced by an empty view, which gives the default target,
    // so the drawer and paper settings used below have values.
    PreparedPrintJob job{PrinterTarget::fromConfigMap(config.isObject() ? config : JsonView()), {}};
    if (ticketFlag(options["open_drawer"])) {
        job.bytes.append(EscPos::drawerPulse(job.target.drawerM, job.target.drawerT1, job.target.drawerT2));
    }
    if (ticketFlag(options["do_print"])) {
        if (!ticket.isObject()) {
            qCWarning(lcPrinting).noquote()
                << QStringLiteral("PrinterService.printTicket: do_print=true mais ticket null");
        } else {
            // The receipt is laid out for the target's paper: a paper_width of 58 gives 32
            // characters per line, the default 80 gives 42.
            job.bytes.append(
                buildTicketEscpos(payload["facture_view"], options, ticket, job.target.charsPerLine()));
        }
    }
    return job;
}

// The closure keeps a share of the clock, so the clock lives as long as the factory that
// dereferences it.
PrinterService::PrinterService(std::shared_ptr<Clock> clock)
    : transports_([clock = std::move(clock)](const PrinterTarget& target) {
          return createTransport(target, *clock);
      }) {}

PrinterService::PrinterService(PrinterTransportFactory transports) : transports_(std::move(transports)) {}

QCoro::Task<bool> PrinterService::printTicket(Json payload) {
    if (!payload.isObject()) {
        qCWarning(lcPrinting).noquote()
            << QStringLiteral("PrinterService.printTicket: agentPayload null (best-effort)");
        co_return false;
    }
    PreparedPrintJob job = preparePrintJob(payload);
    if (job.bytes.isEmpty()) {
        qCInfo(lcPrinting).noquote() << QStringLiteral("PrinterService.printTicket: rien à envoyer (NOOP)");
        co_return false;
    }
    QCoro::Task<bool> sending = send(job.target, std::move(job.bytes), QStringLiteral("printTicket"));
    co_return co_await std::move(sending);
}

QCoro::Task<bool> PrinterService::openDrawer(Json printerConfig) {
    if (!printerConfig.isObject()) {
        qCWarning(lcPrinting).noquote()
            << QStringLiteral("PrinterService.openDrawer: agentPayload null (best-effort)");
        co_return false;
    }
    const PrinterTarget target = PrinterTarget::fromConfigMap(printerConfig);
    QCoro::Task<bool> sending =
        send(target, EscPos::drawerPulse(target.drawerM, target.drawerT1, target.drawerT2),
             QStringLiteral("openDrawer"));
    co_return co_await std::move(sending);
}

// Parameters are taken by value so that the coroutine frame owns them across its suspensions. The
// queued lambda refers to bytes and transport in this frame, which therefore has to last until the
// queue has finished with the job.
QCoro::Task<bool> PrinterService::send(PrinterTarget target, QByteArray bytes, QString operation) {
    // An empty factory counts as no transport; calling it would throw outside the try block.
    const std::unique_ptr<PrinterTransport> transport = transports_ ? transports_(target) : nullptr;
    if (!transport) {
        qCWarning(lcPrinting).noquote()
            << QStringLiteral("PrinterService.") + operation +
                   QStringLiteral(
                       ": aucun transport résolu (config incomplète ou plateforme non "
                       "supportée)");
        co_return false;
    }
    try {
        // Temporaries are kept out of co_await expressions: GCC 12 may destroy them twice when
        // the awaited task throws.
        QCoro::Task<> queued = queue_.run(transport->printerKey(), [&]() { return transport->send(bytes); });
        co_await std::move(queued);
        co_return true;
    } catch (...) {
        qCWarning(lcPrinting).noquote()
            << QStringLiteral("PrinterService.") + operation + QStringLiteral(": échec envoi (best-effort)")
            << describeException(std::current_exception());
        co_return false;
    }
}

}  // namespace tavik
