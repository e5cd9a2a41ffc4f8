/*
 * Shows the stock-takes as a filtered grid of cards, and lets the user open, create and delete
 * them. The search field, chips and period write only to the filter provider; the filtered list
 * then comes back to showList, which turns it into one content widget that showContent swaps in.
 * The last list stays in shown_, so a change of width, permissions or names redraws the page
 * without a request. Creating and deleting ask first, call the API, then invalidate the full list.
 * The dialogs and requests run as coroutines that check that the page still exists after each
 * wait.
 */
#include "features/staff/stocks/inventaires/inventaires_page.h"

#include "core/api/app_exception.h"
#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "core/state/resto_people_providers.h"
#include "core/utils/date_format.h"
#include "features/staff/stocks/data/stock_inventory_api.h"
#include "features/staff/stocks/inventaires/state/inventaires_providers.h"
#include "features/staff/stocks/inventaires/widgets/inventory_count_card.h"
#include "features/staff/stocks/state/stock_inventory_providers.h"
#include "platform/async/launch.h"
#include "platform/routing/router.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/actions/run_action.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_chip.h"
#include "shared/components/kit_filter_chips.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/layouts/masonry_layout.h"
#include "shared/widgets/date_range/date_range_picker.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/help/stock_help_sheets.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/page_header_bar.h"
#include "shared/widgets/paged_list_parts.h"
#include "shared/widgets/retry_error_state.h"
#include "shared/widgets/skeleton_view.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

// The status chips' values: the statuses' wire names, and every status.
const QString kTousLesInventaires = u"TOUS"_s;

// Turns a chip's value back into a status by comparing it with each wire name. The "Tous" value is
// neither, so it gives nullopt, which lifts the status filter. A new status has to be added here
// as well as to the chips, or its chip would act as "Tous".
std::optional<InventoryCountStatut> inventaireStatutChoisi(const QString& value) {
    for (const InventoryCountStatut statut : {InventoryCountStatut::enCours, InventoryCountStatut::valide}) {
        if (inventoryCountStatutWire(statut) == value) {
            return statut;
        }
    }
    return std::nullopt;
}

constexpr int kGridGap = space::s24;
constexpr int kSpaceAfterCards = 150;

// What the grid shows while the list loads.
StockInventoryCount placeholderCount(int i, const QDateTime& today) {
    return StockInventoryCount{.id = u"placeholder-%1"_s.arg(i),
                               .statut = InventoryCountStatut::enCours,
                               .dateInventaire = today,
                               .idUser = u"Utilisateur"_s,
                               .totalLignes = 42,
                               .lignesComptees = 30,
                               .lignesAvecEcart = 3};
}

// 16 below 479 pixels, 18 below 767, else 22.
double headerTitleSize(int windowWidth) {
    if (windowWidth < 479) {
        return 16;
    }
    return windowWidth < 767 ? 18 : 22;
}

// Numbers the same three width ranges as headerTitleSize: 478 gives 0, 479 gives 1, 767 gives 2.
// The limits in both have to change together, or the key built from this in the constructor would
// no longer tell the title sizes apart.
int headerBand(int width) {
    return width < 479 ? 0 : (width < 767 ? 1 : 2);
}

}  // namespace

// 766 gives one column, 767 two and 1200 three. The constructor's width watcher and buildGrid both
// call it, so they agree on when the grid changes.
int inventairesGridColumns(int windowWidth) {
    if (windowWidth < 767) {
        return 1;
    }
    return windowWidth < 1200 ? 2 : 3;
}

// Builds the controls first and subscribes last, because listeners marked FireImmediately run
// during the constructor and write to the pills and the content host. The lambdas that only change
// the filter copy the scope instead of holding the page.
InventairesPage::InventairesPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"inventairesPage"_s);
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    header_ = new PageHeaderBar(u"Inventaires"_s, this);
    header_->setFixedHeight(63);
    auto* help = new IconButton(KitIcon::helpCircle, u"Comment ça marche ?"_s, header_, 40);
    help->setObjectName(u"inventairesHelp"_s);
    connect(help, &IconButton::clicked, this, [this] { launch(this, showInfoInventaireHelp(this)); });
    header_->addAction(help);
    create_ = new QPushButton(u"Nouvel inventaire"_s, header_);
    create_->setObjectName(u"inventairesCreate"_s);
    create_->setIcon(kitIconForButton(KitIcon::plus, 18, c.white, c.textTertiary));
    TavikButtonStyles::standard().applyTo(create_, ButtonKind::filled);
    connect(create_, &QPushButton::clicked, this, [this] { createInventaire(); });
    header_->addAction(create_);
    column->addWidget(header_);

    auto* scroll = verticalScrollArea(this);
    scroll->setObjectName(u"inventairesScroll"_s);
    auto* body = new QWidget;
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(space::s24, space::s24, space::s24, kSpaceAfterCards);
    bodyColumn->setSpacing(space::s16);

    const InventairesFilterState filter = scope_.read(inventairesFilterProvider);
    // The field shows the filter in force, so the text on screen always matches the list.
    search_ = new ListSearchField(
        u"Recherchez par date ou note..."_s, filter.searchQuery, scope_.read(clockProvider),
        [scope](const QString& text) { scope.notifier(inventairesFilterProvider).setSearch(text); },
        [scope] { scope.notifier(inventairesFilterProvider).setSearch(QString()); },
        {.maxLength = 100, .pause = std::chrono::milliseconds(150), .maxWidth = 600}, body);
    search_->setObjectName(u"inventairesSearch"_s);
    bodyColumn->addWidget(search_);

    // Pills, scrolling sideways when the window is narrow.
    auto* pillsScroll = framelessScrollArea(body);
    pillsScroll->setObjectName(u"inventairesFilters"_s);
    pillsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pillsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* pills = new QWidget;
    pillsScroll->setWidget(pills);
    auto* pillsRow = new QHBoxLayout(pills);
    pillsRow->setContentsMargins(0, 0, 0, 0);
    pillsRow->setSpacing(space::s8);
    statuts_ = new KitFilterChips(
        {{kTousLesInventaires, u"Tous"_s, u"inventairesPill"_s},
         {inventoryCountStatutWire(InventoryCountStatut::enCours), u"En cours"_s, u"inventairesPill"_s},
         {inventoryCountStatutWire(InventoryCountStatut::valide), u"Validé"_s, u"inventairesPill"_s}},
        pills);
    statuts_->setObjectName(u"inventairesStatuts"_s);
    // A choice goes only to the filter provider; the chips and the list then follow through their
    // listeners, showFilters and showList.
    statuts_->onChosen([scope](const QString& value) {
        scope.notifier(inventairesFilterProvider).setStatut(inventaireStatutChoisi(value));
    });
    pillsRow->addWidget(statuts_, 0, Qt::AlignVCenter);
    datePill_ = new KitChip(u"Période"_s, KitChip::Shape::pill, pills);
    datePill_->setObjectName(u"inventairesDatePill"_s);
    datePill_->setIcon(kitIconForButton(KitIcon::calendar, 16, c.textSecondary, c.textTertiary));
    connect(datePill_, &QPushButton::clicked, this, [this] { pickDateRange(); });
    pillsRow->addWidget(datePill_);
    clearDates_ = new IconButton(KitIcon::close, u"Effacer la période"_s, pills, 30, 16);
    clearDates_->setObjectName(u"inventairesDateClear"_s);
    connect(clearDates_, &IconButton::clicked, this,
            [scope] { scope.notifier(inventairesFilterProvider).setDateRange(std::nullopt); });
    pillsRow->addWidget(clearDates_);
    pillsRow->addStretch(1);
    // As tall as the pills and, when they scroll, the bar under them.
    pillsScroll->setFixedHeight(pills->sizeHint().height() +
                                pillsScroll->horizontalScrollBar()->sizeHint().height());
    bodyColumn->addWidget(pillsScroll);

    auto* host = new QWidget(body);
    host->setObjectName(u"inventairesContent"_s);
    contentHost_ = new QVBoxLayout(host);
    contentHost_->setContentsMargins(0, space::s8, 0, 0);
    bodyColumn->addWidget(host);
    bodyColumn->addStretch(1);

    // Folds the column count and the header band into one number, so that a change in either gives
    // another key: 400 pixels give 10, 500 give 11, 800 give 22 and 1300 give 32.
    widthWatcher_ = new WindowWidthWatcher(
        this, [](int width) { return inventairesGridColumns(width) * 10 + headerBand(width); },
        [this](int) {
            refreshHeader();
            showList(shown_);
        });
    // The permission decides both the create button and the delete action of a card, which is
    // fixed when the card is built, so the grid has to be rebuilt too.
    scope_.listen(currentPermissionsProvider, this, [this](const auto&) {
        refreshHeader();
        showList(shown_);
    });
    scope_.listen(
        inventairesFilterProvider, this, [this](const InventairesFilterState& state) { showFilters(state); },
        FireImmediately);
    scope_.listen(
        filteredInventoryCountsProvider, this,
        [this](const AsyncValue<QList<StockInventoryCount>>& value) { showList(value); }, FireImmediately);
    // Each stock-take names who created it.
    scope_.listen(
        restoPeopleNamesProvider, this,
        [this](const AsyncValue<QHash<QString, QString>>& value) {
            // Names still loading or failed leave the known ones in use, and an equal table
            // rebuilds nothing. This listener comes after the list's, whose immediate call has
            // already set shown_.
            if (value.hasValue() && value.value() != peopleNames_) {
                peopleNames_ = value.value();
                showList(shown_);
            }
        },
        FireImmediately);
    // The permission listener does not fire at once, so the header gets its first text, size and
    // button state here.
    refreshHeader();
}

void InventairesPage::mousePressEvent(QMouseEvent* event) {
    // A tap outside the fields puts the keyboard away.
    if (QWidget* focused = focusWidget(); focused && qobject_cast<QLineEdit*>(focused)) {
        focused->clearFocus();
    }
    QWidget::mousePressEvent(event);
}

void InventairesPage::refreshHeader() {
    const int width = window() ? window()->width() : this->width();
    header_->title()->setTextStyle(
        textStyles(this).titleLarge.weight(600).withColor(colors(this).textPrimary));
    // The pixel size goes on after the text style, so that the style does not replace it.
    QFont font = header_->title()->font();
    font.setPixelSize(int(headerTitleSize(width)));
    header_->title()->setFont(font);
    create_->setText(isMobile(width) ? u"Nouvel"_s : u"Nouvel inventaire"_s);
    create_->setVisible(readPermissionOptimistic(scope_, PermissionCode::inventaireRegister));
}

// Brings the controls in line with the filter, whoever changed it. Without a range the date pill
// returns to its plain caption and its clear button disappears; without a status "Tous" is
// selected.
void InventairesPage::showFilters(const InventairesFilterState& filter) {
    statuts_->setCurrent(filter.statutFilter ? inventoryCountStatutWire(*filter.statutFilter)
                                             : kTousLesInventaires);
    if (filter.dateRange) {
        datePill_->setText(formatJourMoisFr(filter.dateRange->start) + u" – "_s +
                           formatJourMoisFr(filter.dateRange->end));
    } else {
        datePill_->setText(u"Période"_s);
    }
    datePill_->setSelected(filter.dateRange.has_value());
    clearDates_->setVisible(filter.dateRange.has_value());
}

// Takes over a widget that has no parent yet; the layout gives it one. It has to be a new widget
// on every call, since the one showing is scheduled for deletion before the new one goes in.
void InventairesPage::showContent(QWidget* content) {
    if (content_) {
        // Out of the tree at once (no search finds it), deleted once its own events are done.
        content_->hide();
        content_->setParent(nullptr);
        content_->deleteLater();
    }
    content_ = content;
    contentHost_->addWidget(content);
}

// Picks what the page shows, in an order that matters: first loading, then a refresh, then an
// error, and only then the list, so value() is read once the other states are ruled out. The width
// watcher and two listeners pass shown_ itself to redraw, so `value` can be that very member.
void InventairesPage::showList(const AsyncValue<QList<StockInventoryCount>>& value) {
    shown_ = value;
    // These pointers are dropped before showContent schedules their cards for deletion; a refresh
    // that keeps the content collects them again below.
    cards_.clear();
    if (value.showsLoading()) {
        const QDateTime today = scope_.read(clockProvider)->now().toLocalTime();
        QList<StockInventoryCount> placeholders;
        for (int i = 0; i < 6; ++i) {
            placeholders.append(placeholderCount(i, today));
        }
        auto* skeleton = new SkeletonView(buildGrid(placeholders, true));
        skeleton->setObjectName(u"inventairesSkeleton"_s);
        showContent(skeleton);
        cards_.clear();
        return;
    }
    if (value.isRefreshing() && content_) {
        // What shows stays until the new answer; the cards follow their counts meanwhile.
        for (InventoryCountCard* card : content_->findChildren<InventoryCountCard*>()) {
            cards_.append(card);
        }
        return;
    }
    if (value.hasError()) {
        auto* error = new RetryErrorState(listErrorMessage(value.error()), [scope = scope_] {
            scope.invalidate(stockInventoryCountsListProvider);
        });
        error->setObjectName(u"inventairesError"_s);
        showContent(error);
        return;
    }
    const QList<StockInventoryCount>& list = value.value();
    if (list.isEmpty()) {
        // An empty answer has two meanings: with a filter active nothing matched, without one
        // there is no stock-take yet and the text points to the create button.
        const bool filtered = scope_.read(inventairesFilterProvider).hasActiveFilter();
        auto* empty = filtered
                          ? new EmptyStateWidget(KitIcon::searchOff, u"Aucun résultat"_s,
                                                 u"Aucun inventaire ne correspond à vos filtres."_s)
                          : new EmptyStateWidget(
                                KitIcon::box, u"Aucun inventaire"_s,
                                u"Créez votre premier inventaire avec le bouton « Nouvel inventaire »."_s);
        empty->setObjectName(u"inventairesEmpty"_s);
        showContent(empty);
        return;
    }
    showContent(buildGrid(list, false));
}

// Returns the grid without a parent: showContent or the skeleton takes it. Placeholder cards get
// an open action that does nothing and no delete action, and they stay out of cards_.
QWidget* InventairesPage::buildGrid(const QList<StockInventoryCount>& counts, bool placeholders) {
    const int width = window() ? window()->width() : this->width();
    gridColumns_ = inventairesGridColumns(width);
    auto* grid = new QWidget;
    grid->setObjectName(u"inventairesGrid"_s);
    auto* masonry = new MasonryLayout(gridColumns_, grid);
    masonry->setContentsMargins(0, 0, 0, 0);
    masonry->setSpacings(kGridGap, kGridGap);
    const bool mayDelete = readPermissionOptimistic(scope_, PermissionCode::inventaireRegister);
    for (const StockInventoryCount& count : counts) {
        std::function<void()> open = [] {};
        std::function<void()> remove;
        if (!placeholders) {
            open = [this, id = count.id] { openCount(id); };
            // Deleting is offered only with the permission and while the count is in progress.
            // `count` refers into the caller's list, so both actions capture copies that can
            // outlive it.
            if (mayDelete && count.statut == InventoryCountStatut::enCours) {
                remove = [this, count] { confirmDelete(count); };
            }
        }
        auto* card =
            new InventoryCountCard(count, personNameOr(peopleNames_, count.idUser.value_or(QString())),
                                   std::move(open), std::move(remove), grid);
        masonry->addWidget(card);
        if (!placeholders) {
            cards_.append(card);
        }
    }
    return grid;
}

void InventairesPage::openCount(const QString& id) {
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    // The router and not the page is given to launch, so the push does not hang on this page.
    launch(router.get(), router->router().push(RouteNames::staffStocksInventaireSessionFor(id)));
}

void InventairesPage::pickDateRange() {
    launch(this, [this]() -> QCoro::Task<> {
        // Guards the page across the wait: it may be destroyed while the picker is open, so
        // `alive` is tested before any member is touched.
        QPointer<InventairesPage> alive(this);
        const std::optional<InventairesDateRange> current = scope_.read(inventairesFilterProvider).dateRange;
        std::optional<QDateTime> start;
        std::optional<QDateTime> end;
        if (current) {
            // The filter holds plain days while the picker works with times, so days go in as
            // their start and come back through date(): 3 to 5 March goes in as the start of the
            // 3rd and of the 5th.
            start = current->start.startOfDay();
            end = current->end.startOfDay();
        }
        auto picking = showDateRangePicker(this, start, end, ConventionJournee::civileMinuit);
        const std::optional<DateRangeSelection> chosen = co_await picking;
        // Dismissing the picker gives no value and leaves the current period as it was; removing
        // the period is the job of the clear button.
        if (!alive || !chosen) {
            co_return;
        }
        scope_.notifier(inventairesFilterProvider)
            .setDateRange(InventairesDateRange{.start = chosen->start.date(), .end = chosen->end.date()});
    });
}

void InventairesPage::createInventaire() {
    if (creating_) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<InventairesPage> alive(this);
        auto asking = showConfirmDialog(
            this,
            ConfirmQuestion{.title = u"Créer un nouvel inventaire ?"_s,
                            .message = u"Une ligne de comptage sera créée pour chaque article actif. Vous "
                                       u"pourrez ensuite saisir les quantités réelles."_s,
                            .confirmLabel = u"Créer"_s});
        const bool confirmed = co_await asking;
        if (!alive || !confirmed) {
            co_return;
        }
        // Read after the answer, so the restaurant current at that moment gets the stock-take. An
        // absent id and an empty one are refused alike.
        const std::optional<QString> restoId = scope_.read(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            Toast::error(this, u"Aucun établissement sélectionné"_s);
            co_return;
        }
        // Raised only now, so that a declined question or a missing restaurant leaves the button
        // usable with nothing to undo.
        creating_ = true;
        create_->setEnabled(false);
        const QDateTime now = scope_.read(clockProvider)->now().toLocalTime();
        auto creating = attemptAction(this, scope_.read(stockInventoryApiProvider)->create(now, *restoId),
                                      {.title = u"Création impossible"_s,
                                       .forbidden = u"Action non autorisée."_s,
                                       .other = u"Impossible de créer l'inventaire, réessayez."_s});
        const std::optional<StockInventoryCount> created = co_await creating;
        // If the page went away during the request, creating_ and the button went with it, so
        // nothing further is done.
        if (!alive) {
            co_return;
        }
        // Reset before the result is looked at, so a failed creation can be tried again.
        creating_ = false;
        create_->setEnabled(true);
        if (!created) {
            co_return;
        }
        scope_.invalidate(stockInventoryCountsListProvider);
        openCount(created->id);
    });
}

// The lambda holds its own copy of the count. The reference may come from a card's delete action,
// and a list update while the question is open replaces the cards along with the actions they
// hold.
void InventairesPage::confirmDelete(const StockInventoryCount& count) {
    launch(this, [this, count]() -> QCoro::Task<> {
        QPointer<InventairesPage> alive(this);
        auto asking = showConfirmDialog(
            this,
            ConfirmQuestion{.title = u"Supprimer cet inventaire ?"_s,
                            .message = u"L'inventaire du "_s + inventaireDateFr(count.dateInventaire) +
                                       u" sera définitivement supprimé. Cette action est irréversible."_s,
                            .confirmLabel = u"Supprimer"_s,
                            .isDestructive = true});
        const bool confirmed = co_await asking;
        if (!alive || !confirmed) {
            co_return;
        }
        auto removing = attemptAction(this, scope_.read(stockInventoryApiProvider)->remove(count.id),
                                      {.title = u"Suppression impossible"_s,
                                       .forbidden = u"Action non autorisée."_s,
                                       .conflict = u"Cet inventaire ne peut pas être supprimé."_s,
                                       .other = unexpectedFailureMessage()});
        const bool removed = co_await removing;
        if (!alive || !removed) {
            co_return;
        }
        // The card is not removed by hand: the reloaded list rebuilds the grid without it.
        scope_.invalidate(stockInventoryCountsListProvider);
        Toast::success(this, u"Inventaire supprimé"_s);
    });
}

}  // namespace tavik::stocks
