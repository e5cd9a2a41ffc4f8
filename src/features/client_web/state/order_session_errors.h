#pragma once

// What the add-to-cart routines share when the server refuses: the reasons of the pre-addition
// check, the description of a failed addition, and the reload of a menu that lost an item.

#include "platform/state/scope.h"

#include <QString>

#include <optional>

namespace tavik {
class AppException;
class AppLocalizations;
}  // namespace tavik

namespace tavik::client_web {

// "ONLINE_ORDERING_DISABLED".
bool isOnlineOrderingDisabled(const std::optional<QString>& reason);
// "TABLE_RESERVED" or "TABLE_ORDERING_DISABLED".
bool isTableOrderingBlocked(const std::optional<QString>& reason);

// The toast's description of a failed addition: the server's code first, then the kind.
QString errorMessage(const AppLocalizations& l10n, const AppException& error);

// "PRODUIT_INDISPONIBLE": the item was just withdrawn, every menu loaded is asked again.
void rafraichirLaCarteSiRupture(const Scope& scope, const AppException& error);

}  // namespace tavik::client_web
