#include "features/admin/editeur/widgets/editeur_fournisseurs_vues.h"

#include "features/admin/editeur/utils/editeur_pays.h"
#include "features/admin/editeur/widgets/editeur_chips.h"
#include "features/admin/editeur/widgets/editeur_tableau.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "shared/components/elided_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/tap_area.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

constexpr int kEcartColonnesFournisseurs = 16;
constexpr int kLargeurSuppression = 48;

admin::AdminStatusChip* chipEtat(const EditeurFournisseur& f, QWidget* parent) {
    auto* chip = new admin::AdminStatusChip(
        f.actif ? u"Actif"_s : u"Inactif"_s,
        f.actif ? std::optional<QColor>(colors(parent).success) : std::nullopt, parent);
    chip->setObjectName(u"editeurChipEtatFournisseur"_s);
    return chip;
}

bool estRenseigne(const std::optional<QString>& texte) {
    return texte && !texte->isEmpty();
}

}  // namespace

QWidget* tableFournisseursEditeur(const QList<EditeurFournisseur>& fournisseurs, ActionFournisseur onOuvrir,
                                  ActionFournisseur onSupprimer, QWidget* parent) {
    auto* carte = new admin::AdminPanelCard(parent, 0);
    carte->setObjectName(u"editeurFournisseursTable"_s);
    const AppColors& c = colors(parent);
    AppTextStyle styleEntete = textStyles(parent).bodySmall.weight(600).withColor(c.textSecondary);
    styleEntete.letterSpacing = 0.5;
    const AppTextStyle corps = textStyles(parent).bodyMedium.weight(400).withColor(c.textPrimary);
    const AppTextStyle petit = textStyles(parent).bodySmall.withColor(c.textSecondary);
    auto* entete = new EditeurEnteteTableau(carte);
    auto* ligneEntete = new QHBoxLayout(entete);
    ligneEntete->setContentsMargins(16, 12, 16, 12);
    ligneEntete->setSpacing(kEcartColonnesFournisseurs);
    const QList<std::pair<QString, int>> colonnes{{u"FOURNISSEUR"_s, 3}, {u"PAYS"_s, 2},
                                                  {u"ZONE TVA"_s, 2},    {u"N° TVA INTRACOM."_s, 3},
                                                  {u"NATURE"_s, 2},      {u"ÉTAT"_s, 2}};
    for (const auto& [titre, poids] : colonnes) {
        colonneTableauEditeur(ligneEntete, texteTableauEditeur(titre, styleEntete, entete), poids);
    }
    ligneEntete->addSpacing(kLargeurSuppression);
    carte->column()->addWidget(entete);
    for (const EditeurFournisseur& f : fournisseurs) {
        carte->column()->addWidget(filetTableauEditeur(carte));
        auto* ligne = new TapArea([onOuvrir, f] { onOuvrir(f); }, carte);
        ligne->setObjectName(u"editeurFournisseurLigne"_s);
        ligne->setAccessibleName(f.nom);
        auto* cellules = new QHBoxLayout(ligne);
        cellules->setContentsMargins(16, 10, 16, 10);
        cellules->setSpacing(kEcartColonnesFournisseurs);
        auto* nom = new QWidget(ligne);
        auto* colonneNom = new QVBoxLayout(nom);
        colonneNom->setContentsMargins(0, 0, 0, 0);
        colonneNom->setSpacing(2);
        colonneNom->addWidget(texteTableauEditeur(f.nom, corps.weight(600), nom));
        if (estRenseigne(f.siret)) {
            colonneNom->addWidget(texteTableauEditeur(u"SIRET "_s + *f.siret, petit, nom));
        }
        colonneTableauEditeur(cellules, nom, 3);
        colonneTableauEditeur(cellules, texteTableauEditeur(libellePays(f.pays), corps, ligne), 2);
        colonneTableauEditeur(cellules, celluleChipEditeur(chipZoneFournisseur(ligne, f), ligne), 2);
        colonneTableauEditeur(
            cellules, texteTableauEditeur(estRenseigne(f.tvaIntra) ? *f.tvaIntra : u"—"_s, corps, ligne), 3);
        colonneTableauEditeur(cellules, texteTableauEditeur(editeurLibelle(f.natureDefaut), corps, ligne), 2);
        colonneTableauEditeur(cellules, celluleChipEditeur(chipEtat(f, ligne), ligne), 2);
        auto* supprimer = new IconButton(KitIcon::trash, u"Supprimer"_s, ligne, 36, 20);
        supprimer->setObjectName(u"editeurFournisseurSupprimer"_s);
        supprimer->setIconColor(c.danger);
        QObject::connect(supprimer, &QToolButton::clicked, supprimer, [onSupprimer, f] { onSupprimer(f); });
        auto* place = new QWidget(ligne);
        place->setFixedWidth(kLargeurSuppression);
        auto* placeLigne = new QHBoxLayout(place);
        placeLigne->setContentsMargins(0, 0, 0, 0);
        supprimer->setParent(place);
        placeLigne->addWidget(supprimer, 0, Qt::AlignCenter);
        cellules->addWidget(place);
        carte->column()->addWidget(ligne);
    }
    return carte;
}

QWidget* cartesFournisseursEditeur(const QList<EditeurFournisseur>& fournisseurs, ActionFournisseur onOuvrir,
                                   QWidget* parent) {
    auto* carte = new admin::AdminPanelCard(parent, 0);
    carte->setObjectName(u"editeurFournisseursCartes"_s);
    const AppColors& c = colors(parent);
    const AppTextStyle corps = textStyles(parent).bodyMedium.weight(400).withColor(c.textPrimary);
    bool premier = true;
    for (const EditeurFournisseur& f : fournisseurs) {
        if (!premier) {
            carte->column()->addWidget(filetTableauEditeur(carte));
        }
        premier = false;
        auto* bloc = new TapArea([onOuvrir, f] { onOuvrir(f); }, carte);
        bloc->setObjectName(u"editeurFournisseurCarte"_s);
        bloc->setAccessibleName(f.nom);
        auto* colonne = new QVBoxLayout(bloc);
        colonne->setContentsMargins(14, 14, 14, 14);
        colonne->setSpacing(0);
        auto* haut = new QHBoxLayout;
        haut->setSpacing(8);
        haut->addWidget(texteTableauEditeur(f.nom, corps.weight(600), bloc), 1);
        haut->addWidget(chipEtat(f, bloc), 0, Qt::AlignVCenter);
        colonne->addLayout(haut);
        colonne->addSpacing(8);
        auto* details = new QWidget(bloc);
        auto* flux = new FlowLayout(details, 8, 6);
        flux->setContentsMargins(0, 0, 0, 0);
        flux->addWidget(texteTableauEditeur(libellePays(f.pays), corps, details));
        flux->addWidget(chipZoneFournisseur(details, f));
        flux->addWidget(texteTableauEditeur(editeurLibelle(f.natureDefaut), corps, details));
        colonne->addWidget(details);
        if (estRenseigne(f.tvaIntra)) {
            colonne->addSpacing(6);
            colonne->addWidget(texteTableauEditeur(
                u"TVA "_s + *f.tvaIntra, textStyles(parent).bodySmall.withColor(c.textSecondary), bloc));
        }
        carte->column()->addWidget(bloc);
    }
    return carte;
}

}  // namespace tavik::editeur
