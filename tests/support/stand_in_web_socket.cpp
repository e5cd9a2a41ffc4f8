#include "stand_in_web_socket.h"

#include "async_test.h"

#include <QJsonDocument>
#include <QWebSocket>

namespace tavik::test {

namespace {

QJsonObject jsonObjectOf(const QString& text) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    return error.error == QJsonParseError::NoError ? document.object() : QJsonObject();
}

}  // namespace

StandInWebSocket::StandInWebSocket(QWebSocket* socket, RecordedRequest upgrade, quint16 port, bool autoPong,
                                   QObject* parent)
    : QObject(parent),
      socket_(socket),
      upgrade_(std::move(upgrade)),
      url_(QStringLiteral("ws://127.0.0.1:%1").arg(port) + QString::fromUtf8(upgrade_.target)),
      autoPong_(autoPong) {
    socket_->setParent(this);
    connect(socket_, &QWebSocket::textMessageReceived, this, [this](const QString& text) { receive(text); });
    connect(socket_, &QWebSocket::binaryMessageReceived, this,
            [this](const QByteArray& data) { binaryMessages_.append(data); });
    connect(socket_, &QWebSocket::disconnected, this, [this] {
        open_ = false;
        if (!closedByServer_) {
            closeCode_ = socket_->closeCode();
            closeReason_ = socket_->closeReason();
        }
    });
}

StandInWebSocket::~StandInWebSocket() = default;

QList<QJsonObject> StandInWebSocket::jsonMessages() const {
    QList<QJsonObject> frames;
    for (const QString& text : messages_) {
        if (const QJsonObject frame = jsonObjectOf(text); !frame.isEmpty()) {
            frames.append(frame);
        }
    }
    return frames;
}

QStringList StandInWebSocket::events() const {
    QStringList names;
    for (const QJsonObject& frame : jsonMessages()) {
        names.append(frame.value(QStringLiteral("event")).toString());
    }
    return names;
}

bool StandInWebSocket::isOpen() const {
    return open_;
}

void StandInWebSocket::send(const QString& text) {
    socket_->sendTextMessage(text);
}

void StandInWebSocket::send(const QJsonObject& frame) {
    send(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
}

void StandInWebSocket::close(int code, const QString& reason) {
    if (!open_ || closedByServer_) {
        return;
    }
    closedByServer_ = true;
    closeCode_ = code;
    closeReason_ = reason;
    socket_->close(QWebSocketProtocol::CloseCode(code), reason);
}

void StandInWebSocket::abort() {
    if (!open_ || closedByServer_) {
        return;
    }
    closedByServer_ = true;
    closeCode_ = QWebSocketProtocol::CloseCodeAbnormalDisconnection;
    socket_->abort();
}

bool StandInWebSocket::waitForMessages(int total, std::chrono::milliseconds timeout) {
    return waitUntil([&] { return messages_.size() >= total; }, timeout);
}

bool StandInWebSocket::waitForClosed(std::chrono::milliseconds timeout) {
    return waitUntil([&] { return !open_; }, timeout);
}

void StandInWebSocket::receive(const QString& text) {
    messages_.append(text);
    if (autoPong_ && jsonObjectOf(text).value(QStringLiteral("event")).toString() == u"ping") {
        send(QJsonObject{{QStringLiteral("event"), QStringLiteral("pong")}});
    }
}

}  // namespace tavik::test
