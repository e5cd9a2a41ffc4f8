#include "features/client_web/widgets/client_web_menu_openers.h"

#include "core/observability/log_names.h"
#include "features/client_web/widgets/ask_help_sheet.h"
#include "features/client_web/widgets/client_web_menu_actions.h"
#include "features/client_web/widgets/client_web_more_menu.h"
#include "features/client_web/widgets/info_wifi_sheet.h"
#include "features/client_web/widgets/language_selector_sheet.h"
#include "platform/async/launch.h"

#include <QLoggingCategory>
#include <QWidget>

namespace tavik::client_web {

namespace {

Q_LOGGING_CATEGORY(lcClientWebMenu, log_names::kClientWeb)

}  // namespace

void openClientWebMoreMenu(QWidget* context, const QList<ClientWebMenuAction>& actions, QWidget* anchor) {
    if (!context) {
        return;
    }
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

// The receipts sheet comes with the bill pages; until then the entry says so in the log only.
void openMesTicketsFromMenu(QWidget*, Scope) {
    qCInfo(lcClientWebMenu) << "ClientWebMoreMenu: MesTicketsSheet indisponible";
}

void openLanguageSelectorFromMenu(QWidget* context, Scope scope) {
    if (context) {
        launch(context, showLanguageSelectorSheet(context, scope));
    }
}

}  // namespace tavik::client_web
