/*
 * Keeps the form's rules as functions over plain values: an edit returns a changed copy of the
 * state, or nullopt when it does not apply. failureOf sorts a login's exception into a message and
 * two flags, which fail then writes into the state. The one side effect is the log line for an
 * unforeseen exception.
 */
#include "shared/components/pin/pin_form_state.h"

#include "core/api/app_exception.h"
#include "platform/async/logging.h"
#include "platform/async/unhandled_exception.h"

namespace tavik::pin_form {

namespace {

// The PIN changed: the error goes, the other flags stay.
PinFormState edited(const PinFormState& state, QString pinCode) {
    PinFormState next = state;
    next.pinCode = std::move(pinCode);
    next.globalError.reset();
    return next;
}

}  // namespace

std::optional<PinFormState> appendDigit(const PinFormState& state, int digit) {
    // The range test protects the character sum below: 7 gives '7', but 10 would give ':'.
    if (state.isSubmitting || digit < 0 || digit > 9 || state.pinCode.size() >= PinFormState::kPinLength) {
        return std::nullopt;
    }
    return edited(state, state.pinCode + QChar(u'0' + digit));
}

std::optional<PinFormState> removeDigit(const PinFormState& state) {
    if (state.isSubmitting || state.pinCode.isEmpty()) {
        return std::nullopt;
    }
    return edited(state, state.pinCode.chopped(1));
}

std::optional<PinFormState> clearAll(const PinFormState& state) {
    // An empty PIN with an error still showing is worth clearing, so the error goes; removeDigit
    // returns nothing in that case.
    if (state.pinCode.isEmpty() && !state.globalError) {
        return std::nullopt;
    }
    return edited(state, QString());
}

bool shouldSubmit(const PinFormState& state) {
    return !state.isSubmitting && state.pinCode.size() == PinFormState::kPinLength;
}

Failure failureOf(const std::exception_ptr& error) {
    const QString fallback = QStringLiteral("Une erreur est survenue. Veuillez réessayer.");
    try {
        // Rethrown so the handlers can sort it by type. They are tried in order, so the specific
        // kinds must stay ahead of AppException.
        std::rethrow_exception(error);
    } catch (const UnauthorizedException& e) {
        // A missing code becomes an empty string, matches none of the terminal codes and, unless
        // the message is the token one, ends as a wrong PIN.
        const QString code = e.code().value_or(QString());
        if (code == u"DEVICE_TOKEN_EXPIRED") {
            return {QStringLiteral(
                        "La connexion de ce terminal a expiré. Reconnectez-le avec son code terminal et "
                        "son secret."),
                    true};
        }
        if (code == u"DEVICE_CREDENTIALS_INVALID" || code == u"DEVICE_INACTIVE" ||
            e.message() == u"Invalid or expired token.") {
            return {QStringLiteral("Ce terminal a été déconnecté à distance."), true};
        }
        return {QStringLiteral("Code PIN non reconnu."), false};
    } catch (const NetworkException&) {
        return {QStringLiteral("Réseau indisponible. Veuillez réessayer."), false, true};
    } catch (const AppException& e) {
        return {e.message().isEmpty() ? fallback : e.message(), false};
    } catch (...) {
        qCWarning(lcTavik).noquote() << "Unhandled exception in PinFormNotifier.submit:"
                                     << describeException(std::current_exception());
        return {fallback, false};
    }
}

// Clears the PIN directly, since an edit step would also reset the error. Both flags are written
// at each failure, so a wrong PIN after a network failure turns networkDown off again.
void fail(PinFormState& state, const Failure& failure) {
    state.pinCode.clear();
    state.globalError = failure.message;
    state.deviceTokenDead = failure.deviceTokenDead;
    state.networkDown = failure.networkDown;
}

}  // namespace tavik::pin_form
