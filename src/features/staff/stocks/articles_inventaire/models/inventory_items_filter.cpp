/*
 * Decides which stock articles are shown, in what order, and how their stock reads against the
 * threshold. isEnStock is the one comparison behind the filter, the counts and the gauge, so a
 * change to it moves them together. The search runs on lowered texts built beforehand by
 * inventorySearchTexts and paired with the articles by index. The functions keep no state: they
 * read the lists passed in and return new ones.
 */
#include "features/staff/stocks/articles_inventaire/models/inventory_items_filter.h"

#include "core/utils/text_utils.h"

#include <QHash>

#include <algorithm>

namespace tavik::stocks {

QString toString(InventoryStatusFilter value) {
    switch (value) {
        case InventoryStatusFilter::tous:
            return QStringLiteral("InventoryStatusFilter.tous");
        case InventoryStatusFilter::sousSeuil:
            return QStringLiteral("InventoryStatusFilter.sousSeuil");
        case InventoryStatusFilter::enStock:
            return QStringLiteral("InventoryStatusFilter.enStock");
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return {};
}

QString InventoryItemsFilterState::toString() const {
    return QStringLiteral("InventoryItemsFilterState(searchQuery: %1, statut: %2, fournisseurFilter: %3)")
        .arg(searchQuery, stocks::toString(statut), fournisseurFilter);
}

// Mixes the same three fields that the defaulted equality compares, so equal states get equal
// hashes. A field added to the struct joins the equality by itself but has to be added here by
// hand.
size_t qHash(const InventoryItemsFilterState& state, size_t seed) {
    return qHashMulti(seed, state.searchQuery, static_cast<int>(state.statut), state.fournisseurFilter);
}

QString codeOf(InventoryViewMode mode) {
    return mode == InventoryViewMode::liste ? QStringLiteral("LISTE") : QStringLiteral("GRILLE");
}

// An absent code equals neither text, so it ends in nullopt just as an unknown one does, and the
// caller keeps its own default.
std::optional<InventoryViewMode> inventoryViewModeFromCode(const std::optional<QString>& code) {
    if (code == u"GRILLE") {
        return InventoryViewMode::grille;
    }
    if (code == u"LISTE") {
        return InventoryViewMode::liste;
    }
    return std::nullopt;
}

QString toString(InventoryViewMode mode) {
    return mode == InventoryViewMode::liste ? QStringLiteral("InventoryViewMode.liste")
                                            : QStringLiteral("InventoryViewMode.grille");
}

bool isEnStock(const InventoryItem& item) {
    return item.quantiteStock >= item.seuilReappro.value_or(0);
}

double stockGaugeRatio(const InventoryItem& item) {
    if (isEnStock(item)) {
        return 1;
    }
    // From here the stock is strictly below the threshold. A threshold of 0 therefore means a
    // negative stock, and returning first avoids the division by zero. With 3 in stock for a
    // threshold of 12 the gauge is 0.25; with -2 for 12 the clamp gives 0.
    const double seuil = item.seuilReappro.value_or(0);
    if (seuil == 0) {
        return 0;
    }
    return std::clamp(item.quantiteStock / seuil, 0.0, 1.0);
}

InventoryStatusCounts inventoryStatusCounts(const QList<InventoryItem>& items) {
    InventoryStatusCounts counts;
    counts.tous = int(items.size());
    // Each article goes to exactly one side, so enStock and sousSeuil add up to tous.
    for (const InventoryItem& item : items) {
        if (isEnStock(item)) {
            ++counts.enStock;
        } else {
            ++counts.sousSeuil;
        }
    }
    return counts;
}

QList<InventorySearchText> inventorySearchTexts(const QList<InventoryItem>& items) {
    QList<InventorySearchText> texts;
    texts.reserve(items.size());
    for (const InventoryItem& item : items) {
        QString searched = item.libelle;
        // The spaces keep the end of one field from joining the start of the next into a false
        // match.
        searched += u' ';
        searched += item.unite;
        searched += u' ';
        searched += item.fournisseurPrefereNom.value_or(QString());
        texts.append({searched.toLower(), item.libelle.toLower()});
    }
    return texts;
}

QList<InventoryItem> filterInventoryItems(const QList<InventoryItem>& items,
                                          const InventoryItemsFilterState& filter) {
    return filterInventoryItems(items, inventorySearchTexts(items), filter);
}

QList<InventoryItem> filterInventoryItems(const QList<InventoryItem>& items,
                                          const QList<InventorySearchText>& texts,
                                          const InventoryItemsFilterState& filter) {
    // The query is lowered like the texts it is sought in. One made only of spaces becomes empty
    // and filters nothing.
    const QString key = filter.searchQuery.trimmed().toLower();
    const bool allFournisseurs = filter.fournisseurFilter == InventoryItemsFilterState::kAllFournisseurs;
    // Pointers into `items` and `texts` let the sort move pairs rather than whole articles. They
    // hold because neither list changes before the copy into the result.
    QList<std::pair<const QString*, const InventoryItem*>> kept;
    kept.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const InventoryItem& item = items[i];
        switch (filter.statut) {
            case InventoryStatusFilter::tous:
                break;
            case InventoryStatusFilter::sousSeuil:
                if (isEnStock(item)) {
                    // Inside the switch, `continue` moves the loop on to the next article, while
                    // `break` only leaves the switch for the supplier and search tests.
                    continue;
                }
                break;
            case InventoryStatusFilter::enStock:
                if (!isEnStock(item)) {
                    continue;
                }
                break;
        }
        if (!allFournisseurs && item.fournisseurPrefereNom.value_or(QString()) != filter.fournisseurFilter) {
            continue;
        }
        if (!key.isEmpty() && !texts[i].searched.contains(key)) {
            continue;
        }
        kept.append({&texts[i].sortName, &item});
    }
    // Articles with the same lowered name keep their incoming order. The comparison goes by
    // character codes, not by locale, so a name starting with "é" comes after one starting with
    // "z".
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return *a.first < *b.first; });
    QList<InventoryItem> result;
    result.reserve(kept.size());
    for (const auto& entry : kept) {
        result.append(*entry.second);
    }
    return result;
}

QStringList inventoryFournisseurNames(const QList<InventoryItem>& items) {
    QStringList names;
    names.reserve(items.size());
    for (const InventoryItem& item : items) {
        names.append(item.fournisseurPrefereNom.value_or(QString()));
    }
    return uniqueSortedNames(names);
}

// Each bound belongs to the wider layout: 766 gives 1 column, 767 gives 3, 991 gives 4 and 1870
// gives 5.
int inventoryGridColumns(int windowWidth) {
    if (windowWidth < 767) {
        return 1;
    }
    if (windowWidth < 991) {
        return 3;
    }
    if (windowWidth < 1870) {
        return 4;
    }
    return 5;
}

}  // namespace tavik::stocks
