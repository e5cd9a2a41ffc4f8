/*
 * Sends a manual movement or a cash deposit to the server, then brings the rest of the till up to
 * date. Both submissions follow the same path: check the form and its context, send through
 * submitReading, invalidate the closing readings, read the open session again, and only then
 * settle. The request passes through recordedOnce, which decides whether a failure still means the
 * movement was recorded. After the request, the form's mounted state is checked before its ref or
 * state is used again.
 */
#include "features/staff/pos/state/mouvement_caisse_form_controller.h"

#include "core/api/app_exception.h"
#include "core/api/services/caisse_api.h"
#include "core/api/services/encaissement_api.h"
#include "core/api/services/service_providers.h"
#include "core/api/write_outcome.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/printing/printer_service_provider.h"
#include "core/state/current_context_providers.h"
#include "core/state/session_caisse_provider.h"
#include "features/staff/pos/state/cloture_caisse_providers.h"

#include <QHashFunctions>

namespace tavik::pos {

namespace {

// Stands both for a refusal without a code and for an exception that is not an AppException.
const QString kUnknownMovementError = QStringLiteral("UNKNOWN");

// The code the sheet words for a failed request.
QString movementFailureCode(std::exception_ptr failure, const char* operation) {
    // Rethrown to sort the failure by type, so the pointer must not be null. An AppException is an
    // expected refusal and yields its code without a log entry; anything else is logged under the
    // operation's name.
    try {
        std::rethrow_exception(failure);
    } catch (const AppException& e) {
        return e.code().value_or(kUnknownMovementError);
    } catch (...) {
        ErrorReporter::log(
            u"Unhandled exception in MouvementCaisseFormController." + QLatin1StringView(operation),
            log_names::kPos, failure);
        return kUnknownMovementError;
    }
}

// A movement carries no idempotency key, so it must not be sent twice: a success status whose body
// cannot be read still says the server recorded it (nothing of the body is used), and the cashier
// must not be led to record it again. Other failures are kept.
template <class Call>
QCoro::Task<> recordedOnce(Call call) {
    std::exception_ptr failure;
    try {
        auto running = call();
        co_await running;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        co_return;
    }
    // Returning normally here makes the submission count as a success, so the follow-up steps run
    // and the form shows no error.
    if (isUnreadableSuccess(failure)) {
        ErrorReporter::log(QStringLiteral("Mouvement de caisse enregistré, réponse illisible"),
                           log_names::kPos, failure);
        co_return;
    }
    std::rethrow_exception(failure);
}

// The form's reading of a refusal of `operation`: its code.
auto movementFailure(const char* operation) {
    // Only the pointer is captured, so the name must outlive the request; the callers pass string
    // literals.
    return [operation](const std::exception_ptr& failure) {
        return FormFailure<FormFieldErrors>{.globalError = movementFailureCode(failure, operation)};
    };
}

}  // namespace

QString MouvementCaisseFormState::toString() const {
    const auto opt = [](const std::optional<QString>& v) { return v.value_or(QStringLiteral("null")); };
    return u"MouvementCaisseFormState(mouvementType: " + opt(mouvementType) + u", isSubmitting: " +
           (isSubmitting ? QStringLiteral("true") : QStringLiteral("false")) + u", globalError: " +
           opt(globalError) + u", cashPending: " +
           (cashPending ? cashPending->toString() : QStringLiteral("null")) + u')';
}

size_t qHash(const MouvementCaisseFormState& state, size_t seed) {
    // Presence is hashed beside each text so that an absent value and an empty one feed different
    // input. The payment goes in through its JSON bytes.
    return qHashMulti(seed, state.mouvementType.value_or(QString()), state.mouvementType.has_value(),
                      state.isSubmitting, state.globalError.value_or(QString()),
                      state.globalError.has_value(),
                      state.cashPending ? state.cashPending->toJson().toBytes() : QByteArray());
}

// A payment chosen earlier stays in the state. submit looks only at the type and submitDropCash
// only at the payment, so the method called decides what gets recorded.
void MouvementCaisseFormController::selectType(const QString& type) {
    MouvementCaisseFormState next = state();
    next.mouvementType = type;
    next.globalError.reset();
    setState(std::move(next));
}

void MouvementCaisseFormController::selectCashPending(const CashPendingPayment& payment) {
    MouvementCaisseFormState next = state();
    next.mouvementType = QStringLiteral("VENTE_ESPECES");
    next.cashPending = payment;
    next.globalError.reset();
    setState(std::move(next));
}

void MouvementCaisseFormController::settle() {
    MouvementCaisseFormState next = state();
    next.isSubmitting = false;
    setState(std::move(next));
}

QCoro::Task<> MouvementCaisseFormController::refreshCurrentSession(QString deviceId, QString restoId) {
    // The service and the session notifier are both fetched before the await, so ref() is not
    // needed once the form may be gone.
    const std::shared_ptr<CaisseApi> api = ref().read(caisseApiProvider);
    SessionCaisseNotifier& current = ref().notifier(sessionCaisseProvider);
    try {
        auto reading = api->getOpenSessionForDevice(deviceId, restoId);
        current.setSession(co_await reading);
    } catch (const std::exception&) {
        // The movement is recorded; the session shows again at the next reading.
    }
}

QCoro::Task<MouvementCaisseSubmitResult> MouvementCaisseFormController::submit(QString motif,
                                                                               double montant) {
    auto keep = retain();
    // A second call during a submission, or one without a type, returns ok false and leaves the
    // form's message untouched.
    if (state().isSubmitting || !state().mouvementType) {
        co_return MouvementCaisseSubmitResult{};
    }
    // The type is copied before the first await, so the drawer request later names the same kind
    // as the recorded movement even if the selection has changed.
    const QString type = *state().mouvementType;
    const QString restoId = ref().read(currentRestoIdProvider).value_or(QString());
    const QString deviceId = ref().read(encaissementDeviceContextProvider).deviceId;
    if (restoId.isEmpty() || deviceId.isEmpty()) {
        failSubmit(QStringLiteral("NO_DEVICE"));
        co_return MouvementCaisseSubmitResult{};
    }
    const bool hasDrawer = ref().read(hasCashDrawerProvider);
    const std::shared_ptr<EncaissementApi> encaissement = ref().read(encaissementApiProvider);
    const std::shared_ptr<PrinterService> printer = ref().read(printerServiceProvider);
    auto recording = submitReading(
        [caisse = ref().read(caisseApiProvider), deviceId, restoId, motif, type, montant] {
            // The inner lambda refers to the captures of the outer one, which must therefore still
            // be alive when recordedOnce calls it.
            return recordedOnce(
                [&] { return caisse->enregistrerMouvementManuel(deviceId, restoId, motif, type, montant); });
        },
        movementFailure("submit"));
    if (!co_await recording) {
        co_return MouvementCaisseSubmitResult{};
    }
    // The movement is recorded, so the answer is ok even with the sheet gone; the drawer is then
    // left alone.
    if (!mounted()) {
        co_return MouvementCaisseSubmitResult{true, false};
    }

    // Set only when the printer answers that it did not take the pulse. If the server's drawer
    // request throws, the result stays {true, false}; if the printer returns false, it is {true,
    // true}. Neither undoes the movement.
    bool localPrintFailed = false;
    if (hasDrawer) {
        try {
            auto asking = encaissement->openDrawer(deviceId, type);
            const PosOpenDrawerResp answer = co_await asking;
            auto kicking = printer->openDrawer(answer.agentPayload.value_or(Json()));
            localPrintFailed = !co_await kicking;
        } catch (const std::exception&) {
            localPrintFailed = false;
        }
    }
    if (!mounted()) {
        co_return MouvementCaisseSubmitResult{true, localPrintFailed};
    }
    // Drops the recap the closing sheet reads; the current session is a separate state, which the
    // refresh below replaces.
    ref().invalidate(clotureSessionRecapProvider);
    auto refreshing = refreshCurrentSession(deviceId, restoId);
    co_await refreshing;
    if (mounted()) {
        settle();
    }
    co_return MouvementCaisseSubmitResult{true, localPrintFailed};
}

QCoro::Task<bool> MouvementCaisseFormController::submitDropCash() {
    auto keep = retain();
    if (state().isSubmitting || !state().cashPending) {
        co_return false;
    }
    const std::optional<SessionCaisse> session = ref().read(sessionCaisseProvider);
    // The deposit targets the current session held in memory, and one with an empty id counts as
    // none.
    if (!session || session->id.isEmpty()) {
        failSubmit(QStringLiteral("NO_SESSION"));
        co_return false;
    }
    const QString paiementId = state().cashPending->paiementId;
    const QString restoId = ref().read(currentRestoIdProvider).value_or(QString());
    const QString deviceId = ref().read(encaissementDeviceContextProvider).deviceId;
    auto depositing = submitReading(
        [caisse = ref().read(caisseApiProvider), paiementId, sessionId = session->id] {
            return recordedOnce([&] { return caisse->dropCash({paiementId}, sessionId); });
        },
        movementFailure("submitDropCash"));
    if (!co_await depositing) {
        co_return false;
    }
    if (!mounted()) {
        co_return true;
    }
    ref().invalidate(clotureCashPendingProvider);
    ref().invalidate(clotureSessionRecapProvider);
    // The deposit needs only the payment and session ids, so a missing terminal or restaurant
    // skips the refresh without failing it.
    if (!restoId.isEmpty() && !deviceId.isEmpty()) {
        auto refreshing = refreshCurrentSession(deviceId, restoId);
        co_await refreshing;
    }
    if (mounted()) {
        settle();
    }
    co_return true;
}

const NotifierProvider<MouvementCaisseFormController> mouvementCaisseFormControllerProvider{
    "mouvementCaisseFormControllerProvider", AutoDispose};

}  // namespace tavik::pos
