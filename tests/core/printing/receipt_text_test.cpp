/*
 * Checks the text helpers behind the receipt: column widths, number and date forms, alignment,
 * folding and French labels. ReceiptColumns turns a paper width in characters into column widths,
 * and the row builders take that object, so a changed width shifts the rows expected further down.
 * Lines are compared whole, padding included, because the spaces do the aligning. Blank input to
 * the folding helpers still gives one entry, so the caller has a line to print.
 */
#include <gtest/gtest.h>

#include "core/printing/receipt_text.h"
#include "support/qt_printers.h"
#include "utf8_text.h"

namespace tavik {
namespace {

using printing_test::utf8Text;

TEST(ReceiptText, ColumnWidths) {
    const ReceiptColumns w42(42);
    // One space parts the article columns: 3 + 21 + 7 + 8 plus 3 spaces is 42, and below 2 + 14 +
    // 6 + 7 plus 3 is 32.
    EXPECT_EQ((std::array{w42.qty, w42.article, w42.unitPrice, w42.total}), (std::array{3, 21, 7, 8}));
    // The VAT rate takes 4 characters and two spaces part the columns: 4 + 10 + 10 + 12 plus 6
    // spaces is 42.
    EXPECT_EQ((std::array{w42.vatBase, w42.vatTax, w42.vatTotal}), (std::array{10, 10, 12}));
    const ReceiptColumns w32(32);
    EXPECT_EQ((std::array{w32.qty, w32.article, w32.unitPrice, w32.total}), (std::array{2, 14, 6, 7}));
    EXPECT_EQ((std::array{w32.vatBase, w32.vatTax, w32.vatTotal}), (std::array{7, 7, 8}));
    // On very narrow paper the widths stop shrinking instead of reaching zero or less, even though
    // a VAT row (4 + 3 + 3 + 3 plus 6 spaces, 19) then overruns the 12 characters.
    const ReceiptColumns tiny(12);
    EXPECT_EQ(tiny.article, 8);
    EXPECT_EQ((std::array{tiny.vatBase, tiny.vatTax, tiny.vatTotal}), (std::array{3, 3, 3}));
}

TEST(ReceiptText, Numbers) {
    EXPECT_EQ(money(24.5), utf8Text("24.50 EUR"));
    // 0.125 is exact in binary, so this is a true tie: it rounds away from zero, where
    // half-to-even would give 0.12.
    EXPECT_EQ(money(0.125), utf8Text("0.13 EUR"));
    EXPECT_EQ(money(-3.1), utf8Text("-3.10 EUR"));
    // Rounded to two decimals, then stripped of trailing zeros and a bare point; the zero of 10
    // stays because it stands before the point.
    const std::pair<double, const char*> nums[] = {{2.50, "2.5"},  {5.00, "5"},  {14.5, "14.5"}, {0.0, "0"},
                                                   {-1.5, "-1.5"}, {10.0, "10"}, {0.126, "0.13"}};
    for (const auto& [v, text] : nums) {
        EXPECT_EQ(fmtNum(v), utf8Text(text)) << v;
    }
    // Text that parses is trimmed and reformatted like a number; text that does not parse comes
    // back unchanged.
    EXPECT_EQ(fmtNum(utf8Text("2.50")), utf8Text("2.5"));
    EXPECT_EQ(fmtNum(utf8Text(" 5.00 ")), utf8Text("5"));
    EXPECT_EQ(fmtNum(utf8Text("1,5")), utf8Text("1,5"));  // no decimal comma here: printed as received
    EXPECT_EQ(fmtNum(utf8Text("abc")), utf8Text("abc"));
    EXPECT_EQ(fmtNum(utf8Text("")), utf8Text(""));
    EXPECT_EQ(parseDecimal(utf8Text("1e2")), 100.0);
    EXPECT_EQ(parseDecimal(utf8Text("-.5")), -0.5);
    EXPECT_EQ(parseDecimal(utf8Text("+3")), 3.0);
    // A refused text gives an empty result, which a caller can tell from a parsed 0.
    EXPECT_FALSE(parseDecimal(utf8Text("Infinity")));
    EXPECT_FALSE(parseDecimal(utf8Text("1.2.3")));
    // An Arabic-Indic three: a digit to Unicode, but not one of 0-9.
    EXPECT_FALSE(parseDecimal(utf8Text("٣")));
}

TEST(ReceiptText, CentringAndColumns) {
    EXPECT_EQ(hr(5), utf8Text("-----"));
    EXPECT_EQ(indentLine(3, utf8Text("x")), utf8Text("   x"));
    // The text is trimmed before it is measured: (10 - 3) / 2 gives 3 spaces.
    EXPECT_EQ(centerLine(utf8Text("  abc "), 10), utf8Text("   abc"));  // no trailing spaces
    EXPECT_EQ(centerLine(utf8Text("abcdef"), 4), utf8Text("abcd"));
    EXPECT_EQ(centerLine(utf8Text("abcd"), 4), utf8Text("abcd"));
    EXPECT_EQ(centerLineMode(utf8Text("TOTAL: 24.50 EUR"), 42, true),
              utf8Text("  TOTAL: 24.50 EUR"));  // on 21
    // Half of 1 is 0 in integer division, so the double-width line needs a floor of 1 or the text
    // would be cut to nothing.
    EXPECT_EQ(centerLineMode(utf8Text("x"), 1, true), utf8Text("x"));
    EXPECT_EQ(twoCols(utf8Text("SOUS-TOTAL"), utf8Text(" 10.00 EUR "), 20), utf8Text("SOUS-TOTAL 10.00 EUR"));
    EXPECT_EQ(twoCols(utf8Text("TOTAL HT"), utf8Text("1.00 EUR"), 20), utf8Text("TOTAL HT    1.00 EUR"));
    // The amount (9) and one space leave 10 for the label: 9 of its characters and the ellipsis.
    EXPECT_EQ(twoCols(utf8Text("Sur commande (10%)"), utf8Text("-1.00 EUR"), 20),
              utf8Text("Sur comma\u2026 -1.00 EUR"));
    EXPECT_EQ(twoCols(utf8Text("AB"), utf8Text("123456789"), 11),
              utf8Text("\u2026 123456789"));  // space of 1
    // The amount is kept whole even when it is wider than the paper (1 + 1 + 13 = 15 characters on
    // 11), since a cut amount would read as another sum.
    EXPECT_EQ(twoCols(utf8Text("AB"), utf8Text("1234567890123"), 11), utf8Text("\u2026 1234567890123"));
    const ReceiptColumns w42(42);
    EXPECT_EQ(fourCols(utf8Text("TVA"), utf8Text("HT"), utf8Text("TVA"), utf8Text("TTC"), w42),
              utf8Text("TVA           HT         TVA           TTC"));
    EXPECT_EQ(
        fourCols(utf8Text("5,5%"), utf8Text("10"), utf8Text("0.55"), utf8Text("10.55"), ReceiptColumns(32)),
        utf8Text("5,5%       10     0.55     10.55"));
}

TEST(ReceiptText, ArticleTable) {
    const ReceiptColumns w42(42);
    const ReceiptColumns w32(32);
    EXPECT_EQ(tableHeaderLine(w42), utf8Text("Qte Articles                   PU      EUR"));
    EXPECT_EQ(tableHeaderLine(w32).size(), 32);  // "Qte" widens its column, the article column gives way
    const QStringList row =
        tableRowLines(utf8Text("2"), utf8Text("Cafe (x2)"), utf8Text("2.5"), utf8Text("5"), w42);
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0], utf8Text("  2 Cafe (x2)                 2.5        5"));
    EXPECT_EQ(row[0].size(), 42);
    // The trimmed name is cut every 14 characters, even inside a word. Further rows leave the
    // other columns blank but are still padded to 32.
    const QStringList longName = tableRowLines(utf8Text("1"), utf8Text(" Entrecote grillee sauce au poivre "),
                                               utf8Text("24.5"), utf8Text(""), w32);
    ASSERT_EQ(longName.size(), 3);
    EXPECT_EQ(longName[0], utf8Text(" 1 Entrecote gril   24.5        "));
    EXPECT_EQ(longName[1], utf8Text("   lee sauce au p               "));
    EXPECT_EQ(longName[2], utf8Text("   oivre                        "));
    // An empty name still prints its row, so the quantity is not lost.
    EXPECT_EQ(tableRowLines(utf8Text("1"), utf8Text(""), utf8Text(""), utf8Text(""), w32),
              QStringList{utf8Text(" 1") + QString(30, u' ')});
    // Filling never cuts: a long quantity widens its column and the article column gives way.
    EXPECT_EQ(tableRowLines(utf8Text("1000"), utf8Text("X"), utf8Text(""), utf8Text(""), w32)[0],
              utf8Text("1000 X") + QString(26, u' '));
}

TEST(ReceiptText, HashesAndDates) {
    EXPECT_EQ(shortHash(utf8Text("  ")), utf8Text(""));
    EXPECT_EQ(shortHash(utf8Text("abcdefghijklmnopqrstu")),
              utf8Text("abcdefghijklmnopqrstu"));  // 21 characters
    // The first 10 and last 10 characters around an ellipsis make 21, which is why a hash of 21 is
    // left alone and shortening begins at 22.
    EXPECT_EQ(shortHash(utf8Text("abcdefghijklmnopqrstuv")), utf8Text("abcdefghij\u2026mnopqrstuv"));
    EXPECT_EQ(shortHash(QString(64, u'a') + utf8Text("0123456789")).size(), 21);
    EXPECT_EQ(fmtDateFr(utf8Text("2026-09-09T12:30:00")), utf8Text("09/09/2026 12:30"));
    // Without an offset the time is printed as written, and the seconds are dropped, not rounded:
    // 08:05:59 stays 08:05.
    EXPECT_EQ(fmtDateFr(utf8Text("2026-09-09 08:05:59.123")), utf8Text("09/09/2026 08:05"));
    EXPECT_EQ(fmtDateFr(utf8Text("hier soir")), utf8Text("hier soir"));
    EXPECT_EQ(fmtDateFr(utf8Text("  ")), utf8Text(""));
    // A time with an offset is printed in the machine's own zone. The expected text is computed
    // the same way, so the test holds in whatever zone it runs; the three spellings below are one
    // instant, 10:30 UTC.
    const QDateTime utc(QDate(2026, 9, 9), QTime(10, 30), Qt::UTC);
    const QString local = utc.toLocalTime().toString(utf8Text("dd/MM/yyyy HH:mm"));
    EXPECT_EQ(fmtDateFr(utf8Text("2026-09-09T10:30:00+00")), local);
    EXPECT_EQ(fmtDateFr(utf8Text("2026-09-09T10:30:00Z")), local);
    EXPECT_EQ(fmtDateFr(utf8Text("2026-09-09T12:30:00+02:00")), local);
}

TEST(ReceiptText, Wrapping) {
    EXPECT_EQ(replierSurLargeur(utf8Text("abcdefg"), 3),
              (QStringList{utf8Text("abc"), utf8Text("def"), utf8Text("g")}));
    EXPECT_EQ(replierSurLargeur(utf8Text(""), 3), QStringList{utf8Text("")});
    // Runs of blanks count as one space. "un deux" takes 7 of 10, and adding "trois" would need
    // 13, so a new line starts.
    EXPECT_EQ(replierMotsSurLargeur(utf8Text("  un deux   trois quatre "), 10),
              (QStringList{utf8Text("un deux"), utf8Text("trois"), utf8Text("quatre")}));
    // A word longer than the line is cut to width; "kl" cannot join the leftover "ij", as that
    // would take 5 of 4.
    EXPECT_EQ(replierMotsSurLargeur(utf8Text("abcdefghij kl"), 4),
              (QStringList{utf8Text("abcd"), utf8Text("efgh"), utf8Text("ij"), utf8Text("kl")}));
    EXPECT_EQ(replierMotsSurLargeur(utf8Text("   "), 4), QStringList{utf8Text("")});
    EXPECT_EQ(ticketAdresseLines(utf8Text(" 1 rue de la Paix, 75002 Paris "), 42),
              QStringList{utf8Text("1 rue de la Paix, 75002 Paris")});
    // Breaks fall at commas first, and the empty part between two commas is dropped. Adding
    // "Batiment B" to the first 28 characters would need 40, while the remaining parts join up to
    // 31.
    EXPECT_EQ(
        ticketAdresseLines(utf8Text("12 avenue des Champs-Elysees, Batiment B,, 75008 Paris, France"), 32),
        (QStringList{utf8Text("12 avenue des Champs-Elysees"), utf8Text("Batiment B, 75008 Paris, France")}));
    // A part too long by itself is folded at words, and its last piece can still take the next
    // part: 14 + 15 = 29 characters.
    EXPECT_EQ(
        ticketAdresseLines(utf8Text("Centre commercial des Quatre Temps niveau 2, 92800 Puteaux"), 32),
        (QStringList{utf8Text("Centre commercial des Quatre"), utf8Text("Temps niveau 2, 92800 Puteaux")}));
    EXPECT_EQ(ticketMetaCommandeLines(utf8Text("A-12"), utf8Text("Table"), utf8Text("5"), 32),
              QStringList{utf8Text("Commande: A-12   Table: 5")});
    // On one line this would take 25 + 3 + 11 = 39 characters, so the table moves to its own line.
    EXPECT_EQ(ticketMetaCommandeLines(utf8Text("CMD-2026-000123"), utf8Text("Tables"), utf8Text("5+6"), 32),
              (QStringList{utf8Text("Commande: CMD-2026-000123"), utf8Text("Tables: 5+6")}));
    EXPECT_EQ(ticketPaiementLines(utf8Text("Especes"), 32), QStringList{utf8Text("Paiement: Especes")});
    // When label and method do not fit together, the label stands alone and the method is cut at
    // exactly 32 characters, not at a word.
    EXPECT_EQ(
        ticketPaiementLines(utf8Text("Imputation (sans mouvement bancaire)"), 32),
        (QStringList{utf8Text("Paiement:"), utf8Text("Imputation (sans mouvement banca"), utf8Text("ire)")}));
    EXPECT_EQ(ticketFooterLines(utf8Text("  "), 32), QStringList{utf8Text("Merci et a bientot !")});
    // CRLF counts as one line break, inner empty lines are kept, each line is trimmed, and 35
    // characters fold into 32 + 3.
    EXPECT_EQ(ticketFooterLines(utf8Text("Merci !\r\n\n  A demain  \n") + QString(35, u'x'), 32),
              (QStringList{utf8Text("Merci !"), utf8Text(""), utf8Text("A demain"), QString(32, u'x'),
                           utf8Text("xxx")}));
}

TEST(ReceiptText, LabelsAndRates) {
    EXPECT_EQ(tauxTvaTicket(utf8Text("5.5")), utf8Text("5,5%"));
    EXPECT_EQ(tauxTvaTicket(utf8Text("5,5")), utf8Text("5,5%"));
    EXPECT_EQ(tauxTvaTicket(utf8Text("20.00")), utf8Text("20%"));
    EXPECT_EQ(tauxTvaTicket(utf8Text(" 10 ")), utf8Text("10%"));
    // A rate that is not a number is kept and still gets the percent sign.
    EXPECT_EQ(tauxTvaTicket(utf8Text("exonere")), utf8Text("exonere%"));
    EXPECT_EQ(motEmplacementTicket(utf8Text("5")), utf8Text("Table"));
    EXPECT_EQ(motEmplacementTicket(utf8Text("5+6")), utf8Text("Tables"));
    // The flag wins over the plus sign that would otherwise give the plural.
    EXPECT_EQ(motEmplacementTicket(utf8Text("5+6"), true), utf8Text("Comptoir"));
    EXPECT_EQ(libelleEmplacementTicket(utf8Text("5")), utf8Text("Table 5"));
    EXPECT_EQ(libelleEmplacementTicket(utf8Text("5+6")), utf8Text("Tables 5+6"));
    // The word is added to plain numbers or numbers joined by a plus; a name, or a plus with
    // nothing after it, is printed as given.
    EXPECT_EQ(libelleEmplacementTicket(utf8Text("Terrasse 2")), utf8Text("Terrasse 2"));
    EXPECT_EQ(libelleEmplacementTicket(utf8Text("5+")), utf8Text("5+"));
    EXPECT_EQ(libelleMoyenPaiementTicket(utf8Text(" ESPECES ")), utf8Text("Especes"));
    EXPECT_EQ(libelleMoyenPaiementTicket(utf8Text("TAP_TO_PAY")), utf8Text("Carte bancaire (Tap to Pay)"));
    // Blanks are ignored when looking up a known method, but an unknown one comes back with its
    // own.
    EXPECT_EQ(libelleMoyenPaiementTicket(utf8Text(" Bon cadeau ")), utf8Text(" Bon cadeau "));
}

}  // namespace
}  // namespace tavik
