#pragma once

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/models/enums/payment_mode.h"
#include "core/models/resto_table.h"
#include "features/staff/etablissement/tables_comptoirs/models/table_stats.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace tavik::etablissement {

// What a new table or counter is created with.
struct NewTable {
    qint64 etage = 0;
    QString idResto{};
    bool isComptoir = false;
    bool isTableService = false;
    std::optional<qint64> nbPlaces{};
    std::optional<qint64> numero{};
    std::optional<qint64> numeroComptoir{};
    PaymentMode paymentMode = PaymentMode::payBeforeOrder;
    std::optional<QString> photoUrl{};
};

// What a location's save sends: every key goes, an absent value as null.
struct TableUpdate {
    std::optional<qint64> numero{};
    std::optional<qint64> nbPlaces{};
    std::optional<double> xx{};
    std::optional<double> yy{};
    std::optional<double> rotation{};
    std::optional<QString> photoUrl{};
    PaymentMode paymentMode = PaymentMode::payAtEnd;
    bool isTableService = false;
    bool isComptoir = false;
    std::optional<qint64> numeroComptoir{};
    qint64 etage = 0;
    QString idResto{};

    Json toJson() const;
};

// The establishment's tables and counters. Failures reach the caller as their AppException.
class TablesApi {
  public:
    explicit TablesApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // POST "/tables/" with every key present (null when a value is missing); answers the new id
    // (the empty text when the server gives none).
    QCoro::Task<QString> create(NewTable table);
    // The restaurant's locations, in the server's order.
    QCoro::Task<QList<RestoTable>> listByResto(QString restoId);
    QCoro::Task<TableStats> statsByResto(QString restoId);
    QCoro::Task<RestoTable> getById(QString tableId);
    QCoro::Task<> update(QString tableId, TableUpdate values);
    QCoro::Task<> deleteTable(QString tableId);
    // Opens or cuts customers' online ordering at one location, or at several.
    QCoro::Task<> patchOrderingEnabled(QString tableId, bool enabled);
    QCoro::Task<> bulkPatchOrderingEnabled(QStringList tableIds, bool enabled);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<TablesApi>> tablesApiProvider;

}  // namespace tavik::etablissement
