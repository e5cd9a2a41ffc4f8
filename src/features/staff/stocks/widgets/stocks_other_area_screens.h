#pragma once

// The other areas' screens the stock articles open: the lists the article form picks its accounting
// references and supplier from (each completes with the chosen record, or nothing when closed
// without a choice) and the catalogue's product form. Made by the composition root
// (app/areas/stocks_other_area_screens.cpp), which includes those areas, so that the stocks include
// none of their pages, sheets or widgets.

#include "core/models/catalogue_picker_records.h"
#include "features/staff/achats/fournisseurs/models/fournisseur.h"
#include "features/staff/catalogue/models/accounting_records.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QWidget;

namespace tavik::stocks {

// The account lines of one class (3: stock, 60: purchases).
QCoro::Task<std::optional<catalogue::LigneCompte>> pickLigneCompte(QWidget* context, Scope scope, int numero);
QCoro::Task<std::optional<catalogue::Tva>> pickTva(QWidget* context, Scope scope);
QCoro::Task<std::optional<achats::Fournisseur>> pickFournisseur(QWidget* context, Scope scope);

// The creation of a product for sale made of `article` ("Créer un produit de vente").
std::unique_ptr<QWidget> newProduitVentePage(Scope scope, const CatalogueInventoryItem& article);

}  // namespace tavik::stocks
