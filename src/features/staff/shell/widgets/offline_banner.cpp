/*
 * Draws a strip with a cloud icon and a fixed text, shown while offlineStatusProvider is true. It
 * hides itself, so the layout that holds it takes the room back, and StaffShellPage shifts its
 * left margin as the menu button comes and goes.
 */
#include "features/staff/shell/widgets/offline_banner.h"

#include "core/offline/offline_providers.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/layouts/page_inset.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tavik::shell {

OfflineBanner::OfflineBanner(Scope scope, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("offlineBanner"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s16, space::s8, space::s16, space::s8);
    row->setSpacing(space::s10);
    auto* icon = new QLabel(this);
    icon->setPixmap(kitIconPixmap(KitIcon::cloudOff, 18, colors(this).onOfflineBanner));
    icon->setFixedSize(18, 18);
    // Aligned to the top so that the icon stays beside the first line when the text wraps.
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* text = new ElidedLabel(kText, 4, this);
    text->setObjectName(QStringLiteral("offlineBannerText"));
    text->setTextStyle(textStyles(this).bodyMedium.withColor(colors(this).onOfflineBanner));
    // It wraps to the page's width rather than widening the window.
    text->setMinimumWidth(1);
    row->addWidget(text, 1);
    // FireImmediately applies the current status during construction; without it the banner would
    // wait for the next change to take its right visibility.
    scope.listen(
        offlineStatusProvider, this, [this](bool offline) { setVisible(offline); }, FireImmediately);
}

// Only the left margin varies; the other three repeat the constructor's values, so a change to one
// belongs in both places.
void OfflineBanner::setClearOfMenuButton(bool clear) {
    // Its text starts where the page titles do beside the menu button.
    layout()->setContentsMargins(clear ? kPageTitleInsetBesideMenu : space::s16, space::s8, space::s16,
                                 space::s8);
}

// Fills the whole widget before its children, the icon and the text, are painted over it.
void OfflineBanner::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), colors(this).offlineBanner);
}

}  // namespace tavik::shell
