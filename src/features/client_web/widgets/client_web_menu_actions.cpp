/*
 * Decides which entries the customer pages' more menu offers and what each one does.
 * buildClientWebMenuActions takes one reading of the session, the known customer ids, the sign-in
 * and the theme, then appends entries in display order, each with a callback. The callbacks open a
 * sheet, push a route, switch the theme or open an outside page. Navigation helpers quietly do
 * nothing without a widget or a router, and failures to open an outside page are logged rather
 * than thrown to the caller.
 */
#include "features/client_web/widgets/client_web_menu_actions.h"

#include "core/customer_auth/customer_session_notifier.h"
#include "core/observability/build_settings.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/theme_mode_provider.h"
#include "features/client_web/state/current_and_past_client_ids_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/widgets/client_web_menu_openers.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/media/file_opener.h"
#include "theme/app_theme.h"
#include "theme/context_extensions.h"

#include <QPointer>
#include <QWidget>

#include <stdexcept>

namespace tavik::client_web {

namespace {

bool presentText(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

void openPublisherSite(Scope scope) {
    const QString site = QString::fromUtf8(build_settings::kPublisherSiteUrl);
    try {
        if (!FileOpener::openFromUrl(scope, site)) {
            // A plain false is turned into an exception so that both kinds of failure reach the
            // one handler below, where std::current_exception() has something to report.
            throw std::runtime_error("the address could not be opened");
        }
    } catch (...) {
        ErrorReporter::log(QStringLiteral("ClientWebMoreMenu: launchUrl site editeur echoue"),
                           log_names::kTavik, std::current_exception());
    }
}

}  // namespace

// `context` may be null: the menu callbacks pass a QPointer, which is cleared when its widget is
// destroyed, and the tap is then ignored.
void pushClientRoute(QWidget* context, Scope scope, const Route& route) {
    if (!context) {
        return;
    }
    const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
    if (!router) {
        return;
    }
    // The closure holds its own share of the router and a copy of the name, because `route` is a
    // reference that may be gone by the time the navigation runs.
    launch(context, [router, name = route.name]() -> QCoro::Task<> {
        auto pushing = router->router().pushNamed(name);
        co_await pushing;
    });
}

// Has the same guards as pushClientRoute, but takes a path instead of a named route and goes to it
// rather than pushing a page.
void goClientLocation(QWidget* context, Scope scope, const QString& path) {
    if (!context) {
        return;
    }
    const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
    if (!router) {
        return;
    }
    launch(context, [router, path]() -> QCoro::Task<> {
        auto going = router->router().go(path);
        co_await going;
    });
}

void openGoogleReview(Scope scope, const QString& address, const QString& failureLine) {
    // No address is not an error: the call ends without a log line.
    if (address.isEmpty()) {
        return;
    }
    try {
        // The address comes from the server: only an https page is opened.
        if (!FileOpener::openFromUrl(scope, address)) {
            throw std::runtime_error("the review address could not be opened");
        }
    } catch (...) {
        ErrorReporter::log(failureLine, log_names::kTavik, std::current_exception());
    }
}

// The result is a snapshot. Entries, labels and captured values do not change after the call, so
// the list has to be built again for each opening. With no session and no customer ids, five
// entries remain: loyalty, translation, conditions, theme and about.
QList<ClientWebMenuAction> buildClientWebMenuActions(QWidget* context, Scope scope) {
    const AppLocalizations l10n = AppLocalizations::of(context);
    // A session with no value yet reads as empty, which leaves out the entries that depend on it
    // instead of delaying the menu.
    const std::optional<ClientInfosState> session = scope.read(currentClientStateProvider).valueOrNull();
    const QStringList ids = scope.read(currentAndPastClientIdsProvider).valueOrNull().value_or(QStringList{});
    const bool signedIn = scope.read(isCustomerLoggedInProvider);
    const bool dark = themeOf(context).brightness() == Brightness::dark;

    const bool hasOrder = session && presentText(session->idCommande);
    const bool clickAndCollect = session && session->isClickAndCollect;
    // Blank ids don't count: a list of "" and "  " gives false, while "" and "12" gives true.
    const bool hasCustomer =
        std::any_of(ids.cbegin(), ids.cend(), [](const QString& id) { return !id.trimmed().isEmpty(); });
    const bool paysAtEnd = session && session->table && session->table->paymentMode == PaymentMode::payAtEnd;
    const std::optional<RestoPublicResp> resto = session ? session->resto : std::nullopt;
    // The callbacks run later, when the widget may already be destroyed; a raw pointer would
    // dangle, whereas this one turns null.
    const QPointer<QWidget> where(context);

    QList<ClientWebMenuAction> actions;
    // Both conditions matter: a click and collect order has an id too, yet gets no entry for
    // calling a server.
    if (hasOrder && !clickAndCollect) {
        actions.append({.icon = KitIcon::serviceBell,
                        .label = l10n.text("clientWebMenuCallServer"),
                        .onTap = [where, scope] { openAskHelpFromMenu(where, scope); }});
    }
    if (resto && presentText(resto->wifiName) && !clickAndCollect) {
        const QString name = resto->wifiName.value_or(QString());
        // A network without a password still gets its entry, with an empty string passed on.
        const QString password = resto->wifiPassword.value_or(QString());
        actions.append({.icon = KitIcon::wifi,
                        .label = l10n.text("clientWebMenuWifi"),
                        .onTap = [where, scope, name, password] {
                            openInfoWifiFromMenu(where, scope, name, password);
                        }});
    }
    // Tickets and order tracking depend on the ids alone, so they remain available when there is
    // no current session, as long as one id is not blank.
    if (hasCustomer) {
        actions.append({.icon = KitIcon::receipt,
                        .label = l10n.text("clientWebCartMyTickets"),
                        .onTap = [where, scope] { openMesTicketsFromMenu(where, scope); }});
        actions.append({.icon = KitIcon::hourglass,
                        .label = l10n.text("clientWebCartOrderTracking"),
                        .onTap = [where, scope] { pushClientRoute(where, scope, RouteNames::clientSuivi); }});
    }
    // Needs an order as well as a table set to pay at the end; a session without a table fails the
    // test.
    if (paysAtEnd && hasOrder) {
        actions.append(
            {.icon = KitIcon::bookmark, .label = l10n.text("clientWebCartWishlist"), .onTap = [where, scope] {
                 pushClientRoute(where, scope, RouteNames::clientWishlist);
             }});
    }
    // Present in either sign-in state: only the label differs, and both lead to the same route.
    actions.append(
        {.icon = KitIcon::loyaltyTag,
         .label = l10n.text(signedIn ? "clientWebMenuLoyaltyAccount" : "clientWebMenuLoyaltyLogin"),
         .onTap = [where, scope] { pushClientRoute(where, scope, RouteNames::clientLoyaltyAccount); }});
    actions.append({.icon = KitIcon::translate,
                    .label = l10n.text("clientWebMenuTranslate"),
                    .onTap = [where, scope] { openLanguageSelectorFromMenu(where, scope); }});
    if (resto && presentText(resto->googleReviewUrl)) {
        // Copied out of the session data, so the callback keeps the address it was built with even
        // if the session changes while the menu is open.
        const QString review = *resto->googleReviewUrl;
        actions.append({.icon = KitIcon::starOutline,
                        .label = l10n.text("clientWebMenuLeaveReview"),
                        .onTap = [scope, review] { openGoogleReview(scope, review); }});
    }
    actions.append(
        {.icon = KitIcon::document, .label = l10n.text("conditionsTitle"), .onTap = [where, scope] {
             pushClientRoute(where, scope, RouteNames::clientConditions);
         }});
    // The switch starts from the brightness in effect, not from the stored mode. Using it stores
    // an explicit dark or light mode.
    actions.append({.icon = KitIcon::moon,
                    .label = l10n.text("clientWebCatalogueThemeDark"),
                    .toggleValue = dark,
                    .onToggle = [scope](bool on) {
                        scope.notifier(themeModeProvider).setMode(on ? ThemeMode::dark : ThemeMode::light);
                    }});
    actions.append({.icon = KitIcon::infoCircle, .label = l10n.text("clientWebMenuAbout"), .onTap = [scope] {
                        openPublisherSite(scope);
                    }});
    return actions;
}

}  // namespace tavik::client_web
