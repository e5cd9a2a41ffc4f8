#pragma once

// Before a reception is made from a received e-invoice: the offer to match its lines to the stock
// articles automatically (run, reuse an earlier analysis, go on without it, or give up); and the
// waiting card shown while a request of the paths is out.

#include "features/staff/achats/e_invoices/models/ai_matching_records.h"
#include "features/staff/stocks/entree_stock/utils/entree_stock_rules.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QWidget;

namespace tavik::stocks {

// A centred card; the answer, or nothing when closed outside its buttons.
QCoro::Task<std::optional<AiMatchingChoix>> showAiMatchingCostSheet(QWidget* context, bool analyseExistante,
                                                                    achats::AiMatchingCostPreview preview);

// Shows the waiting card with `message` over the window and gives the callback that closes it.
// Neither a tap outside nor Escape closes it; calling the callback again does nothing.
std::function<void()> ouvrirOverlayChargement(QWidget* context, const QString& message);

}  // namespace tavik::stocks
