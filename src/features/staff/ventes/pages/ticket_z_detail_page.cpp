/*
 * Shows one Z ticket as a scrolling column of cards, from amounts that are formatted here but
 * never added up. The page listens to the provider of its ticket id and swaps its body between a
 * loading view, an error with a retry and the content. buildContent writes the heading, then calls
 * a builder for each card. The builders that need a table get both card and table from zCarte,
 * fill the table and return the card. None of them keeps a reference to the ticket, so a new value
 * simply replaces the whole body.
 */
#include "features/staff/ventes/pages/ticket_z_detail_page.h"

#include "core/utils/date_format.h"
#include "core/utils/decimal_text.h"
#include "core/utils/money.h"
#include "core/utils/number_format.h"
#include "features/staff/ventes/state/sales_list_providers.h"
#include "features/staff/ventes/utils/ventes_labels.h"
#include "features/staff/ventes/widgets/sales_carte.h"
#include "features/staff/ventes/widgets/sales_page_parts.h"
#include "features/staff/ventes/widgets/sales_rows.h"
#include "features/staff/ventes/widgets/z_ticket_table.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_divider.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_primary_button.h"
#include "shared/layouts/flow_layout.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::ventes {

namespace {

// Only an empty text becomes a dash; one made of blanks is shown as it is.
QString zTexteOuTiret(const QString& text) {
    return text.isEmpty() ? QStringLiteral("—") : text;
}

// An absent text and an empty one look the same on screen: the first gets its dash here, the
// second from the overload above.
QString zTexteOuTiret(const std::optional<QString>& text) {
    return text ? zTexteOuTiret(*text) : QStringLiteral("—");
}

// A card with its title and a divider, then its table.
ZTable* zCarte(const QString& title, const QList<ZHeaderCell>& heads, QWidget* parent, SalesCarte** card) {
    *card = new SalesCarte(title, parent);
    (*card)->setMaximumWidth(1300);
    (*card)->body()->setSpacing(space::s16);
    (*card)->body()->addWidget(new KitDivider(*card, &AppColors::border));
    auto* table = new ZTable(heads, *card);
    (*card)->body()->addWidget(table);
    // The table is the return value and the card comes out through the pointer, because callers
    // need both: the table for its rows, the card for notes below the table and as their own
    // result.
    return table;
}

// The payment mode's share as a rounded bar, 10 high, over a grey track.
class ZPartBar : public QWidget {
  public:
    // fraction is the part of the width to fill, from 0 to 1: 0.25 on a bar 200 wide fills 50. It
    // is also set as a property, so it can be read from outside without looking at the painting.
    ZPartBar(double fraction, QWidget* parent) : QWidget(parent), fraction_(fraction) {
        setFixedHeight(10);
        setObjectName(QStringLiteral("zPartBar"));
        setProperty("fraction", fraction);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath track;
        addRounded(track, QRectF(rect()), pillRadius(height()));
        painter.fillPath(track, colors(this).surfaceMuted);
        // A share of zero or less leaves the bare track.
        if (fraction_ <= 0) {
            return;
        }
        QPainterPath fill;
        addRounded(fill, QRectF(0, 0, width() * fraction_, height()), pillRadius(height()));
        // The gradient runs over the width of the whole track, not of the filled part. A bar at 25
        // % thus shows only the first quarter of the colour change, and the same position has the
        // same colour on bars of equal width.
        QLinearGradient gradient(0, 0, width(), 0);
        gradient.setColorAt(0, colors(this).accent);
        gradient.setColorAt(1, colors(this).secondaryAccent);
        painter.fillPath(fill, gradient);
    }

  private:
    double fraction_;
};

// Sets the ticket's main figures and its comment side by side in tiles that wrap onto further
// lines when the card is narrow.
QWidget* zSynthese(const TicketZ& t, QWidget* parent) {
    auto* card = new SalesCarte(QStringLiteral("SYNTHÈSE DU Z"), parent);
    card->setMaximumWidth(1300);
    card->body()->addWidget(new KitDivider(card, &AppColors::border));
    auto* tiles = new QWidget(card);
    auto* flow = new FlowLayout(tiles, 12, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    // tile may capture by reference because it is called only inside this function. The width
    // callback within it lives on with the box, so it takes the box pointer by value.
    const auto tile = [&](const QString& label, const QString& value, int size, int maxLines,
                          const QString& name) {
        auto* box = new QWidget(tiles);
        // The width follows the window: a ticket opened on a desk and narrowed to a phone's width
        // keeps its tiles within the card.
        followWindowWidth(box, [box](int width) { box->setFixedWidth(isMobile(width) ? 170 : 300); });
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(space::s4);
        auto* caption = new QLabel(label, box);
        textStyles(box).labelSmall.weight(700).withColor(colors(box).textSecondary).applyTo(caption);
        column->addWidget(caption);
        auto* shown = new ElidedLabel(value, maxLines, box);
        shown->setObjectName(name);
        AppTextStyle style = textStyles(box).headlineSmall.weight(800).withColor(colors(box).textPrimary);
        // The size is replaced after the style is made: the amounts use 22 and the longer comment
        // 14, with the same weight and colour.
        style.size = size;
        shown->setTextStyle(style);
        column->addWidget(shown);
        flow->addWidget(box);
    };
    tile(QStringLiteral("CA TTC"), formatPriceStringToFrench(t.totalTtc), 22, 1, QStringLiteral("zCaTtc"));
    tile(QStringLiteral("TICKET MOYEN"), formatPriceStringToFrench(t.ticketMoyen), 22, 1,
         QStringLiteral("zTicketMoyen"));
    // A difference the server did not send is unknown, not zero.
    tile(QStringLiteral("ÉCART CAISSE"), montantOuTiret(t.ecartEspeces), 22, 1,
         QStringLiteral("zEcartCaisse"));
    // An absent comment and an empty one both read as no comment. The text gets up to three lines
    // where each amount has one.
    tile(QStringLiteral("COMMENTAIRE"),
         t.commentaire && !t.commentaire->isEmpty() ? *t.commentaire : QStringLiteral("Aucun commentaire"),
         14, 3, QStringLiteral("zCommentaire"));
    card->body()->addWidget(tiles);
    return card;
}

// Draws a row for each VAT rate, taken from the ticket's detailed list when it has one and from
// the separate fields of three fixed rates otherwise, then the total.
QWidget* zRepartitionTva(const TicketZ& t, QWidget* parent) {
    const QList<ZHeaderCell> heads{{QStringLiteral("TAUX")},
                                   {QStringLiteral("BASE HT"), true},
                                   {QStringLiteral("TVA"), true},
                                   {QStringLiteral("TTC"), true},
                                   {QStringLiteral("%"), true}};
    SalesCarte* card = nullptr;
    ZTable* table = zCarte(QStringLiteral("RÉPARTITION TVA"), heads, parent, &card);
    const AppTextStyle body = textStyles(card).bodyMedium.withColor(colors(card).textPrimary);
    // Takes the server's texts unformatted, so both sources below are written in the same way.
    const auto row = [&](const QString& label, const QString& ht, const QString& tva, const QString& ttc,
                         const QString& pct) {
        table->addRow({label, formatPriceStringToFrench(ht), formatPriceStringToFrench(tva),
                       formatPriceStringToFrench(ttc), formatPourcentServeurFr(pct)},
                      body);
    };
    // With an empty list the rows for 5.5, 10 and 20 % are all written, even when nothing was sold
    // at one of them.
    if (t.ventilationTva.isEmpty()) {
        row(QStringLiteral("5,5 %"), t.totalHt55, t.totalTva55, t.totalTtc55, t.pctTva55);
        row(QStringLiteral("10 %"), t.totalHt10, t.totalTva10, t.totalTtc10, t.pctTva10);
        row(QStringLiteral("20 %"), t.totalHt20, t.totalTva20, t.totalTtc20, t.pctTva20);
    } else {
        // With a list, its content alone decides the rows and their order, so a rate other than
        // the three fixed ones can appear.
        for (const VentilationTvaItem& item : t.ventilationTva) {
            // A rate sent without its label is written as the other rates are ("20 %").
            row(item.tauxLabel.isEmpty() ? formatTauxPourcentFr(item.taux) : item.tauxLabel, item.baseHt,
                item.tva, item.ttc, item.pct);
        }
    }
    table->addDivider();
    // The totals are the ticket's own fields and the 100 % is fixed text; neither is worked out
    // from the rows, so this line does not prove that they add up.
    ZTableRow* total = table->addRow(
        {QStringLiteral("TOTAL"), formatPriceStringToFrench(t.totalHt), formatPriceStringToFrench(t.totalTva),
         formatPriceStringToFrench(t.totalTtc), QStringLiteral("100 %")},
        body.weight(700));
    total->setObjectName(QStringLiteral("zTvaTotal"));
    // Both conditions count: the list must be there and not be marked exact. Rows drawn from the
    // fixed fields never get this note, whatever the flag says.
    if (!t.ventilationTva.isEmpty() && !t.ventilationTvaExacte) {
        auto* note = new QLabel(
            QStringLiteral("Bases HT et montants TTC par taux estimés à partir de la TVA (ticket Z "
                           "antérieur au détail par taux)."),
            card);
        note->setObjectName(QStringLiteral("zTvaNote"));
        note->setWordWrap(true);
        textStyles(card).bodySmall.withColor(colors(card).textSecondary).applyTo(note);
        card->body()->addWidget(note);
    }
    return card;
}

// Draws each payment mode as a row with its share as a bar beneath, then, when there are any, the
// deposits taken earlier as one more row after a divider.
QWidget* zModesPaiement(const TicketZ& t, QWidget* parent) {
    const QList<ZHeaderCell> heads{{QStringLiteral("MOYEN"), false, 2},
                                   {QStringLiteral("TICKETS"), true},
                                   {QStringLiteral("TTC"), true},
                                   {QStringLiteral("%"), true}};
    SalesCarte* card = nullptr;
    ZTable* table = zCarte(QStringLiteral("VENTILATION MOYEN DE PAIEMENT"), heads, parent, &card);
    const AppColors& c = colors(card);
    const AppTextStyle body = textStyles(card).bodyMedium.withColor(c.textPrimary);
    // Serves the sales modes and the deposits alike, so they share the same layout. Every such row
    // has the object name zModePaiement, which therefore does not single one out.
    const auto mode = [&](const VenteModeItem& item) {
        // The four colours go with the four cells in order; only the percentage is given one of
        // its own.
        ZTableRow* row =
            table->addRow({item.label, QString::number(item.nb), formatPriceStringToFrench(item.montant),
                           formatPourcentServeurFr(item.pct)},
                          body, {std::nullopt, std::nullopt, std::nullopt, c.accent});
        row->setObjectName(QStringLiteral("zModePaiement"));
        auto* track = new QWidget(row);
        auto* barRow = new QHBoxLayout(track);
        barRow->setContentsMargins(space::s12, 0, space::s12, 0);
        // ZPartBar expects a fraction, so the percentage text is converted first.
        barRow->addWidget(new ZPartBar(fractionPourcentage(item.pct), track));
        row->addBelow(track);
    };
    for (const VenteModeItem& item : t.ventesParModePaiement) {
        mode(item);
    }
    // The number serves only to decide whether the deposits are shown; the row prints the server's
    // text. An absent amount leaves acomptes empty.
    const std::optional<double> acomptes =
        t.acomptesImputes ? parseDecimalText(t.acomptesImputes->trimmed()) : std::nullopt;
    // A deposit of zero adds neither row nor note. Reading *t.acomptesImputes below relies on this
    // test, since acomptes can hold a number only when the text was there.
    if (acomptes && *acomptes > 0) {
        table->addDivider();
        // The deposits are dressed as a payment mode to reuse the row and its bar. Without a
        // count, 0 is shown. The named fields must stay in the order in which VenteModeItem
        // declares them, or this does not compile.
        mode(VenteModeItem{.type = QStringLiteral("ACOMPTES_IMPUTES"),
                           .label = QStringLiteral("Acomptes déjà encaissés (imputés)"),
                           .nb = t.nbAcomptesImputes.value_or(0),
                           .montant = *t.acomptesImputes,
                           .pct = t.pctAcomptesImputes});
        auto* note = new QLabel(
            QStringLiteral("Total TTC = encaissements du service + acomptes encaissés avant le service."),
            card);
        note->setObjectName(QStringLiteral("zAcomptesNote"));
        note->setWordWrap(true);
        textStyles(card).bodySmall.withColor(c.textSecondary).applyTo(note);
        card->body()->addWidget(note);
    }
    return card;
}

// Writes rows whose cells are already formatted. The caller has to line up the cells of each row
// with heads. With no rows, the card shows its headings alone.
QWidget* zLignesSimples(const QString& title, const QList<ZHeaderCell>& heads, const QList<QStringList>& rows,
                        QWidget* parent) {
    SalesCarte* card = nullptr;
    ZTable* table = zCarte(title, heads, parent, &card);
    const AppTextStyle body = textStyles(card).bodyMedium.withColor(colors(card).textPrimary);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Dividers go between rows, with none before the first or after the last: three rows get
        // two.
        if (i > 0) {
            table->addDivider();
        }
        table->addRow(rows[i], body);
    }
    return card;
}

// Sets out the drawer as a sum to read downwards: the float, the signed movements, the theoretical
// cash, the count and the difference. With a float of 100, cash sales of 250 and 200 put in the
// safe, a reader expects 150 as the theoretical cash, but the line prints the server's figure and
// not a sum made here.
QWidget* zEspeces(const TicketZ& t, QWidget* parent) {
    const QList<ZHeaderCell> heads{{QStringLiteral("DÉSIGNATION")}, {QStringLiteral("MONTANT"), true}};
    SalesCarte* card = nullptr;
    ZTable* table = zCarte(QStringLiteral("DÉTAILS ESPÈCES CAISSE"), heads, parent, &card);
    const AppTextStyle body = textStyles(card).bodyMedium.withColor(colors(card).textPrimary);
    // A figure the server did not send shows "—", without a sign.
    const auto signe = [](const char* sign, const std::optional<QString>& amount) {
        const QString shown = montantOuTiret(amount);
        // The sign is added only when the amount has some text besides blanks, so sales that were
        // not sent read "—" and not "+ —".
        return amount && !amount->trimmed().isEmpty() ? QLatin1StringView(sign) + shown : shown;
    };
    const auto add = [&](const QString& label, const QString& value, bool bold, const QString& name = {}) {
        // Rows without a name get an empty object name, which is what a new widget has anyway.
        table->addRow({label, value}, bold ? body.weight(700) : body)->setObjectName(name);
    };
    add(QStringLiteral("Fond à l'ouverture de caisse"), montantOuTiret(t.fondOuvertureEspeces), false);
    add(QStringLiteral("Ventes espèces"), signe("+ ", t.ventesEspeces), false);
    add(QStringLiteral("Apports"), signe("+ ", t.apportsEspeces), false);
    add(QStringLiteral("Sorties"), signe("- ", t.sortiesEspeces), false);
    // The signs are seen from the drawer: cash put in the safe leaves it and counts as minus, cash
    // taken back from the safe counts as plus.
    add(QStringLiteral("Dépôt coffre"), signe("- ", t.depotCoffreEspeces), false);
    add(QStringLiteral("Retrait coffre"), signe("+ ", t.retraitCoffreEspeces), false);
    add(QStringLiteral("Remboursements espèces"), signe("- ", t.remboursementsEspeces), false);
    table->addDivider();
    add(QStringLiteral("Théorique"), montantOuTiret(t.especesTheoriques), true);
    add(QStringLiteral("Compté à la fermeture"), montantOuTiret(t.especesComptes), false);
    table->addDivider();
    add(QStringLiteral("ÉCART"), montantOuTiret(t.ecartEspeces), true, QStringLiteral("zEcartLigne"));
    return card;
}

// A line limit no hash reaches: the previous hash shows whole, broken anywhere (it has no blanks).
constexpr int kWholeText = 1000;

// Lists the seal's long texts. The table's ordinary cells are not used here: each line is a widget
// of its own, made by param, because the values differ in line limit and alignment.
QWidget* zScellement(const TicketZ& t, QWidget* parent) {
    const QList<ZHeaderCell> heads{{QStringLiteral("PARAMÈTRE")}, {QStringLiteral("VALEUR"), false, 3}};
    SalesCarte* card = nullptr;
    ZTable* table = zCarte(QStringLiteral("SCELLEMENT FISCAL"), heads, parent, &card);
    const AppColors& c = colors(card);
    const AppTextStyles& st = textStyles(card);
    // A maxLines above 0 gives a label limited to that many lines; 0 gives a plain label that
    // wraps for as long as the text runs. top aligns name and value on their first line, for a
    // value much taller than its name.
    const auto param = [&](const QString& label, const QString& value, int maxLines, bool top, bool justify) {
        auto* line = new QWidget(table);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(space::s12, 0, space::s12, 0);
        row->setSpacing(space::s8);
        const Qt::Alignment vertical = top ? Qt::AlignTop : Qt::AlignVCenter;
        auto* name = new QLabel(label, line);
        name->setWordWrap(true);
        // An ignored width lets the stretch factors alone share out the line, 1 for the name and 3
        // for the value, in keeping with the 3 given to the value's heading. With its natural
        // width, a long hash could push the line wider than the card. The value gets the same
        // policy below.
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        st.bodyMedium.withColor(c.textSecondary).applyTo(name);
        row->addWidget(name, 1, vertical);
        QLabel* shown;
        if (maxLines > 0) {
            auto* elided = new ElidedLabel(value, maxLines, line);
            elided->setTextStyle(st.bodySmall.withColor(c.textPrimary));
            shown = elided;
        } else {
            shown = new QLabel(value, line);
            shown->setWordWrap(true);
            st.bodySmall.withColor(c.textPrimary).applyTo(shown);
            // Hashes have no blanks to break at.
            shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        }
        // Horizontal and vertical alignment are set in one call, since setAlignment replaces both.
        shown->setAlignment((justify ? Qt::AlignJustify : Qt::AlignLeft) | vertical);
        shown->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(shown, 3, vertical);
        return line;
    };
    // The signature is limited to two lines, unlike the previous hash below it.
    table->addWidget(param(QStringLiteral("Signature SHA-256"), zTexteOuTiret(t.signature), 2, false, false));
    table->addDivider();
    table->addWidget(
        param(QStringLiteral("Hash précédent"), zTexteOuTiret(t.hashPrevTicketZ), kWholeText, false, false));
    table->addDivider();
    // The only value made of sentences: no line limit, justified, and aligned at the top with its
    // name.
    table->addWidget(param(QStringLiteral("Note d'information"), zTexteOuTiret(t.disclaimer), 0, true, true));
    return card;
}

}  // namespace

// The id is moved into id_, so the body must use id_ and not ticketZId, which is left without a
// reliable content. Listening comes last because it calls show at once, and the header has to be
// in the column by then.
TicketZDetailPage::TicketZDetailPage(Scope scope, QString ticketZId, QWidget* parent)
    : SalesDetailPage(parent), scope_(scope), id_(std::move(ticketZId)) {
    setObjectName(QStringLiteral("ticketZDetailPage"));
    // The page's one style sheet.
    setStyleSheet(
        QStringLiteral("QWidget#zBandeau { background: %1; }").arg(sheetColor(colors(this).surfaceMuted)));
    auto* header = new ListHeaderBar(QStringLiteral("Détails ticket Z"), {});
    header->setFixedHeight(60);
    column()->addWidget(header);
    scope.listen(
        ticketZDetailProvider(id_), this, [this](const AsyncValue<TicketZ>& value) { show(value); },
        FireImmediately);
}

void TicketZDetailPage::show(const AsyncValue<TicketZ>& value) {
    // Loading is tested before the error, so a value that is loading shows the loading view
    // whatever else it carries.
    if (value.isLoading()) {
        showFirstLoading(50);
        return;
    }
    if (value.error()) {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("zErrorState"));
        auto* centre = new QVBoxLayout(box);
        centre->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
        centre->setSpacing(space::s16);
        // This stretch and the one after the button share the spare height equally, which centres
        // the message vertically.
        centre->addStretch(1);
        auto* icon = new QLabel(box);
        icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 64, colors(this).error));
        icon->setAlignment(Qt::AlignCenter);
        centre->addWidget(icon);
        auto* message = new QLabel(listErrorMessage(value.error()), box);
        message->setObjectName(QStringLiteral("zErrorMessage"));
        message->setAlignment(Qt::AlignCenter);
        message->setWordWrap(true);
        textStyles(this).bodyLarge.withColor(colors(this).textPrimary).applyTo(message);
        centre->addWidget(message);
        // The retry holds copies of the scope and the id, not the page, and invalidates the
        // provider of this one ticket. The listener then receives what follows and replaces this
        // box.
        centre->addWidget(new TavikPrimaryButton(
            {.label = QStringLiteral("Réessayer"),
             .onPressed = [scope = scope_, id = id_] { scope.invalidate(ticketZDetailProvider(id)); },
             .icon = KitIcon::refresh,
             .size = TavikPrimaryButtonSize::large,
             .fullWidth = true},
            box));
        centre->addStretch(1);
        setBody(box);
        return;
    }
    // Reached only when the value is neither loading nor in error, so there is a ticket to read.
    setBody(buildContent(value.value()));
}

// Builds the whole body from one ticket and returns the scroll area around it. The order of the
// addWidget calls is the order of the cards on screen.
QWidget* TicketZDetailPage::buildContent(const TicketZ& t) {
    const AppColors& c = colors(this);
    const AppTextStyles& st = textStyles(this);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s20, space::s24, space::s40);
    column->setSpacing(space::s20);

    // The number may take two lines; a ticket without one shows a dash as its heading.
    auto* numero = new ElidedLabel(zTexteOuTiret(t.numeroTicketZ), 2, body);
    numero->setObjectName(QStringLiteral("zNumero"));
    numero->setTextStyle(st.headlineMedium.weight(800).withColor(c.textPrimary));
    column->addWidget(numero);
    // Start, end and device form one text that wraps as a whole on a narrow window.
    auto* periode =
        new QLabel(formatFRDateHourMin(t.dateDebut) + QStringLiteral(" → ") + formatFRDateHourMin(t.dateFin) +
                       QStringLiteral(" • ") + zTexteOuTiret(t.deviceName),
                   body);
    periode->setObjectName(QStringLiteral("zPeriode"));
    periode->setWordWrap(true);
    st.bodyMedium.withColor(c.textSecondary).applyTo(periode);
    column->addWidget(periode);
    auto* operateur = new QLabel(QStringLiteral("Fermé par ") + zTexteOuTiret(t.operateurNom), body);
    operateur->setObjectName(QStringLiteral("zOperateur"));
    operateur->setWordWrap(true);
    st.bodyMedium.withColor(c.textSecondary).applyTo(operateur);
    column->addWidget(operateur);

    column->addWidget(zSynthese(t, body));
    column->addWidget(zRepartitionTva(t, body));
    column->addWidget(zModesPaiement(t, body));
    // The issued documents are counts and not amounts, so they are written as plain integers, two
    // cells a row for the two headings.
    column->addWidget(zLignesSimples(
        QStringLiteral("ÉMISSIONS"), {{QStringLiteral("DÉSIGNATION")}, {QStringLiteral("NOMBRE"), true}},
        {{QStringLiteral("Tickets addition"), QString::number(t.nbTicketAddition)},
         {QStringLiteral("Reçus émis"), QString::number(t.nbRecus)},
         {QStringLiteral("Factures"), QString::number(t.nbFactures)}},
        body));
    // The same builder with a third column: each row joins a count with an amount formatted as a
    // price.
    column->addWidget(zLignesSimples(QStringLiteral("REMBOURSEMENTS ET REMISES"),
                                     {{QStringLiteral("DÉSIGNATION")},
                                      {QStringLiteral("NOMBRE"), true},
                                      {QStringLiteral("MONTANT"), true}},
                                     {{QStringLiteral("Remboursements"), QString::number(t.nbRemboursements),
                                       formatPriceStringToFrench(t.montantRemboursements)},
                                      {QStringLiteral("Remises"), QString::number(t.nbRemises),
                                       formatPriceStringToFrench(t.totalRemises)}},
                                     body));
    column->addWidget(zEspeces(t, body));
    column->addWidget(zScellement(t, body));
    // Takes up the height left over when the window is taller than the cards, which would
    // otherwise be spread apart or stretched.
    column->addStretch(1);
    return salesScrollArea(body, QStringLiteral("zScroll"));
}

}  // namespace tavik::ventes
