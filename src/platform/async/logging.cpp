/*
 * Defines the categories their users share; the quoted names are what logging rules match, so
 * renaming one breaks existing rules.
 */
#include "platform/async/logging.h"

namespace tavik {

Q_LOGGING_CATEGORY(lcTavik, "tavik")
Q_LOGGING_CATEGORY(lcPos, "tavik.pos")
Q_LOGGING_CATEGORY(lcWs, "tavik.ws")
Q_LOGGING_CATEGORY(lcOffline, "tavik.offline")
Q_LOGGING_CATEGORY(lcKds, "tavik.kds")
Q_LOGGING_CATEGORY(lcPrinting, "tavik.printing")
Q_LOGGING_CATEGORY(lcTerminal, "tavik.terminal")
Q_LOGGING_CATEGORY(lcObservability, "tavik.observability")

}  // namespace tavik
