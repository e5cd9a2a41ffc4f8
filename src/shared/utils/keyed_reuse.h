#pragma once

// Which rows a list shown in order gives to the items of its refill: a row showing an item still
// listed keeps it, the items that come take the rows of those that leave, and only what is
// missing is built. The rows themselves stay with the caller; this is the plan.

#include <QList>
#include <QMultiHash>
#include <QString>

namespace tavik {

struct KeyedReuse {
    // For each wanted item, in order: the index of the current row that shows it (or takes it),
    // or -1 where a row must be built.
    QList<qsizetype> from;
    // The current rows that no item takes: to be deleted.
    QList<qsizetype> leftover;
    // Every wanted item takes the current row at its own index (the layout keeps its order).
    bool sameOrder = true;
};

inline KeyedReuse planKeyedReuse(const QStringList& current, const QStringList& wanted) {
    KeyedReuse plan;
    QMultiHash<QString, qsizetype> byKey;
    byKey.reserve(current.size());
    for (qsizetype i = 0; i < current.size(); ++i) {
        byKey.insert(current.at(i), i);
    }
    plan.from.fill(-1, wanted.size());
    QList<bool> taken(current.size(), false);
    for (qsizetype j = 0; j < wanted.size(); ++j) {
        const auto it = byKey.find(wanted.at(j));
        if (it != byKey.end()) {
            plan.from[j] = *it;
            taken[*it] = true;
            byKey.erase(it);
        }
    }
    QList<qsizetype> free;
    for (qsizetype i = current.size(); i-- > 0;) {
        if (!taken.at(i)) {
            free.append(i);
        }
    }
    plan.sameOrder = current.size() == wanted.size();
    for (qsizetype j = 0; j < wanted.size(); ++j) {
        if (plan.from.at(j) < 0 && !free.isEmpty()) {
            plan.from[j] = free.takeLast();
        }
        plan.sameOrder = plan.sameOrder && plan.from.at(j) == j;
    }
    plan.leftover = free;
    return plan;
}

}  // namespace tavik
