/*
 * Checks the steps between loosely typed JSON and a printable payload: settings read into a
 * PrinterTarget, ticket values read as text, numbers or flags, and the receipt payload built for
 * an offline sale. The tests parse JSON literals and compare exact results, with no printer and no
 * event loop. The last test also reads the built payload's printer_config back through
 * PrinterTarget::fromConfigMap, which ties the builder to the settings reader.
 */
#include <gtest/gtest.h>

#include "core/printing/degraded_receipt_payload.h"
#include "core/printing/printer_target.h"
#include "core/printing/ticket_values.h"
#include "support/qt_printers.h"
#include "utf8_text.h"

namespace tavik {
namespace {

using printing_test::utf8Text;

TEST(PrinterTarget, ReadsSettingsLeniently) {
    struct Case {
        const char* config;
        PrinterTarget expected;
    };
    using M = PrinterConnectionMode;
    // Expected values run in the order mode, IP, port, printer name, paper width, then the
    // drawer's m, t1 and t2. Fields fall back one by one: a paper width of "abc" gives 80 while
    // the drawer's m of 1 in the same map is kept. The number 9100.7 is cut to 9100, but the text
    // "80.0" is not a port and gives 9100. The port 4294976396 is 2^32 + 9100, so wrapping it to
    // 32 bits would look like the default port.
    const Case cases[] = {
        {"null", PrinterTarget{}},
        {"[]", PrinterTarget{}},
        {R"({})", PrinterTarget{M::local, std::nullopt, 9100, std::nullopt, 80, 0, 25, 250}},
        {R"({"connection_mode": "network", "printer_ip": " 192.168.1.50 ", "printer_port": 9100.7})",
         PrinterTarget{M::network, utf8Text("192.168.1.50"), 9100, std::nullopt, 80, 0, 25, 250}},
        {R"({"connection_mode": "USB", "printer_ip": "   ", "printer_name": " EPSON_TM ", "paper_width": "58"})",
         PrinterTarget{M::local, std::nullopt, 9100, utf8Text("EPSON_TM"), 58, 0, 25, 250}},
        {R"({"printer_port": "80.0", "paper_width": "abc", "drawer": {"m": 1}})",
         PrinterTarget{M::local, std::nullopt, 9100, std::nullopt, 80, 1, 25, 250}},
        {R"({"printer_port": " 9101 ", "paper_width": 60, "drawer": "0,25,250"})",
         PrinterTarget{M::local, std::nullopt, 9101, std::nullopt, 60, 0, 25, 250}},
        {R"({"printer_name": 42, "drawer": {"m": "1", "t1": 50.9, "t2": null}})",
         PrinterTarget{M::local, std::nullopt, 9100, utf8Text("42"), 80, 1, 50, 250}},
        // A port beyond the int range is clamped, never wrapped round to a valid one.
        {R"({"printer_port": 4294976396})",
         PrinterTarget{M::local, std::nullopt, 2147483647, std::nullopt, 80, 0, 25, 250}},
        {R"({"printer_port": -1})", PrinterTarget{M::local, std::nullopt, -1, std::nullopt, 80, 0, 25, 250}},
    };
    for (const auto& c : cases) {
        const PrinterTarget t = PrinterTarget::fromConfigMap(Json::parse(c.config));
        EXPECT_EQ(t, c.expected) << c.config;
    }
    // One enum has two texts: the qualified name here, and below it the upper-case word that
    // settings maps carry.
    EXPECT_EQ(toString(PrinterConnectionMode::network), utf8Text("PrinterConnectionMode.network"));
    EXPECT_EQ(enumWireText(kPrinterConnectionModeWire, PrinterConnectionMode::local), utf8Text("LOCAL"));
}

TEST(PrinterTarget, CharactersPerLineFromPaperWidth) {
    // The step lies between 60 and 61. An empty map takes the default width of 80 and so gets 42
    // columns, and the text "58" counts as a number.
    for (const auto& [config, columns] : std::initializer_list<std::pair<const char*, int>>{
             {R"({"paper_width": 60})", 32},
             {R"({"paper_width": 61})", 42},
             {R"({"paper_width": "58"})", 32},
             {R"({})", 42},
         }) {
        EXPECT_EQ(PrinterTarget::fromConfigMap(Json::parse(config)).charsPerLine(), columns) << config;
    }
}

TEST(TicketValues, ReadingRules) {
    // Several keys hold nearly the same value in another type, to tell the readers apart: b is a
    // boolean but bt a text, and ti is a whole number as text but tf has a decimal point.
    const Json doc =
        Json::parse(R"({"i": 2, "d": 2.0, "h": 12.5, "t": "12,5", "p": " 12.5 ", "b": true, "bt": "true",
        "n": null, "z": 0, "e": "", "bad": "abc", "o": {"a": 1}, "big": 1e30, "ti": " 80 ", "tf": "80.0"})");
    EXPECT_EQ(ticketText(doc["i"]), utf8Text("2"));
    // The number keeps its ".0" as plain text, whereas fmtNum below turns the same value into "2".
    EXPECT_EQ(ticketText(doc["d"]), utf8Text("2.0"));
    EXPECT_EQ(ticketText(doc["b"]), utf8Text("true"));
    EXPECT_EQ(ticketText(doc["n"]), utf8Text(""));
    EXPECT_EQ(ticketText(doc["missing"]), utf8Text(""));
    EXPECT_EQ(ticketNumber(doc["h"]), 12.5);
    // A decimal comma is read like a point.
    EXPECT_EQ(ticketNumber(doc["t"]), 12.5);
    EXPECT_EQ(ticketNumber(doc["p"]), 12.5);
    EXPECT_EQ(ticketNumber(doc["bad"]), 0.0);
    // A boolean does not count as 1.
    EXPECT_EQ(ticketNumber(doc["b"]), 0.0);
    EXPECT_EQ(ticketNumber(doc["missing"]), 0.0);
    // The second argument is the fallback. The number 12.5 is cut to 12, but the text "80.0" falls
    // back to 7, as does 1e30, which no integer type here could hold.
    EXPECT_EQ(ticketInteger(doc["h"], 7), 12);
    EXPECT_EQ(ticketInteger(doc["ti"], 7), 80);
    EXPECT_EQ(ticketInteger(doc["tf"], 7), 7);
    EXPECT_EQ(ticketInteger(doc["big"], 7), 7);
    EXPECT_EQ(ticketInteger(doc["o"], 7), 7);
    EXPECT_TRUE(ticketFlag(doc["b"]));
    // The text "true" is not a flag, which is why a payload with quoted options prints nothing.
    EXPECT_FALSE(ticketFlag(doc["bt"]));
    EXPECT_FALSE(ticketTruthy(doc["z"]));
    EXPECT_FALSE(ticketTruthy(doc["e"]));
    EXPECT_FALSE(ticketTruthy(doc["n"]));
    EXPECT_TRUE(ticketTruthy(doc["bad"]));
    EXPECT_TRUE(ticketTruthy(doc["o"]));
    EXPECT_EQ(fmtNum(doc["d"]), utf8Text("2"));
    EXPECT_EQ(fmtNum(doc["p"]), utf8Text("12.5"));
    // Text that is not plain decimal notation keeps its comma, though ticketNumber reads the same
    // value as 12.5.
    EXPECT_EQ(fmtNum(doc["t"]), utf8Text("12,5"));
    EXPECT_EQ(fmtNum(doc["b"]), utf8Text("true"));
}

TEST(TicketValues, PreBillItemFallbacks) {
    // A zero in the first key falls through to the second, so the line discount is 2. The order
    // discount "1,5" is not zero, so the 9 behind it is ignored.
    const Json item =
        Json::parse(R"({"remise_ligne_ttc": 0, "__remise_ligne_total": 2, "remise_commande_ttc": "1,5",
        "__remise_commande_total": 9, "__price_before_remise": "12.00"})");
    EXPECT_EQ(preBillRemiseLigne(item), 2.0);
    EXPECT_EQ(preBillRemiseCommande(item), 1.5);
    EXPECT_EQ(preBillPriceBeforeRemise(item), 12.0);
    EXPECT_EQ(preBillRemiseLigne(Json::object()), 0.0);
}

TEST(DegradedReceipt, PayloadOfAnOfflineSale) {
    // The price is that of the whole line, and the unit price is worked out from it: 25 / 2 = 12.5
    // and 4.50 / 3 = 1.5. A quantity of 0 stays 0 and the unit price is then the line price, which
    // avoids a division by zero. Unreadable text gives quantity 1 and price 0.
    const Json lines = Json::parse(R"([
        {"libelle": "Burger", "qte": 2, "prix": 25},
        {"designation": "Frites", "qty": 0, "total_ttc": 4},
        {"libelle": "Cafe", "qte": "3", "prix": "4,50"},
        {"libelle": "The", "qte": "trois", "prix": "abc"},
        {"libelle": 7, "qte": "1.5", "prix": 3}])");
    const QDateTime moment(QDate(2026, 9, 9), QTime(21, 5, 7, 250));
    // The total is the last argument and is not added up from the lines: they come to 36.5, yet
    // 41.5 is expected. The two empty optionals are the table and the printer settings, which end
    // up as an empty text and an empty map.
    const Json payload = buildDegradedReceiptPayload(moment, true, lines, utf8Text("Espèces"), std::nullopt,
                                                     std::nullopt, 41.5);
    const Json expected = Json::parse(R"({
        "printer_config": {},
        "ticket": {"resto_nom": "", "date_edition": "2026-09-09T21:05:07.250", "is_comptoir": true,
                   "table_numero": "", "moyen_paiement": "Espèces", "numero_commande": ""},
        "facture_view": {
            "lines": [
                {"kind": "simple", "qty": 2, "designation": "Burger", "total_ttc": 25, "pu_ttc": 12.5},
                {"kind": "simple", "qty": 0, "designation": "Frites", "total_ttc": 4, "pu_ttc": 4},
                {"kind": "simple", "qty": 3, "designation": "Cafe", "total_ttc": 4.5, "pu_ttc": 1.5},
                {"kind": "simple", "qty": 1, "designation": "The", "total_ttc": 0, "pu_ttc": 0},
                {"kind": "simple", "qty": 1.5, "designation": "7", "total_ttc": 3, "pu_ttc": 2}],
            "totals": {"total_ttc": 41.5}},
        "options": {"provisional": true, "title": "TICKET PROVISOIRE - Mode hors-ligne",
                    "subtitle": "Ticket definitif emis a la reconnexion", "do_print": true, "open_drawer": false}})");
    EXPECT_EQ(payload, expected) << payload.toText(Json::Format::Indented).toStdString();
    // Keys in the order the server writes them.
    EXPECT_EQ(payload.view().keys(), (QStringList{utf8Text("printer_config"), utf8Text("ticket"),
                                                  utf8Text("facture_view"), utf8Text("options")}));
    // No cached settings: local mode without a printer name, so nothing will be sent.
    const PrinterTarget target = PrinterTarget::fromConfigMap(payload["printer_config"]);
    EXPECT_EQ(target.mode, PrinterConnectionMode::local);
    EXPECT_FALSE(target.printerName);

    const Json config = Json::object({{"connection_mode", "NETWORK"}, {"printer_ip", "10.0.0.2"}});
    // With settings and a table given, both must come through unchanged, even for a sale without
    // lines.
    const Json withConfig =
        buildDegradedReceiptPayload(moment, false, Json::array(), utf8Text("CB"), utf8Text("4+5"), config, 0);
    EXPECT_EQ(withConfig["printer_config"].toJson(), config);
    EXPECT_EQ(withConfig["ticket"]["table_numero"].toString(), utf8Text("4+5"));
}

}  // namespace
}  // namespace tavik
