/*
 * Follows a customer session through sign-in, restoring, token renewal and sign-out, against a
 * scripted backend, a secure store and clear-text preferences. The stored session is picked up
 * when the provider is first read, so tests put it in place first, then wait with `restored()`,
 * and only then call the notifier. Outcomes are checked on three sides: the state held by the
 * notifier, the JSON in the store and the requests the backend received.
 */
#include "core/customer_auth/customer_session_notifier.h"
#include "core/api/api_providers.h"
#include "support/auth/auth_core_session.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

using namespace test;

// The same key serves the secure store and the preferences, which lets the tests check that a
// session sits in one and not in the other.
const QString kKey = CustomerSessionNotifier::kStoreKey;

class CustomerSessionTest : public ::testing::Test {
  protected:
    CustomerSessionNotifier& customer() { return s.container->notifier(customerSessionProvider); }
    // Polls until the provider has left its loading state, then returns a copy of the session.
    // Tests that don't need the result still call it, so that restoring is over before they act on
    // the notifier.
    std::optional<CustomerSession> restored() {
        EXPECT_TRUE(waitUntil([&] { return !s.container->read(customerSessionProvider).isLoading(); }));
        return s.container->read(customerSessionProvider).value();
    }
    // An absent or unreadable entry gives an empty object, so a check on one of its keys fails
    // with an empty text instead of crashing.
    QJsonObject storedJson() {
        const std::optional<QString> text = s.store->value(kKey);
        return text ? QJsonDocument::fromJson(text->toUtf8()).object() : QJsonObject();
    }

    AuthCoreSession s;
};

TEST_F(CustomerSessionTest, LoginStoresTheSessionInTheSecureStoreOnly) {
    s.backend.on("POST", "/auth/customer/login",
                 StandInResponse::json(QJsonObject{{"access_token", "ca1"}, {"refresh_token", "cr1"}}));
    // A profile without "email": the address typed at sign-in stays.
    s.backend.on(
        "GET", "/auth/customer/me",
        StandInResponse::json(QJsonObject{{"id", "acc-1"}, {"email_verified", true}, {"first_name", "Zoé"}}));
    (void)restored();
    // Sign-in takes two requests: the first answer gives the token pair, the second the account
    // id, the verified flag and the first name.
    const CustomerSession session = runTask(customer().login("zoe@example.org", "pw"));
    EXPECT_EQ(session.accountId, "acc-1");
    EXPECT_EQ(session.email, "zoe@example.org");
    EXPECT_TRUE(session.emailVerified);
    EXPECT_EQ(session.firstName, "Zoé");
    // The profile request already carried the new token.
    EXPECT_EQ(QString::fromLatin1(s.backend.lastRequest("GET", "/auth/customer/me")->header("Authorization")),
              "Bearer ca1");
    EXPECT_EQ(storedJson().value("refreshToken").toString(), "cr1");
    EXPECT_FALSE(s.preferences->contains(kKey));
    EXPECT_TRUE(s.container->read(isCustomerLoggedInProvider));
}

TEST_F(CustomerSessionTest, AClearTextCopyIsMovedToTheSecureStoreAndDeleted) {
    const CustomerSession legacy{.accessToken = "a", .refreshToken = "r", .email = "x@example.org"};
    // Has to come before the first read of the provider, as the move takes place while the session
    // is restored.
    s.preferences->setString(kKey, legacy.toStoredJson().toText());
    const std::optional<CustomerSession> session = restored();
    ASSERT_TRUE(session.has_value());
    EXPECT_EQ(session->refreshToken, "r");
    EXPECT_FALSE(s.preferences->contains(kKey));
    EXPECT_EQ(storedJson().value("accessToken").toString(), "a");
    // The notifier holds the very session that the provider gave out.
    EXPECT_EQ(customer().currentSession(), session);
}

TEST_F(CustomerSessionTest, RestoringNeedsBothTokensAndNeverFails) {
    struct Case {
        const char* name;
        QString stored;
    };
    // Each row must end as data without a session, not as an error, so a bad entry leaves the
    // customer signed out and the app usable.
    const QList<Case> cases = {
        {"empty refresh token", R"({"accessToken":"a","refreshToken":"","email":"x"})"},
        {"malformed", "{nope"},
        {"wrong type", R"({"accessToken":1,"refreshToken":"r"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A container restores once and keeps the result, so each row needs its own; the fixture's
        // would answer later rows with the first one's outcome.
        AuthCoreSession fresh;
        fresh.store->memory.setValue(kKey, c.stored);
        EXPECT_TRUE(waitUntil([&] { return !fresh.container->read(customerSessionProvider).isLoading(); }));
        const AsyncValue<std::optional<CustomerSession>> v = fresh.container->read(customerSessionProvider);
        ASSERT_TRUE(v.isData());
        EXPECT_FALSE(v.value().has_value());
        EXPECT_FALSE(fresh.container->read(isCustomerLoggedInProvider));
    }
}

TEST_F(CustomerSessionTest, RenewalKeepsTheOldPairWhenTheAnswerIsIncomplete) {
    s.store->memory.setValue(kKey, R"({"accessToken":"a1","refreshToken":"r1","email":"x"})");
    (void)restored();
    // The answer has a new access token but no refresh token. The pair is replaced as a whole or
    // not at all, so `a1` stays and the renewal reports false.
    s.backend.on("POST", "/auth/customer/refresh-token",
                 StandInResponse::json(QJsonObject{{"access_token", "a2"}}));
    EXPECT_FALSE(runTask(customer().refreshTokens()));
    EXPECT_EQ(customer().currentSession()->accessToken, "a1");

    // Answering the same route again takes over from the incomplete answer above.
    s.backend.on("POST", "/auth/customer/refresh-token",
                 StandInResponse::json(QJsonObject{{"access_token", "a2"}, {"refresh_token", "r2"}}));
    EXPECT_TRUE(runTask(customer().refreshTokens()));
    EXPECT_EQ(storedJson().value("refreshToken").toString(), "r2");

    // The customer requests carry the session's token.
    s.backend.on("GET", "/loyalty/customer/me/points", StandInResponse::json(QJsonObject{}));
    // The client takes the token from the current session at the time of the request, hence `a2`
    // and not the restored `a1`.
    runTask(s.container->read(apiClientProvider)->get("/loyalty/customer/me/points"));
    EXPECT_EQ(QString::fromLatin1(
                  s.backend.lastRequest("GET", "/loyalty/customer/me/points")->header("Authorization")),
              "Bearer a2");
}

TEST_F(CustomerSessionTest, LogoutWithoutNetworkStillClears) {
    s.store->memory.setValue(kKey, R"({"accessToken":"a1","refreshToken":"r1","email":"x"})");
    (void)restored();
    // The backend receives the request but the connection drops without an answer. `logout()` must
    // swallow that failure, or `runTask` would throw here.
    s.backend.on("POST", "/auth/customer/logout", StandInResponse::drop());
    runTask(customer().logout());
    EXPECT_FALSE(customer().currentSession().has_value());
    EXPECT_FALSE(s.store->value(kKey).has_value());
    // The request carries `r1` although the session is gone afterwards, so the refresh token has
    // to be read before the session is cleared.
    EXPECT_EQ(s.backend.lastRequest("POST", "/auth/customer/logout")
                  ->jsonObject()
                  .value("refresh_token")
                  .toString(),
              "r1");
}

}  // namespace
}  // namespace tavik
