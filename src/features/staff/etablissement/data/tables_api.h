#pragma once

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/models/enums/payment_mode.h"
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

// The establishment's tables and counters.
class TablesApi {
  public:
    explicit TablesApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // POST "/tables/" with every key present (null when a value is missing); answers the new id
    // (the empty text when the server gives none).
    QCoro::Task<QString> create(NewTable table);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<TablesApi>> tablesApiProvider;

}  // namespace tavik::etablissement
