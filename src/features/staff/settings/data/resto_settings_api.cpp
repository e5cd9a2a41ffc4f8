#include "features/staff/settings/data/resto_settings_api.h"

#include "core/api/endpoints.h"
#include "core/utils/json_reader.h"

namespace tavik::settings {

namespace {

QList<OperatingHour> readHours(JsonView data) {
    return json::readList(data, [](JsonView row) { return OperatingHour::fromJson(row); });
}

}  // namespace

QCoro::Task<QList<OperatingHour>> RestoSettingsApi::getHoraires(const QString& restoId) {
    const QString path = Endpoints::operatingHoursForResto(restoId);
    auto request = client_->get(path);
    const ApiResponse answer = co_await request;
    co_return readHours(answer.data);
}

QCoro::Task<QList<OperatingHour>> RestoSettingsApi::setHoraires(const QString& restoId, Json rows) {
    const QString path = Endpoints::operatingHoursForResto(restoId);
    const RequestBody body(std::move(rows));
    auto request = client_->put(path, body);
    const ApiResponse answer = co_await request;
    co_return readHours(answer.data);
}

}  // namespace tavik::settings
