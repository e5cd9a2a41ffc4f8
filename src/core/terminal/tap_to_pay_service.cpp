/*
 * Runs card payments on the built-in reader through the card-terminal SDK. A caller runs
 * ensureInitialized, then connectReader, then collectAndProcess; initialized_ guards the later
 * steps, while the connected reader is looked up in the SDK rather than stored here. Discovery
 * turns two signals and a timer into one awaited result. While a card is awaited, collecting_
 * points at the running operation, which is how cancelCollect reaches a suspended
 * collectAndProcess.
 */
#include "core/terminal/tap_to_pay_service.h"

#include "platform/async/logging.h"
#include "platform/async/one_shot.h"
#include "platform/async/unhandled_exception.h"
#include "platform/time/clock.h"

#include <QPointer>

#include <stdexcept>

namespace tavik {

namespace {

// Logs the reader events worth keeping; the others are ignored.
class TavikTapToPayReaderDelegate final : public TerminalReaderDelegate {
  public:
    void onRequestReaderDisplayMessage(const QString& messageName) override {
        qCInfo(lcTerminal).noquote() << QStringLiteral("Lecteur Tap to Pay : message ") + messageName;
    }
    void onStartInstallingUpdate() override {
        qCInfo(lcTerminal).noquote() << QStringLiteral("Lecteur Tap to Pay : mise à jour démarrée");
    }
    void onFinishInstallingUpdate() override {
        qCInfo(lcTerminal).noquote() << QStringLiteral("Lecteur Tap to Pay : mise à jour terminée");
    }
    void onReaderReconnectFailed() override {
        qCInfo(lcTerminal).noquote() << QStringLiteral("Lecteur Tap to Pay : reconnexion échouée");
    }
};

// The code alone chooses the result: an exact match means cancelled, then a code containing
// "declined" in either case means a refused card, and the rest become SDK_ERROR. A code DECLINED_X
// is lowered to declined_x and so gives CARD_DECLINED with the SDK's own message.
TapToPayServiceException translate(const TerminalSdkException& e) {
    if (e.code() == QLatin1StringView(terminal_error::kCanceled)) {
        return {QString::fromLatin1(TapToPayServiceException::kCancelled),
                QStringLiteral("Présentation de carte annulée.")};
    }
    if (e.code().toLower().contains(QStringLiteral("declined"))) {
        return {QString::fromLatin1(TapToPayServiceException::kCardDeclined), e.message()};
    }
    // The SDK's code survives only inside the text: code timeout with message No answer gives
    // "timeout: No answer".
    return {QString::fromLatin1(TapToPayServiceException::kSdkError),
            e.code() + QStringLiteral(": ") + e.message()};
}

// What ended a discovery: a reader, a failure of the SDK, or neither (the time-out).
struct DiscoveryOutcome {
    std::optional<TerminalReader> reader;
    std::optional<TerminalSdkException> error;
};

}  // namespace

TapToPayService::TapToPayService(std::shared_ptr<CardTerminalSdk> sdk, std::shared_ptr<Clock> clock)
    : sdk_(std::move(sdk)),
      clock_(std::move(clock)),
      delegate_(std::make_shared<TavikTapToPayReaderDelegate>()) {}

TapToPayService::~TapToPayService() = default;

bool TapToPayService::isAvailable() const {
    return sdk_->isAvailable();
}

// Throws std::logic_error, not TapToPayServiceException, so a handler for the service's failures
// does not catch a wrong call order. For connectReader the text reads
// "TapToPayService.connectReader: ensureInitialized() must run first".
void TapToPayService::requireInitialized(const char* operation) const {
    if (!initialized_) {
        throw std::logic_error(std::string("TapToPayService.") + operation +
                               ": ensureInitialized() must run first");
    }
}

QCoro::Task<> TapToPayService::ensureInitialized(ConnectionTokenProvider fetchToken) {
    // A later call returns here and its fetchToken is dropped; the first provider stays in use.
    if (initialized_) {
        co_return;
    }
    if (!sdk_->isAvailable()) {
        throw TapToPayServiceException(QString::fromLatin1(TapToPayServiceException::kUnsupportedPlatform),
                                       QStringLiteral("Tap to Pay n'est pas disponible sur cet appareil."));
    }
    sdk_->initialize(std::move(fetchToken));
    // Set only once initialize has returned, so a call that throws leaves the next one free to try
    // again.
    initialized_ = true;
}

QCoro::Task<> TapToPayService::connectReader(QString locationId, bool isSimulated) {
    requireInitialized("connectReader");
    // A reader that is already connected is kept, whatever locationId and isSimulated say.
    if (sdk_->connectedReader()) {
        co_return;
    }

    std::unique_ptr<TerminalDiscovery> discovery = sdk_->discoverReaders({isSimulated});
    const auto outcome = std::make_shared<DiscoveryOutcome>();
    // Three events race to resolve this: a non-empty reader list, a failure or the timer. Both
    // handlers test isResolved before writing, so outcome holds a reader or an error, never both,
    // and stays empty when the timer comes first.
    const OneShot<bool> ended;
    QObject::connect(discovery.get(), &TerminalDiscovery::updated,
                     [outcome, ended](const QList<TerminalReader>& readers) {
                         if (!readers.isEmpty() && !ended.isResolved()) {
                             outcome->reader = readers.front();
                             ended.resolve(true);
                         }
                     });
    QObject::connect(discovery.get(), &TerminalDiscovery::failed,
                     [outcome, ended](const QString& code, const QString& message) {
                         if (!ended.isResolved()) {
                             outcome->error.emplace(code, message);
                             ended.resolve(true);
                         }
                     });
    const std::unique_ptr<Timer> timeout =
        clock_->createTimer(TimerMode::SingleShot, kDiscoveryTimeout, [ended] { ended.resolve(true); });
    timeout->start();

    co_await ended;
    // The coroutine may be resumed from inside the discovery's own signal: stop it here and
    // let the event loop delete it once that emission is over.
    timeout->stop();
    // Disconnected before cancel, so that nothing cancel emits can reach the handlers.
    discovery->disconnect();
    discovery->cancel();
    discovery.release()->deleteLater();

    if (outcome->error) {
        throw *outcome->error;
    }
    if (!outcome->reader) {
        throw TapToPayServiceException(
            QString::fromLatin1(TapToPayServiceException::kReaderNotFound),
            QStringLiteral("Aucun lecteur Tap to Pay découvert (NFC indisponible ?)."));
    }
    TapToPayConnectionConfiguration config;
    config.locationId = locationId;
    config.delegate = delegate_;
    config.autoReconnectOnUnexpectedDisconnect = true;
    config.failIfInUse = true;
    config.tosAcceptancePermitted = true;
    QCoro::Task<TerminalReader> connecting = sdk_->connectReader(*outcome->reader, config);
    co_await std::move(connecting);
}

QCoro::Task<QString> TapToPayService::collectAndProcess(QString clientSecret,
                                                        std::function<void(TapToPayStage)> onStage) {
    requireInitialized("collectAndProcess");
    // Declared before clear and therefore destroyed after it: the destructor below still reads a
    // live pointer.
    std::unique_ptr<TerminalCollectOperation> operation;
    // Whatever ends this call, the collection it started is no longer "in progress"; a failing
    // call never clears the collection of another call.
    struct ClearOnExit {
        TapToPayService* service;
        std::unique_ptr<TerminalCollectOperation>* mine;
        ~ClearOnExit() {
            if (*mine && service->collecting_ == mine->get()) {
                service->collecting_ = nullptr;
            }
        }
    } clear{this, &operation};

    try {
        // Awaited tasks are named first: GCC 12 may destroy temporaries of a co_await expression
        // twice when the task throws, and SDK failures are thrown.
        QCoro::Task<TerminalPaymentIntent> retrieving = sdk_->retrievePaymentIntent(clientSecret);
        const TerminalPaymentIntent intent = co_await std::move(retrieving);
        if (onStage) {
            onStage(TapToPayStage::waitingForCard);
        }
        operation = sdk_->collectPaymentMethod(intent);
        collecting_ = operation.get();
        QCoro::Task<TerminalPaymentIntent> collection = operation->result();
        const TerminalPaymentIntent collected = co_await std::move(collection);
        // Cleared before processing is reported, so cancelCollect has no effect while the intent
        // is being confirmed.
        collecting_ = nullptr;
        if (onStage) {
            onStage(TapToPayStage::processing);
        }
        QCoro::Task<TerminalPaymentIntent> confirming = sdk_->confirmPaymentIntent(collected);
        const TerminalPaymentIntent confirmed = co_await std::move(confirming);
        co_return confirmed.id;
    } catch (const TerminalSdkException& e) {
        // Only SDK failures are translated; other exceptions, such as one thrown by onStage, reach
        // the caller unchanged.
        throw translate(e);
    }
}

void TapToPayService::cancelCollect() {
    // The pointer is not reset here: that is left to collectAndProcess, which owns the operation.
    if (collecting_ != nullptr) {
        collecting_->cancel();
    }
}

QCoro::Task<> TapToPayService::cancelPaymentIntent(QString clientSecret) {
    try {
        // Inside the try, so a call made before ensureInitialized is logged like an SDK failure
        // instead of thrown.
        requireInitialized("cancelPaymentIntent");
        QCoro::Task<TerminalPaymentIntent> retrieving = sdk_->retrievePaymentIntent(clientSecret);
        // The SDK cancels an intent object, not a secret, so the intent is fetched first; if that
        // fails, no cancellation is sent.
        const TerminalPaymentIntent intent = co_await std::move(retrieving);
        QCoro::Task<TerminalPaymentIntent> cancelling = sdk_->cancelPaymentIntent(intent);
        co_await std::move(cancelling);
    } catch (...) {
        qCWarning(lcTerminal).noquote()
            << QStringLiteral("Annulation du PaymentIntent Terminal best-effort en échec")
            << describeException(std::current_exception());
    }
}

}  // namespace tavik
