#pragma once

// The way back from a card-payment provider's hosted page opened in the system browser: the
// return address given to the server is a loopback address this listener answers while it
// waits, "http://127.0.0.1:<port>/<random state><route>", bound to 127.0.0.1 only, on a port the
// system chooses. When the browser comes back on that address with the right state, the listener
// answers a short French page, hands the route and the query ("payment_status", "hold_status") to
// its handler, and stops. A request with another state gets 404 and is otherwise ignored, so no
// other local program can forge a return. It also stops after 30 minutes or when asked.

#include "platform/state/provider.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QTimer;

namespace tavik {

class LoopbackServer;
class TcpSocket;

class HostedPageReturnListener : public QObject {
    Q_OBJECT
  public:
    static constexpr int kWaitMinutes = 30;

    explicit HostedPageReturnListener(QObject* parent = nullptr);
    ~HostedPageReturnListener() override;

    // Starts waiting for the return to `route` ("/client/...") with a new state, replacing any
    // earlier wait, and gives the address to send; empty when nothing can listen.
    QString returnAddressFor(const QString& route);
    // Called with the route followed by "?" and the query the browser brought back.
    void setReturnHandler(std::function<void(const QString& routeWithQuery)> handler);
    void stop();
    bool isListening() const;

  private:
    void accept(TcpSocket* socket);
    void read(TcpSocket* socket);

    // Made at the first wait: the start needs no network stack.
    LoopbackServer* server_ = nullptr;
    QTimer* expiry_;
    QString state_;
    QString route_;
    std::function<void(const QString&)> handler_;
};

// One listener for the application's life.
extern const Provider<std::shared_ptr<HostedPageReturnListener>> hostedPageReturnListenerProvider;

}  // namespace tavik
