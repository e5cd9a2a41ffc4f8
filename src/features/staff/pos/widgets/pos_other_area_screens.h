#pragma once

// The other areas' screens the till opens: made by the composition root
// (app/areas/pos_other_area_screens.cpp), which includes those areas, so that the till includes
// none of their pages, sheets or widgets.

#include "features/staff/clients_pro/models/client_pro_consommateur.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace tavik::pos {

// The bills' discount choice for the order (`commandeId` empty offline) sold at the counter;
// completes when it closes, the discount applied or not.
QCoro::Task<> openCounterDiscountSheet(QWidget* context, Scope scope, QString commandeId, QString tableId);
// The professional customers' picker of a sale on account: the consumer chosen, or nothing.
QCoro::Task<std::optional<clients_pro::ClientProConsommateur>> openClientProPicker(QWidget* context,
                                                                                   Scope scope);

}  // namespace tavik::pos
