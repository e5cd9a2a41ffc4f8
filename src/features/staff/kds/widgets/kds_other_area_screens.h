#pragma once

// The other areas' screens the kitchen display opens: made by the composition root
// (app/areas/kds_other_area_screens.cpp), which includes those areas, so that the kitchen display
// includes none of their pages, sheets or widgets.

#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace tavik::kds {

// The refund of a ticket's units ("Rembourser" of an item already paid); true once refunded.
QCoro::Task<bool> openTicketRefundSheet(QWidget* context, Scope scope, QString ticketId);

}  // namespace tavik::kds
