#pragma once

// Asking for a temporary password by e-mail: the address is checked, then sent; the answer says
// nothing about whether an account exists.

#include "core/api/services/service_providers.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>

#include <optional>

namespace tavik::auth {

struct ForgotPasswordFormState {
    bool isSubmitting = false;
    QMap<QString, QString> fieldErrors{};  // only "email"
    std::optional<QString> globalError{};
    bool isSuccess = false;

    // "ForgotPasswordFormState(isSubmitting: false, fieldErrors: {}, globalError: null, isSuccess: false)"
    QString toString() const;
    bool operator==(const ForgotPasswordFormState&) const = default;
};

class ForgotPasswordFormNotifier : public Notifier<ForgotPasswordFormState> {
  public:
    ForgotPasswordFormState build(Ref& ref) override;
    // Never throws: every outcome ends in the state.
    QCoro::Task<> submit(QString email);
    void clearErrors();
    void reset();

  private:
    std::shared_ptr<AuthApi> api_;
};

// Released once nothing watches it; a new one starts from the default state.
extern const NotifierProvider<ForgotPasswordFormNotifier> forgotPasswordFormNotifierProvider;

}  // namespace tavik::auth
