#include "features/client_web/widgets/client_web_menu_openers.h"

#include "core/observability/log_names.h"
#include "features/client_web/widgets/client_web_menu_actions.h"

#include <QLoggingCategory>

namespace tavik::client_web {

namespace {

Q_LOGGING_CATEGORY(lcClientWebMenu, log_names::kClientWeb)

// Until the session and bill pages land their sheets, an entry says so in the log only.
void noteUnavailable(const char* sheet) {
    qCInfo(lcClientWebMenu) << "ClientWebMoreMenu:" << sheet << "indisponible";
}

}  // namespace

void openClientWebMoreMenu(QWidget*, const QList<ClientWebMenuAction>&, QWidget*) {
    noteUnavailable("showClientWebMoreMenu");
}

void openAskHelpFromMenu(QWidget*) {
    noteUnavailable("AskHelpSheet");
}

void openInfoWifiFromMenu(QWidget*, const QString&, const QString&) {
    noteUnavailable("InfoWifiSheet");
}

void openMesTicketsFromMenu(QWidget*) {
    noteUnavailable("MesTicketsSheet");
}

void openLanguageSelectorFromMenu(QWidget*) {
    noteUnavailable("LanguageSelectorSheet");
}

}  // namespace tavik::client_web
