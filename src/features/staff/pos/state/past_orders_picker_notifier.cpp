/*
 * Keeps the past-orders list as one immutable-style state value that is copied, changed and set
 * again. build fetches the first page, loadMore appends further pages to a second list and
 * switches the display to it, and setFilter only changes the status word that visibleCommandes
 * applies when the list is read. Since setFilter can run while a page is loading, loadMore reads
 * the state again after its request instead of storing the copy it took before.
 */
#include "features/staff/pos/state/past_orders_picker_notifier.h"

#include "features/staff/pos/data/tables_api.h"

#include <QHashFunctions>
#include <QStringList>

namespace tavik::pos {

namespace {

// A page holding more than this many orders was full: there may be more.
constexpr qsizetype kFullPageAbove = TablesApi::kPastOrdersPageSize - 1;

QString pastOrdersText(const QList<PastOrder>& orders) {
    QStringList texts;
    for (const PastOrder& o : orders) {
        texts << o.toString();
    }
    return u'[' + texts.join(u", ") + u']';
}

QString pastOrdersFlag(bool b) {
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

// Picks the list first, then the filter. A status word other than the two tested leaves `wanted`
// empty, so the whole source is returned, which is how "TOUTES" works.
QList<PastOrder> PastOrdersPickerState::visibleCommandes() const {
    const QList<PastOrder>& source = refreshed ? commandesState : pageInitiale;
    std::optional<CommandeStatut> wanted;
    if (statutCmd == u"OUVERTE") {
        wanted = CommandeStatut::ouverte;
    } else if (statutCmd == u"FERMEE") {
        wanted = CommandeStatut::fermee;
    }
    if (!wanted) {
        return source;
    }
    QList<PastOrder> out;
    for (const PastOrder& o : source) {
        if (o.statutCommande == *wanted) {
            out.append(o);
        }
    }
    return out;
}

QString PastOrdersPickerState::toString() const {
    const QStringList fields{
        u"pageInitiale: " + pastOrdersText(pageInitiale),
        u"commandesState: " + pastOrdersText(commandesState),
        u"refreshed: " + pastOrdersFlag(refreshed),
        u"ordersNextOffset: " + QString::number(ordersNextOffset),
        u"ordersHasMore: " + pastOrdersFlag(ordersHasMore),
        u"statutCmd: " + statutCmd,
        u"isLoadingMore: " + pastOrdersFlag(isLoadingMore),
    };
    return u"PastOrdersPickerState(" + fields.join(u", ") + u')';
}

size_t qHash(const PastOrdersPickerState& state, size_t seed) {
    seed = qHashMulti(seed, state.refreshed, state.ordersNextOffset, state.ordersHasMore, state.statutCmd,
                      state.isLoadingMore);
    // Each list's size is mixed in after its orders, which marks where the list ends: [a],[b]
    // feeds a, 1, b, 1 while [a, b],[] feeds a, b, 2, 0.
    for (const QList<PastOrder>* list : {&state.pageInitiale, &state.commandesState}) {
        for (const PastOrder& o : *list) {
            seed = qHash(o, seed);
        }
        seed = qHashMulti(seed, list->size());
    }
    return seed;
}

QCoro::Task<PastOrdersPickerState> PastOrdersPickerNotifier::build(Ref& ref) {
    const std::shared_ptr<TablesApi> api = ref.read(tablesApiProvider);
    auto loading = api->listPastOrdersByResto(restoId_, 0);
    const QList<PastOrder> page = co_await loading;
    PastOrdersPickerState s;
    s.pageInitiale = page;
    s.ordersNextOffset = page.size();
    // With 15 orders a page the limit is 14: 15 orders received mean there may be more, 14 mean
    // the end was reached.
    s.ordersHasMore = page.size() > kFullPageAbove;
    co_return s;
}

QCoro::Task<> PastOrdersPickerNotifier::loadMore() {
    auto keep = retain();
    if (!state().hasValue() || state().value().isLoadingMore) {
        co_return;
    }
    const PastOrdersPickerState before = state().value();
    PastOrdersPickerState loading = before;
    loading.isLoadingMore = true;
    // Published before the request starts, so a second call made meanwhile sees the flag and
    // returns at the guard above.
    setData(loading);

    // A first page that was not full is already the whole list. With 9 orders, for example, both
    // flags are cleared and no request is sent.
    if (before.pageInitiale.size() < TablesApi::kPastOrdersPageSize) {
        PastOrdersPickerState done = state().value();
        done.ordersHasMore = false;
        done.isLoadingMore = false;
        setData(done);
        co_return;
    }
    QList<PastOrder> held = before.refreshed ? before.commandesState : before.pageInitiale;
    QList<PastOrder> page;
    try {
        const std::shared_ptr<TablesApi> api = ref().read(tablesApiProvider);
        // The offset is the number of orders held, so the call after a full first page of 15
        // starts at 15.
        auto request = api->listPastOrdersByResto(restoId_, static_cast<int>(held.size()));
        page = co_await request;
    } catch (...) {
        if (mounted() && state().hasValue()) {
            // Only the paging fields go back to their earlier values; the status filter is kept
            // from the current state because the user may have changed it during the request.
            PastOrdersPickerState restored = state().value();
            restored.commandesState = before.commandesState;
            restored.refreshed = before.refreshed;
            restored.ordersNextOffset = before.ordersNextOffset;
            restored.ordersHasMore = before.ordersHasMore;
            restored.isLoadingMore = false;
            setData(restored);
        }
        throw;
    }
    if (!mounted() || !state().hasValue()) {
        co_return;
    }
    // An order whose id is already held is skipped, including one repeated within the page,
    // because `held` grows during the loop. Orders with an empty id cannot be compared and are
    // always appended.
    for (const PastOrder& order : page) {
        const bool alreadyHeld =
            !order.id.isEmpty() &&
            std::any_of(held.cbegin(), held.cend(), [&](const PastOrder& o) { return o.id == order.id; });
        if (!alreadyHeld) {
            held.append(order);
        }
    }
    PastOrdersPickerState next = state().value();
    next.commandesState = held;
    next.refreshed = true;
    next.ordersNextOffset = held.size();
    // Judged on the page as received, before duplicates were skipped: a full page with repeated
    // orders still counts as full.
    next.ordersHasMore = page.size() > kFullPageAbove;
    next.isLoadingMore = false;
    setData(next);
}

void PastOrdersPickerNotifier::setFilter(const QString& statut) {
    if (!state().hasValue() || state().value().statutCmd == statut) {
        return;
    }
    PastOrdersPickerState next = state().value();
    next.statutCmd = statut;
    setData(next);
}

const AsyncNotifierProviderFamily<PastOrdersPickerNotifier, QString> pastOrdersPickerProvider{
    "pastOrdersPickerProvider", AutoDispose};

}  // namespace tavik::pos
