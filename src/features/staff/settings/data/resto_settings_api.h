#pragma once

#include "core/api/api_client.h"
#include "features/staff/settings/models/operating_hour.h"
#include "features/staff/settings/models/resto.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>

namespace tavik::settings {

// The settings requests of an establishment that no shared API class covers.
class RestoSettingsApi {
  public:
    explicit RestoSettingsApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // GET "/restos/{restoId}", read strictly as the settings record.
    QCoro::Task<Resto> getResto(const QString& restoId);
    // PATCH "/restos/{restoId}/legal", "/identite" or "/preferences" with the changed keys only,
    // sent as given; each answers the whole updated record.
    QCoro::Task<Resto> updateLegal(const QString& restoId, Json changes);
    QCoro::Task<Resto> updateIdentite(const QString& restoId, Json changes);
    QCoro::Task<Resto> updatePreferences(const QString& restoId, Json changes);

    // GET "/operating-hours/{restoId}/horaires": the week's slots in the server's order.
    QCoro::Task<QList<OperatingHour>> getHoraires(const QString& restoId);
    // PUT of the same path with the rows themselves as body (a JSON array of objects holding
    // `day`, `open_time` and `close_time`); the rows replace the whole week. Answers the stored
    // slots.
    QCoro::Task<QList<OperatingHour>> setHoraires(const QString& restoId, Json rows);

  private:
    QCoro::Task<Resto> patchSection(QString path, Json changes);

    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::settings
