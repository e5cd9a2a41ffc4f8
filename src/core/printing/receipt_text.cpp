/*
 * Measures, pads, wraps and formats the text of a receipt, counting one column per QChar.
 * ReceiptColumns fixes the widths once, and the table header, article rows and VAT rows all take
 * them from there, which keeps their figures aligned. The functions that return a list try a
 * single line first and spread over several when it is too long. Two helpers do the wrapping:
 * replierSurLargeur cuts at a fixed width, and replierMotsSurLargeur breaks between words and
 * falls back on the former for a word that is too wide.
 */
#include "core/printing/receipt_text.h"

#include "core/utils/decimal_text.h"
#include "core/utils/money.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <initializer_list>

namespace tavik {

namespace {

const QString kEllipsis = QStringLiteral("\u2026");

QString spaces(int n) {
    return QString(std::max(n, 0), u' ');
}

// Below this, a name column is no use: the row puts its name above its amounts.
constexpr int kMinArticleWidth = 4;

// The non-empty values right-aligned, separated by a space, as many to a line as fit; a value
// wider than the paper is cut into pieces of the paper's width.
QStringList rightAlignedRows(std::initializer_list<QString> values, int width) {
    QStringList rows;
    QString current;
    for (const QString& raw : values) {
        const QString value = raw.trimmed();
        if (value.isEmpty()) {
            continue;
        }
        if (!current.isEmpty() && current.size() + 1 + value.size() <= width) {
            current += u' ' + value;
            continue;
        }
        if (!current.isEmpty()) {
            rows.append(current.rightJustified(width, u' '));
        }
        QStringList pieces = replierSurLargeur(value, width);
        // The last piece stays open instead of becoming a row, so the next value can still join
        // it. The pieces before it fill the width and need no padding.
        current = pieces.takeLast();
        for (const QString& piece : pieces) {
            rows.append(piece);
        }
    }
    if (!current.isEmpty()) {
        rows.append(current.rightJustified(width, u' '));
    }
    return rows;
}

QString trimNumber(QString fixed) {
    // "12.50" becomes "12.5" and "12.00" becomes "12". Without the test for a point, "100" would
    // shrink to "1".
    if (fixed.contains(u'.')) {
        while (fixed.endsWith(u'0')) {
            fixed.chop(1);
        }
        if (fixed.endsWith(u'.')) {
            fixed.chop(1);
        }
    }
    return fixed;
}

}  // namespace

ReceiptColumns::ReceiptColumns(int c) : columns(c) {
    if (c > 32) {
        qty = 3;
        unitPrice = 7;
        total = 8;
    } else {
        qty = 2;
        unitPrice = 6;
        total = 7;
    }
    // The 3 is for the single spaces between the four columns: 42 - 3 - 7 - 8 - 3 leaves 21 for
    // the article, and 32 columns leave 14. On very narrow paper the floor of 8 can exceed what is
    // there, so tableRowLines limits the width again.
    article = std::max(c - qty - unitPrice - total - 3, 8);
    // fourCols spends 4 columns on the rate and 6 on its three gaps, hence the 10. From 42 columns
    // 32 remain, split into 10, 10 and 12: the last column takes the remainder.
    const int rest = std::max(c - 10, 9);
    vatBase = rest / 3;
    vatTax = rest / 3;
    vatTotal = rest - 2 * (rest / 3);
}

std::optional<double> parseDecimal(const QString& text) {
    return parseDecimalText(QStringView(text).trimmed());
}

QString hr(int columns) {
    return QString(std::max(columns, 0), u'-');
}

QString indentLine(int n, const QString& text) {
    return spaces(n) + text;
}

// Pads on the left side alone: three characters in a width of 10 get (10 - 3) / 2 = 3 spaces. Text
// wider than the line is cut, so whatever must survive whole is wrapped by the caller first.
QString centerLine(const QString& text, int width) {
    const QString t = text.trimmed();
    if (t.size() < width) {
        return spaces(int((width - t.size()) / 2)) + t;
    }
    return t.left(std::max(width, 0));
}

QString centerLineMode(const QString& text, int columns, bool doubleSize) {
    return centerLine(text, doubleSize ? std::max(columns / 2, 1) : columns);
}

// Keeps both decimals, unlike fmtNum: 12.5 gives "12.50 EUR" here and "12.5" there.
QString money(double amount) {
    return toFixedHalfAwayFromZero(amount, 2) + QStringLiteral(" EUR");
}

QString fmtNum(double value) {
    return trimNumber(toFixedHalfAwayFromZero(value, 2));
}

QString fmtNum(const QString& text) {
    const auto v = parseDecimal(text);
    // Text that is not a number comes back as it was given instead of turning into 0.
    return v ? fmtNum(*v) : text;
}

QString twoCols(const QString& left, const QString& right, int width) {
    const QString r = right.trimmed();
    // The right text stays whole and the left one gives way. In a width of 12, "5.00 EUR" leaves
    // 12 - 8 - 1 = 3 columns, so "Total" becomes "To…"; with one column or none, just the ellipsis
    // remains.
    const int space = std::max(int(width - r.size() - 1), 0);
    QString l = left;
    if (l.size() > space) {
        l = space <= 1 ? kEllipsis : l.left(space - 1) + kEllipsis;
    }
    return l.leftJustified(space, u' ') + u' ' + r;
}

QString fourCols(const QString& a, const QString& b, const QString& c, const QString& d,
                 const ReceiptColumns& w) {
    // Padding never shortens a value, so one wider than its column makes the line too long;
    // fourColsLines detects the overflow by that length.
    const QString sep = QStringLiteral("  ");
    return a.leftJustified(4, u' ') + sep + b.rightJustified(w.vatBase, u' ') + sep +
           c.rightJustified(w.vatTax, u' ') + sep + d.rightJustified(w.vatTotal, u' ');
}

QString tableHeaderLine(const ReceiptColumns& w) {
    const QString qty = QStringLiteral("Qte");
    // "Qte" needs three columns where narrow paper allots two. The article heading gives up the
    // difference, so "PU" and "EUR" stay above their figures.
    const int qtyWidth = std::max(w.qty, int(qty.size()));
    const int article = std::max(w.article - (qtyWidth - w.qty), 1);
    return qty.rightJustified(qtyWidth, u' ') + u' ' +
           QStringLiteral("Articles").leftJustified(article, u' ') + u' ' +
           QStringLiteral("PU").rightJustified(w.unitPrice, u' ') + u' ' +
           QStringLiteral("EUR").rightJustified(w.total, u' ');
}

QStringList tableRowLines(const QString& qty, const QString& name, const QString& unitPrice,
                          const QString& total, const ReceiptColumns& w, const QString& tag) {
    // A value too wide for its column widens it at the expense of the name. On 42 columns, a total
    // of 10 characters leaves 42 - 3 - 7 - 10 - 3 = 19 for the article instead of 21.
    const int qtyWidth = std::max(w.qty, int(qty.size()));
    const int priceWidth = std::max(w.unitPrice, int(unitPrice.size()));
    const int totalWidth = std::max(w.total, int(total.size()));
    // The article column keeps its width while the amounts fit theirs, and never exceeds it.
    const int article = std::min(w.article, w.columns - qtyWidth - priceWidth - totalWidth - 3);
    QStringList rows;
    if (article >= kMinArticleWidth) {
        QStringList pieces = replierSurLargeur(name.trimmed(), article);
        // The tag follows the name on its last piece, or starts a piece of its own: never cut.
        if (!tag.isEmpty()) {
            if (pieces.back().size() + 1 + tag.size() <= article) {
                pieces.back() += u' ' + tag;
            } else {
                pieces.append(replierSurLargeur(tag, article));
            }
        }
        rows.reserve(pieces.size());
        rows.append(qty.rightJustified(qtyWidth, u' ') + u' ' + pieces.front().leftJustified(article, u' ') +
                    u' ' + unitPrice.rightJustified(priceWidth, u' ') + u' ' +
                    total.rightJustified(totalWidth, u' '));
        // The amounts stand beside the first piece; later rows carry blank cells there and keep
        // the same width.
        for (qsizetype i = 1; i < pieces.size(); ++i) {
            rows.append(spaces(qtyWidth) + u' ' + pieces[i].leftJustified(article, u' ') + u' ' +
                        spaces(priceWidth) + u' ' + spaces(totalWidth));
        }
        return rows;
    }
    rows = replierSurLargeur(
        qty.rightJustified(w.qty, u' ') + u' ' + name.trimmed() + (tag.isEmpty() ? QString() : u' ' + tag),
        w.columns);
    rows.append(rightAlignedRows({unitPrice, total}, w.columns));
    return rows;
}

QStringList twoColsLines(const QString& left, const QString& right, int width) {
    const QString r = right.trimmed();
    // The 2 covers the gap and at least one column for the label. On 32 columns an amount of up to
    // 30 characters stays beside its label, which may be shortened; a longer one moves below the
    // full label.
    if (r.size() + 2 <= width || width < 2) {
        return {twoCols(left, right, width)};
    }
    return replierSurLargeur(left.trimmed(), width) + rightAlignedRows({r}, width);
}

QStringList fourColsLines(const QString& a, const QString& b, const QString& c, const QString& d,
                          const ReceiptColumns& w) {
    const QString line = fourCols(a, b, c, d, w);
    if (line.size() <= w.columns) {
        return {line};
    }
    return replierSurLargeur(a, w.columns) + rightAlignedRows({b, c, d}, w.columns);
}

QStringList fitLine(const QString& text, int width) {
    if (width < 1 || text.size() <= width) {
        return {text};
    }
    qsizetype indent = 0;
    while (indent < text.size() && text[indent] == u' ') {
        ++indent;
    }
    // The word wrap drops leading spaces, so the indent is measured first and put back on each
    // line. Capping it at half the width leaves room for the words.
    indent = std::min<qsizetype>(indent, width / 2);
    const QString margin = spaces(int(indent));
    QStringList lines;
    for (const QString& piece : replierMotsSurLargeur(text, width - int(indent))) {
        lines.append(margin + piece);
    }
    return lines;
}

QString shortHash(const QString& hash) {
    const QString t = hash.trimmed();
    // The short form takes 10 + 1 + 10 = 21 characters, so 22 is the first length that gains from
    // it.
    if (t.size() >= 22) {
        return t.left(10) + kEllipsis + t.right(10);
    }
    return t;
}

QString fmtDateFr(const QString& isoText) {
    QString t = isoText.trimmed();
    if (t.isEmpty()) {
        return t;
    }
    const QString original = t;
    if (t.endsWith(QStringLiteral("+00"))) {
        t += QStringLiteral(":00");
    }
    // A space between the date and the time is read like the "T".
    if (t.size() > 10 && t.at(10) == u' ') {
        t[10] = u'T';
    }
    const QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    // Text that cannot be read as a date is printed as received, apart from the trim, without the
    // edits made above for parsing.
    if (!dt.isValid()) {
        return original;
    }
    // The time is shown in the machine's zone: 10:30 with an offset of +00:00 prints as 12:30
    // where local time is two hours ahead.
    return dt.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

// Returns at least one piece, even for empty text or a width below 1; callers that take the first
// or last piece depend on that. "abcdefgh" at width 3 gives "abc", "def" and "gh".
QStringList replierSurLargeur(const QString& text, int width) {
    if (width < 1 || text.size() <= width) {
        return {text};
    }
    QStringList pieces;
    for (qsizetype i = 0; i < text.size(); i += width) {
        pieces.append(text.mid(i, width));
    }
    return pieces;
}

// Fills each line with as many words as fit: "une soupe chaude" at width 9 gives "une soupe" and
// "chaude". Runs of blanks shrink to one space.
QStringList replierMotsSurLargeur(const QString& text, int width) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList lines;
    QString current;
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts)) {
        for (const QString& piece : replierSurLargeur(word, width)) {
            if (current.isEmpty()) {
                current = piece;
            } else if (current.size() + 1 + piece.size() <= width) {
                current += u' ' + piece;
            } else {
                lines.append(current);
                current = piece;
            }
        }
    }
    // Blank text holds no word but still gives one empty line, so the result is never an empty
    // list.
    if (!current.isEmpty() || lines.isEmpty()) {
        lines.append(current);
    }
    return lines;
}

QStringList ticketAdresseLines(const QString& address, int width) {
    const QString t = address.trimmed();
    if (t.size() <= width) {
        return {t};
    }
    QStringList lines;
    QString current;
    // Commas are the preferred breaks: a part joins the current line when it fits with its ", ",
    // and otherwise starts a new one. Just a part wider than the paper is broken between its
    // words.
    for (const QString& raw : t.split(u',')) {
        const QString part = raw.trimmed();
        if (part.isEmpty()) {
            continue;
        }
        if (current.isEmpty() && part.size() <= width) {
            current = part;
            continue;
        }
        if (!current.isEmpty() && current.size() + 2 + part.size() <= width) {
            current += QStringLiteral(", ") + part;
            continue;
        }
        if (!current.isEmpty()) {
            lines.append(current);
        }
        QStringList wrapped = replierMotsSurLargeur(part, width);
        // The end of a wrapped part stays open, so the next part may follow it on the same line.
        current = wrapped.takeLast();
        lines.append(wrapped);
    }
    if (!current.isEmpty()) {
        lines.append(current);
    }
    return lines;
}

QStringList ticketMetaCommandeLines(const QString& numero, const QString& placeWord, const QString& place,
                                    int width) {
    const QString order = QStringLiteral("Commande: ") + numero;
    const QString where = placeWord + QStringLiteral(": ") + place;
    const QString line = order + QStringLiteral("   ") + where;
    if (line.size() <= width) {
        return {line};
    }
    // When both do not fit on one line, the order and the place each start their own, and the
    // three-space gap disappears.
    return replierSurLargeur(order, width) + replierSurLargeur(where, width);
}

QStringList ticketPaiementLines(const QString& label, int width) {
    const QString line = QStringLiteral("Paiement: ") + label;
    if (line.size() <= width) {
        return {line};
    }
    return QStringList{QStringLiteral("Paiement:")} + replierSurLargeur(label, width);
}

QStringList ticketFooterLines(const QString& footerMessage, int width) {
    const QString t = footerMessage.trimmed();
    if (t.isEmpty()) {
        return {QStringLiteral("Merci et a bientot !")};
    }
    QStringList lines;
    for (const QString& line : t.split(u'\n')) {
        // A blank line inside the message comes through as one empty entry, which
        // buildStyledTicketLines prints as spacing. The trim also removes the carriage return of a
        // CRLF line end.
        lines.append(replierSurLargeur(line.trimmed(), width));
    }
    return lines;
}

QString tauxTvaTicket(const QString& rate) {
    QString t = rate.trimmed();
    // The comma becomes a point for parsing and is restored for print: "5,50" gives "5,5%" and
    // "20.0" gives "20%". Text that is not a number just gets the percent sign.
    if (const auto v = parseDecimal(QString(t).replace(u',', u'.'))) {
        t = fmtNum(*v).replace(u'.', u',');
    }
    return t + u'%';
}

QString motEmplacementTicket(const QString& place, bool isComptoir) {
    // The counter flag wins over the place; after that, a plus sign as in "4+5" calls for the
    // plural.
    if (isComptoir) {
        return QStringLiteral("Comptoir");
    }
    return place.contains(u'+') ? QStringLiteral("Tables") : QStringLiteral("Table");
}

QString libelleEmplacementTicket(const QString& place) {
    static const QRegularExpression numbers(QStringLiteral(R"(^[0-9]+(\+[0-9]+)*$)"));
    // Numbers joined by plus signs get the word in front, so "4+5" becomes "Tables 4+5"; a named
    // place such as "Terrasse" stays as it is.
    if (numbers.match(place).hasMatch()) {
        return motEmplacementTicket(place) + u' ' + place;
    }
    return place;
}

QString libelleMoyenPaiementTicket(const QString& code) {
    static const QHash<QString, QString> labels = {
        {QStringLiteral("CARTE_BANCAIRE"), QStringLiteral("Carte bancaire")},
        {QStringLiteral("ESPECES"), QStringLiteral("Especes")},
        {QStringLiteral("CHEQUE"), QStringLiteral("Cheque")},
        {QStringLiteral("VIREMENT"), QStringLiteral("Virement")},
        {QStringLiteral("STRIPE"), QStringLiteral("Stripe")},
        {QStringLiteral("TICKET_RESTAURANT"), QStringLiteral("Tickets restaurant")},
        {QStringLiteral("AUTRE"), QStringLiteral("Autre")},
        {QStringLiteral("PRELEVEMENT"), QStringLiteral("Prelevement")},
        {QStringLiteral("COMPTE_PRO"), QStringLiteral("Compte pro")},
        {QStringLiteral("OFFERT"), QStringLiteral("Offert")},
        {QStringLiteral("TAP_TO_PAY"), QStringLiteral("Carte bancaire (Tap to Pay)")},
        {QStringLiteral("IMPUTATION"), QStringLiteral("Imputation (sans mouvement bancaire)")},
    };
    // The code is trimmed for the lookup, and an unknown one serves as its own label, so a payment
    // method missing from the table still prints.
    return labels.value(code.trimmed(), code);
}

}  // namespace tavik
