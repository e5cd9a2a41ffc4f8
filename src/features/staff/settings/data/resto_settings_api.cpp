/*
 * Sends the settings requests of an establishment and turns each answer into typed records. The
 * three section updates differ only in their path and share one PATCH helper, while the two
 * opening-hours requests share a path and a list reader. Nothing is caught here, so a failure of
 * the client or of the reading reaches whoever awaits the task.
 */
#include "features/staff/settings/data/resto_settings_api.h"

#include "core/api/endpoints.h"
#include "core/utils/json_reader.h"

namespace tavik::settings {

namespace {

QList<OperatingHour> readHours(JsonView data) {
    return json::readList(data, [](JsonView row) { return OperatingHour::fromJson(row); });
}

}  // namespace

QCoro::Task<Resto> RestoSettingsApi::getResto(const QString& restoId) {
    auto request = client_->get(Endpoints::restoById(restoId));
    const ApiResponse answer = co_await request;
    co_return Resto::fromJson(answer.data);
}

QCoro::Task<Resto> RestoSettingsApi::updateLegal(const QString& restoId, Json changes) {
    return patchSection(Endpoints::restoLegal(restoId), std::move(changes));
}

QCoro::Task<Resto> RestoSettingsApi::updateIdentite(const QString& restoId, Json changes) {
    return patchSection(Endpoints::restoIdentite(restoId), std::move(changes));
}

QCoro::Task<Resto> RestoSettingsApi::updatePreferences(const QString& restoId, Json changes) {
    return patchSection(Endpoints::restoPreferences(restoId), std::move(changes));
}

// Both parameters are taken by value because the section methods are plain functions that return
// this task at once: the path they pass is a temporary, and the coroutine needs its own copy
// across the wait.
QCoro::Task<Resto> RestoSettingsApi::patchSection(QString path, Json changes) {
    const std::optional<Json> body(std::move(changes));
    auto request = client_->patch(path, body);
    const ApiResponse answer = co_await request;
    co_return Resto::fromJson(answer.data);
}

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
