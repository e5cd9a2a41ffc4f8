#pragma once

// Keeps an operator's session on a shared terminal in step with the server: records local
// activity (pointer, keys, and the events of screens watched without being touched), reports it
// at a moderate pace ("/auth/device/touch-session" from a 120 s heartbeat check, never sooner than
// the larger of a third of the session's idle lifetime and 120 s, and only when there was
// activity since the last report), and locks the terminal when the session's expiry passes (a
// one-shot timer at the expiry and a 60 s safety check), never while offline: an expired session
// then waits in 20 s steps and locks once the network is back.
//
//   scope.read(sessionLivenessControllerProvider)->bumpActivity();

#include "core/auth/auth_state.h"
#include "core/models/device_operator_session.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace tavik {

class Clock;

class SessionLivenessController {
  public:
    static constexpr std::chrono::seconds kSafetyPeriod{60};
    static constexpr std::chrono::seconds kHeartbeatPeriod{120};
    static constexpr std::chrono::seconds kOfflineRetry{20};
    static constexpr std::chrono::seconds kBumpThrottle{5};
    static constexpr std::chrono::seconds kIdleFallbackInterval{600};

    struct Callbacks {
        std::function<AuthState()> readState;
        std::function<QCoro::Task<>()> lock;
        std::function<void(const DeviceOperatorSession&)> onTouched;
        std::function<QCoro::Task<std::optional<DeviceOperatorSession>>()> touch;
        std::function<bool()> isOffline;
    };

    SessionLivenessController(std::shared_ptr<Clock> clock, Callbacks callbacks);
    ~SessionLivenessController();
    SessionLivenessController(const SessionLivenessController&) = delete;
    SessionLivenessController& operator=(const SessionLivenessController&) = delete;

    // Records activity; cheap enough for every pointer move. Outside the operator state, nothing.
    void bumpActivity();
    void onAuthStateChanged(const AuthState& state);
    // Final: afterwards no tick, signal or state change has any effect.
    void dispose();

    // For tests and diagnostics.
    bool isWatching() const;
    std::optional<QDateTime> lastLocalActivityAt() const;
    std::optional<QDateTime> lastBeatAt() const;
    // A report to the server is waiting for its answer.
    bool isReporting() const;

  private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

// Built at start with the notifier's lock, touched-session and state, the touch-session call and
// the offline flag, each read at the moment it is used; follows the authentication state.
extern const Provider<std::shared_ptr<SessionLivenessController>> sessionLivenessControllerProvider;

}  // namespace tavik
