/*
 * Turns refunds, discounts, bill tickets, Z tickets and cash sessions into table rows. For each
 * kind, one function returns a fixed list of columns and another builds a SalesRow from it. Cells
 * match columns by position, so a column added, moved or removed needs the same change in the row
 * function. The helpers supply what the rows share: the dash for an unknown amount, the colour of
 * a cash difference, the pill and its style rules, and the phone's date cell. Busy flags and
 * actions come from the caller and are read while the row is built.
 */
#include "features/staff/ventes/widgets/sales_rows.h"

#include "core/printing/receipt_text.h"
#include "core/utils/date_format.h"
#include "core/utils/decimal_text.h"
#include "core/utils/money.h"
#include "features/staff/cfd/utils/cfd_payment_method_label.h"
#include "shared/components/spinner.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavik::ventes {

namespace {

// Shared by the untitled action columns of the discounts and the bill tickets, so that both keep
// the same width.
constexpr int kActionSlot = 44;

// Pushes the action to the right end of its cell. A null content still gives a slot, an empty one,
// so the row keeps one cell per column.
QWidget* salesActionSlot(QWidget* content) {
    auto* slot = new QWidget;
    auto* row = new QHBoxLayout(slot);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    if (content) {
        row->addWidget(content);
    }
    return slot;
}

// The date helpers used below take ISO text rather than a QDateTime. Going through UTC ends the
// text with "Z", so it names the same instant whatever time zone the value was held in.
QString salesIsoText(const QDateTime& moment) {
    return moment.toUTC().toString(Qt::ISODateWithMs);
}

// A phone's date column: the day over the time, followed by what the row has no column for there
// (the terminal), each wrapping rather than cut ("15/12/2026 à 2…").
QWidget* salesDateLines(const QString& iso, const QString& beside) {
    const AppTextStyles& t = textStyles();
    const AppColors& c = colors();
    const QString full = formatFRDateHourMin(iso);
    // The text is cut at " à ", three characters, hence at + 3: "15/12/2026 à 20:30" gives
    // "15/12/2026" and "20:30". When the separator is not found, the whole text goes on the first
    // line.
    const qsizetype at = full.indexOf(QStringLiteral(" à "));
    QString second = at < 0 ? QString() : full.mid(at + 3);
    if (!beside.isEmpty()) {
        // The dot stands between two texts, never alone: "20:30" and "Caisse 1" give "20:30 ·
        // Caisse 1", while without a time the line is just "Caisse 1".
        second += (second.isEmpty() ? QString() : QStringLiteral(" · ")) + beside;
    }
    auto* cell = new QWidget;
    auto* lines = new QVBoxLayout(cell);
    lines->setContentsMargins(0, space::s2, 0, space::s2);
    lines->setSpacing(space::hairline);
    auto* day = new WrapLabel(at < 0 ? full : full.left(at), cell);
    day->setWordWrap(true);
    t.bodyMedium.withColor(c.textPrimary).applyTo(day);
    lines->addWidget(day);
    // With neither a time nor a text beside it, the cell has a single line and no empty label
    // under it.
    if (!second.isEmpty()) {
        auto* rest = new WrapLabel(second, cell);
        rest->setWordWrap(true);
        t.bodySmall.withColor(c.textSecondary).applyTo(rest);
        lines->addWidget(rest);
    }
    return cell;
}

}  // namespace

// The dash stands for an absent amount. Zero is a known amount and is formatted as a price.
QString montantOuTiret(const std::optional<double>& amount) {
    return amount ? formatPriceDoubleToFrench(*amount) : QStringLiteral("—");
}

// For amounts held as text, an empty or blank one counts as absent too.
QString montantOuTiret(const std::optional<QString>& amount) {
    return amount && !amount->trimmed().isEmpty() ? formatPriceStringToFrench(*amount) : QStringLiteral("—");
}

// An empty result means that the difference calls for no colour of its own, and the caller falls
// back on its usual one, as sessionCaisseRow does. A surplus takes the warning colour, a shortage
// the error colour.
std::optional<QColor> couleurEcart(const std::optional<double>& ecart, const QWidget* context) {
    switch (sensEcart(ecart)) {
        case SensEcart::aucun:
            break;
        case SensEcart::excedent:
            return colors(context).warning;
        case SensEcart::manque:
            return colors(context).error;
    }
    return std::nullopt;
}

namespace {

// The value of the pill's property of that name, which the pills' rules match (a page may name
// its pill otherwise).
QString salesPillTone(SalesPillTone tone) {
    // There is no default label, so a compiler can warn when a tone is added without its text
    // here. The accent case leaves the switch to reach the final return.
    switch (tone) {
        case SalesPillTone::success:
            return QStringLiteral("success");
        case SalesPillTone::warning:
            return QStringLiteral("warning");
        case SalesPillTone::accent:
            break;
    }
    return QStringLiteral("accent");
}

}  // namespace

// The pill carries no colours itself: they come from salesPillRules through the property set here,
// so the sheet of the page must include those rules. The fixed size policy keeps the pill at the
// size of its text where a layout has room to spare.
QWidget* salesPill(const QString& text, SalesPillTone tone) {
    auto* pill = new QLabel(text);
    pill->setObjectName(QStringLiteral("salesPill"));
    pill->setProperty("salesPill", salesPillTone(tone));
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return pill;
}

// Writes one rule per tone. The selector uses the same salesPillTone text that salesPill puts in
// the property, so the two cannot drift apart; a new tone needs an entry in this table as well.
QString salesPillRules(const AppColors& c) {
    const struct {
        SalesPillTone tone;
        QColor foreground, background, border;
    } tones[] = {
        {SalesPillTone::success, c.successText, c.successSurface, c.successBorder},
        {SalesPillTone::warning, c.warningText, c.warningSurface, c.warningBorder},
        {SalesPillTone::accent, c.accent, c.accentSoft, c.primaryBorder},
    };
    QString rules;
    for (const auto& t : tones) {
        // The first arg call fills %1 to %4 together, and the second fills the %5 that is left
        // with the radius.
        rules += QStringLiteral(
                     "QLabel[salesPill=\"%1\"] { color: %2; background: %3; border: 1px solid %4;"
                     " border-radius: %5px; padding: 1px 8px; font-size: 11px; font-weight: 600; }\n")
                     .arg(salesPillTone(t.tone), sheetColor(t.foreground), sheetColor(t.background),
                          sheetColor(t.border))
                     .arg(pillRadius(pillHeight::tag));
    }
    return rules;
}

// Built on the first call and shared by reference afterwards, like the other column lists below.
const QList<SalesColumn>& remboursementColumns() {
    static const QList<SalesColumn> columns{
        {QStringLiteral("Num°"), 2},         {QStringLiteral("Motif"), 2},
        {QStringLiteral("Moyen"), 2, false}, {QStringLiteral("Montant HT"), 1, false},
        {QStringLiteral("TVA"), 1, false},   {QStringLiteral("Montant TTC"), 1},
    };
    return columns;
}

// All six cells are made on a phone as on a desk, and the flag is handed to SalesRow with them.
// The amounts arrive as text and are formatted from that text.
SalesRow* remboursementRow(const Remboursement& r, bool mobile) {
    return new SalesRow(remboursementColumns(),
                        {{.text = r.numeroRemboursement},
                         {.text = r.motif},
                         {.text = cfd::cfdPaymentMethodLabel(r.moyenRemboursement)},
                         {.text = formatPriceStringToFrench(r.totalHt)},
                         {.text = formatPriceStringToFrench(r.totalTva)},
                         {.text = formatPriceStringToFrench(r.totalTtc)}},
                        mobile, false);
}

// The name given to the discount, its day and its order come back in the list as they were
// typed or picked, beside the reason, on a desk.
const QList<SalesColumn>& remiseColumns() {
    static const QList<SalesColumn> columns{
        {QStringLiteral("Nom"), 2, false},       {QStringLiteral("Motif"), 2, false},
        {QStringLiteral("Fait par"), 2},         {QStringLiteral("Commande"), 1, false},
        {QStringLiteral("Date"), 1, false},      {QStringLiteral("Portée"), 1, false},
        {QStringLiteral("Montant"), 1},          {QStringLiteral("Statut"), 1},
        {QString(), 0, true, true, kActionSlot},
    };
    return columns;
}

namespace {

// The day the discount was given, "10/01/26" in local time (its column is a narrow one); the
// server's text when it is not a moment.
QString remiseDayText(const Remise& remise) {
    const std::optional<QDateTime> at = parseIsoMoment(remise.appliqueeAt);
    return at ? formatDateNumeriqueFr(at->date(), true) : remise.appliqueeAt;
}

}  // namespace

// A discount gets an action when its status is "NON_UTILISEE", and an empty slot otherwise. While
// the deletion runs, the spinner takes the place of the button, so the row offers nothing to tap a
// second time.
SalesRow* remiseRow(const Remise& remise, bool mobile, bool deleting, std::function<void()> onDelete) {
    QWidget* action = nullptr;
    if (remise.usageStatus == u"NON_UTILISEE") {
        if (deleting) {
            auto* spinner = new Spinner(18);
            spinner->setObjectName(QStringLiteral("remiseDeleting"));
            action = spinner;
        } else {
            auto* remove =
                new IconButton(KitIcon::trash, QStringLiteral("Supprimer la remise"), nullptr, 36, 20);
            remove->setObjectName(QStringLiteral("remiseDelete"));
            remove->setIconColor(colors().error);
            // The button is also the context of the connection, so the copy of onDelete goes away
            // with it. The function must not be empty here: calling an empty std::function throws.
            QObject::connect(remove, &QToolButton::clicked, remove, [onDelete] { onDelete(); });
            action = remove;
        }
    }
    // Absent optional texts leave their cell blank, and a scope other than "COMMANDE" is shown as
    // "Produit".
    return new SalesRow(
        remiseColumns(),
        {{.text = remise.libelle},
         {.text = remise.motif.value_or(QString())},
         {.text = remise.userName.value_or(QString())},
         {.text = remise.numeroCommande.value_or(QString())},
         {.text = remiseDayText(remise)},
         {.text = remise.scope == u"COMMANDE" ? QStringLiteral("Commande") : QStringLiteral("Produit")},
         {.text = montantRemiseLabel(remise)},
         {.text = statutRemiseLabel(remise.usageStatus)},
         {.widget = salesActionSlot(action)}},
        mobile, true);
}

const QList<SalesColumn>& ticketAdditionColumns() {
    static const QList<SalesColumn> columns{
        {QStringLiteral("NUMÉRO"), 2},
        {QStringLiteral("DATE"), 2},
        {QStringLiteral("EMPLACEMENT"), 2, false},
        {QStringLiteral("COMMANDE"), 2, false},
        {QStringLiteral("REMISE"), 1, false, true},
        {QStringLiteral("TOTAL TTC"), 1, true, true},
        {QString(), 0, true, true, kActionSlot},
    };
    return columns;
}

// The counter is tested first, since it needs no number. For other places the word itself depends
// on the number, which is then written after it.
QString emplacementTicketAddition(const TicketAdditionListItem& item) {
    if (item.isComptoir) {
        return QStringLiteral("Comptoir");
    }
    const QString numero = item.tableNumero.value_or(QString());
    return motEmplacementTicket(numero) + QLatin1Char(' ') + numero;
}

// Unlike a discount, each ticket has an action: the spinner while its file is being fetched, the
// button otherwise.
SalesRow* ticketAdditionRow(const TicketAdditionListItem& item, bool mobile, bool downloading,
                            std::function<void()> onDownload) {
    const AppTextStyles& t = textStyles();
    const AppColors& c = colors();
    QWidget* action = nullptr;
    if (downloading) {
        auto* spinner = new Spinner(18);
        spinner->setObjectName(QStringLiteral("ticketDownloading"));
        action = spinner;
    } else {
        auto* download =
            new IconButton(KitIcon::download, QStringLiteral("Télécharger le ticket (PDF)"), nullptr, 36, 20);
        download->setObjectName(QStringLiteral("ticketDownload"));
        // Without a function to call, the button stays visible but disabled, and nothing is
        // connected to it.
        download->setEnabled(static_cast<bool>(onDownload));
        if (onDownload) {
            QObject::connect(download, &QToolButton::clicked, download, [onDownload] { onDownload(); });
        }
        action = download;
    }
    // On a phone the place is also written under the date, while its own cell is still filled to
    // keep the cells in step with the columns. hasRemise decides between amount and dash, so the
    // value of remiseTotale does not matter when it is false.
    return new SalesRow(
        ticketAdditionColumns(),
        {{.text = item.numeroTicketAddition, .style = t.bodyMedium.weight(600).withColor(c.textPrimary)},
         mobile ? SalesCell{.widget = salesDateLines(item.dateEdition, emplacementTicketAddition(item))}
                : SalesCell{.text = formatFRDateHourMin(item.dateEdition)},
         {.text = emplacementTicketAddition(item)},
         {.text = item.numeroCommande},
         {.text = item.hasRemise ? formatPriceDoubleToFrench(item.remiseTotale) : QStringLiteral("—")},
         {.text = formatPriceDoubleToFrench(item.totalTtc),
          .style = t.bodyMedium.weight(700).withColor(c.textPrimary)},
         {.widget = salesActionSlot(action)}},
        mobile, false);
}

const QList<SalesColumn>& ticketZColumns() {
    static const QList<SalesColumn> columns{
        {QStringLiteral("NUMÉRO"), 2},
        {QStringLiteral("DATE"), 2},
        {QStringLiteral("PÉRIODE"), 2, false},
        {QStringLiteral("TERMINAL"), 1, false},
        {QStringLiteral("ÉCART ESPÈCES"), 1, false, true},
        {QStringLiteral("CA TTC"), 1, true, true},
    };
    return columns;
}

// On a phone the terminal follows the time under the day: "14:05 · Caisse 1", or just "14:05" for
// a ticket without a device name.
SalesRow* ticketZRow(const TicketZListItem& item, bool mobile) {
    const AppTextStyles& t = textStyles();
    const AppColors& c = colors();
    return new SalesRow(
        ticketZColumns(),
        {{.text = item.numeroTicketZ, .style = t.bodyMedium.weight(600).withColor(c.accent)},
         mobile ? SalesCell{.widget = salesDateLines(item.date, item.deviceName.value_or(QString()))}
                : SalesCell{.text = formatFRDateHourMin(item.date)},
         {.text = item.plageHoraire},
         {.text = item.deviceName.value_or(QString())},
         // A difference the server did not send is unknown, not zero.
         {.text = montantOuTiret(item.ecartEspeces)},
         {.text = formatPriceStringToFrench(item.totalTtc),
          .style = t.bodyMedium.weight(700).withColor(c.textPrimary)}},
        mobile, true);
}

const QList<SalesColumn>& sessionCaisseColumns() {
    static const QList<SalesColumn> columns{
        {QStringLiteral("OUVERTURE"), 2},         {QStringLiteral("CAISSE"), 2, false},
        {QStringLiteral("OUVERTE PAR"), 2},       {QStringLiteral("FERMÉE PAR"), 2, false},
        {QStringLiteral("FOND"), 1, false, true}, {QStringLiteral("ÉCART"), 1, true, true},
    };
    return columns;
}

// The two flags are separate: desktop chooses the layout of the opening cell, while mobile goes to
// SalesRow. With both false, the day and the time are stacked although the row is not in its phone
// form.
SalesRow* sessionCaisseRow(const SessionCaisse& s, bool mobile, bool desktop) {
    const AppTextStyles& t = textStyles();
    const AppColors& c = colors();
    const QString opened = salesIsoText(s.ouverteAt);
    auto* ouverture = new QWidget;
    auto* lines = new QVBoxLayout(ouverture);
    lines->setContentsMargins(0, space::s2, 0, space::s2);
    lines->setSpacing(space::hairline);
    // Made before the branches, still without a parent; each branch adds it to a layout, which
    // gives it an owner. A status other than "OUVERTE" has no pill.
    QWidget* enCours =
        s.statut == u"OUVERTE" ? salesPill(QStringLiteral("En cours"), SalesPillTone::success) : nullptr;
    if (desktop) {
        // The badge beside the opening time, or under it where the column leaves no room beside:
        // the time stays whole.
        auto* line = new FlowLayout(nullptr, 6, 4);
        auto* when = new QLabel(formatFRDateHourMin(opened));
        t.bodyMedium.withColor(c.textPrimary).applyTo(when);
        line->addWidget(when);
        if (enCours) {
            line->addWidget(enCours);
        }
        lines->addLayout(line);
    } else {
        // The day is taken in local time, as it can differ from the UTC one: in winter, 23:30 UTC
        // on the 14th is already 00:30 on the 15th in Paris.
        auto* day = new QLabel(formatDateNumeriqueFr(s.ouverteAt.toLocalTime()));
        t.bodyMedium.withColor(c.textPrimary).applyTo(day);
        lines->addWidget(day);
        auto* time = new QLabel(formatHourMinute(opened));
        t.bodySmall.withColor(c.textSecondary).applyTo(time);
        lines->addWidget(time);
        if (enCours) {
            lines->addWidget(enCours);
        }
    }
    // No widget is at hand yet to take the theme from, hence the null context. When there is no
    // colour for the difference, value_or below keeps the main text colour.
    const std::optional<QColor> gapColour = couleurEcart(s.ecartFermeture, nullptr);
    // A device name that is absent or empty shows the dash, as does a closing difference that is
    // not known.
    return new SalesRow(
        sessionCaisseColumns(),
        {{.widget = ouverture},
         {.text = s.deviceName && !s.deviceName->isEmpty() ? *s.deviceName : QStringLiteral("—")},
         {.text = personne(s.userOuverturePrenom, s.userOuvertureNom)},
         {.text = personne(s.userFermeturePrenom, s.userFermetureNom)},
         {.text = formatPriceDoubleToFrench(s.fondOuverture)},
         {.text = montantOuTiret(s.ecartFermeture),
          .style = t.bodyMedium.weight(600).withColor(gapColour.value_or(c.textPrimary)),
          .objectName = QStringLiteral("sessionEcart")}},
        mobile, true);
}

}  // namespace tavik::ventes
