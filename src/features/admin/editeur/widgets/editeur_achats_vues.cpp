#include "features/admin/editeur/widgets/editeur_achats_vues.h"

#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/state/editeur_libelles_providers.h"
#include "features/admin/editeur/utils/editeur_dates.h"
#include "features/admin/editeur/widgets/editeur_chips.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_divider.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/tap_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

constexpr int kEcartColonnes = 16;

struct ColonneAchats {
    QString titre;
    int poids;
    Qt::Alignment alignement;
};

const QList<ColonneAchats>& colonnesAchats() {
    static const QList<ColonneAchats> colonnes{
        {u"PIÈCE"_s, 3, Qt::AlignLeft},         {u"FOURNISSEUR"_s, 3, Qt::AlignLeft},
        {u"MÉCANISME TVA"_s, 3, Qt::AlignLeft}, {u"PÉRIODE"_s, 2, Qt::AlignLeft},
        {u"ÉTAT"_s, 3, Qt::AlignLeft},          {u"MONTANTS"_s, 3, Qt::AlignRight},
    };
    return colonnes;
}

ElidedLabel* texteCellule(const QString& texte, const AppTextStyle& style, QWidget* parent,
                          Qt::Alignment alignement = Qt::AlignLeft, int lignes = 1) {
    auto* label = new ElidedLabel(texte, lignes, parent);
    label->setBreaksWithinWords(lignes == 1);
    label->setTextStyle(style);
    label->setAlignment(alignement | Qt::AlignVCenter);
    return label;
}

QWidget* separateurAchats(QWidget* parent) {
    return new KitDivider(parent);
}

QVBoxLayout* colonneSerree(QWidget* cellule, int ecart = 2) {
    auto* colonne = new QVBoxLayout(cellule);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(ecart);
    return colonne;
}

QWidget* cellulePiece(const EditeurAchat& a, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyle corps = textStyles(parent).bodyMedium.weight(400).withColor(c.textPrimary);
    auto* cellule = new QWidget(parent);
    auto* colonne = colonneSerree(cellule);
    colonne->addWidget(
        texteCellule(a.numero.isEmpty() ? u"Sans numéro"_s : a.numero, corps.weight(600), cellule));
    // Two lines on a narrow column rather than a date cut short.
    colonne->addWidget(texteCellule(u"Facture du "_s + formaterDateFr(a.dateFacture),
                                    textStyles(parent).bodySmall.withColor(c.textSecondary), cellule,
                                    Qt::AlignLeft, 2));
    return cellule;
}

QWidget* celluleFournisseur(Scope scope, const EditeurAchat& a, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyle corps = textStyles(parent).bodyMedium.weight(400).withColor(c.textPrimary);
    auto* cellule = new QWidget(parent);
    auto* colonne = colonneSerree(cellule);
    if (!a.fournisseurId) {
        auto* label = texteCellule(u"À renseigner"_s, corps.withColor(c.warning), cellule);
        label->setObjectName(u"editeurAchatFournisseurARenseigner"_s);
        colonne->addWidget(label);
    } else {
        auto* nom = texteCellule(u"…"_s, corps, cellule);
        nom->setObjectName(u"editeurAchatFournisseurNom"_s);
        scope.listen(
            editeurFournisseurNomProvider(*a.fournisseurId), nom,
            [nom](const AsyncValue<QString>& v) { nom->setText(v.hasValue() ? v.value() : u"…"_s); },
            FireImmediately);
        colonne->addWidget(nom);
    }
    if (a.estEnDevise()) {
        colonne->addWidget(texteCellule(u"Facturée en "_s + a.devise,
                                        textStyles(parent).bodySmall.withColor(c.textSecondary), cellule));
    }
    return cellule;
}

QWidget* cellulePeriode(Scope scope, const EditeurAchat& a, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyle secondaire = textStyles(parent).bodySmall.withColor(c.textSecondary);
    auto* cellule = new QWidget(parent);
    auto* colonne = colonneSerree(cellule);
    if (!a.dateExigibilite) {
        auto* label = texteCellule(u"Non exigible"_s, secondaire, cellule);
        label->setToolTip(
            u"Pas encore exigible : pour une prestation française non réglée, le droit à déduction ne naît "
            "qu’au paiement."_s);
        colonne->addWidget(label);
        return cellule;
    }
    // The narrowest column: beside the back office's sidebar the label and the date go on a second
    // line rather than being cut.
    auto* periode =
        texteCellule(u"Hors période"_s, textStyles(parent).bodyMedium.weight(600).withColor(c.textPrimary),
                     cellule, Qt::AlignLeft, 2);
    periode->setObjectName(u"editeurAchatPeriode"_s);
    if (a.periodeRattachementId) {
        scope.listen(
            editeurPeriodeLibelleProvider(*a.periodeRattachementId), periode,
            [periode](const AsyncValue<QString>& v) {
                periode->setText(v.hasValue() ? v.value() : u"Hors période"_s);
            },
            FireImmediately);
    }
    colonne->addWidget(periode);
    auto* exigibilite = texteCellule(u"Exigible le "_s + formaterDateFr(a.dateExigibilite), secondaire,
                                     cellule, Qt::AlignLeft, 2);
    exigibilite->setObjectName(u"editeurAchatExigibilite"_s);
    colonne->addWidget(exigibilite);
    return cellule;
}

QWidget* celluleMontants(const EditeurAchat& a, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* cellule = new QWidget(parent);
    auto* colonne = colonneSerree(cellule);
    colonne->addWidget(texteCellule(formaterMontantEur(a.montantTtcEur),
                                    textStyles(parent).bodyMedium.weight(600).withColor(c.textPrimary),
                                    cellule, Qt::AlignRight));
    colonne->addWidget(texteCellule(u"HT "_s + formaterMontantEur(a.montantHtEur, false) + u" · TVA "_s +
                                        formaterMontantEur(a.montantTvaEur, false),
                                    textStyles(parent).bodySmall.withColor(c.textSecondary), cellule,
                                    Qt::AlignRight, 2));
    return cellule;
}

// The chips given, wrapped.
QWidget* chipsEnLigne(const QList<admin::AdminStatusChip*>& chips, QWidget* parent) {
    auto* cellule = new QWidget(parent);
    auto* flux = new FlowLayout(cellule, 6, 6);
    flux->setContentsMargins(0, 0, 0, 0);
    for (admin::AdminStatusChip* chip : chips) {
        chip->setParent(cellule);
        flux->addWidget(chip);
    }
    return cellule;
}

void fixerPoids(QHBoxLayout* ligne, QWidget* cellule, int poids) {
    // Widths follow the weights alone, whatever each cell would ask for.
    QSizePolicy politique = cellule->sizePolicy();
    politique.setHorizontalPolicy(QSizePolicy::Ignored);
    politique.setHorizontalStretch(poids);
    cellule->setSizePolicy(politique);
    // Cells keep their own height at the top of the row, however tall the chips make it.
    ligne->addWidget(cellule, poids, Qt::AlignTop);
}

}  // namespace

QWidget* tableAchatsEditeur(Scope scope, const QList<EditeurAchat>& achats, OuvrirAchat onOuvrir,
                            QWidget* parent) {
    auto* carte = new admin::AdminPanelCard(parent, 1);
    carte->setObjectName(u"editeurAchatsTable"_s);
    const AppColors& c = colors(parent);
    AppTextStyle styleEntete = textStyles(parent).bodySmall.weight(600).withColor(c.textSecondary);
    styleEntete.letterSpacing = 0.5;
    auto* entete = new QWidget(carte);
    entete->setObjectName(u"editeurAchatsEntete"_s);
    entete->setAutoFillBackground(true);
    QPalette palette = entete->palette();
    palette.setColor(QPalette::Window, c.surfaceMuted);
    entete->setPalette(palette);
    auto* ligneEntete = new QHBoxLayout(entete);
    ligneEntete->setContentsMargins(space::s16, space::s12, space::s16, space::s12);
    ligneEntete->setSpacing(kEcartColonnes);
    for (const ColonneAchats& col : colonnesAchats()) {
        fixerPoids(ligneEntete, texteCellule(col.titre, styleEntete, entete, col.alignement), col.poids);
    }
    carte->column()->addWidget(entete);
    for (const EditeurAchat& a : achats) {
        carte->column()->addWidget(separateurAchats(carte));
        auto* ligne = new TapArea([onOuvrir, a] { onOuvrir(a); }, carte);
        ligne->setObjectName(u"editeurAchatLigne"_s);
        ligne->setAccessibleName(a.numero);
        auto* cellules = new QHBoxLayout(ligne);
        cellules->setContentsMargins(space::s16, space::s12, space::s16, space::s12);
        cellules->setSpacing(kEcartColonnes);
        fixerPoids(cellules, cellulePiece(a, ligne), 3);
        fixerPoids(cellules, celluleFournisseur(scope, a, ligne), 3);
        auto* mecanisme = new QWidget(ligne);
        auto* colonneMecanisme = colonneSerree(mecanisme);
        // A long mechanism is cut with an ellipsis in its column; its tooltip says it whole.
        auto* chip = chipMecanisme(mecanisme, a.mecanisme);
        chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        colonneMecanisme->addWidget(chip, 0, Qt::AlignLeft);
        fixerPoids(cellules, mecanisme, 3);
        fixerPoids(cellules, cellulePeriode(scope, a, ligne), 2);
        fixerPoids(cellules, chipsEnLigne(chipsEtatAchat(ligne, a), ligne), 3);
        fixerPoids(cellules, celluleMontants(a, ligne), 3);
        carte->column()->addWidget(ligne);
    }
    return carte;
}

QWidget* cartesAchatsEditeur(Scope scope, const QList<EditeurAchat>& achats, OuvrirAchat onOuvrir,
                             QWidget* parent) {
    auto* carte = new admin::AdminPanelCard(parent, 1);
    carte->setObjectName(u"editeurAchatsCartes"_s);
    bool premiere = true;
    for (const EditeurAchat& a : achats) {
        if (!premiere) {
            carte->column()->addWidget(separateurAchats(carte));
        }
        premiere = false;
        auto* bloc = new TapArea([onOuvrir, a] { onOuvrir(a); }, carte);
        bloc->setObjectName(u"editeurAchatCarte"_s);
        bloc->setAccessibleName(a.numero);
        auto* colonne = new QVBoxLayout(bloc);
        colonne->setContentsMargins(space::s14, space::s14, space::s14, space::s14);
        colonne->setSpacing(space::s8);
        auto* haut = new QHBoxLayout;
        haut->setSpacing(space::s12);
        haut->addWidget(cellulePiece(a, bloc), 1);
        haut->addWidget(celluleMontants(a, bloc), 0);
        colonne->addLayout(haut);
        colonne->addWidget(celluleFournisseur(scope, a, bloc));
        QList<admin::AdminStatusChip*> chips{chipMecanisme(bloc, a.mecanisme)};
        chips.append(chipsEtatAchat(bloc, a));
        colonne->addWidget(chipsEnLigne(chips, bloc));
        colonne->addWidget(cellulePeriode(scope, a, bloc));
        carte->column()->addWidget(bloc);
    }
    return carte;
}

}  // namespace tavik::editeur
