/*
 * Builds a printed-style receipt as a tree of Qt widgets from a PreTicket, and can render it to an
 * image. The constructor does the whole layout in one pass, from header and badge through rows,
 * discounts and VAT to totals, and adds each block to the card's single column. A local Builder
 * carries the card, that column and the theme's colours and styles to the helpers that make labels
 * and rows. Item rows come already merged from groupReceiptItems; the totals are taken from the
 * ticket and not summed again from the rows. Optional blocks bring their own divider, so leaving
 * one out leaves no double line.
 */
#include "shared/widgets/receipt/receipt_ticket_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/printing/receipt_text.h"
#include "core/printing/ticket_values.h"
#include "core/utils/money.h"
#include "shared/widgets/receipt/receipt_items.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

namespace tavik {

namespace {

QString euros(double amount) {
    return formatPriceDoubleToFrench(amount);
}

// Dashes of 5 × 1, one every 8 pixels, in the text colour at 10 %.
class DashedDivider : public QWidget {
  public:
    explicit DashedDivider(QWidget* parent) : QWidget(parent) { setFixedHeight(17); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QColor ink = withOpacity(colors(this).textPrimary, 0.10);
        // A dash is drawn only when it fits whole: at a width of 20 they start at 0 and 8, and one
        // at 16 would end at 21. With the fixed height of 17 the line sits at y 8, with 8 pixels
        // above and below.
        for (int x = 0; x + 5 <= width(); x += 8) {
            painter.fillRect(QRect(x, height() / 2, 5, 1), ink);
        }
    }
};

// The card: surface colour, radius 20, a soft shadow ring.
class ReceiptCard : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColors& c = colors(this);
        painter.setPen(QPen(c.border, 1));
        painter.setBrush(c.surface);
        // The half-pixel inset centres the 1-pixel outline on whole pixels; on the bare rectangle
        // half of it would fall outside the widget and be cut.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
    }
};

// Shared context for building one card. It owns nothing: the widgets it makes belong to their Qt
// parents and outlive it, and the theme is held by reference, so it is used as a local during
// construction.
class Builder {
  public:
    Builder(QWidget* card, QVBoxLayout* column)
        : card_(card), column_(column), c_(colors(card)), t_(textStyles(card)) {}

    // The label's parent is the card unless another is given; helpers that fill a nested box pass
    // that box. Wrapping is on by default, so callers turn it off for amounts.
    QLabel* label(const QString& text, const AppTextStyle& style, const QColor& color,
                  QWidget* parent = nullptr) {
        auto* l = new QLabel(text, parent ? parent : card_);
        l->setWordWrap(true);
        l->setTextInteractionFlags(Qt::NoTextInteraction);
        style.withColor(color).applyTo(l);
        return l;
    }
    void add(QWidget* w) { column_->addWidget(w); }
    void divider() { column_->addWidget(new DashedDivider(card_)); }
    // A line of two texts: a caption on the left, an amount on the right.
    void pair(const QString& left, const QString& right, const QColor& color, bool strong = false,
              QWidget* parent = nullptr, QVBoxLayout* into = nullptr) {
        // `parent` and `into` go together: a caller that adds to a nested layout also passes the
        // widget that layout belongs to. With neither, the line goes to the card's own column.
        QWidget* host = parent ? parent : card_;
        auto* row = new QHBoxLayout;
        const AppTextStyle style = strong ? t_.titleMedium : t_.bodyMedium;
        auto* l = label(left, style, color, host);
        auto* r = label(right, style, color, host);
        r->setWordWrap(false);
        r->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The caption takes the spare width and may wrap, which keeps the unwrapped amount whole
        // against the right edge.
        row->addWidget(l, 1);
        row->addWidget(r);
        (into ? into : column_)->addLayout(row);
    }

    QWidget* card_;
    QVBoxLayout* column_;
    const AppColors& c_;
    const AppTextStyles& t_;
};

// One supplement line, used for a customised product and for a menu's choices alike. Unit price
// and total are independent: each is shown only when above zero, so a free component with quantity
// 2 reads as its name and "x2" alone.
QWidget* componentLine(Builder& b, JsonView component, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    QString text = QStringLiteral("  + ") + ticketText(component["nom"]) + QStringLiteral(" x") +
                   receiptQuantity(ticketNumber(component["quantite"]));
    const double unit = ticketNumber(component["prix_unitaire"]);
    if (unit > 0) {
        text += QStringLiteral(" (") + euros(unit) + QStringLiteral("/u)");
    }
    row->addWidget(b.label(text, b.t_.bodySmall, b.c_.textSecondary, w), 1);
    const double total = ticketNumber(component["total"]);
    if (total > 0) {
        auto* right = b.label(QStringLiteral("+") + euros(total), b.t_.bodySmall, b.c_.textSecondary, w);
        right->setWordWrap(false);
        row->addWidget(right);
    }
    return w;
}

// The caller has already checked that `sections` is a non-empty list. For each section it stacks
// the name, then for each choice its description, remark, supplements and components, in that
// order.
QWidget* menuDetail(Builder& b, JsonView sections, QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("receiptMenuDetail"));
    // The rule is tied to the object name because a QLabel is a QFrame too: an unqualified border
    // would also be drawn beside the labels inside.
    box->setStyleSheet(QStringLiteral("#receiptMenuDetail { border: none; border-left: 2px solid %1; }")
                           .arg(sheetColor(b.c_.primary)));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(space::s10, space::s2, 0, space::s2);
    column->setSpacing(space::s2);
    for (qsizetype s = 0; s < sections.size(); ++s) {
        const JsonView section = sections.at(s);
        const QString name = ticketText(section["nom"]);
        column->addWidget(b.label(name.isEmpty() ? QStringLiteral("Section") : name,
                                  b.t_.labelMedium.weight(600), b.c_.textPrimary, box));
        const JsonView choix = section["choix"];
        // The list test sits in the loop condition, so a section whose choices are not a list
        // shows its name and nothing below it.
        for (qsizetype i = 0; choix.isArray() && i < choix.size(); ++i) {
            const JsonView choice = choix.at(i);
            column->addWidget(b.label(
                QStringLiteral("→ ") +
                    ticketText(choice["produit_nom"].isAbsent() ? choice["nom"] : choice["produit_nom"]),
                b.t_.bodySmall, b.c_.textPrimary, box));
            const QString description = ticketText(choice["description"]);
            if (!description.isEmpty()) {
                column->addWidget(b.label(description, b.t_.bodySmall, b.c_.textSecondary, box));
            }
            const QString remarks = ticketText(choice["remarques"]).trimmed();
            if (!remarks.isEmpty()) {
                column->addWidget(b.label(remarks, b.t_.bodySmall, b.c_.textSecondary, box));
            }
            const JsonView extras = choice["extras"];
            // The total opens the line and the two parts fill it. When the total is positive but
            // neither part is, `parts` stays empty and no blank label is added.
            if (ticketNumber(extras["total_extra"]) > 0) {
                QStringList parts;
                if (ticketNumber(extras["menu_prix_extra"]) > 0) {
                    parts << QStringLiteral("Suppl. menu: +") +
                                 euros(ticketNumber(extras["menu_prix_extra"]));
                }
                if (ticketNumber(extras["components_extra"]) > 0) {
                    parts << QStringLiteral("Suppl. compo: +") +
                                 euros(ticketNumber(extras["components_extra"]));
                }
                if (!parts.isEmpty()) {
                    column->addWidget(
                        b.label(parts.join(QStringLiteral("  ")), b.t_.bodySmall, b.c_.textSecondary, box));
                }
            }
            const JsonView components = choice["components"];
            for (qsizetype k = 0; components.isArray() && k < components.size(); ++k) {
                column->addWidget(componentLine(b, components.at(k), box));
            }
        }
    }
    return box;
}

// Draws one merged row: the name line with its price, then the optional lines below it. What it
// needs is copied into labels, so the row itself need not outlive the call.
QWidget* itemCard(Builder& b, const ReceiptRow& row) {
    auto* w = new QWidget(b.card_);
    w->setObjectName(QStringLiteral("receiptRow"));
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(0, space::s6, 0, space::s6);
    column->setSpacing(3);

    auto* first = new QHBoxLayout;
    // The name is shown as rich text, so its own markup characters are escaped first. The count
    // and menu tags are filled in separately and then appended, so a "%1" inside a product name is
    // not taken for a placeholder.
    QString title = row.nom.toHtmlEscaped();
    QString head = QStringLiteral("<b>%1</b>").arg(title);
    if (row.count > 1) {
        head += QStringLiteral("<span style='color:%1'>&nbsp;&nbsp;x%2</span>")
                    .arg(sheetColor(b.c_.primary))
                    .arg(row.count);
    }
    if (row.isMenu()) {
        head += QStringLiteral("<span style='color:%1; font-size:10px'>&nbsp;&nbsp;MENU</span>")
                    .arg(sheetColor(b.c_.tertiary));
    }
    auto* name = b.label(head, b.t_.bodyMedium, b.c_.textPrimary, w);
    name->setTextFormat(Qt::RichText);
    name->setObjectName(QStringLiteral("receiptRowName"));
    first->addWidget(name, 1);
    auto* prices = new QVBoxLayout;
    prices->setSpacing(0);
    // A row with a line discount holds a single item, since grouping never merges those, so the
    // struck price, the new price and the discount tag all describe that one item. For 12 less 2
    // it shows 12 struck out, then 10.
    if (row.remiseLigne > 0) {
        auto* before = b.label(euros(row.priceBefore), b.t_.bodySmall, b.c_.textTertiary, w);
        QFont struck = before->font();
        struck.setStrikeOut(true);
        before->setFont(struck);
        before->setAlignment(Qt::AlignRight);
        before->setObjectName(QStringLiteral("receiptRowPriceBefore"));
        prices->addWidget(before);
        auto* after = b.label(euros(row.amount), b.t_.bodyMedium.weight(600), b.c_.error, w);
        after->setAlignment(Qt::AlignRight);
        after->setObjectName(QStringLiteral("receiptRowAmount"));
        prices->addWidget(after);
    } else {
        auto* amount = b.label(euros(row.amount), b.t_.bodyMedium.weight(600), b.c_.textPrimary, w);
        amount->setAlignment(Qt::AlignRight);
        // Same object name as in the discounted branch, so the final price is found by one name
        // whichever branch built it.
        amount->setObjectName(QStringLiteral("receiptRowAmount"));
        prices->addWidget(amount);
    }
    first->addLayout(prices);
    column->addLayout(first);

    if (row.remiseLigne > 0) {
        auto* tag =
            b.label(QStringLiteral("Remise : -") + euros(row.remiseLigne), b.t_.labelSmall, b.c_.error, w);
        tag->setAlignment(Qt::AlignRight);
        column->addWidget(tag);
    }
    if (!row.description.isEmpty()) {
        column->addWidget(b.label(row.description, b.t_.bodySmall, b.c_.textSecondary, w));
    }
    QStringList facts;
    // The unit price is shown where the amount alone does not tell it: several items, a customised
    // product with supplements, or a menu. A single plain product has no such fact, as its amount
    // already says it.
    const bool showUnit =
        (row.count > 1 || (row.isCustom && row.extraTotal > 0) || row.isMenu()) && row.unitPrice > 0;
    if (showUnit) {
        // The menu case comes first, so two identical menus still read "Base menu" and not a price
        // per piece. A lone customised product reads "Prix de base", and three plain ones the
        // price of one followed by "/ pièce".
        if (row.isMenu()) {
            facts << QStringLiteral("Base menu: ") + euros(row.unitPrice);
        } else if (row.count == 1) {
            facts << QStringLiteral("Prix de base: ") + euros(row.unitPrice);
        } else {
            facts << euros(row.unitPrice) + QStringLiteral(" / pièce");
        }
    }
    if (row.extraTotal > 0) {
        facts << QStringLiteral("Suppléments: +") + euros(row.extraTotal);
    }
    const QString pill = receiptTvaPill(row.tauxTva.view());
    if (!pill.isEmpty()) {
        facts << pill;
    }
    if (!facts.isEmpty()) {
        auto* line = b.label(facts.join(QStringLiteral("   ·   ")), b.t_.labelSmall, b.c_.textSecondary, w);
        line->setObjectName(QStringLiteral("receiptRowFacts"));
        column->addWidget(line);
    }
    if (!row.remarques.trimmed().isEmpty()) {
        column->addWidget(b.label(row.remarques.trimmed(), b.t_.bodySmall, b.c_.textSecondary, w));
    }
    // A menu's components hang under its choices, so they come from the sections of the source
    // item; any other product lists its own directly.
    if (!row.isMenu()) {
        const JsonView components = row.components.view();
        for (qsizetype k = 0; components.isArray() && k < components.size(); ++k) {
            column->addWidget(componentLine(b, components.at(k), w));
        }
    } else {
        const JsonView sections = row.source.view()["details"]["sections"];
        if (sections.isArray() && sections.size() > 0) {
            column->addWidget(menuDetail(b, sections, w));
        }
    }
    return w;
}

}  // namespace

// Reads the ticket once and fills the card from top to bottom. The order of the calls is the order
// on the receipt, because each block is appended to the same column.
ReceiptTicketWidget::ReceiptTicketWidget(const PreTicket& ticket, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("receiptTicket"));
    // The card takes the width it is given, up to kMaxWidth, centred.
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    card_ = new ReceiptCard(this);
    card_->setObjectName(QStringLiteral("receiptCard"));
    card_->setMaximumWidth(kMaxWidth);
    // The vertical policy keeps the card from growing past the height its content asks for when
    // the widget is taller.
    card_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    outer->addStretch(1);
    // The large stretch gives the card nearly all the width until it reaches its maximum; the two
    // equal stretches then share what is left and centre it.
    outer->addWidget(card_, 1000, Qt::AlignTop);
    outer->addStretch(1);
    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(space::s20, space::s20, space::s20, space::s20);
    column->setSpacing(space::s4);
    Builder b(card_, column);
    const AppColors& c = b.c_;
    const AppTextStyles& t = b.t_;

    // 1. Header and badge.
    auto* header = new QHBoxLayout;
    auto* who = new QVBoxLayout;
    who->setSpacing(space::s2);
    auto* name = b.label(ticket.restoNom, t.headlineMedium.weight(800), c.textPrimary);
    name->setObjectName(QStringLiteral("receiptRestoName"));
    who->addWidget(name);
    if (!ticket.restoAdresse.isEmpty())
        who->addWidget(b.label(ticket.restoAdresse, t.bodySmall, c.textSecondary));
    if (!ticket.restoTelephone.isEmpty())
        who->addWidget(b.label(ticket.restoTelephone, t.bodySmall, c.textSecondary));
    if (!ticket.restoSiret.isEmpty()) {
        who->addWidget(b.label(QStringLiteral("SIRET: ") + ticket.restoSiret, t.bodySmall, c.textSecondary));
    }
    header->addLayout(who, 1);
    auto* badge = new QFrame(card_);
    badge->setObjectName(QStringLiteral("receiptBadge"));
    // The radius macro stands between string literals, so it must expand to a literal itself; only
    // the colour is filled in at run time.
    badge->setStyleSheet(
        QStringLiteral("#receiptBadge { border: 1px solid %1; border-radius: " TAVIK_SHEET_RADIUS(chip) "; }")
            .arg(sheetColor(c.border)));
    auto* badgeColumn = new QVBoxLayout(badge);
    badgeColumn->setContentsMargins(space::s10, space::s6, space::s10, space::s6);
    badgeColumn->setSpacing(space::s2);
    badgeColumn->addWidget(
        b.label(QStringLiteral("#") + ticket.numeroCommande, t.titleSmall, c.textPrimary, badge));
    // The text "None" counts as no table, just like an empty one, so the badge then shows no place
    // line.
    if (!ticket.tableNumero.isEmpty() && ticket.tableNumero != u"None") {
        badgeColumn->addWidget(
            b.label(libelleEmplacementTicket(ticket.tableNumero), t.bodySmall, c.textSecondary, badge));
    }
    if (ticket.dateEdition.isValid()) {
        badgeColumn->addWidget(
            b.label(ticket.dateEdition.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                    t.bodySmall, c.textSecondary, badge));
    }
    header->addWidget(badge, 0, Qt::AlignTop);
    column->addLayout(header);
    b.divider();

    // 3. Rows.
    for (const ReceiptRow& row : groupReceiptItems(ticket.items)) {
        // The list returned by groupReceiptItems lives until the loop ends, which covers the
        // building of every row.
        b.add(itemCard(b, row));
    }
    b.divider();

    // 5. Discounts recap.
    if (ticket.remiseTotale > 0) {
        b.add(b.label(QStringLiteral("Récapitulatif des remises"), t.titleSmall, c.error));
        auto* box = new QFrame(card_);
        box->setObjectName(QStringLiteral("receiptDiscounts"));
        box->setStyleSheet(
            QStringLiteral(
                "#receiptDiscounts { border: 1px solid %1; border-radius: " TAVIK_SHEET_RADIUS(chip) "; }")
                .arg(sheetColor(withOpacity(c.error, 0.3))));
        auto* boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(space::s12, space::s8, space::s12, space::s8);
        if (ticket.remiseLigneTotale > 0) {
            b.pair(QStringLiteral("Remises sur produits"),
                   QStringLiteral("- ") + euros(ticket.remiseLigneTotale), c.error, false, box, boxColumn);
        }
        // The percentage is an addition to the caption: when none can be worked out, the line
        // still shows the amount. A discount of 5 on 55 with 5 of line discounts is taken from 50
        // and reads "(10%)".
        if (ticket.remiseCommandeTotale > 0) {
            QString caption = QStringLiteral("Remise commande");
            if (const auto pct = receiptOrderDiscountPercent(
                    ticket.remiseCommandeTotale, ticket.totalBeforeRemise, ticket.remiseLigneTotale)) {
                caption += QStringLiteral(" (%1%)").arg(*pct);
            }
            b.pair(caption, QStringLiteral("- ") + euros(ticket.remiseCommandeTotale), c.error, false, box,
                   boxColumn);
        }
        // The sum is worth a line only when both kinds of discount are present; with a single one
        // it would repeat the amount just above.
        if (ticket.remiseLigneTotale > 0 && ticket.remiseCommandeTotale > 0) {
            auto* line = new QFrame(box);
            line->setFixedHeight(1);
            line->setStyleSheet(QStringLiteral("background: %1;").arg(sheetColor(withOpacity(c.error, 0.3))));
            boxColumn->addWidget(line);
            b.pair(QStringLiteral("Total des remises"), QStringLiteral("- ") + euros(ticket.remiseTotale),
                   c.error, true, box, boxColumn);
        }
        b.add(box);
        // The divider belongs to the block, so a ticket without discounts goes straight from the
        // divider after the rows to the next block.
        b.divider();
    }

    // 6. VAT table.
    if (!ticket.tvaSummary.isEmpty()) {
        b.add(b.label(QStringLiteral("Récap. TVA"), t.titleSmall, c.textPrimary));
        auto* table = new QWidget(card_);
        table->setObjectName(QStringLiteral("receiptTvaTable"));
        auto* grid = new QGridLayout(table);
        grid->setContentsMargins(0, 0, 0, 0);
        // Widths share out as 2:3:3:3. These weights, the headings and the cells below are
        // parallel arrays of four, and both column loops stop at 4, so a new column has to be
        // added in all of those places.
        const int stretch[] = {2, 3, 3, 3};
        const QString headings[] = {QStringLiteral("Taux"), QStringLiteral("HT"), QStringLiteral("TVA"),
                                    QStringLiteral("TTC")};
        for (int col = 0; col < 4; ++col) {
            grid->setColumnStretch(col, stretch[col]);
            auto* h = b.label(headings[col], t.labelMedium.weight(600), c.textSecondary, table);
            h->setAlignment(col == 0 ? Qt::AlignLeft : Qt::AlignRight);
            grid->addWidget(h, 0, col);
        }
        // Row 0 holds the headings, so the entries start at 1.
        int r = 1;
        for (const Json& entry : ticket.tvaSummary) {
            const JsonView e = entry.view();
            const QString cells[] = {ticketText(e["taux"]) + u'%', euros(ticketNumber(e["total_ht"])),
                                     euros(ticketNumber(e["total_tva"])),
                                     euros(ticketNumber(e["total_ttc"]))};
            for (int col = 0; col < 4; ++col) {
                auto* cell = b.label(cells[col], t.bodySmall, c.textPrimary, table);
                cell->setAlignment(col == 0 ? Qt::AlignLeft : Qt::AlignRight);
                grid->addWidget(cell, r, col);
            }
            ++r;
        }
        b.add(table);
        b.divider();
    }

    // 7.–10. Totals.
    if (ticket.remiseTotale > 0) {
        b.pair(QStringLiteral("Sous-total avant remises"), euros(ticket.totalBeforeRemise), c.textPrimary);
        b.pair(QStringLiteral("Total remises"), QStringLiteral("- ") + euros(ticket.remiseTotale), c.error);
    }
    b.pair(QStringLiteral("Total HT"), euros(ticket.totalHt), c.textPrimary);
    b.pair(QStringLiteral("TVA"), euros(ticket.totalTva), c.textPrimary);
    auto* banner = new QFrame(card_);
    banner->setObjectName(QStringLiteral("receiptTotalBanner"));
    banner->setStyleSheet(
        QStringLiteral("#receiptTotalBanner { background: %1; border-radius: " TAVIK_SHEET_RADIUS(card) "; }")
            .arg(sheetColor(withOpacity(c.primary, 0.10))));
    auto* bannerColumn = new QVBoxLayout(banner);
    bannerColumn->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    b.pair(QStringLiteral("Total TTC"), euros(ticket.totalTtc), c.textPrimary, true, banner, bannerColumn);
    b.add(banner);
    if (ticket.depositCredit > 0) {
        b.pair(QStringLiteral("Acompte versé"), QStringLiteral("- ") + euros(ticket.depositCredit),
               c.primary);
        // A net amount given by the ticket wins over the subtraction. A total of 50 with a deposit
        // of 20 leaves 30, unless netToPay says otherwise.
        const double rest = ticket.netToPay.value_or(ticket.totalTtc - ticket.depositCredit);
        b.pair(QStringLiteral("Reste à payer"), euros(rest), c.textPrimary, true);
    }
    // The tip is not part of the sale, so it stands below its total, then what the card paid.
    if (ticket.pourboire > 0) {
        b.pair(QStringLiteral("Pourboire"), euros(ticket.pourboire), c.textPrimary);
        // Must stay the same calculation as the remaining amount above, or the lines would no
        // longer add up: 30 left to pay and a tip of 3 give 33. Without a deposit netToPay is not
        // consulted, and a total of 50 gives 53.
        const double sale = ticket.depositCredit > 0
                                ? ticket.netToPay.value_or(ticket.totalTtc - ticket.depositCredit)
                                : ticket.totalTtc;
        b.pair(QStringLiteral("Total payé"), euros(sale + ticket.pourboire), c.textPrimary, true);
    }
    column->addSpacing(space::s8);
    auto* thanks = b.label(QStringLiteral("Merci et à bientôt !"), t.bodyMedium, c.textSecondary);
    thanks->setAlignment(Qt::AlignHCenter);
    b.add(thanks);
}

// Renders the card alone, without the margins beside it. The card is first resized to its own
// preferred size, so the picture does not depend on the space the widget has; this changes the
// live card too, not a copy.
QImage ReceiptTicketWidget::captureImage(qreal pixelRatio) {
    card_->adjustSize();
    // The image is sized in device pixels and then told its ratio, so the card still draws in its
    // own units: 300 × 500 at ratio 2 gives 600 × 1000 pixels. Setting the ratio after rendering
    // would leave the drawing at half scale in a corner.
    QImage image(card_->size() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    // A new QImage holds undefined pixels, and the card does not paint outside its rounded
    // corners, so they are cleared first.
    image.fill(Qt::transparent);
    // Passing only DrawChildren leaves out the window background, which would otherwise fill those
    // transparent corners.
    card_->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

}  // namespace tavik
