#include "features/reservation_public/state/reservation_create_controller.h"

#include "core/api/app_exception.h"
#include "core/hosted_return/hosted_page_return_listener.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/reservation_public/data/reservation_public_api.h"
#include "features/reservation_public/state/last_reservation_draft_notifier.h"
#include "features/reservation_public/state/reservation_public_providers.h"
#include "features/reservation_public/state/reservation_wizard_notifier.h"

namespace tavik::reservation_public {

namespace {

std::optional<QString> trimmedOrNone(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

}  // namespace

const AsyncNotifierProvider<ReservationCreateController> reservationCreateControllerProvider{
    "reservationCreateControllerProvider", AutoDispose};

QCoro::Task<std::optional<ReservationCreatePublicResponse>> ReservationCreateController::build(Ref&) {
    co_return std::nullopt;
}

QCoro::Task<std::optional<ReservationCreatePublicResponse>> ReservationCreateController::submit(
    std::optional<QString> conditionsVersionId, std::optional<double> holdAmount, QString consentTextVersion,
    QString restoId) {
    using Outcome = AsyncValue<std::optional<ReservationCreatePublicResponse>>;
    auto keep = retain();
    const ReservationWizardState wizard = ref().read(reservationWizardProvider);
    if (!wizard.selectedSlot) {
        ErrorReporter::log(
            QStringLiteral("ReservationCreateController.submit: appel sans creneau selectionne"),
            log_names::kTavik);
        co_return std::nullopt;
    }
    LastReservationDraftNotifier& draft = ref().notifier(lastReservationDraftProvider);
    auto clearing = draft.clear();
    co_await clearing;
    if (!mounted()) {
        co_return std::nullopt;
    }
    // On the desktop the hosted page comes back to a loopback address the application answers.
    const QString returnUrl =
        ref().read(hostedPageReturnListenerProvider)->returnAddressFor(kReservationPendingRoute);
    setState(Outcome::loading());
    const std::shared_ptr<ReservationPublicApi> api = ref().read(reservationPublicApiProvider);
    try {
        auto creating = api->createReservation(
            ReservationCreateRequest{.restoId = restoId,
                                     .slotAt = wizard.selectedSlot->slotAt,
                                     .partySize = wizard.partySize,
                                     .customerName = wizard.customerName.trimmed(),
                                     .customerPhone = wizard.customerPhone.trimmed(),
                                     .customerEmail = trimmedOrNone(wizard.customerEmail),
                                     .customerNote = trimmedOrNone(wizard.customerNote),
                                     .returnUrl = returnUrl,
                                     .holdConsent = wizard.holdConsent,
                                     .holdAmountTtc = holdAmount,
                                     .holdConsentTextVersion = consentTextVersion,
                                     .conditionsVersionId = conditionsVersionId});
        const ReservationCreatePublicResponse response = co_await creating;
        auto storing = draft.set(response.clientToken, response.reservationId);
        co_await storing;
        if (mounted()) {
            setData(response);
        }
        co_return response;
    } catch (const AppException&) {
        if (mounted()) {
            setState(Outcome::failure(std::current_exception()));
        }
    } catch (const std::exception&) {
        ErrorReporter::log(QStringLiteral("ReservationCreateController.submit: exception inattendue"),
                           log_names::kTavik, std::current_exception());
        if (mounted()) {
            setState(Outcome::failure(std::current_exception()));
        }
    }
    co_return std::nullopt;
}

}  // namespace tavik::reservation_public
