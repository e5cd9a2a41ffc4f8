#pragma once

// Lets one addition at a time join, open or create what a first addition needs (the order, the
// guest's customer record): a second quick tap waits, then reads what the first one stored.
//
//   auto entering = scope.read(orderOpeningGateProvider)->enter();
//   const OrderOpeningGate::Pass pass = co_await entering;   // the next one enters when it goes

#include "platform/async/one_shot.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <deque>
#include <memory>

namespace tavik::client_web {

class OrderOpeningGate : public std::enable_shared_from_this<OrderOpeningGate> {
  public:
    using Pass = std::shared_ptr<void>;

    QCoro::Task<Pass> enter();
    bool isBusy() const { return busy_; }

  private:
    Pass makePass();
    void leave();

    bool busy_ = false;
    std::deque<OneShot<bool>> waiting_;
};

extern const Provider<std::shared_ptr<OrderOpeningGate>> orderOpeningGateProvider;

}  // namespace tavik::client_web
