#include "features/staff/stocks/widgets/stocks_other_area_screens.h"

#include "features/staff/achats/fournisseurs/widgets/fournisseurs_liste_sheet.h"
#include "features/staff/catalogue/pages/create_produit_page.h"
#include "features/staff/catalogue/widgets/accounting_list_sheets.h"

namespace tavik::stocks {

QCoro::Task<std::optional<catalogue::LigneCompte>> pickLigneCompte(QWidget* context, Scope scope,
                                                                   int numero) {
    return catalogue::showLignesComptesListeSheet(context, scope, numero);
}

QCoro::Task<std::optional<catalogue::Tva>> pickTva(QWidget* context, Scope scope) {
    return catalogue::showTvaListeSheet(context, scope);
}

QCoro::Task<std::optional<achats::Fournisseur>> pickFournisseur(QWidget* context, Scope scope) {
    return achats::showFournisseursListeSheet(context, scope);
}

std::unique_ptr<QWidget> newProduitVentePage(Scope scope, const CatalogueInventoryItem& article) {
    return std::make_unique<catalogue::CreateProduitPage>(scope, std::nullopt, article);
}

}  // namespace tavik::stocks
