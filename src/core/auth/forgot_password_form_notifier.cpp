#include "core/auth/forgot_password_form_notifier.h"

#include "core/api/app_exception.h"
#include "core/api/services/auth_api.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/utils/validators.h"

#include <QStringList>

namespace tavik {

using namespace Qt::StringLiterals;

namespace {
const QString kUnexpected = u"Une erreur est survenue, réessayez"_s;
}

QString ForgotPasswordFormState::toString() const {
    const QString text = formStateText(u"ForgotPasswordFormState"_s, *this);
    return text.chopped(1) + u", isSuccess: "_s + (isSuccess ? u"true"_s : u"false"_s) + u")"_s;
}

QCoro::Task<> ForgotPasswordFormNotifier::submit(QString email) {
    auto keep = retain();
    const auto message = Validators::chaine({Validators::requis(u"Email"_s), Validators::email()})(email);
    if (message) {
        setFieldErrors({{u"email"_s, *message}});
        co_return;
    }
    auto asking = submitReading(
        [api = ref().read(authApiProvider), email = email.trimmed()] { return api->forgotPassword(email); },
        [](const std::exception_ptr& error) {
            FormFailure<FormFieldErrors> failure{.globalError = kUnexpected};
            try {
                std::rethrow_exception(error);
            } catch (const NetworkException&) {
            } catch (const AppException& e) {
                if (e.code() == u"RATE_LIMITED"_s) {
                    failure.globalError = u"Réessayez dans une heure."_s;
                }
            } catch (...) {
                ErrorReporter::log(u"Unhandled exception in ForgotPasswordFormNotifier.submit"_s,
                                   log_names::kTavik, std::current_exception());
            }
            return failure;
        });
    if (co_await asking && mounted()) {
        ForgotPasswordFormState next = state();
        next.isSubmitting = false;
        next.isSuccess = true;
        setState(next);
    }
}

void ForgotPasswordFormNotifier::reset() {
    setState({});
}

using namespace Qt::StringLiterals;

const NotifierProvider<ForgotPasswordFormNotifier> forgotPasswordFormNotifierProvider{
    "forgotPasswordFormNotifierProvider", AutoDispose};

}  // namespace tavik
