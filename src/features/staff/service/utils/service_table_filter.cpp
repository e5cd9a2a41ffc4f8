#include "features/staff/service/utils/service_table_filter.h"

#include <QSet>

#include <algorithm>

namespace tavik::service {

QStringList tableIdsOf(const QList<Table>& tables) {
    QStringList ids;
    ids.reserve(tables.size());
    for (const Table& t : tables) {
        ids.append(t.id);
    }
    return ids;
}

bool sameTableIds(const QList<Table>& a, const QList<Table>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    const QStringList idsA = tableIdsOf(a);
    const QStringList idsB = tableIdsOf(b);
    const QSet<QString> setA(idsA.cbegin(), idsA.cend());
    const QSet<QString> setB(idsB.cbegin(), idsB.cend());
    return setA.contains(setB) && setB.contains(setA);
}

QList<Table> tablesSortedByNumero(QList<Table> tables) {
    std::stable_sort(tables.begin(), tables.end(), [](const Table& x, const Table& y) {
        return x.numero.value_or(0) < y.numero.value_or(0);
    });
    return tables;
}

QList<Table> mesTablesFrom(const QList<Table>& tables, const QStringList& savedIds) {
    QList<Table> mine;
    for (const Table& t : tables) {
        if (savedIds.contains(t.id)) {
            mine.append(t);
        }
    }
    return mine;
}

QString tableSelectLabel(const Table& table) {
    const QString kind = table.isComptoir ? QStringLiteral("Comptoir ") : QStringLiteral("Table ");
    // A counter is known by its counter number; many have no table number at all.
    const std::optional<qint64> numero =
        table.isComptoir && table.numeroComptoir ? table.numeroComptoir : table.numero;
    return kind + (numero ? QString::number(*numero) : QStringLiteral("sans numéro"));
}

QList<Table> toggleTableSelection(QList<Table> selected, const Table& table) {
    const qsizetype removed = selected.removeIf([&](const Table& t) { return t.id == table.id; });
    if (removed == 0) {
        selected.append(table);
    }
    return selected;
}

}  // namespace tavik::service
