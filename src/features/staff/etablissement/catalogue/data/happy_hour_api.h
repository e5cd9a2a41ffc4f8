#pragma once

// The restaurant's happy-hour rules and the tables they apply to. Linking and unlinking name the
// restaurant, not a rule: the server flags or unflags the tables whatever rules exist. One request
// per call, nothing caught: a refusal arrives as its AppException kind, an answer of the wrong
// shape as JsonReadError.

#include "core/models/table_entity.h"
#include "features/staff/etablissement/catalogue/models/happy_hour.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace tavik {
class ApiClient;
}

namespace tavik::etablissement {

class HappyHourApi {
  public:
    explicit HappyHourApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // The answer's "reglesHH", in the server's order.
    QCoro::Task<QList<HappyHour>> list(QString restoId);
    // Times as "HH:mm", sent as given (a start after the end runs past midnight).
    QCoro::Task<> create(WeekDay day, QString startTime, QString endTime, QString restoId);
    QCoro::Task<> remove(QString happyHourId, QString restoId);
    QCoro::Task<> linkTables(QString restoId, QStringList tableIds);
    QCoro::Task<> unlinkTables(QString restoId, QStringList tableIds);
    // The restaurant's tables and counters, in the server's order.
    QCoro::Task<QList<TableEntity>> listTables(QString restoId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<HappyHourApi>> happyHourApiProvider;

}  // namespace tavik::etablissement
