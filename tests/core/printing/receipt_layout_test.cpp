#include <gtest/gtest.h>

#include "core/printing/degraded_receipt_payload.h"
#include "core/printing/escpos/ticket_escpos.h"
#include "core/printing/printer_service.h"
#include "core/printing/receipt_layout.h"
#include "golden_file.h"
#include "support/qt_printers.h"
#include "utf8_text.h"

namespace tavik {
namespace {

using printing_test::utf8Text;

using printing_test::expectGolden;
using printing_test::hexRows;
using printing_test::readGoldenJson;
using printing_test::renderLines;

// The options of each kind of receipt printed from the shared document.
Json optionsFor(const QString& kind) {
    if (kind == u"prebill") {
        return Json::parse(R"({"title": "PRE_ADDITION", "do_print": true})");
    }
    if (kind == u"original") {
        return Json::parse(R"({"title": "ADDITION", "print_count": 0, "do_print": true, "open_drawer": true,
            "subtitle": "Servi par Julie", "footer_message": "Merci de votre visite !\n\n  A bientot chez Tavik  "})");
    }
    return Json::parse(R"({"title": "ticket", "print_count": 2, "do_print": true})");
}

// The provisional receipt as the till builds it offline.
Json provisionalPayload(int paperWidth) {
    const Json lines = Json::parse(R"([
        {"libelle": "Burger", "qte": 2, "prix": 25},
        {"libelle": "Café gourmand", "qte": "3", "prix": "13,50"},
        {"designation": "Eau", "qty": "trois", "total_ttc": 3}])");
    const Json config = Json::object(
        {{"connection_mode", "NETWORK"}, {"printer_ip", "127.0.0.1"}, {"paper_width", paperWidth}});
    return buildDegradedReceiptPayload(QDateTime(QDate(2026, 9, 9), QTime(12, 30)), false, lines,
                                       utf8Text("Espèces"), utf8Text("12"), config, 41.5);
}

TEST(ReceiptLayout, GoldenReceipts) {
    const Json doc = readGoldenJson(QStringLiteral("receipt_document.json"));
    ASSERT_TRUE(doc.isObject());
    for (const QString& kind :
         {QStringLiteral("prebill"), QStringLiteral("original"), QStringLiteral("duplicate")}) {
        const Json options = optionsFor(kind);
        for (int columns : {32, 42}) {
            const TicketLines lines =
                buildStyledTicketLines({doc["ticket"], options, columns, doc["facture_view"]});
            expectGolden(kind + u'_' + QString::number(columns) + QStringLiteral(".txt"), renderLines(lines));
        }
    }
    for (int paper : {58, 80}) {
        const Json payload = provisionalPayload(paper);
        const int columns = PrinterTarget::fromConfigMap(payload["printer_config"]).charsPerLine();
        const TicketLines lines =
            buildStyledTicketLines({payload["ticket"], payload["options"], columns, payload["facture_view"]});
        expectGolden(QStringLiteral("provisional_%1.txt").arg(columns), renderLines(lines));
    }
}

TEST(ReceiptLayout, GoldenEscPosJobs) {
    const Json doc = readGoldenJson(QStringLiteral("receipt_document.json"));
    // The drawer pulse goes ahead of the receipt, in the same job.
    Json payload = Json::object({{"printer_config", Json::parse(R"({"connection_mode": "NETWORK",
        "printer_ip": "10.0.0.9", "paper_width": 80, "drawer": {"m": 1, "t1": 50}})")},
                                 {"options", optionsFor(QStringLiteral("original"))},
                                 {"ticket", doc["ticket"].toJson()},
                                 {"facture_view", doc["facture_view"].toJson()}});
    expectGolden(QStringLiteral("job_original_42.hex"), hexRows(preparePrintJob(payload).bytes));

    // A logo of 256 rows on 58 mm paper: bands of 255 and 1 rows.
    QByteArray raster;
    for (int row = 0; row < 256; ++row) {
        raster += QByteArray(48, row % 2 == 0 ? '\xF0' : '\x0F');
    }
    Json options = optionsFor(QStringLiteral("prebill"));
    options.set("logo_bitmap", QString::fromLatin1(raster.toBase64()));
    expectGolden(QStringLiteral("job_prebill_32_logo.hex"),
                 hexRows(buildTicketEscpos(doc["facture_view"], options, doc["ticket"], 32)));
}

TEST(ReceiptLayout, MinimalTicketStillPrintsAWholeReceipt) {
    const Json ticket = Json::object({{"resto_nom", "Chez Paul"}});
    const Json options = Json::object({{"title", "ADDITION"}});
    const TicketLines lines = buildStyledTicketLines({ticket, options, 42, JsonView()});
    const QByteArray text = renderLines(lines);
    EXPECT_TRUE(text.contains("|Commande:    Table: -|"));
    EXPECT_FALSE(text.contains("Date:"));
    EXPECT_FALSE(text.contains("Paiement"));
    EXPECT_FALSE(text.contains("B..|TVA"));
    EXPECT_TRUE(text.contains("BD.|   TOTAL: 0.00 EUR|"));
    EXPECT_EQ(lines.front(), (TicketLine{utf8Text("      Chez Paul"), false, true, true}));
    EXPECT_EQ(lines.at(2), (TicketLine{utf8Text("            ORIGINALE ADDITION"), true, false, false}));
    // No address, telephone or SIRET: the empty line after them resets the alignment.
    EXPECT_EQ(lines.at(4), (TicketLine{QString(), false, false, true}));
    EXPECT_EQ(lines.last(), TicketLine{});
}

TEST(ReceiptLayout, Titles) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"provisional": true})", "TICKET PROVISOIRE"},
        {R"({"provisional": true, "title": "Essai"})", "Essai"},
        {R"({"provisional": "true", "title": "ADDITION"})", "ORIGINALE ADDITION"},
        {R"({"title": "PRE_ADDITION"})", "PRE-ADDITION"},
        {R"({})", "PRE-ADDITION"},
        {R"({"title": "Addition", "print_count": 0})", "ORIGINALE ADDITION"},
        {R"({"title": "TICKET", "print_count": 1})", "DUPLICATA N1 ADDITION"},
        {R"({"title": "ADDITION", "print_count": "2"})", "DUPLICATA N2 ADDITION"},
        {R"({"title": "ADDITION", "print_count": 3.9})", "DUPLICATA N3 ADDITION"},
        {R"({"title": "ADDITION", "print_count": 0.5})", "DUPLICATA ADDITION"},
        {R"({"title": "ADDITION", "print_count": -1})", "ORIGINALE ADDITION"},
    };
    for (const auto& [options, title] : cases) {
        EXPECT_EQ(ticketTitle(Json::parse(options)), utf8Text(title)) << options;
    }
}

// The article table and its sub-lines, line by line.
TEST(ReceiptLayout, ArticleLines) {
    struct Case {
        const char* line;
        int columns;
        QStringList expected;
    };
    const Case cases[] = {
        {R"({"kind": "PRODUIT", "qty": 2, "designation": "Cafe", "pu_ttc": 2.5, "total_ttc": 5, "grouped": true})",
         42,
         {utf8Text("  2 Cafe (x2)                 2.5        5")}},
        // No quantity prints 1; without price_after_ligne_remise the total is total_ttc.
        {R"({"designation": "Tarte", "pu_ttc": "6.50", "total_ttc": "6.50"})",
         42,
         {utf8Text("  1 Tarte                     6.5      6.5")}},
        // A decimal quantity keeps its own form, its column widening as the name's narrows; zero
        // prices are left blank.
        {R"({"qty": 2.0, "designation": "Pain", "pu_ttc": 0, "total_ttc": 0, "grouped": true})",
         32,
         {utf8Text("2.0 Pain (x2.0)                 ")}},
        // A menu prints no supplements line; its tag goes whole to a further row when the name
        // leaves it no room.
        {R"({"kind": "MENU", "qty": 1, "designation": "Formule midi", "pu_ttc": 15, "total_ttc": 17, "extras_ttc": 2})",
         32,
         {utf8Text(" 1 Formule midi       15      17"), utf8Text("   [MENU]") + QString(23, u' ')}},
        {R"({"kind": "MENU", "qty": 1, "designation": "Menu", "pu_ttc": 15, "total_ttc": 15})",
         32,
         {utf8Text(" 1 Menu [MENU]        15      15")}},
        // A name cut at the paper's width keeps its grouped count whole; "œ", which the printer's
        // code page lacks, is spelt out.
        {R"({"qty": 3, "grouped": true, "designation": "Œuf mayonnaise maison", "pu_ttc": 6.5, "total_ttc": 19.5})",
         32,
         {utf8Text(" 3 OEuf mayonnais    6.5    19.5"), utf8Text("   e maison (x3)") + QString(16, u' ')}},
        // A discount given as the text 1,5 counts as 1.5 and prints as received.
        {R"({"qty": 1, "designation": "Plat", "pu_ttc": 12, "total_ttc": 12, "price_after_ligne_remise": 10.5,
             "remise_ligne_ttc": "1,5"})",
         42,
         {utf8Text("  1 Plat                       12     10.5"), utf8Text("   Prix: 12 -> 10.5 EUR"),
          utf8Text("   Remise produit: -1,5 EUR"), QString()}},
        {R"({"qty": 1, "designation": "Salade", "pu_ttc": 9, "total_ttc": 10.2, "extras_ttc": "1,20",
             "children": [{"kind": "COMPONENT", "text": "Feta", "extra_ttc": "1,20"}, 7]})",
         42,
         {utf8Text("  1 Salade                      9     10.2"), utf8Text("   dont supplements: +1.2 EUR"),
          utf8Text("     * Feta (+1.2)"), QString()}},
    };
    for (const auto& c : cases) {
        const Json facture = Json::object({{"lines", Json::array({Json::parse(c.line)})}});
        const TicketLines lines = buildStyledTicketLines({JsonView(), JsonView(), c.columns, facture});
        // The table starts after the header and its rule, and ends before the closing rule.
        qsizetype header = 0;
        while (header < lines.size() &&
               !lines[header].text.startsWith(c.columns > 32 ? utf8Text("Qte ") : utf8Text("Qte"))) {
            ++header;
        }
        QStringList table;
        for (qsizetype i = header + 2; i < lines.size() && !lines[i].text.startsWith(u"---"); ++i) {
            table << lines[i].text;
        }
        EXPECT_EQ(table, c.expected) << c.line;
    }
}

TEST(ReceiptLayout, TotalsDiscountsAndVat) {
    const auto render = [](const char* facture, const char* options = "{}", const char* ticket = "{}") {
        return renderLines(
            buildStyledTicketLines({Json::parse(ticket), Json::parse(options), 42, Json::parse(facture)}));
    };
    // Discounts without a total before them: no SOUS-TOTAL line.
    const QByteArray noSubtotal =
        render(R"({"totals": {"remise_totale": 2, "remise_commande_totale": 2, "total_ttc": 24.5}})");
    EXPECT_TRUE(noSubtotal.contains("B..|                 REMISES|"));
    const auto row = [](const char* left, const char* right) {
        return QByteArray("...|" + QByteArray(left).leftJustified(42 - qstrlen(right), ' ') + right + "|");
    };
    EXPECT_TRUE(noSubtotal.contains(row("Sur commande", "-2.00 EUR")));
    EXPECT_FALSE(noSubtotal.contains("SOUS-TOTAL"));
    EXPECT_TRUE(noSubtotal.contains("BD.|  TOTAL: 24.50 EUR|"));
    // No VAT rows in the body: the ticket's are used; none at all: no VAT block.
    const QByteArray ticketVat =
        render(R"({"tva_summary": []})", "{}",
               R"({"tva_summary": [{"taux": 5.5, "total_ht": 10, "total_tva": 0.55, "total_ttc": 10.55}]})");
    EXPECT_TRUE(ticketVat.contains("...|5,5%          10        0.55         10.55|"));
    EXPECT_FALSE(render("{}").contains("B..|TVA "));
    // A provisional receipt has no TOTAL HT and no TOTAL TVA; a pre-bill has both, from the ticket
    // when the body's are zero.
    EXPECT_FALSE(render("{}", R"({"provisional": true})").contains("TOTAL HT"));
    const QByteArray fallback =
        render(R"({"totals": {"total_ht": 0}})", "{}", R"({"total_ht": 12.5, "total_tva": "1,25"})");
    EXPECT_TRUE(fallback.contains(row("TOTAL HT", "12.50 EUR")));
    EXPECT_TRUE(fallback.contains(row("TOTAL TVA", "1.25 EUR")));
    // A pre-bill prints its two rules one after the other (no payment block).
    const QByteArray rule = QByteArray("...|") + QByteArray(42, '-') + "|\n";
    EXPECT_TRUE(render("{}").contains(QByteArray(rule + rule + "B..|Qte")));
}

TEST(ReceiptLayout, ControlCharactersNeverReachThePrinterAsCommands) {
    // A designation and a restaurant name carrying a drawer pulse and a paper cut.
    const Json ticket = Json::object({{"resto_nom", QStringLiteral("Evil\x1Bp\x00\x19\xFA")}});
    const Json facture = Json::parse(
        R"({"lines": [{"designation": "Soupe\u001dV\u0000\u001b@", "pu_ttc": 1, "total_ttc": 1}]})");
    const QByteArray job = buildTicketEscpos(facture, Json::parse(R"({"title": "ADDITION"})"), ticket, 42);
    EXPECT_FALSE(job.contains(QByteArray("\x1Bp", 2)));
    EXPECT_EQ(job.count(QByteArray("\x1DV", 2)), 1);  // the one cut, at the end
    EXPECT_EQ(job.count(QByteArray("\x1B@", 2)), 1);  // the one initialisation, at the start
    EXPECT_TRUE(job.endsWith(QByteArray("\x1B\x64\x03\x1D\x56\x00", 6)));
    EXPECT_TRUE(job.contains("Soupe?V??@"));
}

TEST(ReceiptLayout, JobStartsWithInitAndTheCodePageThenTheFirstLine) {
    const QByteArray job = buildTicketEscpos(JsonView(), JsonView(), Json::object({{"resto_nom", "X"}}), 32);
    EXPECT_TRUE(job.startsWith(QByteArray("\x1B\x40\x1B\x74\x13\x1B\x61\x00\x1D\x21\x11", 11)));
    // A logo that is not base64 leaves the receipt without a logo.
    const QByteArray withBadLogo = buildTicketEscpos(JsonView(), Json::object({{"logo_bitmap", "%%%"}}),
                                                     Json::object({{"resto_nom", "X"}}), 32);
    EXPECT_EQ(withBadLogo, job);
}

}  // namespace
}  // namespace tavik
