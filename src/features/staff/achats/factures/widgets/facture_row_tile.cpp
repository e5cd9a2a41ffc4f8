/*
 * Lays out one purchase as a tappable card of columns: status icon, number and dates, supplier,
 * links, status and amounts. On mobile the icon, supplier and status columns are left out and the
 * supplier's name moves under the number. The tile reads the purchase once, in its constructor,
 * and has no way to update; factureRowStamp condenses what it displays into a hash, so that two
 * states of a row can be compared without building it. Dates are worded relative to the `now`
 * passed in, which the caller should also give to the stamp.
 */
#include "features/staff/achats/factures/widgets/facture_row_tile.h"

#include "core/utils/date_format.h"
#include "features/staff/achats/factures/utils/achat_affichage.h"
#include "features/staff/achats/factures/widgets/facture_badges.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tavik::achats {

namespace {

constexpr int kColumnGap = space::s14;

// Mouse events pass through the label, so a click on the text reaches the card beneath it.
ElidedLabel* rowText(const QString& text, int lines, const AppTextStyle& style, QWidget* parent) {
    auto* label = new ElidedLabel(text, lines, parent);
    label->setTextStyle(style);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

ElidedLabel* caption(const QString& text, QWidget* parent) {
    const AppColors& c = colors(parent);
    AppTextStyle style = textStyles(parent).labelSmall.weight(600).withColor(c.textSecondary);
    style.size = 10;
    style.letterSpacing = 0.3;
    return rowText(text, 1, style, parent);
}

AppTextStyle sized(AppTextStyle style, double size) {
    style.size = size;
    return style;
}

// The tinted square holding the status icon.
class StatutIconBox : public QWidget {
  public:
    // The 20 px icon is drawn at 9 px from each edge: 9 + 20 + 9 fills the fixed 38 px side.
    StatutIconBox(const QColor& color, bool payee, QWidget* parent)
        : QWidget(parent), color_(color), payee_(payee) {
        setFixedSize(38, 38);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The fill is a 12 % copy; `color_` itself stays opaque for the icon.
        QColor fond = color_;
        fond.setAlphaF(0.12);
        p.setPen(Qt::NoPen);
        p.setBrush(fond);
        drawRounded(p, QRectF(rect()), radius::chip);
        paintKitIcon(p, payee_ ? KitIcon::checkCircle : KitIcon::inbox, QRectF(9, 9, 20, 20), color_);
    }

  private:
    QColor color_;
    bool payee_;
};

// An invalid date gives an empty text instead of reaching the formatter.
QString smartDate(const PreciseDateTime& moment, const QDateTime& now) {
    return moment.isValid() ? formatSmartDateFr(moment.toIso(), now) : QString();
}

}  // namespace

// Without a due date the line still ends in "Éch. ", followed by nothing.
QString ligneDatesFacture(const Facture& facture, const QDateTime& now) {
    QString text = QStringLiteral("Achat ") + smartDate(facture.dateHeure, now) + QStringLiteral(" • Éch. ");
    if (facture.dateEcheance) {
        text += smartDate(*facture.dateEcheance, now);
    }
    return text;
}

// Covers the fields the tile displays, so a field newly shown there must be added here, or its
// change would go unnoticed. Equal stamps do not strictly prove equal rows, as with any hash. The
// local day is included because the wording of dates depends on it: the same purchase gets a new
// stamp after midnight.
size_t factureRowStamp(const Facture& f, bool mobile, const QDateTime& now) {
    const std::optional<DoublonSuspect>& doublon = f.doublonSuspect;
    // Presence is hashed beside the supplier's name because the tile shows them differently: an
    // absent name reads "Non précisé", an empty one is blank. The invoice and order numbers need
    // no such flag, since absent and empty look the same there.
    return qHashMulti(0, f.id, f.type, f.numeroFacture.value_or(QString()), f.fournisseurNom.has_value(),
                      f.fournisseurNom.value_or(QString()), f.dateHeure, f.createdAt,
                      f.dateEcheance.has_value(), f.dateEcheance.value_or(PreciseDateTime()),
                      int(f.statutWorkflow), f.numeroBonCommande.value_or(QString()), f.estElectronique,
                      f.estNouvelle, doublon.has_value(), doublon ? int(doublon->score) : 0,
                      doublon ? doublon->nbMatches : 0, doublon ? doublon->motif : QString(), f.montantHt,
                      f.montantTvaDeductible, mobile, now.toLocalTime().date());
}

// Each column ends with a stretch, which keeps its content at the top when a neighbour is taller.
// Widths are shared 2 to 1 between the number column and the supplier, links and status columns.
FactureRowTile::FactureRowTile(const Facture& facture, bool mobile, std::function<void()> onTap,
                               const QDateTime& now, QWidget* parent)
    : TappableCard(std::move(onTap), 16, parent) {
    setObjectName(QStringLiteral("factureRowTile"));
    setProperty("factureId", facture.id);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const bool avoir = facture.kind() == AchatDocumentKind::avoir;
    const QColor statutColor = achatStatutWorkflowCouleur(this, facture.statutWorkflow);
    const QString fournisseur = facture.fournisseurNom.value_or(QStringLiteral("Non précisé"));
    const AppTextStyle petit = sized(t.bodySmall.withColor(c.textSecondary), 11);
    const AppTextStyle gras13 = sized(t.bodyMedium.weight(700).withColor(c.textPrimary), 13);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s14, space::s14, space::s14, space::s14);
    row->setSpacing(kColumnGap);

    if (!mobile) {
        row->addWidget(
            new StatutIconBox(statutColor, facture.statutWorkflow == AchatStatutWorkflow::payee, this), 0,
            Qt::AlignTop);
    }

    auto* numero = new QVBoxLayout;
    numero->setSpacing(space::lineGap);
    // The badge line is added only when it has a badge; an empty one would still cost a line gap
    // above the number.
    if (facture.estNouvelle || facture.doublonSuspect) {
        auto* badges = new QHBoxLayout;
        badges->setSpacing(space::s6);
        if (facture.estNouvelle) {
            badges->addWidget(newFactureNouvelleBadge(facture, this));
        }
        if (facture.doublonSuspect) {
            badges->addWidget(newFactureDoublonBadge(facture, this));
        }
        badges->addStretch(1);
        numero->addLayout(badges);
    }
    auto* numeroLabel = rowText(facture.numeroFacture.value_or(QString()), 2,
                                t.bodyMedium.weight(800).withColor(c.textPrimary), this);
    numeroLabel->setObjectName(QStringLiteral("factureNumero"));
    numero->addWidget(numeroLabel);
    if (mobile) {
        numero->addWidget(rowText(fournisseur, 1, gras13, this));
    }
    numero->addWidget(rowText(ligneDatesFacture(facture, now), 2, petit, this));
    numero->addWidget(rowText(QStringLiteral("Créée  ") + smartDate(facture.createdAt, now), 1, petit, this));
    numero->addStretch(1);
    row->addLayout(numero, 2);

    if (!mobile) {
        auto* colonne = new QVBoxLayout;
        colonne->setSpacing(space::lineGap);
        colonne->addWidget(caption(QStringLiteral("FOURNISSEUR"), this));
        colonne->addWidget(rowText(fournisseur, 2, gras13, this));
        colonne->addStretch(1);
        row->addLayout(colonne, 1);
    }

    // This column is added even when it holds only its caption, so that the columns line up from
    // one row to the next.
    auto* liens = new QVBoxLayout;
    liens->setSpacing(space::lineGap);
    liens->addWidget(caption(QStringLiteral("LIENS"), this));
    if (facture.numeroBonCommande && !facture.numeroBonCommande->isEmpty()) {
        AppTextStyle style = sized(t.bodySmall.weight(700).withColor(c.primary), 12);
        style.letterSpacing = 0.5;
        auto* bc = rowText(QStringLiteral("↑ ") + *facture.numeroBonCommande, 1, style, this);
        bc->setObjectName(QStringLiteral("factureBonCommande"));
        liens->addWidget(bc);
    }
    if (facture.estElectronique) {
        liens->addWidget(newFactureElectroniqueBadge(facture, this), 0, Qt::AlignLeft);
    }
    liens->addStretch(1);
    row->addLayout(liens, 1);

    if (!mobile) {
        auto* statut = new QVBoxLayout;
        statut->setSpacing(space::lineGap);
        statut->addWidget(caption(QStringLiteral("STATUT"), this));
        statut->addWidget(newAchatStatutWorkflowBadge(facture.statutWorkflow, avoir, this), 0, Qt::AlignLeft);
        statut->addStretch(1);
        row->addLayout(statut, 1);
    }

    auto* montants = new QVBoxLayout;
    montants->setSpacing(space::lineGap);
    auto* montantsCaption = caption(QStringLiteral("MONTANTS"), this);
    montantsCaption->setAlignment(Qt::AlignRight);
    montants->addWidget(montantsCaption);
    const QStringList textes{
        formatMontantAchatFrDepuisTexte(facture.montantHt, avoir) + QStringLiteral(" HT"),
        formatMontantAchatFrDepuisTexte(facture.montantTvaDeductible, avoir) + QStringLiteral(" TVA")};
    // Amounts use a plain QLabel, which asks for the full width of its text, where the elided
    // labels may shorten theirs; with a stretch of 0 the column takes no share of the spare width.
    for (const QString& texte : textes) {
        auto* label = new QLabel(texte, this);
        gras13.applyTo(label);
        label->setAlignment(Qt::AlignRight);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        montants->addWidget(label);
    }
    montants->addStretch(1);
    row->addLayout(montants, 0);
}

}  // namespace tavik::achats
