/*
 * Runs TapToPayService against a SimulatedCardTerminal and a FakeClock, from initialisation
 * through the reader's connection to the payment. A task is started with follow, which returns an
 * outcome to look at, and settle waits for its end, so a test can act while the task is still
 * pending. The service expects ensureInitialized, then connectReader, then collectAndProcess. The
 * simulator's script, mode and error fields steer these steps, and its counters and lists show
 * what the service asked of it.
 */
#include <gtest/gtest.h>

#include "core/printing/log_capture.h"
#include "core/printing/task_outcome.h"
#include "core/terminal/tap_to_pay_service.h"
#include "platform/terminal/simulated_card_terminal.h"
#include "platform/terminal/unavailable_card_terminal.h"
#include "platform/time/fake_clock.h"
#include "support/qt_printers.h"

#include <stdexcept>

namespace tavik {
namespace {

using namespace std::chrono_literals;
using printing_test::follow;
using printing_test::settle;

// The payment's id is the part before "_secret_", so the tests expect "pi_123" from the service
// and in the simulator's lists.
const QString kSecret = QStringLiteral("pi_123_secret_abc");

// Wraps a fixed text as a token function. The coroutine reads the captured text from the lambda
// object, so that object has to live until the task has finished.
ConnectionTokenProvider token(QString secret) {
    return [secret]() -> QCoro::Task<QString> { co_return secret; };
}

class TapToPayServiceTest : public ::testing::Test {
  protected:
    // ASSERT macros need a function returning void, and a failed one leaves this helper but not
    // the test that called it.
    void initialize() {
        auto init = follow(service.ensureInitialized(token(QStringLiteral("tok_1"))));
        ASSERT_TRUE(settle(init));
        ASSERT_FALSE(init->error);
    }
    // The true asks for a simulated reader and shows up again in the discovery configuration.
    // Requires initialize() first.
    void connect() {
        auto connected = follow(service.connectReader(QStringLiteral("tml_loc"), true));
        ASSERT_TRUE(settle(connected));
        ASSERT_FALSE(connected->error);
    }
    // Returns without waiting, so the caller can cancel the collection or present the card while
    // it is pending. The stages reported are added to the member list, which a test clears between
    // payments.
    std::shared_ptr<printing_test::TaskOutcome<QString>> collect() {
        return follow(service.collectAndProcess(kSecret, [this](TapToPayStage s) { stages.append(s); }));
    }

    std::shared_ptr<FakeClock> clockPtr = std::make_shared<FakeClock>();
    std::shared_ptr<SimulatedCardTerminal> sdkPtr = std::make_shared<SimulatedCardTerminal>();
    // The references are shorthands for the very objects handed to the service. Members are built
    // in the order they are declared, so the pointers have to come before them and before the
    // service.
    FakeClock& clock = *clockPtr;
    SimulatedCardTerminal& sdk = *sdkPtr;
    TapToPayService service{sdkPtr, clockPtr};
    QList<TapToPayStage> stages;
};

TEST_F(TapToPayServiceTest, SuccessfulPaymentFromDiscoveryToConfirmation) {
    EXPECT_TRUE(service.isAvailable());
    initialize();
    // A second initialisation does nothing, whatever token function it brings.
    auto again = follow(service.ensureInitialized(token(QStringLiteral("tok_other"))));
    ASSERT_TRUE(settle(again));
    EXPECT_EQ(sdk.initializeCount(), 1);
    // Asks for a token through the SDK, which shows the function it really holds: "tok_1" means
    // the first one was kept.
    auto tokenAsked = follow(sdk.requestConnectionToken());
    ASSERT_TRUE(settle(tokenAsked));
    EXPECT_EQ(tokenAsked->value, QStringLiteral("tok_1"));

    connect();
    EXPECT_EQ(sdk.discoveryCount(), 1);
    EXPECT_TRUE(sdk.lastDiscoveryConfiguration()->simulated);
    ASSERT_TRUE(sdk.connectedReader());
    EXPECT_EQ(sdk.connectedReader()->serialNumber, QStringLiteral("SIMULATOR-TTP-1"));
    // The caller gave just the location and the simulated flag; the delegate and the other options
    // checked here are set by the service.
    const auto config = *sdk.lastConnectionConfiguration();
    EXPECT_EQ(config.locationId, QStringLiteral("tml_loc"));
    EXPECT_NE(config.delegate, nullptr);
    EXPECT_EQ(config.autoReconnectOnUnexpectedDisconnect, true);
    EXPECT_EQ(config.failIfInUse, true);
    EXPECT_EQ(config.tosAcceptancePermitted, true);
    EXPECT_FALSE(config.merchantDisplayNameShown.has_value());
    // A discovery left running after the connection would show here.
    EXPECT_EQ(sdk.runningDiscoveries(), 0);

    // The reader stays connected: the next payment starts no discovery.
    connect();
    EXPECT_EQ(sdk.discoveryCount(), 1);

    auto paid = collect();
    ASSERT_TRUE(settle(paid));
    ASSERT_FALSE(paid->error);
    EXPECT_EQ(paid->value, QStringLiteral("pi_123"));
    // The enumeration also has connecting and confirming, but collectAndProcess reports neither of
    // them on this path.
    EXPECT_EQ(stages, (QList{TapToPayStage::waitingForCard, TapToPayStage::processing}));
    EXPECT_EQ(sdk.confirmedIntents(), QStringList{QStringLiteral("pi_123")});
}

TEST_F(TapToPayServiceTest, DiscoveryTakesTheFirstListThatIsNotEmpty) {
    initialize();
    const TerminalReader a{QStringLiteral("A"), QStringLiteral("Reader A"), true};
    const TerminalReader b{QStringLiteral("B"), QStringLiteral("Reader B"), true};
    // Two empty updates come before the readers. The service has to wait through them and then
    // take A, the first of the list, not B.
    sdk.discoveryScript = {{}, {}, {a, b}};
    connect();
    EXPECT_EQ(sdk.connectedReader(), a);
    EXPECT_TRUE(sdk.lastDiscoveryConfiguration()->simulated);
}

TEST_F(TapToPayServiceTest, ReaderNotFoundAfterThirtySeconds) {
    initialize();
    // One empty update and no reader, so the discovery stays open until the timeout ends it.
    sdk.discoveryScript = {{}};
    auto connected = follow(service.connectReader(QStringLiteral("tml_loc"), false));
    // Lets the discovery start and set its timer before the clock moves.
    test::flushEvents();
    // A further empty list must not end the wait.
    sdk.emitDiscoveryUpdate({});
    // The limit is met to the millisecond: at 29,999 ms the task is still pending, and 1 ms more
    // makes the full 30,000.
    clock.advance(29'999ms);
    EXPECT_FALSE(connected->done);
    clock.advance(1ms);
    printing_test::expectError<TapToPayServiceException>(connected, [](const TapToPayServiceException& e) {
        EXPECT_EQ(e.code(), QStringLiteral("READER_NOT_FOUND"));
        EXPECT_EQ(e.message(), QStringLiteral("Aucun lecteur Tap to Pay découvert (NFC indisponible ?)."));
        EXPECT_EQ(e.toString(), QStringLiteral("TapToPayServiceException(READER_NOT_FOUND): ") + e.message());
    });
    // The timeout has to clean up after itself: no discovery running, no reader connected and no
    // timer left.
    EXPECT_EQ(sdk.runningDiscoveries(), 0);
    EXPECT_FALSE(sdk.connectedReader());
    EXPECT_EQ(clock.activeTimerCount(), 0);
}

// Here the caller gets the SDK's own exception, whereas errors during a collection are turned into
// TapToPayServiceException.
TEST_F(TapToPayServiceTest, SdkFailuresOfDiscoveryAndConnectionPassUnchanged) {
    initialize();
    sdk.discoveryError = TerminalSdkException(QStringLiteral("bluetoothDisabled"), QStringLiteral("NFC off"));
    sdk.discoveryScript = {};
    auto failedDiscovery = follow(service.connectReader(QStringLiteral("tml_loc"), false));
    ASSERT_TRUE(settle(failedDiscovery));
    printing_test::expectError<TerminalSdkException>(failedDiscovery, [](const TerminalSdkException& e) {
        EXPECT_EQ(e.code(), QStringLiteral("bluetoothDisabled"));
    });
    // A discovery that fails early has to cancel its thirty-second timer too.
    EXPECT_EQ(clock.activeTimerCount(), 0);

    // The first error is removed and a reader offered, so that this attempt gets past the
    // discovery and fails at the connection.
    sdk.discoveryError.reset();
    sdk.discoveryScript = {{TerminalReader{QStringLiteral("A"), QStringLiteral("A"), false}}};
    sdk.connectError = TerminalSdkException(QStringLiteral("readerBusy"), QStringLiteral("In use"));
    auto failedConnect = follow(service.connectReader(QStringLiteral("tml_loc"), false));
    ASSERT_TRUE(settle(failedConnect));
    printing_test::expectError<TerminalSdkException>(failedConnect, [](const TerminalSdkException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("In use"));
    });
}

TEST_F(TapToPayServiceTest, SdkErrorsOfACollectionAreTranslated) {
    struct Case {
        const char* sdkCode;
        const char* sdkMessage;
        const char* code;
        const char* message;
    };
    // Both decline codes become CARD_DECLINED and keep the SDK's message. "canceled" gets a fixed
    // French text instead. Any other code becomes SDK_ERROR with both parts joined, as in
    // "cardReadTimedOut: Timed out".
    const Case cases[] = {
        {"declinedByStripeApi", "Your card was declined.", "CARD_DECLINED", "Your card was declined."},
        {"CARD_DECLINED_BY_ISSUER", "Refusée", "CARD_DECLINED", "Refusée"},
        {"canceled", "The operation was canceled by the reader.", "CANCELLED",
         "Présentation de carte annulée."},
        {"cardReadTimedOut", "Timed out", "SDK_ERROR", "cardReadTimedOut: Timed out"},
    };
    initialize();
    connect();
    // The rows share one connected service, so each failure also has to leave it ready for the
    // next collection.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sdkCode);
        stages.clear();
        sdk.collectMode = SimulatedCardTerminal::CollectMode::Fail;
        sdk.collectError =
            TerminalSdkException(QString::fromUtf8(c.sdkCode), QString::fromUtf8(c.sdkMessage));
        auto paid = collect();
        ASSERT_TRUE(settle(paid));
        printing_test::expectError<TapToPayServiceException>(paid, [&](const TapToPayServiceException& e) {
            EXPECT_EQ(e.code(), QString::fromUtf8(c.code));
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        });
        // The processing stage must not be reported when the card was never collected.
        EXPECT_EQ(stages, QList{TapToPayStage::waitingForCard});
    }
    // Errors while retrieving or confirming the intent are translated the same way.
    sdk.collectMode = SimulatedCardTerminal::CollectMode::Approve;
    // The collection is approved again, so that the payment gets as far as its confirmation and
    // fails there.
    sdk.confirmError = TerminalSdkException(QStringLiteral("paymentError"), QStringLiteral("Boom"));
    auto confirmFailed = collect();
    ASSERT_TRUE(settle(confirmFailed));
    printing_test::expectError<TapToPayServiceException>(
        confirmFailed, [](const TapToPayServiceException& e) {
            EXPECT_EQ(e.message(), QStringLiteral("paymentError: Boom"));
        });
    sdk.retrieveError =
        TerminalSdkException(QStringLiteral("paymentIntentNotFound"), QStringLiteral("No such"));
    auto retrieveFailed = collect();
    ASSERT_TRUE(settle(retrieveFailed));
    printing_test::expectError<TapToPayServiceException>(
        retrieveFailed,
        [](const TapToPayServiceException& e) { EXPECT_EQ(e.code(), QStringLiteral("SDK_ERROR")); });
}

TEST_F(TapToPayServiceTest, CashierCancelsWhileWaitingForTheCard) {
    initialize();
    connect();
    service.cancelCollect();  // nothing in progress: nothing happens
    // In this mode the collection stays pending until the test cancels it, fails it or presents a
    // card.
    sdk.collectMode = SimulatedCardTerminal::CollectMode::WaitForCard;
    auto paid = collect();
    // The collection has to reach the reader before it can be cancelled there; the assertion below
    // makes sure that it has.
    test::flushEvents();
    ASSERT_TRUE(sdk.isWaitingForCard());
    EXPECT_FALSE(paid->done);
    service.cancelCollect();
    ASSERT_TRUE(settle(paid));
    printing_test::expectError<TapToPayServiceException>(
        paid, [](const TapToPayServiceException& e) { EXPECT_EQ(e.code(), QStringLiteral("CANCELLED")); });
    EXPECT_EQ(stages, QList{TapToPayStage::waitingForCard});
    // A cancelled payment must not go on to its confirmation.
    EXPECT_TRUE(sdk.confirmedIntents().isEmpty());
    service.cancelCollect();  // already cleared

    // The next payment goes through once the card is presented.
    stages.clear();
    // The simulator still waits for a card, so it is presentCard() that completes this payment. It
    // also shows that the cancellation left nothing behind to block the next one.
    auto next = collect();
    test::flushEvents();
    sdk.presentCard();
    ASSERT_TRUE(settle(next));
    EXPECT_EQ(next->value, QStringLiteral("pi_123"));
    EXPECT_EQ(stages, (QList{TapToPayStage::waitingForCard, TapToPayStage::processing}));
}

TEST_F(TapToPayServiceTest, CollectionIsClearedOnEveryFailurePath) {
    initialize();
    connect();
    sdk.collectMode = SimulatedCardTerminal::CollectMode::WaitForCard;
    // A failure that is not the SDK's passes on unchanged, and still clears the collection.
    auto paid = collect();
    test::flushEvents();
    // Neither an SDK exception nor a service one, so there is no code to translate and the caller
    // has to receive it as it is.
    sdk.failCollectWith(std::make_exception_ptr(std::runtime_error("nfc stack crashed")));
    ASSERT_TRUE(settle(paid));
    printing_test::expectError<std::runtime_error>(
        paid, [](const std::runtime_error& e) { EXPECT_STREQ(e.what(), "nfc stack crashed"); });
    // The failed collection is no longer in progress, so this call has nothing to cancel and must
    // do no harm.
    service.cancelCollect();

    // A second collection refused by the busy reader does not take the first one's place:
    // the first can still be cancelled.
    auto first = collect();
    // The first collection has to be holding the reader before the second starts, or the second
    // would not be refused as busy.
    test::flushEvents();
    auto second = collect();
    ASSERT_TRUE(settle(second));
    printing_test::expectError<TapToPayServiceException>(second, [](const TapToPayServiceException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("readerBusy: The reader is busy with another collection."));
    });
    EXPECT_FALSE(first->done);
    // Had the second failure cleared the collection in progress, this call would find nothing to
    // cancel and the first payment would stay pending.
    service.cancelCollect();
    ASSERT_TRUE(settle(first));
    printing_test::expectError<TapToPayServiceException>(
        first, [](const TapToPayServiceException& e) { EXPECT_EQ(e.code(), QStringLiteral("CANCELLED")); });
}

// Calling too early gives a std::logic_error rather than a TapToPayServiceException, so a handler
// written for the service's own errors does not take it for a payment failure.
TEST_F(TapToPayServiceTest, OperationsBeforeInitialisationFailWithAnotherKindOfError) {
    auto connected = follow(service.connectReader(QStringLiteral("tml_loc"), false));
    ASSERT_TRUE(settle(connected));
    printing_test::expectError<std::logic_error>(connected, [](const std::logic_error&) {});
    auto paid = collect();
    ASSERT_TRUE(settle(paid));
    printing_test::expectError<std::logic_error>(paid, [](const std::logic_error&) {});
    // The refusal comes before any discovery is started.
    EXPECT_EQ(sdk.discoveryCount(), 0);
}

// The task ends without an error whether or not the cancellation worked; a failure is left in the
// log alone. Callers therefore cannot learn the result from the task.
TEST_F(TapToPayServiceTest, CancellingAnIntentIsBestEffort) {
    printing_test::LogCapture log("tavik.terminal");
    // Even the error of a service not yet initialised is caught and logged, unlike in
    // connectReader and collectAndProcess.
    auto beforeInit = follow(service.cancelPaymentIntent(kSecret));
    ASSERT_TRUE(settle(beforeInit));
    EXPECT_FALSE(beforeInit->error);
    EXPECT_TRUE(log.contains(QStringLiteral("Annulation du PaymentIntent Terminal best-effort en échec")));

    initialize();
    auto cancelled = follow(service.cancelPaymentIntent(kSecret));
    ASSERT_TRUE(settle(cancelled));
    EXPECT_EQ(sdk.cancelledIntents(), QStringList{QStringLiteral("pi_123")});

    sdk.cancelError = TerminalSdkException(QStringLiteral("paymentIntentNotFound"), QStringLiteral("Gone"));
    auto failed = follow(service.cancelPaymentIntent(kSecret));
    ASSERT_TRUE(settle(failed));
    EXPECT_FALSE(failed->error);
    // One line from the call before initialisation and one from this failure; the successful
    // cancellation in between writes none.
    EXPECT_EQ(log.lines().size(), 2);
    EXPECT_TRUE(log.lines().last().contains(QStringLiteral("Gone")));
}

// Six events are sent and four lines are expected: the update's progress and the plain
// disconnection are not logged.
TEST_F(TapToPayServiceTest, ReaderEventsThatAreLogged) {
    // Opened before the initialisation and the connection, so the exact list below also shows that
    // these two write nothing to this log.
    printing_test::LogCapture log("tavik.terminal");
    initialize();
    connect();
    // The delegate is the one the service gave to the SDK when connecting, so there is none to
    // fetch before connect().
    const auto delegate = sdk.lastConnectionConfiguration()->delegate;
    delegate->onRequestReaderDisplayMessage(QStringLiteral("tryAnotherCard"));
    delegate->onStartInstallingUpdate();
    delegate->onReportReaderSoftwareUpdateProgress(0.5);
    delegate->onFinishInstallingUpdate();
    delegate->onReaderReconnectFailed();
    delegate->onDisconnect();
    EXPECT_EQ(log.lines(), (QStringList{QStringLiteral("Lecteur Tap to Pay : message tryAnotherCard"),
                                        QStringLiteral("Lecteur Tap to Pay : mise à jour démarrée"),
                                        QStringLiteral("Lecteur Tap to Pay : mise à jour terminée"),
                                        QStringLiteral("Lecteur Tap to Pay : reconnexion échouée")}));
}

// Initialising reports the unsupported platform through the service's own exception, while
// cancelling an intent still ends without an error, as it does elsewhere.
TEST(TapToPayUnavailable, DesktopReportsTapToPayNotAvailable) {
    TapToPayService service(std::make_shared<UnavailableCardTerminal>(), std::make_shared<FakeClock>());
    EXPECT_FALSE(service.isAvailable());
    auto init = follow(service.ensureInitialized(token(QStringLiteral("tok"))));
    ASSERT_TRUE(settle(init));
    printing_test::expectError<TapToPayServiceException>(init, [](const TapToPayServiceException& e) {
        EXPECT_EQ(e.code(), QStringLiteral("UNSUPPORTED_PLATFORM"));
    });
    auto cancel = follow(service.cancelPaymentIntent(kSecret));
    ASSERT_TRUE(settle(cancel));
    EXPECT_FALSE(cancel->error);
}

// The text carries the type's name before the value's, joined by a dot.
TEST(TapToPayStageText, Names) {
    EXPECT_EQ(toString(TapToPayStage::connecting), QStringLiteral("TapToPayStage.connecting"));
    EXPECT_EQ(toString(TapToPayStage::confirming), QStringLiteral("TapToPayStage.confirming"));
}

}  // namespace
}  // namespace tavik
