/*
 * Saves the changes to one account's profile and keeps the form's busy flag and messages. A
 * submission publishes a busy state and sends the update for the id the notifier was built with.
 * On success it invalidates what other screens have loaded of the account and clears the form
 * state; on failure it publishes the sorted messages. Local check results replace the messages
 * without touching the busy flag.
 */
#include "features/staff/clients_pro/state/update_client_pro_form_notifier.h"

#include "features/staff/clients_pro/state/client_pro_form_failure.h"
#include "features/staff/clients_pro/state/clients_pro_providers.h"

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

QString UpdateClientProFormState::toString() const {
    return clientProFormStateText(u"UpdateClientProFormState"_s, isSubmitting, fieldErrors, globalError);
}

// Has to cover the fields that the defaulted comparison covers, or equal states could hash
// differently.
size_t qHash(const UpdateClientProFormState& state, size_t seed) {
    return clientProFormStateHash(seed, state.isSubmitting, state.fieldErrors, state.globalError);
}

void UpdateClientProFormNotifier::setFieldErrors(ClientProFieldErrors errors) {
    UpdateClientProFormState next;
    next.isSubmitting = state().isSubmitting;
    next.fieldErrors = std::move(errors);
    setState(std::move(next));
}

void UpdateClientProFormNotifier::clearErrors() {
    // Avoids publishing a state when there is no message to drop.
    if (state().fieldErrors.isEmpty() && !state().globalError) {
        return;
    }
    UpdateClientProFormState next;
    next.isSubmitting = state().isSubmitting;
    setState(next);
}

QCoro::Task<bool> UpdateClientProFormNotifier::submit(ClientProUpdate values) {
    auto keep = retain();
    UpdateClientProFormState submitting;
    submitting.isSubmitting = true;
    setState(submitting);
    std::exception_ptr error;
    try {
        const std::shared_ptr<ClientsProApi> api = ref().read(clientsProApiProvider);
        auto saving = api->update(clientProId_, std::move(values));
        co_await saving;
    } catch (...) {
        error = std::current_exception();
    }
    if (!error) {
        // The saved values may appear in both places: this account's overview, found by its id,
        // and its row in the accounts list. Other accounts' overviews are left as they are.
        ref().invalidate(clientProOverviewProvider(clientProId_));
        ref().invalidate(clientsProListProvider);
        // The form stays usable after a save, so the busy flag has to come down here; the reset
        // also drops the messages.
        if (mounted()) {
            setState(UpdateClientProFormState{});
        }
        co_return true;
    }
    ClientProFormFailure failure = clientProFormFailure(error, u"UpdateClientProFormNotifier.submit"_s);
    // A new state has the busy flag off, which lets the user try again.
    UpdateClientProFormState failed;
    failed.fieldErrors = std::move(failure.fieldErrors);
    failed.globalError = std::move(failure.globalError);
    if (mounted()) {
        setState(failed);
    }
    co_return false;
}

const NotifierProviderFamily<UpdateClientProFormNotifier, QString> updateClientProFormNotifierProvider{
    "updateClientProFormNotifierProvider", AutoDispose};

}  // namespace tavik::clients_pro
