#include "core/hosted_return/hosted_page_return_listener.h"

#include "platform/net/tcp_engine.h"
#include "platform/state/provider.h"

#include <QTimer>
#include <QUrl>
#include <QUuid>

namespace tavik {

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kMaxRequestBytes = 16 * 1024;

QByteArray answer(int status, const QByteArray& reason, const QString& html) {
    const QByteArray body = html.toUtf8();
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
           "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\nConnection: close\r\n"
           "Content-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

QString returnPage() {
    return u"<!doctype html><html lang=\"fr\"><head><meta charset=\"utf-8\"><title>Tavik</title></head>"
           "<body style=\"font-family:sans-serif;text-align:center;padding:48px\"><h1>C'est noté</h1>"
           "<p>Vous pouvez fermer cette page et revenir à l'application Tavik.</p></body></html>"_s;
}

}  // namespace

const Provider<std::shared_ptr<HostedPageReturnListener>> hostedPageReturnListenerProvider{
    "hostedPageReturnListenerProvider", [](Ref&) { return std::make_shared<HostedPageReturnListener>(); }};

HostedPageReturnListener::HostedPageReturnListener(QObject* parent)
    : QObject(parent), expiry_(new QTimer(this)) {
    expiry_->setSingleShot(true);
    expiry_->setInterval(kWaitMinutes * 60 * 1000);
    connect(expiry_, &QTimer::timeout, this, &HostedPageReturnListener::stop);
}

HostedPageReturnListener::~HostedPageReturnListener() = default;

QString HostedPageReturnListener::returnAddressFor(const QString& route) {
    stop();
    if (!server_) {
        TcpEngine* engine = tcpEngine();
        if (!engine) {
            return {};  // no network stack (its module could not be loaded, which is logged)
        }
        server_ = engine->createLoopbackServer(this);
        server_->setConnectionHandler([this](TcpSocket* socket) { accept(socket); });
    }
    if (!server_->listen()) {
        return {};
    }
    state_ = QUuid::createUuid().toString(QUuid::Id128);
    route_ = route;
    expiry_->start();
    return u"http://127.0.0.1:%1/%2%3"_s.arg(server_->port()).arg(state_, route);
}

void HostedPageReturnListener::setReturnHandler(std::function<void(const QString&)> handler) {
    handler_ = std::move(handler);
}

void HostedPageReturnListener::stop() {
    expiry_->stop();
    if (server_) {
        server_->close();
    }
    state_.clear();
    route_.clear();
}

bool HostedPageReturnListener::isListening() const {
    return server_ && server_->isListening();
}

void HostedPageReturnListener::accept(TcpSocket* socket) {
    TcpSocket::Handlers handlers;
    handlers.disconnected = [socket] { socket->release(); };
    handlers.readyRead = [this, socket] { read(socket); };
    socket->setHandlers(std::move(handlers));
}

void HostedPageReturnListener::read(TcpSocket* socket) {
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    if (request.size() > kMaxRequestBytes) {
        socket->write(answer(413, "Payload Too Large", {}));
        socket->disconnectFromHost();
        return;
    }
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n")) {
        return;
    }
    const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
    const QUrl target = line.size() == 3 && line[0] == "GET"
                            ? QUrl(u"http://127.0.0.1"_s + QString::fromLatin1(line[1]), QUrl::StrictMode)
                            : QUrl();
    const QString expected = state_.isEmpty() ? QString() : u"/"_s + state_ + route_;
    if (!target.isValid() || expected.isEmpty() || target.path() != expected) {
        socket->write(answer(404, "Not Found", {}));
        socket->disconnectFromHost();
        return;
    }
    socket->write(answer(200, "OK", returnPage()));
    socket->disconnectFromHost();
    const QString query = target.query(QUrl::FullyEncoded);
    const QString routeWithQuery = query.isEmpty() ? route_ : route_ + u'?' + query;
    stop();
    if (handler_) {
        handler_(routeWithQuery);
    }
}

}  // namespace tavik
