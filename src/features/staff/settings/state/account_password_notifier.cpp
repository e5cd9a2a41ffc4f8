/*
 * Runs the password change from check to final state. Submit validates, shows the submitting flag,
 * sends the request, applies renewed tokens if the answer carries them, and gathers any refusal
 * into one optional state. That optional decides both the state left behind and the returned bool,
 * so the two agree.
 */
#include "features/staff/settings/state/account_password_notifier.h"

#include "core/api/app_exception.h"
#include "core/api/services/service_providers.h"
#include "core/api/services/users_api.h"
#include "core/api/validation_errors.h"
#include "core/auth/auth_providers.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/auth/state/login_form_notifier.h"

namespace tavik::settings {

using namespace Qt::StringLiterals;

AccountPasswordState AccountPasswordNotifier::build(Ref&) {
    return {};
}

// Does nothing when there is no error, which spares a state write. Otherwise the empty map
// replaces the field errors, the omitted third argument drops the global one, and the submitting
// flag is kept.
void AccountPasswordNotifier::clearErrors() {
    if (state().fieldErrors.isEmpty() && !state().globalError) {
        return;
    }
    setState(state().copyWith(std::nullopt, QMap<QString, QString>{}));
}

// Mind the order: confirm comes first, unlike in the PIN form. All three are QString, so swapped
// arguments would compile.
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
        setState(state().copyWith(std::nullopt, errors));
        co_return false;
    }
    // A fresh state rather than copyWith, so the messages of the previous attempt vanish as the
    // request starts.
    setState(AccountPasswordState{.isSubmitting = true});
    Ref& ref = this->ref();
    const auto api = ref.read(usersApiProvider);
    AuthNotifier& auth = ref.notifier(authNotifierProvider);
    // Stays empty on success; each handler below fills it with a state whose submitting flag is
    // false.
    std::optional<AccountPasswordState> failure;
    try {
        ChangeMyPasswordRequest request;
        request.currentPassword = currentPassword;
        request.newPassword = newPassword;
        auto change = api->changeMyPassword(request);
        const ChangedPassword changed = co_await change;
        if (changed.jetons) {
            // By now the server has changed the password, so trouble with the new tokens must not
            // read as a refusal. The inner handler logs it and leaves failure empty, and submit
            // still returns true.
            try {
                auto apply = auth.applyRenewedTokens(*changed.jetons);
                co_await apply;
            } catch (...) {
                ErrorReporter::log(u"AccountPasswordNotifier: jetons reemis non appliques"_s,
                                   log_names::kTavik, std::current_exception());
            }
        }
    } catch (const ForbiddenException&) {
        failure =
            AccountPasswordState{.fieldErrors = {{u"currentPassword"_s, u"Mot de passe actuel incorrect"_s}}};
    } catch (const ValidationException& e) {
        failure = AccountPasswordState{
            .fieldErrors = mapValidationErrors(
                e, {{u"current_password"_s, u"currentPassword"_s}, {u"new_password"_s, u"newPassword"_s}})};
    } catch (const UnauthorizedException&) {
        failure = AccountPasswordState{.globalError = u"Session expirée, reconnecte-toi"_s};
    } catch (const NetworkException&) {
        failure = AccountPasswordState{.globalError = u"Erreur de connexion, réessayez"_s};
    } catch (const AppException&) {
        failure = AccountPasswordState{.globalError = u"Une erreur est survenue, réessayez"_s};
    } catch (...) {
        ErrorReporter::log(u"Unhandled exception in AccountPasswordNotifier.submit"_s, log_names::kTavik,
                           std::current_exception());
        failure = AccountPasswordState{.globalError = u"Une erreur est survenue, réessayez"_s};
    }
    // Unmounted during the request: the caller still learns the result, but no state is written.
    if (!mounted()) {
        co_return !failure;
    }
    // Either way the submitting flag falls: success gives the blank state, failure the one with
    // its messages.
    setState(failure.value_or(AccountPasswordState{}));
    co_return !failure;
}

using namespace Qt::StringLiterals;

const NotifierProvider<AccountPasswordNotifier> accountPasswordNotifierProvider{
    "accountPasswordNotifierProvider"};

}  // namespace tavik::settings
