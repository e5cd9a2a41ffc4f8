/*
 * Plays the card reader in memory: each step checks its scripted error, records what was asked and
 * answers without any hardware. A payment intent moves from requires_payment_method at retrieval
 * through requires_confirmation after collection to succeeded, or to canceled. Steps need
 * initialize() first, and a collection also needs a connected reader. Discoveries and the waiting
 * collection are owned by the caller, while the SDK keeps raw pointers to them, which their
 * destructors take back. Steps returning a Task report errors to whoever awaits it;
 * discoverReaders() and collectPaymentMethod() throw from the call itself.
 */
#include "platform/terminal/simulated_card_terminal.h"

#include "platform/async/one_shot.h"

#include <QMetaObject>
#include <QPointer>

namespace tavik {

namespace {

TerminalSdkException notInitialized() {
    return TerminalSdkException(QStringLiteral("terminalNotInitialized"),
                                QStringLiteral("initialize() must be called first."));
}

using CollectOutcome = std::variant<TerminalPaymentIntent, std::exception_ptr>;

}  // namespace

// One scripted search. It stays listed in the SDK from construction to destruction, even once
// cancelled; cancelled_ alone decides whether it still emits.
class SimulatedDiscovery final : public TerminalDiscovery {
  public:
    SimulatedDiscovery(SimulatedCardTerminal* sdk, QList<QList<TerminalReader>> script,
                       std::optional<TerminalSdkException> error)
        : sdk_(sdk) {
        sdk_->discoveries_.append(this);
        // Delivered one per event-loop turn, after the caller has connected to the signals.
        for (const auto& readers : script) {
            // With this as the context object, Qt drops the queued call if the discovery is
            // destroyed first, so the captured pointer is not used after its end.
            QMetaObject::invokeMethod(
                this, [this, readers] { deliver(readers); }, Qt::QueuedConnection);
        }
        // Queued behind all the lists, so a script of two lists and an error gives updated,
        // updated, failed.
        if (error) {
            QMetaObject::invokeMethod(
                this,
                [this, error = *error] {
                    if (!cancelled_) {
                        // Set before the signal, so a slot that handles the failure already sees
                        // this discovery as not running, and later updates stay silent.
                        cancelled_ = true;
                        Q_EMIT failed(error.code(), error.message());
                    }
                },
                Qt::QueuedConnection);
        }
    }
    ~SimulatedDiscovery() override {
        if (sdk_ != nullptr) {
            sdk_->discoveries_.removeOne(this);
        }
    }
    // The SDK is going away first (the discovery waits for a deferred delete).
    void detach() {
        sdk_ = nullptr;
        cancelled_ = true;
    }

    void cancel() override { cancelled_ = true; }
    bool running() const { return !cancelled_; }

    void deliver(const QList<TerminalReader>& readers) {
        if (!cancelled_) {
            Q_EMIT updated(readers);
        }
    }

  private:
    SimulatedCardTerminal* sdk_;
    bool cancelled_ = false;
};

// One card collection. Its outcome, an intent or an exception, is settled through finish() and
// handed over by result().
class SimulatedCollectOperation final : public TerminalCollectOperation {
  public:
    SimulatedCollectOperation(SimulatedCardTerminal* sdk, TerminalPaymentIntent intent)
        : sdk_(sdk), intent_(intent) {}
    ~SimulatedCollectOperation() override {
        // Another collection may be waiting by the time a finished one is destroyed, so the slot
        // is cleared only if it still points here.
        if (sdk_ != nullptr && sdk_->waiting_ == this) {
            sdk_->waiting_ = nullptr;
        }
    }
    void detach() { sdk_ = nullptr; }

    // Approve and Fail settle the outcome before the caller even holds the operation; only
    // WaitForCard occupies the SDK's waiting slot.
    void start(SimulatedCardTerminal::CollectMode mode, const std::optional<TerminalSdkException>& error) {
        switch (mode) {
            case SimulatedCardTerminal::CollectMode::Approve:
                approve();
                break;
            case SimulatedCardTerminal::CollectMode::WaitForCard:
                sdk_->waiting_ = this;
                break;
            case SimulatedCardTerminal::CollectMode::Fail:
                finish(std::make_exception_ptr(error.value_or(TerminalSdkException(
                    QStringLiteral("unexpectedSdkError"), QStringLiteral("Simulated failure.")))));
                break;
        }
    }

    void approve() {
        TerminalPaymentIntent collected = intent_;
        collected.status = QStringLiteral("requires_confirmation");
        finish(collected);
    }

    void finish(CollectOutcome outcome) {
        // The slot is freed before the outcome is resolved, so code woken by it can start the next
        // collection without meeting kReaderBusy.
        if (sdk_ != nullptr && sdk_->waiting_ == this) {
            sdk_->waiting_ = nullptr;
        }
        outcome_.resolve(std::move(outcome));
    }

    QCoro::Task<TerminalPaymentIntent> result() override {
        // Copies of a OneShot share one state. Awaiting a copy held in the coroutine frame, and
        // using only locals afterwards, lets the operation be destroyed before the coroutine
        // resumes.
        const OneShot<CollectOutcome> outcome = outcome_;
        CollectOutcome value = co_await outcome;
        if (auto* error = std::get_if<std::exception_ptr>(&value)) {
            // Rethrown with its original type, so an error given to failCollectWith() is not
            // turned into a TerminalSdkException.
            std::rethrow_exception(*error);
        }
        co_return std::get<TerminalPaymentIntent>(value);
    }

    void cancel() override {
        // Cancelling after the outcome is settled changes nothing: a card approved first stays
        // approved.
        if (!outcome_.isResolved()) {
            finish(std::make_exception_ptr(
                TerminalSdkException(QString::fromLatin1(terminal_error::kCanceled),
                                     QStringLiteral("The collection was canceled."))));
        }
    }

  private:
    SimulatedCardTerminal* sdk_;
    TerminalPaymentIntent intent_;
    OneShot<CollectOutcome> outcome_;
};

SimulatedCardTerminal::SimulatedCardTerminal()
    : discoveryScript{{TerminalReader{QStringLiteral("SIMULATOR-TTP-1"),
                                      QStringLiteral("Simulated Tap to Pay"), true}}} {}

SimulatedCardTerminal::~SimulatedCardTerminal() {
    for (TerminalDiscovery* d : std::as_const(discoveries_)) {
        // The cast holds because only SimulatedDiscovery adds itself to this list.
        static_cast<SimulatedDiscovery*>(d)->detach();
    }
    if (waiting_ != nullptr) {
        waiting_->detach();
    }
}

void SimulatedCardTerminal::requireInitialized() const {
    // Holding a token provider is what counts as initialized; there is no separate flag.
    if (!fetchToken_) {
        throw notInitialized();
    }
}

// Emits directly within this call, unlike the scripted lists, which wait for the event loop.
// Cancelled discoveries ignore it.
void SimulatedCardTerminal::emitDiscoveryUpdate(const QList<TerminalReader>& readers) {
    // A slot may start another discovery, which appends to discoveries_. Looping over a copy keeps
    // the iteration valid, and the newcomer does not get this list.
    for (TerminalDiscovery* d : QList(discoveries_)) {
        static_cast<SimulatedDiscovery*>(d)->deliver(readers);
    }
}

int SimulatedCardTerminal::runningDiscoveries() const {
    int n = 0;
    for (TerminalDiscovery* d : discoveries_) {
        n += static_cast<SimulatedDiscovery*>(d)->running() ? 1 : 0;
    }
    return n;
}

// Does nothing when no collection waits, so a second call after an approval is harmless.
void SimulatedCardTerminal::presentCard() {
    if (waiting_) {
        waiting_->approve();
    }
}

void SimulatedCardTerminal::failCollect(const TerminalSdkException& error) {
    failCollectWith(std::make_exception_ptr(error));
}

void SimulatedCardTerminal::failCollectWith(std::exception_ptr error) {
    if (waiting_) {
        waiting_->finish(std::move(error));
    }
}

bool SimulatedCardTerminal::isWaitingForCard() const {
    return waiting_ != nullptr;
}

QCoro::Task<QString> SimulatedCardTerminal::requestConnectionToken() {
    requireInitialized();
    QCoro::Task<QString> fetching = fetchToken_();
    co_return co_await std::move(fetching);
}

void SimulatedCardTerminal::initialize(ConnectionTokenProvider fetchToken) {
    // Repeated calls are accepted: each one is counted and replaces the previous provider.
    ++initializeCount_;
    fetchToken_ = std::move(fetchToken);
}

std::unique_ptr<TerminalDiscovery> SimulatedCardTerminal::discoverReaders(
    const TapToPayDiscoveryConfiguration& config) {
    requireInitialized();
    ++discoveryCount_;
    lastDiscovery_ = config;
    // The script and the error are copied here, so changing them later affects only the next
    // discovery.
    return std::make_unique<SimulatedDiscovery>(this, discoveryScript, discoveryError);
}

// The body has no suspension point, so the reference parameters stay valid throughout. A co_await
// added before their last use would require copies.
QCoro::Task<TerminalReader> SimulatedCardTerminal::connectReader(
    const TerminalReader& reader, const TapToPayConnectionConfiguration& config) {
    requireInitialized();
    // Recorded before the error check, so a failed attempt still shows its configuration. The
    // failure leaves any earlier connected reader in place.
    lastConnection_ = config;
    if (connectError) {
        throw *connectError;
    }
    connected_ = reader;
    co_return reader;
}

QCoro::Task<TerminalPaymentIntent> SimulatedCardTerminal::retrievePaymentIntent(const QString& clientSecret) {
    requireInitialized();
    if (retrieveError) {
        throw *retrieveError;
    }
    // Client secrets are written "<intent id>_secret_<random>".
    const qsizetype cut = clientSecret.indexOf(QStringLiteral("_secret"));
    // For "pi_1_secret_abc" the marker is at 4 and the id becomes "pi_1". Without a marker (-1),
    // or with one at position 0, the whole string serves as the id.
    co_return TerminalPaymentIntent{cut > 0 ? clientSecret.left(cut) : clientSecret, clientSecret,
                                    QStringLiteral("requires_payment_method")};
}

std::unique_ptr<TerminalCollectOperation> SimulatedCardTerminal::collectPaymentMethod(
    const TerminalPaymentIntent& intent) {
    requireInitialized();
    if (!connected_) {
        throw TerminalSdkException(QString::fromLatin1(terminal_error::kNotConnectedToReader),
                                   QStringLiteral("No reader is connected."));
    }
    // One waiting collection at a time. Collections that approve or fail at once never take the
    // slot and so block nothing.
    if (waiting_) {
        throw TerminalSdkException(QString::fromLatin1(terminal_error::kReaderBusy),
                                   QStringLiteral("The reader is busy with another collection."));
    }
    auto op = std::make_unique<SimulatedCollectOperation>(this, intent);
    op->start(collectMode, collectError);
    return op;
}

QCoro::Task<TerminalPaymentIntent> SimulatedCardTerminal::confirmPaymentIntent(
    const TerminalPaymentIntent& intent) {
    requireInitialized();
    if (confirmError) {
        throw *confirmError;
    }
    // Only successful confirmations are listed, and confirming the same intent twice lists its id
    // twice. The intent's status is not checked.
    confirmedIntents_.append(intent.id);
    TerminalPaymentIntent done = intent;
    done.status = QStringLiteral("succeeded");
    co_return done;
}

QCoro::Task<TerminalPaymentIntent> SimulatedCardTerminal::cancelPaymentIntent(
    const TerminalPaymentIntent& intent) {
    requireInitialized();
    if (cancelError) {
        throw *cancelError;
    }
    cancelledIntents_.append(intent.id);
    // The new status goes on a copy; the caller's intent keeps its old one.
    TerminalPaymentIntent done = intent;
    done.status = QStringLiteral("canceled");
    co_return done;
}

}  // namespace tavik
