#pragma once

#include "platform/terminal/card_terminal_sdk.h"

namespace tavik {

// The SDK on platforms without a tap-to-pay reader (the desktop): not available, and every
// operation fails with the "unsupportedPlatform" code.
class UnavailableCardTerminal final : public CardTerminalSdk {
  public:
    bool isAvailable() const override { return false; }
    void initialize(ConnectionTokenProvider fetchToken) override;
    // Always empty, since connectReader() cannot succeed here.
    std::optional<TerminalReader> connectedReader() const override { return std::nullopt; }
    // Throws at the call, as do initialize() and collectPaymentMethod(); no null pointer is ever
    // returned.
    std::unique_ptr<TerminalDiscovery> discoverReaders(const TapToPayDiscoveryConfiguration& config) override;
    QCoro::Task<TerminalReader> connectReader(const TerminalReader& reader,
                                              const TapToPayConnectionConfiguration& config) override;
    QCoro::Task<TerminalPaymentIntent> retrievePaymentIntent(const QString& clientSecret) override;
    std::unique_ptr<TerminalCollectOperation> collectPaymentMethod(
        const TerminalPaymentIntent& intent) override;
    QCoro::Task<TerminalPaymentIntent> confirmPaymentIntent(const TerminalPaymentIntent& intent) override;
    QCoro::Task<TerminalPaymentIntent> cancelPaymentIntent(const TerminalPaymentIntent& intent) override;
};

}  // namespace tavik
