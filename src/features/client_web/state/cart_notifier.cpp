/*
 * Keeps the guest's product quantities and reloads them after a product is removed or an item is
 * posted. Each operation reads the session anew, and the helpers turn absent or empty ids into
 * nullopt so that one test covers both. A change is awaited before refresh is called, so the new
 * quantities are asked for only once the server has answered.
 */
#include "features/client_web/state/cart_notifier.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/client_web/data/cart_api.h"
#include "features/client_web/state/client_web_api_providers.h"
#include "features/client_web/state/current_client_state_notifier.h"

#include <stdexcept>

namespace tavik::client_web {

namespace {

// An id of "" comes out as nullopt, just like a missing one, and "12" comes out unchanged.
std::optional<QString> cartNonEmpty(const std::optional<QString>& text) {
    return text && !text->isEmpty() ? text : std::nullopt;
}

std::optional<QString> cartClientIdOf(const ClientInfosState& session) {
    return cartNonEmpty(session.idClient);
}

// Gives nullopt in two cases: no table in the session, or a table whose id is missing or empty.
std::optional<QString> cartTableIdOf(const ClientInfosState& session) {
    return session.table ? cartNonEmpty(session.table->id) : std::nullopt;
}

}  // namespace

const AsyncNotifierProvider<CartNotifier> cartProvider{"cartProvider"};

QCoro::Task<QList<CartItemQty>> CartNotifier::build(Ref&) {
    auto fetching = fetch();
    co_return co_await fetching;
}

QCoro::Task<ClientInfosState> CartNotifier::currentSession() {
    auto loading = loadedClientSession(ref());
    co_return co_await loading;
}

// The table plays no part here: the quantities are asked for with the client's id alone.
QCoro::Task<QList<CartItemQty>> CartNotifier::fetch() {
    auto reading = currentSession();
    const std::optional<QString> client = cartClientIdOf(co_await reading);
    if (!client) {
        co_return QList<CartItemQty>{};
    }
    const std::shared_ptr<CartApi> api = ref().read(cartApiProvider);
    auto asking = api->getQuantitesPanier(*client);
    co_return co_await asking;
}

// A failure ends up in the state instead of reaching the caller, which lets the changes below
// await this without a try of their own.
QCoro::Task<> CartNotifier::refresh() {
    auto keep = retain();
    setState(state().toLoading());
    try {
        auto fetching = fetch();
        QList<CartItemQty> quantities = co_await fetching;
        if (mounted()) {
            setData(std::move(quantities));
        }
    } catch (...) {
        if (mounted()) {
            setState(state().toFailure(std::current_exception()));
        }
    }
}

QCoro::Task<> CartNotifier::removeByProduct(QString produitId) {
    auto keep = retain();
    auto reading = currentSession();
    const ClientInfosState session = co_await reading;
    const std::optional<QString> client = cartClientIdOf(session);
    const std::optional<QString> table = cartTableIdOf(session);
    // Both ids are required before anything is sent; a client without a table returns here, with
    // the state untouched.
    if (!client || !table) {
        ErrorReporter::log(QStringLiteral("cartProvider.removeByProduct: idClient/idTable manquant, no-op"),
                           log_names::kTavik);
        co_return;
    }
    const std::shared_ptr<CartApi> api = ref().read(cartApiProvider);
    auto deleting = api->deleteContenirByProduct(*client, produitId, *table);
    co_await deleting;
    if (mounted()) {
        auto refreshing = refresh();
        co_await refreshing;
    }
}

// Unlike removeByProduct, a missing client is an error for the caller, because there would be no
// line id to return.
QCoro::Task<QString> CartNotifier::postItemAndRefresh(QString produitId, bool isMenu,
                                                      std::optional<QString> remarques) {
    auto keep = retain();
    auto reading = currentSession();
    const std::optional<QString> client = cartClientIdOf(co_await reading);
    if (!client) {
        ErrorReporter::log(
            QStringLiteral("cartProvider.postItemAndRefresh: idClient manquant post-flow, abort"),
            log_names::kTavik);
        throw std::logic_error(kNoClientMessage.toStdString());
    }
    const std::shared_ptr<CartApi> api = ref().read(cartApiProvider);
    // The same client id fills the first two arguments.
    auto posting = api->postContenir(*client, *client, produitId, isMenu, remarques);
    const QString ligneId = co_await posting;
    // The line exists on the server by now. If the reload fails, or is skipped because the
    // notifier is unmounted, the caller still gets its id.
    if (mounted()) {
        auto refreshing = refresh();
        co_await refreshing;
    }
    co_return ligneId;
}

}  // namespace tavik::client_web
