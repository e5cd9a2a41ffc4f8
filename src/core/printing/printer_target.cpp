/*
 * Reads a loosely typed settings map into a PrinterTarget and names the connection modes. Each key
 * is read on its own, numbers through a clamp and texts through a trim, so one bad entry leaves
 * the others intact.
 */
#include "core/printing/printer_target.h"

#include "core/printing/ticket_values.h"

#include <algorithm>
#include <limits>

namespace tavik {

QString toString(PrinterConnectionMode mode) {
    return mode == PrinterConnectionMode::network ? QStringLiteral("PrinterConnectionMode.network")
                                                  : QStringLiteral("PrinterConnectionMode.local");
}

namespace {

// Integers of the settings, clamped to int: a port of 2^32 + 9100 must not wrap round to 9100.
int settingInt(JsonView value, int fallback) {
    const qint64 v = ticketInteger(value, fallback);
    return static_cast<int>(
        std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<QString> trimmedText(JsonView value) {
    // Blank text becomes nullopt, so an entry made of spaces counts as a missing one.
    const QString text = ticketText(value).trimmed();
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

}  // namespace

PrinterTarget PrinterTarget::fromConfigMap(JsonView config) {
    PrinterTarget t;
    if (!config.isObject()) {
        return t;
    }
    // NETWORK in any letter case selects the network; other text falls to local.
    t.mode = ticketText(config["connection_mode"]).toUpper() == QLatin1StringView("NETWORK")
                 ? PrinterConnectionMode::network
                 : PrinterConnectionMode::local;
    t.ip = trimmedText(config["printer_ip"]);
    t.port = settingInt(config["printer_port"], kDefaultPort);
    t.printerName = trimmedText(config["printer_name"]);
    t.paperWidthMm = settingInt(config["paper_width"], kDefaultPaperWidthMm);
    const JsonView drawer = config["drawer"];
    // Without a drawer map the pulse keeps the struct's defaults of 0, 25 and 250.
    if (drawer.isObject()) {
        t.drawerM = settingInt(drawer["m"], kDefaultDrawerM);
        t.drawerT1 = settingInt(drawer["t1"], kDefaultDrawerT1);
        t.drawerT2 = settingInt(drawer["t2"], kDefaultDrawerT2);
    }
    return t;
}

}  // namespace tavik
