#include "features/staff/kds/widgets/kds_other_area_screens.h"

#include "features/staff/exploitation/sheets/create_remboursement_sheet.h"

namespace tavik::kds {

QCoro::Task<bool> openTicketRefundSheet(QWidget* context, Scope scope, QString ticketId) {
    return exploitation::showCreateRemboursementSheet(context, scope, std::move(ticketId));
}

}  // namespace tavik::kds
