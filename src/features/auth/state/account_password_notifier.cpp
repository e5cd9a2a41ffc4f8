#include "features/auth/state/account_password_notifier.h"

#include "core/api/app_exception.h"
#include "core/api/services/service_providers.h"
#include "core/api/services/users_api.h"
#include "core/api/validation_errors.h"
#include "core/auth/auth_providers.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/auth/state/login_form_notifier.h"

namespace tavik::auth {

using namespace Qt::StringLiterals;

namespace {

// How the server refuses a change: a wrong current password is its field's message.
FormFailure<FormFieldErrors> passwordFailure(const std::exception_ptr& error) {
    FormFailure<FormFieldErrors> failure;
    try {
        std::rethrow_exception(error);
    } catch (const ForbiddenException&) {
        failure.fieldErrors = {{u"currentPassword"_s, u"Mot de passe actuel incorrect"_s}};
    } catch (const ValidationException& e) {
        failure.fieldErrors = mapValidationErrors(
            e, {{u"current_password"_s, u"currentPassword"_s}, {u"new_password"_s, u"newPassword"_s}});
    } catch (const UnauthorizedException&) {
        failure.globalError = u"Session expirée, reconnecte-toi"_s;
    } catch (const NetworkException&) {
        failure.globalError = u"Erreur de connexion, réessayez"_s;
    } catch (const AppException&) {
        failure.globalError = u"Une erreur est survenue, réessayez"_s;
    } catch (...) {
        ErrorReporter::log(u"Unhandled exception in AccountPasswordNotifier.submit"_s, log_names::kTavik,
                           std::current_exception());
        failure.globalError = u"Une erreur est survenue, réessayez"_s;
    }
    return failure;
}

}  // namespace

QCoro::Task<bool> AccountPasswordNotifier::submit(QString confirm, QString currentPassword,
                                                  QString newPassword) {
    auto keep = retain();
    QMap<QString, QString> errors;
    if (const auto message = auth::loginPasswordError(currentPassword)) {
        errors.insert(u"currentPassword"_s, *message);
    }
    if (const auto message = auth::loginPasswordError(newPassword)) {
        errors.insert(u"newPassword"_s, *message);
    }
    if (confirm != newPassword) {
        errors.insert(u"confirm"_s, u"Les mots de passe ne correspondent pas"_s);
    }
    if (!errors.isEmpty()) {
        setFieldErrors(errors);
        co_return false;
    }
    auto changing = submitReading(
        [api = ref().read(usersApiProvider), &auth = ref().notifier(authNotifierProvider), currentPassword,
         newPassword]() -> QCoro::Task<> {
            ChangeMyPasswordRequest request;
            request.currentPassword = currentPassword;
            request.newPassword = newPassword;
            auto change = api->changeMyPassword(request);
            const ChangedPassword changed = co_await change;
            if (changed.jetons) {
                try {
                    auto apply = auth.applyRenewedTokens(*changed.jetons);
                    co_await apply;
                } catch (...) {
                    ErrorReporter::log(u"AccountPasswordNotifier: jetons reemis non appliques"_s,
                                       log_names::kTavik, std::current_exception());
                }
            }
        },
        passwordFailure);
    if (!co_await changing) {
        co_return false;
    }
    if (mounted()) {
        setState({});
    }
    co_return true;
}

using namespace Qt::StringLiterals;

const NotifierProvider<AccountPasswordNotifier> accountPasswordNotifierProvider{
    "accountPasswordNotifierProvider"};

}  // namespace tavik::auth
