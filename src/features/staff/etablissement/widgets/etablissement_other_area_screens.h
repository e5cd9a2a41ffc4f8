#pragma once

// The other areas' screens the tables and counters pages open, and the catalogue's reading the
// stations' products picker shows: made by the composition root
// (app/areas/etablissement_other_area_screens.cpp), which includes those areas, so that the establishment
// area includes none of them.

#include "core/models/catalogue_picker_records.h"
#include "platform/state/scope.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

class QWidget;

namespace tavik::etablissement {

// Scans a QR code and assigns it to the table; completes when the sheet closes.
QCoro::Task<> openScanAssignSheet(QWidget* context, Scope scope, QString tableId);
// The floor map that takes QR codes off their tables; completes when it closes.
QCoro::Task<> openTableUnassignMapSheet(QWidget* context, Scope scope);

// The restaurant's products by category, without menus, as the catalogue's pickers read them.
const FutureProvider<QList<CategorieWithProducts>>& catalogueProductsByCategory();

}  // namespace tavik::etablissement
