#pragma once

// QtCore-only: notifiers and services of every layer show toasts through it.

#include "core/toast/toast_queue.h"
#include "platform/state/notifier.h"
#include "platform/time/clock_provider.h"

#include <memory>

namespace tavik {

// The application's one toast queue in the provider container. Its state is the list of visible
// toasts (oldest first, at most three); the overlay watches it. Timers run on the container's clock.
//
//   ref.notifier(toastNotifierProvider).show(ToastConfig::error(u"Modification refusée"_s, message));
class ToastNotifier : public Notifier<QList<ToastConfig>> {
  public:
    QList<ToastConfig> build(Ref& ref) override {
        queue_.reset();
        clock_ = ref.read(clockProvider);
        queue_ = std::make_unique<ToastQueue>(
            *clock_, [this](const QList<ToastConfig>& visible) { setState(visible); });
        return {};
    }

    // Shows the toast, or queues it while three are visible. Never throws.
    void show(const ToastConfig& toast) {
        if (queue_) {
            queue_->show(toast);
        }
    }
    // Removes the toast of that id, visible or waiting. Never throws.
    void dismiss(const QString& id) {
        if (queue_) {
            queue_->dismiss(id);
        }
    }
    // The toasts waiting for a place.
    QList<ToastConfig> waiting() const { return queue_ ? queue_->waiting() : QList<ToastConfig>{}; }

  private:
    std::shared_ptr<Clock> clock_;  // declared first: the queue and its timers go before it
    std::unique_ptr<ToastQueue> queue_;
};

// Kept for the whole run.
extern const NotifierProvider<ToastNotifier> toastNotifierProvider;

}  // namespace tavik
