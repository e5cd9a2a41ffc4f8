#pragma once

// moc parses headers without coroutine support; it never needs this one.
#ifndef Q_MOC_RUN
#include <coroutine>
#endif

#include <QObject>
#include <QTimer>

namespace tavik {

// Awaited, resumes the coroutine at the next turn of the event loop, once what is already queued
// has been delivered:
//
//   co_await NextTurn{};
//
// Its timer lives in the coroutine's frame, so a coroutine destroyed while it waits is never
// resumed. The program's own rather than QCoro's timer awaiter, whose library the program would
// otherwise load at every start for this alone.
class NextTurn {
  public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [waiter] { waiter.resume(); });
        timer_.start(0);
    }
    void await_resume() const noexcept {}

  private:
    QTimer timer_;
};

}  // namespace tavik
