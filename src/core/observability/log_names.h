#pragma once

#include <QAnyStringView>
#include <QLoggingCategory>
#include <QStringList>

// The logger names, one per area: the name every log line and crash report of that area carries.
// Enable debug output of one area with QT_LOGGING_RULES="tavik.kds.debug=true".
namespace tavik::log_names {

inline constexpr char kTavik[] = "tavik";  // general
inline constexpr char kAdmin[] = "tavik.admin";
inline constexpr char kArchives[] = "tavik.archives";
inline constexpr char kAvoirs[] = "tavik.avoirs";
inline constexpr char kBarcodes[] = "tavik.barcodes";
inline constexpr char kCaisse[] = "tavik.caisse";
inline constexpr char kCatalogue[] = "tavik.catalogue";
inline constexpr char kCfd[] = "tavik.cfd";
inline constexpr char kChat[] = "tavik.chat";
inline constexpr char kChatWs[] = "tavik.chat.ws";
inline constexpr char kClientWeb[] = "tavik.client_web";
inline constexpr char kDetailsStock[] = "tavik.details_stock";
inline constexpr char kEinvoice[] = "tavik.einvoice";
inline constexpr char kExploitation[] = "tavik.exploitation";
inline constexpr char kHelpAi[] = "tavik.help.ai";
inline constexpr char kHelpSupport[] = "tavik.help.support";
inline constexpr char kHelpWs[] = "tavik.help.ws";
inline constexpr char kKds[] = "tavik.kds";
inline constexpr char kObservability[] = "tavik.observability";
inline constexpr char kOffline[] = "tavik.offline";
inline constexpr char kPermissions[] = "tavik.permissions";
inline constexpr char kPos[] = "tavik.pos";
inline constexpr char kPourboires[] = "tavik.pourboires";
inline constexpr char kPrinting[] = "tavik.printing";
inline constexpr char kResumePaiementsCmd[] = "tavik.resume_paiements_cmd";
inline constexpr char kService[] = "tavik.service";
inline constexpr char kTerminal[] = "tavik.terminal";
inline constexpr char kToast[] = "tavik.toast";
inline constexpr char kUtils[] = "tavik.utils";
inline constexpr char kVentes[] = "tavik.ventes";
inline constexpr char kWs[] = "tavik.ws";
inline constexpr char kWsReservation[] = "tavik.ws.reservation";
inline constexpr char kWsTable[] = "tavik.ws.table";

// The 33 names above, in this order.
const QStringList& all();

// The logging category of a name; a name outside the list gets its own category too.
const QLoggingCategory& category(QAnyStringView name);

}  // namespace tavik::log_names
