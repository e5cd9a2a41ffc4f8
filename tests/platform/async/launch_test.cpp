/*
 * Checks that a coroutine started with launch() hands whatever escapes it to the installed
 * exception handler, and that the callable behind it stays alive while the coroutine is suspended.
 * The fixture swaps in a handler that adds one "context: description" line per report to a list,
 * which the tests compare with what they expect. A OneShot gate holds a coroutine at its first
 * await until the test resolves it. Two tests outside the fixture cover the default handler's log
 * line and the names of the logging categories.
 */
#include "platform/async/launch.h"
#include "core/observability/log_capture.h"
#include "platform/async/logging.h"
#include "platform/async/one_shot.h"
#include "platform/async/unhandled_exception.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace tavik {
namespace {

// Installs a recording handler for the length of a test.
class LaunchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The handler writes into this fixture, so it must not outlast it: TearDown() puts the
        // previous one back.
        previous_ = setUnhandledExceptionHandler([this](std::exception_ptr error, const QString& context) {
            reports << context + u": " + describeException(error);
        });
    }
    void TearDown() override { setUnhandledExceptionHandler(previous_); }

    QStringList reports;

  private:
    UnhandledExceptionHandler previous_;
};

// The gate is taken by value: the coroutine keeps its own copy, and resolving the test's copy
// still resumes it.
QCoro::Task<int> failingAfter(OneShot<bool> gate) {
    co_await gate;
    throw std::runtime_error("server unreachable");
}

TEST_F(LaunchTest, EscapedExceptionsGoToTheHandler) {
    QObject owner;
    owner.setObjectName("cartPage");
    OneShot<bool> gate;

    launch(&owner, failingAfter(gate));
    // With no co_ keyword this lambda is an ordinary function: it throws from the call itself,
    // before any task exists, and that must be reported as well.
    launch(&owner, []() -> QCoro::Task<> { throw std::logic_error("before any await"); });
    launch(nullptr, []() -> QCoro::Task<> {
        throw 42;
        // Never reached, but its presence is what makes the lambda a coroutine, so the int is
        // thrown inside the task.
        co_return;
    });
    EXPECT_EQ(reports, (QStringList{"QObject(cartPage): before any await", "launch: unknown exception"}));

    // Resolving resumes the coroutine in place, so its report is there on the next line without
    // running an event loop.
    gate.resolve(true);
    EXPECT_EQ(reports.last(), "QObject(cartPage): server unreachable");
}

// Destroyed when the lambda holding it is destroyed.
struct Capture {
    Capture(bool* destroyedFlag, int v) : destroyed(destroyedFlag), value(v) {}
    ~Capture() { *destroyed = true; }
    bool* destroyed;
    int value;
};

TEST_F(LaunchTest, CallableLivesUntilItsCoroutineEndsAndTheOwnerIsNotTouched) {
    auto* owner = new QObject;
    OneShot<bool> gate;
    bool captureDestroyed = false;
    int seenValue = 0;
    bool sawOwnerGone = false;

    {
        auto capture = std::make_shared<Capture>(&captureDestroyed, 7);
        launch(owner, [owner, gate, capture, &seenValue, &sawOwnerGone]() -> QCoro::Task<> {
            // Built before the suspension, while the owner is still alive, so that it turns null
            // when the owner is deleted.
            QPointer<QObject> guard(owner);
            co_await gate;
            seenValue = capture->value;  // reads the lambda's capture after the suspension
            sawOwnerGone = guard.isNull();
            throw std::runtime_error("after the owner died");
        });
    }
    // The block's own pointer is gone by now, so only the lambda kept by launch() can still hold
    // the capture.
    EXPECT_FALSE(captureDestroyed);

    delete owner;
    gate.resolve(true);

    EXPECT_EQ(seenValue, 7);
    EXPECT_TRUE(sawOwnerGone);
    EXPECT_TRUE(captureDestroyed);
    // Reported with the name taken at launch: the dead owner is never read.
    EXPECT_EQ(reports, QStringList{"QObject: after the owner died"});
}

TEST_F(LaunchTest, HandlerThatThrowsDoesNotEscape) {
    setUnhandledExceptionHandler(
        [](std::exception_ptr, const QString&) { throw std::runtime_error("handler"); });
    launch(nullptr, []() -> QCoro::Task<> { throw std::runtime_error("task"); });
    SUCCEED();
}

TEST(LaunchDefaultHandlerTest, LogsUnderTheTavikLogger) {
    // An empty handler selects the default one, which logs.
    setUnhandledExceptionHandler({});
    const test::LogCapture log;
    QObject owner;
    launch(&owner, []() -> QCoro::Task<> { throw std::runtime_error("boom"); });

    EXPECT_EQ(log.lines(QtCriticalMsg), QStringList{"tavik | Unhandled exception in QObject : boom"});
}

TEST(LoggingTest, CategoriesCarryTheLoggerNames) {
    EXPECT_STREQ(lcTavik().categoryName(), "tavik");
    EXPECT_STREQ(lcPos().categoryName(), "tavik.pos");
    EXPECT_STREQ(lcWs().categoryName(), "tavik.ws");
    EXPECT_STREQ(lcOffline().categoryName(), "tavik.offline");
    EXPECT_STREQ(lcKds().categoryName(), "tavik.kds");
    EXPECT_STREQ(lcPrinting().categoryName(), "tavik.printing");
    EXPECT_STREQ(lcTerminal().categoryName(), "tavik.terminal");
    EXPECT_STREQ(lcObservability().categoryName(), "tavik.observability");
}

}  // namespace
}  // namespace tavik
