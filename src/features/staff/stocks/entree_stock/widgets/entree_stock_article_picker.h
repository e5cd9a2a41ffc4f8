#pragma once

// The supplier's stock articles, searchable, to link an e-invoice line to one of them.

#include "core/models/inventory_item.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>

#include <optional>

class QWidget;

namespace tavik::stocks {

// A centred dialog; the chosen article, or nothing when closed without a choice.
QCoro::Task<std::optional<InventoryItem>> showEntreeStockArticlePicker(QWidget* context, Scope scope,
                                                                       QString fournisseurId);

}  // namespace tavik::stocks
