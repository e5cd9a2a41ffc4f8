/*
 * Draws the cash movements of a session as a card, one page at a time. CarteRegistre keeps the
 * whole list and the requested offset; setMouvements and the pagination callbacks change one of
 * the two, then call rebuild, which replaces the card. The offset shown is worked out again at
 * each rebuild, so a list that has become shorter cannot leave the view past its end.
 * ligneMouvement builds one row and fades the kinds that do not count in the theoretical balance.
 */
#include "features/staff/ventes/widgets/carte_registre.h"

#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "core/utils/paged_offset.h"
#include "features/staff/ventes/utils/ventes_labels.h"
#include "features/staff/ventes/widgets/sales_carte.h"
#include "features/staff/ventes/widgets/sales_page_parts.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/widgets/pagination_bar.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavik::ventes {

namespace {

// The table is built once, on the first call. Its keys are the kinds of the label table in
// ventes_labels.cpp, so a kind added there needs an icon here too, or it gets swapVertical.
KitIcon iconeTypeMouvementCaisse(const QString& type) {
    static const QHash<QString, KitIcon> icons{
        {QStringLiteral("OUVERTURE"), KitIcon::playCircle},
        {QStringLiteral("FERMETURE"), KitIcon::stopCircle},
        {QStringLiteral("APPORT"), KitIcon::plusCircle},
        {QStringLiteral("SORTIE"), KitIcon::minusCircle},
        {QStringLiteral("DEPOT_COFFRE"), KitIcon::lockOutline},
        {QStringLiteral("RETRAIT_COFFRE"), KitIcon::lockOpen},
        {QStringLiteral("VENTE_ESPECES"), KitIcon::till},
        {QStringLiteral("REMBOURSEMENT_ESPECES"), KitIcon::undo},
        {QStringLiteral("ECART_COMPTAGE"), KitIcon::warningTriangle},
    };
    return icons.value(type, KitIcon::swapVertical);
}

}  // namespace

// The widgets of the row are children of line, so they are deleted with it.
QWidget* ligneMouvement(const MouvementCaisse& m, QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("ligneMouvement"));
    const AppColors& c = colors(line);
    const AppTextStyles& t = textStyles(line);
    // Changes colours only: a movement that does not count keeps its amount on screen, with icon
    // and amount in the tertiary colour.
    const bool compte = compteDansLeSoldeTheorique(m.type);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, space::s8, 0, space::s8);
    row->setSpacing(space::s12);
    auto* icon = new QLabel(line);
    icon->setPixmap(
        kitIconPixmap(iconeTypeMouvementCaisse(m.type), 20, compte ? c.textSecondary : c.textTertiary));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    auto* label = new QLabel(libelleTypeMouvementCaisse(m.type), line);
    label->setObjectName(QStringLiteral("mouvementLibelle"));
    label->setWordWrap(true);
    t.bodyMedium.weight(600).withColor(c.textPrimary).applyTo(label);
    texts->addWidget(label);
    // The formatter receives the moment as UTC text, so the result does not depend on the time
    // zone dateHeure is held in.
    auto* when = new QLabel(formatFRDateHourMin(m.dateHeure.toUTC().toString(Qt::ISODateWithMs)), line);
    t.bodySmall.withColor(c.textSecondary).applyTo(when);
    texts->addWidget(when);
    if (m.motif && !m.motif->trimmed().isEmpty()) {
        auto* motif = new QLabel(m.motif->trimmed(), line);
        motif->setWordWrap(true);
        t.bodySmall.withColor(c.textSecondary).applyTo(motif);
        texts->addWidget(motif);
    }
    if (const std::optional<QString> aide = aideTypeMouvementCaisse(m.type)) {
        auto* help = new QLabel(*aide, line);
        help->setObjectName(QStringLiteral("mouvementAide"));
        help->setWordWrap(true);
        QFont italic = t.bodySmall.font();
        t.bodySmall.withColor(c.textTertiary).applyTo(help);
        italic.setItalic(true);
        // Set after applyTo, so that the italic font is the last one given to the label.
        help->setFont(italic);
        texts->addWidget(help);
    }
    row->addLayout(texts, 1);
    // The sign is a text chosen by isIncoming(), and montant is formatted as it stands: the
    // direction is not read from the sign of the amount.
    auto* amount = new QLabel(
        (m.isIncoming() ? QStringLiteral("+ ") : QStringLiteral("- ")) + formatPriceDoubleToFrench(m.montant),
        line);
    amount->setObjectName(QStringLiteral("mouvementMontant"));
    t.bodyMedium.weight(600).withColor(compte ? c.textPrimary : c.textTertiary).applyTo(amount);
    row->addWidget(amount, 0, Qt::AlignTop | Qt::AlignRight);
    return line;
}

CarteRegistre::CarteRegistre(QList<MouvementCaisse> mouvements, QWidget* parent)
    : QWidget(parent), mouvements_(std::move(mouvements)) {
    setObjectName(QStringLiteral("carteRegistre"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    // Needs column_, which is why the layout is created first.
    rebuild();
}

// The requested offset is left alone, so a refresh of the list keeps the reader on the same page
// as long as it exists.
void CarteRegistre::setMouvements(QList<MouvementCaisse> mouvements) {
    mouvements_ = std::move(mouvements);
    rebuild();
}

// The request is capped, not overwritten: with 100 requested and a last page starting at 50, the
// card shows 50, and goes back to 100 if the list grows enough.
qint64 CarteRegistre::offsetAffiche() const {
    return std::min(offsetDemande_, offsetDernierePage(mouvements_.size()));
}

// The last page holds what is left: 53 movements shown from offset 50 give 3 rows.
qint64 CarteRegistre::lignesAffichees() const {
    return std::min<qint64>(kTaillePageListe, mouvements_.size() - offsetAffiche());
}

void CarteRegistre::rebuild() {
    // rebuild can be called by a pagination button that sits inside this card, so the card must
    // outlive the click: deleteLater waits for the event loop, and hide takes it off the screen
    // meanwhile.
    if (carte_) {
        carte_->hide();
        carte_->deleteLater();
    }
    const qint64 n = mouvements_.size();
    if (n == 0) {
        auto* carte = new SalesCarte(QStringLiteral("LE REGISTRE"), this);
        auto* empty = new QLabel(QStringLiteral("Aucun mouvement enregistré sur cette session."), carte);
        empty->setWordWrap(true);
        textStyles(carte).bodyMedium.withColor(colors(carte).textSecondary).applyTo(empty);
        carte->body()->addWidget(empty);
        carte_ = carte;
        column_->addWidget(carte_);
        // The empty card has neither a count in its title nor a pagination bar.
        return;
    }
    const qint64 offset = offsetAffiche();
    const qint64 shown = lignesAffichees();
    auto* carte = new SalesCarte(QStringLiteral("LE REGISTRE (%1)").arg(n), this);
    carte->body()->setSpacing(0);
    for (qint64 i = offset; i < offset + shown; ++i) {
        // Dividers go between rows, so the first row of the page has none above it.
        if (i > offset) {
            carte->body()->addWidget(new KitDivider(carte, &AppColors::border));
        }
        carte->body()->addWidget(ligneMouvement(mouvements_[i], carte));
    }
    // The callbacks hold the offset shown, not the one requested, so previous and next start from
    // the page on screen. Each rebuild creates them anew with the current offset and count.
    carte->body()->addWidget(buildListPaginationBar(
        offset, shown, n,
        [this, offset] {
            offsetDemande_ = offsetPagePrecedente(offset);
            rebuild();
        },
        [this, offset, n] {
            offsetDemande_ = offsetPageSuivante(offset, n);
            rebuild();
        }));
    carte_ = carte;
    column_->addWidget(carte_);
}

}  // namespace tavik::ventes
