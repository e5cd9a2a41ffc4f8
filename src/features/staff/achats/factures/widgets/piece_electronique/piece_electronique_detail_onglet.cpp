#include "features/staff/achats/factures/widgets/piece_electronique/piece_electronique_detail_onglet.h"

#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "core/utils/number_format.h"
#include "features/staff/achats/e_invoices/utils/e_invoice_textes.h"
#include "features/staff/achats/factures/widgets/piece_electronique/piece_elements.h"
#include "shared/components/elided_label.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/flow_layout.h"
#include "theme/context_extensions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

const QString kVentilationTva = u"Ventilation TVA à vérifier"_s;

std::optional<QString> dateDetailPiece(const std::optional<QString>& texte) {
    if (!texte || texte->trimmed().isEmpty()) {
        return std::nullopt;
    }
    return dateEInvoiceFr(*texte, false);
}

QString pluriel(qint64 n, const QString& mot) {
    return n >= 2 ? mot + u"s"_s : mot;
}

QLabel* texteDetail(const QString& texte, const AppTextStyle& style, QWidget* parent) {
    auto* label = new WrapLabel(texte, parent);
    label->setWordWrap(true);
    style.applyTo(label);
    return label;
}

void ajouterLigneAnalyseIa(const AiMatchingLine& ligne, QVBoxLayout* column, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* bloc = new QWidget(parent);
    bloc->setObjectName(u"ligneAnalyseIa"_s);
    auto* lignes = new QVBoxLayout(bloc);
    lignes->setContentsMargins(0, 6, 0, 6);
    lignes->setSpacing(2);
    const QString article = ligne.matchedInventoryItemLibelle.value_or(QString());
    const bool rapprochee = !article.isEmpty();
    auto* entete = new QHBoxLayout;
    entete->setSpacing(8);
    auto* libelle = new ElidedLabel(ligne.libelle, 2, bloc);
    libelle->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
    entete->addWidget(libelle, 1);
    entete->addWidget(rapprochee
                          ? new PiecePastille(u"Confiance "_s + QString::number(ligne.confidence) + u" %"_s,
                                              c.success, bloc)
                          : new PiecePastille(u"Aucun article trouvé"_s, c.warning, bloc),
                      0, Qt::AlignTop);
    lignes->addLayout(entete);
    const AppTextStyle secondaire = t.bodySmall.withColor(c.textSecondary);
    QString rattachement;
    if (rapprochee) {
        rattachement = u"Article de stock : "_s + article;
        if (const QString contenant = ligne.matchedContainerLibelle.value_or(QString()).trimmed();
            !contenant.isEmpty()) {
            rattachement += u" · "_s + contenant;
        }
    } else {
        rattachement = u"Aucun article de stock rattaché — à relier à la main lors de l’entrée de stock."_s;
    }
    lignes->addWidget(texteDetail(rattachement, secondaire, bloc));
    if (ligne.quantiteRecue) {
        QString quantite = u"Quantité déduite : "_s + quantitePieceFr(*ligne.quantiteRecue);
        if (const QString unite = ligne.matchedInventoryItemUnite.value_or(QString()).trimmed();
            !unite.isEmpty()) {
            quantite += u" "_s + unite;
        }
        quantite += u" · facturée "_s + quantitePieceFr(ligne.quantite);
        lignes->addWidget(texteDetail(quantite, secondaire, bloc));
    }
    if (ligne.ecartQuantite && *ligne.ecartQuantite != 0.0) {
        QString ecart = u"Écart avec le bon de commande : "_s + quantitePieceFr(*ligne.ecartQuantite);
        if (ligne.ecartValeurHt) {
            ecart += u" ("_s + formatPriceDoubleToFrench(*ligne.ecartValeurHt) + u")"_s;
        }
        lignes->addWidget(texteDetail(ecart, t.bodySmall.withColor(c.warning), bloc));
    }
    if (ligne.notes && !ligne.notes->isEmpty()) {
        lignes->addWidget(texteDetail(*ligne.notes, secondaire, bloc));
    }
    column->addWidget(bloc);
}

QWidget* carteAnalyseIa(const PieceElectronique& piece, const EinvoiceAiMatchingRunSummary& run,
                        const QDateTime& maintenant, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    // The analysis card.
    auto* carte = new PieceCadre(parent);
    carte->setObjectName(u"carteAnalyseIa"_s);
    auto* column = new QVBoxLayout(carte);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    std::optional<QString> note;
    if (run.matchedAt) {
        note = formatSmartDateFr(*run.matchedAt, maintenant);
    }
    column->addWidget(new PieceSousTitre(u"Analyse IA"_s, note, carte));
    auto* pastilles = new QWidget(carte);
    auto* flow = new FlowLayout(pastilles, 6, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    const qint64 n = run.linesCount;
    flow->addWidget(new PiecePastille(
        QString::number(n) + pluriel(n, u" ligne"_s) + pluriel(n, u" analysée"_s), c.accent, pastilles));
    if (run.confidenceThreshold) {
        flow->addWidget(new PiecePastille(u"Seuil "_s + QString::number(*run.confidenceThreshold) + u" %"_s,
                                          c.textSecondary, pastilles));
    }
    if (run.bonCommandeId) {
        flow->addWidget(new PiecePastille(u"Rapproché d’un bon de commande"_s, c.accent, pastilles));
    }
    column->addWidget(pastilles);
    if (piece.einvoice.lignes.isEmpty()) {
        column->addWidget(
            texteDetail(u"Aucune ligne enrichie : le détail du run reste consultable dans son historique."_s,
                        t.bodySmall.withColor(c.textSecondary), carte));
    } else {
        for (const AiMatchingLine& ligne : piece.einvoice.lignes) {
            ajouterLigneAnalyseIa(ligne, column, carte);
        }
    }
    return carte;
}

QWidget* tableauLignesBrutes(const QList<EInvoiceLine>& lignes, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* tableau = new QWidget(parent);
    tableau->setObjectName(u"tableauLignesBrutes"_s);
    auto* grid = new QGridLayout(tableau);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    for (int colonne = 0; colonne < 4; ++colonne) {
        grid->setColumnStretch(colonne, colonne == 0 ? 3 : 1);
    }
    const AppTextStyle corps = t.bodySmall.withColor(c.textPrimary);
    const auto cellule = [&](const QString& texte, int row, int colonne, const AppTextStyle& style) {
        auto* label = new WrapLabel(texte, tableau);
        label->setWordWrap(true);
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        label->setSizePolicy(policy);
        label->setAlignment(colonne == 0 ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignRight | Qt::AlignTop);
        style.applyTo(label);
        grid->addWidget(label, row, colonne);
    };
    int row = 0;
    for (const EInvoiceLine& ligne : lignes) {
        cellule(ligne.libelle, row, 0, corps);
        cellule(quantitePieceFr(ligne.quantite), row, 1, corps);
        cellule(formatPriceDoubleToFrench(ligne.prixUnitaireHt), row, 2, corps);
        cellule(formatPriceDoubleToFrench(ligne.montantHt), row, 3,
                t.bodySmall.weight(600).withColor(c.textPrimary));
        ++row;
    }
    return tableau;
}

}  // namespace

QString quantitePieceFr(double quantite) {
    return formatNombreFr(quantite, 3);
}

PieceElectroniqueDetailOnglet::PieceElectroniqueDetailOnglet(const PieceElectronique& piece,
                                                             const QDateTime& maintenant, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"pieceElectroniqueDetailOnglet"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const PieceEinvoice& e = piece.einvoice;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* entete = new QHBoxLayout;
    entete->setSpacing(8);
    entete->addWidget(new PieceSousTitre(u"Pièce reçue"_s, std::nullopt, this), 1);
    const std::optional<QString> profil = libelleProfilFacturX(e.profile);
    if (profil) {
        entete->addWidget(new PiecePastille(u"Factur-X "_s + *profil, c.accent, this, KitIcon::verifiedSeal));
    }
    column->addLayout(entete);

    const QString nonRenseigne = u"Non renseigné"_s;
    auto* champs = new QVBoxLayout;
    champs->setSpacing(0);
    const auto champ = [&](const QString& libelle, const std::optional<QString>& valeur,
                           const QString& repli) {
        champs->addWidget(new PieceChamp(libelle, valeur, repli, this));
    };
    champ(u"Numéro"_s, e.numeroFacture, nonRenseigne);
    champ(u"Date de facture"_s, dateDetailPiece(e.dateFacture), nonRenseigne);
    champ(u"Échéance"_s, dateDetailPiece(e.dateEcheance), u"Non portée par la facture"_s);
    champ(u"Fournisseur"_s, e.fournisseurNom, nonRenseigne);
    champ(u"SIRET"_s, e.fournisseurSiret, nonRenseigne);
    champ(u"SIREN"_s, e.fournisseurSiren, u"Absent — refus impossible"_s);
    champ(u"Devise"_s, e.devise, nonRenseigne);
    champ(u"IBAN du bénéficiaire"_s, e.payeeIban, u"Non porté par la facture"_s);
    if (e.payeeBic && !e.payeeBic->isEmpty()) {
        champ(u"BIC"_s, e.payeeBic, nonRenseigne);
    }
    champ(u"Statut de la pièce"_s, libelleStatutInboxFr(e.statut), nonRenseigne);
    column->addLayout(champs);

    if (e.payeeIbanDiffers.value_or(false)) {
        column->addWidget(new PieceBandeau(
            KitIcon::warningTriangle,
            u"L'IBAN porté par cette facture ne correspond PAS à celui enregistré sur la fiche du "
            u"fournisseur. "
            u"Appelez-le avant de payer : c’est le mode opératoire classique de la fraude au virement."_s,
            PieceBandeauTon::danger, this));
    }
    const bool sansLignes = profilSansLignes(e.profile);
    if (sansLignes) {
        column->addWidget(new PieceBandeau(
            KitIcon::infoCircle,
            u"Profil Factur-X "_s + profil.value_or(e.profile.value_or(QString()).trimmed()) +
                u" : le fournisseur n’a transmis que les totaux, sans le détail des lignes ni la ventilation "
                u"de "
                u"TVA. Ce n’est pas une perte de données côté Tavik — c’est la limite du profil qu’il a choisi."_s,
            PieceBandeauTon::info, this));
    }
    if (ventilationTvaAVerifier(e.profile, e.warnings)) {
        column->addWidget(new PieceBandeau(
            KitIcon::warningTriangle,
            u"Ventilation TVA à vérifier : faute de détail de TVA sur la facture, une ligne unique a été "
            u"reconstituée depuis les totaux et son taux est ESTIMÉ, à titre indicatif. Contrôlez la "
            u"ventilation "
            u"avant de valider — c’est elle qui sera déclarée."_s,
            PieceBandeauTon::avertissement, this));
    }
    for (const QString& avertissement : e.warnings) {
        if (!avertissement.contains(kVentilationTva)) {
            column->addWidget(new PieceBandeau(KitIcon::warningTriangle, avertissement,
                                               PieceBandeauTon::avertissement, this));
        }
    }

    column->addSpacing(6);
    column->addWidget(
        new PieceSousTitre(u"Lignes de la facture"_s, u"telles que le fournisseur les a écrites"_s, this));
    if (!piece.lignesBrutes.isEmpty()) {
        column->addWidget(tableauLignesBrutes(piece.lignesBrutes, this));
    } else {
        column->addWidget(
            texteDetail(sansLignes ? u"Aucune ligne : ce profil Factur-X ne transporte que les totaux."_s
                                   : u"Le fournisseur n’a transmis aucune ligne détaillée."_s,
                        t.bodySmall.withColor(c.textSecondary), this));
    }
    if (piece.aiMatching) {
        column->addSpacing(6);
        column->addWidget(carteAnalyseIa(piece, *piece.aiMatching, maintenant, this));
    }
}

}  // namespace tavik::achats
