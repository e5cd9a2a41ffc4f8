#pragma once

#include <QLoggingCategory>

// One logging category per area of the application. Enable debug output of one area with
// QT_LOGGING_RULES="tavik.ws.debug=true".
namespace tavik {

Q_DECLARE_LOGGING_CATEGORY(lcTavik)          // "tavik"
Q_DECLARE_LOGGING_CATEGORY(lcPos)            // "tavik.pos"
Q_DECLARE_LOGGING_CATEGORY(lcWs)             // "tavik.ws"
Q_DECLARE_LOGGING_CATEGORY(lcOffline)        // "tavik.offline"
Q_DECLARE_LOGGING_CATEGORY(lcKds)            // "tavik.kds"
Q_DECLARE_LOGGING_CATEGORY(lcPrinting)       // "tavik.printing"
Q_DECLARE_LOGGING_CATEGORY(lcTerminal)       // "tavik.terminal"
Q_DECLARE_LOGGING_CATEGORY(lcObservability)  // "tavik.observability"

}  // namespace tavik
