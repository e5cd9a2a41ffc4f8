/*
 * Builds the guest's terms page: a header with a back button and title, a divider, and a scrolling
 * body holding ConditionsContent. The restaurant is settled once in the constructor, before the
 * content that needs it is created, and later session changes do not alter it.
 */
#include "features/client_web/conditions/pages/conditions_page.h"

#include "features/client_web/conditions/widgets/conditions_content.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/widgets/client_web_menu_actions.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "shared/components/elided_label.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/touch_scrolling.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::client_web {

ConditionsPage::ConditionsPage(Scope scope, QString restoIdParam, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("ConditionsPage"));
    // A parameter of blanks alone counts as missing and the session's restaurant is used; any
    // other text is kept as given, spaces included. A session without a value falls back to the id
    // of a default ClientInfosState.
    restoId_ =
        restoIdParam.trimmed().isEmpty()
            ? scope_.read(currentClientStateProvider).valueOrNull().value_or(ClientInfosState{}).restoId()
            : restoIdParam;
    setProperty("restoId", restoId_);
    // Set on the page so that the rules reach the content widget further down the tree.
    setStyleSheet(conditionsContentRules(this));
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(space::s8, space::s8, space::s16, space::s8);
    header->setSpacing(space::s8);
    auto* back = new RowIconButton(KitIcon::chevronLeft, l10n.text("clientWebLoyaltyBack"), this, 40, 22);
    back->setObjectName(QStringLiteral("conditionsBack"));
    header->addWidget(back);
    auto* title = new ElidedLabel(l10n.text("conditionsTitle"), 1, this);
    title->setObjectName(QStringLiteral("conditionsPageTitle"));
    title->setTextStyle(textStyles(this).titleMedium.withColor(c.textPrimary).weight(700));
    // On the chevron's line, not at the top of the row the chevron makes.
    header->addWidget(title, 1, Qt::AlignVCenter);
    column->addLayout(header);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    connect(back, &QAbstractButton::clicked, this, [this] {
        const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
        // With no router or no earlier page to return to, as when the address was opened directly,
        // the button goes to the catalogue instead of leaving the guest stuck.
        if (router && router->router().canPop()) {
            launch(this, [router]() -> QCoro::Task<> { co_await router->router().pop(); });
        } else {
            goClientLocation(this, scope_, QStringLiteral("/client/catalogue"));
        }
    });

    auto* scroll = touchScrollArea(this);
    scroll->setObjectName(QStringLiteral("conditions-page-body"));
    // Created without a parent because setWidget hands it to the scroll area.
    auto* inner = new QWidget;
    scroll->setWidget(inner);
    auto* centre = new QHBoxLayout(inner);
    centre->setContentsMargins(space::s16, space::s16, space::s16, space::s24);
    content_ = new ConditionsContent(scope_, restoId_, inner);
    content_->setMaximumWidth(680);
    // The content takes the width up to its maximum of 680 and the two stretches share the rest.
    // In a 1000-pixel viewport, the margins leave 968, so about 144 stay free on each side.
    centre->addStretch(0);
    centre->addWidget(content_, 1);
    centre->addStretch(0);
    column->addWidget(scroll, 1);
}

}  // namespace tavik::client_web
