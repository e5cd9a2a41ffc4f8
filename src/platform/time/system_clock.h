#pragma once

#include "platform/time/clock.h"

namespace tavik {

// The real clock: QDateTime for instants, std::chrono::steady_clock for the monotonic reading
// and Qt's event-loop timers.
class SystemClock final : public Clock {
  public:
    QDateTime now() const override;
    std::chrono::milliseconds monotonic() const override;

  protected:
    std::unique_ptr<Timer> makeTimer(TimerMode mode, std::chrono::milliseconds interval) override;
};

}  // namespace tavik
