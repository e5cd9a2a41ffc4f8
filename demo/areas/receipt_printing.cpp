/*
 * Checks a print payload, then sends the receipt over a TCP connection that carries on after the
 * call returns. The socket's signals drive the rest, so a running event loop is needed, and each
 * outcome ends by deleting the socket along with its timer.
 */
#include "areas/receipt_printing.h"

#include "core/printing/escpos/ticket_escpos.h"
#include "core/printing/printer_target.h"
#include "core/utils/json.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QTimer>

namespace tavik::demo {

namespace {

constexpr int kPrinterTimeoutMs = 6000;

}  // namespace

void printOnNetworkPrinter(DemoBackend& backend, const QJsonObject& payload) {
    const Json parsed = Json::parse(QJsonDocument(payload).toJson(QJsonDocument::Compact));
    const JsonView view = parsed.view();
    const PrinterTarget target = PrinterTarget::fromConfigMap(view["printer_config"]);
    // A missing address or a host name such as "localhost" gives a null address, which fails the
    // loopback test below.
    const QHostAddress host(target.ip.value_or(QString()));
    if (!view["ticket"].isObject() || target.mode != PrinterConnectionMode::network || !host.isLoopback() ||
        target.port < 1 || target.port > 65535) {
        qWarning("tavik-demo: the receipt is not printed (no network printer on 127.0.0.1)");
        return;
    }
    // Owned by the backend, so a pending print ends with it.
    auto* socket = new QTcpSocket(&backend);
    auto* deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    // The timer is not stopped on connection: it limits the whole exchange, not just the
    // connecting.
    QObject::connect(deadline, &QTimer::timeout, socket, [socket] {
        qWarning("tavik-demo: the receipt printer did not answer");
        socket->abort();
        socket->deleteLater();
    });
    // The bytes are built now, while the parsed payload the views read from still exists; the
    // lambda keeps only the result.
    QObject::connect(socket, &QTcpSocket::connected, socket,
                     [socket, bytes = buildTicketEscpos(view["facture_view"], view["options"], view["ticket"],
                                                        target.charsPerLine())] {
                         socket->write(bytes);
                         // Closes once the pending bytes are written.
                         socket->disconnectFromHost();
                     });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket] { socket->deleteLater(); });
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket,
                     [socket](QAbstractSocket::SocketError error) {
                         // A close by the printer is followed by disconnected, which deletes the
                         // socket; a refused connection never gets there, so it is deleted here.
                         if (error != QAbstractSocket::RemoteHostClosedError) {
                             qWarning("tavik-demo: the receipt printer cannot be reached: %s",
                                      qPrintable(socket->errorString()));
                             socket->deleteLater();
                         }
                     });
    deadline->start(kPrinterTimeoutMs);
    socket->connectToHost(host, quint16(target.port));
}

}  // namespace tavik::demo
