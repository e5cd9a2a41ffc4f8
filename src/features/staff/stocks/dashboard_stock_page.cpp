/*
 * Lays out the stock dashboard and ties its sections to their providers. The constructor builds
 * the header with its period selector, then a scrolling body of section hosts, and
 * followDashboardSection gives each host its provider, its skeleton and the function that builds
 * its content. The chosen period lives in the provider, not in the page. Width takes a single
 * path: the constructor and resizeEvent call applyWidth, which sets the columns of both grids and
 * passes the width to the hosts.
 */
#include "features/staff/stocks/dashboard_stock_page.h"

#include "features/staff/stocks/dashboard_stock/state/dashboard_stock_providers.h"
#include "features/staff/stocks/dashboard_stock/widgets/alerts_banner_section.h"
#include "features/staff/stocks/dashboard_stock/widgets/dashboard_section.h"
#include "features/staff/stocks/dashboard_stock/widgets/dashboard_stock_cards.h"
#include "shared/layouts/masonry_layout.h"
#include "shared/widgets/list_header_bar.h"
#include "shared/widgets/period_selector.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

// The first test removes the narrow widths, so the second just splits the rest: 1000 is not below
// 811 but is below 1033, giving 2.
int kpiCrossAxisCount(int windowWidth) {
    if (windowWidth < 811) {
        return 1;
    }
    return windowWidth < 1033 ? 2 : 3;
}

// Shares the 1033 limit with the key figures, so both grids reach their full number of columns at
// the same width.
int bottomCrossAxisCount(int windowWidth) {
    return windowWidth >= 1033 ? 2 : 1;
}

DashboardStockPage::DashboardStockPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"dashboardStockPage"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The selector gets one function to read the range and one to write it, both going to the
    // provider.
    period_ = new PeriodSelector(
        [scope] {
            const DashboardStockDateRange range = scope.read(dashboardStockDateRangeProvider);
            // The provider holds dates with times and the selector wants days; an open start or
            // end stays unset.
            return PeriodDays{range.start ? std::optional<QDate>(range.start->date()) : std::nullopt,
                              range.end ? std::optional<QDate>(range.end->date()) : std::nullopt};
        },
        [scope](const DateRangeSelection& chosen) {
            // Nothing is redrawn from here: the change comes back through the listener at the end
            // of the constructor, which refreshes the selector.
            scope.notifier(dashboardStockDateRangeProvider).setRange(chosen.start, chosen.end);
        },
        ConventionJournee::commerciale6h);
    period_->showDaysInPrimaryColour();
    // 18 points below 479 px, 20 below 811, 22 from there.
    header_ = new ListHeaderBar(u"Tableau de bord stock"_s, {period_}, {.largeTitleFrom = 811});
    header_->setObjectName(u"dashboardStockHeader"_s);
    column->addWidget(header_);

    auto* scroll = verticalScrollArea(this);
    scroll->setObjectName(u"dashboardStockScroll"_s);
    // The viewport and the body are left unfilled, so the gradient painted by the page shows
    // behind the sections.
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    scroll->setWidget(body);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(space::s16, space::s16, space::s16, space::s32);
    bodyColumn->setSpacing(space::s16);
    column->addWidget(scroll, 1);

    auto* banner = new DashboardSectionHost(u"alertsSection"_s, body);
    bodyColumn->addWidget(banner);
    auto* kpis = new QWidget(body);
    // One column is a starting value; applyWidth sets the real number below.
    kpiGrid_ = new MasonryLayout(1, kpis);
    kpiGrid_->setSpacings(16, 16);
    auto* catalogue = new DashboardSectionHost(u"catalogueSection"_s, kpis);
    auto* appro = new DashboardSectionHost(u"approSection"_s, kpis);
    auto* compta = new DashboardSectionHost(u"comptaSection"_s, kpis);
    kpiGrid_->addWidget(catalogue);
    kpiGrid_->addWidget(appro);
    kpiGrid_->addWidget(compta);
    bodyColumn->addWidget(kpis);
    auto* bottom = new QWidget(body);
    bottomGrid_ = new MasonryLayout(1, bottom);
    bottomGrid_->setSpacings(16, 16);
    auto* derniers = new DashboardSectionHost(u"derniersSection"_s, bottom);
    auto* flux = new DashboardSectionHost(u"fluxSection"_s, bottom);
    bottomGrid_->addWidget(derniers);
    bottomGrid_->addWidget(flux);
    bodyColumn->addWidget(bottom);
    bodyColumn->addStretch(1);
    // applyWidth walks this list, so a host left out of it would not hear about width changes.
    sections_ = {banner, catalogue, appro, compta, derniers, flux};

    followDashboardSection<StockAlertSummary>(
        scope, banner, dashboardStockAlertesProvider, 450, &bannerSkeleton,
        [scope](const StockAlertSummary& s, int w) { return alertsBanner(scope, s, w); });
    // The 188 here and the 520 further down equal the fixed heights of the cards built for these
    // sections; keep them equal when a card's height changes. The key-figure cards look the same
    // at any width, so their builders ignore it.
    followDashboardSection<QList<InventoryItem>>(
        scope, catalogue, dashboardStockCatalogueProvider, 188, &kpiSkeleton,
        [scope](const QList<InventoryItem>& items, int) { return catalogueKpiCard(scope, items); });
    followDashboardSection<QList<achats::BonCommande>>(
        scope, appro, dashboardStockBcEnCoursProvider, 188, &kpiSkeleton,
        [scope](const QList<achats::BonCommande>& orders, int) { return approKpiCard(scope, orders); });
    followDashboardSection<QList<achats::Facture>>(
        scope, compta, dashboardStockFacturesImpayeesProvider, 188, &kpiSkeleton,
        [scope](const QList<achats::Facture>& unpaid, int) { return comptaKpiCard(scope, unpaid); });
    // The width is passed on because the tiles show or hide their icon and time by it.
    followDashboardSection<QList<StockMovement>>(
        scope, derniers, dashboardStockDerniersMovementsProvider, 520, &medSkeleton,
        [scope](const QList<StockMovement>& m, int w) { return derniersMouvementsSection(scope, m, w); });
    followDashboardSection<StockWeeklyConsumption>(
        scope, flux, dashboardStockFluxChartProvider, 520, &medSkeleton,
        [](const StockWeeklyConsumption& chart, int) { return fluxChartSection(chart); });
    // Also covers a range that was changed somewhere other than this selector.
    scope_.listen(dashboardStockDateRangeProvider, this, [this](const auto&) { period_->refresh(); });
    // Gives the grids and the hosts a width before the first resize event. It has to come last, as
    // applyWidth uses the grids, the selector and the list of sections.
    applyWidth(1280);
}

QLabel* DashboardStockPage::title() const {
    return header_->title();
}

void DashboardStockPage::applyWidth(int width) {
    // A resize that changes just the height stops here. The field starts at -1, so the first call
    // goes through.
    if (width == width_) {
        return;
    }
    width_ = width;
    kpiGrid_->setColumns(kpiCrossAxisCount(width));
    bottomGrid_->setColumns(bottomCrossAxisCount(width));
    for (DashboardSectionHost* section : sections_) {
        section->setWindowWidth(width);
    }
    period_->refresh();
}

void DashboardStockPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The breakpoints count the whole window, so a page that shares it with other widgets still
    // follows the window's width.
    applyWidth(window() ? window()->width() : width());
}

// A press that reaches the page itself, such as one on a blank area, takes the focus away from a
// field that holds it.
void DashboardStockPage::mousePressEvent(QMouseEvent* event) {
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    QWidget::mousePressEvent(event);
}

void DashboardStockPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    // The surface colour fades into the background over the first 30 % of the height, then stays
    // flat: on a page 1000 high the fade ends at 300.
    gradient.setColorAt(0, colors(this).surface);
    gradient.setColorAt(0.3, colors(this).background);
    gradient.setColorAt(1, colors(this).background);
    painter.fillRect(rect(), gradient);
}

}  // namespace tavik::stocks
