#include "features/client_web/state/cart_contents_notifier.h"

#include "features/client_web/data/cart_api.h"
#include "features/client_web/state/cart_notifier.h"
#include "features/client_web/state/client_web_api_providers.h"
#include "features/client_web/state/current_client_state_notifier.h"

namespace tavik::client_web {

const AsyncNotifierProvider<CartContentsNotifier> cartContentsProvider{"cartContentsProvider", AutoDispose};

QCoro::Task<SharedCartResp> CartContentsNotifier::build(Ref&) {
    auto fetching = fetch();
    co_return co_await fetching;
}

QCoro::Task<SharedCartResp> CartContentsNotifier::fetch() {
    // Read once, not followed: a session that gains an order is seen at the next load.
    auto reading = loadedClientSession(ref());
    const ClientInfosState session = co_await reading;
    const QString commandeId = session.idCommande.value_or(QString());
    const QString restoId = session.restoId();
    const QString tableId = session.tableId();
    if (commandeId.isEmpty() || restoId.isEmpty() || tableId.isEmpty()) {
        co_return SharedCartResp{};
    }
    const std::shared_ptr<CartApi> api = ref().read(cartApiProvider);
    auto asking = api->getSharedCartDetails(commandeId, restoId, tableId);
    co_return co_await asking;
}

QCoro::Task<> CartContentsNotifier::refresh() {
    auto keep = retain();
    setState(state().toReloading());
    try {
        auto fetching = fetch();
        SharedCartResp cart = co_await fetching;
        if (mounted()) {
            setData(std::move(cart));
        }
    } catch (...) {
        if (mounted()) {
            setState(state().toFailure(std::current_exception()));
        }
    }
}

QCoro::Task<> CartContentsNotifier::afterChange() {
    if (!mounted()) {
        co_return;
    }
    auto refreshing = refresh();
    co_await refreshing;
    if (mounted()) {
        ref().invalidate(cartProvider);
    }
}

QCoro::Task<> CartContentsNotifier::removeLine(QString clientId, QString ligneId, QString tableId) {
    auto keep = retain();
    const std::shared_ptr<CartApi> api = ref().read(cartApiProvider);
    auto deleting = api->deleteContenirByLine(clientId, ligneId, tableId);
    co_await deleting;
    auto following = afterChange();
    co_await following;
}

QCoro::Task<> CartContentsNotifier::moveToWishlist(QString ligneId, QString tableId) {
    auto keep = retain();
    const std::shared_ptr<CartApi> api = ref().read(cartApiProvider);
    auto moving = api->markPanierSecondaire(ligneId, tableId);
    co_await moving;
    auto following = afterChange();
    co_await following;
}

QCoro::Task<> CartContentsNotifier::sendToPreparation(QString clientId, QString commandeId,
                                                      std::optional<QString> conditionsVersionId,
                                                      QString scope) {
    auto keep = retain();
    const std::shared_ptr<CartApi> api = ref().read(cartApiProvider);
    auto sending = api->sendContenirsToPreparation(clientId, commandeId, conditionsVersionId, scope);
    co_await sending;
    auto following = afterChange();
    co_await following;
}

}  // namespace tavik::client_web
