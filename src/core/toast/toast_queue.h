#pragma once

// Header-only and QtCore-only, like toast_config.h.

#include "core/toast/toast_config.h"
#include "platform/async/unhandled_exception.h"
#include "platform/time/clock.h"

#include <QList>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace tavik {

// The toasts on screen and those waiting: at most three visible, oldest first; the others wait in
// arrival order and come in one by one as visible ones go. A visible toast is dismissed by a timer
// of its duration, started when it becomes visible (time spent waiting does not count). Every
// change of the visible list is reported as a new list.
class ToastQueue {
  public:
    static constexpr int kMaxVisible = 3;
    using Listener = std::function<void(const QList<ToastConfig>& visible)>;

    ToastQueue(Clock& clock, Listener onVisibleChanged)
        : clock_(&clock), onVisibleChanged_(std::move(onVisibleChanged)) {}
    ~ToastQueue() { dispose(); }
    ToastQueue(const ToastQueue&) = delete;
    ToastQueue& operator=(const ToastQueue&) = delete;

    const QList<ToastConfig>& visible() const { return visible_; }
    const QList<ToastConfig>& waiting() const { return waiting_; }
    bool isAlive() const { return alive_; }

    // Shows the toast, or queues it while three are visible. Never throws.
    void show(const ToastConfig& toast) {
        try {
            if (!alive_) {
                return;
            }
            if (visible_.size() >= kMaxVisible) {
                waiting_.append(toast);
                return;
            }
            addToVisible(toast);
        } catch (...) {
            qCWarning(lcToast).noquote()
                << "ToastNotifier.show failed for variant=" + variantName(toast.variant) + " id=" + toast.id
                << describeException(std::current_exception());
        }
    }

    // Removes the toast of that id wherever it is and lets the next waiting one in. Never throws;
    // an unknown id does nothing.
    void dismiss(const QString& id) {
        try {
            // Deleting the timer stops it; a timer may be deleted from its own callback.
            timers_.erase(id);
            waiting_.removeIf([&](const ToastConfig& t) { return t.id == id; });
            const bool wasVisible = std::any_of(visible_.cbegin(), visible_.cend(),
                                                [&](const ToastConfig& t) { return t.id == id; });
            if (wasVisible) {
                QList<ToastConfig> next = visible_;
                next.removeIf([&](const ToastConfig& t) { return t.id == id; });
                publish(std::move(next));
                promoteNextFromQueue();
            }
        } catch (...) {
            qCWarning(lcToast).noquote()
                << "ToastNotifier.dismiss failed for id=" + id << describeException(std::current_exception());
        }
    }

    // Stops every timer and forgets the waiting toasts; nothing is shown or promoted afterwards.
    void dispose() {
        alive_ = false;
        timers_.clear();
        waiting_.clear();
    }

  private:
    void addToVisible(const ToastConfig& toast) {
        QList<ToastConfig> next = visible_;
        next.append(toast);
        publish(std::move(next));
        const QString id = toast.id;
        auto timer =
            clock_->createTimer(TimerMode::SingleShot, toast.duration, [this, id] { autoDismiss(id); });
        timer->start();
        timers_[id] = std::move(timer);
    }

    void autoDismiss(const QString& id) {
        if (alive_) {
            dismiss(id);
        }
    }

    void promoteNextFromQueue() {
        if (!waiting_.isEmpty() && alive_) {
            addToVisible(waiting_.takeFirst());
        }
    }

    void publish(QList<ToastConfig> next) {
        visible_ = std::move(next);
        if (onVisibleChanged_) {
            onVisibleChanged_(visible_);
        }
    }

    Clock* clock_;
    Listener onVisibleChanged_;
    QList<ToastConfig> visible_;
    QList<ToastConfig> waiting_;
    std::map<QString, std::unique_ptr<Timer>> timers_;
    bool alive_ = true;
};

}  // namespace tavik
