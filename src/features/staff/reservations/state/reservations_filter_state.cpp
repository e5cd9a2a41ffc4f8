/*
 * Keeps the day, status and search text as one value that is replaced whole on each change. Each
 * setter copies the current state, alters one field and publishes the copy, so the other two
 * choices survive. Equality and hash cover the same three fields.
 */
#include "features/staff/reservations/state/reservations_filter_state.h"

#include "platform/time/clock_provider.h"

#include <QHash>

namespace tavik::reservations {

QString ReservationsFilterState::toString() const {
    return QStringLiteral("ReservationsFilterState(selectedDay: ") + selectedDay.toString(Qt::ISODate) +
           QStringLiteral(", statusFilter: ") +
           (statusFilter ? tavik::toString(*statusFilter) : QStringLiteral("null")) +
           QStringLiteral(", search: ") + search + u')';
}

size_t qHash(const ReservationsFilterState& state, size_t seed) {
    // The flag separates "no filter" from a filter set to unknown, since value_or gives both the
    // same number.
    return qHashMulti(seed, state.selectedDay, state.statusFilter.has_value(),
                      int(state.statusFilter.value_or(ReservationStatus::unknown)), state.search);
}

ReservationsFilterState ReservationsFilterNotifier::build(Ref& ref) {
    // Converted to local time before the date is taken: at 23:30 UTC on 17 March it is already the
    // 18th in Paris.
    return {ref.read(clockProvider)->now().toLocalTime().date(), std::nullopt, QString()};
}

void ReservationsFilterNotifier::setDay(const QDate& day) {
    ReservationsFilterState next = state();
    next.selectedDay = day;
    setState(next);
}

void ReservationsFilterNotifier::setStatus(std::optional<ReservationStatus> status) {
    ReservationsFilterState next = state();
    next.statusFilter = status;
    setState(next);
}

void ReservationsFilterNotifier::setSearch(const QString& search) {
    ReservationsFilterState next = state();
    next.search = search;
    setState(next);
}

}  // namespace tavik::reservations
