/*
 * Lays the menu's header out once, in the constructor, in the form `expanded` picks. The flag is
 * not stored, so changing form means building a new header. The button does not touch the layout:
 * a click goes to the notifier of adminSidebarExpandedProvider.
 */
#include "features/admin/shell/widgets/admin_sidebar_header.h"

#include "features/admin/shell/state/admin_sidebar_notifier.h"
#include "shared/components/elided_label.h"
#include "shared/widgets/navigation/sidebar_toggle_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

constexpr int kAdminHeaderMinHeight = 60;

}  // namespace

AdminSidebarHeader::AdminSidebarHeader(Scope scope, bool expanded, bool showToggle, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"adminSidebarHeader"_s);
    setMinimumHeight(kAdminHeaderMinHeight);
    auto* row = new QHBoxLayout(this);
    // Both forms build their button here, so it has the same object name and click handler in
    // either. The notifier is looked up at each click, and `this` as context ends the connection
    // with the header.
    const auto toggle = [this](KitIcon icon, int size, bool bordered, const QString& tip) {
        auto* button = new SidebarToggleButton(icon, size, bordered, tip, this);
        button->setObjectName(u"adminSidebarToggle"_s);
        connect(button, &QAbstractButton::clicked, this,
                [this] { scope_.notifier(adminSidebarExpandedProvider).toggle(); });
        return button;
    };
    if (!expanded) {
        row->setContentsMargins(0, 0, 0, 0);
        if (showToggle) {
            row->addWidget(toggle(KitIcon::menuLines, 22, false, u"Étendre le menu"_s), 0, Qt::AlignCenter);
        }
        // Retracted without a toggle, the row stays empty and the header is only a blank of the
        // minimum height.
        return;
    }
    const AppColors& c = colors(this);
    row->setContentsMargins(space::s16, space::s8, space::s16, space::s8);
    row->setSpacing(space::s8);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s2);
    auto* title = new ElidedLabel(u"Tavik Admin"_s, 1, this);
    title->setObjectName(u"adminSidebarTitle"_s);
    // A copy of the theme's style, so the size set below changes this title only.
    AppTextStyle titleStyle = textStyles(this).bodyMedium.weight(700).withColor(c.textPrimary);
    titleStyle.size = 14;
    title->setTextStyle(titleStyle);
    auto* subtitle = new ElidedLabel(u"Console interne"_s, 1, this);
    AppTextStyle subtitleStyle = textStyles(this).bodySmall.weight(400).withColor(c.textSecondary);
    subtitleStyle.size = 11;
    subtitle->setTextStyle(subtitleStyle);
    titles->addWidget(title);
    titles->addWidget(subtitle);
    // Stretch 1 gives the titles the spare width, which holds the toggle against the right edge.
    row->addLayout(titles, 1);
    if (showToggle) {
        row->addWidget(toggle(KitIcon::menuOpen, 20, true, u"Réduire le menu"_s), 0, Qt::AlignVCenter);
    }
}

}  // namespace tavik::admin
