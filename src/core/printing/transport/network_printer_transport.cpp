#include "core/printing/transport/network_printer_transport.h"

#include "platform/async/one_shot.h"
#include "platform/net/tcp_engine.h"
#include "platform/time/clock.h"

#include <functional>

namespace tavik {

namespace {

enum class SocketEvent { Done, Failed, TimedOut };

// The socket of one send: its handlers dropped and the socket released on every path. It is
// deleted once the event loop has left its handlers.
struct SocketGuard {
    TcpSocket* socket;
    ~SocketGuard() {
        socket->setHandlers({});
        socket->abort();
        socket->release();
    }
};

// What a wait is for: the connection, every byte written (each one written restarting the
// countdown), the close.
enum class SocketWait { connected, written, disconnected };

// Waits until the awaited event comes and `finished` says so, the socket fails, or nothing has
// moved for `idle`.
QCoro::Task<SocketEvent> waitFor(TcpSocket* socket, Clock& clock, std::chrono::milliseconds idle,
                                 SocketWait awaited, std::function<bool()> finished) {
    const OneShot<SocketEvent> event;
    const std::unique_ptr<Timer> timer =
        clock.createTimer(TimerMode::SingleShot, idle, [event] { event.resolve(SocketEvent::TimedOut); });
    const auto check = [event, finished] {
        if (finished()) {
            event.resolve(SocketEvent::Done);
        }
    };
    TcpSocket::Handlers handlers;
    handlers.failed = [event] { event.resolve(SocketEvent::Failed); };
    switch (awaited) {
        case SocketWait::connected:
            handlers.connected = check;
            break;
        case SocketWait::written:
            // Restarted before the check, which may end the wait (and this timer) at once.
            handlers.bytesWritten = [check, countdown = timer.get()](qint64) {
                countdown->start();
                check();
            };
            break;
        case SocketWait::disconnected:
            handlers.disconnected = check;
            break;
    }
    socket->setHandlers(std::move(handlers));
    timer->start();
    if (finished()) {
        event.resolve(SocketEvent::Done);
    }
    const SocketEvent result = co_await event;
    timer->stop();
    socket->setHandlers({});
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
    QString unavailable;
    TcpEngine* engine = tcpEngine(&unavailable);
    if (!engine) {
        throw PrinterTransportException(unavailable);
    }
    const SocketGuard guard{engine->createSocket(nullptr)};
    TcpSocket* socket = guard.socket;

    const auto connected = [socket] { return socket->state() == TcpSocket::State::connected; };
    // Started before connectToHost, which may fail at once (a malformed address).
    auto connecting = waitFor(socket, clock_, kConnectTimeout, SocketWait::connected, connected);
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
    QCoro::Task<SocketEvent> writing = waitFor(socket, clock_, kWriteTimeout, SocketWait::written, written);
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
    const auto closed = [socket] { return socket->state() == TcpSocket::State::unconnected; };
    QCoro::Task<SocketEvent> closing =
        waitFor(socket, clock_, kCloseTimeout, SocketWait::disconnected, closed);
    co_await std::move(closing);
}

}  // namespace tavik
