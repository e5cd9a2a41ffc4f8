// The AI assistant's state against the stand-in back-end: the question shown at once, the answer
// and its count, the banners of each failure, and the badge's plurals.

#include "features/staff/help/state/help_ai_notifier.h"
#include "core/api/app_exception.h"
#include "support/async_test.h"
#include "support/auth/sign_in_session.h"

#include <gtest/gtest.h>

namespace tavik::help {
namespace {

using namespace Qt::StringLiterals;
using tavik::test::StandInResponse;

// The members are built in declaration order: the container needs the back-end and the session,
// and the subscription needs the container. They are destroyed in reverse, so the listener goes
// before the container it watches. Its callback is empty because the tests read the state
// themselves.
class HelpAiNotifierTest : public ::testing::Test {
  protected:
    HelpAiNotifierTest()
        : container(session.overrides(backend)),
          watching(container.scope().listen(helpAiNotifierProvider, [](const HelpAiState&) {})) {}
    HelpAiNotifier& assistant() { return container.notifier(helpAiNotifierProvider); }
    // Returns a snapshot by value, so it has to be called again after each step to see a change.
    HelpAiState state() { return container.read(helpAiNotifierProvider); }

    tavik::test::StandInBackend backend;
    tavik::test::AuthTestSession session;
    ProviderContainer container;
    ProviderSubscription watching;
};

TEST_F(HelpAiNotifierTest, TheQuestionShowsAtOnceThenTheAnswerAndTheCount) {
    // The answer is held back so that the state between sending and receiving can be observed;
    // otherwise it might arrive before the checks.
    backend.on(
        "POST", "/chat/ai/messages",
        StandInResponse::json(QJsonObject{{"answer", "**Oui**"}, {"model", "m"}, {"remaining_in_hour", 3.7}})
            .heldUntilReleased());
    auto asking = assistant().ask(u"Comment clôturer ?"_s);
    // Once the back-end holds the request, the question is known to have been sent and not yet
    // answered.
    ASSERT_TRUE(tavik::test::waitUntil([&] { return backend.heldCount() == 1; }));
    EXPECT_TRUE(state().isSubmitting);
    ASSERT_EQ(state().messages.size(), 1);
    EXPECT_EQ(state().messages.first(), (HelpAiMessage{.isUser = true, .text = u"Comment clôturer ?"_s}));
    // The count stays unknown, rather than 0, until a first answer brings one.
    EXPECT_EQ(state().remainingInHour, std::nullopt);
    backend.releaseHeld();
    tavik::test::runTask(std::move(asking));
    EXPECT_FALSE(state().isSubmitting);
    ASSERT_EQ(state().messages.size(), 2);
    EXPECT_EQ(state().messages.at(1), (HelpAiMessage{.isUser = false, .text = u"**Oui**"_s}));
    // A fractional count is truncated, so 3.7 gives 3. The answer's Markdown, above, is stored as
    // received.
    EXPECT_EQ(state().remainingInHour, 3);
}

TEST_F(HelpAiNotifierTest, EachFailureShowsItsBannerKeepsTheCountAndTheNextQuestionClearsIt) {
    // A first success sets the count to 0 and leaves two messages, the starting point for the
    // failures that follow.
    backend.on("POST", "/chat/ai/messages",
               StandInResponse::json(QJsonObject{{"answer", "a"}, {"model", "m"}, {"remaining_in_hour", 0}}));
    tavik::test::runTask(assistant().ask(u"q0"_s));
    // An answer without its model is a failure despite the 200 status, and its count of 1 must not
    // replace the 0 already known.
    const struct {
        const char* name;
        StandInResponse answer;
        bool rateLimited;
        bool unavailable;
        std::optional<QString> error;
    } cases[] = {
        {"hourly limit", StandInResponse::json(QJsonObject{{"next_message_at", "2026-12-10T10:00:00Z"}}, 429),
         true, false, std::nullopt},
        {"unavailable", StandInResponse::json(QJsonObject{}, 503), false, true, std::nullopt},
        {"server", StandInResponse::json(QJsonObject{}, 500), false, false,
         u"Une erreur est survenue, réessayez"_s},
        {"no model", StandInResponse::json(QJsonObject{{"answer", "a"}, {"remaining_in_hour", 1}}), false,
         false, u"Une erreur est survenue, réessayez"_s},
        {"network", StandInResponse::drop(), false, false, u"Une erreur est survenue, réessayez"_s},
    };
    int questions = 1;
    // All cases run on the same assistant, so each one also shows that the banner of the case
    // before was cleared.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("POST", "/chat/ai/messages", c.answer);
        tavik::test::runTask(assistant().ask(u"question"_s), std::chrono::seconds(10));
        ++questions;
        const HelpAiState now = state();
        EXPECT_EQ(now.isRateLimited, c.rateLimited);
        EXPECT_EQ(now.isUnavailable, c.unavailable);
        EXPECT_EQ(now.errorMessage, c.error);
        EXPECT_FALSE(now.isSubmitting);
        EXPECT_EQ(now.remainingInHour, 0);
        // The question stays without an answer.
        EXPECT_TRUE(now.messages.constLast().isUser);
        // Only q0 was answered, so there is one message more than there are questions: 3 after the
        // first failure, 7 after the fifth.
        EXPECT_EQ(now.messages.size(), questions + 1);
    }
    // A 401 is the exception: it is raised to the caller instead of becoming a banner, yet the
    // submitting flag and the previous network error are still cleared.
    backend.on("POST", "/chat/ai/messages", StandInResponse::json(QJsonObject{}, 401));
    EXPECT_THROW(tavik::test::runTask(assistant().ask(u"q"_s)), UnauthorizedException);
    EXPECT_FALSE(state().isSubmitting);
    EXPECT_FALSE(state().isRateLimited);
    EXPECT_EQ(state().errorMessage, std::nullopt);
}

TEST(HelpAiQuotaTextTest, TheBadgeTakesThePluralFromTwo) {
    // French keeps the singular for 0 as well as 1; from 2 both "messages" and "restants" take the
    // plural.
    const struct {
        qint64 count;
        QString text;
    } cases[] = {{0, u"0 message restant cette heure"_s},
                 {1, u"1 message restant cette heure"_s},
                 {2, u"2 messages restants cette heure"_s},
                 {12, u"12 messages restants cette heure"_s}};
    for (const auto& c : cases) {
        EXPECT_EQ(helpAiQuotaText(c.count), c.text);
    }
}

}  // namespace
}  // namespace tavik::help
