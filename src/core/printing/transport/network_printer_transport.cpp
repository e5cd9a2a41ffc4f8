#include "core/printing/transport/network_printer_transport.h"

#include "platform/async/one_shot.h"
#include "platform/time/clock.h"

#include <QTcpSocket>

#include <functional>

namespace tavik {

namespace {

enum class SocketEvent { Done, Failed, TimedOut };

// The socket of one send: disconnected from everything and released on every path. It may be
// deleted only once the event loop has left its signal handlers.
struct SocketGuard {
    QTcpSocket* socket = new QTcpSocket();
    ~SocketGuard() {
        socket->disconnect();
        socket->abort();
        socket->deleteLater();
    }
};

// Waits until `done` is emitted and `finished` says so, the socket fails, or nothing has moved
// for `idle` (each `progress` emission restarts the countdown).
template <typename DoneSignal, typename ProgressSignal>
QCoro::Task<SocketEvent> waitFor(QTcpSocket* socket, Clock& clock, std::chrono::milliseconds idle,
                                 DoneSignal done, std::function<bool()> finished, ProgressSignal progress) {
    const OneShot<SocketEvent> event;
    const std::unique_ptr<Timer> timer =
        clock.createTimer(TimerMode::SingleShot, idle, [event] { event.resolve(SocketEvent::TimedOut); });
    QList<QMetaObject::Connection> connections;
    connections << QObject::connect(socket, done, [event, finished] {
        if (finished()) {
            event.resolve(SocketEvent::Done);
        }
    });
    connections << QObject::connect(socket, &QAbstractSocket::errorOccurred,
                                    [event] { event.resolve(SocketEvent::Failed); });
    if (progress != nullptr) {
        connections << QObject::connect(socket, progress, [&timer] { timer->start(); });
    }
    timer->start();
    if (finished()) {
        event.resolve(SocketEvent::Done);
    }
    const SocketEvent result = co_await event;
    timer->stop();
    for (const auto& c : connections) {
        QObject::disconnect(c);
    }
    co_return result;
}

}  // namespace

NetworkPrinterTransport::NetworkPrinterTransport(QString ip, int port, Clock& clock)
    : ip_(std::move(ip)), port_(port), clock_(clock) {}

QString NetworkPrinterTransport::printerKey() const {
    return QStringLiteral("tcp:") + ip_ + u':' + QString::number(port_);
}

QCoro::Task<> NetworkPrinterTransport::send(QByteArray bytes) {
    if (port_ < 1 || port_ > 65535) {
        throw PrinterTransportException(
            QStringLiteral("Port d'imprimante invalide : %1 (attendu de 1 à 65535).").arg(port_));
    }
    SocketGuard guard;
    QTcpSocket* socket = guard.socket;

    using ProgressNone = void (QAbstractSocket::*)();
    const auto connected = [socket] { return socket->state() == QAbstractSocket::ConnectedState; };
    // Started before connectToHost, which may fail at once (a malformed address).
    auto connecting = waitFor(socket, clock_, kConnectTimeout, &QAbstractSocket::connected, connected,
                              ProgressNone{nullptr});
    socket->connectToHost(ip_, static_cast<quint16>(port_));
    const SocketEvent opened = co_await std::move(connecting);
    if (opened == SocketEvent::TimedOut) {
        throw PrinterTransportException(
            QStringLiteral("Délai de connexion dépassé (%1 s) vers %2:%3")
                .arg(QString::number(kConnectTimeout.count()), ip_, QString::number(port_)));
    }
    if (opened == SocketEvent::Failed) {
        throw PrinterTransportException(socket->errorString());
    }

    socket->write(bytes);
    const auto written = [socket] { return socket->bytesToWrite() == 0; };
    QCoro::Task<SocketEvent> writing = waitFor(socket, clock_, kWriteTimeout, &QAbstractSocket::bytesWritten,
                                               written, &QAbstractSocket::bytesWritten);
    const SocketEvent sent = co_await std::move(writing);
    if (sent == SocketEvent::TimedOut) {
        throw PrinterTransportException(
            QStringLiteral("Délai d'écriture dépassé (%1 s) vers %2:%3")
                .arg(QString::number(kWriteTimeout.count()), ip_, QString::number(port_)));
    }
    if (sent == SocketEvent::Failed) {
        throw PrinterTransportException(socket->errorString());
    }
    socket->flush();

    // A clean close: anything the printer sent is read first, so the close is not a reset.
    socket->readAll();
    socket->disconnectFromHost();
    const auto closed = [socket] { return socket->state() == QAbstractSocket::UnconnectedState; };
    QCoro::Task<SocketEvent> closing =
        waitFor(socket, clock_, kCloseTimeout, &QAbstractSocket::disconnected, closed, ProgressNone{nullptr});
    co_await std::move(closing);
}

}  // namespace tavik
