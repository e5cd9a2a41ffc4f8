#pragma once

// The paths that start a stock movement and end on the goods-receipt check: the direction and the
// source of a movement, an entry from a purchase order, from a received e-invoice picked in a list
// or from a known one (with its attachment to an order and the automatic matching of its lines),
// and the resumption of a reception already prepared. Each path checks after every wait that its
// screen is still shown, and stops silently when it is not.

#include "features/staff/stocks/entree_stock/state/entree_stock_args.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>

#include <optional>

class QWidget;

namespace tavik::stocks {

// The movements page's "+": direction, then the manual sheets or the source of an entry.
QCoro::Task<> ouvrirChooserMouvementStock(QWidget* context, Scope scope);
QCoro::Task<> ouvrirEntreeStockDepuisBc(QWidget* context, Scope scope);
QCoro::Task<> ouvrirEntreeStockDepuisEFacture(QWidget* context, Scope scope);
// From a known e-invoice (its supplier may be unknown); the check opens with `origine`.
QCoro::Task<> openEntreeStockForEFacture(QWidget* context, Scope scope, std::optional<QString> fournisseurId,
                                         QString einvoiceId, EntreeStockOrigine origine);

// Whether the e-invoice source is offered: `achatsManage`, read optimistically.
bool sourceEFactureDisponible(const Scope& scope);

// The matching step before a reception is created: true when the reception is to be created.
QCoro::Task<bool> etapeMatchingIa(QWidget* context, Scope scope, std::optional<QString> bonCommandeId,
                                  QString einvoiceId);

}  // namespace tavik::stocks
