/*
 * Builds the whole history in one pass from a piece and a fixed "now", with no later update: a
 * changed piece needs a new tab. Exchanges are merged from two lists into common entries, and each
 * entry becomes a row with an arrow, a label, a date and perhaps a detail. Earlier analyses follow
 * as single text lines, and their section is left out when there are none.
 */
#include "features/staff/achats/factures/widgets/piece_electronique/piece_electronique_historique_onglet.h"

#include "core/utils/date_format.h"
#include "features/staff/achats/factures/utils/historique_einvoice.h"
#include "features/staff/achats/factures/widgets/piece_electronique/piece_elements.h"
#include "shared/components/kit_icon.h"
#include "shared/components/wrap_label.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QTransform>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

// French plural: the "s" starts at two, so 0 and 1 stay singular. The word brings its own leading
// space: 1 gives "1 ligne", 3 gives "3 lignes".
QString pluralHistorique(qint64 n, const QString& mot) {
    return n >= 2 ? mot + u"s"_s : mot;
}

QWidget* entreeHistorique(const HistoriqueEinvoiceEntree& entree, const QDateTime& maintenant,
                          QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* row = new QWidget(parent);
    row->setObjectName(u"historiqueEinvoiceEntree"_s);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, space::s4, 0, space::s4);
    h->setSpacing(space::s10);
    // Success only matters for what was sent: accent if it went through, warning if not. A
    // received entry stays in the secondary colour whatever its succes flag says.
    const QColor couleur = !entree.emise ? c.textSecondary : entree.succes ? c.accent : c.warning;
    QPixmap fleche = kitIconPixmap(KitIcon::arrowUpRight, 18, couleur);
    if (!entree.emise) {
        // Received: the same arrow pointing down and left.
        fleche = fleche.transformed(QTransform().rotate(180));
    }
    auto* icone = new QLabel(row);
    icone->setPixmap(fleche);
    h->addWidget(icone, 0, Qt::AlignTop);
    auto* textes = new QVBoxLayout;
    textes->setSpacing(space::hairline);
    auto* libelle = new WrapLabel(entree.libelle, row);
    libelle->setWordWrap(true);
    t.bodyMedium.withColor(c.textPrimary).applyTo(libelle);
    textes->addWidget(libelle);
    QString date;
    // Three levels of fallback: the parsed date in the relative format, else the raw text as
    // received, else "Date inconnue". An unreadable date thus still shows what was written.
    if (entree.date) {
        date = formatSmartDateFr(isoAvecOffset(*entree.date), maintenant);
    } else {
        date = entree.dateBrute.value_or(u"Date inconnue"_s);
    }
    auto* quand = new QLabel(date, row);
    t.bodySmall.withColor(c.textSecondary).applyTo(quand);
    textes->addWidget(quand);
    if (entree.detail) {
        auto* detail = new WrapLabel(*entree.detail, row);
        detail->setObjectName(u"historiqueEinvoiceDetail"_s);
        detail->setWordWrap(true);
        // Unlike the arrow, the detail follows succes alone, so a received entry marked as failed
        // has a grey arrow but a warning-coloured detail.
        t.bodySmall.withColor(entree.succes ? c.textSecondary : c.warning).applyTo(detail);
        textes->addWidget(detail);
    }
    // The stretch gives the texts all the width left by the arrow, which the wrapping labels need
    // to break their lines properly.
    h->addLayout(textes, 1);
    return row;
}

}  // namespace

PieceElectroniqueHistoriqueOnglet::PieceElectroniqueHistoriqueOnglet(const PieceElectronique& piece,
                                                                     const QDateTime& maintenant,
                                                                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"pieceElectroniqueHistoriqueOnglet"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s6);
    column->addWidget(new PieceSousTitre(u"Cycle de vie"_s, u"échanges avec la Plateforme Agréée"_s, this));
    const QList<HistoriqueEinvoiceEntree> entrees =
        fusionnerHistoriqueEinvoice(piece.ackHistory, piece.providerLifecycleEvents);
    // This message speaks of exchanges only; the analyses below are still listed when the merged
    // history is empty.
    if (entrees.isEmpty()) {
        auto* vide = new WrapLabel(u"Aucun échange enregistré pour cette facture."_s, this);
        vide->setWordWrap(true);
        t.bodySmall.withColor(c.textSecondary).applyTo(vide);
        column->addWidget(vide);
    }
    for (const HistoriqueEinvoiceEntree& entree : entrees) {
        column->addWidget(entreeHistorique(entree, maintenant, this));
    }
    if (!piece.aiMatchingHistory.isEmpty()) {
        const qint64 runs = piece.aiMatchingHistory.size();
        column->addSpacing(space::s8);
        column->addWidget(new PieceSousTitre(
            u"Analyses IA précédentes"_s, QString::number(runs) + pluralHistorique(runs, u" run"_s), this));
        // Walked backwards, so the last stored run comes first: runs stored as A, B, C are shown
        // as C, B, A.
        for (auto it = piece.aiMatchingHistory.crbegin(); it != piece.aiMatchingHistory.crend(); ++it) {
            // Only the parts that exist are joined, so a missing date or provider leaves no stray
            // separator: a run of 2 lines with neither reads just "2 lignes".
            QStringList parties;
            if (it->matchedAt) {
                parties.append(formatSmartDateFr(*it->matchedAt, maintenant));
            }
            parties.append(QString::number(it->linesCount) + pluralHistorique(it->linesCount, u" ligne"_s));
            if (it->provider) {
                parties.append(*it->provider);
            }
            auto* ligne = new WrapLabel(parties.join(u" · "_s), this);
            ligne->setObjectName(u"analyseIaPrecedente"_s);
            ligne->setWordWrap(true);
            t.bodySmall.withColor(c.textSecondary).applyTo(ligne);
            column->addWidget(ligne);
        }
    }
}

}  // namespace tavik::achats
