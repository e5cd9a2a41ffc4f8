#pragma once

#include <QObject>

#include <chrono>
#include <functional>

namespace tavik {

enum class TimerMode { SingleShot, Repeating };

// A timer made by a Clock. It is a QObject: created with an owner it is the owner's child, so it
// stops and disappears with the owner. It can be stopped and restarted any number of times.
// A single-shot timer is inactive when its callback runs, so the callback may restart it.
// An exception escaping the callback goes to the application's unhandled-exception handler.
class Timer : public QObject {
    Q_OBJECT

  public:
    using Callback = std::function<void()>;

    // (Re)starts the countdown from now with the current interval.
    void start();
    // Sets the interval, then (re)starts.
    void start(std::chrono::milliseconds interval);
    void stop();

    bool isActive() const { return active_; }
    TimerMode mode() const { return mode_; }
    std::chrono::milliseconds interval() const { return interval_; }
    // Takes effect at the next start (or, for a repeating timer, right away when it is active).
    void setInterval(std::chrono::milliseconds interval);
    // Time left before the next timeout; zero when inactive.
    std::chrono::milliseconds remaining() const;

    void setCallback(Callback callback) { callback_ = std::move(callback); }

  Q_SIGNALS:
    void timeout();

  protected:
    Timer(TimerMode mode, std::chrono::milliseconds interval);

    // Implemented by each clock: schedule the next timeout after `interval`, cancel it, and tell
    // how long is left.
    virtual void arm(std::chrono::milliseconds interval) = 0;
    virtual void disarm() = 0;
    virtual std::chrono::milliseconds timeLeft() const = 0;

    // Called by the implementation when the timeout is due: runs the callback and emits timeout().
    // The timer may be deleted by the callback; nothing touches it afterwards.
    void fire();

  private:
    TimerMode mode_;
    std::chrono::milliseconds interval_;
    bool active_ = false;
    Callback callback_;
};

}  // namespace tavik
