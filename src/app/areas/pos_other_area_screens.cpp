#include "features/staff/pos/widgets/pos_other_area_screens.h"

#include "features/staff/clients_pro/widgets/clients_pro_liste_sheet.h"
#include "features/staff/exploitation/sheets/addition_dialogs.h"

namespace tavik::pos {

QCoro::Task<> openCounterDiscountSheet(QWidget* context, Scope scope, QString commandeId, QString tableId) {
    return exploitation::showRemiseOptionSheet(context, scope, true, std::move(commandeId),
                                               std::move(tableId));
}

QCoro::Task<std::optional<clients_pro::ClientProConsommateur>> openClientProPicker(QWidget* context,
                                                                                   Scope scope) {
    return clients_pro::showClientsProListeSheet(context, scope);
}

}  // namespace tavik::pos
