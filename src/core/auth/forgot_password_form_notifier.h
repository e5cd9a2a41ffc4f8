#pragma once

// Asking for a temporary password by e-mail: the address is checked, then sent; the answer says
// nothing about whether an account exists.

#include "core/api/services/service_providers.h"
#include "core/state/form_notifier.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace tavik {

// The only field is "email".
struct ForgotPasswordFormState : FormState<> {
    bool isSuccess = false;

    // "ForgotPasswordFormState(isSubmitting: false, fieldErrors: {}, globalError: null, isSuccess: false)"
    QString toString() const;
    bool operator==(const ForgotPasswordFormState&) const = default;
};

class ForgotPasswordFormNotifier : public FormNotifier<ForgotPasswordFormState> {
  public:
    // Never throws: every outcome ends in the state.
    QCoro::Task<> submit(QString email);
    void reset();
};

// Released once nothing watches it; a new one starts from the default state.
extern const NotifierProvider<ForgotPasswordFormNotifier> forgotPasswordFormNotifierProvider;

}  // namespace tavik
