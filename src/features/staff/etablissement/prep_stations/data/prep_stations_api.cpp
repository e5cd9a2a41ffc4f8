/*
 * Each operation on a station becomes one request through the shared ApiClient: the method builds
 * its path and body, awaits the answer, and decodes it where the caller gets a value back. Nothing
 * is caught here, so a failed request or a record that does not decode surfaces at the caller's
 * co_await.
 */
#include "features/staff/etablissement/prep_stations/data/prep_stations_api.h"

#include "core/api/api_providers.h"
#include "core/api/endpoints.h"
#include "core/utils/json_reader.h"

namespace tavik::etablissement {

// The ids come by value on purpose: a coroutine keeps its parameters in its frame, whereas a
// reference could dangle after the co_await. client_ is used before the suspension, not after it.
QCoro::Task<QList<PrepStation>> PrepStationsApi::list(QString restoId) {
    auto request = client_->get(Endpoints::prepStationsForResto(restoId));
    const ApiResponse answer = co_await request;
    co_return JsonReader(answer.data).listOrEmpty("postes", &PrepStation::fromJson);
}

QCoro::Task<PrepStation> PrepStationsApi::create(QString restoId, bool isActive, QString nom) {
    const RequestBody data(Json::object({{"nom", nom}, {"sort_order", 0}, {"is_active", isActive}}));
    auto request = client_->post(Endpoints::prepStationsForResto(restoId), data);
    const ApiResponse answer = co_await request;
    co_return PrepStation::fromJson(answer.data);
}

// The body carries the three editable fields together, so a caller changing one passes the other
// two back as they were.
QCoro::Task<PrepStation> PrepStationsApi::update(QString restoId, QString stationId, bool isActive,
                                                 QString nom, qint64 sortOrder) {
    const RequestBody data(Json::object({{"nom", nom}, {"sort_order", sortOrder}, {"is_active", isActive}}));
    auto request = client_->put(Endpoints::prepStationById(restoId, stationId), data);
    const ApiResponse answer = co_await request;
    co_return PrepStation::fromJson(answer.data);
}

QCoro::Task<> PrepStationsApi::deleteStation(QString restoId, QString stationId) {
    auto request = client_->del(Endpoints::prepStationById(restoId, stationId));
    co_await request;
}

// The path is built from the station id alone, without the restaurant.
QCoro::Task<> PrepStationsApi::setProduits(QString stationId, QStringList productIds) {
    const RequestBody data(Json::object({{"ids_produit", productIds}}));
    auto request = client_->put(Endpoints::prepStationProduits(stationId), data);
    co_await request;
}

const Provider<std::shared_ptr<PrepStationsApi>> prepStationsApiProvider{
    "prepStationsApiProvider",
    [](Ref& ref) { return std::make_shared<PrepStationsApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::etablissement
