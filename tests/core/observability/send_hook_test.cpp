/*
 * Runs crash events through the callback that buildBeforeSend returns and checks which of them
 * come back, under which budget key and with what text removed. Events are built from real
 * exception pointers, so the policy judges actual exception types; an empty optional means the
 * event was dropped. The process-wide ObservabilityScope is reset around each test and given a
 * staff identity first, because events without one are sampled by a random draw. The fixture keeps
 * its own handle on the budget, so a test can count its keys after sending.
 */
#include "core/observability/send_hook.h"

#include "core/api/app_exception.h"
#include "core/observability/event_budget.h"
#include "core/observability/observability_scope.h"
#include "log_capture.h"
#include "platform/crash/crash_client.h"
#include "platform/time/fake_clock.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavik {
namespace {

// The mechanism goes on the last exception entry, the same one the tests below give a stack trace
// or read the text from. When no entries come back, the event is returned without a mechanism.
CrashEvent eventFor(std::exception_ptr error, const QString& mechanism = QStringLiteral("launch")) {
    CrashEvent event;
    event.error = error;
    event.exceptions = exceptionEntriesFor(error);
    if (!event.exceptions.isEmpty()) {
        event.exceptions.last().mechanism = CrashMechanism{mechanism, false};
    }
    return event;
}

CrashFrame frame(const char* function, const char* module, bool inApp) {
    CrashFrame f;
    f.function = QString::fromLatin1(function);
    f.module = QString::fromLatin1(module);
    f.inApp = inApp;
    return f;
}

class SendHookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ObservabilityScope::instance().reset();
        ObservabilityScope::instance().setStaffIdentity(StaffIdentity{
            QStringLiteral("user"), std::nullopt, std::nullopt, std::nullopt, QStringLiteral("u1")});
    }
    void TearDown() override { ObservabilityScope::instance().reset(); }

    std::optional<CrashEvent> send(CrashEvent event, const QVariantMap& hint = {}) {
        return hook_(std::move(event), hint);
    }

    // Declaration order matters here: budget_ takes the address of clock_ and hook_ is built from
    // budget_. The lambda reads draw_ when it is called, so a test can change the draw between two
    // sends.
    FakeClock clock_;
    double draw_ = 0.0;
    std::shared_ptr<EventBudget> budget_ = std::make_shared<EventBudget>(&clock_, [this] { return draw_; });
    CrashOptions::BeforeSend hook_ = buildBeforeSend(budget_);
};

TEST_F(SendHookTest, PolicyDropsExpectedErrorsUnlessCapturedExplicitly) {
    EXPECT_FALSE(send(eventFor(std::make_exception_ptr(NetworkException()))).has_value());
    EXPECT_FALSE(send(eventFor(std::make_exception_ptr(UnknownException(std::nullopt, 404)))).has_value());
    EXPECT_TRUE(send(eventFor(std::make_exception_ptr(std::runtime_error("neutral")))).has_value());
    EXPECT_TRUE(send(eventFor(std::make_exception_ptr(std::logic_error("fault")))).has_value());
    // The same NetworkException that was dropped above passes once the hint marks it as an
    // explicit capture.
    EXPECT_TRUE(send(eventFor(std::make_exception_ptr(NetworkException())),
                     {{QStringLiteral("tavik_capture"), QStringLiteral("explicite")}})
                    .has_value());
    CrashEvent message;
    message.message = QStringLiteral("hello");
    EXPECT_TRUE(send(message).has_value());
}

TEST_F(SendHookTest, KeyOfAnEventFromTheClient) {
    CrashEvent message;
    EXPECT_EQ(budgetKeyForEvent(message), "message|sdk||");

    CrashEvent event = eventFor(std::make_exception_ptr(std::logic_error("x")), QStringLiteral("qt.notify"));
    EXPECT_EQ(budgetKeyForEvent(event), "sdk|Error|generic|");  // no stack trace: no mechanism either
    // Frames run from the outermost call to the innermost. abort is last but is not inApp, so the
    // key takes the last frame that is: tavik::Page::save() in module tavik, rather than main.
    event.exceptions.last().stackTrace =
        CrashStackTrace{{frame("main", "tavik", true), frame("tavik::Page::save()", "tavik", true),
                         frame("abort", "libc.so.6", false)}};
    EXPECT_EQ(budgetKeyForEvent(event), "sdk|Error|qt.notify|tavik::Page::save()@tavik");

    // With function and module both empty, the key writes ? for the function and falls back to
    // absPath for the place.
    event.exceptions.last().stackTrace = CrashStackTrace{{frame("", "", true)}};
    event.exceptions.last().stackTrace->frames[0].absPath = QStringLiteral("/usr/bin/tavik");
    EXPECT_EQ(budgetKeyForEvent(event), "sdk|Error|qt.notify|?@/usr/bin/tavik");
}

TEST_F(SendHookTest, RepeatsOfOneFaultShareTheBudget) {
    const auto fault = [] { return eventFor(std::make_exception_ptr(std::logic_error("again"))); };
    EXPECT_TRUE(send(fault()).has_value());
    EXPECT_TRUE(send(fault()).has_value());
    EXPECT_TRUE(send(fault()).has_value());
    // The fourth send is dropped: the events have the same type and no stack trace, so they all
    // fall on one key, and the clock does not move between them to renew the allowance.
    EXPECT_FALSE(send(fault()).has_value());
    // An explicit capture has its own key.
    const QVariantMap hint{{QStringLiteral("tavik_capture"), QStringLiteral("explicite")},
                           {QStringLiteral("tavik_budget_key"), QStringLiteral("Error|explicite|tavik|")}};
    EXPECT_TRUE(send(fault(), hint).has_value());
    // One key is shared by the four plain sends, the dropped one included; the other is the key
    // given in the hint.
    EXPECT_EQ(budget_->keyCount(), 2);
}

TEST_F(SendHookTest, EventsWithoutIdentityAreSampled) {
    // SetUp has signed a user in, so the identity must be removed again before sampling applies. A
    // draw of 0.5 drops the event and 0.05 keeps it, so the threshold lies between the two.
    ObservabilityScope::instance().reset();
    draw_ = 0.5;
    EXPECT_FALSE(send(eventFor(std::make_exception_ptr(std::logic_error("x")))).has_value());
    draw_ = 0.05;
    EXPECT_TRUE(send(eventFor(std::make_exception_ptr(std::logic_error("x")))).has_value());
}

TEST_F(SendHookTest, SentEventsAreScrubbed) {
    CrashEvent event = eventFor(std::make_exception_ptr(std::logic_error("mail a@b.fr")));
    // The address is planted twice, in the exception text and in the user. The text keeps its
    // other words around a placeholder, while the user's email field is emptied altogether.
    event.user = CrashUser{QStringLiteral("u1"), QStringLiteral("a@b.fr"), {}, {}, {}};
    const std::optional<CrashEvent> sent = send(event);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->exceptions.last().value, "mail [REDACTED_EMAIL]");
    EXPECT_FALSE(sent->user->email.has_value());
}

}  // namespace
}  // namespace tavik
