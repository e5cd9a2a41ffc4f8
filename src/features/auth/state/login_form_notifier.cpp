#include "features/auth/state/login_form_notifier.h"

#include "core/api/app_exception.h"
#include "core/api/validation_errors.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/utils/validators.h"

#include <QStringList>

namespace tavik::auth {

using namespace Qt::StringLiterals;

namespace {

const QString kRoleNotAllowed = u"ROLE_NOT_ALLOWED"_s;
const QString kRoleNotAllowedMessage = u"Compte non autorisé pour cette application"_s;
const QString kNetworkMessage = u"Erreur de connexion, réessayez"_s;
const QString kUnexpectedMessage = u"Une erreur est survenue, réessayez"_s;

void check(QMap<QString, QString>& errors, const QString& key, const std::optional<QString>& message) {
    if (message) {
        errors.insert(key, *message);
    }
}

// How a sign-in is refused: a personal account's wrong credentials or role, a terminal's wrong
// code or secret; a 403 is the server's own message, not the usual "Action non autorisée".
FormFailure<FormFieldErrors> loginFailure(const std::exception_ptr& error, const QString& submitName,
                                          bool personal) {
    FormFailure<FormFieldErrors> failure;
    try {
        std::rethrow_exception(error);
    } catch (const UnauthorizedException& e) {
        if (!personal) {
            failure.globalError = u"Code terminal ou secret invalides"_s;
        } else {
            failure.globalError =
                e.code() == kRoleNotAllowed ? kRoleNotAllowedMessage : u"Identifiants invalides"_s;
        }
    } catch (const ValidationException& e) {
        failure.fieldErrors = mapValidationErrors(e);
    } catch (const NetworkException&) {
        failure.globalError = kNetworkMessage;
    } catch (const AppException& e) {
        failure.globalError = personal && e.code() == kRoleNotAllowed ? kRoleNotAllowedMessage : e.message();
    } catch (...) {
        ErrorReporter::log(u"Unhandled exception in "_s + submitName, log_names::kTavik,
                           std::current_exception());
        failure.globalError = kUnexpectedMessage;
    }
    return failure;
}

}  // namespace

QString LoginFormState::toString() const {
    return formStateText(u"LoginFormState"_s, *this);
}

std::optional<QString> loginPasswordError(const QString& password) {
    if (password.isEmpty()) {
        return u"Le mot de passe est requis."_s;
    }
    if (password.size() < 8 || password.size() > 128) {
        return u"Le mot de passe doit contenir entre 8 et 128 caractères."_s;
    }
    return std::nullopt;
}

LoginFormState LoginFormNotifier::build(Ref& ref) {
    auth_ = &ref.notifier(authNotifierProvider);
    // A form left in its signed-in state is idle again once nobody is signed in, so the login
    // page shown after a logout can be used.
    ref.listen(authNotifierProvider, [this](const AuthState& next) {
        if (std::holds_alternative<AuthStateUnauthenticated>(next) && !requestRunning_ && mounted() &&
            state().isSubmitting) {
            setState(LoginFormState{});
        }
    });
    return LoginFormState{};
}

template <class Call, class Read>
QCoro::Task<> LoginFormNotifier::signIn(FormFieldErrors errors, Call call, Read read) {
    auto keep = retain();
    if (!errors.isEmpty()) {
        setFieldErrors(errors);
        co_return;
    }
    requestRunning_ = true;
    // The flag is down before the failure shows: a page reacting to it may reset the form.
    auto signingIn = submitReading(std::move(call), [this, read](const std::exception_ptr& error) {
        requestRunning_ = false;
        return read(error);
    });
    co_await signingIn;
    requestRunning_ = false;
}

QCoro::Task<> LoginFormNotifier::submitPersonal(QString email, QString password) {
    QMap<QString, QString> errors;
    check(errors, login_fields::kEmail,
          Validators::chaine({Validators::requis(u"Email"_s), Validators::email()})(email));
    check(errors, login_fields::kPassword, loginPasswordError(password));
    return signIn(
        errors,
        [auth = auth_, email = email.trimmed(), password] { return auth->loginUser(email, password); },
        [](const std::exception_ptr& error) {
            return loginFailure(error, u"LoginFormNotifier.submitPersonal"_s, true);
        });
}

QCoro::Task<> LoginFormNotifier::submitShared(QString code, QString secret) {
    QMap<QString, QString> errors;
    const QString codeLabel = u"Code terminal"_s;
    check(errors, login_fields::kCode,
          Validators::chaine({Validators::requis(codeLabel), Validators::longueur(codeLabel, 1, 100)})(code));
    const QString secretLabel = u"Secret"_s;
    check(errors, login_fields::kDeviceSecret,
          Validators::chaine({Validators::requis(secretLabel), Validators::longueur(secretLabel, 8, 255)})(
              secret));
    return signIn(
        errors, [auth = auth_, code = code.trimmed(), secret] { return auth->loginDevice(code, secret); },
        [](const std::exception_ptr& error) {
            return loginFailure(error, u"LoginFormNotifier.submitShared"_s, false);
        });
}

void LoginFormNotifier::reset() {
    // A sign-in under way keeps its state: the form it started must not look idle while the
    // request runs (a second submission would then be possible).
    if (requestRunning_) {
        return;
    }
    setState(LoginFormState{});
}

bool LoginFormNotifier::isRequestRunning() const {
    return requestRunning_;
}

using namespace Qt::StringLiterals;

const NotifierProvider<LoginFormNotifier> loginFormNotifierProvider{"loginFormNotifierProvider"};

}  // namespace tavik::auth
