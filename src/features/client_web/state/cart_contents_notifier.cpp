/*
 * Loads the table's shared cart and sends the guest's changes to it. Loads and reloads go through
 * fetch, which takes the order, restaurant and table from the session. A change sends its request
 * first, then afterChange reloads this cart and invalidates the quantities held by cartProvider.
 * The counter changing_ and the flag following_ keep the quiet read in follow from overlapping a
 * change or another quiet read.
 */
#include "features/client_web/state/cart_contents_notifier.h"

#include "features/client_web/data/cart_api.h"
#include "features/client_web/state/cart_notifier.h"
#include "features/client_web/state/client_locale_notifier.h"
#include "features/client_web/state/client_web_api_providers.h"
#include "features/client_web/state/current_client_state_notifier.h"

namespace tavik::client_web {

const AsyncNotifierProvider<CartContentsNotifier> cartContentsProvider{"cartContentsProvider", AutoDispose};

QCoro::Task<SharedCartResp> CartContentsNotifier::build(Ref& ref) {
    // Its lines name the menu in the guest's language: read again when the language changes.
    ref.watch(localeProvider);
    auto fetching = fetch();
    co_return co_await fetching;
}

// One missing id is enough to skip the request: an order and a restaurant without a table still
// give the empty cart.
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

// The notifier may be unmounted during the wait despite the failure being caught here, so mounted
// is tested before either outcome is written to the state.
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

QCoro::Task<> CartContentsNotifier::follow() {
    if (state().isLoading() || changing_ > 0 || following_) {
        co_return;
    }
    auto keep = retain();
    // Set before the first wait, so that a second call made while this read is out returns at
    // once.
    following_ = true;
    std::optional<SharedCartResp> read;
    try {
        auto fetching = fetch();
        read = co_await fetching;
    } catch (...) {
        // Kept as shown: a guest's own action reports its failure, a quiet read does not.
    }
    if (!mounted()) {
        co_return;
    }
    // Cleared after a failed read too, since the catch above lets control reach this line;
    // otherwise no later call would read again.
    following_ = false;
    // A change or a load begun meanwhile reads the cart itself, after this read was sent.
    if (read && changing_ == 0 && !state().isLoading() && state().valueOrNull() != read) {
        setData(std::move(*read));
    }
}

// Refresh absorbs its own failure, so the quantities are invalidated even when the cart could not
// be reloaded.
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
    // Lives until the coroutine ends, so the count covers the reload as well as the request. Its
    // destructor also lowers the count when the request throws.
    const ChangeUnderWay changing(changing_);
    const std::shared_ptr<CartApi> api = ref().read(cartApiProvider);
    auto deleting = api->deleteContenirByLine(clientId, ligneId, tableId);
    co_await deleting;
    auto following = afterChange();
    co_await following;
}

QCoro::Task<> CartContentsNotifier::moveToWishlist(QString ligneId, QString tableId) {
    auto keep = retain();
    const ChangeUnderWay changing(changing_);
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
    const ChangeUnderWay changing(changing_);
    const std::shared_ptr<CartApi> api = ref().read(cartApiProvider);
    auto sending = api->sendContenirsToPreparation(clientId, commandeId, conditionsVersionId, scope);
    // A throw here leaves the coroutine before afterChange, so a refused order keeps the cart as
    // it was shown.
    co_await sending;
    auto following = afterChange();
    co_await following;
}

}  // namespace tavik::client_web
