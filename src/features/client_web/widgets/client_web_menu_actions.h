#pragma once

// The entries of the customer pages' more menu, built from the session: call a waiter, Wi-Fi,
// tickets, tracking, wish list, loyalty, language, review, terms, dark mode and about. Each action
// reads the values captured when the list was built.

#include "platform/routing/route.h"
#include "platform/state/scope.h"
#include "shared/components/kit_icon.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace tavik::client_web {

struct ClientWebMenuAction {
    KitIcon icon = KitIcon::infoCircle;
    QString label{};
    // What a tap does; none for a switch entry.
    std::function<void()> onTap{};
    // A switch entry's starting position (none counts as off).
    std::optional<bool> toggleValue{};
    // Only for a switch entry: receives the new position.
    std::function<void(bool)> onToggle{};

    bool isSwitch() const { return static_cast<bool>(onToggle); }
};

// The entries for the current session, in the menu's order.
QList<ClientWebMenuAction> buildClientWebMenuActions(QWidget* context, Scope scope);

// Pushes a customer route over the current page, without waiting for it to close: going back
// returns to the page.
void pushClientRoute(QWidget* context, Scope scope, const Route& route);
// Replaces the current location with `path` (the pages' back buttons).
void goClientLocation(QWidget* context, Scope scope, const QString& path);

// Opens the restaurant's review address when it is https; anything else is only logged.
void openGoogleReview(
    Scope scope, const QString& address,
    const QString& failureLine = QStringLiteral("ClientWebMoreMenu: launchUrl avis Google echoue"));

}  // namespace tavik::client_web
