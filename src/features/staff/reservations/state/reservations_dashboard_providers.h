#pragma once

// The reservation book's day: the filter, the day's list per day key (every change made from a
// sheet reloads it), the list narrowed by the search, the day's figures, and the refresh the page
// registers for the real-time channel.

#include "features/staff/reservations/models/reservation.h"
#include "features/staff/reservations/state/reservation_kpis.h"
#include "features/staff/reservations/state/reservations_filter_state.h"
#include "features/staff/reservations/state/reservations_providers.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tavik {
class PageRefreshRegistration;
}

namespace tavik::reservations {

// Kept for the application's life: leaving the page and coming back shows the same day and status.
extern const NotifierProvider<ReservationsFilterNotifier> reservationsFilterProvider;
// The first 200 bookings of a day (key yyyy-MM-dd) with the filter's status; the search plays no
// part, so typing never calls the server.
extern const FutureProviderFamily<ReservationList, QString> reservationsDayProvider;
// The selected day's bookings narrowed by the search. Reloading keeps the previous rows; a new
// day or status shows the loading state.
extern const Provider<AsyncValue<QList<Reservation>>> filteredReservationsProvider;
// The booking rules' no-show delay, none while they are not loaded.
extern const Provider<std::optional<int>> reservationNoShowDelayProvider;
// The figures of the selected day's list, none until it has loaded once.
extern const Provider<std::optional<ReservationKpis>> reservationKpisProvider;

// Reloads every day list and every booking read by id (after a change or a pushed event).
void invalidateReservationLists(Scope scope);
void invalidateReservationLists(Ref& ref);

class ReservationsDashboardController {
  public:
    static const QString kRefreshKey;

    explicit ReservationsDashboardController(Scope scope) : scope_(scope) {}

    // Registers the page's refresh for the "RESERVATION" channel (ended with the returned object)
    // and refreshes at once when the socket is up and the session listens to that channel.
    PageRefreshRegistration registerDashboardRefresh();
    // Reloads the lists; completes without waiting for the answers.
    QCoro::Task<> refreshReservations();

  private:
    Scope scope_;
};

}  // namespace tavik::reservations
