#pragma once

// The till's side of the customer display: each screen it should show is posted to the server
// ("/cfd/snapshot"), which relays it to the restaurant's displays. Bursts are coalesced per screen
// kind: one envelope waits per kind and leaves 250 ms after the last publication of that kind.
// After a "thanks", "bill" and "idle" wait until 8 s have passed so that the customer sees it.
//
//   CfdPublisher& cfd = *scope.read(cfdPublisherProvider);
//   cfd.publishPaying(QStringLiteral("ESPECES"), 23.4);
//
// Every operation returns at once; a failed post is logged by CfdApi and never retried.

#include "core/auth/auth_state.h"
#include "core/models/bill_overview.h"
#include "core/models/order_preview.h"
#include "core/utils/json.h"
#include "platform/state/provider.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace tavik {
class CfdApi;
class Clock;
class Timer;
}  // namespace tavik

namespace tavik::cfd {

class CfdPublisher {
  public:
    static constexpr std::chrono::milliseconds kDebounce{250};
    static constexpr std::chrono::milliseconds kThanksHold{8000};

    struct Deps {
        std::shared_ptr<Clock> clock;
        // The session at the moment an envelope is built.
        std::function<AuthState()> authState;
        // Read when an envelope leaves.
        std::function<std::shared_ptr<CfdApi>()> api;
    };

    explicit CfdPublisher(Deps deps);
    ~CfdPublisher();
    CfdPublisher(const CfdPublisher&) = delete;
    CfdPublisher& operator=(const CfdPublisher&) = delete;

    void publishCart(const OrderPreview& preview, const std::optional<QString>& tableLabel);
    void publishBill(const BillOverviewResp& bill, const std::optional<QString>& paiementType,
                     const QStringList& selectedLineIds, const std::optional<QString>& tableLabel,
                     double selectedTotal);
    void publishPaying(const QString& method, double amount);
    // Holds "bill" and "idle" back until 8 s from now.
    void publishThanks(double amount);
    void publishIdle();

    // Cancels every timer and forgets every waiting envelope: nothing leaves afterwards.
    void dispose();

    // How many envelopes wait (tests and diagnostics).
    int waitingCount() const { return int(pendingByScreen_.size()); }

  private:
    // The session is read now; the payload is written when the envelope leaves, from what was
    // published last.
    void schedule(const QString& screen, std::function<Json()> data,
                  const std::optional<QString>& tableLabel);
    void send(const QString& screen);

    Deps deps_;
    std::map<QString, std::unique_ptr<Timer>> timersByScreen_;
    QHash<QString, std::function<Json()>> pendingByScreen_;
    // On the clock's monotonic reading; set by publishThanks, never cleared.
    std::optional<std::chrono::milliseconds> holdUntil_;
    bool disposed_ = false;
};

// One publisher for the container's life; its disposal disposes it.
extern const Provider<std::shared_ptr<CfdPublisher>> cfdPublisherProvider;

}  // namespace tavik::cfd
