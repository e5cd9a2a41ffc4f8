#include "features/staff/clients_pro/state/create_consommateur_form_notifier.h"

#include "core/api/app_exception.h"
#include "core/api/validation_errors.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"

#include <QStringList>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

QString CreateConsommateurFormState::toString() const {
    QStringList entries;
    for (auto it = fieldErrors.cbegin(); it != fieldErrors.cend(); ++it) {
        entries << it.key() + u": "_s + it.value();
    }
    return u"CreateConsommateurFormState(isSubmitting: "_s + (isSubmitting ? u"true"_s : u"false"_s) +
           u", fieldErrors: {"_s + entries.join(u", "_s) + u"}, globalError: "_s +
           globalError.value_or(u"null"_s) + u")"_s;
}

CreateConsommateurFormState CreateConsommateurFormNotifier::build(Ref& ref) {
    api_ = ref.read(clientsProApiProvider);
    return {};
}

void CreateConsommateurFormNotifier::clearErrors() {
    if (state().fieldErrors.isEmpty() && !state().globalError) {
        return;
    }
    CreateConsommateurFormState next;
    next.isSubmitting = state().isSubmitting;
    setState(next);
}

QCoro::Task<bool> CreateConsommateurFormNotifier::submit(QString idClientPro, QString email, QString nom,
                                                         QString prenom, QString telephone) {
    auto keep = retain();
    CreateConsommateurFormState submitting;
    submitting.isSubmitting = true;
    setState(submitting);
    CreateConsommateurFormState failed;
    try {
        auto creating = api_->createConsommateur(idClientPro, nom, prenom, email, telephone);
        co_await creating;
        co_return true;
    } catch (const ValidationException& e) {
        failed.fieldErrors = mapValidationErrors(e);
    } catch (const ForbiddenException&) {
        failed.globalError = u"Action non autorisée"_s;
    } catch (const NetworkException&) {
        failed.globalError = u"Erreur de connexion, réessayez"_s;
    } catch (const AppException& e) {
        failed.globalError = e.message();
    } catch (...) {
        ErrorReporter::log(u"Unhandled exception in CreateConsommateurFormNotifier.submit"_s,
                           log_names::kTavik, std::current_exception());
        failed.globalError = u"Une erreur est survenue, réessayez"_s;
    }
    if (mounted()) {
        setState(failed);
    }
    co_return false;
}

const NotifierProvider<CreateConsommateurFormNotifier> createConsommateurFormNotifierProvider{
    "createConsommateurFormNotifierProvider", AutoDispose};

}  // namespace tavik::clients_pro
