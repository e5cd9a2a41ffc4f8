#include "features/staff/clients_pro/state/create_consommateur_form_notifier.h"

#include "features/staff/clients_pro/state/client_pro_form_failure.h"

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
    std::exception_ptr error;
    try {
        auto creating = api_->createConsommateur(idClientPro, nom, prenom, email, telephone);
        co_await creating;
        co_return true;
    } catch (...) {
        error = std::current_exception();
    }
    const ClientProFormFailure failure =
        clientProFormFailure(error, u"CreateConsommateurFormNotifier.submit"_s);
    for (const auto& [key, message] : failure.fieldErrors) {
        failed.fieldErrors.insert(key, message);
    }
    failed.globalError = failure.globalError;
    if (mounted()) {
        setState(failed);
    }
    co_return false;
}

const NotifierProvider<CreateConsommateurFormNotifier> createConsommateurFormNotifierProvider{
    "createConsommateurFormNotifierProvider", AutoDispose};

}  // namespace tavik::clients_pro
