/*
 * Translates server refusals into tests, guest messages and a menu reload. The tests look at a
 * reason string, while the other two functions look at the exception.
 */
#include "features/client_web/state/order_session_errors.h"

#include "core/api/app_exception.h"
#include "features/client_web/state/menu_providers.h"
#include "l10n/app_localizations.h"

namespace tavik::client_web {

// A missing reason compares unequal to the text, so it answers false.
bool isOnlineOrderingDisabled(const std::optional<QString>& reason) {
    return reason == u"ONLINE_ORDERING_DISABLED";
}

bool isTableOrderingBlocked(const std::optional<QString>& reason) {
    return reason == u"TABLE_RESERVED" || reason == u"TABLE_ORDERING_DISABLED";
}

QString errorMessage(const AppLocalizations& l10n, const AppException& error) {
    // A missing code becomes an empty string, matches none of the codes and falls through to the
    // exception's type. Codes are tested first because they say more: a ValidationException
    // carrying "CLICK_COLLECT_CLOSED" reads as closed, not as a validation error.
    const QString code = error.code().value_or(QString());
    if (code == u"CLICK_COLLECT_CLOSED") {
        return l10n.text("clientWebCcClosed");
    }
    if (code == u"TABLE_ORDERING_DISABLED") {
        return l10n.text("clientWebCcOrderingSuspended");
    }
    if (code == u"PRODUIT_INDISPONIBLE") {
        return l10n.text("clientWebProduitIndisponible");
    }
    if (dynamic_cast<const ValidationException*>(&error)) {
        return l10n.text("clientWebOrderFlowValidationError");
    }
    if (dynamic_cast<const NetworkException*>(&error)) {
        return l10n.text("clientWebOrderFlowNetworkError");
    }
    return l10n.text("clientWebOrderFlowGenericError");
}

void rafraichirLaCarteSiRupture(const Scope& scope, const AppException& error) {
    if (error.code() != u"PRODUIT_INDISPONIBLE") {
        return;
    }
    // Goes through the whole family, not only the menu of the table being ordered for.
    menuProvider.forEachMember([&scope](const ProviderBase& member) { scope.invalidate(member); });
}

}  // namespace tavik::client_web
