#pragma once

#include "platform/terminal/card_terminal_sdk.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <variant>

namespace tavik {

class SimulatedCollectOperation;

// A card-terminal SDK with a simulated tap-to-pay reader, driven by a script: what discovery
// finds, how the next card collection ends, which steps fail. Tests drive payments with it, and
// it stands in for the vendor's reader when a restaurant runs in test mode on a device that has
// none. Discovery updates are delivered through the event loop, as a real SDK would.
class SimulatedCardTerminal final : public CardTerminalSdk {
  public:
    enum class CollectMode {
        Approve,      // the card is presented at once and accepted
        WaitForCard,  // waits for presentCard(), failCollect() or cancel()
        Fail,         // fails at once with collectError
    };

    SimulatedCardTerminal();
    ~SimulatedCardTerminal() override;

    // ---- the script ----
    // Lists reported, one per event-loop turn, by each discovery; default: one simulated reader.
    QList<QList<TerminalReader>> discoveryScript;
    std::optional<TerminalSdkException> discoveryError;
    std::optional<TerminalSdkException> connectError;
    std::optional<TerminalSdkException> retrieveError;
    CollectMode collectMode = CollectMode::Approve;
    std::optional<TerminalSdkException> collectError;  // with CollectMode::Fail
    std::optional<TerminalSdkException> confirmError;
    std::optional<TerminalSdkException> cancelError;
    void setConnectedReader(std::optional<TerminalReader> reader) { connected_ = std::move(reader); }

    // ---- driving a running step ----
    // Reports a list to every running discovery.
    void emitDiscoveryUpdate(const QList<TerminalReader>& readers);
    // Ends the waiting collection: accepted, or failed with the given error.
    void presentCard();
    void failCollect(const TerminalSdkException& error);
    // Ends it with any other kind of failure (a platform error below the SDK).
    void failCollectWith(std::exception_ptr error);
    bool isWaitingForCard() const;
    // Asks the SDK for a connection token through the provider given to initialize().
    QCoro::Task<QString> requestConnectionToken();

    // ---- what happened ----
    int initializeCount() const { return initializeCount_; }
    int discoveryCount() const { return discoveryCount_; }
    int runningDiscoveries() const;
    std::optional<TapToPayDiscoveryConfiguration> lastDiscoveryConfiguration() const {
        return lastDiscovery_;
    }
    std::optional<TapToPayConnectionConfiguration> lastConnectionConfiguration() const {
        return lastConnection_;
    }
    QStringList cancelledIntents() const { return cancelledIntents_; }
    QStringList confirmedIntents() const { return confirmedIntents_; }

    // ---- CardTerminalSdk ----
    bool isAvailable() const override { return true; }
    void initialize(ConnectionTokenProvider fetchToken) override;
    std::optional<TerminalReader> connectedReader() const override { return connected_; }
    std::unique_ptr<TerminalDiscovery> discoverReaders(const TapToPayDiscoveryConfiguration& config) override;
    QCoro::Task<TerminalReader> connectReader(const TerminalReader& reader,
                                              const TapToPayConnectionConfiguration& config) override;
    QCoro::Task<TerminalPaymentIntent> retrievePaymentIntent(const QString& clientSecret) override;
    std::unique_ptr<TerminalCollectOperation> collectPaymentMethod(
        const TerminalPaymentIntent& intent) override;
    QCoro::Task<TerminalPaymentIntent> confirmPaymentIntent(const TerminalPaymentIntent& intent) override;
    QCoro::Task<TerminalPaymentIntent> cancelPaymentIntent(const TerminalPaymentIntent& intent) override;

  private:
    friend class SimulatedDiscovery;
    friend class SimulatedCollectOperation;
    void requireInitialized() const;

    ConnectionTokenProvider fetchToken_;
    int initializeCount_ = 0;
    int discoveryCount_ = 0;
    std::optional<TerminalReader> connected_;
    std::optional<TapToPayDiscoveryConfiguration> lastDiscovery_;
    std::optional<TapToPayConnectionConfiguration> lastConnection_;
    QStringList cancelledIntents_;
    QStringList confirmedIntents_;
    QList<TerminalDiscovery*> discoveries_;
    SimulatedCollectOperation* waiting_ = nullptr;
};

}  // namespace tavik
