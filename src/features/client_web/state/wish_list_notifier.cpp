#include "features/client_web/state/wish_list_notifier.h"

#include "core/api/app_exception.h"
#include "features/client_web/data/cart_api.h"
#include "features/client_web/state/cart_contents_notifier.h"
#include "features/client_web/state/cart_notifier.h"
#include "features/client_web/state/client_web_api_providers.h"
#include "features/client_web/state/current_client_state_notifier.h"

namespace tavik::client_web {

const AsyncNotifierProvider<WishListNotifier> wishListProvider{"wishListProvider", AutoDispose};

QCoro::Task<SharedCartSection> WishListNotifier::build(Ref&) {
    auto fetching = fetch();
    co_return co_await fetching;
}

QCoro::Task<SharedCartSection> WishListNotifier::fetch() {
    auto reading = loadedClientSession(ref());
    const ClientInfosState session = co_await reading;
    const QString clientId = session.idClient.value_or(QString());
    const QString restoId = session.restoId();
    const QString tableId = session.tableId();
    if (clientId.isEmpty() || restoId.isEmpty() || tableId.isEmpty()) {
        co_return SharedCartSection{};
    }
    const std::shared_ptr<CartApi> api = ref().read(cartApiProvider);
    bool missing = false;
    SharedCartSection section;
    try {
        auto asking = api->getPanierSecondaireDetails(clientId, restoId, tableId);
        section = co_await asking;
    } catch (const NotFoundException&) {
        missing = true;
    }
    co_return missing ? SharedCartSection{} : section;
}

QCoro::Task<> WishListNotifier::refresh() {
    auto keep = retain();
    setState(state().toReloading());
    try {
        auto fetching = fetch();
        SharedCartSection section = co_await fetching;
        if (mounted()) {
            setData(std::move(section));
        }
    } catch (...) {
        if (mounted()) {
            setState(state().toFailure(std::current_exception()));
        }
    }
}

QCoro::Task<> WishListNotifier::moveToCart(QString ligneId, QString tableId) {
    auto keep = retain();
    const std::shared_ptr<CartApi> api = ref().read(cartApiProvider);
    auto moving = api->moveToPanier(ligneId, tableId);
    co_await moving;
    if (!mounted()) {
        co_return;
    }
    auto refreshing = refresh();
    co_await refreshing;
    if (mounted()) {
        ref().invalidate(cartProvider);
        ref().invalidate(cartContentsProvider);
    }
}

QCoro::Task<> WishListNotifier::removeLine(QString clientId, QString ligneId, QString tableId) {
    auto keep = retain();
    const std::shared_ptr<CartApi> api = ref().read(cartApiProvider);
    auto deleting = api->deleteContenirByLine(clientId, ligneId, tableId);
    co_await deleting;
    if (!mounted()) {
        co_return;
    }
    auto refreshing = refresh();
    co_await refreshing;
    if (mounted()) {
        ref().invalidate(cartProvider);
    }
}

}  // namespace tavik::client_web
