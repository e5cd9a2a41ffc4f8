/*
 * Picks the stock articles that can still be given a supplier, narrows them by a typed query and
 * words the "show more" row. The sort happens once, in articlesSansFournisseur; filterArticles
 * keeps the order it is given, so a search needs no new sort.
 */
#include "features/staff/achats/fournisseurs/utils/associer_articles_filter.h"

#include <algorithm>

namespace tavik::achats {

using namespace Qt::StringLiterals;

QList<InventoryItem> articlesSansFournisseur(const QList<InventoryItem>& items) {
    QList<InventoryItem> kept;
    for (const InventoryItem& item : items) {
        if (item.actif && item.idFournisseurPrefere.value_or(QString()).isEmpty()) {
            kept.append(item);
        }
    }
    // Lower-case each label once, not at every comparison.
    QList<std::pair<QString, qsizetype>> keys;
    keys.reserve(kept.size());
    for (qsizetype i = 0; i < kept.size(); ++i) {
        keys.append({kept[i].libelle.toLower(), i});
    }
    // Only the labels are compared and the sort isn't stable, so articles with equal lower-cased
    // labels come in no promised order.
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<InventoryItem> sorted;
    sorted.reserve(kept.size());
    for (const auto& key : keys) {
        sorted.append(kept[key.second]);
    }
    return sorted;
}

QList<InventoryItem> filterArticles(const QList<InventoryItem>& items, const QString& query) {
    const QString wanted = query.trimmed().toLower();
    if (wanted.isEmpty()) {
        return items;
    }
    QList<InventoryItem> kept;
    for (const InventoryItem& item : items) {
        // Both tests must pass; the first spares most non-matching labels the lower-cased copy
        // that the second builds.
        if (item.libelle.contains(wanted, Qt::CaseInsensitive) && item.libelle.toLower().contains(wanted)) {
            kept.append(item);
        }
    }
    return kept;
}

// Only 1 takes the singular, so 0 gives "Afficher plus (0 restants)".
QString showMoreLabel(qsizetype remaining) {
    return remaining == 1 ? u"Afficher plus (1 restant)"_s
                          : u"Afficher plus ("_s + QString::number(remaining) + u" restants)"_s;
}

}  // namespace tavik::achats
