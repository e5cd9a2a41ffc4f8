/*
 * Starts the customer more menu and the sheets behind its entries, each as a task handed to
 * launch() together with the widget it belongs to, so callers return without waiting. An opener
 * called with a null context does nothing.
 */
#include "features/client_web/widgets/client_web_menu_openers.h"

#include "features/client_web/widgets/ask_help_sheet.h"
#include "features/client_web/widgets/client_web_menu_actions.h"
#include "features/client_web/widgets/client_web_more_menu.h"
#include "features/client_web/widgets/info_wifi_sheet.h"
#include "features/client_web/widgets/language_selector_sheet.h"
#include "features/client_web/widgets/mes_tickets_sheet.h"
#include "platform/async/launch.h"

#include <QWidget>

namespace tavik::client_web {

void openClientWebMoreMenu(QWidget* context, const QList<ClientWebMenuAction>& actions, QWidget* anchor) {
    if (!context) {
        return;
    }
    // The menu task takes the list by value, so its coroutine holds a copy and the caller's list
    // may go away while the menu is open.
    launch(context, showClientWebMoreMenu(context, actions, anchor));
}

void openAskHelpFromMenu(QWidget* context, Scope scope) {
    if (context) {
        launch(context, showAskHelpSheet(context, scope, false));
    }
}

void openInfoWifiFromMenu(QWidget* context, Scope scope, const QString& wifiName,
                          const QString& wifiPassword) {
    if (context) {
        launch(context, showInfoWifiSheet(context, scope, wifiName, wifiPassword));
    }
}

void openMesTicketsFromMenu(QWidget* context, Scope scope) {
    if (context) {
        launch(context, showMesTicketsSheet(context, scope));
    }
}

void openLanguageSelectorFromMenu(QWidget* context, Scope scope) {
    if (context) {
        launch(context, showLanguageSelectorSheet(context, scope));
    }
}

}  // namespace tavik::client_web
