/*
 * Lays out a receipt as styled lines whose text is already padded or wrapped for the paper.
 * buildStyledTicketLines calls the sections in print order and hands each the same ReceiptWriter,
 * which gathers the lines until take moves them out. Payload text goes through printedText before
 * it is measured, because a ligature spelled out later would lengthen a line that had already been
 * fitted. Optional sections test their own data and add nothing when it is missing, so the order
 * of the calls alone fixes the order on paper.
 */
#include "core/printing/receipt_layout.h"

#include "core/printing/receipt_text.h"
#include "core/printing/ticket_values.h"

#include <cmath>

namespace tavik {

namespace {

// Code page 858 has no "œ": the receipt spells the ligature out ("Oeuf", "boeuf") rather than
// print "?", before the columns are measured.
QString printedText(JsonView value) {
    QString text = ticketText(value);
    text.replace(u'\u0152', QStringLiteral("OE"));
    text.replace(u'\u0153', QStringLiteral("oe"));
    return text;
}

// Collects the lines of one receipt.
class ReceiptWriter {
  public:
    explicit ReceiptWriter(int columns) : columns_(columns), widths_(columns) {}

    // Every line fits the paper (half of it at double size): a longer one is wrapped.
    void line(const QString& text, bool bold = false, bool doubleSize = false, bool reset = false) {
        // A double-size character fills two columns, so 42 columns hold 21 of them. The floor of 1
        // matters because fitLine does not wrap at all for a width below 1.
        const int width = doubleSize ? std::max(columns_ / 2, 1) : columns_;
        for (const QString& piece : fitLine(text, width)) {
            lines_.append(TicketLine{piece, bold, doubleSize, reset});
            // Just the first piece of a wrapped line carries the reset.
            reset = false;
        }
    }
    void empty(bool reset = false) { line(QString(), false, false, reset); }
    void rule() { line(hr(columns_)); }
    void centred(const QString& text, bool bold = false, bool reset = false) {
        line(centerLine(text, columns_), bold, false, reset);
    }
    // Double width: centred on half the paper.
    void centredDouble(const QString& text, bool bold, bool reset) {
        line(centerLineMode(text, columns_, true), bold, true, reset);
    }
    // A label and its amount: at double size when both fit half the paper, else the amount at
    // double size under its label, else both at normal size. The amount is never cut.
    void centredDoubleAmount(const QString& label, const QString& amount, bool bold) {
        const int half = std::max(columns_ / 2, 1);
        // On 32 columns half is 16: "TOTAL: " with "12.50 EUR" makes exactly 16 and stays on one
        // line, while "112.50 EUR" makes 17 and goes under its label.
        if (label.size() + amount.size() <= half) {
            centredDouble(label + amount, bold, false);
        } else if (amount.size() <= half) {
            centredDouble(label.trimmed(), bold, false);
            centredDouble(amount, bold, false);
        } else {
            // centred cuts what is too long, so the text is wrapped first and then centred piece
            // by piece.
            for (const QString& piece : fitLine(label + amount, columns_)) {
                centred(piece, bold);
            }
        }
    }
    void all(const QStringList& texts, bool bold = false) {
        for (const QString& t : texts) {
            line(t, bold);
        }
    }

    int columns() const { return columns_; }
    const ReceiptColumns& widths() const { return widths_; }
    qsizetype count() const { return lines_.size(); }
    // Leaves the writer without its lines, so it has to be the last call; count is read before it.
    TicketLines take() { return std::move(lines_); }

  private:
    int columns_;
    ReceiptColumns widths_;
    TicketLines lines_;
};

// The title decides whether this is a settled bill: ADDITION or TICKET, in any letter case. Both
// ticketTitle and writePayment rely on this test, so a new settled title has to be added here.
bool isAddition(JsonView options) {
    const QString title = printedText(options["title"]).toUpper();
    return title == QLatin1StringView("ADDITION") || title == QLatin1StringView("TICKET");
}

// The first of the two values that is not zero; 0 when both are.
double firstNum(JsonView a, JsonView b) {
    const double first = ticketNumber(a);
    return first != 0 ? first : ticketNumber(b);
}

// fmtNum of a value that reads as 0 when absent.
QString fmtNumOrZero(JsonView value) {
    return value.isAbsent() ? fmtNum(0.0) : fmtNum(value);
}

// An extra of 1.5 gives " (+1.5)"; zero or less gives an empty string, so callers append the
// result without a test.
QString supplementMark(double extra) {
    return extra > 0 ? QStringLiteral(" (+") + fmtNum(extra) + u')' : QString();
}

void writeHeader(ReceiptWriter& w, JsonView t, JsonView o) {
    w.centredDouble(printedText(t["resto_nom"]), false, true);
    w.empty();
    w.centred(ticketTitle(o), true);
    const QString subtitle = printedText(o["subtitle"]);
    if (!subtitle.trimmed().isEmpty()) {
        w.centred(subtitle);
    }
    w.empty();

    // The first line of the identity block puts the alignment back to the left.
    bool reset = true;
    // The closure clears reset after its first line, so whichever of address, phone or SIRET is
    // printed first carries it.
    const auto identity = [&](const QString& text) {
        w.centred(text, false, reset);
        reset = false;
    };
    const QString address = printedText(t["resto_adresse"]);
    if (!address.trimmed().isEmpty()) {
        for (const QString& l : ticketAdresseLines(address, w.columns())) {
            identity(l);
        }
    }
    const QString phone = printedText(t["resto_telephone"]);
    if (!phone.trimmed().isEmpty()) {
        identity(phone);
    }
    const QString siret = printedText(t["resto_siret"]);
    if (!siret.trimmed().isEmpty()) {
        identity(QStringLiteral("SIRET: ") + siret);
    }
    // When the identity block printed nothing, reset is still true and this blank line carries it
    // instead.
    w.empty(reset);
    w.rule();

    QString place = printedText(t["table_numero"]).trimmed();
    // The text "None" counts as no table, just like a blank one; both print as "-".
    if (place.isEmpty() || place == QLatin1StringView("None")) {
        place = QStringLiteral("-");
    }
    w.all(ticketMetaCommandeLines(printedText(t["numero_commande"]),
                                  motEmplacementTicket(place, ticketFlag(t["is_comptoir"])), place,
                                  w.columns()));
    const QString date = fmtDateFr(printedText(t["date_edition"]));
    if (!date.isEmpty()) {
        w.line(QStringLiteral("Date: ") + date);
    }
    w.rule();
}

void writePayment(ReceiptWriter& w, JsonView t, JsonView o) {
    const QString method = printedText(t["moyen_paiement"]);
    const auto paymentLines = [&] {
        if (!method.trimmed().isEmpty()) {
            w.all(ticketPaiementLines(libelleMoyenPaiementTicket(method), w.columns()));
        }
    };
    // A receipt that is neither an addition nor provisional, the pre-bill, gets just the closing
    // rule from this function.
    if (isAddition(o)) {
        // Trimmed before the test, so a number made of spaces also falls back to numero_facture.
        QString number = printedText(t["numero_ticket_addition"]).trimmed();
        if (number.isEmpty()) {
            number = printedText(t["numero_facture"]).trimmed();
        }
        if (!number.isEmpty()) {
            w.line(QStringLiteral("Ticket: ") + number);
        }
        paymentLines();
        // shortHash returns at most 21 characters; with the six of the label the line takes 27 and
        // fits the 32-column paper unwrapped.
        const QString signature = shortHash(printedText(t["signature"]));
        if (!signature.isEmpty()) {
            w.line(QStringLiteral("SIG:  ") + signature);
        }
        const QString previous = shortHash(printedText(t["hash_prev_ticket"]));
        if (!previous.isEmpty()) {
            w.line(QStringLiteral("PREV: ") + previous);
        }
    } else if (ticketFlag(o["provisional"])) {
        paymentLines();
    }
    w.rule();
}

// Prints the article's row, then its discount, supplements and children indented beneath it. The
// amounts are the payload's own: nothing is multiplied or added up here, and the total column
// prefers the price after the line's discount when it is given.
void writeArticle(ReceiptWriter& w, JsonView line) {
    const QString kind = printedText(line["kind"]).toUpper();
    const bool isMenu = kind == QLatin1StringView("MENU");
    const JsonView qty = line["qty"];
    // An absent quantity counts as 1, both in the printed cell and in the grouped test further
    // down.
    const QString qtyText = qty.isAbsent() ? QStringLiteral("1") : printedText(qty);
    const double qtyNumber = qty.isAbsent() ? 1.0 : ticketNumber(qty);
    const JsonView unitPrice = line["pu_ttc"];
    const double discount = ticketNumber(line["remise_ligne_ttc"]);
    const JsonView total =
        line["price_after_ligne_remise"].isAbsent() ? line["total_ttc"] : line["price_after_ligne_remise"];

    const QString name = printedText(line["designation"]);
    QString tag;
    if (isMenu) {
        tag = QStringLiteral("[MENU]");
    } else if (ticketFlag(line["grouped"]) && qtyNumber > 1) {
        // A grouped line of 3 shows "(x3)" after its name; a menu keeps its own tag even when
        // grouped.
        tag = QStringLiteral("(x") + qtyText + u')';
    }
    // A price that ticketTruthy rejects leaves its cell blank, whereas the discount line below
    // writes an absent price as 0.
    w.all(tableRowLines(qtyText, name, ticketTruthy(unitPrice) ? fmtNum(unitPrice) : QString(),
                        ticketTruthy(total) ? fmtNum(total) : QString(), w.widths(), tag));

    if (discount > 0) {
        // Without a price before the discount, the unit price stands in for it. A line brought
        // from 12 to 10 prints "Prix: 12 -> 10 EUR".
        const JsonView before = line["price_before_remise"];
        w.line(indentLine(3, QStringLiteral("Prix: ") + fmtNumOrZero(before.isAbsent() ? unitPrice : before) +
                                 QStringLiteral(" -> ") + fmtNumOrZero(total) + QStringLiteral(" EUR")));
        w.line(indentLine(3, QStringLiteral("Remise produit: -") + fmtNum(line["remise_ligne_ttc"]) +
                                 QStringLiteral(" EUR")));
    }
    const double extras = ticketNumber(line["extras_ttc"]);
    // A menu gets no summed line: the marks on its children show the supplements one by one.
    if (extras > 0 && !isMenu) {
        w.line(
            indentLine(3, QStringLiteral("dont supplements: +") + fmtNum(extras) + QStringLiteral(" EUR")));
    }

    const JsonView children = line["children"];
    // isArray is part of the condition, so a value of another kind gives no turn whatever its
    // size.
    for (qsizetype i = 0; i < children.size() && children.isArray(); ++i) {
        const JsonView child = children.at(i);
        const QString childKind = printedText(child["kind"]).toUpper();
        const QString mark = supplementMark(ticketNumber(child["extra_ttc"]));
        // Components come either nested in a MENU_ITEM or directly as COMPONENT children, and both
        // print at the same depth. Children of other kinds are passed over.
        if (childKind == QLatin1StringView("MENU_ITEM")) {
            w.line(QStringLiteral("   - ") + printedText(child["text"]) + mark);
            const JsonView components = child["components"];
            for (qsizetype j = 0; j < components.size() && components.isArray(); ++j) {
                const JsonView component = components.at(j);
                w.line(QStringLiteral("     * ") + printedText(component["text"]) +
                       supplementMark(ticketNumber(component["extra_ttc"])));
            }
        } else if (childKind == QLatin1StringView("COMPONENT")) {
            w.line(QStringLiteral("     * ") + printedText(child["text"]) + mark);
        }
    }
    // An article with children or a discount is set off by a blank line; one with just a
    // supplement line is not.
    if ((children.isArray() && children.size() > 0) || discount > 0) {
        w.empty();
    }
}

void writeDiscounts(ReceiptWriter& w, JsonView totals) {
    // The overall discount decides for the section: unless it is above zero, the heading, the
    // rules and the partial amounts are all left out.
    if (ticketNumber(totals["remise_totale"]) <= 0) {
        return;
    }
    w.centred(QStringLiteral("REMISES"), true);
    w.rule();
    const double onLines = ticketNumber(totals["remise_ligne_totale"]);
    if (onLines > 0) {
        // Discounts arrive as positive amounts and get their minus sign here: 2.5 prints as "-2.50
        // EUR".
        w.all(twoColsLines(QStringLiteral("Sur produits"), u'-' + money(onLines), w.columns()));
    }
    const double onOrder = ticketNumber(totals["remise_commande_totale"]);
    if (onOrder > 0) {
        QString label = QStringLiteral("Sur commande");
        const QString pct = printedText(totals["remise_commande_pct"]);
        if (!pct.isEmpty()) {
            // The percentage goes in as received; no percent sign is added.
            label += QStringLiteral(" (") + pct + u')';
        }
        w.all(twoColsLines(label, u'-' + money(onOrder), w.columns()));
    }
    w.all(twoColsLines(QStringLiteral("TOTAL REMISES"), u'-' + money(ticketNumber(totals["remise_totale"])),
                       w.columns()),
          true);
    w.rule();
}

void writeVat(ReceiptWriter& w, JsonView t, JsonView f) {
    JsonView rows = f["tva_summary"];
    // The view's rows win over the ticket's. When neither holds a non-empty array, the section is
    // dropped along with its closing rule.
    if (!rows.isArray() || rows.size() == 0) {
        rows = t["tva_summary"];
    }
    if (!rows.isArray() || rows.size() == 0) {
        return;
    }
    w.line(fourCols(QStringLiteral("TVA"), QStringLiteral("HT"), QStringLiteral("TVA"), QStringLiteral("TTC"),
                    w.widths()),
           true);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const JsonView row = rows.at(i);
        w.all(fourColsLines(tauxTvaTicket(printedText(row["taux"])), fmtNumOrZero(row["total_ht"]),
                            fmtNumOrZero(row["total_tva"]), fmtNumOrZero(row["total_ttc"]), w.widths()));
    }
    w.rule();
}

void writeTotals(ReceiptWriter& w, JsonView t, JsonView o, JsonView totals) {
    const double beforeDiscounts = ticketNumber(totals["total_before_remise"]);
    // A subtotal is printed just when a discount sets it apart from the total.
    if (ticketNumber(totals["remise_totale"]) > 0 && beforeDiscounts > 0) {
        w.all(twoColsLines(QStringLiteral("SOUS-TOTAL"), money(beforeDiscounts), w.columns()));
    }
    if (!ticketFlag(o["provisional"])) {
        // A view total that reads as zero gives way to the ticket's own field of the same name.
        w.all(twoColsLines(QStringLiteral("TOTAL HT"), money(firstNum(totals["total_ht"], t["total_ht"])),
                           w.columns()));
        w.all(twoColsLines(QStringLiteral("TOTAL TVA"), money(firstNum(totals["total_tva"], t["total_tva"])),
                           w.columns()));
    }
    w.centredDoubleAmount(QStringLiteral("TOTAL: "), money(firstNum(totals["total_ttc"], t["total_ttc"])),
                          true);
    w.rule();
}

}  // namespace

// The provisional flag is tested first, and that is the one case where the sender's title is
// printed. Otherwise the title just tells an addition from a pre-bill, and print_count picks
// original or duplicate.
QString ticketTitle(JsonView options) {
    if (ticketFlag(options["provisional"])) {
        const QString title = printedText(options["title"]);
        return title.isEmpty() ? QStringLiteral("TICKET PROVISOIRE") : title;
    }
    if (!isAddition(options)) {
        return QStringLiteral("PRE-ADDITION");
    }
    const double count = ticketNumber(options["print_count"]);
    // Written as a negation so that a NaN count also ends up as an original.
    if (!(count > 0)) {
        return QStringLiteral("ORIGINALE ADDITION");
    }
    // The fraction is dropped: 2.9 gives "DUPLICATA N2 ADDITION", while 0.5 becomes 0 and takes
    // the unnumbered form.
    const double n = std::trunc(count);
    if (n < 1) {
        return QStringLiteral("DUPLICATA ADDITION");
    }
    // The cap keeps the cast to qint64 within range, even for an infinite count.
    return QStringLiteral("DUPLICATA N") + QString::number(static_cast<qint64>(std::min(n, 1e15))) +
           QStringLiteral(" ADDITION");
}

TicketLines buildStyledTicketLines(const TicketLinesInput& input) {
    const JsonView t = input.ticket;
    const JsonView o = input.options;
    const JsonView f = input.factureView;
    const JsonView totals = f["totals"];
    ReceiptWriter w(input.columns);

    writeHeader(w, t, o);
    writePayment(w, t, o);
    w.line(tableHeaderLine(w.widths()), true);
    w.rule();
    const JsonView lines = f["lines"];
    for (qsizetype i = 0; i < lines.size() && lines.isArray(); ++i) {
        writeArticle(w, lines.at(i));
    }
    w.rule();
    writeDiscounts(w, totals);
    writeVat(w, t, f);
    writeTotals(w, t, o, totals);

    const qsizetype beforeFooter = w.count();
    bool reset = true;
    for (const QString& footer : ticketFooterLines(printedText(o["footer_message"]), w.columns())) {
        if (footer.isEmpty()) {
            w.empty(reset);  // a blank line of the message stays blank
        } else {
            w.centred(footer, false, reset);
        }
        reset = false;
    }
    // Had the footer added no line, this blank one would carry the reset in its place.
    w.empty(w.count() == beforeFooter);
    w.empty();
    return w.take();
}

}  // namespace tavik
