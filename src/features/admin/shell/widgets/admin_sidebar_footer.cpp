/*
 * Builds the bottom of the back-office menu in one of two forms chosen at construction. Retracted,
 * it is a single back button; expanded, it shows the user's name, a fixed role line and an
 * underlined link. The button and the link both end in leave(), which sends the router to the
 * staff route. Only the expanded form listens to the current user, because only it shows a name. A
 * change of form needs a new footer, which the sidebar creates when it rebuilds.
 */
#include "features/admin/shell/widgets/admin_sidebar_footer.h"

#include "core/state/current_context_providers.h"
#include "features/admin/shell/data/admin_entries.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/elided_label.h"
#include "shared/widgets/navigation/sidebar_toggle_button.h"
#include "shared/widgets/tap_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

constexpr int kAdminFooterMinHeight = 60;

// The underlined way back to the staff side.
class AdminLeaveLink : public TapArea {
  public:
    AdminLeaveLink(std::function<void()> onTap, QWidget* parent) : TapArea(std::move(onTap), parent) {
        setObjectName(u"adminLeaveLink"_s);
        setAccessibleName(u"Quitter l'admin"_s);
        const AppColors& c = colors(parent);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(space::s10);
        // This stretch and the equal one at the end keep the icon and text centred as a group,
        // however wide the link becomes.
        row->addStretch(1);
        auto* icon = new QLabel(this);
        icon->setPixmap(kitIconPixmap(KitIcon::arrowBack, 20, c.textPrimary));
        icon->setFixedSize(20, 20);
        row->addWidget(icon);
        auto* text = new QLabel(u"Quitter l'admin"_s, this);
        AppTextStyle style = textStyles(parent).bodyMedium.withColor(c.textPrimary);
        style.applyTo(text);
        // The font is read back after applyTo(), so the underline is added on top of the style's
        // font. Underlining first would risk losing it when the style is applied.
        QFont font = text->font();
        font.setUnderline(true);
        text->setFont(font);
        row->addWidget(text);
        row->addStretch(1);
    }
};

}  // namespace

AdminSidebarFooter::AdminSidebarFooter(Scope scope, bool expanded, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"adminSidebarFooter"_s);
    // The retracted form is complete at the return below: it creates no name label and registers
    // no listener. Code added elsewhere in this class must not count on name_ being there.
    if (!expanded) {
        setMinimumHeight(kAdminFooterMinHeight);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        auto* back = new SidebarToggleButton(KitIcon::arrowBack, 22, false, u"Quitter l'admin"_s, this);
        back->setObjectName(u"adminLeaveButton"_s);
        connect(back, &QAbstractButton::clicked, this, &AdminSidebarFooter::leave);
        row->addWidget(back, 0, Qt::AlignCenter);
        return;
    }
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* block = new QWidget(this);
    auto* blockColumn = new QVBoxLayout(block);
    blockColumn->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    blockColumn->setSpacing(space::s2);
    // Created empty; the listener at the end of the constructor gives it its text.
    name_ = new ElidedLabel(QString(), 1, block);
    name_->setObjectName(u"adminSidebarDisplayName"_s);
    AppTextStyle nameStyle = textStyles(this).bodyMedium.weight(600).withColor(c.textPrimary);
    nameStyle.size = 13;
    name_->setTextStyle(nameStyle);
    auto* role = new QLabel(u"Membre de l’équipe Tavik"_s, block);
    AppTextStyle roleStyle = textStyles(this).bodySmall.weight(400).withColor(c.textSecondary);
    roleStyle.size = 11;
    roleStyle.applyTo(role);
    blockColumn->addWidget(name_);
    blockColumn->addWidget(role);
    column->addWidget(block);
    // Capturing this is sound because the link is a child of the footer and is destroyed with it.
    auto* link = new AdminLeaveLink([this] { leave(); }, this);
    auto* linkRow = new QHBoxLayout;
    linkRow->setContentsMargins(space::s10, 0, space::s10, space::s10);
    linkRow->addWidget(link);
    column->addLayout(linkRow);
    // Must stay after the creation of name_, which the callback uses. FireImmediately runs it at
    // registration with the current user; without it the label would stay empty until the next
    // user change. With no user signed in, adminDisplayName() gives "Tavik", so the line is not
    // left blank.
    scope_.listen(
        currentUserProvider, this,
        [this](const std::optional<UserModel>& user) { name_->setText(adminDisplayName(user)); },
        FireImmediately);
}

// Shared by the button and the link. The router is held by a local shared pointer, so it outlives
// the launch() call even if the provider lets go of it meanwhile.
void AdminSidebarFooter::leave() {
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    launch(router.get(), router->router().go(RouteNames::staff));
}

}  // namespace tavik::admin
