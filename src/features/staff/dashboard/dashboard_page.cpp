/*
 * Builds the dashboard as one column: a header and a rule that stay in place, then a scrolling
 * body with three zones stacked in it, the whole wrapped in a permission gate. The constructor
 * assembles the tree once and hands the zones the shared scope and the current widths. Show and
 * resize events later measure the window and pass new widths down to the header and the zones.
 * Navigation asked for by the first two zones comes back through go(), which prefers the caller's
 * callback to the router.
 */
#include "features/staff/dashboard/dashboard_page.h"

#include "core/permissions/permission_code.h"
#include "features/staff/dashboard/state/dashboard_date_range_notifier.h"
#include "features/staff/dashboard/state/dashboard_providers.h"
#include "features/staff/dashboard/widgets/dashboard_header.h"
#include "features/staff/dashboard/widgets/pilotage_zone.h"
#include "features/staff/dashboard/widgets/realtime_zone.h"
#include "features/staff/dashboard/widgets/stats_avancees_zone.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "shared/components/kit_divider.h"
#include "shared/widgets/gated_page.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::dashboard {

namespace {

// The page's backdrop: the header colour fading into the page background at 30 % of the height.
class DashboardBackdrop : public QWidget {
  protected:
    // The stops at 0.3 and 1 carry the same colour, so a 1000 pixel high page fades over its first
    // 300 pixels and stays flat below. The colours are read at each paint, not kept.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const AppColors& c = colors(this);
        QLinearGradient fill(0, 0, 0, height());
        fill.setColorAt(0, c.surface);
        fill.setColorAt(0.3, c.background);
        fill.setColorAt(1, c.background);
        painter.fillRect(rect(), fill);
    }
};

// The page's one sheet: the zones' background, the header's period pill and its rule, and the
// statistics' granularity's list.
QString dashboardPageSheet(const AppColors& c) {
    // The arguments fill %1 to %6 in order: background, surface, border, primary text, border
    // again, card. The radii are string literals joined in by the preprocessor, so they take no
    // number. The selectors match object names, so renaming a widget here or in the header drops
    // its rule silently.
    return QStringLiteral(
               "#dashboardZones { background: %1; }\n"
               "QPushButton#dashboardPeriod { background: %2; border: 1px solid %3; border-radius: " TAVIK_SHEET_RADIUS(panel) "; }\n"
               "#dashboardPeriodRule { background: %3; }\n"
               "tavik--KitDropDown#dashboardGranularity { background: %6; color: %4; border: 1px solid %5; "
               "border-radius: " TAVIK_SHEET_RADIUS(control) "; padding: 0 8px 0 14px; font-size: 14px; font-weight: 500; }\n"
               "tavik--KitDropDown#dashboardGranularity QAbstractItemView { background: %6; color: %4; "
               "border-radius: " TAVIK_SHEET_RADIUS(control) "; }\n")
        .arg(sheetColor(c.background), sheetColor(c.surface), sheetColor(c.border), sheetColor(c.textPrimary),
             sheetColor(c.border), sheetColor(c.card));
}

}  // namespace

// The zones are built with the default widths_, since the window is not measured before the first
// show or resize event.
DashboardPage::DashboardPage(Scope scope, std::function<void(QString)> navigate, QWidget* parent)
    : QWidget(parent), scope_(std::move(scope)), navigate_(std::move(navigate)) {
    setObjectName(QStringLiteral("dashboardPage"));
    setStyleSheet(dashboardPageSheet(colors(this)));
    // The view selections live while the page is shown, so that folding the statistics keeps them.
    scope_.listen(modeComparaisonProvider, this, [](const ModeComparaison&) {});
    scope_.listen(formePaiementProvider, this, [](const FormePaiement&) {});
    scope_.listen(dashboardGranularityProvider, this, [](const QString&) {});

    // One callback serves both zones that navigate; the statistics zone is given none.
    const auto go = [this](const QString& location) { this->go(location); };
    auto* frame = new DashboardBackdrop;
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = new DashboardHeader(scope_, frame);
    column->addWidget(header_);
    column->addWidget(new KitDivider(frame, &AppColors::border));

    body_ = verticalScrollArea(frame);
    body_->setObjectName(QStringLiteral("dashboardBody"));
    auto* zones = new QWidget;
    zones->setObjectName(QStringLiteral("dashboardZones"));
    // Lets the style sheet paint this plain widget's background, which then covers the backdrop's
    // gradient inside the body.
    zones->setAttribute(Qt::WA_StyledBackground);
    auto* stack = new QVBoxLayout(zones);
    stack->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    stack->setSpacing(space::s24);
    realtime_ = new RealtimeZone(scope_, widths_, go, zones);
    stack->addWidget(realtime_);
    pilotage_ = new PilotageZone(scope_, widths_, go, zones);
    stack->addWidget(pilotage_);
    stats_ = new StatsAvanceesZone(scope_, widths_, zones);
    stack->addWidget(stats_);
    // Takes up the spare height, so that short zones stay at the top instead of being spread out.
    stack->addStretch();
    // The scroll area takes ownership of zones here; its layout is already set, as QScrollArea
    // requires.
    body_->setWidget(zones);
    column->addWidget(body_, 1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(
        new GatedPage(scope_, PermissionCode::dashboardView, frame,
                      QStringLiteral("Vous n'avez pas l'autorisation d'accéder au tableau de bord.")));
}

void DashboardPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    followWindowWidth();
}

// The page may have been sized before it was placed in its final window, so the width is measured
// again when it appears.
void DashboardPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    followWindowWidth();
}

void DashboardPage::followWindowWidth() {
    // The layout follows the window's width, not the room the page is given.
    const DashboardWidths next = dashboardWidthsFor(window()->width());
    if (next == widths_) {
        return;
    }
    // Stored before the children are told: if their new layout causes another resize at the same
    // window width, the nested call finds equal widths and returns.
    widths_ = next;
    header_->setWidths(next);
    realtime_->setWidths(next);
    pilotage_->setWidths(next);
    stats_->setWidths(next);
}

// The first lookup finds the focus child remembered inside this page, even when the window is
// inactive; the second finds the application's focused widget, which may lie outside the page.
void DashboardPage::mousePressEvent(QMouseEvent* event) {
    // A tap that no control takes ends any typing.
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    if (QWidget* focused = QApplication::focusWidget()) {
        focused->clearFocus();
    }
    QWidget::mousePressEvent(event);
}

void DashboardPage::go(const QString& location) {
    if (navigate_) {
        navigate_(location);
        return;
    }
    // Reached only without a callback. The lambda holds its own shared pointer and copy of the
    // location, so neither depends on this call's locals once the push is suspended.
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    launch(this, [router, location]() -> QCoro::Task<> {
        auto pushing = router->router().push(location);
        co_await pushing;
    });
}

}  // namespace tavik::dashboard
