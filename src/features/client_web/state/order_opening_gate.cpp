/*
 * A first-come, first-served asynchronous lock: enter() suspends while the gate is taken, and
 * dropping the last copy of the returned pass lets the next waiter in.
 */
#include "features/client_web/state/order_opening_gate.h"

#include <QTimer>

namespace tavik::client_web {

QCoro::Task<OrderOpeningGate::Pass> OrderOpeningGate::enter() {
    // Keeps the gate alive while this coroutine is suspended.
    auto self = shared_from_this();
    if (busy_) {
        OneShot<bool> turn;
        waiting_.push_back(turn);
        co_await turn;
    }
    busy_ = true;
    co_return self->makePass();
}

OrderOpeningGate::Pass OrderOpeningGate::makePass() {
    std::weak_ptr<OrderOpeningGate> gate = weak_from_this();
    // The pass points to nothing; only its deleter matters, and shared_ptr runs it even for a null
    // pointer. The weak reference lets a pass outlive the gate harmlessly.
    return Pass(nullptr, [gate](void*) {
        if (auto g = gate.lock()) {
            g->leave();
        }
    });
}

void OrderOpeningGate::leave() {
    busy_ = false;
    if (waiting_.empty()) {
        return;
    }
    // The gate is handed on from the event loop, never from inside the leaving coroutine.
    busy_ = true;
    // busy_ is already true again here, so a caller arriving before the timer fires joins the
    // queue instead of overtaking this waiter.
    OneShot<bool> next = waiting_.front();
    waiting_.pop_front();
    QTimer::singleShot(0, [next] { next.resolve(true); });
}

const Provider<std::shared_ptr<OrderOpeningGate>> orderOpeningGateProvider{
    "orderOpeningGateProvider", [](Ref&) { return std::make_shared<OrderOpeningGate>(); }};

}  // namespace tavik::client_web
