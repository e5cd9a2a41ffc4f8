#pragma once

// The state behind a guest's card-hold link page ("/client/e/:token"): the link as the server
// gives it, the consent and its hand-over to the hosted card page, and, while the card's
// confirmation is awaited, a poll of the link every 3 s, at most 40 a series. One controller per
// token and return of the hosted page; disposed when the page stops watching it.
//
//   co_await scope.notifier(reservationHoldLinkControllerProvider({returned, token})).refresh();

#include "core/models/value_record.h"
#include "features/reservation_public/models/reservation_public_records.h"
#include "features/reservation_public/utils/hold_link_policy.h"
#include "platform/state/family.h"
#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace tavik {
class Timer;
}

namespace tavik::reservation_public {

struct HoldLinkKey {
    QString holdReturnStatus;
    QString token;
    TAVIK_VALUE_RECORD(HoldLinkKey, holdReturnStatus, token)
};

struct ReservationHoldLinkViewState {
    ReservationHoldLinkPublic link;
    QString holdReturnStatus;
    bool submitting = false;
    bool awaitingWebhook = false;
    bool pollingExhausted = false;
    // Never equal to another: each publication is news.
    std::shared_ptr<const int> identity = std::make_shared<const int>(0);
    bool operator==(const ReservationHoldLinkViewState& other) const { return identity == other.identity; }

    HoldLinkScreen screen() const;
    // Back from the hosted card page without a card.
    bool showRetryNotice() const;
    ReservationHoldLinkViewState with(std::optional<ReservationHoldLinkPublic> newLink = std::nullopt,
                                      std::optional<bool> newSubmitting = std::nullopt,
                                      std::optional<bool> newAwaitingWebhook = std::nullopt,
                                      std::optional<bool> newPollingExhausted = std::nullopt) const;
};

class ReservationHoldLinkController : public AsyncNotifier<ReservationHoldLinkViewState> {
  public:
    static constexpr std::chrono::milliseconds kPollPeriod{3000};

    explicit ReservationHoldLinkController(HoldLinkKey key);
    ~ReservationHoldLinkController() override;

    QCoro::Task<ReservationHoldLinkViewState> build(Ref& ref) override;
    QCoro::Task<> refresh();
    // The message to show, or none when the consent went through or was not sent.
    QCoro::Task<std::optional<HoldLinkErrorMessage>> submitConsent(QString email);

    int pollAttempts() const { return attempts_; }
    bool isPolling() const;

  private:
    void synchronisePolling(const ReservationHoldLinkViewState& state);
    void startPolling();
    void stopPolling();
    QCoro::Task<> tick();
    std::optional<ReservationHoldLinkViewState> current() const;

    HoldLinkKey key_;
    std::unique_ptr<QObject> timerOwner_;
    Timer* timer_ = nullptr;
    int attempts_ = 0;
    std::shared_ptr<bool> disposed_ = std::make_shared<bool>(false);
    // Each poll answer carries its series and tick: one that comes after a later tick's is dropped.
    int lastPublishedTick_ = 0;
    int series_ = 0;
};

extern const AsyncNotifierProviderFamily<ReservationHoldLinkController, HoldLinkKey>
    reservationHoldLinkControllerProvider;

// Opens the hosted card page at a checked address; false when refused or not opened.
extern const Provider<std::function<bool(const QString&)>> holdLinkUrlLauncherProvider;

}  // namespace tavik::reservation_public
