#include "features/onboarding/widgets/onboarding_other_area_screens.h"

#include "features/staff/catalogue/pages/create_menu_page.h"
#include "features/staff/catalogue/pages/create_produit_page.h"
#include "features/staff/etablissement/sheets/create_table_sheet.h"
#include "features/staff/qr_codes/widgets/create_qr_code_modal.h"
#include "features/staff/settings/widgets/settings_horaires_card.h"
#include "features/staff/stocks/sheets/inventory_container_creation_modal.h"
#include "features/staff/stocks/sheets/inventory_item_creation_modal.h"

namespace tavik::onboarding {

std::unique_ptr<QWidget> newTableSheet(Scope scope) {
    return std::make_unique<etablissement::CreateTableSheet>(scope);
}

QWidget* newHorairesCard(Scope scope) {
    return new settings::SettingsHorairesCard(scope);
}

std::unique_ptr<QWidget> newInventoryItemModal(Scope scope) {
    return std::make_unique<stocks::InventoryItemCreationModal>(scope);
}

std::unique_ptr<QWidget> newInventoryContainerModal(Scope scope, const InventoryItem& article) {
    return std::make_unique<stocks::InventoryContainerCreationModal>(scope, article);
}

std::unique_ptr<QWidget> newProduitPage(Scope scope) {
    return std::make_unique<catalogue::CreateProduitPage>(scope);
}

std::unique_ptr<QWidget> newMenuPage(Scope scope) {
    return std::make_unique<catalogue::CreateMenuPage>(scope);
}

std::unique_ptr<QWidget> newQrCodeModal(Scope scope) {
    return std::make_unique<qr_codes::CreateQrCodeModal>(scope);
}

}  // namespace tavik::onboarding
