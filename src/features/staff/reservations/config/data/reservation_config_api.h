#pragma once

// The booking rules of the caller's current restaurant, and the switches that let guests book a
// table or not. No request names the restaurant: the server answers for the credentials' one.

#include "features/staff/reservations/config/models/reservation_config.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <memory>

namespace tavik {
class ApiClient;
}

namespace tavik::reservations {

class ReservationConfigApi {
  public:
    explicit ReservationConfigApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<ReservationConfig> getConfig();
    // Sends only the keys given; answers with the whole updated record.
    QCoro::Task<ReservationConfig> updateConfig(Json changes);
    QCoro::Task<> setReservable(QString tableId, bool reservable);
    QCoro::Task<> bulkSetReservable(QStringList tableIds, bool reservable);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::reservations
