/*
 * Derives what the board shows from two sources: the filter held by the notifier and the day's
 * orders, loaded under a date key. The list and the figures watch the same day entry, so one load
 * serves both. A change of status leaves the key as it is, and the rows are narrowed again from
 * the orders already held; a change of day moves both to another entry.
 */
#include "features/staff/click_and_collect/state/click_and_collect_board.h"

#include "core/utils/date_format.h"
#include "features/staff/click_and_collect/state/click_and_collect_providers.h"
#include "platform/time/clock_provider.h"

namespace tavik::click_and_collect {

namespace {

// Reduces the filter to its day, so the figures can depend on the day without watching the status.
const Provider<QString> clickAndCollectDayKeyProvider{
    "clickAndCollectDayKeyProvider",
    [](Ref& ref) { return formatDateKey(ref.watch(clickAndCollectFilterProvider).day); }};

}  // namespace

QString ClickAndCollectFilterState::toString() const {
    return QStringLiteral("ClickAndCollectFilterState(day: ") + day.toString(Qt::ISODate) +
           QStringLiteral(", statut: ") + statut.value_or(QStringLiteral("null")) + u')';
}

size_t qHash(const ClickAndCollectFilterState& state, size_t seed) {
    // Whether a status is set is hashed besides its text, because equality tells no status from an
    // empty one and value_or alone would merge them.
    return qHashMulti(seed, state.day, state.statut.has_value(), state.statut.value_or(QString()));
}

ClickAndCollectFilterState ClickAndCollectFilterNotifier::build(Ref& ref) {
    // The instant is made local before its date is taken: 23:30 UTC on 6 March is already 7 March
    // one hour to the east. The clock is read and not watched, so the passing of midnight does not
    // move the day shown.
    return {ref.read(clockProvider)->now().toLocalTime().date(), std::nullopt};
}

// Starts from a copy of the current state, so the chosen status survives a change of day;
// setStatut keeps the day in the same way.
void ClickAndCollectFilterNotifier::setDay(const QDate& day) {
    ClickAndCollectFilterState next = state();
    next.day = QDate(day.year(), day.month(), day.day());
    setState(next);
}

void ClickAndCollectFilterNotifier::setStatut(std::optional<QString> statut) {
    ClickAndCollectFilterState next = state();
    next.statut = std::move(statut);
    setState(next);
}

// The three status counts need not add up to the total. Orders of 10, 20 and 5 that are PRETE,
// RECUPEREE and EN_ATTENTE give a total of 3, a turnover of 35, one ready, one collected and none
// in preparation.
ClickAndCollectKpis computeClickAndCollectKpis(const QList<ClickAndCollectOrder>& orders) {
    ClickAndCollectKpis kpis;
    kpis.total = int(orders.size());
    for (const ClickAndCollectOrder& order : orders) {
        kpis.caJour += order.total;
        if (order.statutCc == QLatin1String("EN_PREPARATION")) {
            ++kpis.enPreparation;
        } else if (order.statutCc == QLatin1String("PRETE")) {
            ++kpis.pretes;
        } else if (order.statutCc == QLatin1String("RECUPEREE")) {
            ++kpis.recuperees;
        }
    }
    return kpis;
}

QList<ClickAndCollectOrder> filterClickAndCollectOrders(const QList<ClickAndCollectOrder>& orders,
                                                        const std::optional<QString>& statut) {
    // Only an absent status means every order; a present but empty one keeps just the orders whose
    // own status is empty.
    if (!statut) {
        return orders;
    }
    QList<ClickAndCollectOrder> kept;
    for (const ClickAndCollectOrder& order : orders) {
        if (order.statutCc == *statut) {
            kept.append(order);
        }
    }
    return kept;
}

const NotifierProvider<ClickAndCollectFilterNotifier> clickAndCollectFilterProvider{
    "clickAndCollectFilterProvider"};

const Provider<AsyncValue<QList<ClickAndCollectOrder>>> filteredClickAndCollectOrdersProvider{
    "filteredClickAndCollectOrdersProvider", AutoDispose, [](Ref& ref) {
        const std::optional<QString> statut = ref.watch(clickAndCollectFilterProvider).statut;
        const AsyncValue<ClickAndCollectOrders> day =
            ref.watch(clickAndCollectOrdersDayProvider(ref.watch(clickAndCollectDayKeyProvider)));
        AsyncValue<QList<ClickAndCollectOrder>> shown;
        // The rows are set first, then the failure and the loading mark are applied on top of
        // them, so a reload or a failed reload can still carry the earlier rows. Assigning the
        // data last would wipe out both marks.
        if (const auto& orders = day.valueOrNull()) {
            shown = AsyncValue<QList<ClickAndCollectOrder>>::data(
                filterClickAndCollectOrders(orders->items, statut));
        }
        if (day.hasError()) {
            shown = shown.toFailure(day.error(), day.errorMessage());
        }
        if (day.isLoading()) {
            shown = shown.toLoading();
        }
        return shown;
    }};

const Provider<std::optional<ClickAndCollectKpis>> clickAndCollectKpisProvider{
    "clickAndCollectKpisProvider", AutoDispose, [](Ref& ref) -> std::optional<ClickAndCollectKpis> {
        const AsyncValue<ClickAndCollectOrders> day =
            ref.watch(clickAndCollectOrdersDayProvider(ref.watch(clickAndCollectDayKeyProvider)));
        // A day answered with no orders passes this check and gives figures at zero. The check
        // also guards the dereference of valueOrNull below.
        if (!day.hasValue()) {
            return std::nullopt;
        }
        return computeClickAndCollectKpis(day.valueOrNull()->items);
    }};

}  // namespace tavik::click_and_collect
