#pragma once

// The stock ledger's REST client: reads movements, their totals and charts, and posts manual
// entries and exits. Holds no state; every failure reaches the caller unchanged.

#include "core/api/api_request.h"
#include "features/staff/stocks/models/stock_movement.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
}  // namespace tavik

namespace tavik::stocks {

struct EntreeManuelleRequest {
    QString restoId{};
    QString itemId{};
    double quantite = 0;
    QString motif{};  // left out when empty
    std::optional<double> prixUnitaire{};
    std::optional<QString> containerTypeId{};  // left out when absent or empty
    std::optional<double> nbConteneurs{};
    Json toBody() const;
};

struct SortieManuelleRequest {
    QString restoId{};
    QString itemId{};
    double quantite = 0;
    QString motif{};        // the exit reason code, always sent
    QString motifDetail{};  // left out when empty
    std::optional<QString> containerTypeId{};
    std::optional<double> nbConteneurs{};
    Json toBody() const;
};

// The query of a movement search: bounds only when given, "q" trimmed and only when not empty.
QueryParams stockMovementsSearchQuery(const std::optional<QString>& dateFrom,
                                      const std::optional<QString>& dateTo, qint64 offset,
                                      const QString& search);

class StockMovementsApi {
  public:
    explicit StockMovementsApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // The ten latest movements of an article.
    QCoro::Task<QList<StockMovement>> listByItem(QString itemId);
    QCoro::Task<StockWeeklyConsumption> weeklyConsumptionByItem(QString itemId);
    QCoro::Task<StockMovementStats> statsByResto(QString restoId, std::optional<QString> dateFrom,
                                                 std::optional<QString> dateTo);
    // 50 a page.
    QCoro::Task<StockMovementListResponse> searchByResto(QString restoId, std::optional<QString> dateFrom,
                                                         std::optional<QString> dateTo, qint64 offset,
                                                         QString search);
    // The six latest movements between the two bounds (both always sent).
    QCoro::Task<QList<StockMovement>> listByResto(QString restoId, QString dateFrom, QString dateTo);
    // The last seven days' flow.
    QCoro::Task<StockWeeklyConsumption> chartByResto(QString restoId);
    QCoro::Task<StockMovement> entreeManuelle(EntreeManuelleRequest request);
    QCoro::Task<StockMovement> sortieManuelle(SortieManuelleRequest request);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<StockMovementsApi>> stockMovementsApiProvider;

}  // namespace tavik::stocks
