#include "features/auth/state/forgot_password_form_notifier.h"

#include "core/api/app_exception.h"
#include "core/api/services/auth_api.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/utils/validators.h"

#include <QStringList>

namespace tavik::auth {

using namespace Qt::StringLiterals;

namespace {
const QString kUnexpected = u"Une erreur est survenue, réessayez"_s;
}

QString ForgotPasswordFormState::toString() const {
    QStringList entries;
    for (auto it = fieldErrors.cbegin(); it != fieldErrors.cend(); ++it) {
        entries << it.key() + u": "_s + it.value();
    }
    const auto flag = [](bool value) { return value ? u"true"_s : u"false"_s; };
    return u"ForgotPasswordFormState(isSubmitting: "_s + flag(isSubmitting) + u", fieldErrors: {"_s +
           entries.join(u", "_s) + u"}, globalError: "_s + globalError.value_or(u"null"_s) +
           u", isSuccess: "_s + flag(isSuccess) + u")"_s;
}

ForgotPasswordFormState ForgotPasswordFormNotifier::build(Ref& ref) {
    api_ = ref.read(authApiProvider);
    return {};
}

QCoro::Task<> ForgotPasswordFormNotifier::submit(QString email) {
    auto keep = retain();
    const auto message = Validators::chaine({Validators::requis(u"Email"_s), Validators::email()})(email);
    if (message) {
        ForgotPasswordFormState next = state();
        next.fieldErrors = {{u"email"_s, *message}};
        next.globalError.reset();
        setState(next);
        co_return;
    }
    setState({.isSubmitting = true, .isSuccess = state().isSuccess});
    std::optional<QString> failure;
    try {
        auto request = api_->forgotPassword(email.trimmed());
        co_await request;
    } catch (const NetworkException&) {
        failure = kUnexpected;
    } catch (const AppException& e) {
        failure = e.code() == u"RATE_LIMITED"_s ? u"Réessayez dans une heure."_s : kUnexpected;
    } catch (...) {
        ErrorReporter::log(u"Unhandled exception in ForgotPasswordFormNotifier.submit"_s, log_names::kTavik,
                           std::current_exception());
        failure = kUnexpected;
    }
    if (!mounted()) {
        co_return;
    }
    ForgotPasswordFormState next = state();
    next.isSubmitting = false;
    if (failure) {
        next.globalError = failure;
    } else {
        next.isSuccess = true;
    }
    setState(next);
}

void ForgotPasswordFormNotifier::clearErrors() {
    const ForgotPasswordFormState& current = state();
    if (current.fieldErrors.isEmpty() && !current.globalError) {
        return;
    }
    setState({.isSubmitting = current.isSubmitting, .isSuccess = current.isSuccess});
}

void ForgotPasswordFormNotifier::reset() {
    setState({});
}

using namespace Qt::StringLiterals;

const NotifierProvider<ForgotPasswordFormNotifier> forgotPasswordFormNotifierProvider{
    "forgotPasswordFormNotifierProvider", AutoDispose};

}  // namespace tavik::auth
