/*
 * Follows the JSON lines of an order from their grouping into a cashier's rows, through the ticket
 * shown on screen, to the preview of the printed one. The grouping and formatting helpers are
 * checked on bare values; the widget tests then read the texts of a ticket, mostly from a sample
 * bill whose figures agree with one another. The preview tests compare its lines with what the
 * paper layout builds from the same settings, then follow its logo, given as a raster or by
 * address, through calls of setConfig.
 */
#include "shared/widgets/receipt/receipt_items.h"
#include "shared/widgets/receipt/receipt_ticket_widget.h"
#include "shared/widgets/receipt/ticket_apercu.h"
#include "shared/widgets/receipt/ticket_apercu_exemple.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLabel>

#include "kit_widget_fixture.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"
#include "support/widget_test.h"

namespace tavik {
namespace {

using namespace Qt::StringLiterals;

QList<Json> items(const char* json) {
    QList<Json> out;
    const Json list = Json::parse(json);
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Each element becomes a Json of its own, as the parsed list ends with this function.
        out << list.at(i).toJson();
    }
    return out;
}

TEST(ReceiptItemsTest, GroupsAsACashierReads) {
    struct Case {
        const char* name;
        const char* items;
        QList<int> counts;
        QList<double> amounts;
    };
    // Counts and amounts are listed row by row, in the order the rows first appear. Remarks are
    // compared trimmed, so " Saignant " joins "Saignant" for 2 × 12 = 24, and the menu type is
    // compared without regard to case. The quantity of a component is part of what makes two
    // products the same: one unit of item 3 does not merge with a product holding two. In the last
    // case 4 paid plus 1 of order discount shows as 5, and the bare number 12 still gets a row,
    // with an amount of 0.
    const Case cases[] = {
        {"three identical coffees merge",
         R"([{"produit_id": "c", "produit_nom": "Café", "unit_price_ttc": 2, "prix_total": 2, "taux_tva": 10},
             {"produit_id": "c", "produit_nom": "Café", "unit_price_ttc": 2, "prix_total": 2, "taux_tva": 10},
             {"produit_id": "c", "produit_nom": "Café", "unit_price_ttc": 2, "prix_total": 2, "taux_tva": 10}])",
         {3},
         {6}},
        {"a line discount keeps its own row",
         R"([{"produit_id": "p", "unit_price_ttc": 10, "prix_total": 8, "price_before_remise": 10, "remise_ligne_ttc": 2},
             {"produit_id": "p", "unit_price_ttc": 10, "prix_total": 10}])",
         {1, 1},
         {8, 10}},
        {"different remarks stay apart",
         R"([{"produit_id": "s", "unit_price_ttc": 12, "prix_total": 12, "remarques": "Saignant"},
             {"produit_id": "s", "unit_price_ttc": 12, "prix_total": 12, "remarques": " Saignant "},
             {"produit_id": "s", "unit_price_ttc": 12, "prix_total": 12, "remarques": "A point"}])",
         {2, 1},
         {24, 12}},
        {"the same menu with its choices in another order merges",
         R"([{"type": "menu", "produit_id": "m", "unit_price_ttc": 15, "prix_total": 15,
              "details": {"sections": [{"choix": [{"produit_id": "a"}, {"produit_id": "b", "remarques": "x "}]}]}},
             {"type": "MENU", "produit_id": "m", "unit_price_ttc": 15, "prix_total": 15,
              "details": {"sections": [{"choix": [{"produit_id": "b", "remarques": "x"}, {"produit_id": "a"}]}]}},
             {"type": "MENU", "produit_id": "m", "unit_price_ttc": 15, "prix_total": 15,
              "details": {"sections": [{"choix": [{"produit_id": "c"}]}]}}])",
         {2, 1},
         {30, 15}},
        {"customised products merge on the same components in any order",
         R"([{"produit_id": "b", "unit_price_ttc": 9, "prix_total": 10, "details": {"est_personnalisable": "TRUE",
              "components": [{"section_component_id": 1, "inventory_item_id": 2, "quantite": 1},
                             {"section_component_id": 1, "inventory_item_id": 3, "quantite": 2}]}},
             {"produit_id": "b", "unit_price_ttc": 9, "prix_total": 10, "details": {"est_personnalisable": true,
              "components": [{"section_component_id": 1, "inventory_item_id": 3, "quantite": 2},
                             {"section_component_id": 1, "inventory_item_id": 2, "quantite": 1}]}},
             {"produit_id": "b", "unit_price_ttc": 9, "prix_total": 10, "details": {"est_personnalisable": true,
              "components": [{"section_component_id": 1, "inventory_item_id": 3, "quantite": 1}]}}])",
         {2, 1},
         {20, 10}},
        {"order discounts come back into the shown price; a non-map item reads as empty",
         R"([{"produit_id": "t", "unit_price_ttc": 5, "prix_total": 4, "__remise_commande_total": 1}, 12])",
         {1, 1},
         {5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<ReceiptRow> rows = groupReceiptItems(items(c.items));
        QList<int> counts;
        QList<double> amounts;
        for (const ReceiptRow& row : rows) {
            counts << row.count;
            amounts << row.amount;
        }
        // Comparing whole lists checks the number of rows as well. The amounts are whole numbers,
        // which a double holds exactly, so plain equality is enough.
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(amounts, c.amounts);
    }
}

TEST(ReceiptItemsTest, DiscountPercentAndVatPill) {
    // The line discounts come off the total first: 5 / (47 − 2) is 11.1 %.
    EXPECT_EQ(receiptOrderDiscountPercent(5, 47, 2), 12);  // 11.1 taken up
    EXPECT_EQ(receiptOrderDiscountPercent(5, 50, 0), 10);
    EXPECT_EQ(receiptOrderDiscountPercent(0, 50, 0), std::nullopt);
    // 2 − 2 leaves nothing to take a percentage of, so there is no result instead of a division by
    // zero.
    EXPECT_EQ(receiptOrderDiscountPercent(5, 2, 2), std::nullopt);
    // The percent sign depends on the type of the rate: text is shown as it came, a number gets
    // the sign, and a null gives an empty pill.
    EXPECT_EQ(receiptTvaPill(Json::parse(R"("10")").view()), QStringLiteral("TVA 10"));
    EXPECT_EQ(receiptTvaPill(Json(10).view()), QStringLiteral("TVA 10%"));
    EXPECT_EQ(receiptTvaPill(Json(5.5).view()), QStringLiteral("TVA 5.5%"));
    EXPECT_EQ(receiptTvaPill(Json().view()), QString());
    EXPECT_EQ(receiptQuantity(2), QStringLiteral("2"));
    EXPECT_EQ(receiptQuantity(1.5), QStringLiteral("1.5"));
}

class ReceiptWidgetTest : public test::KitWidgetTest {};

// The figures have to agree when an item changes. The rows come to 6 + 16 + 24 = 46, or 48 before
// the discount of 2 on the dish; 41.82 before tax plus 4.18 of tax is 46 again; and the deposit of
// 20 leaves 26 to pay.
PreTicket samplePreBill() {
    PreTicket t;
    t.numeroCommande = QStringLiteral("A-0042");
    // A fixed moment in local time, so the printed date reads the same in any time zone and the
    // saved picture does not change from day to day.
    t.dateEdition = QDateTime(QDate(2026, 3, 14), QTime(19, 5), Qt::LocalTime);
    t.restoNom = QStringLiteral("Chez Lina");
    t.restoAdresse = QStringLiteral("3 rue des Lilas, 69001 Lyon");
    t.restoSiret = QStringLiteral("12345678900011");
    t.tableNumero = QStringLiteral("5");
    // Each line brings a case of its own: three equal coffees to merge, a dish with a discount, a
    // remark and its rate given as text, and a menu with an unnamed section and a choice at extra
    // cost.
    t.items = items(R"([
        {"produit_id": "c", "produit_nom": "Café", "unit_price_ttc": 2, "prix_total": 2, "taux_tva": 10},
        {"produit_id": "c", "produit_nom": "Café", "unit_price_ttc": 2, "prix_total": 2, "taux_tva": 10},
        {"produit_id": "c", "produit_nom": "Café", "unit_price_ttc": 2, "prix_total": 2, "taux_tva": 10},
        {"produit_id": "p", "produit_nom": "Plat du jour", "unit_price_ttc": 18, "prix_total": 16,
         "price_before_remise": 18, "remise_ligne_ttc": 2, "taux_tva": "10", "remarques": "Sans sel"},
        {"type": "MENU", "produit_id": "m", "produit_nom": "Menu midi", "unit_price_ttc": 24, "prix_total": 24,
         "details": {"sections": [{"nom": "Entrée", "choix": [{"produit_id": "e", "produit_nom": "Velouté"}]},
                                  {"nom": "", "choix": [{"produit_id": "d", "produit_nom": "Tarte", "remarques": "Sans crème",
                                   "extras": {"total_extra": 1.5, "menu_prix_extra": 1.5}}]}]}}])");
    t.tvaSummary = items(R"([{"taux": "10", "total_ht": 41.82, "total_tva": 4.18, "total_ttc": 46}])");
    t.totalBeforeRemise = 48;
    t.remiseLigneTotale = 2;
    t.remiseCommandeTotale = 0;
    t.remiseTotale = 2;
    t.totalTtc = 46;
    t.totalHt = 41.82;
    t.totalTva = 4.18;
    t.depositCredit = 20;
    return t;
}

TEST_F(ReceiptWidgetTest, ShowsRowsTotalsAndTheRestToPay) {
    ReceiptTicketWidget receipt(samplePreBill());
    showAt(&receipt, QSize(560, 1100));
    const QStringList texts = test::shownTexts(&receipt);
    EXPECT_TRUE(texts.contains(QStringLiteral("Table 5")));
    EXPECT_TRUE(texts.contains(QStringLiteral("14/03/2026 19:05")));
    EXPECT_TRUE(texts.contains(QStringLiteral("SIRET: 12345678900011")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2,00 € / pièce   ·   TVA 10%")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Remise : -2,00 €")));
    EXPECT_TRUE(texts.contains(QStringLiteral("TVA 10")));   // a rate given as text
    EXPECT_TRUE(texts.contains(QStringLiteral("Section")));  // a section without a name
    EXPECT_TRUE(texts.contains(QStringLiteral("Suppl. menu: +1,50 €")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Récap. TVA")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Sous-total avant remises")));
    const int rest = int(texts.indexOf(QStringLiteral("Reste à payer")));
    // Without the label the index is −1, and the next line would compare the first text of the
    // ticket instead.
    ASSERT_GE(rest, 0);
    // The amount is expected as the text right after its label, so the order in which the ticket
    // lays out its labels matters here. 46 − 20 = 26.
    EXPECT_EQ(texts.value(rest + 1), QStringLiteral("26,00 €"));
    // Five items make three rows, as the three coffees share one.
    EXPECT_EQ(receipt.findChildren<QWidget*>(QStringLiteral("receiptRow")).size(), 3);
    EXPECT_FALSE(receipt.captureImage().isNull());
    test::saveSnapshot(&receipt, QStringLiteral("receipt_ticket"));
    // The ticket sits in a scrolling area of its page: laid out at both widths, as tall as it needs.
    test::expectNothingClipped(&receipt, {{390, 1400}, {1280, 1400}});
}

// The restaurant's texts and the guests' remarks are data: what looks like markup shows as typed.
TEST_F(ReceiptWidgetTest, TextsThatLookLikeMarkupShowAsTyped) {
    PreTicket t = samplePreBill();
    t.restoNom = u"<b>x</b>"_s;
    // The sizes are extreme on purpose: read as markup, letters of 400 px here or an image 20000
    // px wide in the remark would swell the layout and show in the picture and the clipping check.
    t.restoAdresse = u"<span style='font-size:400px'>rue</span>"_s;
    t.items =
        items(R"([{"produit_id": "p", "produit_nom": "<i>Plat</i>", "unit_price_ttc": 18, "prix_total": 18,
                         "remarques": "<img src='x' width='20000'>"}])");
    ReceiptTicketWidget receipt(t);
    showAt(&receipt, QSize(560, 1100));
    const QStringList texts = test::shownTexts(&receipt);
    for (const QString& typed :
         {u"<b>x</b>"_s, u"<span style='font-size:400px'>rue</span>"_s, u"<img src='x' width='20000'>"_s}) {
        EXPECT_TRUE(texts.contains(typed)) << typed.toStdString();
    }
    EXPECT_TRUE(texts.contains(u"<i>Plat</i>"_s));
    test::saveSnapshot(&receipt, u"receipt_ticket_markup_as_typed"_s);
    test::expectNothingClipped(&receipt, {{390, 1400}, {1280, 1400}});
}

TEST_F(ReceiptWidgetTest, WithoutVatSummaryOrDepositThoseBlocksAreLeftOut) {
    PreTicket t;
    t.numeroCommande = QStringLiteral("7");
    // "None" arrives as a text, not as an absent value, and must count as no table.
    t.tableNumero = QStringLiteral("None");
    t.totalTtc = 50;
    ReceiptTicketWidget receipt(t);
    showAt(&receipt, QSize(400, 500));
    const QStringList texts = test::shownTexts(&receipt);
    EXPECT_FALSE(texts.contains(QStringLiteral("Récap. TVA")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Reste à payer")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Table None")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Merci et à bientôt !")));
    // A deposit without a net amount: the rest is the total less the deposit.
    t.depositCredit = 20;
    // A new widget is built because the first one was made before the deposit was set. 50 − 20 =
    // 30.
    ReceiptTicketWidget withDeposit(t);
    const QStringList more = test::shownTexts(&withDeposit);
    EXPECT_EQ(more.value(int(more.indexOf(QStringLiteral("Reste à payer"))) + 1), QStringLiteral("30,00 €"));
}

// Looks within one line at a time, so a text that the layout wraps over two lines is not found.
bool anyLineContains(const TicketLines& lines, const QString& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const TicketLine& l) { return l.text.contains(text); });
}

TEST_F(ReceiptWidgetTest, TheTicketPreviewRunsThePaperLayout) {
    TicketApercu preview(
        {.nom = QStringLiteral("Chez Lina"), .adresse = QStringLiteral("3 rue des Lilas"), .columns = 42});
    // Line for line what the printer gets for the sample.
    EXPECT_EQ(preview.lines(),
              buildStyledTicketLines(ticketApercuExemple(42, {}, "3 rue des Lilas", "Chez Lina").input()));
    // With no closing message set, a default one stands in, and the paper version is written
    // without accents, unlike the ticket on screen, which shows "Merci et à bientôt !".
    EXPECT_TRUE(anyLineContains(preview.lines(), QStringLiteral("Merci et a bientot !")));
    EXPECT_TRUE(anyLineContains(preview.lines(), QStringLiteral("exemple012…0123456789")));
    showAt(&preview, QSize(420, 900));
    test::saveSnapshot(&preview, QStringLiteral("ticket_apercu_42"));
    test::expectNothingClipped(&preview);

    // A copy taken before setConfig, to prove below that the lines were really laid out again.
    const TicketLines wide = preview.lines();
    // 32 characters: re-laid; an 80-mm raster (72 bytes a row) is refused there.
    QByteArray raster(72 * 3, '\xF0');
    // The configuration is replaced as a whole. The address is left out here, so it is gone from
    // the preview, and the expected sample below gets an empty one.
    preview.setConfig({.nom = QStringLiteral("Chez Lina"),
                       .footerMessage = QStringLiteral("A bientot"),
                       .logoBitmap = QString::fromLatin1(raster.toBase64()),
                       .columns = 32});
    EXPECT_EQ(preview.lines(),
              buildStyledTicketLines(ticketApercuExemple(32, "A bientot", {}, "Chez Lina").input()));
    EXPECT_NE(preview.lines(), wide);
    EXPECT_FALSE(preview.logo().has_value());
    EXPECT_TRUE(anyLineContains(preview.lines(), QStringLiteral("A bientot")));
    // A 58-mm raster (48 bytes a row) is drawn above the lines.
    preview.setConfig({.nom = QStringLiteral("Chez Lina"),
                       .logoBitmap = QString::fromLatin1(QByteArray(48 * 40, '\x3C').toBase64()),
                       .columns = 32});
    // The optional must hold a logo before the next line reads through it.
    ASSERT_TRUE(preview.logo().has_value());
    // The height is not given but follows from the data: 48 × 40 bytes at 48 bytes a row are 40
    // rows.
    EXPECT_EQ(preview.logo()->heightRows, 40);
    EXPECT_GT(paintedPixels(paint(&preview)), 0);
    // Scaled down as a whole in a narrow space.
    EXPECT_LT(preview.heightForWidth(150), preview.heightForWidth(600));
    test::saveSnapshot(&preview, QStringLiteral("ticket_apercu_32_logo"));
    test::expectNothingClipped(&preview);
}

// The logo, dot by dot, at a width that centres the paper between pixels and at one that scales it
// down, pictured: it shows as it did before, after a keystroke in the message too.
TEST_F(ReceiptWidgetTest, TheTicketPreviewPaintsItsLogoTheSameAtEveryKeystroke) {
    QByteArray raster;
    for (int row = 0; row < 120; ++row) {
        // The factor is odd, so the low byte differs in each of the 120 rows even after it wraps
        // (row 7 gives 259, kept as 3). A row dropped, repeated or shifted therefore changes the
        // picture.
        raster += QByteArray(72, static_cast<char>(row * 37));
    }
    const TicketApercuConfig config{.nom = QStringLiteral("Le Bistrot des Halles"),
                                    .footerMessage = QStringLiteral("Merci, à bientôt"),
                                    .logoBitmap = QString::fromLatin1(raster.toBase64()),
                                    .columns = 42};
    TicketApercu preview(config);
    for (const QSize size : {QSize(381, 1000), QSize(241, 700)}) {
        SCOPED_TRACE(size.width());
        showAt(&preview, size);
        const QString name = QStringLiteral("ticket_apercu_logo_") + QString::number(size.width());
        EXPECT_TRUE(test::expectSamePicture(&preview, name));
        TicketApercuConfig typed = config;
        typed.footerMessage = QStringLiteral("Merci, à bientôt !");
        preview.setConfig(typed);
        // The message is typed and then taken back, so the settings end where they began and the
        // preview must match the very picture it was compared with before.
        preview.setConfig(config);
        EXPECT_TRUE(test::expectSamePicture(&preview, name));
    }
}

// The owner types a closing message under a logo given by its address: the logo stays on the
// preview through the keystrokes, fetched once; another address fetches that one.
TEST_F(ReceiptWidgetTest, TheTicketPreviewKeepsALogoGivenByAddressThroughTheKeystrokes) {
    // Declared before the preview, so it is destroyed after it and is there for as long as the
    // preview may ask for a logo.
    test::StandInBackend server;
    // Both logos are 120 × 40 and differ in colour alone.
    const auto png = [](QColor colour) {
        QImage image(120, 40, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    };
    server.on("GET", QStringLiteral("/logo.png"), test::StandInResponse::bytes(png(Qt::black), "image/png"));
    server.on("GET", QStringLiteral("/autre.png"), test::StandInResponse::bytes(png(Qt::gray), "image/png"));
    const QString address = server.rootUrl().toString() + QStringLiteral("/logo.png");
    TicketApercuConfig config{.nom = QStringLiteral("Le Bistrot des Halles"),
                              .footerMessage = QString(),
                              .logoUrl = address,
                              .columns = 42};
    TicketApercu preview(config);
    showAt(&preview, QSize(381, 1000));
    ASSERT_TRUE(test::waitUntil([&] { return preview.showsNetworkLogo(); }));
    // Measured once the logo has arrived, so that its space is counted in.
    const int height = preview.heightForWidth(381);

    for (const QString& typed :
         {QStringLiteral("M"), QStringLiteral("Me"), QStringLiteral("Mer"), QStringLiteral("Merci")}) {
        config.footerMessage = typed;
        preview.setConfig(config);
        // No events run between setConfig and this check, so a logo dropped and fetched again
        // would be caught missing, however fast the server answers.
        EXPECT_TRUE(preview.showsNetworkLogo()) << qPrintable(typed);
    }
    // Gives a needless second request the time to reach the server before the requests are
    // counted.
    test::runEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(server.requests("GET", QStringLiteral("/logo.png")).size(), 1);
    // "Merci" takes the single line of the default message, so the height holds as long as the
    // logo keeps its space.
    EXPECT_EQ(preview.heightForWidth(381), height);

    config.logoUrl = server.rootUrl().toString() + QStringLiteral("/autre.png");
    preview.setConfig(config);
    // Checked before the new picture can arrive: the preview goes without a network logo for a
    // while and does not show the former one under the new address.
    EXPECT_FALSE(preview.showsNetworkLogo()) << "the old address's logo went with it";
    ASSERT_TRUE(test::waitUntil([&] { return preview.showsNetworkLogo(); }));
    EXPECT_EQ(server.requests("GET", QStringLiteral("/autre.png")).size(), 1);
}

}  // namespace
}  // namespace tavik
