/*
 * Holds the filter and the view mode of the stock articles and derives from them the list to show.
 * A change of filter recomputes only the filtered list, while a new answer from
 * inventoryItemsProvider also rebuilds the lowered search texts. The view mode starts as the grid,
 * then takes the stored choice once the event loop runs the queued read.
 */
#include "features/staff/stocks/articles_inventaire/state/articles_inventaire_providers.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/inventory_items_provider.h"
#include "platform/storage/preference_store_provider.h"

#include <QMetaObject>

namespace tavik::stocks {

InventoryItemsFilterState InventoryItemsFilterNotifier::build(Ref&) {
    return {};
}

// Like the other two setters, changes one field on a copy of the state, so the search, the
// supplier and the status combine instead of resetting one another.
void InventoryItemsFilterNotifier::setSearch(const QString& text) {
    InventoryItemsFilterState next = state();
    next.searchQuery = text;
    setState(next);
}

void InventoryItemsFilterNotifier::setFournisseur(const QString& nom) {
    InventoryItemsFilterState next = state();
    next.fournisseurFilter = nom;
    setState(next);
}

void InventoryItemsFilterNotifier::setStatut(InventoryStatusFilter statut) {
    InventoryItemsFilterState next = state();
    next.statut = statut;
    setState(next);
}

InventoryViewModeNotifier::InventoryViewModeNotifier() = default;
InventoryViewModeNotifier::~InventoryViewModeNotifier() = default;

InventoryViewMode InventoryViewModeNotifier::build(Ref& ref) {
    store_ = ref.read(preferenceStoreProvider);
    // The receiver of the queued call. Destroying it drops a call still pending, so hydrate does
    // not run on a notifier that is gone, and a new build replaces the earlier receiver.
    context_ = std::make_unique<QObject>();
    // Read right after creation: the first frame may show the grid.
    QMetaObject::invokeMethod(
        context_.get(), [this] { hydrate(); }, Qt::QueuedConnection);
    return InventoryViewMode::grille;
}

void InventoryViewModeNotifier::hydrate() {
    if (!mounted() || !store_) {
        return;
    }
    try {
        // A missing or unknown code leaves the mode as it is. The value goes to setState rather
        // than select, which would write back what was just read.
        if (const std::optional<InventoryViewMode> stored =
                inventoryViewModeFromCode(store_->getString(kKey))) {
            setState(*stored);
        }
    } catch (...) {
        ErrorReporter::log(
            QStringLiteral(
                "InventoryViewModeNotifier: lecture de la préférence inventory_items_view_mode impossible"),
            log_names::kTavik, std::current_exception());
    }
}

void InventoryViewModeNotifier::select(InventoryViewMode mode) {
    if (!mounted() || mode == state()) {
        return;
    }
    // The state changes before the write, so a missing store or a failed write still switches the
    // view; only the stored choice stays behind.
    setState(mode);
    if (!store_) {
        return;
    }
    try {
        store_->setString(kKey, codeOf(mode));
    } catch (...) {
        ErrorReporter::log(
            QStringLiteral(
                "InventoryViewModeNotifier: écriture de la préférence inventory_items_view_mode impossible"),
            log_names::kTavik, std::current_exception());
    }
}

const NotifierProvider<InventoryItemsFilterNotifier> inventoryItemsFilterProvider{
    "inventoryItemsFilterProvider"};
const NotifierProvider<InventoryViewModeNotifier> inventoryViewModeProvider{"inventoryViewModeProvider"};

// Keeps the list beside its texts so that a reader can check which list they were made from.
// Without a value both are empty.
const Provider<InventorySearchTexts> inventorySearchTextsProvider{
    "inventorySearchTextsProvider", AutoDispose, [](Ref& ref) {
        const AsyncValue<QList<InventoryItem>> all = ref.watch(inventoryItemsProvider);
        const auto& list = all.valueOrNull();
        return InventorySearchTexts{list ? *list : QList<InventoryItem>(),
                                    list ? inventorySearchTexts(*list) : QList<InventorySearchText>()};
    }};

const Provider<AsyncValue<QList<InventoryItem>>> filteredInventoryItemsProvider{
    "filteredInventoryItemsProvider", AutoDispose, [](Ref& ref) {
        const InventoryItemsFilterState filter = ref.watch(inventoryItemsFilterProvider);
        const AsyncValue<QList<InventoryItem>> all = ref.watch(inventoryItemsProvider);
        const InventorySearchTexts texts = ref.watch(inventorySearchTextsProvider);
        std::optional<QList<InventoryItem>> shown;
        // Sharing the same data proves that `texts[i]` belongs to `items[i]`, without comparing
        // articles. When the lists differ, the other overload lowers the texts again from the
        // current list. Without a list, `shown` stays empty.
        if (const auto& list = all.valueOrNull()) {
            // The texts lowered once per answer; those of another list are not read.
            shown = texts.items.isSharedWith(*list) ? filterInventoryItems(*list, texts.texts, filter)
                                                    : filterInventoryItems(*list, filter);
        }
        return all.withValue(std::move(shown));
    }};

}  // namespace tavik::stocks
