#include "features/staff/achats/widgets/achats_other_area_screens.h"

#include "features/staff/stocks/entree_stock/entree_stock_flow.h"
#include "features/staff/stocks/entree_stock/state/entree_stock_args.h"
#include "router/route_names.h"

namespace tavik::achats {

QCoro::Task<> openEFactureStockEntry(QWidget* context, Scope scope, std::optional<QString> fournisseurId,
                                     QString einvoiceId) {
    return stocks::openEntreeStockForEFacture(context, scope, std::move(fournisseurId), std::move(einvoiceId),
                                              stocks::EntreeStockOrigine::eFactures);
}

QString eFactureStockEntryLocation(const QString& receptionId) {
    return RouteNames::staffStocksEntreeStockEFactureFor(
        receptionId, stocks::queryText(stocks::EntreeStockOrigine::eFactures));
}

}  // namespace tavik::achats
