/*
 * Fetches what the bill, receipts, counter and preparation views show. Each provider gets the
 * session or the client ids, takes an API client and awaits one call. The bill and the receipts
 * wait until the stored data has loaded; the other two use what is known now and run again when it
 * changes. Those two also turn `NotFoundException` into the empty bill, while the first two let it
 * reach their watchers.
 */
#include "features/client_web/state/customer_payment_providers.h"

#include "core/api/app_exception.h"
#include "features/client_web/data/customer_payment_api.h"
#include "features/client_web/data/shared_cart_api.h"
#include "features/client_web/state/client_locale_notifier.h"
#include "features/client_web/state/client_web_api_providers.h"
#include "features/client_web/state/current_and_past_client_ids_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"

namespace tavik::client_web {

namespace {

// Missing and empty text become the same, so callers need only test `isEmpty`.
QString textOf(const std::optional<QString>& text) {
    return text.value_or(QString());
}

QString restoIdOf(const ClientInfosState& session) {
    return session.resto ? session.resto->id : QString();
}

QString tableIdOf(const ClientInfosState& session) {
    return session.table ? session.table->id : QString();
}

// The session and ids known now (not awaited): empty while they load.
ClientInfosState sessionNow(Ref& ref) {
    // `watch` makes the calling provider run again once loading ends, replacing the result it
    // computed from the empty session.
    return ref.watch(currentClientStateProvider).valueOrNull().value_or(ClientInfosState{});
}

QStringList clientIdsNow(Ref& ref) {
    return ref.watch(currentAndPastClientIdsProvider).valueOrNull().value_or(QStringList{});
}

}  // namespace

SharedCartResp emptyAddition() {
    return SharedCartResp{};
}

const FutureProvider<SharedCartResp> additionDetailsProvider{
    "additionDetailsProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<SharedCartResp> {
        // Its texts name the menu in the guest's language: asked again when the language changes.
        ref.watch(localeProvider);
        // Watched as well as awaited: a later change of the session, such as a new order id, runs
        // the request again.
        auto loading = ref.watchFuture(currentClientStateProvider);
        const ClientInfosState session = co_await loading;
        const QString commandeId = textOf(session.idCommande);
        const QString clientId = textOf(session.idClient);
        // Both ids are required, so either one missing ends here without a request.
        if (commandeId.isEmpty() || clientId.isEmpty()) {
            co_return emptyAddition();
        }
        // `read` is enough here: a new API client alone does not fetch the bill again.
        const std::shared_ptr<CustomerPaymentApi> api = ref.read(customerPaymentApiProvider);
        auto asking = api->getAddition(clientId, commandeId, restoIdOf(session), tableIdOf(session));
        co_return co_await asking;
    }};

const FutureProvider<QList<TicketAdditionPreview>> myTicketsProvider{
    "myTicketsProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<TicketAdditionPreview>> {
        const std::shared_ptr<CustomerPaymentApi> api = ref.watch(customerPaymentApiProvider);
        auto loading = ref.watchFuture(currentAndPastClientIdsProvider);
        const QStringList ids = co_await loading;
        // There is no early return for an empty list; it is passed to the API like any other.
        auto asking = api->fetchMyTickets(ids);
        co_return co_await asking;
    }};

const FutureProvider<SharedCartResp> counterPickupProvider{
    "counterPickupProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<SharedCartResp> {
        const ClientInfosState session = sessionNow(ref);
        QStringList ids;
        // The ids notifier loads its stored list unfiltered, so blanks are dropped again here.
        // Otherwise a list of blanks alone would pass the test below as if it identified the
        // guest.
        for (const QString& id : clientIdsNow(ref)) {
            if (!id.trimmed().isEmpty()) {
                ids << id;
            }
        }
        const QString commandeId = textOf(session.idCommande);
        // Either one is enough: known ids without an order, or an order without ids, still lead to
        // a request.
        if (ids.isEmpty() && commandeId.isEmpty()) {
            co_return emptyAddition();
        }
        const std::shared_ptr<SharedCartApi> api = ref.read(sharedCartApiProvider);
        try {
            // An empty id list or order id is sent as `nullopt`, whereas the restaurant and table
            // ids go as plain texts, empty when the session has none.
            auto asking = api->getSharedCounterPickup(
                ids.isEmpty() ? std::nullopt : std::optional<QStringList>(ids),
                commandeId.isEmpty() ? std::nullopt : std::optional<QString>(commandeId), restoIdOf(session),
                tableIdOf(session));
            // The await must stay inside the `try`: a failure of the request surfaces here, not
            // where the task is created. Errors other than not found pass through.
            co_return co_await asking;
        } catch (const NotFoundException&) {
            co_return emptyAddition();
        }
    }};

const FutureProvider<SharedCartResp> prepDetailsProvider{
    "prepDetailsProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<SharedCartResp> {
        const ClientInfosState session = sessionNow(ref);
        const QStringList ids = clientIdsNow(ref);
        const std::shared_ptr<SharedCartApi> api = ref.read(sharedCartApiProvider);
        try {
            // Unlike the counter pickup, this asks even when no id or table is known, which
            // includes the time while the session loads.
            auto asking = api->getPreparationDetails(ids, tableIdOf(session));
            co_return co_await asking;
        } catch (const NotFoundException&) {
            co_return emptyAddition();
        }
    }};

}  // namespace tavik::client_web
