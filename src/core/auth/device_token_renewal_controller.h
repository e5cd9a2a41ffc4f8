#pragma once

// Checks the shared terminal's own token every 300 s while a terminal is signed in (with or
// without an operator) and renews it once half of its lifetime has passed. The first check of a
// freshly signed-in terminal comes one period later; a terminal restored at start is checked at
// once by start-up.

#include "core/auth/auth_state.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>

namespace tavik {

class Clock;
class Timer;

class DeviceTokenRenewalController {
  public:
    static constexpr std::chrono::seconds kPeriod{300};
    using Check = std::function<QCoro::Task<bool>()>;

    DeviceTokenRenewalController(std::shared_ptr<Clock> clock, Check check);
    ~DeviceTokenRenewalController();
    DeviceTokenRenewalController(const DeviceTokenRenewalController&) = delete;
    DeviceTokenRenewalController& operator=(const DeviceTokenRenewalController&) = delete;

    // Runs the periodic check in the two terminal states only (a running timer is kept across
    // changes between them).
    void onAuthStateChanged(const AuthState& state);
    void dispose();
    bool isRunning() const;

  private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

// The controller, created at start (the root view watches it) and kept for the application's life.
extern const Provider<std::shared_ptr<DeviceTokenRenewalController>> deviceTokenRenewalControllerProvider;

}  // namespace tavik
