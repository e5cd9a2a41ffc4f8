/*
 * Forwards the sheet's requests to the authentication notifier, looked up at each call so that no
 * reference to it is kept. The provider hands out the interface type, so an override can supply
 * another implementation.
 */
#include "shared/components/pin/pin_sheet_auth.h"

#include "core/auth/auth_providers.h"

namespace tavik {

QCoro::Task<> NotifierPinSheetAuth::loginPin(QString pinCode) {
    auto login = ref_->notifier(authNotifierProvider).loginPin(pinCode);
    // An exception from the login leaves through this co_await and goes on to the caller.
    co_await login;
}

QCoro::Task<> NotifierPinSheetAuth::quitDevice() {
    auto quit = ref_->notifier(authNotifierProvider).quitDevice();
    co_await quit;
}

QCoro::Task<> NotifierPinSheetAuth::logoutOperator() {
    auto logout = ref_->notifier(authNotifierProvider).logoutOperator();
    co_await logout;
}

void NotifierPinSheetAuth::dismissPreviousOperator() {
    ref_->notifier(authNotifierProvider).dismissPreviousOperator();
}

const Provider<std::shared_ptr<PinSheetAuth>> pinSheetAuthProvider{
    "pinSheetAuthProvider",
    [](Ref& ref) -> std::shared_ptr<PinSheetAuth> { return std::make_shared<NotifierPinSheetAuth>(ref); }};

}  // namespace tavik
