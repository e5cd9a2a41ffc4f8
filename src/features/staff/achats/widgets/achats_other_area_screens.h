#pragma once

// The other areas' screens the purchases open: made by the composition root
// (app/areas/achats_other_area_screens.cpp), which includes those areas, so that the purchases
// include none of their pages, sheets or widgets.

#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace tavik::achats {

// The stocks' entry of a received e-invoice (its supplier may be unknown), its check opened as
// from the e-invoices; completes when the flow closes.
QCoro::Task<> openEFactureStockEntry(QWidget* context, Scope scope, std::optional<QString> fournisseurId,
                                     QString einvoiceId);
// Where the stock entry of the reception `receptionId`, begun from the e-invoices, goes on.
QString eFactureStockEntryLocation(const QString& receptionId);

}  // namespace tavik::achats
