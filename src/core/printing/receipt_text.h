#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tavik {

// The text builders of the receipt layout. Widths are in characters (UTF-16 units); centring,
// columns and wrapping are done with spaces only.

// Column widths of the article table and of the VAT table for a number of characters per line.
struct ReceiptColumns {
    explicit ReceiptColumns(int columns);

    int columns;
    int qty;
    int article;
    int unitPrice;
    int total;
    int vatBase;  // the VAT table's first column is always 4 characters
    int vatTax;
    int vatTotal;
};

// A decimal text ("12.5", "-3", "1e2", blanks around) as a number; none when it is not one.
std::optional<double> parseDecimal(const QString& text);

QString hr(int columns);
QString indentLine(int spaces, const QString& text);
QString centerLine(const QString& text, int width);
QString centerLineMode(const QString& text, int columns, bool doubleSize);
QString money(double amount);         // 24.5 -> "24.50 EUR"
QString fmtNum(double value);         // 2.50 -> "2.5", 5.00 -> "5"
QString fmtNum(const QString& text);  // parsed with a point; unparsable text stays as it is
QString twoCols(const QString& left, const QString& right, int width);
QString fourCols(const QString& a, const QString& b, const QString& c, const QString& d,
                 const ReceiptColumns& widths);
// "Qte" is wider than the 2-character quantity column of narrow paper: the article column gives
// way, so that the header fits the paper.
QString tableHeaderLine(const ReceiptColumns& widths);
// qty, unitPrice and total arrive as printed and are never cut: a value wider than its column
// takes the room from the article column, whose name is cut every article width. When the
// amounts leave no room for a name, the quantity and name come first, the amounts under them on
// the right. Every row fits the paper. A tag ("[MENU]", "(x3)") follows the name on its last
// piece when it fits there, else on a piece of its own: it is never cut in two.
QStringList tableRowLines(const QString& qty, const QString& name, const QString& unitPrice,
                          const QString& total, const ReceiptColumns& widths, const QString& tag = {});
// twoCols, unless the right part leaves no room for the left one: then the left part on its own
// lines and the right part under it, on the right.
QStringList twoColsLines(const QString& left, const QString& right, int width);
// fourCols when it fits the paper; otherwise the first column on its line and the amounts under
// it on the right, as many to a line as fit.
QStringList fourColsLines(const QString& a, const QString& b, const QString& c, const QString& d,
                          const ReceiptColumns& widths);
// A line no wider than `width`: a longer one is word-wrapped, its continuation lines indented as
// the first (up to half the width).
QStringList fitLine(const QString& text, int width);
QString shortHash(const QString& hash);
QString fmtDateFr(const QString& isoText);

QStringList replierSurLargeur(const QString& text, int width);      // hard cut
QStringList replierMotsSurLargeur(const QString& text, int width);  // word wrap
QStringList ticketAdresseLines(const QString& address, int width);
QStringList ticketMetaCommandeLines(const QString& numero, const QString& placeWord, const QString& place,
                                    int width);
QStringList ticketPaiementLines(const QString& label, int width);
QStringList ticketFooterLines(const QString& footerMessage, int width);
QString tauxTvaTicket(const QString& rate);  // "5.5" -> "5,5%"

QString motEmplacementTicket(const QString& place, bool isComptoir = false);
QString libelleEmplacementTicket(const QString& place);
QString libelleMoyenPaiementTicket(const QString& code);

}  // namespace tavik
