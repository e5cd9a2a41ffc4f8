/*
 * Runs the actions on an existing booking one at a time and keeps their outcome in the state. An
 * action passes a lambda to run, or to runValue when its caller needs the booking back; run itself
 * relies on runValue. That one wraps runLogged in submitReading: runLogged calls the API and
 * refreshes the lists, and readActionFailure turns whatever it throws into a message.
 * CancelReservationNotifier builds on the same base.
 */
#include "features/staff/reservations/state/reservation_actions_notifier.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/reservations/data/reservations_api.h"
#include "features/staff/reservations/state/reservation_error_message.h"
#include "features/staff/reservations/state/reservations_dashboard_providers.h"
#include "features/staff/reservations/state/reservations_providers.h"

namespace tavik::reservations {

// Null when there is no error or when it is of another type. An exception_ptr cannot be inspected
// directly, hence the rethrow.
const AppException* ReservationActionsState::lastAppError() const {
    if (!lastError) {
        return nullptr;
    }
    try {
        std::rethrow_exception(lastError);
    } catch (const AppException& error) {
        return &error;  // the object lives as long as lastError
    } catch (...) {
        return nullptr;
    }
}

// Absent values print as null: an idle state without errors gives
// "ReservationActionsState(isSubmitting: false, errorMessage: null, lastError: null)".
QString ReservationActionsState::toString() const {
    const AppException* error = lastAppError();
    return QStringLiteral("ReservationActionsState(isSubmitting: ") +
           (isSubmitting ? QStringLiteral("true") : QStringLiteral("false")) +
           QStringLiteral(", errorMessage: ") + globalError.value_or(QStringLiteral("null")) +
           QStringLiteral(", lastError: ") + (error ? error->toString() : QStringLiteral("null")) + u')';
}

namespace {

// A failed action: the French text of the server's or the network's failure, kept for a follow-up
// dialog; any other failure in general words.
void readActionFailure(const std::exception_ptr& failure, ReservationActionsState& next) {
    try {
        std::rethrow_exception(failure);
    } catch (const AppException& error) {
        next.globalError = reservationErrorMessage(error);
        next.lastError = failure;
    } catch (...) {
        next.globalError = QStringLiteral("Une erreur est survenue, réessayez");
        // Cleared explicitly so that an earlier AppException cannot remain beside this general
        // message and mislead lastAppError.
        next.lastError = nullptr;
    }
}

}  // namespace

// The context and the call are taken by value, so they live in this coroutine's frame across the
// await. The booking goes out through result, which the caller must keep alive until the task
// ends.
QCoro::Task<> ReservationRunNotifier::runLogged(QString context, Call call,
                                                std::optional<Reservation>& result) {
    try {
        // The call receives only a reference, so this shared pointer keeps the API alive while the
        // request runs.
        const std::shared_ptr<ReservationsApi> api = ref().read(reservationsApiProvider);
        auto calling = call(*api);
        result = co_await calling;
    } catch (const AppException&) {
        // Passed on without a log entry, as an expected refusal or network failure; submitReading
        // needs the exception to record it.
        throw;
    } catch (...) {
        ErrorReporter::log(QStringLiteral("Unhandled exception in ") + context, log_names::kTavik,
                           std::current_exception());
        throw;
    }
    // Reached only on success, since both handlers rethrow: a failed action does not refresh the
    // lists.
    if (mounted()) {
        invalidateReservationLists(ref());
    }
}

QCoro::Task<std::optional<Reservation>> ReservationRunNotifier::runValue(QString context, Call call) {
    // On a double tap, the second call returns nothing at once, sends no request and leaves the
    // first one's state untouched.
    if (state().isSubmitting) {
        co_return std::nullopt;  // one action at a time
    }
    const auto keep = retain();
    std::optional<Reservation> result;
    // The lambda owns the context and the call but only refers to result, which is why running is
    // awaited before this frame ends.
    auto running = submitReading([this, &result, context = std::move(context),
                                  call = std::move(call)] { return runLogged(context, call, result); },
                                 readActionFailure);
    // A success also forgets the last failure, so a follow-up dialog cannot pick up an old error.
    if (co_await running) {
        endSubmitChanging([](ReservationActionsState& next) { next.lastError = nullptr; });
    }
    co_return result;
}

QCoro::Task<bool> ReservationRunNotifier::run(QString context, Call call) {
    if (state().isSubmitting) {
        co_return false;
    }
    const auto keep = retain();
    auto running = runValue(std::move(context), std::move(call));
    const auto result = co_await running;
    // False covers both a failure and a call turned away as busy; only the failure writes a new
    // globalError.
    co_return result.has_value();
}

namespace {
const QString kActionsRun = QStringLiteral("ReservationActionsNotifier._runValue");
}

QCoro::Task<bool> ReservationActionsNotifier::arrived(QString id) {
    // The id is captured by value because the request can outlast the caller's string; the other
    // actions do the same.
    return run(kActionsRun, [id](ReservationsApi& api) { return api.arrived(id); });
}

QCoro::Task<bool> ReservationActionsNotifier::confirm(QString id) {
    return run(kActionsRun, [id](ReservationsApi& api) { return api.confirm(id); });
}

QCoro::Task<bool> ReservationActionsNotifier::honor(QString id) {
    return run(kActionsRun, [id](ReservationsApi& api) { return api.honor(id); });
}

QCoro::Task<bool> ReservationActionsNotifier::unassign(QString id) {
    return run(kActionsRun, [id](ReservationsApi& api) { return api.unassign(id); });
}

QCoro::Task<bool> ReservationActionsNotifier::releaseHold(QString id) {
    return run(kActionsRun, [id](ReservationsApi& api) { return api.releaseHold(id); });
}

QCoro::Task<bool> ReservationActionsNotifier::markNoShow(QString id, std::optional<QString> reason,
                                                         bool confirmTableServed) {
    return run(kActionsRun, [id, reason, confirmTableServed](ReservationsApi& api) {
        // The same API call as CancelReservationNotifier::noShow, but run under this notifier's
        // own submitting state and error.
        return api.noShow(id, reason, confirmTableServed);
    });
}

QCoro::Task<bool> ReservationActionsNotifier::markHoldRefunded(QString id, QString refundNote) {
    return run(kActionsRun,
               [id, refundNote](ReservationsApi& api) { return api.markHoldRefunded(id, refundNote); });
}

QCoro::Task<bool> ReservationActionsNotifier::markDepositRefunded(QString id) {
    return run(kActionsRun, [id](ReservationsApi& api) { return api.markDepositRefunded(id); });
}

QCoro::Task<std::optional<ReservationCardHold>> ReservationActionsNotifier::chargeHold(
    QString id, std::optional<QString> reason, double amount, bool confirmTableServed) {
    const auto keep = retain();
    // The call is named before the task is awaited: a temporary made inside a co_await
    // expression is destroyed twice by this compiler.
    Call call = [id, reason, amount, confirmTableServed](ReservationsApi& api) {
        // The API expects the amount before the reason, unlike this method.
        return api.chargeHold(id, amount, reason, confirmTableServed);
    };
    auto charging = runValue(kActionsRun, std::move(call));
    const auto updated = co_await charging;
    // None has two meanings here: the action gave no booking, or the booking returned carries no
    // hold. The state's globalError helps tell them apart.
    co_return updated ? updated->hold : std::nullopt;
}

QCoro::Task<std::optional<Reservation>> ReservationActionsNotifier::resendHoldLink(QString id) {
    // Uses runValue rather than run so that the caller receives the updated booking, not just a
    // yes or no.
    return runValue(kActionsRun, [id](ReservationsApi& api) { return api.resendHoldLink(id); });
}

QCoro::Task<std::optional<Reservation>> ReservationActionsNotifier::waiveHoldLink(QString id) {
    return runValue(kActionsRun, [id](ReservationsApi& api) { return api.waiveHoldLink(id); });
}

const NotifierProvider<ReservationActionsNotifier> reservationActionsProvider{"reservationActionsProvider",
                                                                              AutoDispose};

}  // namespace tavik::reservations
