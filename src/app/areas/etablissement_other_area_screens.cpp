#include "features/staff/etablissement/widgets/etablissement_other_area_screens.h"

#include "features/staff/catalogue/state/menu_products_picker_provider.h"
#include "features/staff/qr_codes/sheets/qr_table_map_sheets.h"
#include "features/staff/qr_codes/sheets/scan_assign_sheet.h"

namespace tavik::etablissement {

QCoro::Task<> openScanAssignSheet(QWidget* context, Scope scope, QString tableId) {
    return qr_codes::showScanAssignSheet(context, scope, std::move(tableId));
}

QCoro::Task<> openTableUnassignMapSheet(QWidget* context, Scope scope) {
    return qr_codes::showTableUnassignMapSheet(context, scope);
}

const FutureProvider<QList<CategorieWithProducts>>& catalogueProductsByCategory() {
    return catalogue::menuProductsPickerProvider;
}

}  // namespace tavik::etablissement
