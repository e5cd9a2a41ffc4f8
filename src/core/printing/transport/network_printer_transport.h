#pragma once

#include "core/printing/transport/printer_transport.h"

#include <chrono>

namespace tavik {

class Clock;

// Raw TCP to a network receipt printer (port 9100 by default). Nothing is read from the printer.
class NetworkPrinterTransport final : public PrinterTransport {
  public:
    static constexpr std::chrono::seconds kConnectTimeout{6};
    // Writing fails when the printer takes no byte for this long (paper out, cover open...).
    static constexpr std::chrono::seconds kWriteTimeout{10};
    // Waiting for the printer to acknowledge the close; the bytes are already handed over.
    static constexpr std::chrono::seconds kCloseTimeout{2};

    NetworkPrinterTransport(QString ip, int port, Clock& clock);

    const QString& ip() const { return ip_; }
    int port() const { return port_; }

    // Connects within 6 seconds, writes every byte, then closes and releases the socket whatever
    // happened. A port outside 1-65535 is refused before anything is opened.
    QCoro::Task<> send(QByteArray bytes) override;
    QString printerKey() const override;

  private:
    QString ip_;
    int port_;
    Clock& clock_;
};

}  // namespace tavik
