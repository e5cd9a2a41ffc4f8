/*
 * Paints a square icon button for page headers and builds the more button on top of it. The icon
 * button keeps just a hover flag of its own and takes pressed, focused and enabled from
 * QAbstractButton when it paints. The more button holds state listeners while it exists, and a
 * click collects the menu entries afresh and opens the menu anchored to the inner button.
 */
#include "features/client_web/widgets/client_web_header_buttons.h"

#include "core/customer_auth/customer_session_notifier.h"
#include "features/client_web/state/current_and_past_client_ids_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/widgets/client_web_menu_actions.h"
#include "features/client_web/widgets/client_web_menu_openers.h"
#include "l10n/app_localizations.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tavik::client_web {

ClientWebHeaderIconButton::ClientWebHeaderIconButton(KitIcon icon, const QString& tooltip, int iconSize,
                                                     QWidget* parent)
    : QAbstractButton(parent), icon_(icon), iconSize_(iconSize) {
    setToolTip(tooltip);
    // The button has no text, so the tooltip also serves as the name a screen reader announces.
    setAccessibleName(tooltip);
    setFixedSize(40, 40);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void ClientWebHeaderIconButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ClientWebHeaderIconButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ClientWebHeaderIconButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    // Inset by half a pixel so that the 1 pixel pen, centred on the outline, stays inside: at 40
    // wide the outline runs from 0.5 to 39.5 and the stroke covers 0 to 40.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(hasFocus() ? c.primary : c.border, 1));
    // Pressed wins over hovered, since the pointer is normally over the button during a press.
    painter.setBrush(isDown() ? c.surfaceMuted : (hovered_ ? c.neutralFill : c.surfaceRaised));
    drawRounded(painter, box, radius::control);
    const qreal side = iconSize_;
    // An 18 pixel icon in the 40 pixel button starts at (40 - 18) / 2 = 11.
    paintKitIcon(painter, icon_, QRectF((width() - side) / 2, (height() - side) / 2, side, side),
                 isEnabled() ? c.textPrimary : c.textTertiary);
}

ClientWebMoreButton::ClientWebMoreButton(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("clientWebMoreButton"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    button_ = new ClientWebHeaderIconButton(
        KitIcon::moreVertical, AppLocalizations::of(this).text("clientWebMoreOptions"), 18, this);
    button_->setObjectName(QStringLiteral("clientWebMoreOptions"));
    layout->addWidget(button_);
    // The entries follow the session, the device's customers and the loyalty sign-in: keep them
    // loaded while the button shows.
    scope_.listen(currentClientStateProvider, this, [](const auto&) {});
    scope_.listen(currentAndPastClientIdsProvider, this, [](const auto&) {});
    scope_.listen(isCustomerLoggedInProvider, this, [](const auto&) {});
    connect(button_, &QAbstractButton::clicked, this,
            [this] { openClientWebMoreMenu(this, actions(), button_); });
}

// Reads the state at the moment of the call, so a list kept by the caller does not follow later
// changes.
QList<ClientWebMenuAction> ClientWebMoreButton::actions() {
    return buildClientWebMenuActions(this, scope_);
}

}  // namespace tavik::client_web
