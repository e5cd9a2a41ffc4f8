#include "features/staff/reservations/config/data/reservation_config_api.h"

#include "core/api/api_client.h"

namespace tavik::reservations {

using namespace Qt::StringLiterals;

namespace {

const Json& reservationConfigAnswer(const ApiResponse& answer) {
    if (!answer.hasBody() || !answer.data.isObject()) {
        throw JsonReadError({}, "expected an object in the answer");
    }
    return answer.data;
}

}  // namespace

QCoro::Task<ReservationConfig> ReservationConfigApi::getConfig() {
    auto request = client_->get(u"/reservations/config"_s);
    const ApiResponse answer = co_await request;
    co_return ReservationConfig::fromJson(reservationConfigAnswer(answer));
}

QCoro::Task<ReservationConfig> ReservationConfigApi::updateConfig(Json changes) {
    auto request = client_->put(u"/reservations/config"_s, RequestBody(changes));
    const ApiResponse answer = co_await request;
    co_return ReservationConfig::fromJson(reservationConfigAnswer(answer));
}

QCoro::Task<> ReservationConfigApi::setReservable(QString tableId, bool reservable) {
    auto request = client_->patch(u"/reservations/tables/reservable"_s,
                                  Json::object({{"table_id", tableId}, {"is_reservable", reservable}}));
    co_await request;
}

QCoro::Task<> ReservationConfigApi::bulkSetReservable(QStringList tableIds, bool reservable) {
    auto request = client_->patch(
        u"/reservations/tables/bulk-reservable"_s,
        Json::object({{"table_ids", QList<QString>(tableIds)}, {"is_reservable", reservable}}));
    co_await request;
}

}  // namespace tavik::reservations
