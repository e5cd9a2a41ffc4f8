/*
 * Moves printer settings between a loaded terminal, the editable form, the record to save and the
 * test ticket's JSON. The validators give a message or nothing and change no field; the
 * conversions do not call them, so a caller has to validate before it saves. Port and IP checks
 * share one strict number reader.
 */
#include "features/staff/etablissement/utils/device_printer_form.h"

#include "features/staff/etablissement/data/employes_terminaux_api.h"

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

// Accepts ASCII digits alone: a sign, a space or a point inside gives nothing, and so does a
// number too large for 64 bits. Leading zeros pass and are read as decimal, so "080" is 80.
std::optional<qint64> printerWholeNumber(const QString& text) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    for (const QChar c : text) {
        // isDigit is also true for the digits of other scripts, hence the second test.
        if (!c.isDigit() || c.unicode() > 127) {
            return std::nullopt;
        }
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

}  // namespace

DevicePrinterForm DevicePrinterForm::fromDevice(const DeviceModel& device) {
    DevicePrinterForm form;
    if (const auto& config = device.printerConfig) {
        form.printerName = config->printerName.value_or(QString());
        form.mode = config->connectionMode;
        form.ip = config->printerIp.value_or(QString());
        form.port = QString::number(config->printerPort);
        form.paperWidth = config->paperWidth.value_or(80);
    } else {
        form.port = u"9100"_s;
    }
    return form;
}

std::optional<QString> validatePrinterIp(const QString& text) {
    const QString ip = text.trimmed();
    if (ip.isEmpty()) {
        return u"L'adresse IP est requise en mode réseau."_s;
    }
    // split keeps empty parts, so "192.168..5" has four parts but fails on the empty one, while
    // "192.168.1" fails on the count.
    const QStringList parts = ip.split(u'.');
    bool valid = parts.size() == 4;
    for (const QString& part : parts) {
        const std::optional<qint64> value = printerWholeNumber(part);
        valid = valid && value && *value <= 255;
    }
    if (!valid) {
        return u"Adresse IP invalide (format 192.168.1.50)."_s;
    }
    return std::nullopt;
}

std::optional<QString> validatePrinterPort(const QString& text) {
    const QString port = text.trimmed();
    if (port.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<qint64> value = printerWholeNumber(port);
    if (!value || *value < 1 || *value > 65535) {
        return u"Le port doit être un nombre entre 1 et 65535."_s;
    }
    return std::nullopt;
}

// Never fails, so it can be used on text that was not validated: "9101" gives 9101, "abc" and
// "70000" give 9100.
qint64 printerPortOf(const QString& text) {
    const std::optional<qint64> value = printerWholeNumber(text.trimmed());
    return value && *value <= 65535 ? *value : 9100;
}

std::optional<DevicePrinterConfig> printerConfigToSave(const DevicePrinterForm& form,
                                                       const DeviceModel& loaded, bool receiptPrinter) {
    // A terminal that already has settings still gets a record when its printer is switched off,
    // so the stored values are not lost.
    if (!loaded.printerConfig && !receiptPrinter) {
        return std::nullopt;
    }
    DevicePrinterConfig config;
    config.printerName = form.printerName.isEmpty() ? std::nullopt : std::optional<QString>(form.printerName);
    config.paperWidth = form.paperWidth;
    // The form has no field for the drawer, so the stored pulse is carried over; without this a
    // save would drop it.
    config.drawer = loaded.printerConfig ? loaded.printerConfig->drawer : std::nullopt;
    config.connectionMode = form.mode;
    if (form.mode == PrinterConnectionMode::network) {
        const QString ip = form.ip.trimmed();
        config.printerIp = ip.isEmpty() ? std::nullopt : std::optional<QString>(ip);
    } else {
        // An address typed and then left behind by a switch to local mode is not saved; the stored
        // one stays.
        config.printerIp = loaded.printerConfig ? loaded.printerConfig->printerIp : std::nullopt;
    }
    config.printerPort = printerPortOf(form.port);
    return config;
}

// Unlike printerConfigToSave, this takes the IP from the form in both modes and needs no loaded
// terminal, so unsaved settings can be tried out.
Json currentPrinterConfigMap(const DevicePrinterForm& form) {
    const QString ip = form.ip.trimmed();
    return Json::object({
        {"connection_mode", form.mode == PrinterConnectionMode::network ? "NETWORK" : "LOCAL"},
        {"printer_ip", ip.isEmpty() ? Json() : Json(ip)},
        {"printer_port", printerPortOf(form.port)},
        {"printer_name", form.printerName.trimmed()},
        {"paper_width", form.paperWidth},
        {"drawer", defaultDrawerPulse()},
    });
}

// The ticket asks for printing but not for the drawer, and its amounts are 0 and its lines empty,
// so it stands for no sale.
Json testTicketPayload(const DevicePrinterForm& form, const QDateTime& now) {
    return Json::object({
        {"printer_config", currentPrinterConfigMap(form)},
        {"options",
         Json::object(
             {{"title", "PRE_ADDITION"}, {"do_print", true}, {"open_drawer", false}, {"print_count", 0}})},
        {"ticket", Json::object({
                       {"resto_nom", "TEST TAVIK"},
                       {"resto_adresse", "Test impression"},
                       {"date_edition", now.toLocalTime().toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s)},
                       {"numero_commande", "TEST"},
                       {"table_numero", "0"},
                       {"total_ttc", 0},
                       {"total_ht", 0},
                       {"total_tva", 0},
                   })},
        {"facture_view",
         Json::object(
             {{"lines", Json::array()}, {"totals", Json::object()}, {"tva_summary", Json::array()}})},
    });
}

}  // namespace tavik::etablissement
