#pragma once

#include "backend/demo_backend.h"

#include <QJsonObject>

namespace tavik::demo {

// Sends a print payload ("printer_config", "options", "ticket", "facture_view") to the network
// printer it names, as the terminal's print agent would: the receipt the server issues itself
// (the definitive ticket of a sale replayed from a till's outbox). Best effort: a printer that is
// not on 127.0.0.1, not reached within a few seconds or a payload with nothing to print sends
// nothing, and is logged.
void printOnNetworkPrinter(DemoBackend& backend, const QJsonObject& payload);

}  // namespace tavik::demo
