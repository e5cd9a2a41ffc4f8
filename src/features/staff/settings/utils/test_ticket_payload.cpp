/*
 * Decides whether a test receipt can be printed and builds the JSON for it. The checks go from the
 * terminal to the printer and then to its address, and the first that fails gives the state. The
 * payload is put together as four separate objects, which are then moved into the result.
 */
#include "features/staff/settings/utils/test_ticket_payload.h"

namespace tavik::settings {

using namespace Qt::StringLiterals;

namespace {

std::optional<QString> adresseImprimante(const DevicePrinterConfig& config) {
    // Every mode other than network is addressed by the printer's name.
    return config.connectionMode == PrinterConnectionMode::network ? config.printerIp : config.printerName;
}

}  // namespace

EtatImpressionTest etatImpressionTest(bool terminalConnecte, bool aImprimante,
                                      const std::optional<DevicePrinterConfig>& config) {
    if (!terminalConnecte) {
        return EtatImpressionTest::sansTerminal;
    }
    if (!aImprimante || !config) {
        return EtatImpressionTest::sansImprimante;
    }
    const std::optional<QString> adresse = adresseImprimante(*config);
    if (!adresse || adresse->trimmed().isEmpty()) {
        return EtatImpressionTest::sansImprimante;
    }
    return EtatImpressionTest::pret;
}

int colonnesTicket(const std::optional<DevicePrinterConfig>& config) {
    // Only a known width of 60 or less gives 32: 58 gives 32, while 80 gives 42.
    if (!config || !config->paperWidth || *config->paperWidth > 60) {
        return 42;
    }
    return 32;
}

Json chargeUtileTicketTest(const DevicePrinterConfig& config, const TicketTestContenu& contenu,
                           const QDateTime& imprimeLe) {
    // This default serves both the width written below and the choice of logo, so a missing width
    // takes `logo576`, in line with the 42 columns of colonnesTicket.
    const qint64 largeur = config.paperWidth.value_or(80);
    Json drawer = config.drawer ? *config.drawer : Json::object({{"m", 0}, {"t1", 25}, {"t2", 250}});
    Json printerConfig = Json::object({
        {"connection_mode", wireCode(config.connectionMode)},
        {"printer_ip", config.printerIp},
        {"printer_port", config.printerPort},
        {"printer_name", config.printerName},
        {"paper_width", largeur},
        {"drawer", std::move(drawer)},
    });
    Json options = Json::object({
        {"provisional", true},
        {"title", "TICKET DE TEST"},
        {"do_print", true},
        {"open_drawer", false},
        {"print_count", 0},
    });
    const QString message = contenu.message.trimmed();
    // A blank message leaves the key out altogether instead of sending an empty text.
    if (!message.isEmpty()) {
        options.set("footer_message", message);
    }
    // The logo of the other width is not used as a fallback: if the one for this paper is missing,
    // the ticket has none.
    const std::optional<QString>& logo = largeur > 60 ? contenu.logo576 : contenu.logo384;
    if (logo && !logo->isEmpty()) {
        options.set("logo_bitmap", *logo);
    }
    Json ticket = Json::object({
        {"resto_nom", contenu.nom},
        {"resto_adresse", contenu.adresse},
        {"date_edition", imprimeLe.toLocalTime().toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s)},
        {"numero_commande", "TEST"},
        {"table_numero", "0"},
        {"total_ttc", 0},
        {"total_ht", 0},
        {"total_tva", 0},
    });
    // The receipt has no lines, but the three keys are still present, each with an empty list or
    // object.
    Json factureView =
        Json::object({{"lines", Json::array()}, {"totals", Json::object()}, {"tva_summary", Json::array()}});
    return Json::object({{"printer_config", std::move(printerConfig)},
                         {"options", std::move(options)},
                         {"ticket", std::move(ticket)},
                         {"facture_view", std::move(factureView)}});
}

}  // namespace tavik::settings
