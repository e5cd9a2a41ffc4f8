#include "features/reservation_public/state/reservation_hold_link_controller.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/app_exception.h"
#include "core/conditions/conditions_api.h"
#include "core/hosted_return/hosted_page_address.h"
#include "core/hosted_return/hosted_page_return_listener.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/reservation_public/data/reservation_public_api.h"
#include "features/reservation_public/state/reservation_public_providers.h"
#include "features/reservation_public/utils/reservation_hold_policy.h"
#include "platform/async/launch.h"
#include "platform/os/os_services.h"
#include "platform/os/os_services_provider.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "platform/time/timer.h"

#include <QObject>

namespace tavik::reservation_public {

using namespace Qt::StringLiterals;

HoldLinkScreen ReservationHoldLinkViewState::screen() const {
    const HoldLinkScreen shown = holdLinkScreenOf(link, holdReturnStatus);
    return shown == HoldLinkScreen::consent && awaitingWebhook ? HoldLinkScreen::awaitingWebhook : shown;
}

bool ReservationHoldLinkViewState::showRetryNotice() const {
    return screen() == HoldLinkScreen::consent && holdReturnStatus == u"cancelled";
}

ReservationHoldLinkViewState ReservationHoldLinkViewState::with(
    std::optional<ReservationHoldLinkPublic> newLink, std::optional<bool> newSubmitting,
    std::optional<bool> newAwaitingWebhook, std::optional<bool> newPollingExhausted) const {
    ReservationHoldLinkViewState next = *this;
    if (newLink) {
        next.link = std::move(*newLink);
    }
    next.submitting = newSubmitting.value_or(submitting);
    next.awaitingWebhook = newAwaitingWebhook.value_or(awaitingWebhook);
    next.pollingExhausted = newPollingExhausted.value_or(pollingExhausted);
    next.identity = std::make_shared<const int>(0);
    return next;
}

ReservationHoldLinkController::ReservationHoldLinkController(HoldLinkKey key)
    : key_(std::move(key)), timerOwner_(std::make_unique<QObject>()) {}

ReservationHoldLinkController::~ReservationHoldLinkController() {
    *disposed_ = true;
}

std::optional<ReservationHoldLinkViewState> ReservationHoldLinkController::current() const {
    return state().hasValue() ? std::optional(state().value()) : std::nullopt;
}

bool ReservationHoldLinkController::isPolling() const {
    return timer_ != nullptr && timer_->isActive();
}

QCoro::Task<ReservationHoldLinkViewState> ReservationHoldLinkController::build(Ref& ref) {
    *disposed_ = false;
    ref.onDispose([disposed = disposed_, this] {
        *disposed = true;
        stopPolling();
    });
    const std::shared_ptr<ReservationPublicApi> api = ref.read(reservationPublicApiProvider);
    auto fetching = api->getHoldLink(key_.token);
    ReservationHoldLinkViewState first{.link = co_await fetching, .holdReturnStatus = key_.holdReturnStatus};
    synchronisePolling(first);
    co_return first;
}

QCoro::Task<> ReservationHoldLinkController::refresh() {
    auto keep = retain();
    const std::shared_ptr<bool> disposed = disposed_;
    const std::optional<ReservationHoldLinkViewState> previous = current();
    try {
        const std::shared_ptr<ReservationPublicApi> api = ref().read(reservationPublicApiProvider);
        auto fetching = api->getHoldLink(key_.token);
        ReservationHoldLinkPublic link = co_await fetching;
        if (*disposed || !mounted()) {
            co_return;
        }
        const ReservationHoldLinkViewState base =
            previous.value_or(ReservationHoldLinkViewState{.holdReturnStatus = key_.holdReturnStatus});
        const ReservationHoldLinkViewState next =
            base.with(std::move(link), std::nullopt, std::nullopt, false);
        setData(next);
        synchronisePolling(next);
    } catch (const AppException&) {
        if (*disposed || !mounted() || previous) {
            co_return;
        }
        setState(state().toFailure(std::current_exception()));
    } catch (...) {
        ErrorReporter::log(u"ReservationHoldLinkController.refresh: exception inattendue"_s,
                           log_names::kTavik, std::current_exception());
        if (*disposed || !mounted() || previous) {
            co_return;
        }
        setState(state().toFailure(std::current_exception()));
    }
}

QCoro::Task<std::optional<HoldLinkErrorMessage>> ReservationHoldLinkController::submitConsent(QString email) {
    auto keep = retain();
    const std::shared_ptr<bool> disposed = disposed_;
    const std::optional<ReservationHoldLinkViewState> read = current();
    if (!read || read->submitting) {
        co_return std::nullopt;
    }
    const QString restoId = read->link.resto ? read->link.resto->id : QString();
    std::optional<QString> versionId;
    if (const std::optional<std::optional<ConditionsVersion>> version =
            ref().read(activeConditionsProvider(restoId)).valueOrNull();
        version && *version) {
        versionId = (*version)->id;
    }
    setData(read->with(std::nullopt, true));
    // On the desktop the hosted card page comes back to a loopback address the application answers.
    const QString returnUrl =
        ref().read(hostedPageReturnListenerProvider)->returnAddressFor(u"/client/e/"_s + key_.token);
    std::optional<ReservationHoldLinkConsentResult> answer;
    std::exception_ptr error;
    try {
        const std::shared_ptr<ReservationPublicApi> api = ref().read(reservationPublicApiProvider);
        auto consenting = api->consentHoldLink(
            versionId, email.trimmed(), read->link.amountTtc,
            read->link.lateCancelChargeEnabled ? kHoldConsentVersionLateCancel : kHoldConsentVersion,
            key_.token, returnUrl.isEmpty() ? std::nullopt : std::optional(returnUrl));
        answer = co_await consenting;
    } catch (const AppException&) {
        error = std::current_exception();
    } catch (...) {
        error = std::current_exception();
        ErrorReporter::log(u"ReservationHoldLinkController.submitConsent: exception inattendue"_s,
                           log_names::kTavik, error);
    }
    if (*disposed || !mounted()) {
        co_return std::nullopt;
    }
    if (error) {
        setData(read->with(std::nullopt, false));
        const HoldLinkErrorMessage message = holdLinkErrorMessage(error);
        if (message.refetch) {
            auto reloading = refresh();
            co_await reloading;
        }
        co_return message;
    }
    if (answer->checkoutUrl && !answer->checkoutUrl->isEmpty()) {
        setData(read->with(std::nullopt, false));
        ref().read(holdLinkUrlLauncherProvider)(*answer->checkoutUrl);
        co_return std::nullopt;
    }
    const bool awaited =
        answer->awaitingWebhook || answer->holdStatus == ReservationCardHoldStatus::pendingSetup;
    const ReservationHoldLinkViewState next = read->with(std::nullopt, false, awaited, false);
    setData(next);
    synchronisePolling(next);
    if (!awaited) {
        auto reloading = refresh();
        co_await reloading;
    }
    co_return std::nullopt;
}

void ReservationHoldLinkController::synchronisePolling(const ReservationHoldLinkViewState& state) {
    if (state.screen() == HoldLinkScreen::awaitingWebhook && !state.pollingExhausted) {
        startPolling();
    } else {
        stopPolling();
    }
}

void ReservationHoldLinkController::startPolling() {
    if (isPolling() || *disposed_) {
        return;
    }
    attempts_ = 0;
    lastPublishedTick_ = 0;
    ++series_;
    if (!timer_) {
        timer_ = ref()
                     .read(clockProvider)
                     ->createTimer(timerOwner_.get(), TimerMode::Repeating, kPollPeriod,
                                   [this] { launch(timerOwner_.get(), tick()); });
    }
    timer_->start();
}

void ReservationHoldLinkController::stopPolling() {
    if (timer_) {
        timer_->stop();
    }
}

QCoro::Task<> ReservationHoldLinkController::tick() {
    auto keep = retain();
    const std::shared_ptr<bool> disposed = disposed_;
    const std::optional<ReservationHoldLinkViewState> atStart = current();
    if (*disposed || !mounted() || !atStart) {
        stopPolling();
        co_return;
    }
    ++attempts_;
    if (attempts_ > kHoldLinkPollMaxAttempts) {
        stopPolling();
        // Answers of this series still on their way are older than this.
        lastPublishedTick_ = attempts_;
        setData(atStart->with(std::nullopt, std::nullopt, std::nullopt, true));
        co_return;
    }
    const int thisTick = attempts_;
    const int thisSeries = series_;
    try {
        const std::shared_ptr<ReservationPublicApi> api = ref().read(reservationPublicApiProvider);
        auto fetching = api->getHoldLink(key_.token);
        ReservationHoldLinkPublic link = co_await fetching;
        // An answer that comes after a later tick's would bring back an older state.
        if (*disposed || !mounted() || thisSeries != series_ || thisTick <= lastPublishedTick_) {
            co_return;
        }
        lastPublishedTick_ = thisTick;
        const ReservationHoldLinkViewState next = atStart->with(std::move(link));
        setData(next);
        if (next.screen() != HoldLinkScreen::awaitingWebhook) {
            stopPolling();
        }
    } catch (...) {
        // A failed poll counts and says nothing.
    }
}

const AsyncNotifierProviderFamily<ReservationHoldLinkController, HoldLinkKey>
    reservationHoldLinkControllerProvider{"reservationHoldLinkControllerProvider", AutoDispose};

const Provider<std::function<bool(const QString&)>> holdLinkUrlLauncherProvider{
    "holdLinkUrlLauncherProvider", [](Ref& ref) -> std::function<bool(const QString&)> {
        const std::shared_ptr<ApiClient> client = ref.watch(apiClientProvider);
        const QUrl apiBase = client ? QUrl(client->config().baseUrl) : QUrl();
        const std::shared_ptr<OsServices> os = ref.watch(osServicesProvider);
        return
            [apiBase, os](const QString& address) { return os && openHostedPageAt(apiBase, *os, address); };
    }};

}  // namespace tavik::reservation_public
