#pragma once

// The state behind the staff login form: local checks, then the sign-in through the
// authentication notifier, every failure turned into a French message on a field or on the form.

#include "core/auth/auth_providers.h"
#include "core/state/form_notifier.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>

#include <optional>

namespace tavik::auth {

// Field keys of the form: the JSON keys of the two login requests, so that a 422 lands on the
// field the user typed.
namespace login_fields {
inline const QString kEmail = QStringLiteral("email");
inline const QString kPassword = QStringLiteral("password");
inline const QString kCode = QStringLiteral("code");
inline const QString kDeviceSecret = QStringLiteral("device_secret");
}  // namespace login_fields

// The messages by the keys above.
struct LoginFormState : FormState<> {
    // "LoginFormState(isSubmitting: false, fieldErrors: {}, globalError: null)"
    QString toString() const;
    bool operator==(const LoginFormState&) const = default;
};

// The password rule of the login form, counted as typed (never trimmed).
std::optional<QString> loginPasswordError(const QString& password);

class LoginFormNotifier : public FormNotifier<LoginFormState> {
  public:
    LoginFormState build(Ref& ref) override;

    // Checks, then signs a personal account in. Never throws: every outcome ends in the state.
    QCoro::Task<> submitPersonal(QString email, QString password);
    // Checks, then signs a shared terminal in.
    QCoro::Task<> submitShared(QString code, QString secret);
    // Back to the idle form; ignored while a sign-in request runs.
    void reset();
    bool isRequestRunning() const;

  private:
    // The sign-in `call` after the local check's `errors` (none: it goes out), read by `read`; a
    // sign-in that went through leaves the form submitting.
    template <class Call, class Read>
    QCoro::Task<> signIn(FormFieldErrors errors, Call call, Read read);
    AuthNotifier* auth_ = nullptr;
    bool requestRunning_ = false;
};

// Lives as long as the application; the notifier holds the authentication notifier.
extern const NotifierProvider<LoginFormNotifier> loginFormNotifierProvider;

}  // namespace tavik::auth
