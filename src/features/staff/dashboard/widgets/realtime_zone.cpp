#include "features/staff/dashboard/widgets/realtime_zone.h"

#include "features/staff/dashboard/state/dashboard_providers.h"
#include "features/staff/dashboard/utils/dashboard_view_texts.h"
#include "features/staff/dashboard/widgets/dashboard_blocks.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "router/route_names.h"
#include "shared/components/glass/glass_card.h"
#include "shared/components/gradients/feature_hero_background.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavik::dashboard {

RealtimeZone::RealtimeZone(Scope scope, DashboardWidths widths, std::function<void(QString)> navigate,
                           QWidget* parent)
    : DashboardZone(widths, parent), scope_(std::move(scope)), navigate_(std::move(navigate)) {
    setObjectName(QStringLiteral("dashboardRealtimeZone"));
    scope_.listen(
        dashboardRealtimeProvider, this,
        [this](const AsyncValue<DashboardRealtime>& value) {
            value_ = value;
            rebuild();
        },
        FireImmediately);
}

QWidget* RealtimeZone::build() {
    if (value_.isLoading()) {
        return new DashboardRealtimeSkeleton;
    }
    if (value_.error()) {
        return dashboardZoneError(value_.error(), 450);
    }
    if (!value_.hasValue()) {
        return new DashboardRealtimeSkeleton;
    }
    return buildContent(value_.value());
}

QWidget* RealtimeZone::buildContent(const DashboardRealtime& realtime) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* overline = new QLabel(QStringLiteral("TEMPS RÉEL"), inner);
    AppTextStyle overlineStyle = t.labelLarge;
    overlineStyle.size = 13;
    overlineStyle.fontWeight = 600;
    overlineStyle.letterSpacing = 0.6;
    overlineStyle.withColor(c.textPrimary).applyTo(overline);
    column->addWidget(overline);
    column->addSpacing(space::lineGap);
    auto* heading = new QLabel(QStringLiteral("Ce qui se passe maintenant"), inner);
    heading->setWordWrap(true);
    AppTextStyle headingStyle = t.titleLarge;
    headingStyle.size = 22;
    headingStyle.fontWeight = 700;
    headingStyle.withColor(c.textPrimary).applyTo(heading);
    column->addWidget(heading);
    column->addSpacing(widths().gap);

    QList<QWidget*> cards;
    const QList<RealtimeCardText> texts =
        realtimeCardTexts(realtime, scope_.read(clockProvider)->now().toLocalTime());
    for (int i = 0; i < texts.size(); ++i) {
        const RealtimeCardText& text = texts[i];
        std::function<void()> onLink;
        if (text.linkLabel) {
            onLink = [navigate = navigate_] { navigate(RouteNames::staffStocksArticlesInventaire); };
        }
        GlassStatCard* card = GlassStatCard::stat({.label = text.label,
                                                   .value = text.value,
                                                   .subtitle = text.subtitle,
                                                   .linkLabel = text.linkLabel,
                                                   .onLinkTap = onLink,
                                                   .onRichBackground = true});
        card->setObjectName(QStringLiteral("dashboardRealtimeCard%1").arg(i + 1));
        cards.append(card);
    }
    column->addWidget(dashboardGrid(widths().columnsOfFour, widths().gap, cards));
    const int gap = widths().gap;
    auto* hero = new HeroSummaryContainer(inner, 24, QMargins(gap, gap, gap, gap));
    hero->setObjectName(QStringLiteral("dashboardRealtimeContent"));
    return hero;
}

}  // namespace tavik::dashboard
