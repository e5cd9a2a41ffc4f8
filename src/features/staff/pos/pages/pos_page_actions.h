#pragma once

// What both till pages do the same way: the start-up, the refresh after an operator's PIN, a
// product tapped into the cart, "Recharger le menu", the past orders and the customer display.

#include "core/models/table_entity.h"
#include "features/staff/pos/models/till_catalog.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace tavik::pos {

// Starts the catalogue refresh, runs the till's loading and, when the restaurant has no counter,
// tells so once. `pageName` prefixes the log lines ("PosPage").
QCoro::Task<> runPosPageStartUp(QWidget* page, Scope scope, QString pageName);

// Refreshes the catalogue, even under a cart with lines, each time an operator signs in with a
// PIN, for as long as `page` lives.
void refreshCatalogueOnOperatorPin(QWidget* page, Scope scope, QString pageName);

// A tapped product for a known place: a menu opens its sheet, a customisable product its sheet,
// a simple product goes straight into the cart.
QCoro::Task<> addCatalogItemToCart(QWidget* page, Scope scope, TableEntity place, CatalogItem item);

// "Recharger le menu": the catalogue fetched again and the current place's cart started anew.
void rechargerMenuPos(Scope scope);

// The past orders of the current restaurant; a chosen one opens its table's summary.
QCoro::Task<> openPastOrdersFromPos(QWidget* page, Scope scope);

// "Écran client".
void openEcranClient(Scope scope);

// The cash register of a shared till: the cash actions with an open session on a device that has
// a register, otherwise the opening of a session.
QCoro::Task<> openCaissePos(QWidget* page, Scope scope);

}  // namespace tavik::pos
