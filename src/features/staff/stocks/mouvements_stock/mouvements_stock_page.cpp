/*
 * Builds the stock movements page: a header with period selector and add button, then value cards,
 * a search field and the paged list. User actions change the period or filter providers, and the
 * page redraws when the listened providers report a new value. Cards and list are rebuilt whole
 * rather than updated, each in its own placeholder column. The mobile_ flag and the last list
 * value are kept so that a change of layout can redraw without a new request.
 */
#include "features/staff/stocks/mouvements_stock/mouvements_stock_page.h"

#include "core/permissions/current_permissions.h"
#include "features/staff/stocks/entree_stock/entree_stock_flow.h"
#include "features/staff/stocks/mouvements_stock/state/mouvements_stock_providers.h"
#include "features/staff/stocks/mouvements_stock/widgets/mouvement_stock_row.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "shared/layouts/flow_layout.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/list_header_bar.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/paged_list_parts.h"
#include "shared/widgets/period_selector.h"
#include "shared/widgets/skeleton_view.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

StockMovement sampleMovement() {
    StockMovement m;
    m.id = u"skeleton"_s;
    m.type = u"ENTREE"_s;
    m.quantite = 12;
    m.inventoryItemLibelle = u"Article exemple"_s;
    m.inventoryItemUnite = u"kg"_s;
    m.valeurMouvement = 123.45;
    m.nbConteneurs = 1;
    m.containerNom = u"caisse"_s;
    m.createdAt = QDateTime(QDate(2026, 1, 1), QTime(12, 0));
    return m;
}

// The bordered card that holds the rows.
class MovementsListCard : public QWidget {
  public:
    explicit MovementsListCard(QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName(u"mouvementsListCard"_s);
        auto* column = new QVBoxLayout(this);
        // Leaves a hairline around the rows so that they do not paint over the card's border.
        column->setContentsMargins(space::hairline, space::hairline, space::hairline, space::hairline);
        column->setSpacing(0);
    }
    // The cast relies on the QVBoxLayout installed by the constructor; giving the card another
    // kind of layout would break it.
    void add(QWidget* row) { static_cast<QVBoxLayout*>(layout())->addWidget(row); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        // The half-pixel inset centres the 1-pixel pen on the edge pixels: in a card 100 wide the
        // line runs from 0.5 to 99.5 and stays sharp and unclipped.
        addRounded(box, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::control);
        painter.fillPath(box, colors(this).surfaceRaised);
        painter.setPen(QPen(colors(this).border, 1));
        painter.drawPath(box);
    }
};

// Empties a column that may hold the very widget whose click led here, such as the retry view, so
// the widgets are deleted later from the event loop, not at once. Hiding them first keeps the old
// content from showing beside the new. takeAt hands over the layout item, which is deleted
// separately because that does not delete its widget.
void clearColumn(QVBoxLayout* column) {
    while (QLayoutItem* item = column->takeAt(0)) {
        if (item->widget()) {
            item->widget()->hide();
            item->widget()->deleteLater();
        }
        delete item;
    }
}

}  // namespace

// The order matters: mobile_ and the placeholder columns must exist before the listeners at the
// end, since those marked FireImmediately call showStats and showList from within this
// constructor.
MouvementsStockPage::MouvementsStockPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"mouvementsStockPage"_s);
    mobile_ = isMobile(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The selector holds no period of its own here: it reads the provider through the first
    // callback and writes through the second. The change then comes back by the listener below,
    // which refreshes it.
    period_ = new PeriodSelector(
        [scope] {
            const MouvementsStockDateRange range = scope.read(mouvementsStockDateRangeProvider);
            return PeriodDays{range.start ? std::optional<QDate>(range.start->date()) : std::nullopt,
                              range.end ? std::optional<QDate>(range.end->date()) : std::nullopt};
        },
        [scope](const DateRangeSelection& chosen) {
            scope.notifier(mouvementsStockDateRangeProvider).setRange(chosen.start, chosen.end);
        },
        ConventionJournee::commerciale6h);
    period_->showDaysInPrimaryColour();
    add_ = new IconButton(KitIcon::plus, u"Nouveau mouvement"_s);
    add_->setObjectName(u"mouvementsAdd"_s);
    connect(add_, &IconButton::clicked, this, [this] {
        launch(this, [this]() -> QCoro::Task<> {
            auto choosing = ouvrirChooserMouvementStock(this, scope_);
            co_await choosing;
        });
    });
    column->addWidget(new ListHeaderBar(u"Mouvements stock"_s, {period_, add_}));

    auto* scroll = framelessScrollArea(this);
    scroll->setObjectName(u"mouvementsScroll"_s);
    auto* body = new QWidget;
    scroll->setWidget(body);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    bodyColumn->setSpacing(space::s16);
    statsPlace_ = new QWidget(body);
    statsColumn_ = new QVBoxLayout(statsPlace_);
    statsColumn_->setContentsMargins(0, 0, 0, 0);
    bodyColumn->addWidget(statsPlace_);
    searchRow_ = new QWidget(body);
    auto* searchLayout = new QVBoxLayout(searchRow_);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    // The callbacks here and in the list views keep this reference, so the notifier must outlive
    // the widgets that hold them.
    auto& filter = scope.notifier(mouvementsStockFilterProvider);
    // Starts from the stored query, so the field agrees with the filter when the page is reopened.
    search_ = new ListSearchField(
        u"Recherchez un article, un motif..."_s, scope.read(mouvementsStockFilterProvider).searchQuery,
        scope.read(clockProvider), [&filter](const QString& text) { filter.setQuery(text); },
        [&filter] { filter.clear(); }, {.maxLength = 100});
    searchLayout->addWidget(search_);
    bodyColumn->addWidget(searchRow_);
    listPlace_ = new QWidget(body);
    listColumn_ = new QVBoxLayout(listPlace_);
    listColumn_->setContentsMargins(0, 0, 0, 0);
    bodyColumn->addWidget(listPlace_);
    bodyColumn->addStretch(1);
    column->addWidget(scroll, 1);

    scope_.listen(mouvementsStockDateRangeProvider, this, [this](const auto&) { period_->refresh(); });
    scope_.listen(
        currentPermissionsProvider, this, [this](const auto&) { refreshAddButton(); }, FireImmediately);
    scope_.listen(
        mouvementsStockStatsProvider, this, [this](const auto&) { showStats(); }, FireImmediately);
    scope_.listen(
        stockMovementsProvider, this,
        [this](const AsyncValue<StockMovementListResponse>& value) {
            // The rows are drawn before the total is passed on, because that call can move the
            // offset and start another load. In the other order, the older answer could be drawn
            // over the newer state.
            showList(value);
            if (value.isData()) {
                // The page past the end stays shown while the last page loads.
                scope_.notifier(mouvementsStockFilterProvider).recalerSurTotal(value.value().totalCount);
            }
        },
        FireImmediately);
}

void MouvementsStockPage::refreshAddButton() {
    add_->setVisible(readPermissionOptimistic(scope_, PermissionCode::stockManage));
}

// Reads both providers itself instead of taking a value, so that the listener and resizeEvent can
// both call it.
void MouvementsStockPage::showStats() {
    clearColumn(statsColumn_);
    const AsyncValue<StockMovementStats> value = scope_.read(mouvementsStockStatsProvider);
    const MouvementsStockDateRange range = scope_.read(mouvementsStockDateRangeProvider);
    // A new period or restaurant shows the skeleton; a refresh keeps the amounts; a failure zeros.
    const bool loading = value.isLoading() && (value.isReloading() || !value.isRefreshing());
    StockMovementStats stats;
    // Sample amounts give the cards under the skeleton some text to lay out.
    if (loading) {
        stats.entreesEur = u"1234.56"_s;
        stats.sortiesEur = u"789.01"_s;
        stats.pertesEur = u"12.34"_s;
        stats.ajustementsNetEur = u"56.78"_s;
    } else if (value.hasValue() && !value.hasError()) {
        stats = value.value();
    }
    auto* cards = new QWidget(statsPlace_);
    cards->setObjectName(u"mouvementsStatCards"_s);
    auto* flow = new FlowLayout(cards, 12, 12);
    const auto card = [&](const QString& label, const QString& amount, const std::optional<QString>& note) {
        flow->addWidget(
            new MouvementsStockStatCard(label, amount, note, range.start, range.end, mobile_, cards));
    };
    card(u"ENTRÉES VALORISÉES"_s, stats.entreesEur, std::nullopt);
    card(u"SORTIES VALORISÉES"_s, stats.sortiesEur, std::nullopt);
    card(u"PERTES VALORISÉES"_s, stats.pertesEur, u"Casse, périmé..."_s);
    // The adjustments card is left out on mobile; crossing the breakpoint calls this method again,
    // which adds or removes it.
    if (!mobile_) {
        card(u"AJUSTEMENTS"_s, stats.ajustementsNetEur, std::nullopt);
    }
    statsColumn_->addWidget(loading ? static_cast<QWidget*>(new SkeletonView(cards, statsPlace_)) : cards);
}

void MouvementsStockPage::showListView(QWidget* view) {
    clearColumn(listColumn_);
    listColumn_->addWidget(view);
}

// The tests run from loading states to error, then to data, and their order carries meaning:
// value.value() is reached only once loading and error have been ruled out. Branches that return
// without drawing leave the previous view in place.
void MouvementsStockPage::showList(const AsyncValue<StockMovementListResponse>& value) {
    // Stored even when nothing is redrawn, so that resizeEvent works from the latest state.
    list_ = value;
    if (value.isLoading() && value.hasValue()) {
        return;  // the previous result stays until the new one arrives
    }
    auto& filter = scope_.notifier(mouvementsStockFilterProvider);
    // No earlier result and no error: this is the first load. The cards and search are shown again
    // in case an error had hidden them.
    if (value.isLoading() && !value.hasError()) {
        statsPlace_->show();
        searchRow_->show();
        auto* card = new MovementsListCard;
        for (int i = 0; i < 8; ++i) {
            card->add(new MouvementStockRow(sampleMovement(), mobile_, card));
        }
        showListView(new SkeletonView(card));
        return;
    }
    if (value.isLoading()) {
        return;  // a retry keeps the error shown until its answer
    }
    if (value.hasError()) {
        // A failure takes over the body, so the cards and search are hidden; the branches that
        // draw a skeleton or data bring them back. Retry invalidates the totals as well as the
        // list, so both are fetched anew. The closure copies the scope and does not capture the
        // page.
        statsPlace_->hide();
        searchRow_->hide();
        showListView(new ListErrorView(listErrorMessage(value.error()), [scope = scope_] {
            scope.invalidate(stockMovementsProvider);
            scope.invalidate(mouvementsStockStatsProvider);
        }));
        return;
    }
    statsPlace_->show();
    searchRow_->show();
    const StockMovementListResponse& page = value.value();
    // The total is copied into the closure because page refers to the argument, which may be gone
    // when the button is clicked. The filter is captured by reference so that the click acts on
    // its current offset.
    const auto previous = [&filter] { filter.pagePrecedente(); };
    const auto next = [&filter, total = page.totalCount] { filter.pageSuivante(total); };
    // An empty page beyond the first is not an empty list: at offset 50 with 30 movements left,
    // they are all on the first page. This test must precede the general empty one, which would
    // announce that there are none.
    if (page.items.isEmpty() && page.offset > 0) {
        showListView(buildPageVide(
            page.offset, page.totalCount,
            {u"Les %1 mouvements tiennent sur les pages précédentes."_s.arg(page.totalCount),
             u"Il n'y a plus aucun mouvement à afficher."_s},
            [&filter] { filter.revenirPremierePage(); }, previous, next));
        return;
    }
    if (page.items.isEmpty()) {
        // A query of spaces counts as no search, so the message speaks of the period and not of
        // the search.
        const bool searching = !scope_.read(mouvementsStockFilterProvider).searchQuery.trimmed().isEmpty();
        showListView(buildListEmptyState(searching, KitIcon::box, u"Aucun mouvement"_s,
                                         u"Aucun mouvement de stock sur cette période."_s,
                                         u"Aucun mouvement ne correspond à votre recherche."_s));
        return;
    }
    auto* section = new QWidget;
    auto* sectionColumn = new QVBoxLayout(section);
    sectionColumn->setContentsMargins(0, 0, 0, 0);
    sectionColumn->setSpacing(space::s12);
    auto* card = new MovementsListCard(section);
    for (const StockMovement& m : page.items) {
        card->add(new MouvementStockRow(m, mobile_, card));
    }
    sectionColumn->addWidget(card);
    // The bar gets the real number of rows, not the page size, since the last page may be shorter:
    // offset 100 with 20 rows out of 120.
    sectionColumn->addWidget(
        buildListPaginationBar(page.offset, page.items.size(), page.totalCount, previous, next));
    showListView(section);
}

void MouvementsStockPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool mobile = isMobile(this);
    // Rebuilds only when the breakpoint is crossed, because recreating the cards and rows at every
    // step of a resize would be wasteful. mobile_ is updated first, as both redraws read it.
    if (mobile != mobile_) {
        mobile_ = mobile;
        showStats();
        if (list_) {
            // Copied because showList assigns its argument to list_; passing *list_ directly would
            // hand it a reference to the member being assigned.
            AsyncValue<StockMovementListResponse> shown = *list_;
            showList(shown);
        }
    }
}

// A press that reaches the page itself, outside the controls that accept it, takes the focus away
// from a field such as the search. The base call keeps the default handling, which lets the event
// go on to the parent.
void MouvementsStockPage::mousePressEvent(QMouseEvent* event) {
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    QWidget::mousePressEvent(event);
}

}  // namespace tavik::stocks
