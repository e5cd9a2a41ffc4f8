/*
 * Reads the outbox and runs its two actions, the retry of one entry and the processing of a batch.
 * The list and the counters are separate providers, tied together by invalider(), which makes both
 * stale at once. Each action marks itself in the state, awaits the server, fills an outcome with
 * either a result or a message, then returns to idle.
 */
#include "features/admin/state/admin_outbox_providers.h"

#include "features/admin/data/admin_outbox_api.h"
#include "features/admin/state/admin_action_message.h"

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

constexpr AdminCodeMessage kOutboxCodes[] = {
    {"OUTBOX_ENTRY_NOT_FOUND", "Cette écriture n'est plus dans la file — la liste a été actualisée."},
    {"TAVIK_STAFF_REQUIRED", "Accès réservé à l'équipe Tavik."},
    {"USER_INACTIVE", "Votre compte est désactivé."},
};

}  // namespace

const FutureProviderFamily<QList<AdminOutboxEntry>, AdminOutboxFilter> adminOutboxListProvider{
    "adminOutboxListProvider", AutoDispose,
    [](Ref& ref, const AdminOutboxFilter& filter) -> QCoro::Task<QList<AdminOutboxEntry>> {
        const std::shared_ptr<AdminOutboxApi> api = ref.read(adminOutboxApiProvider);
        co_return co_await api->list(filter.offset, filter.statut);
    }};

const FutureProvider<AdminOutboxStats> adminOutboxStatsProvider{
    "adminOutboxStatsProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<AdminOutboxStats> {
        const std::shared_ptr<AdminOutboxApi> api = ref.read(adminOutboxApiProvider);
        co_return co_await api->stats();
    }};

AdminOutboxActionsState AdminOutboxActionsNotifier::build(Ref&) {
    return {};
}

// The rows and the counters describe the same queue, so they are invalidated together or they
// could disagree on screen. The check on mounted() is made here because the callers arrive after
// an await.
void AdminOutboxActionsNotifier::invalider() {
    if (!mounted()) {
        return;
    }
    adminOutboxListProvider.forEachMember([this](const auto& member) { ref().invalidate(member); });
    ref().invalidate(adminOutboxStatsProvider);
}

QCoro::Task<AdminOutboxRelanceResultat> AdminOutboxActionsNotifier::relancer(QString id) {
    const std::shared_ptr<void> keep = retain();
    // Names the entry being retried and leaves the batch flag down; isIdle() is false until the
    // reset at the end.
    setState({id, false});
    const std::shared_ptr<AdminOutboxApi> api = ref().read(adminOutboxApiProvider);
    AdminOutboxRelanceResultat outcome;
    try {
        auto retrying = api->retry(id);
        outcome.entree = co_await retrying;
        // Comes after the await, so a refresh does not start before the server has answered the
        // retry.
        invalider();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        outcome.erreur = adminActionMessage(error, kOutboxCodes, u"AdminOutboxActionsNotifier.relancer"_s);
        // The entry has left the queue, so the page showing it is stale. Other failures leave the
        // list and the counters as they are and only give the message.
        if (adminErrorCode(error) == u"OUTBOX_ENTRY_NOT_FOUND"_s) {
            invalider();
        }
    }
    if (mounted()) {
        setState({});
    }
    co_return outcome;
}

QCoro::Task<AdminOutboxLotResultat> AdminOutboxActionsNotifier::traiterLeLot() {
    const std::shared_ptr<void> keep = retain();
    // No entry id for a batch: only the flag tells that it is running.
    setState({std::nullopt, true});
    const std::shared_ptr<AdminOutboxApi> api = ref().read(adminOutboxApiProvider);
    AdminOutboxLotResultat outcome;
    try {
        auto processing = api->processBatch();
        outcome.resultat = co_await processing;
        invalider();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        outcome.erreur =
            adminActionMessage(error, kOutboxCodes, u"AdminOutboxActionsNotifier.traiterLeLot"_s);
        if (adminErrorCode(error) == u"OUTBOX_ENTRY_NOT_FOUND"_s) {
            invalider();
        }
    }
    // Runs on both paths, as the handler above turns the failure into text; without it isIdle()
    // would stay false.
    if (mounted()) {
        setState({});
    }
    co_return outcome;
}

const NotifierProvider<AdminOutboxActionsNotifier> adminOutboxActionsProvider{"adminOutboxActionsProvider"};

}  // namespace tavik::admin
