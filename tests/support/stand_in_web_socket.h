#pragma once

#include "stand_in_backend.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>

class QWebSocket;

namespace tavik::test {

// The server end of one WebSocket accepted by the stand-in back-end: what the client asked
// for, what it sent, and the means to push frames to it or close it.
class StandInWebSocket : public QObject {
  public:
    StandInWebSocket(QWebSocket* socket, RecordedRequest upgrade, quint16 port, bool autoPong,
                     QObject* parent = nullptr);
    ~StandInWebSocket() override;

    // ws://127.0.0.1:<port>/api/ws/?token=... as the client asked for it.
    const QUrl& url() const { return url_; }
    const RecordedRequest& upgradeRequest() const { return upgrade_; }
    QString path() const { return upgrade_.path; }
    QString apiPath() const { return upgrade_.apiPath; }
    QString queryItem(const QString& key) const { return upgrade_.queryItem(key); }
    QByteArray header(QByteArrayView name) const { return upgrade_.header(name); }

    // Text frames from the client, in order (pings included).
    const QStringList& messages() const { return messages_; }
    // The text frames that are JSON objects.
    QList<QJsonObject> jsonMessages() const;
    // The "event" field of every JSON frame, in order.
    QStringList events() const;
    const QList<QByteArray>& binaryMessages() const { return binaryMessages_; }

    bool isOpen() const;
    void send(const QString& text);
    void send(const QJsonObject& frame);
    // Closes with a closing handshake, e.g. close(4006, "revoked") or close(1008).
    void close(int code, const QString& reason = {});
    // Drops the TCP connection without a closing handshake.
    void abort();
    void setAutoPong(bool enabled) { autoPong_ = enabled; }

    // After the socket closed: the code and reason of the closing handshake (ours or the
    // client's); 1006 when the connection ended without one.
    int closeCode() const { return closeCode_; }
    QString closeReason() const { return closeReason_; }
    bool closedByServer() const { return closedByServer_; }

    [[nodiscard]] bool waitForMessages(int total,
                                       std::chrono::milliseconds timeout = std::chrono::seconds(5));
    [[nodiscard]] bool waitForClosed(std::chrono::milliseconds timeout = std::chrono::seconds(5));

  private:
    void receive(const QString& text);

    QWebSocket* socket_;
    RecordedRequest upgrade_;
    QUrl url_;
    bool autoPong_;
    bool open_ = true;
    QStringList messages_;
    QList<QByteArray> binaryMessages_;
    int closeCode_ = 0;
    QString closeReason_;
    bool closedByServer_ = false;
};

}  // namespace tavik::test
