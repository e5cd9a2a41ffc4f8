#pragma once

// Whether the server can be reached: true means offline. A bare GET of "/livez" (relative to the
// REST base address) 1 s after creation, then every 12 s, and 2 s after a reported network error;
// one failed probe is enough to go offline, one answered probe (2xx) to come back.
//
//   scope.listen(offlineStatusProvider, this, [this](bool offline) { banner_->setVisible(offline); });
//   scope.notifier(offlineStatusProvider).reportNetworkError();   // a request just found no network
//
// The probe carries no token, is never retried and never renews a session: it goes around the
// HTTP client's interceptors. Probes are numbered and an answer older than one already applied
// (or than a reported network error) is dropped, so a stale answer never wins.

#include "platform/state/notifier.h"

#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>

namespace tavik {

class HttpAccess;
class Timer;

class OfflineStatusController : public Notifier<bool> {
  public:
    static constexpr std::chrono::milliseconds kFirstProbe{1000};
    static constexpr std::chrono::milliseconds kPeriod{12000};
    static constexpr std::chrono::milliseconds kAfterError{2000};
    // A probe without an answer after this long counts as failed.
    static constexpr std::chrono::milliseconds kProbeTimeout{10000};

    // `restBaseUrl` gives the REST base address at each probe.
    explicit OfflineStatusController(std::function<QUrl(Ref&)> restBaseUrl);
    ~OfflineStatusController() override;

    bool build(Ref& ref) override;

    // A request has just failed for lack of network: offline at once, and a probe in 2 s.
    void reportNetworkError();

  private:
    void probe();
    void apply(quint64 sequence, bool offline);

    std::function<QUrl(Ref&)> restBaseUrl_;
    std::unique_ptr<HttpAccess> network_;
    std::unique_ptr<Timer> periodic_;
    std::unique_ptr<Timer> once_;
    std::unique_ptr<Timer> afterError_;
    quint64 issued_ = 0;
    quint64 applied_ = 0;
};

}  // namespace tavik
