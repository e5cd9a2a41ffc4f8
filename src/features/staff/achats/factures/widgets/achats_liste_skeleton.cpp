/*
 * Fills a column with identical tiles built from one made-up invoice and gives it to SkeletonView
 * as the content of the placeholder. The tiles are ordinary FactureRowTile widgets with an empty
 * tap handler, so the placeholder keeps the shape of real rows and follows any change to them.
 */
#include "features/staff/achats/factures/widgets/achats_liste_skeleton.h"

#include "features/staff/achats/factures/widgets/facture_row_tile.h"
#include "theme/app_metrics.h"

#include <QVBoxLayout>

namespace tavik::achats {

namespace {

QWidget* sampleRows(bool avoir, bool mobile, int rows) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(space::s12);
    // One clock reading serves both the sample's dates and the tiles' reference time, so the rows
    // cannot differ from one another.
    const QDateTime now = QDateTime::currentDateTime();
    const Facture sample = factureSquelette(avoir, now);
    for (int i = 0; i < rows; ++i) {
        layout->addWidget(new FactureRowTile(
            sample, mobile, [] {}, now, column));
    }
    // Takes the spare height, so the tiles stay together at the top.
    layout->addStretch(1);
    return column;
}

}  // namespace

// The amounts agree with each other: 1234.56 + 246.91 = 1481.47. Only the type and the number
// depend on avoir.
Facture factureSquelette(bool avoir, const QDateTime& now) {
    Facture f;
    f.id = QStringLiteral("skeleton-id");
    f.montantHt = QStringLiteral("1234.56");
    f.montantTvaDeductible = QStringLiteral("246.91");
    f.montantTtc = QStringLiteral("1481.47");
    f.dateHeure = PreciseDateTime(now);
    f.createdAt = PreciseDateTime(now);
    f.updatedAt = PreciseDateTime(now);
    f.dateEcheance = PreciseDateTime(now);
    f.moyenAchat = QStringLiteral("VIREMENT");
    f.type = avoir ? QStringLiteral("AVOIR") : QStringLiteral("FACTURE");
    f.statut = QStringLiteral("VALIDEE");
    f.statutPaiement = QStringLiteral("NON_PAYEE");
    f.idResto = QStringLiteral("fake");
    f.fournisseurNom = QStringLiteral("Fournisseur exemple");
    f.numeroFacture = avoir ? QStringLiteral("AV-2026-0001") : QStringLiteral("FAC-2026-0001");
    f.numeroBonCommande = QStringLiteral("BC-2026-0001");
    f.statutWorkflow = AchatStatutWorkflow::unknown;
    f.saisieMode = AchatSaisieMode::lignesProduits;
    f.source = AchatSource::manuelle;
    return f;
}

AchatsListeSkeleton::AchatsListeSkeleton(bool avoir, bool mobile, int rows, QWidget* parent)
    : SkeletonView(sampleRows(avoir, mobile, rows), parent) {
    setObjectName(QStringLiteral("achatsListeSkeleton"));
}

}  // namespace tavik::achats
