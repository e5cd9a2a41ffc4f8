#include "core/printing/transport/printer_transport.h"

namespace tavik {

PrinterTransportException::PrinterTransportException(QString message)
    : message_(std::move(message)), what_(toString().toStdString()) {}

QString PrinterTransportException::toString() const {
    return QStringLiteral("PrinterTransportException: ") + message_;
}

}  // namespace tavik
