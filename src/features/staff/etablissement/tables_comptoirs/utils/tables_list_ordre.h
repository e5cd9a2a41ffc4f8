#pragma once

// How the tables and counters list picks and orders what it shows: the floors present, the floor
// filter, the search on numbers and floors, and the sort by number.

#include "core/models/resto_table.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::etablissement {

// The distinct floors of every location, ascending.
QList<qint64> etagesPresents(const QList<RestoTable>& tables);
// The selected floor when some location is on it, otherwise none (all floors).
std::optional<qint64> etageEffectif(std::optional<qint64> selected, const QList<qint64>& presents);
// By number (a counter's own number first, else its table number), a missing number last; equal
// numbers by floor, then by id.
QList<RestoTable> trierParNumero(QList<RestoTable> tables);
// The query as typed (not trimmed), lower-cased, inside the number, the counter number or the
// floor; an empty query lets everything through.
bool matchesTableQuery(const RestoTable& table, const QString& query);
// A counter's number as its row shows it: its counter number, else its number, else
// "Click & Collect" for the click-and-collect counter and "Comptoir" for another.
QString libelleNumeroComptoir(const RestoTable& comptoir);

// What the list shows for a query and a selected floor.
struct TablesListView {
    QList<qint64> etages{};
    std::optional<qint64> etage{};
    QList<RestoTable> comptoirs{};
    QList<RestoTable> tables{};
};
TablesListView tablesListView(const QList<RestoTable>& all, const QString& query,
                              std::optional<qint64> selectedEtage);

}  // namespace tavik::etablissement
