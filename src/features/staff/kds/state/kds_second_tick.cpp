/*
 * Calls every listener from one repeating timer, which starts with the first listener and stops
 * once the last owner is destroyed. An owner may listen several times; its destruction removes all
 * its entries.
 */
#include "features/staff/kds/state/kds_second_tick.h"

#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"

namespace tavik::kds {

KdsSecondTick::KdsSecondTick(std::shared_ptr<Clock> clock) : clock_(std::move(clock)) {
    timer_ = clock_->createTimer(this, TimerMode::Repeating, std::chrono::seconds(1), [this] { fire(); });
}

KdsSecondTick::~KdsSecondTick() = default;

bool KdsSecondTick::running() const {
    return timer_->isActive();
}

void KdsSecondTick::listen(QObject* owner, std::function<void()> onTick) {
    listeners_.push_back(Listener{owner, std::move(onTick)});
    connect(owner, &QObject::destroyed, this, [this, owner] { forget(owner); });
    if (!timer_->isActive()) {
        timer_->start();
    }
}

void KdsSecondTick::forget(QObject* owner) {
    // QObject clears its QPointers before it emits destroyed, so the owner's entries are found by
    // their null pointer; comparing addresses alone would leave them behind.
    std::erase_if(listeners_, [owner](const Listener& l) { return !l.owner || l.owner.data() == owner; });
    if (listeners_.empty()) {
        timer_->stop();
    }
}

void KdsSecondTick::fire() {
    // A listener may go while others are called.
    const std::vector<Listener> current = listeners_;
    for (const Listener& l : current) {
        // The copy still holds entries whose owner an earlier callback destroyed; their pointer is
        // null by now.
        if (l.owner) {
            l.onTick();
        }
    }
}

const Provider<std::shared_ptr<KdsSecondTick>> kdsSecondTickProvider{
    "kdsSecondTickProvider",
    [](Ref& ref) { return std::make_shared<KdsSecondTick>(ref.watch(clockProvider)); }};

}  // namespace tavik::kds
