/*
 * Checks that receipts fit the paper and that amounts keep all their digits. The first test sends
 * many combinations of row, ticket kind and paper width through preparePrintJob, decodes the bytes
 * with printedLines and measures the lines in columns. The other two call the layout functions
 * directly and compare exact lines on 32 columns. The decoder accepts a fixed set of commands, so
 * a receipt that starts to use another one fails here until printedLines knows its length.
 */
#include <gtest/gtest.h>

#include "core/printing/degraded_receipt_payload.h"
#include "core/printing/printer_service.h"
#include "core/printing/receipt_layout.h"
#include "core/printing/receipt_text.h"

namespace tavik {
namespace {

// One printed line as the printer sees it: its characters and whether it prints at double width.
struct PrintedLine {
    QByteArray text;
    bool doubleWidth = false;
    // Width in columns of normal size: 16 characters at double width fill all 32 columns of narrow
    // paper.
    int width() const { return int(text.size()) * (doubleWidth ? 2 : 1); }
};

// Reads a receipt job back as the printer would: the commands the receipts use are consumed, the
// text bytes (one per character in code page 858) collected line by line. Anything else fails.
QList<PrintedLine> printedLines(const QByteArray& job) {
    QList<PrintedLine> lines;
    PrintedLine current;
    // The size is a state of the printer that lasts until the next GS !, so it is kept outside the
    // current line, which is reset at each line feed.
    bool doubleSize = false;
    for (qsizetype i = 0; i < job.size(); ++i) {
        const auto c = static_cast<unsigned char>(job[i]);
        if (c == 0x1B || c == 0x1D) {
            // A lone ESC or GS at the end of the job yields 0, which matches no command and ends
            // in the failure below.
            const char command = i + 1 < job.size() ? job[i + 1] : 0;
            if (c == 0x1B && command == '@') {
                i += 1;
            } else if (c == 0x1D && command == '!' && i + 2 < job.size()) {
                // Bit 0x10 of the size byte doubles the width. The low bits set the height, which
                // takes no extra columns.
                doubleSize = (job[i + 2] & 0x10) != 0;
                i += 2;
            } else if ((c == 0x1B && QByteArray("taEd").contains(command)) || (c == 0x1D && command == 'V')) {
                // These commands have one parameter byte. This skips the letter and the parameter,
                // and the loop's own step leaves the last of the three bytes: from index 10
                // reading goes on at 13.
                i += 2;
            } else {
                // The length of an unknown command is not known either, so reading on could take
                // its parameters for text.
                ADD_FAILURE() << "unexpected command at byte " << i;
                return lines;
            }
            continue;
        }
        if (c == '\n') {
            lines.append(current);
            current = {};
            continue;
        }
        current.text.append(char(c));
        // One wide character makes the whole line count as wide, so a line of mixed sizes is
        // measured too wide rather than too narrow.
        current.doubleWidth = current.doubleWidth || doubleSize;
    }
    // Text after the last line feed still counts as a line.
    if (!current.text.isEmpty()) {
        lines.append(current);
    }
    return lines;
}

Json receiptPayload(int paperWidth, JsonView options, const Json& lines, const Json& totals,
                    const Json& vat) {
    Json facture = Json::object({{"lines", lines}, {"totals", totals}, {"tva_summary", vat}});
    // The texts are long on purpose. The signature is 64 characters without a space, so breaking
    // at words alone could not fit it into 32 or 42 columns.
    Json ticket = Json::object({{"resto_nom", "Brasserie du Grand Marché de la Gare Saint-Lazare"},
                                {"resto_adresse", "12 avenue des Champs-Elysees, 75008 Paris"},
                                {"numero_commande", "CMD-2026-000000000123456789"},
                                {"table_numero", "12+13+14+15+16+17+18"},
                                {"moyen_paiement", "IMPUTATION"},
                                {"numero_ticket_addition", "T-0000000000000000000000000042"},
                                {"signature", QString(64, u'a')},
                                {"date_edition", "2026-09-09T12:30:00"}});
    Json payload = Json::object({{"printer_config", Json::object({{"connection_mode", "NETWORK"},
                                                                  {"printer_ip", "127.0.0.1"},
                                                                  {"paper_width", paperWidth}})},
                                 {"options", options.toJson()},
                                 {"ticket", std::move(ticket)},
                                 {"facture_view", std::move(facture)}});
    return payload;
}

void expectFits(const QByteArray& job, int columns, const std::string& what) {
    // ESC @ resets the printer and ESC t with 0x13 selects the code page. Both must come before
    // any text, or the accented letters would print as other characters.
    const QByteArray start("\x1B\x40\x1B\x74\x13", 5);
    EXPECT_TRUE(job.startsWith(start)) << what << ": " << job.left(8).toHex(' ').constData();
    for (const PrintedLine& line : printedLines(job)) {
        EXPECT_LE(line.width(), columns)
            << what << ": \"" << line.text.constData() << '"' << (line.doubleWidth ? " (double)" : "");
    }
}

// Every job selects the code page its text is encoded in, and no line of any receipt is wider
// than the paper, whatever the server sends.
TEST(ReceiptFit, EveryLineOfEveryJobFitsThePaper) {
    // At 55 characters it is wider than both papers. Its accented letters take two bytes in UTF-8
    // but one in the job, where bytes are counted as columns.
    const Json longName = Json(QStringLiteral("Entrecôte grillée sauce au poivre vert et frites maison"));
    struct Row {
        const char* name;
        Json line;
    };
    // The rows go from ordinary to absurd. In "amounts leaving no room for the name", quantity and
    // amounts alone take 7 + 12 + 15 = 34 characters, more than the 32 columns of narrow paper.
    // The name of a row appears in the failure message.
    const Row rows[] = {
        {"plain", Json::parse(R"({"designation": "Café", "qty": 2, "pu_ttc": 2.5, "total_ttc": 5})")},
        {"large quantity and amounts",
         Json::parse(R"({"designation": "Vin", "qty": 125, "pu_ttc": 1234.5, "total_ttc": 154312.5})")},
        {"long name and amounts",
         Json::object(
             {{"designation", longName}, {"qty", 1000}, {"pu_ttc", 99999.99}, {"total_ttc", 99999990}})},
        {"amounts leaving no room for the name",
         Json::parse(R"({"designation": "Champagne", "qty": "1000000", "pu_ttc": 123456789.99,
                         "total_ttc": 123456789990000})")},
        {"amount wider than the paper",
         Json::parse(R"({"designation": "X", "qty": 1, "pu_ttc": 1e30, "total_ttc": -1e30})")},
        {"discount, extras and menu children",
         Json::object({{"designation", longName},
                       {"kind", "MENU"},
                       {"qty", 3},
                       {"pu_ttc", 123456.78},
                       {"price_before_remise", 123456789.5},
                       {"remise_ligne_ttc", 12345678.25},
                       {"total_ttc", 111111111.25},
                       {"extras_ttc", 98765432.1},
                       {"children", Json::parse(R"([{"kind": "MENU_ITEM",
                            "text": "Entrée : velouté de potimarron aux éclats de châtaigne", "extra_ttc": 123456.5,
                            "components": [{"text": "Supplément cheddar affiné vingt-quatre mois", "extra_ttc": 1.5}]},
                            {"kind": "COMPONENT", "text": "Sans gluten", "extra_ttc": 0}])")}})},
        {"grouped", Json::parse(R"({"designation": "Eau minérale gazeuse", "qty": 12345, "grouped": true,
                                    "pu_ttc": 4, "total_ttc": 49380})")},
    };
    const Json totals = Json::parse(R"({"total_ttc": 1234567890.12, "total_ht": 1028806575.1,
        "total_tva": 205761315.02, "remise_totale": 98765432.1, "remise_ligne_totale": 12345678.9,
        "remise_commande_totale": 86419753.2, "remise_commande_pct": "12.5% fidélité",
        "total_before_remise": 1333333322.22})");
    const Json vat = Json::parse(R"([{"taux": "5.5", "total_ht": 154312.5, "total_tva": 8487.19,
        "total_ttc": 162799.69}, {"taux": "20", "total_ht": 1234567890.5, "total_tva": 246913578.1,
        "total_ttc": 1481481468.6}])");
    // Only the second kind opens the drawer, and its job is the one that starts with a pulse.
    const Json kinds[] = {
        Json::parse(R"({"title": "PRE_ADDITION", "do_print": true})"),
        Json::parse(R"({"title": "ADDITION", "print_count": 3, "do_print": true, "open_drawer": true,
                        "subtitle": "Servi par Jean-Christophe de la Fontaine-Dubois",
                        "footer_message": "Merci de votre visite et a tres bientot dans notre etablissement"})"),
        Json::parse(R"({"provisional": true, "title": "TICKET PROVISOIRE - Mode hors-ligne prolongé",
                        "do_print": true})"),
    };
    for (const int paperWidth : {58, 80}) {
        // States the column rule again instead of asking charsPerLine(), so a change there shows
        // up here.
        const int columns = paperWidth > 60 ? 42 : 32;
        for (const Row& row : rows) {
            for (const Json& options : kinds) {
                // Two widths, seven rows and three kinds make 42 jobs, each with a single row and
                // the same totals and VAT lines.
                const Json payload =
                    receiptPayload(paperWidth, options, Json::array({row.line}), totals, vat);
                QByteArray job = preparePrintJob(payload).bytes;
                // The pulse is ESC p with three parameters, five bytes in all. It is taken off
                // because expectFits wants the reset first and printedLines does not know ESC p.
                if (job.startsWith("\x1B\x70")) {
                    job.remove(0, 5);  // the drawer pulse goes before the receipt
                }
                expectFits(
                    job, columns,
                    std::to_string(paperWidth) + " mm, " + row.name + ", " + options.toBytes().toStdString());
            }
        }
        // The provisional receipt printed offline.
        const Json offline = buildDegradedReceiptPayload(
            QDateTime(QDate(2026, 9, 9), QTime(12, 30)), false,
            Json::array({Json::object({{"libelle", longName}, {"qte", 125}, {"prix", 154312.5}})}),
            QStringLiteral("Carte bancaire (Tap to Pay)"), QStringLiteral("12"),
            Json::object(
                {{"connection_mode", "NETWORK"}, {"printer_ip", "127.0.0.1"}, {"paper_width", paperWidth}}),
            154312.5);
        // The offline payload takes the same way to the printer, with the paper width coming from
        // the settings passed to its builder.
        expectFits(preparePrintJob(offline).bytes, columns, std::to_string(paperWidth) + " mm, offline");
    }
}

// The name gives way to the amounts, which keep every digit.
TEST(ReceiptFit, TheNameGivesWayAndAmountsStayWhole) {
    const ReceiptColumns w32(32);
    struct Case {
        const char* qty;
        const char* name;
        const char* price;
        const char* total;
        QStringList expected;
    };
    // In the second case quantity and amounts take 3 + 6 + 8 characters and the gaps 3, which
    // leaves 12 of the 32 for the name: "Vin rouge de" fits and "Bourgogne" goes to an indented
    // second line. In the last case the figures alone need 34, so the amounts move to a line of
    // their own, aligned right.
    const Case cases[] = {
        {"125", "Vin rouge", "1234.5", "154312.5", {QStringLiteral("125 Vin rouge    1234.5 154312.5")}},
        {"125",
         "Vin rouge de Bourgogne",
         "1234.5",
         "154312.5",
         {QStringLiteral("125 Vin rouge de 1234.5 154312.5"),
          QStringLiteral("     Bourgogne                  ")}},
        {"2", "Cafe", "2.5", "5", {QStringLiteral(" 2 Cafe              2.5       5")}},
        {"1000000",
         "Champagne",
         "123456789.99",
         "123456789990000",
         {QStringLiteral("1000000 Champagne"), QStringLiteral("    123456789.99 123456789990000")}},
    };
    for (const Case& c : cases) {
        const QStringList rows = tableRowLines(QString::fromUtf8(c.qty), QString::fromUtf8(c.name),
                                               QString::fromUtf8(c.price), QString::fromUtf8(c.total), w32);
        EXPECT_EQ(rows, c.expected) << c.name;
    }
    // PU and EUR end in columns 24 and 32, the same as 2.5 and 5 in the Cafe row above.
    EXPECT_EQ(tableHeaderLine(w32), QStringLiteral("Qte Articles          PU     EUR"));
    EXPECT_EQ(tableHeaderLine(ReceiptColumns(42)).size(), 42);
}

// The total prints at double size on half the paper; when it does not fit there, the amount
// goes under its label, then to normal size, never cut.
TEST(ReceiptFit, TheTotalIsNeverCut) {
    struct Case {
        double total;
        QStringList expected;  // the double-size lines, then the normal ones
        bool doubleSize;
    };
    // At double size 16 columns remain. "TOTAL: 24.50 EUR" takes exactly 16. With 154312.50 it
    // would take 20, so the label and the 13-character amount are centred on two lines. The last
    // amount needs 20 even without its label, so the whole line of 27 goes to normal size, centred
    // with 2 spaces.
    const Case cases[] = {
        {24.5, {QStringLiteral("TOTAL: 24.50 EUR")}, true},
        {154312.5, {QStringLiteral("     TOTAL:"), QStringLiteral(" 154312.50 EUR")}, true},
        {1234567890123.5, {QStringLiteral("  TOTAL: 1234567890123.50 EUR")}, false},
    };
    for (const Case& c : cases) {
        const Json facture = Json::object({{"totals", Json::object({{"total_ttc", c.total}})}});
        const TicketLines lines = buildStyledTicketLines(
            {Json::object({{"resto_nom", "X"}}), Json::parse(R"({"provisional": true})"), 32, facture});
        QStringList totals;
        for (const TicketLine& line : lines) {
            // The table header also contains EUR, so it is left out by its first word.
            if (line.bold && !line.text.startsWith(u"Qte") &&
                (line.text.contains(u"TOTAL") || line.text.contains(u"EUR"))) {
                totals.append(line.text);
                EXPECT_EQ(line.doubleSize, c.doubleSize) << line.text.toStdString();
            }
        }
        // Comparing the whole list also catches a total that is printed twice or split
        // differently.
        EXPECT_EQ(totals, c.expected) << c.total;
    }
}

}  // namespace
}  // namespace tavik
