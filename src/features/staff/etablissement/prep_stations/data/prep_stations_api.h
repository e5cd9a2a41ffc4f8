#pragma once

// The preparation stations of a restaurant, and the products prepared at each. Failures reach the
// caller as their AppException.

#include "core/api/api_client.h"
#include "features/staff/etablissement/prep_stations/models/prep_station.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tavik::etablissement {

class PrepStationsApi {
  public:
    explicit PrepStationsApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // The answer's "postes", in the server's order; none or null is an empty list.
    QCoro::Task<QList<PrepStation>> list(QString restoId);
    // A new station always goes with sort order 0.
    QCoro::Task<PrepStation> create(QString restoId, bool isActive, QString nom);
    QCoro::Task<PrepStation> update(QString restoId, QString stationId, bool isActive, QString nom,
                                    qint64 sortOrder);
    QCoro::Task<> deleteStation(QString restoId, QString stationId);
    // The products prepared at the station, in the order given.
    QCoro::Task<> setProduits(QString stationId, QStringList productIds);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<PrepStationsApi>> prepStationsApiProvider;

}  // namespace tavik::etablissement
