/*
 * Creates an account from the wizard's values and turns each outcome into a state the page can
 * show. A submission publishes a busy state, takes the establishment from the current context and
 * sends the request; a failure replaces that state with messages sorted by clientProFormFailure.
 * The page's own checks come in through setFieldErrors and clearErrors, which build a fresh state
 * and carry over the busy flag alone.
 */
#include "features/staff/clients_pro/state/create_client_pro_form_notifier.h"

#include "core/state/current_context_providers.h"
#include "features/staff/clients_pro/state/client_pro_form_failure.h"

#include <QHash>
#include <QStringList>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

QString CreateClientProFormState::toString() const {
    return clientProFormStateText(u"CreateClientProFormState"_s, isSubmitting, fieldErrors, globalError);
}

// Covers the same three fields as the defaulted comparison, so equal states hash alike; a field
// added to the struct has to be added here too.
size_t qHash(const CreateClientProFormState& state, size_t seed) {
    return clientProFormStateHash(seed, state.isSubmitting, state.fieldErrors, state.globalError);
}

CreateClientProFormState CreateClientProFormNotifier::build(Ref&) {
    return {};
}

void CreateClientProFormNotifier::setFieldErrors(ClientProFieldErrors errors) {
    CreateClientProFormState next;
    next.isSubmitting = state().isSubmitting;
    next.fieldErrors = std::move(errors);
    setState(std::move(next));
}

void CreateClientProFormNotifier::clearErrors() {
    // With no message to forget, the state is left alone and nothing is published.
    if (state().fieldErrors.isEmpty() && !state().globalError) {
        return;
    }
    CreateClientProFormState next;
    next.isSubmitting = state().isSubmitting;
    setState(next);
}

QCoro::Task<bool> CreateClientProFormNotifier::submit(ClientProCreation values) {
    auto keep = retain();
    CreateClientProFormState submitting;
    submitting.isSubmitting = true;
    setState(submitting);
    // Starts with the busy flag off, so publishing it ends the submission as well as showing the
    // messages.
    CreateClientProFormState failed;
    const std::optional<QString> restoId = ref().read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        failed.globalError = u"Restaurant non sélectionné"_s;
        setState(failed);
        co_return false;
    }
    // Overrides whatever establishment the caller had put in the values.
    values.idResto = *restoId;
    std::exception_ptr error;
    try {
        const std::shared_ptr<ClientsProApi> api = ref().read(clientsProApiProvider);
        auto creating = api->create(std::move(values));
        co_await creating;
        co_return true;
    } catch (...) {
        error = std::current_exception();
    }
    ClientProFormFailure failure = clientProFormFailure(error, u"CreateClientProFormNotifier.submit"_s);
    failed.fieldErrors = std::move(failure.fieldErrors);
    failed.globalError = std::move(failure.globalError);
    // The notifier may have gone while the server was answering; the return value alone then
    // reports the failure.
    if (mounted()) {
        setState(failed);
    }
    co_return false;
}

const NotifierProvider<CreateClientProFormNotifier> createClientProFormNotifierProvider{
    "createClientProFormNotifierProvider", AutoDispose};

}  // namespace tavik::clients_pro
