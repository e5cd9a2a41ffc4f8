/*
 * Drives checkPaymentReturn with the addresses a guest can come back on and checks its effects on
 * the stored session, the backend and the page. Each test calls start() first, registers the
 * backend's answer if a request is expected, then passes an address to returnTo(). The status
 * string that comes back is only half the result. The rest shows in the recorded requests, the
 * session id read back and the successSteps counter.
 */
#include "features/client_web/state/payment_return.h"
#include "core/observability/log_capture.h"
#include "core/offline/offline_test_session.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/state/last_payment_session_id_notifier.h"
#include "support/async_test.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace tavik::client_web {
namespace {

using namespace Qt::StringLiterals;
using test::StandInBackend;
using test::StandInResponse;

const QString kCancelPaymentPath = u"/customer-payment/cancel-payment"_s;

// A guest back from the hosted page: an order, a customer, and the session the tip sheet stored.
class PaymentReturnTest : public ::testing::Test {
  protected:
    // Both providers finish loading before their notifiers are written, so the order, customer and
    // session land on loaded state. With withClient false the order is there but no customer id
    // is.
    void start(bool withClient = true) {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::nullopt));
        Scope scope(*container);
        test::runTask(scope.future(currentClientStateProvider));
        test::runTask(scope.future(lastPaymentSessionIdProvider));
        auto& state = scope.notifier(currentClientStateProvider);
        state.applyCommande(u"cmd-7"_s, u"42"_s);
        if (withClient) {
            state.applyClient(u"Léa"_s, u"cl-3"_s);
        }
        scope.notifier(lastPaymentSessionIdProvider).set(u"cs_9"_s);
    }

    // runTask drives the task to its end inside this one expression, so the lambda's closure,
    // through which the coroutine reaches this, is still alive when the step runs.
    QString returnTo(const QString& address) {
        return test::runTask(checkPaymentReturn(Scope(*container), QUrl(address), [this]() -> QCoro::Task<> {
            ++successSteps;
            co_return;
        }));
    }

    QString storedSessionId() {
        return test::runTask(Scope(*container).future(lastPaymentSessionIdProvider));
    }

    // The container is built from the backend and the session, so it is declared after them and
    // destroyed before them.
    StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    int successSteps = 0;
};

TEST_F(PaymentReturnTest, CancelledReturnCancelsTheStoredSessionAndForgetsIt) {
    start();
    backend.on("POST", kCancelPaymentPath, StandInResponse::empty(200));
    EXPECT_EQ(returnTo(u"http://127.0.0.1:4000/client/addition?payment_status=cancelled"_s), u"cancelled"_s);
    ASSERT_EQ(backend.count("POST", kCancelPaymentPath), 1);
    const QJsonObject body =
        QJsonDocument::fromJson(backend.lastRequest("POST", kCancelPaymentPath)->body).object();
    EXPECT_EQ(body.value("client_id").toString(), u"cl-3"_s);
    EXPECT_EQ(body.value("commande_id").toString(), u"cmd-7"_s);
    EXPECT_EQ(body.value("payment_session_id").toString(), u"cs_9"_s);
    EXPECT_EQ(storedSessionId(), QString());
    // The key must be gone from the preferences too, not just blank in the provider.
    EXPECT_FALSE(session.prefs->contains(u"tavik.lastPaymentSessionId"_s));
    EXPECT_EQ(successSteps, 0);
}

TEST_F(PaymentReturnTest, CancelledWithoutCustomerOnlyForgetsTheSession) {
    start(false);
    // Here the status sits behind the #, so it belongs to the URL's fragment and QUrl's own query
    // is empty.
    EXPECT_EQ(returnTo(u"https://app.example/#/client/panier?payment_status=cancelled"_s), u"cancelled"_s);
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_EQ(storedSessionId(), QString());
}

TEST_F(PaymentReturnTest, AFailedCancellationIsLoggedAndTheSessionStillForgotten) {
    start();
    // The capture has to exist before the return is handled, or the message would be missed.
    test::LogCapture logs;
    backend.on("POST", kCancelPaymentPath, StandInResponse::json(QJsonObject{{"detail", "boom"}}, 500));
    EXPECT_EQ(returnTo(u"tavik:/client/addition?payment_status=cancelled"_s), u"cancelled"_s);
    EXPECT_EQ(backend.count("POST", kCancelPaymentPath), 1);
    EXPECT_TRUE(logs.all().contains(u"checkPaymentReturn: annulation session echouee"_s));
    EXPECT_EQ(storedSessionId(), QString());
}

TEST_F(PaymentReturnTest, SuccessForgetsTheSessionAndRunsThePageStep) {
    start();
    // The real query holds only x=1. The status must still be found in the fragment.
    EXPECT_EQ(returnTo(u"https://app.example/?x=1#/client/addition?payment_status=success"_s), u"success"_s);
    EXPECT_EQ(successSteps, 1);
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_EQ(storedSessionId(), QString());
}

TEST_F(PaymentReturnTest, NoStatusOrAnUnknownOneChangesNothing) {
    start();
    EXPECT_EQ(returnTo(u"tavik:/client/addition"_s), QString());
    // An unknown status is handed back as it was read, yet cs_9 stays stored and no step runs.
    EXPECT_EQ(returnTo(u"tavik:/client/addition?payment_status=pending"_s), u"pending"_s);
    EXPECT_EQ(successSteps, 0);
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_EQ(storedSessionId(), u"cs_9"_s);
}

}  // namespace
}  // namespace tavik::client_web
