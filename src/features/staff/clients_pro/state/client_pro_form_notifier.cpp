/*
 * Submits an account's form, either to create the account or to save its profile. The argument's
 * type picks the path, and both hand a request to submitWith, which runs it and yields whether it
 * succeeded. Only the profile path refreshes other data and resets its own state afterwards.
 */
#include "features/staff/clients_pro/state/client_pro_form_notifier.h"

#include "core/state/current_context_providers.h"
#include "features/staff/clients_pro/state/clients_pro_providers.h"

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

QString ClientProFormState::toString() const {
    return formStateText(u"ClientProFormState"_s, *this);
}

QCoro::Task<bool> ClientProFormNotifier::submit(ClientProCreation values) {
    auto keep = retain();
    const std::optional<QString> restoId = ref().read(currentRestoIdProvider);
    // Without an establishment the form fails here, with a global message and no request.
    if (!restoId || restoId->isEmpty()) {
        failSubmit(u"Restaurant non sélectionné"_s);
        co_return false;
    }
    // Replaces whatever establishment the caller filled in. It must come before the lambda below,
    // which moves the values away.
    values.idResto = *restoId;
    // The lambda owns the API pointer and the values, so the request does not depend on this
    // function's parameter.
    auto creating = submitWith(u"CreateClientProFormNotifier.submit"_s,
                               [api = ref().read(clientsProApiProvider), values = std::move(values)] {
                                   return api->create(values);
                               });
    co_return co_await creating;
}

QCoro::Task<bool> ClientProFormNotifier::submit(ClientProUpdate values) {
    auto keep = retain();
    auto saving = submitWith(u"UpdateClientProFormNotifier.submit"_s,
                             [api = ref().read(clientsProApiProvider), id = clientProId_,
                              values = std::move(values)] { return api->update(id, values); });
    if (!co_await saving) {
        co_return false;
    }
    // The caches are refreshed even if the form has gone during the await; only the form's own
    // state needs it still mounted.
    ref().invalidate(clientProOverviewProvider(clientProId_));
    ref().invalidate(clientsProListProvider);
    if (mounted()) {
        setState({});
    }
    co_return true;
}

const NotifierProvider<ClientProFormNotifier> createClientProFormNotifierProvider{
    "createClientProFormNotifierProvider", AutoDispose};

const NotifierProviderFamily<ClientProFormNotifier, QString> updateClientProFormNotifierProvider{
    "updateClientProFormNotifierProvider", AutoDispose};

}  // namespace tavik::clients_pro
