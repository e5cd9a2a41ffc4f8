#include "features/staff/dashboard/widgets/stats_avancees_zone.h"

#include "features/staff/dashboard/widgets/dashboard_blocks.h"
#include "features/staff/dashboard/widgets/dashboard_charts.h"
#include "features/staff/dashboard/widgets/dashboard_lists.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/utils/reduce_motion.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::dashboard {

StatsAvanceesContent::StatsAvanceesContent(Scope scope, DashboardWidths widths, QWidget* parent)
    : DashboardZone(widths, parent), scope_(std::move(scope)) {
    setObjectName(QStringLiteral("dashboardStatsAvancees"));
    scope_.listen(
        dashboardPilotageProvider, this,
        [this](const AsyncValue<DashboardPilotage>& value) {
            value_ = value;
            rebuild();
        },
        FireImmediately);
}

QWidget* StatsAvanceesContent::build() {
    const bool loading = value_.isLoading() || (!value_.hasValue() && !value_.error());
    if (loading || value_.error()) {
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, space::s24, 0, 0);
        column->addWidget(loading ? dashboardZoneSpinner() : dashboardZoneError(value_.error()));
        return box;
    }
    const DashboardPeriod& courant = value_.value().courant;
    const int gap = widths().gap;
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, gap, 0, 0);
    column->setSpacing(gap);
    column->addWidget(hourlyHeatmapCard(courant.hourlyHeatmap));
    column->addWidget(new PaymentMixCard(scope_, courant.paymentMix));
    column->addWidget(dashboardGrid(widths().columnsOfTwo, gap,
                                    {topProductsCard(courant.topProducts),
                                     topServersCard(courant.topServers, courant.pourboires.value)}));
    column->addSpacing(gap);
    column->addWidget(new TimeseriesView(scope_, TimeseriesView::Kind::trends, widths()));
    return box;
}

StatsAvanceesZone::StatsAvanceesZone(Scope scope, DashboardWidths widths, QWidget* parent)
    : QWidget(parent), scope_(std::move(scope)), widths_(widths) {
    setObjectName(QStringLiteral("dashboardStatsAvanceesZone"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    toggle_ = new KitButton(QString(), this);
    toggle_->setObjectName(QStringLiteral("dashboardStatsToggle"));
    TavikButtonStyles::standard().applyTo(toggle_, ButtonKind::outlined);
    toggle_->setIconSize(QSize(20, 20));
    connect(toggle_, &QPushButton::clicked, this,
            [this] { scope_.update(statsAvanceesDepliesProvider, [](bool open) { return !open; }); });
    column->addWidget(toggle_);
    clip_ = new QWidget(this);
    clip_->setMaximumHeight(0);
    auto* clipColumn = new QVBoxLayout(clip_);
    clipColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(clip_);
    size_ = new QPropertyAnimation(clip_, "maximumHeight", this);
    size_->setDuration(250);
    size_->setEasingCurve(QEasingCurve::InOutCubic);
    connect(size_, &QPropertyAnimation::finished, this, [this] {
        if (open_) {
            clip_->setMaximumHeight(QWIDGETSIZE_MAX);
        } else if (content_) {
            content_->deleteLater();
            content_ = nullptr;
        }
    });
    scope_.listen(
        statsAvanceesDepliesProvider, this, [this](const bool& open) { showOpen(open); }, FireImmediately);
}

void StatsAvanceesZone::setWidths(const DashboardWidths& widths) {
    widths_ = widths;
    if (content_) {
        content_->setWidths(widths);
    }
}

void StatsAvanceesZone::showOpen(bool open) {
    open_ = open;
    const AppColors& c = colors(this);
    toggle_->setFullText(open ? QStringLiteral("Masquer les statistiques avancées")
                              : QStringLiteral("Afficher les statistiques avancées"));
    toggle_->setIcon(kitIconPixmap(open ? KitIcon::chevronUp : KitIcon::chevronDown, 20, c.primary));
    size_->stop();
    if (open && !content_) {
        content_ = new StatsAvanceesContent(scope_, widths_, clip_);
        clip_->layout()->addWidget(content_);
    }
    if (!content_) {
        return;
    }
    const int from = clip_->height();
    int to = 0;
    if (open) {
        QLayout* inside = clip_->layout();
        const int laid = inside->hasHeightForWidth() ? inside->heightForWidth(std::max(1, width())) : -1;
        to = laid > 0 ? laid : content_->sizeHint().height();
    }
    if (reduceMotion() || !isVisible()) {
        clip_->setMaximumHeight(open ? QWIDGETSIZE_MAX : 0);
        if (!open) {
            content_->deleteLater();
            content_ = nullptr;
        }
        return;
    }
    size_->setStartValue(from);
    size_->setEndValue(to);
    size_->start();
}

}  // namespace tavik::dashboard
