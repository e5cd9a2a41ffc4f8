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

}  // namespace

LoginFormState LoginFormState::copyWith(const Changes& changes) const {
    LoginFormState next = *this;
    if (changes.isSubmitting) {
        next.isSubmitting = *changes.isSubmitting;
    }
    if (changes.fieldErrors) {
        next.fieldErrors = *changes.fieldErrors;
    }
    if (changes.clearGlobalError) {
        next.globalError.reset();
    } else if (changes.globalError) {
        next.globalError = changes.globalError;
    }
    return next;
}

QString LoginFormState::toString() const {
    QStringList entries;
    for (auto it = fieldErrors.cbegin(); it != fieldErrors.cend(); ++it) {
        entries << it.key() + u": "_s + it.value();
    }
    return u"LoginFormState(isSubmitting: "_s + (isSubmitting ? u"true"_s : u"false"_s) +
           u", fieldErrors: {"_s + entries.join(u", "_s) + u"}, globalError: "_s +
           globalError.value_or(u"null"_s) + u")"_s;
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

bool LoginFormNotifier::startSubmission(const QMap<QString, QString>& errors) {
    if (!errors.isEmpty()) {
        setState(state().copyWith({.fieldErrors = errors, .clearGlobalError = true}));
        return false;
    }
    setState(LoginFormState{.isSubmitting = true});
    return true;
}

QCoro::Task<> LoginFormNotifier::submitPersonal(QString email, QString password) {
    auto keep = retain();
    QMap<QString, QString> errors;
    check(errors, login_fields::kEmail,
          Validators::chaine({Validators::requis(u"Email"_s), Validators::email()})(email));
    check(errors, login_fields::kPassword, loginPasswordError(password));
    if (!startSubmission(errors)) {
        co_return;
    }
    std::optional<LoginFormState::Changes> failure;
    requestRunning_ = true;
    try {
        auto login = auth_->loginUser(email.trimmed(), password);
        co_await login;
    } catch (const UnauthorizedException& e) {
        failure =
            LoginFormState::Changes{.globalError = e.code() == kRoleNotAllowed ? kRoleNotAllowedMessage
                                                                               : u"Identifiants invalides"_s};
    } catch (const ValidationException& e) {
        failure = LoginFormState::Changes{.fieldErrors = mapValidationErrors(e)};
    } catch (const NetworkException&) {
        failure = LoginFormState::Changes{.globalError = kNetworkMessage};
    } catch (const AppException& e) {
        failure = LoginFormState::Changes{.globalError = e.code() == kRoleNotAllowed ? kRoleNotAllowedMessage
                                                                                     : e.message()};
    } catch (...) {
        ErrorReporter::log(u"Unhandled exception in LoginFormNotifier.submitPersonal"_s, log_names::kTavik,
                           std::current_exception());
        failure = LoginFormState::Changes{.globalError = kUnexpectedMessage};
    }
    finishSubmission(failure);
}

QCoro::Task<> LoginFormNotifier::submitShared(QString code, QString secret) {
    auto keep = retain();
    QMap<QString, QString> errors;
    const QString codeLabel = u"Code terminal"_s;
    check(errors, login_fields::kCode,
          Validators::chaine({Validators::requis(codeLabel), Validators::longueur(codeLabel, 1, 100)})(code));
    const QString secretLabel = u"Secret"_s;
    check(errors, login_fields::kDeviceSecret,
          Validators::chaine({Validators::requis(secretLabel), Validators::longueur(secretLabel, 8, 255)})(
              secret));
    if (!startSubmission(errors)) {
        co_return;
    }
    std::optional<LoginFormState::Changes> failure;
    requestRunning_ = true;
    try {
        auto login = auth_->loginDevice(code.trimmed(), secret);
        co_await login;
    } catch (const UnauthorizedException&) {
        failure = LoginFormState::Changes{.globalError = u"Code terminal ou secret invalides"_s};
    } catch (const ValidationException& e) {
        failure = LoginFormState::Changes{.fieldErrors = mapValidationErrors(e)};
    } catch (const NetworkException&) {
        failure = LoginFormState::Changes{.globalError = kNetworkMessage};
    } catch (const AppException& e) {
        failure = LoginFormState::Changes{.globalError = e.message()};
    } catch (...) {
        ErrorReporter::log(u"Unhandled exception in LoginFormNotifier.submitShared"_s, log_names::kTavik,
                           std::current_exception());
        failure = LoginFormState::Changes{.globalError = kUnexpectedMessage};
    }
    finishSubmission(failure);
}

void LoginFormNotifier::finishSubmission(std::optional<LoginFormState::Changes> failure) {
    requestRunning_ = false;
    if (failure && mounted()) {
        failure->isSubmitting = false;
        setState(state().copyWith(*failure));
    }
}

void LoginFormNotifier::clearErrors() {
    const LoginFormState& current = state();
    if (current.fieldErrors.isEmpty() && !current.globalError) {
        return;
    }
    setState(LoginFormState{.isSubmitting = current.isSubmitting});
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
