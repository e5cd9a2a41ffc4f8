#pragma once

#include "core/api/api_client.h"
#include "core/models/pre_ticket.h"
#include "features/staff/pos/models/add_items_result.h"
#include "features/staff/pos/models/order_draft.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace tavik::pos {

// The till's REST client: the server-side basket, sending the draft to preparation or to
// checkout, and the pre-bill of an order.
// Failures reach the caller as their AppException.
class PosApi {
  public:
    explicit PosApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // Drops the basket the server keeps for this till; the answer is not read.
    QCoro::Task<> deletePanierServeur();
    // Sends the draft's lines to the kitchen and bar without payment. The key makes a repeat of
    // the same unedited draft recognisable. An answer without a body fails (JsonReadError).
    QCoro::Task<AddItemsResult> preparer(OrderDraft draft, QString idempotencyKey);
    // Creates (or extends) the table's order with the draft's lines, to be paid at once.
    QCoro::Task<AddItemsResult> encaisser(OrderDraft draft);
    // The pre-bill of the order, as printed at the counter.
    QCoro::Task<PreTicket> getPreAddition(QString commandeId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<PosApi>> posApiProvider;

}  // namespace tavik::pos
