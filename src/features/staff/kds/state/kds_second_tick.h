#pragma once

// One shared one-second tick for every cooking timer on screen: a single periodic timer that runs
// only while some timer listens, instead of one timer per line.

#include "platform/state/provider.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace tavik {
class Clock;
class Timer;
}  // namespace tavik

namespace tavik::kds {

class KdsSecondTick : public QObject {
  public:
    explicit KdsSecondTick(std::shared_ptr<Clock> clock);
    ~KdsSecondTick() override;

    // Calls `onTick` every second until `owner` is destroyed.
    void listen(QObject* owner, std::function<void()> onTick);
    int listeners() const { return int(listeners_.size()); }
    bool running() const;

  private:
    struct Listener {
        QPointer<QObject> owner;
        std::function<void()> onTick;
    };
    void fire();
    void forget(QObject* owner);

    std::shared_ptr<Clock> clock_;
    Timer* timer_ = nullptr;
    std::vector<Listener> listeners_;
};

extern const Provider<std::shared_ptr<KdsSecondTick>> kdsSecondTickProvider;

}  // namespace tavik::kds
