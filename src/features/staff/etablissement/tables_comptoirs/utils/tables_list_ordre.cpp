/*
 * Computes what the tables and counters list displays, from the full list, the typed query and the
 * chosen floor. tablesListView drives the rest: it collects the floors, checks the chosen one
 * against them, filters, splits counters from tables, then sorts each group. The functions are
 * pure, so the same input gives the same view.
 */
#include "features/staff/etablissement/tables_comptoirs/utils/tables_list_ordre.h"

#include <algorithm>
#include <set>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

// Only a counter is ranked by its counter number: a counter with counter number 2 and number 12
// sorts as 2, and one without a counter number sorts as 12.
std::optional<qint64> tablesListSortKey(const RestoTable& table) {
    if (table.isComptoir && table.numeroComptoir) {
        return table.numeroComptoir;
    }
    return table.numero;
}

QString tablesNumberText(const std::optional<qint64>& value) {
    return value ? QString::number(*value) : QString();
}

}  // namespace

QList<qint64> etagesPresents(const QList<RestoTable>& tables) {
    // The set removes duplicates and sorts in one go: floors 2, 0, 2 give 0, 2.
    std::set<qint64> floors;
    for (const RestoTable& table : tables) {
        floors.insert(table.etage);
    }
    return QList<qint64>(floors.begin(), floors.end());
}

std::optional<qint64> etageEffectif(std::optional<qint64> selected, const QList<qint64>& presents) {
    if (selected && presents.contains(*selected)) {
        return selected;
    }
    return std::nullopt;
}

QList<RestoTable> trierParNumero(QList<RestoTable> tables) {
    std::stable_sort(tables.begin(), tables.end(), [](const RestoTable& a, const RestoTable& b) {
        const std::optional<qint64> ka = tablesListSortKey(a);
        const std::optional<qint64> kb = tablesListSortKey(b);
        if (ka != kb) {
            // The keys differ here, so at most one is missing, and the location that has a number
            // goes first: keys 3, none, 1 end as 1, 3, none.
            if (!ka || !kb) {
                return ka.has_value();
            }
            return *ka < *kb;
        }
        if (a.etage != b.etage) {
            return a.etage < b.etage;
        }
        return a.id < b.id;
    });
    return tables;
}

bool matchesTableQuery(const RestoTable& table, const QString& query) {
    if (query.isEmpty()) {
        return true;
    }
    const QString q = query.toLower();
    // Substring match: "1" finds numbers 1, 10 and 21, and everything on floor 1. A missing number
    // is an empty text, which no typed query can match.
    return tablesNumberText(table.numero).contains(q) || tablesNumberText(table.numeroComptoir).contains(q) ||
           QString::number(table.etage).contains(q);
}

QString libelleNumeroComptoir(const RestoTable& comptoir) {
    if (comptoir.numeroComptoir) {
        return QString::number(*comptoir.numeroComptoir);
    }
    if (comptoir.numero) {
        return QString::number(*comptoir.numero);
    }
    return comptoir.isClickCollectComptoir ? u"Click & Collect"_s : u"Comptoir"_s;
}

TablesListView tablesListView(const QList<RestoTable>& all, const QString& query,
                              std::optional<qint64> selectedEtage) {
    TablesListView view;
    // Floors come from the whole list, before the query applies, so a search that leaves only
    // floor 2 still offers the others and keeps the selected floor valid.
    view.etages = etagesPresents(all);
    view.etage = etageEffectif(selectedEtage, view.etages);
    for (const RestoTable& table : all) {
        if ((view.etage && table.etage != *view.etage) || !matchesTableQuery(table, query)) {
            continue;
        }
        (table.isComptoir ? view.comptoirs : view.tables).append(table);
    }
    view.comptoirs = trierParNumero(std::move(view.comptoirs));
    view.tables = trierParNumero(std::move(view.tables));
    return view;
}

}  // namespace tavik::etablissement
