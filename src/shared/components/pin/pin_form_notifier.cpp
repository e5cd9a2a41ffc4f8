/*
 * Applies the pure steps of pin_form to the provider's state: a step that yields nothing leaves
 * the state alone, and the digit that completes the PIN launches the login. A failure is written
 * by pin_form::fail, and a success puts back an empty form.
 */
#include "shared/components/pin/pin_form_notifier.h"

#include "platform/async/launch.h"

namespace tavik {

PinFormState PinFormNotifier::build(Ref& ref) {
    auth_ = ref.watch(pinSheetAuthProvider);
    return {};
}

void PinFormNotifier::appendDigit(int digit) {
    const std::optional<PinFormState> next = pin_form::appendDigit(state(), digit);
    if (!next) {
        return;
    }
    setState(*next);
    if (pin_form::shouldSubmit(*next)) {
        launch(nullptr, submit());
    }
}

void PinFormNotifier::removeDigit() {
    if (const std::optional<PinFormState> next = pin_form::removeDigit(state())) {
        setState(*next);
    }
}

void PinFormNotifier::clearAll() {
    if (const std::optional<PinFormState> next = pin_form::clearAll(state())) {
        setState(*next);
    }
}

QCoro::Task<> PinFormNotifier::submit() {
    // Tested again here because submit() is public and can be called with a short PIN or during a
    // login.
    if (!mounted() || !pin_form::shouldSubmit(state())) {
        co_return;
    }
    const std::shared_ptr<void> keep = retain();
    // The closure holds its own copies of the auth object and the PIN, so later changes of the
    // form do not reach the login.
    auto loggingIn = submitReading([auth = auth_, pin = state().pinCode] { return auth->loginPin(pin); },
                                   [](const std::exception_ptr& error, PinFormState& next) {
                                       pin_form::fail(next, pin_form::failureOf(error));
                                   });
    if (co_await loggingIn && mounted()) {
        setState(PinFormState{});
    }
}

const NotifierProvider<PinFormNotifier> pinFormNotifierProvider{"pinFormNotifierProvider", AutoDispose};

}  // namespace tavik
