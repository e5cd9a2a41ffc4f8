#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace tavik {

class Clock;
class Timer;

// Delayed actions filed under a name: running one under a name already waiting restarts its
// delay with the new action, cancel drops it. The timers come from the clock, so tests move time
// forward; everything pending is dropped with the debouncer (a sheet's debounces end with it).
class KeyedDebouncer : public QObject {
    Q_OBJECT
  public:
    explicit KeyedDebouncer(std::shared_ptr<Clock> clock, QObject* parent = nullptr);
    ~KeyedDebouncer() override;

    void debounce(const QString& tag, std::chrono::milliseconds delay, std::function<void()> action);
    void cancel(const QString& tag);
    void cancelAll();
    bool isPending(const QString& tag) const;

  private:
    std::shared_ptr<Clock> clock_;
    QHash<QString, Timer*> timers_;
};

}  // namespace tavik
