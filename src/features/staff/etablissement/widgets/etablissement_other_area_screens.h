#pragma once

// The other areas' screens the tables and counters pages open: made by the composition root
// (app/routes/etablissement_other_area_screens.cpp), which includes those areas, so that the establishment
// area includes none of their pages, sheets or widgets.

#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace tavik::etablissement {

// Scans a QR code and assigns it to the table; completes when the sheet closes.
QCoro::Task<> openScanAssignSheet(QWidget* context, Scope scope, QString tableId);
// The floor map that takes QR codes off their tables; completes when it closes.
QCoro::Task<> openTableUnassignMapSheet(QWidget* context, Scope scope);

}  // namespace tavik::etablissement
