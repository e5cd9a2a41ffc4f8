/*
 * Turns the till's loose sale lines into the nested payload of a provisional receipt. Each line's
 * quantity and total are first brought to JSON numbers, from which the unit price is worked out,
 * and the ticket header, printer settings and options are then assembled around them. Unusable
 * input is replaced by a default, so one bad line does not stop the receipt.
 */
#include "core/printing/degraded_receipt_payload.h"

#include "core/printing/ticket_values.h"
#include "core/utils/json_reader.h"

namespace tavik {

namespace {

// The second key counts only when the first is absent; a first value that is present but
// unreadable is still the one used.
JsonView firstPresent(JsonView line, std::string_view key, std::string_view otherKey) {
    const JsonView v = line[key];
    return v.isAbsent() ? line[otherKey] : v;
}

// A quantity as the till gave it: a number unchanged, a text read as an integer or a decimal
// (point only), 1 otherwise.
Json quantity(JsonView value) {
    if (value.isNumber()) {
        return value.toJson();
    }
    if (value.isAbsent()) {
        return Json(1);
    }
    const QByteArray text = ticketText(value).toUtf8();
    // The integer reading comes first so that "2" stays the integer 2, while "1.5" falls through
    // to the decimal one. A text neither accepts, such as "abc", counts as 1.
    if (const auto i = json::parseInteger(text.toStdString())) {
        return Json(*i);
    }
    if (const auto d = json::parseDecimal(text.toStdString())) {
        return Json(*d);
    }
    return Json(1);
}

// A line total: a number unchanged, a text with decimal commas read as points, 0 otherwise.
Json lineTotal(JsonView value) {
    if (value.isNumber()) {
        return value.toJson();
    }
    return Json(ticketNumber(value));
}

}  // namespace

Json buildDegradedReceiptPayload(const QDateTime& moment, bool isComptoir, JsonView lines,
                                 const QString& paymentLabel, const std::optional<QString>& place,
                                 const std::optional<Json>& cachedPrinterConfig, double totalTtc,
                                 const ProvisionalReceiptHeader& header) {
    Json factureLines = Json::array();
    // The isArray() test makes any other kind of value give an empty list of lines.
    for (qsizetype i = 0; i < lines.size() && lines.isArray(); ++i) {
        const JsonView line = lines.at(i);
        const Json qty = quantity(firstPresent(line, "qte", "qty"));
        const JsonView name = firstPresent(line, "libelle", "designation");
        const Json total = lineTotal(firstPresent(line, "prix", "total_ttc"));
        const double q = qty.view().toDouble();
        const double t = total.view().toDouble();
        // The unit price is derived: a quantity of 2 and a total of 9 give 4.5. With a quantity of
        // zero or less the total itself is used, which avoids a division by zero.
        factureLines.append(Json::object({
            {"kind", "simple"},
            {"qty", qty},
            {"designation", ticketText(name)},
            {"total_ttc", total},
            {"pu_ttc", q > 0 ? t / q : t},
        }));
    }
    const bool haveConfig = cachedPrinterConfig && cachedPrinterConfig->isObject();
    Json ticket = Json::object({
        {"resto_nom", ""},
        {"date_edition", moment.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))},
        {"is_comptoir", isComptoir},
        {"table_numero", place.value_or(QString())},
        {"moyen_paiement", paymentLabel},
        {"numero_commande", header.numeroCommande},
    });
    // Only texts are copied over. Without a usable name "resto_nom" keeps the blank set above,
    // while the other three keys are then missing from the ticket.
    if (header.restaurant && header.restaurant->isObject()) {
        for (std::string_view key : {"resto_nom", "resto_adresse", "resto_siret", "resto_telephone"}) {
            const JsonView value = header.restaurant->view()[key];
            if (value.isString()) {
                ticket.set(key, value.toString());
            }
        }
    }
    // The total is the caller's figure and is not summed from the lines.
    return Json::object({
        {"printer_config", haveConfig ? *cachedPrinterConfig : Json::object()},
        {"ticket", std::move(ticket)},
        {"facture_view", Json::object({
                             {"lines", std::move(factureLines)},
                             {"totals", Json::object({{"total_ttc", totalTtc}})},
                         })},
        {"options", Json::object({
                        {"provisional", true},
                        {"title", "TICKET PROVISOIRE - Mode hors-ligne"},
                        {"subtitle", "Ticket definitif emis a la reconnexion"},
                        {"do_print", true},
                        {"open_drawer", header.openDrawer},
                    })},
    });
}

}  // namespace tavik
