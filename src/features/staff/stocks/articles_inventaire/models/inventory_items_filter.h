#pragma once

// What narrows the stock articles list: a search text, a status segment and a supplier, and how
// the list is shown (grid or list). The stock status is one comparison of the stock with its
// threshold, shared by the filter, the counts, the rows and the cards.

#include "core/models/inventory_item.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik::stocks {

enum class InventoryStatusFilter { tous, sousSeuil, enStock };

// "InventoryStatusFilter.sousSeuil".
QString toString(InventoryStatusFilter value);

struct InventoryItemsFilterState {
    static inline const QString kAllFournisseurs = QStringLiteral("ALL");

    QString searchQuery{};  // as typed
    InventoryStatusFilter statut = InventoryStatusFilter::tous;
    QString fournisseurFilter = kAllFournisseurs;

    // "InventoryItemsFilterState(searchQuery: , statut: InventoryStatusFilter.tous, fournisseurFilter: ALL)".
    QString toString() const;
    bool operator==(const InventoryItemsFilterState&) const = default;
};
size_t qHash(const InventoryItemsFilterState& state, size_t seed = 0);

enum class InventoryViewMode { grille, liste };

// "GRILLE" / "LISTE": the text stored on the device.
QString codeOf(InventoryViewMode mode);
// Exactly "GRILLE" or "LISTE" (same case); none otherwise.
std::optional<InventoryViewMode> inventoryViewModeFromCode(const std::optional<QString>& code);
// "InventoryViewMode.grille".
QString toString(InventoryViewMode mode);

// In stock when the stock reaches the threshold, an absent threshold counting as 0.
bool isEnStock(const InventoryItem& item);
// The gauge of a card: full in stock; otherwise stock / threshold held in [0, 1], empty for a
// threshold of 0.
double stockGaugeRatio(const InventoryItem& item);

struct InventoryStatusCounts {
    int tous = 0;
    int sousSeuil = 0;
    int enStock = 0;
    bool operator==(const InventoryStatusCounts&) const = default;
};
// Over the whole list: the search and the supplier do not change them.
InventoryStatusCounts inventoryStatusCounts(const QList<InventoryItem>& items);

// An article's texts as the search reads them, lowered: what the search looks in (name, unit and
// supplier) and the name the list is sorted by.
struct InventorySearchText {
    QString searched;
    QString sortName;
};
// Once per list of articles: a search reads them at every keystroke.
QList<InventorySearchText> inventorySearchTexts(const QList<InventoryItem>& items);

// The articles the filter keeps, by name without regard to case.
QList<InventoryItem> filterInventoryItems(const QList<InventoryItem>& items,
                                          const InventoryItemsFilterState& filter);
// The same from the articles' search texts (`texts[i]` those of `items[i]`).
QList<InventoryItem> filterInventoryItems(const QList<InventoryItem>& items,
                                          const QList<InventorySearchText>& texts,
                                          const InventoryItemsFilterState& filter);
// The suppliers' names of the chips, in case-sensitive order.
QStringList inventoryFournisseurNames(const QList<InventoryItem>& items);

// Columns of the grid from the window's width: 1 below 767, 3 up to 991, 4 up to 1870, then 5.
int inventoryGridColumns(int windowWidth);

}  // namespace tavik::stocks
