#pragma once

#include "core/printing/transport/printer_transport.h"

#include <QList>

namespace tavik {

// A raw job on a printer installed in the operating system (CUPS): the bytes reach the printer
// unchanged, whatever its driver would do with a document.
class DesktopLocalTransport final : public PrinterTransport {
  public:
    explicit DesktopLocalTransport(QString printerName);

    const QString& printerName() const { return printerName_; }

    QCoro::Task<> send(QByteArray bytes) override;
    QString printerKey() const override;

    // The installed printers, in the printing system's order. Fails when it cannot be asked.
    static QCoro::Task<QList<PrinterRef>> discover();

  private:
    QString printerName_;
};

}  // namespace tavik
