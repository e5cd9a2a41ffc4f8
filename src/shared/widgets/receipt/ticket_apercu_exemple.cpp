/*
 * Builds the fixed sample bill behind the receipt preview, with the name, address, footer message
 * and column count taken from the caller. ticketApercuExemple fills three JSON maps by hand and
 * exampleLine makes the product rows; no amount is computed, so whoever edits one has to keep the
 * others in agreement.
 */
#include "shared/widgets/receipt/ticket_apercu_exemple.h"

namespace tavik {

namespace {
// The total is written as given, so the caller keeps it equal to qty × unit, as in 2 × 2.5 = 5.
// The grouped key is left out rather than set to false.
Json exampleLine(const char* designation, int qty, double unit, double total, bool grouped) {
    Json l = Json::object({{"kind", "PRODUIT"},
                           {"qty", qty},
                           {"designation", designation},
                           {"pu_ttc", unit},
                           {"total_ttc", total}});
    if (grouped) {
        l.set("grouped", true);
    }
    return l;
}
}  // namespace

TicketApercuExemple ticketApercuExemple(int columns, const QString& footerMessage, const QString& adresse,
                                        const QString& nom) {
    TicketApercuExemple sample;
    sample.columns = columns;
    sample.ticket = Json::object({{"resto_nom", nom},
                                  {"resto_adresse", adresse},
                                  {"resto_telephone", ""},
                                  {"resto_siret", ""},
                                  {"numero_commande", "EXEMPLE"},
                                  {"table_numero", "12"},
                                  {"is_comptoir", false},
                                  {"date_edition", "2026-09-09T12:30:00"},
                                  {"numero_ticket_addition", "EXEMPLE-000123"},
                                  {"moyen_paiement", "CARTE_BANCAIRE"},
                                  {"signature", "exemple0123456789exemple0123456789"},
                                  {"hash_prev_ticket", "exemple9876543210exemple9876543210"},
                                  {"total_ttc", 24.5},
                                  {"total_ht", 21.9},
                                  {"total_tva", 2.6}});
    sample.options = Json::object({{"title", "ADDITION"}, {"print_count", 0}});
    // A blank message leaves the key out; any other goes in untrimmed.
    if (!footerMessage.trimmed().isEmpty()) {
        sample.options.set("footer_message", footerMessage);
    }
    // The amounts add up: 5 + 14.5 + 5 = 24.5, split into 19.5 at 10 % and 5 at 20 %, with 17.73 +
    // 4.17 = 21.9 before VAT and 1.77 + 0.83 = 2.6 of VAT. The totals in the ticket map must
    // change with these.
    sample.factureView = Json::object(
        {{"lines", Json::array({exampleLine("Cafe", 2, 2.5, 5, true),
                                exampleLine("Plat du jour", 1, 14.5, 14.5, false),
                                exampleLine("Verre de vin", 1, 5, 5, false)})},
         {"totals", Json::object({{"total_ttc", 24.5}, {"total_ht", 21.9}, {"total_tva", 2.6}})},
         {"tva_summary",
          Json::array(
              {Json::object({{"taux", "10"}, {"total_ht", 17.73}, {"total_tva", 1.77}, {"total_ttc", 19.5}}),
               Json::object({{"taux", "20"}, {"total_ht", 4.17}, {"total_tva", 0.83}, {"total_ttc", 5}})})}});
    return sample;
}

}  // namespace tavik
