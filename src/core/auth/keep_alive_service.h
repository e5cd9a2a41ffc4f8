#pragma once

// Refreshes the access token shortly before it expires, for as long as a personal or operator
// session runs: 75 s before the expiry, never sooner than 15 s nor later than 840 s, every 720 s
// when the expiry is unknown. A failed refresh does not stop the cycle.

#include "platform/time/clock.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace tavik {

class KeepAliveService {
  public:
    using ExpirySource = std::function<std::optional<QDateTime>()>;
    using Refresh = std::function<QCoro::Task<bool>()>;

    static constexpr std::chrono::seconds kUnknownExpiryDelay{720};
    static constexpr std::chrono::seconds kLead{75};
    static constexpr std::chrono::seconds kMinDelay{15};
    static constexpr std::chrono::seconds kMaxDelay{840};

    KeepAliveService(std::shared_ptr<Clock> clock, ExpirySource expirySource, Refresh refresh);
    ~KeepAliveService();
    KeepAliveService(const KeepAliveService&) = delete;
    KeepAliveService& operator=(const KeepAliveService&) = delete;

    // Starts a new cycle (a running one is replaced: its pending wait does nothing).
    void start();
    void stop();
    bool isRunning() const;
    // The wait before the next refresh, from the current expiry.
    std::chrono::milliseconds nextDelay() const;

  private:
    struct State;
    static void schedule(const std::shared_ptr<State>& state, std::uint64_t generation);
    static QCoro::Task<> tick(std::shared_ptr<State> state, std::uint64_t generation);

    std::shared_ptr<State> state_;
};

}  // namespace tavik
