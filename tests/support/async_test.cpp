#include "async_test.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace tavik::test {

namespace {

constexpr std::chrono::milliseconds kQuickPoll{1};
constexpr std::chrono::milliseconds kQuickPollFor{20};
constexpr std::chrono::milliseconds kSlowPoll{4};

// How much longer than written every wait may last: a sanitised build runs several times slower,
// and its tests set TAVIK_TEST_WAIT_SCALE rather than each wait being lengthened for it.
double waitScale() {
    static const double scale = [] {
        bool ok = false;
        const double read = qEnvironmentVariable("TAVIK_TEST_WAIT_SCALE").toDouble(&ok);
        return ok && read >= 1.0 ? read : 1.0;
    }();
    return scale;
}

}  // namespace

std::chrono::milliseconds scaledWait(std::chrono::milliseconds timeout) {
    return std::chrono::milliseconds(
        static_cast<std::chrono::milliseconds::rep>(timeout.count() * waitScale()));
}

namespace awaiting {

void awaitOutcome(QCoro::Task<void> runner, const bool& done, const std::exception_ptr& error,
                  std::chrono::milliseconds timeout) {
    (void)runner;  // the coroutine that fills the outcome, kept until the wait ends
    if (!waitUntil([&] { return done; }, timeout)) {
        ADD_FAILURE() << "the task did not finish within " << timeout.count() << " ms";
        throw TaskTimedOut("task timed out after " + std::to_string(timeout.count()) + " ms");
    }
    if (error) {
        std::rethrow_exception(error);
    }
}

}  // namespace awaiting

bool waitUntil(Condition predicate, std::chrono::milliseconds timeout) {
    if (predicate()) {
        return true;
    }
    const QDeadlineTimer deadline(scaledWait(timeout));
    bool satisfied = false;
    QEventLoop loop;
    // A short poll sees the change on the event that made it, without hooking every object. What
    // has not come within a few milliseconds waits for a reply or an animation: polled less often,
    // the predicate (a walk of the window's widgets, often) no longer takes the cores that the
    // other test programs run on.
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    poll.setInterval(kQuickPoll);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (predicate()) {
            satisfied = true;
            loop.quit();
        } else if (deadline.hasExpired()) {
            loop.quit();
        } else if (poll.intervalAsDuration() == kQuickPoll && waited.elapsed() > kQuickPollFor.count()) {
            poll.setInterval(kSlowPoll);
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
