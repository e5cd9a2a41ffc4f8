#pragma once

// Pure rules of the service page's table filter panel.

#include "features/staff/service/models/service_table.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tavik::service {

// Same length, and each list's ids hold the other's.
bool sameTableIds(const QList<Table>& a, const QList<Table>& b);

// By number, a table without number counting as 0.
QList<Table> tablesSortedByNumero(QList<Table> tables);

// The tables of `tables`, in their order, whose id was saved; saved ids without a table are ignored.
QList<Table> mesTablesFrom(const QList<Table>& tables, const QStringList& savedIds);

QStringList tableIdsOf(const QList<Table>& tables);

// "Comptoir 2" (the counter number, else its table number) or "Table 12"; "sans numéro" without.
QString tableSelectLabel(const Table& table);

// The selection after a tap on a row: every selected table of that id removed, or the table added.
QList<Table> toggleTableSelection(QList<Table> selected, const Table& table);

}  // namespace tavik::service
