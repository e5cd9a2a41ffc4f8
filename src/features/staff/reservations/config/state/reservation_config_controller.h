#pragma once

// The booking rules of the current restaurant, shared by the booking rules page and the
// reservation book; loaded again when the restaurant changes, dropped when nobody watches. A save
// replaces the record with the server's copy at once.

#include "features/staff/reservations/config/models/reservation_config.h"
#include "platform/state/provider.h"
#include "platform/state/state.h"

#include <memory>

namespace tavik::reservations {

class ReservationConfigApi;

class ReservationConfigController : public AsyncNotifier<ReservationConfig> {
  public:
    QCoro::Task<ReservationConfig> build(Ref& ref) override;
    // Sends the changed keys only; a refusal reaches the caller and keeps the previous record.
    QCoro::Task<> savePartial(Json changes);
};

extern const Provider<std::shared_ptr<ReservationConfigApi>> reservationConfigApiProvider;
extern const AsyncNotifierProvider<ReservationConfigController> reservationConfigControllerProvider;

}  // namespace tavik::reservations
