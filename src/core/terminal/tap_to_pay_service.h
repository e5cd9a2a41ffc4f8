#pragma once

#include "core/terminal/tap_to_pay_service_exception.h"
#include "core/terminal/tap_to_pay_stage.h"
#include "platform/terminal/card_terminal_sdk.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>

namespace tavik {

class Clock;

// The thin service over the card-terminal SDK that the till's tap-to-pay sheet drives:
// initialise once, connect the built-in reader, collect and confirm one payment intent, cancel.
// SDK failures come out as TapToPayServiceException; one instance lives for the whole process.
class TapToPayService {
  public:
    static constexpr std::chrono::seconds kDiscoveryTimeout{30};

    TapToPayService(std::shared_ptr<CardTerminalSdk> sdk, std::shared_ptr<Clock> clock);
    ~TapToPayService();

    // Whether the platform offers Tap to Pay at all.
    bool isAvailable() const;

    // Initialises the SDK with fetchToken as its connection-token provider, the first time only.
    // Fails with UNSUPPORTED_PLATFORM where the platform has no reader.
    QCoro::Task<> ensureInitialized(ConnectionTokenProvider fetchToken);

    // Makes sure a reader is connected: discovers one (simulated when asked) for at most
    // 30 seconds, else READER_NOT_FOUND, then connects the first one found at the location.
    QCoro::Task<> connectReader(QString locationId, bool isSimulated);

    // Collects the card for the intent and confirms it; returns the intent's id. Reports
    // waitingForCard, then processing. Fails with CANCELLED, CARD_DECLINED or SDK_ERROR.
    QCoro::Task<QString> collectAndProcess(QString clientSecret, std::function<void(TapToPayStage)> onStage);

    // Cancels the card collection in progress, if any.
    void cancelCollect();

    // Best-effort cancellation of the intent on the SDK's side; never fails.
    QCoro::Task<> cancelPaymentIntent(QString clientSecret);

  private:
    void requireInitialized(const char* operation) const;

    std::shared_ptr<CardTerminalSdk> sdk_;
    std::shared_ptr<Clock> clock_;
    bool initialized_ = false;
    std::shared_ptr<TerminalReaderDelegate> delegate_;
    // The collection in progress, owned by the coroutine that awaits it.
    TerminalCollectOperation* collecting_ = nullptr;
};

}  // namespace tavik
