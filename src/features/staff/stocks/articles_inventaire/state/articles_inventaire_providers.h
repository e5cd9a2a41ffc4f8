#pragma once

// The stock articles list: its filter and view mode, both kept for the application's life (coming
// back to the page finds them as they were), and the filtered, sorted articles.

#include "features/staff/stocks/articles_inventaire/models/inventory_items_filter.h"
#include "platform/state/state.h"

#include <QObject>

#include <memory>

namespace tavik {
class PreferenceStore;
}

namespace tavik::stocks {

class InventoryItemsFilterNotifier : public Notifier<InventoryItemsFilterState> {
  public:
    InventoryItemsFilterState build(Ref& ref) override;
    void setSearch(const QString& text);
    void setFournisseur(const QString& nom);
    void setStatut(InventoryStatusFilter statut);
};

// The grid until the stored choice ("inventory_items_view_mode") has been read, right after
// creation; a choice is published first and stored afterwards. A failed read or write is logged
// and changes nothing.
class InventoryViewModeNotifier : public Notifier<InventoryViewMode> {
  public:
    static inline const QString kKey = QStringLiteral("inventory_items_view_mode");

    InventoryViewModeNotifier();
    ~InventoryViewModeNotifier() override;
    InventoryViewMode build(Ref& ref) override;
    void select(InventoryViewMode mode);

  private:
    void hydrate();

    std::shared_ptr<PreferenceStore> store_;
    std::unique_ptr<QObject> context_;
};

// The loaded articles with their search texts, lowered once per answer.
struct InventorySearchTexts {
    QList<InventoryItem> items;
    QList<InventorySearchText> texts;
    bool operator==(const InventorySearchTexts& other) const {
        return items.isSharedWith(other.items) && texts.isSharedWith(other.texts);
    }
};

extern const NotifierProvider<InventoryItemsFilterNotifier> inventoryItemsFilterProvider;
extern const NotifierProvider<InventoryViewModeNotifier> inventoryViewModeProvider;
extern const Provider<InventorySearchTexts> inventorySearchTextsProvider;
// inventoryItemsProvider narrowed by the filter; loading and errors pass through.
extern const Provider<AsyncValue<QList<InventoryItem>>> filteredInventoryItemsProvider;

}  // namespace tavik::stocks
