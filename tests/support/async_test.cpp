#include "async_test.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace tavik::test {

bool waitUntil(const std::function<bool()>& predicate, std::chrono::milliseconds timeout) {
    if (predicate()) {
        return true;
    }
    const QDeadlineTimer deadline(timeout);
    bool satisfied = false;
    QEventLoop loop;
    // A short poll sees the change on the event that made it, without hooking every object.
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    poll.setInterval(std::chrono::milliseconds(1));
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (predicate()) {
            satisfied = true;
            loop.quit();
        } else if (deadline.hasExpired()) {
            loop.quit();
        }
    });
    poll.start();
    loop.exec();
    return satisfied || predicate();
}

void runEventsFor(std::chrono::milliseconds duration) {
    QEventLoop loop;
    QTimer::singleShot(duration, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void flushEvents() {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace tavik::test
