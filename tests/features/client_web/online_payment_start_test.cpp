#include "features/client_web/state/online_payment_start.h"
#include "core/hosted_return/hosted_page_return_listener.h"
#include "core/observability/log_capture.h"
#include "core/offline/offline_test_session.h"
#include "features/client_web/state/last_payment_session_id_notifier.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "support/async_test.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace tavik::client_web {
namespace {

using namespace Qt::StringLiterals;
using test::StandInBackend;
using test::StandInResponse;

const QString kPayPath = u"/customer-payment/pay"_s;
const QString kCancelPayPath = u"/customer-payment/cancel-payment"_s;

// Both texts go into the answer untouched, so a test can surround them with blanks and see whether
// they are trimmed on the way.
QJsonObject paySessionAnswer(const QString& checkoutUrl, const QString& sessionId = u"cs_1"_s) {
    return QJsonObject{{"checkout_url", checkoutUrl},
                       {"payment_session_id", sessionId},
                       {"amount", 2150},
                       {"currency", "eur"}};
}

class OnlinePaymentStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The recorder is shared between the fixture and the container, so calls made through the
        // provider show up in os.
        container = std::make_unique<ProviderContainer>(session.overrides(
            backend, std::nullopt, {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))}));
        // Completes the first read of the stored session id, so it can't still be running when a
        // test starts a payment.
        test::runTask(Scope(*container).future(lastPaymentSessionIdProvider));
    }

    // The defaults describe a valid payment, so a test passes just the values it is about. The
    // call returns once the whole start has finished, whether it succeeded or not.
    PaymentStartOutcome pay(QStringList lineIds = {u"l1"_s, u"l2"_s}, double tip = 1.5,
                            QString clientId = u"cl-1"_s) {
        return test::runTask(initStripePayment(Scope(*container), clientId, u"cmd-1"_s, u"cv-3"_s, tip,
                                               std::move(lineIds), u"/client/addition"_s));
    }
    // Gives an empty object when no payment request was sent, so a missing request fails the
    // comparison and does not dereference null.
    QJsonObject lastPayBody() const {
        const auto* request = backend.lastRequest("POST", kPayPath);
        return request ? QJsonDocument::fromJson(request->body).object() : QJsonObject{};
    }
    HostedPageReturnListener& listener() { return *Scope(*container).read(hostedPageReturnListenerProvider); }
    QString storedSessionId() {
        return test::runTask(Scope(*container).future(lastPaymentSessionIdProvider));
    }
    QString standInPage() const { return backend.baseUrl().toString() + u"/hosted/checkout/cs_1"_s; }

    StandInBackend backend;
    test::OfflineTestSession session;
    std::shared_ptr<RecordingOsServices> os = std::make_shared<RecordingOsServices>();
    // Declared last and so destroyed first, while the backend, the session and the recorder it was
    // built with still exist.
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(OnlinePaymentStartTest, PaysDistinctLinesWithTheTipAndOpensTheHostedPage) {
    // The checkout address is wrapped in blanks here; the recorded openUrl call below must have it
    // without them.
    backend.on("POST", kPayPath,
               StandInResponse::json(paySessionAnswer(u" https://checkout.stripe.com/c/cs_1 "_s)));
    const PaymentStartOutcome outcome = pay({u"l1"_s, u"l2"_s, u"l1"_s}, 1.5);
    EXPECT_EQ(outcome, PaymentStartOutcome{.success = true});
    const QJsonObject body = lastPayBody();
    // l1 was passed twice and must be sent once. The tip of 1.5 goes out as text with two
    // decimals, "1.50".
    EXPECT_EQ(body.value("line_ids").toArray(), (QJsonArray{"l1", "l2"}));
    EXPECT_EQ(body.value("pourboire_montant").toString(), u"1.50"_s);
    EXPECT_EQ(body.value("client_id").toString(), u"cl-1"_s);
    EXPECT_EQ(body.value("commande_id").toString(), u"cmd-1"_s);
    EXPECT_EQ(body.value("conditions_version_id").toString(), u"cv-3"_s);
    // The provider comes back to the loopback address waiting for the bill's route.
    const QUrl returnUrl(body.value("return_url").toString());
    EXPECT_EQ(returnUrl.host(), u"127.0.0.1"_s);
    EXPECT_TRUE(returnUrl.path().endsWith(u"/client/addition"_s)) << returnUrl.toString().toStdString();
    // The customer is still on the hosted page when pay() returns, so the listener has to outlive
    // the call.
    EXPECT_TRUE(listener().isListening());
    EXPECT_EQ(storedSessionId(), u"cs_1"_s);
    ASSERT_EQ(os->callNames(), QStringList{u"openUrl"_s});
    EXPECT_EQ(os->calls().front().arguments.front(), u"https://checkout.stripe.com/c/cs_1"_s);
    EXPECT_EQ(backend.count("POST", kCancelPayPath), 0);
}

TEST_F(OnlinePaymentStartTest, NoTipAndANegativeOneAreSentAsZero) {
    backend.on("POST", kPayPath,
               StandInResponse::json(paySessionAnswer(u"https://checkout.stripe.com/c/cs_1"_s)));
    pay({u"l1"_s}, 0);
    EXPECT_EQ(lastPayBody().value("pourboire_montant").toString(), u"0.00"_s);
    // A tip of -2 must not reduce the payment, so it is sent exactly like no tip.
    pay({u"l1"_s}, -2);
    EXPECT_EQ(lastPayBody().value("pourboire_montant").toString(), u"0.00"_s);
}

// Both refusals are decided before any request, which is why the last check looks at the whole
// request list and not just at the payment path.
TEST_F(OnlinePaymentStartTest, MissingParametersAskNothing) {
    const PaymentStartOutcome nothingTicked = pay({});
    EXPECT_EQ(nothingTicked.errorCode, u"NO_LINES"_s);
    EXPECT_EQ(nothingTicked.messageKey, u"clientWebTipSheetNoLines"_s);
    // A client id made of blanks counts as missing. The tip of 0 is valid and plays no part in the
    // refusal.
    const PaymentStartOutcome blankClient = pay({u"l1"_s}, 0, u"  "_s);
    EXPECT_EQ(blankClient.errorCode, u"INVALID_INPUT"_s);
    EXPECT_EQ(blankClient.messageKey, u"clientWebTipSheetMissingParams"_s);
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(OnlinePaymentStartTest, BlankCheckoutAddressCancelsTheSession) {
    // The server has created session cs_2, but there is no page to send the customer to. The
    // session must be cancelled, and by its trimmed id.
    backend.on("POST", kPayPath, StandInResponse::json(paySessionAnswer(u"   "_s, u" cs_2 "_s)));
    backend.on("POST", kCancelPayPath, StandInResponse::empty(200));
    const PaymentStartOutcome outcome = pay();
    EXPECT_EQ(outcome.errorCode, u"PARSE_ERROR"_s);
    EXPECT_EQ(outcome.messageKey, u"clientWebTipSheetIncompleteResponse"_s);
    ASSERT_EQ(backend.count("POST", kCancelPayPath), 1);
    EXPECT_EQ(QJsonDocument::fromJson(backend.lastRequest("POST", kCancelPayPath)->body)
                  .object()
                  .value("payment_session_id")
                  .toString(),
              u"cs_2"_s);
    // A failed start leaves nothing behind: no listener waiting for a return and no page opened.
    EXPECT_FALSE(listener().isListening());
    EXPECT_TRUE(os->calls().isEmpty());
}

TEST_F(OnlinePaymentStartTest, AnAddressOutsideTheProviderIsNeverOpenedNorQuoted) {
    backend.on("POST", kPayPath, StandInResponse::json(paySessionAnswer(u"http://pay.example/cs_1"_s)));
    backend.on("POST", kCancelPayPath, StandInResponse::empty(200));
    const PaymentStartOutcome outcome = pay();
    EXPECT_EQ(outcome.errorCode, u"REDIRECT_ERROR"_s);
    EXPECT_EQ(outcome.messageKey, u"clientWebTipSheetOpenFailed"_s);
    // An empty link keeps the refused address out of the message shown to the customer.
    EXPECT_TRUE(outcome.link.isEmpty());
    EXPECT_TRUE(os->calls().isEmpty());
    EXPECT_EQ(backend.count("POST", kCancelPayPath), 1);
    EXPECT_FALSE(listener().isListening());
}

TEST_F(OnlinePaymentStartTest, ABrowserThatFailsQuotesTheLinkAndKeepsTheStoredSession) {
    backend.on("POST", kPayPath, StandInResponse::json(paySessionAnswer(standInPage())));
    // The browser fails and the cancel request fails as well, so the test shows which of the two
    // errors the caller gets.
    backend.on("POST", kCancelPayPath, StandInResponse::json(QJsonObject{{"detail", "boom"}}, 500));
    os->setOpenSucceeds(false);
    // Has to exist before pay() runs, since it is meant to catch a line logged during the call.
    test::LogCapture logs;
    const PaymentStartOutcome outcome = pay();
    EXPECT_EQ(outcome.errorCode, u"REDIRECT_ERROR"_s);
    EXPECT_EQ(outcome.messageKey, u"clientWebTipSheetOpenFailedWithLink"_s);
    // This address passed the check and just could not be opened, so the outcome carries it for
    // the message that quotes the link.
    EXPECT_EQ(outcome.link, standInPage());
    EXPECT_EQ(os->callNames(), QStringList{u"openUrl"_s});
    EXPECT_EQ(backend.count("POST", kCancelPayPath), 1);
    // The failed cancellation goes to the log alone; the outcome still reports the browser's
    // failure.
    EXPECT_TRUE(logs.all().contains(u"initStripePayment: echec annulation session"_s));
    // The id survives both failures, so the session can still be identified afterwards.
    EXPECT_EQ(storedSessionId(), u"cs_1"_s);
}

// None of these answers gives a usable session. A code nested in detail beats its status, so the
// 400 becomes STRIPE_NOT_READY and not BAD_REQUEST. A dropped connection is a network error, and a
// successful answer without a checkout address is an API error.
TEST_F(OnlinePaymentStartTest, RefusalsMapToTheirCodes) {
    const struct {
        StandInResponse answer;
        const char* code;
        const char* messageKey;
    } cases[] = {
        {StandInResponse::json(QJsonObject{{"detail", "x"}}, 409), "LINES_LOCKED",
         "clientWebTipSheetConflict"},
        {StandInResponse::json(QJsonObject{{"detail", "x"}}, 422), "BAD_REQUEST",
         "clientWebTipSheetInvalidData"},
        {StandInResponse::json(QJsonObject{{"detail", QJsonObject{{"code", "STRIPE_NOT_READY"}}}}, 400),
         "STRIPE_NOT_READY", "clientWebTipSheetStripeNotReady"},
        {StandInResponse::drop(), "NETWORK_ERROR", "clientWebTipSheetNetworkError"},
        {StandInResponse::json(QJsonObject{{"amount", 1}}), "API_ERROR", "clientWebTipSheetInitFailed"},
    };
    // Each round replaces the previous answer on the same path, so the cases do not affect one
    // another.
    for (const auto& c : cases) {
        backend.on("POST", kPayPath, c.answer);
        const PaymentStartOutcome outcome = pay();
        EXPECT_EQ(outcome.errorCode, QString::fromUtf8(c.code)) << c.code;
        EXPECT_EQ(outcome.messageKey, QString::fromUtf8(c.messageKey)) << c.code;
        EXPECT_FALSE(listener().isListening()) << c.code;
    }
    // Counted over all the rounds: without a session id there is nothing to cancel, not even after
    // the incomplete answer.
    EXPECT_EQ(backend.count("POST", kCancelPayPath), 0);
}

}  // namespace
}  // namespace tavik::client_web
