/*
 * Sends an account's new status to the server and mirrors the request in its state: loading, then
 * done or failed. It reloads no account data itself, so a page showing the status has to refresh
 * that separately.
 */
#include "features/staff/clients_pro/state/client_pro_statut_notifier.h"

#include "features/staff/clients_pro/data/clients_pro_api.h"

namespace tavik::clients_pro {

QCoro::Task<> ClientProStatutNotifier::changer(StatutClientPro statut) {
    auto keep = retain();
    setState(ActionState::loading());
    const std::shared_ptr<ClientsProApi> api = ref().read(clientsProApiProvider);
    try {
        auto sending = api->setStatut(clientProId_, statut);
        co_await sending;
        setState(ActionState::data({}));
    } catch (...) {
        // The handler catches every type, so the state cannot stay on loading after an error.
        setState(ActionState::failure(std::current_exception()));
    }
}

const NotifierProviderFamily<ClientProStatutNotifier, QString> clientProStatutActionProvider{
    "clientProStatutActionProvider", AutoDispose};

}  // namespace tavik::clients_pro
