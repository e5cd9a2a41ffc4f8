/*
 * Shows one stock article as a set of cards under a header with an actions menu. The article's
 * provider entry drives the page: each change reaches show(), which puts up a spinner, an error
 * with a retry, a new grid, or updates the grid in place. Menu and card actions run as coroutines
 * that open a sheet or call the API. Most then invalidate provider entries instead of writing to
 * the cards, so fresh data comes back through show(). A set grid_ means that the cards exist, and
 * loaded_ holds the article the actions work on.
 */
#include "features/staff/stocks/details_stock_page.h"

#include "core/api/app_exception.h"
#include "core/api/services/inventory_items_api.h"
#include "core/models/catalogue_picker_records.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/permissions/current_permissions.h"
#include "features/staff/stocks/details_stock_page/state/details_stock_providers.h"
#include "features/staff/stocks/details_stock_page/widgets/contenants_card.h"
#include "features/staff/stocks/details_stock_page/widgets/details_stock_cards.h"
#include "features/staff/stocks/details_stock_page/widgets/details_stock_menu.h"
#include "features/staff/stocks/sheets/inventory_item_creation_modal.h"
#include "features/staff/stocks/sheets/manual_movement_sheets.h"
#include "features/staff/stocks/widgets/barcode_row_tile.h"
#include "features/staff/stocks/widgets/inventory_item_barcodes_section.h"
#include "features/staff/stocks/widgets/stocks_other_area_screens.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"
#include "shared/layouts/masonry_layout.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/page_header_bar.h"
#include "shared/widgets/paged_list_parts.h"
#include "shared/widgets/retry_error_state.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

// Inclusive: a window 990 wide gets one column, 991 gets two.
constexpr int kTwoColumnsMinWidth = 991;

// Measures the window rather than the widget, so a page 800 wide inside a window of 1200 still
// gets two columns.
int columnsFor(const QWidget* widget) {
    const QWidget* w = widget->window();
    return (w ? w->width() : widget->width()) >= kTwoColumnsMinWidth ? 2 : 1;
}

}  // namespace

// The header, body_ and the menu button must exist before the article's listener is added at the
// end: it fires immediately, and show() fills body_ from inside this constructor.
DetailsStockPage::DetailsStockPage(Scope scope, QString id, QWidget* parent)
    : QWidget(parent), scope_(scope), id_(std::move(id)) {
    setObjectName(u"detailsStockPage"_s);
    // The page's one sheet: its barcodes' tiles.
    setStyleSheet(barcodeRowTileRules(colors(this)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new PageHeaderBar(u"Article"_s, this);
    menuButton_ = new IconButton(KitIcon::moreVertical, u"Actions"_s, header, 40);
    menuButton_->setObjectName(u"detailsStockMenu"_s);
    connect(menuButton_, &QToolButton::clicked, this, [this] { openMenu(); });
    header->addAction(menuButton_);
    column->addWidget(header);

    auto* scroll = verticalScrollArea(this);
    scroll->setObjectName(u"detailsStockScroll"_s);
    auto* content = new QWidget;
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    outer->setSpacing(0);
    auto* host = new QWidget(content);
    // The slot that show() refills: spinner, error and grid replace one another here while the
    // header and scroll area stay.
    body_ = new QVBoxLayout(host);
    body_->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(host);
    // Takes the spare height, so short content stays at the top.
    outer->addStretch(1);

    widthWatcher_ = new WindowWidthWatcher(
        this, [](int width) { return width >= kTwoColumnsMinWidth ? 2 : 1; },
        [this](int) {
            // The cards stay (a sheet one of them opened keeps its opener); the columns and the
            // movement rows' tiles follow the width.
            if (masonry_ && grid_) {
                // Guarded because the width can change while the spinner or the error is shown,
                // when there is no grid to lay out.
                masonry_->setColumns(columnsFor(this));
            }
            if (mouvements_) {
                mouvements_->refresh();
            }
        });
    // Follows later permission changes for the menu button only; the cards keep the rights that
    // buildGrid() read.
    scope_.listen(currentPermissionsProvider, this, [this](const auto&) {
        menuButton_->setVisible(readPermissionOptimistic(scope_, PermissionCode::stockManage));
    });
    // The listener above is not asked to fire immediately, so the first visibility is set by hand.
    menuButton_->setVisible(readPermissionOptimistic(scope_, PermissionCode::stockManage));
    scope_.listen(
        inventoryItemDetailProvider(id_), this,
        [this](const AsyncValue<InventoryItem>& value) { show(value); }, FireImmediately);
}

DetailsStockPage::~DetailsStockPage() {
    // The menu lies over the window, outside the page: it goes with the page.
    delete menu_.data();
}

DetailsStockMenu* DetailsStockPage::menu() const {
    return menu_.data();
}

// Reached for presses that no child accepted: a click on an empty part of the page takes the focus
// out of a field.
void DetailsStockPage::mousePressEvent(QMouseEvent* event) {
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    QWidget::mousePressEvent(event);
}

// The order of the tests matters. Loading comes first, so a retry after an error shows the
// spinner, while a reload over existing cards leaves them alone. Only a settled value gets past
// both loading tests.
void DetailsStockPage::show(const AsyncValue<InventoryItem>& value) {
    if (value.isLoading() && !grid_) {
        loaded_.reset();
        // The menu can be open while the article is missing, so it is told that there is nothing
        // to act on.
        if (menu_) {
            menu_->setLoaded(false);
        }
        auto* spinner = new Spinner(32, 3, nullptr);
        spinner->setColor(colors(this).primary);
        replaceCardBody(body_, spinner);
        return;
    }
    if (value.isLoading()) {
        return;  // the cards shown stay until the article comes back
    }
    if (value.hasError()) {
        // Cleared before the error takes the grid's place, so that the width watcher and
        // onActifChanged() find no card to touch. With grid_ null, the next value goes through
        // buildGrid().
        grid_ = nullptr;
        fiche_ = nullptr;
        masonry_ = nullptr;
        mouvements_ = nullptr;
        loaded_.reset();
        // The retry captures copies of the scope and id, not the page.
        auto* error = new RetryErrorState(listErrorMessage(value.error()), [scope = scope_, id = id_] {
            scope.invalidate(inventoryItemDetailProvider(id));
        });
        error->setObjectName(u"detailsStockError"_s);
        replaceCardBody(body_, error);
        return;
    }
    const InventoryItem& item = value.value();
    loaded_ = item;
    if (menu_) {
        menu_->setLoaded(true);
    }
    // Taken from the article once; after that only onActifChanged() changes it. A card rebuilt
    // while a switch is pending thus keeps the position the user chose.
    if (!actifShown_) {
        actifShown_ = item.actif;
    }
    if (!grid_) {
        buildGrid(item);
        return;
    }
    // A reload: the main card follows the article; the other cards follow their own entries and
    // the article's unit, which an edit may have changed.
    if (consommation_) {
        consommation_->setUnite(item.unite);
    }
    if (contenants_) {
        contenants_->setArticle(item);
    }
    if (barcodes_) {
        barcodes_->setUnite(item.unite);
    }
    FichePrincipaleCard* next = buildFiche(item);
    // What comes back is the old layout item, not the card, so the item is deleted here and the
    // card separately below.
    if (QLayoutItem* replaced = masonry_->replaceWidget(fiche_, next)) {
        delete replaced;
    }
    // Hidden at once so it is not drawn beside its successor, but deleted only from the event
    // loop: one of its own handlers may still be running.
    fiche_->hide();
    fiche_->deleteLater();
    fiche_ = next;
}

// The new card is parented to grid_, which must be set before this is called. The callbacks hold
// the page itself, which outlives its cards.
FichePrincipaleCard* DetailsStockPage::buildFiche(const InventoryItem& item) {
    FichePrincipaleActions actions{
        .onSortieManuelle = [this] { onSortieManuelle(); },
        .onEntreeManuelle = [this] { onEntreeManuelle(); },
        .onActifChanged = [this](bool actif) { onActifChanged(actif); },
        .onCreerProduitVente = [this] { onCreerProduitVente(); },
    };
    // The position last shown wins over the article's own value, which serves only until one is
    // recorded.
    return new FichePrincipaleCard(item, actifShown_.value_or(item.actif), stockManage_, productsManage_,
                                   std::move(actions), grid_);
}

// Reads both rights once for the whole grid; later versions of the main card reuse them. Cards are
// added in reading order, starting with the main card.
void DetailsStockPage::buildGrid(const InventoryItem& item) {
    stockManage_ = readPermissionOptimistic(scope_, PermissionCode::stockManage);
    productsManage_ = readPermissionOptimistic(scope_, PermissionCode::productsManage);
    auto* grid = new QWidget;
    grid->setObjectName(u"detailsStockGrid"_s);
    replaceCardBody(body_, grid);
    // Set before buildFiche(), which uses it as the card's parent.
    grid_ = grid;
    masonry_ = new MasonryLayout(columnsFor(this), grid);
    masonry_->setContentsMargins(0, 0, 0, 0);
    masonry_->setSpacings(16, 16);
    fiche_ = buildFiche(item);
    masonry_->addWidget(fiche_);
    mouvements_ = new MouvementsCard(scope_, id_, grid);
    masonry_->addWidget(mouvements_);
    consommation_ = new ConsommationCard(scope_, id_, item.unite, grid);
    masonry_->addWidget(consommation_);
    contenants_ = new ContenantsCard(scope_, id_, item.unite, item, grid);
    masonry_->addWidget(contenants_);
    auto* codes = new DetailsCard(grid);
    codes->setObjectName(u"codesBarresCard"_s);
    barcodes_ = new InventoryItemBarcodesSection(scope_, id_, stockManage_, item.unite, false, codes);
    codes->column()->addWidget(barcodes_);
    masonry_->addWidget(codes);
}

void DetailsStockPage::openMenu() {
    // One menu at a time: a second click while it is open does nothing.
    if (menu_) {
        return;
    }
    // The article is fetched again while the menu is open.
    scope_.invalidate(inventoryItemDetailProvider(id_));
    // When cards are shown, the refetch above does not empty loaded_, because show() returns early
    // on loading. The menu can then offer its actions straight away.
    menu_ = new DetailsStockMenu(
        this, loaded_.has_value(), [this] { onModifier(); }, [this] { onSupprimer(); });
}

void DetailsStockPage::onModifier() {
    if (!loaded_) {
        return;  // not loaded: nothing to edit yet
    }
    // The article is copied into the coroutine, since a reload may replace loaded_ while the modal
    // is open.
    launch(this, [this, article = *loaded_]() -> QCoro::Task<> {
        // Watches the page across the wait. The scope and id are copied beforehand, so nothing is
        // read from the page until it is known to be alive.
        QPointer<DetailsStockPage> self(this);
        const Scope scope = scope_;
        const QString id = id_;
        TavikModalOptions options;
        options.variant = TavikModalVariant::centeredDialog;
        options.isScrollControlled = true;
        auto shown =
            showTavikModalAny(this, std::make_unique<InventoryItemCreationModal>(scope, article), options);
        co_await shown;
        // The modal's result is not read: the article is fetched again even when the modal was
        // closed without a change.
        if (self) {
            scope.invalidate(inventoryItemDetailProvider(id));
        }
    });
}

// Needs only the id, so it does not wait for loaded_ as the other menu action does.
void DetailsStockPage::onSupprimer() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<DetailsStockPage> self(this);
        const Scope scope = scope_;
        const QString id = id_;
        std::unique_ptr<AppException> failure;
        try {
            auto deleting = scope.read(inventoryItemsApiProvider)->del(id);
            co_await deleting;
        } catch (const AppException& e) {
            // The caught exception ends with this block. The clone keeps its concrete type, which
            // the casts below depend on.
            failure = e.clone();
        }
        if (!self) {
            co_return;
        }
        if (!failure) {
            Toast::success(this, u"Supprimé"_s, u"Le produit a été supprimé."_s);
            const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
            if (router) {
                // Tied to the router rather than the page, because replacing the route may destroy
                // the page before the navigation ends.
                launch(router.get(), router->router().replace(RouteNames::staffStocksArticlesInventaire));
            }
            co_return;
        }
        // A conflict or a validation refusal is shown as an article already consumed; other
        // failures get the general message. Either way the page stays open.
        const bool consumed = dynamic_cast<const ConflictException*>(failure.get()) ||
                              dynamic_cast<const ValidationException*>(failure.get());
        if (consumed) {
            Toast::error(this, u"Impossible"_s, u"Le produit a déjà été consommé."_s);
        } else {
            Toast::error(this, u"Erreur"_s, u"Une erreur est survenue. Réessayez plus tard."_s);
        }
    });
}

void DetailsStockPage::onActifChanged(bool actif) {
    // With no position recorded, the one before is the opposite of the new one: switching to false
    // gives true.
    const bool before = actifShown_.value_or(!actif);
    // Recorded before the server answers, so a card rebuilt in the meantime shows the new
    // position.
    actifShown_ = actif;
    launch(this, [this, actif, before]() -> QCoro::Task<> {
        QPointer<DetailsStockPage> self(this);
        const Scope scope = scope_;
        const QString id = id_;
        bool refused = false;
        try {
            auto switching = scope.read(inventoryItemsApiProvider)->setActif(id, actif);
            co_await switching;
        } catch (const AppException&) {
            // Logged inside the handler, because std::current_exception() has something to return
            // only while the exception is being handled.
            ErrorReporter::log(u"setActif failed"_s, log_names::kDetailsStock, std::current_exception());
            refused = true;
        }
        if (!self) {
            co_return;
        }
        if (!refused) {
            scope.invalidate(inventoryItemDetailProvider(id));
            co_return;
        }
        // Refused: the switch goes back to where it was, never showing a state the server refused.
        actifShown_ = before;
        // Looked up after the wait: a reload may have put another card in place, and an error
        // leaves none.
        if (fiche_ && fiche_->actifSwitch()) {
            // Without the blocker, setChecked() would signal a change and could start a second
            // request through onActifChanged().
            const QSignalBlocker quiet(fiche_->actifSwitch());
            fiche_->actifSwitch()->setChecked(before);
        }
    });
}

void DetailsStockPage::onEntreeManuelle() {
    onManualMovement(true);
}

void DetailsStockPage::onSortieManuelle() {
    onManualMovement(false);
}

// Shared by entries and exits, which differ only in the sheet opened. The sheet answers whether a
// movement was recorded.
void DetailsStockPage::onManualMovement(bool entree) {
    if (!loaded_) {
        return;
    }
    launch(this, [this, entree, article = *loaded_]() -> QCoro::Task<> {
        QPointer<DetailsStockPage> self(this);
        const Scope scope = scope_;
        const QString id = id_;
        auto recording = entree ? showEntreeManuelleSheet(this, scope, article)
                                : showSortieManuelleSheet(this, scope, article);
        const bool recorded = co_await recording;
        // A recorded movement touches three entries: the article, its movement list and its weekly
        // consumption. A dismissed sheet refetches nothing.
        if (self && recorded) {
            scope.invalidate(inventoryItemDetailProvider(id));
            scope.invalidate(stockMovementsByItemProvider(id));
            scope.invalidate(stockWeeklyConsumptionProvider(id));
        }
    });
}

void DetailsStockPage::onCreerProduitVente() {
    if (!loaded_) {
        return;
    }
    // Copies only the three fields the sale product form takes, so the form does not depend on
    // loaded_.
    const CatalogueInventoryItem article{
        .id = loaded_->id, .libelle = loaded_->libelle, .unite = loaded_->unite};
    launch(this, [this, article]() -> QCoro::Task<> {
        TavikModalOptions options;
        options.isScrollControlled = true;
        auto shown = showTavikModalAny(this, newProduitVentePage(scope_, article), options);
        // Nothing on the page is used after this wait, so no guard is needed, and nothing is
        // fetched again.
        co_await shown;
    });
}

}  // namespace tavik::stocks
