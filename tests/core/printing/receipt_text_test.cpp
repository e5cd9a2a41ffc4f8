#include <gtest/gtest.h>

#include "core/printing/receipt_text.h"
#include "support/qt_printers.h"

namespace tavik {
namespace {

QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

TEST(ReceiptText, ColumnWidths) {
    const ReceiptColumns w42(42);
    EXPECT_EQ((std::array{w42.qty, w42.article, w42.unitPrice, w42.total}), (std::array{3, 21, 7, 8}));
    EXPECT_EQ((std::array{w42.vatBase, w42.vatTax, w42.vatTotal}), (std::array{10, 10, 12}));
    const ReceiptColumns w32(32);
    EXPECT_EQ((std::array{w32.qty, w32.article, w32.unitPrice, w32.total}), (std::array{2, 14, 6, 7}));
    EXPECT_EQ((std::array{w32.vatBase, w32.vatTax, w32.vatTotal}), (std::array{7, 7, 8}));
    const ReceiptColumns tiny(12);
    EXPECT_EQ(tiny.article, 8);
    EXPECT_EQ((std::array{tiny.vatBase, tiny.vatTax, tiny.vatTotal}), (std::array{3, 3, 3}));
}

TEST(ReceiptText, Numbers) {
    EXPECT_EQ(money(24.5), s("24.50 EUR"));
    EXPECT_EQ(money(0.125), s("0.13 EUR"));
    EXPECT_EQ(money(-3.1), s("-3.10 EUR"));
    const std::pair<double, const char*> nums[] = {{2.50, "2.5"},  {5.00, "5"},  {14.5, "14.5"}, {0.0, "0"},
                                                   {-1.5, "-1.5"}, {10.0, "10"}, {0.126, "0.13"}};
    for (const auto& [v, text] : nums) {
        EXPECT_EQ(fmtNum(v), s(text)) << v;
    }
    EXPECT_EQ(fmtNum(s("2.50")), s("2.5"));
    EXPECT_EQ(fmtNum(s(" 5.00 ")), s("5"));
    EXPECT_EQ(fmtNum(s("1,5")), s("1,5"));  // no decimal comma here: printed as received
    EXPECT_EQ(fmtNum(s("abc")), s("abc"));
    EXPECT_EQ(fmtNum(s("")), s(""));
    EXPECT_EQ(parseDecimal(s("1e2")), 100.0);
    EXPECT_EQ(parseDecimal(s("-.5")), -0.5);
    EXPECT_EQ(parseDecimal(s("+3")), 3.0);
    EXPECT_FALSE(parseDecimal(s("Infinity")));
    EXPECT_FALSE(parseDecimal(s("1.2.3")));
    EXPECT_FALSE(parseDecimal(s("٣")));
}

TEST(ReceiptText, CentringAndColumns) {
    EXPECT_EQ(hr(5), s("-----"));
    EXPECT_EQ(indentLine(3, s("x")), s("   x"));
    EXPECT_EQ(centerLine(s("  abc "), 10), s("   abc"));  // no trailing spaces
    EXPECT_EQ(centerLine(s("abcdef"), 4), s("abcd"));
    EXPECT_EQ(centerLine(s("abcd"), 4), s("abcd"));
    EXPECT_EQ(centerLineMode(s("TOTAL: 24.50 EUR"), 42, true), s("  TOTAL: 24.50 EUR"));  // on 21
    EXPECT_EQ(centerLineMode(s("x"), 1, true), s("x"));
    EXPECT_EQ(twoCols(s("SOUS-TOTAL"), s(" 10.00 EUR "), 20), s("SOUS-TOTAL 10.00 EUR"));
    EXPECT_EQ(twoCols(s("TOTAL HT"), s("1.00 EUR"), 20), s("TOTAL HT    1.00 EUR"));
    EXPECT_EQ(twoCols(s("Sur commande (10%)"), s("-1.00 EUR"), 20), s("Sur comma\u2026 -1.00 EUR"));
    EXPECT_EQ(twoCols(s("AB"), s("123456789"), 11), s("\u2026 123456789"));  // space of 1
    EXPECT_EQ(twoCols(s("AB"), s("1234567890123"), 11), s("\u2026 1234567890123"));
    const ReceiptColumns w42(42);
    EXPECT_EQ(fourCols(s("TVA"), s("HT"), s("TVA"), s("TTC"), w42),
              s("TVA           HT         TVA           TTC"));
    EXPECT_EQ(fourCols(s("5,5%"), s("10"), s("0.55"), s("10.55"), ReceiptColumns(32)),
              s("5,5%       10     0.55     10.55"));
}

TEST(ReceiptText, ArticleTable) {
    const ReceiptColumns w42(42);
    const ReceiptColumns w32(32);
    EXPECT_EQ(tableHeaderLine(w42), s("Qte Articles                   PU      EUR"));
    EXPECT_EQ(tableHeaderLine(w32).size(), 32);  // "Qte" widens its column, the article column gives way
    const QStringList row = tableRowLines(s("2"), s("Cafe (x2)"), s("2.5"), s("5"), w42);
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0], s("  2 Cafe (x2)                 2.5        5"));
    EXPECT_EQ(row[0].size(), 42);
    const QStringList longName =
        tableRowLines(s("1"), s(" Entrecote grillee sauce au poivre "), s("24.5"), s(""), w32);
    ASSERT_EQ(longName.size(), 3);
    EXPECT_EQ(longName[0], s(" 1 Entrecote gril   24.5        "));
    EXPECT_EQ(longName[1], s("   lee sauce au p               "));
    EXPECT_EQ(longName[2], s("   oivre                        "));
    EXPECT_EQ(tableRowLines(s("1"), s(""), s(""), s(""), w32), QStringList{s(" 1") + QString(30, u' ')});
    // Filling never cuts: a long quantity widens its column and the article column gives way.
    EXPECT_EQ(tableRowLines(s("1000"), s("X"), s(""), s(""), w32)[0], s("1000 X") + QString(26, u' '));
}

TEST(ReceiptText, HashesAndDates) {
    EXPECT_EQ(shortHash(s("  ")), s(""));
    EXPECT_EQ(shortHash(s("abcdefghijklmnopqrstu")), s("abcdefghijklmnopqrstu"));  // 21 characters
    EXPECT_EQ(shortHash(s("abcdefghijklmnopqrstuv")), s("abcdefghij\u2026mnopqrstuv"));
    EXPECT_EQ(shortHash(QString(64, u'a') + s("0123456789")).size(), 21);
    EXPECT_EQ(fmtDateFr(s("2026-09-09T12:30:00")), s("09/09/2026 12:30"));
    EXPECT_EQ(fmtDateFr(s("2026-09-09 08:05:59.123")), s("09/09/2026 08:05"));
    EXPECT_EQ(fmtDateFr(s("hier soir")), s("hier soir"));
    EXPECT_EQ(fmtDateFr(s("  ")), s(""));
    const QDateTime utc(QDate(2026, 9, 9), QTime(10, 30), Qt::UTC);
    const QString local = utc.toLocalTime().toString(s("dd/MM/yyyy HH:mm"));
    EXPECT_EQ(fmtDateFr(s("2026-09-09T10:30:00+00")), local);
    EXPECT_EQ(fmtDateFr(s("2026-09-09T10:30:00Z")), local);
    EXPECT_EQ(fmtDateFr(s("2026-09-09T12:30:00+02:00")), local);
}

TEST(ReceiptText, Wrapping) {
    EXPECT_EQ(replierSurLargeur(s("abcdefg"), 3), (QStringList{s("abc"), s("def"), s("g")}));
    EXPECT_EQ(replierSurLargeur(s(""), 3), QStringList{s("")});
    EXPECT_EQ(replierMotsSurLargeur(s("  un deux   trois quatre "), 10),
              (QStringList{s("un deux"), s("trois"), s("quatre")}));
    EXPECT_EQ(replierMotsSurLargeur(s("abcdefghij kl"), 4),
              (QStringList{s("abcd"), s("efgh"), s("ij"), s("kl")}));
    EXPECT_EQ(replierMotsSurLargeur(s("   "), 4), QStringList{s("")});
    EXPECT_EQ(ticketAdresseLines(s(" 1 rue de la Paix, 75002 Paris "), 42),
              QStringList{s("1 rue de la Paix, 75002 Paris")});
    EXPECT_EQ(ticketAdresseLines(s("12 avenue des Champs-Elysees, Batiment B,, 75008 Paris, France"), 32),
              (QStringList{s("12 avenue des Champs-Elysees"), s("Batiment B, 75008 Paris, France")}));
    EXPECT_EQ(ticketAdresseLines(s("Centre commercial des Quatre Temps niveau 2, 92800 Puteaux"), 32),
              (QStringList{s("Centre commercial des Quatre"), s("Temps niveau 2, 92800 Puteaux")}));
    EXPECT_EQ(ticketMetaCommandeLines(s("A-12"), s("Table"), s("5"), 32),
              QStringList{s("Commande: A-12   Table: 5")});
    EXPECT_EQ(ticketMetaCommandeLines(s("CMD-2026-000123"), s("Tables"), s("5+6"), 32),
              (QStringList{s("Commande: CMD-2026-000123"), s("Tables: 5+6")}));
    EXPECT_EQ(ticketPaiementLines(s("Especes"), 32), QStringList{s("Paiement: Especes")});
    EXPECT_EQ(ticketPaiementLines(s("Imputation (sans mouvement bancaire)"), 32),
              (QStringList{s("Paiement:"), s("Imputation (sans mouvement banca"), s("ire)")}));
    EXPECT_EQ(ticketFooterLines(s("  "), 32), QStringList{s("Merci et a bientot !")});
    EXPECT_EQ(ticketFooterLines(s("Merci !\r\n\n  A demain  \n") + QString(35, u'x'), 32),
              (QStringList{s("Merci !"), s(""), s("A demain"), QString(32, u'x'), s("xxx")}));
}

TEST(ReceiptText, LabelsAndRates) {
    EXPECT_EQ(tauxTvaTicket(s("5.5")), s("5,5%"));
    EXPECT_EQ(tauxTvaTicket(s("5,5")), s("5,5%"));
    EXPECT_EQ(tauxTvaTicket(s("20.00")), s("20%"));
    EXPECT_EQ(tauxTvaTicket(s(" 10 ")), s("10%"));
    EXPECT_EQ(tauxTvaTicket(s("exonere")), s("exonere%"));
    EXPECT_EQ(motEmplacementTicket(s("5")), s("Table"));
    EXPECT_EQ(motEmplacementTicket(s("5+6")), s("Tables"));
    EXPECT_EQ(motEmplacementTicket(s("5+6"), true), s("Comptoir"));
    EXPECT_EQ(libelleEmplacementTicket(s("5")), s("Table 5"));
    EXPECT_EQ(libelleEmplacementTicket(s("5+6")), s("Tables 5+6"));
    EXPECT_EQ(libelleEmplacementTicket(s("Terrasse 2")), s("Terrasse 2"));
    EXPECT_EQ(libelleEmplacementTicket(s("5+")), s("5+"));
    EXPECT_EQ(libelleMoyenPaiementTicket(s(" ESPECES ")), s("Especes"));
    EXPECT_EQ(libelleMoyenPaiementTicket(s("TAP_TO_PAY")), s("Carte bancaire (Tap to Pay)"));
    EXPECT_EQ(libelleMoyenPaiementTicket(s(" Bon cadeau ")), s(" Bon cadeau "));
}

}  // namespace
}  // namespace tavik
