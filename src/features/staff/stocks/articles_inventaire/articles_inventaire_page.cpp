#include "features/staff/stocks/articles_inventaire/articles_inventaire_page.h"

#include "core/permissions/current_permissions.h"
#include "core/state/inventory_items_provider.h"
#include "features/staff/stocks/articles_inventaire/state/articles_inventaire_providers.h"
#include "features/staff/stocks/articles_inventaire/widgets/inventory_card_row.h"
#include "features/staff/stocks/articles_inventaire/widgets/inventory_item_card.h"
#include "features/staff/stocks/articles_inventaire/widgets/inventory_item_row.h"
#include "features/staff/stocks/articles_inventaire/widgets/inventory_list_controls.h"
#include "features/staff/stocks/sheets/inventory_item_creation_modal.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/kit_chip.h"
#include "shared/components/kit_filter_chips.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_modal.h"
#include "shared/layouts/flow_layout.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/lazy_column.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/page_header_bar.h"
#include "shared/widgets/paged_list_parts.h"
#include "shared/widgets/retry_error_state.h"
#include "shared/widgets/skeleton_view.h"
#include "shared/widgets/touch_scrolling.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

InventoryItem placeholderArticle(int i) {
    return InventoryItem{
        .id = u"placeholder-%1"_s.arg(i),
        .libelle = u"Article exemple"_s,
        .unite = u"kg"_s,
        .quantiteStock = 12,
        .seuilReappro = 5,
        .quantiteReappro = 10,
        .prixAchatMoyen = 4.5,
        .fournisseurPrefereNom = u"Fournisseur exemple"_s,
    };
}

int windowWidthOf(const QWidget* widget) {
    const QWidget* w = widget->window();
    return w ? w->width() : widget->width();
}

// The list's frame: a bordered card holding the column header (from 991 px of its own width) and
// the rows.
class InventoryListFrame : public QWidget {
  public:
    explicit InventoryListFrame(QWidget* parent) : QWidget(parent) {
        setObjectName(u"inventoryListFrame"_s);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(space::hairline, space::hairline, space::hairline, space::hairline);
        column->setSpacing(0);
        header_ = new InventoryItemsListHeader(this);
        column->addWidget(header_);
        rows_ = new QVBoxLayout;
        rows_->setContentsMargins(0, 0, 0, 0);
        column->addLayout(rows_);
    }
    QVBoxLayout* rows() const { return rows_; }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        header_->setVisible(width() >= InventoryItemRow::kColumnsMinWidth);
        QWidget::resizeEvent(event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath frame;
        addRounded(frame, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::tile);
        painter.fillPath(frame, colors(this).surface);
        painter.setPen(QPen(colors(this).border, 1));
        painter.drawPath(frame);
    }

  private:
    InventoryItemsListHeader* header_;
    QVBoxLayout* rows_;
};

size_t rowStamp(const QList<InventoryItem>& items, int columns, bool details) {
    size_t seed = qHashMulti(0, columns, details);
    for (const InventoryItem& item : items) {
        seed = qHashMulti(seed, item);
    }
    return seed;
}

}  // namespace

ArticlesInventairePage::ArticlesInventairePage(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"articlesInventairePage"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new PageHeaderBar(u"Articles d'inventaire"_s, this);
    toggle_ = new InventoryViewModeToggle(
        [scope](InventoryViewMode mode) { scope.notifier(inventoryViewModeProvider).select(mode); }, header);
    header->addAction(toggle_);
    auto* add = new IconButton(KitIcon::plus, u"Nouvel article"_s, header, 40);
    add->setObjectName(u"inventoryItemsAdd"_s);
    connect(add, &QToolButton::clicked, this, [this] { openCreation(); });
    header->addAction(add);
    add_ = add;
    column->addWidget(header);

    auto* scroll = verticalScrollArea(this);
    scroll->setObjectName(u"articlesInventaireScroll"_s);
    auto* content = new QWidget;
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    auto* body = new QVBoxLayout(content);
    body->setContentsMargins(space::s24, space::s20, space::s24, space::s24);
    body->setSpacing(space::s16);

    // The search and the segments side by side when they fit, the segments below otherwise.
    auto* controls = new QWidget(content);
    auto* flow = new FlowLayout(controls, 16, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    search_ = new ListSearchField(
        u"Recherchez un article, un fournisseur..."_s, QString(), scope_.read(clockProvider),
        [scope](const QString& text) { scope.notifier(inventoryItemsFilterProvider).setSearch(text); },
        [scope] { scope.notifier(inventoryItemsFilterProvider).setSearch(QString()); },
        {.maxLength = 100, .maxWidth = 600}, controls);
    search_->setObjectName(u"inventorySearch"_s);
    flow->addWidget(search_);
    segments_ = inventoryStatusChips(
        [scope](InventoryStatusFilter status) {
            scope.notifier(inventoryItemsFilterProvider).setStatut(status);
        },
        controls);
    flow->addWidget(segments_);
    body->addWidget(controls);
    // The field is 600 wide, or the whole width when narrower; the segments follow or wrap below.
    scroll->viewport()->installEventFilter(this);
    viewport_ = scroll->viewport();

    chipsArea_ = framelessScrollArea(content);
    chipsArea_->setObjectName(u"inventoryFournisseurChips"_s);
    chipsArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipsArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    chipsArea_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* chips = new QWidget;
    chipsArea_->setWidget(chips);
    chipsRow_ = new QHBoxLayout(chips);
    chipsRow_->setContentsMargins(0, 0, 0, 0);
    chipsRow_->setSpacing(space::s8);
    // A finger swipes the row along, and so does the wheel over it.
    enableTouchScrolling(chipsArea_, Qt::Horizontal);
    chipsArea_->hide();
    body->addWidget(chipsArea_);

    auto* host = new QWidget(content);
    contentHost_ = new QVBoxLayout(host);
    contentHost_->setContentsMargins(0, 0, 0, 0);
    body->addWidget(host);
    body->addStretch(1);

    widthWatcher_ = new WindowWidthWatcher(
        this,
        [](int width) {
            return inventoryGridColumns(width) * 2 +
                   (width >= InventoryItemCard::kDetailsMinWindowWidth ? 1 : 0);
        },
        [this](int) { showItems(); });
    scope_.listen(currentPermissionsProvider, this, [this](const auto&) { refreshManageButton(); });
    refreshManageButton();
    scope_.listen(
        inventoryViewModeProvider, this,
        [this](InventoryViewMode mode) {
            toggle_->setMode(mode);
            showItems();
        },
        FireImmediately);
    scope_.listen(
        inventoryItemsProvider, this,
        [this](const AsyncValue<QList<InventoryItem>>& all) { showControls(all); }, FireImmediately);
    scope_.listen(inventoryItemsFilterProvider, this, [this](const InventoryItemsFilterState&) {
        showControls(scope_.read(inventoryItemsProvider));
        // An empty result stays equal to itself, yet its text follows the search ("Aucun résultat").
        const AsyncValue<QList<InventoryItem>> shown = scope_.read(filteredInventoryItemsProvider);
        if (shown.isData() && shown.value().isEmpty()) {
            showItems();
        }
    });
    scope_.listen(
        filteredInventoryItemsProvider, this,
        [this](const AsyncValue<QList<InventoryItem>>&) { showItems(); }, FireImmediately);
}

bool ArticlesInventairePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport_ && event->type() == QEvent::Resize) {
        const int width = std::max(0, std::min(600, viewport_->width() - 48));
        if (search_->width() != width) {
            search_->setFixedWidth(width);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ArticlesInventairePage::refreshManageButton() {
    add_->setVisible(readPermissionOptimistic(scope_, PermissionCode::stockManage));
}

void ArticlesInventairePage::mousePressEvent(QMouseEvent* event) {
    // A tap outside a control leaves the search field.
    if (search_->edit()->hasFocus()) {
        search_->edit()->clearFocus();
    }
    QWidget::mousePressEvent(event);
}

void ArticlesInventairePage::showControls(const AsyncValue<QList<InventoryItem>>& all) {
    const InventoryItemsFilterState filter = scope_.read(inventoryItemsFilterProvider);
    const QList<InventoryItem> items = all.valueOrNull().value_or(QList<InventoryItem>());
    showInventoryStatusChips(segments_, inventoryStatusCounts(items), filter.statut);
    showChips(inventoryFournisseurNames(items), filter.fournisseurFilter);
}

void ArticlesInventairePage::showChips(const QStringList& names, const QString& selected) {
    if (names == chipNames_ && selected == chipSelected_) {
        return;
    }
    const bool sameNames = names == chipNames_;
    chipNames_ = names;
    chipSelected_ = selected;
    chipsArea_->setVisible(!names.isEmpty());
    if (sameNames) {
        // A chip tapped: the row stays as it is, scrolled where the user left it, and only the
        // selection moves (the tapped chip is still in its own click when this runs).
        for (auto* chip : chipsArea_->widget()->findChildren<KitChip*>(u"fournisseurChip"_s)) {
            chip->setSelected(chip->property("fournisseur").toString() == selected);
        }
        return;
    }
    while (QLayoutItem* item = chipsRow_->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    QWidget* row = chipsArea_->widget();
    int height = 0;
    for (const QString& name : names) {
        auto* chip = new KitChip(name.isEmpty() ? u"pas de nom"_s : name, KitChip::Shape::pill, row);
        chip->setSelected(name == selected);
        chip->setObjectName(u"fournisseurChip"_s);
        chip->setProperty("fournisseur", name);
        connect(chip, &QPushButton::clicked, this, [this, name] {
            scope_.notifier(inventoryItemsFilterProvider)
                .setFournisseur(name == chipSelected_ ? InventoryItemsFilterState::kAllFournisseurs : name);
        });
        chipsRow_->addWidget(chip);
        height = std::max(height, chip->sizeHint().height());
    }
    chipsRow_->addStretch(1);
    // Room for the chips and for the scroll bar under them when they run past the width.
    chipsArea_->setFixedHeight(height + chipsArea_->horizontalScrollBar()->sizeHint().height() + 2);
}

void ArticlesInventairePage::setContent(QWidget* content) {
    if (content_) {
        content_->hide();
        content_->setParent(nullptr);
        content_->deleteLater();
    }
    content_ = content;
    contentHost_->addWidget(content);
}

void ArticlesInventairePage::showItems() {
    const AsyncValue<QList<InventoryItem>> value = scope_.read(filteredInventoryItemsProvider);
    const InventoryViewMode mode = scope_.read(inventoryViewModeProvider);
    if (value.isLoading() && !value.hasValue() && !value.hasError()) {
        column_ = nullptr;
        QList<InventoryItem> placeholders;
        const int count = mode == InventoryViewMode::liste ? 8 : 6;
        for (int i = 0; i < count; ++i) {
            placeholders.append(placeholderArticle(i));
        }
        QWidget* shapes = mode == InventoryViewMode::liste ? buildList(placeholders, true, nullptr)
                                                           : buildGrid(placeholders, true, nullptr);
        auto* skeleton = new SkeletonView(shapes);
        skeleton->setObjectName(u"inventorySkeleton"_s);
        setContent(skeleton);
        return;
    }
    if (value.isRefreshing() && !value.hasError() && content_ && column_) {
        return;  // the list shown stays until the new answer
    }
    if (value.hasError() && !value.isLoading()) {
        column_ = nullptr;
        auto* error = new RetryErrorState(
            listErrorMessage(value.error()), [scope = scope_] { scope.invalidate(inventoryItemsProvider); },
            contentHost_->parentWidget());
        error->setObjectName(u"inventoryError"_s);
        setContent(error);
        return;
    }
    if (!value.hasValue()) {
        return;
    }
    const QList<InventoryItem>& items = value.value();
    if (items.isEmpty()) {
        column_ = nullptr;
        const bool searching = !scope_.read(inventoryItemsFilterProvider).searchQuery.trimmed().isEmpty();
        QWidget* host = contentHost_->parentWidget();
        setContent(searching ? new EmptyStateWidget(KitIcon::searchOff, u"Aucun résultat"_s,
                                                    u"Aucun article ne correspond à votre recherche."_s, host)
                             : new EmptyStateWidget(
                                   KitIcon::box, u"Aucun article"_s,
                                   u"Ajoutez votre premier article d'inventaire avec le bouton +."_s, host));
        return;
    }
    // The column shown takes the new articles: the rows it keeps or updates in place are not built
    // again, and a new column would be styled and laid out whole.
    const int width = windowWidthOf(this);
    const ShownColumn wanted = mode == InventoryViewMode::liste
                                   ? ShownColumn{InventoryViewMode::liste, 0, false}
                                   : ShownColumn{InventoryViewMode::grille, inventoryGridColumns(width),
                                                 width >= InventoryItemCard::kDetailsMinWindowWidth};
    if (column_ && content_ && wanted == shown_) {
        column_->setEntries(mode == InventoryViewMode::liste
                                ? listEntries(items, false)
                                : gridEntries(items, wanted.columns, wanted.details, false));
        return;
    }
    QWidget* host = contentHost_->parentWidget();
    setContent(mode == InventoryViewMode::liste ? buildList(items, false, host)
                                                : buildGrid(items, false, host));
}

QList<LazyColumn::Entry> ArticlesInventairePage::gridEntries(const QList<InventoryItem>& items, int columns,
                                                             bool details, bool placeholders) {
    const InventoryCardRow::OpenAction open = [this, placeholders](const InventoryItem& item) {
        return placeholders ? std::function<void()>([] {})
                            : std::function<void()>([this, id = item.id] { openItem(id); });
    };
    QList<LazyColumn::Entry> entries;
    entries.reserve((items.size() + columns - 1) / columns);
    for (qsizetype start = 0; start < items.size(); start += columns) {
        const QList<InventoryItem> slice = items.mid(start, columns);
        // Keyed by its place: a search that brings other articles to a row shows them in its cards.
        entries.append({
            .key = QString::number(start / columns),
            .stamp = rowStamp(slice, columns, details),
            .build = [slice, columns, details, open](QWidget* parent) -> QWidget* {
                return new InventoryCardRow(slice, columns, details, open, parent);
            },
            .update =
                [slice, open](QWidget* row) {
                    return static_cast<InventoryCardRow*>(row)->setItems(slice, open);
                },
        });
    }
    return entries;
}

QWidget* ArticlesInventairePage::buildGrid(const QList<InventoryItem>& items, bool placeholders,
                                           QWidget* parent) {
    const int width = windowWidthOf(this);
    const int columns = inventoryGridColumns(width);
    const bool details = width >= InventoryItemCard::kDetailsMinWindowWidth;
    auto* grid = new LazyColumn(parent);
    grid->setObjectName(u"inventoryGrid"_s);
    grid->setSpacing(space::s12);
    grid->setRowHeights(std::make_shared<LazyRowHeights>(), details ? 214 : 150);
    if (!placeholders) {
        column_ = grid;
        shown_ = {InventoryViewMode::grille, columns, details};
    }
    grid->setEntries(gridEntries(items, columns, details, placeholders));
    return grid;
}

QList<LazyColumn::Entry> ArticlesInventairePage::listEntries(const QList<InventoryItem>& items,
                                                             bool placeholders) {
    QList<LazyColumn::Entry> entries;
    entries.reserve(items.size());
    for (const InventoryItem& item : items) {
        entries.append({
            .key = item.id,
            .stamp = qHash(item),
            .build =
                [this, item, placeholders](QWidget* parent) {
                    std::function<void()> open = [] {};
                    if (!placeholders) {
                        open = [this, id = item.id] { openItem(id); };
                    }
                    return new InventoryItemRow(item, std::move(open), parent);
                },
        });
    }
    return entries;
}

QWidget* ArticlesInventairePage::buildList(const QList<InventoryItem>& items, bool placeholders,
                                           QWidget* parent) {
    auto* frame = new InventoryListFrame(parent);
    auto* rows = new LazyColumn(frame);
    rows->setObjectName(u"inventoryList"_s);
    rows->setRowHeights(std::make_shared<LazyRowHeights>(), 64);
    frame->rows()->addWidget(rows);
    if (!placeholders) {
        column_ = rows;
        shown_ = {InventoryViewMode::liste, 0, false};
    }
    rows->setEntries(listEntries(items, placeholders));
    return frame;
}

void ArticlesInventairePage::openItem(const QString& id) {
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    if (router) {
        launch(router.get(), router->router().push(RouteNames::staffStocksArticleDetailFor(id)));
    }
}

void ArticlesInventairePage::openCreation() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<ArticlesInventairePage> self(this);
        const Scope scope = scope_;
        TavikModalOptions options;
        options.variant = TavikModalVariant::centeredDialog;
        options.isScrollControlled = true;
        auto shown = showTavikModalAny(this, std::make_unique<InventoryItemCreationModal>(scope), options);
        co_await shown;
        if (self) {
            scope.invalidate(inventoryItemsProvider);
        }
    });
}

}  // namespace tavik::stocks
