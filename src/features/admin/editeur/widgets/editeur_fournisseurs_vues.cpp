/*
 * Builds two renderings of the same supplier list, a table and a stack of cards, and returns each
 * as one finished panel parented to the caller's widget. Each builder walks the list once, in the
 * order received, so any sorting or paging has to happen before the call. The tap callbacks hold
 * their own copy of the supplier they act on, which leaves the widgets independent of the list
 * after the build. Nothing is updated in place: a changed supplier shows only once the view is
 * built again.
 */
#include "features/admin/editeur/widgets/editeur_fournisseurs_vues.h"

#include "features/admin/editeur/utils/editeur_pays.h"
#include "features/admin/editeur/widgets/editeur_chips.h"
#include "features/admin/editeur/widgets/editeur_tableau.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "shared/components/elided_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/tap_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

// The header and the rows both take the column gap and the delete width from these two constants;
// a different value on one side would shift the titles away from their cells.
constexpr int kEcartColonnesFournisseurs = 16;
constexpr int kLargeurSuppression = 48;

// Both layouts share this chip, so the state reads the same in each. An inactive supplier passes
// no colour at all instead of an error colour.
admin::AdminStatusChip* chipEtat(const EditeurFournisseur& f, QWidget* parent) {
    auto* chip = new admin::AdminStatusChip(
        f.actif ? u"Actif"_s : u"Inactif"_s,
        f.actif ? std::optional<QColor>(colors(parent).success) : std::nullopt, parent);
    chip->setObjectName(u"editeurChipEtatFournisseur"_s);
    return chip;
}

// An absent text and an empty one count as the same "not filled in". Callers dereference the
// optional only after this returns true.
bool estRenseigne(const std::optional<QString>& texte) {
    return texte && !texte->isEmpty();
}

}  // namespace

QWidget* tableFournisseursEditeur(const QList<EditeurFournisseur>& fournisseurs, ActionFournisseur onOuvrir,
                                  ActionFournisseur onSupprimer, QWidget* parent) {
    auto* carte = new admin::AdminPanelCard(parent, 0);
    carte->setObjectName(u"editeurFournisseursTable"_s);
    const AppColors& c = colors(parent);
    const AppTextStyle corps = textStyles(parent).bodyMedium.weight(400).withColor(c.textPrimary);
    const AppTextStyle petit = textStyles(parent).bodySmall.withColor(c.textSecondary);
    // The number beside each title is the column's share of the width. The rows repeat the same
    // sequence, 3, 2, 2, 3, 2, 2, so a column added or resized here must change there too.
    const QList<std::pair<QString, int>> colonnes{{u"FOURNISSEUR"_s, 3}, {u"PAYS"_s, 2},
                                                  {u"ZONE TVA"_s, 2},    {u"N° TVA INTRACOM."_s, 3},
                                                  {u"NATURE"_s, 2},      {u"ÉTAT"_s, 2}};
    carte->column()->addWidget(
        enteteTableauEditeur(colonnes, kEcartColonnesFournisseurs, kLargeurSuppression, carte));
    for (const EditeurFournisseur& f : fournisseurs) {
        // The rule is added before each row, so the first one also separates the header from the
        // rows.
        carte->column()->addWidget(filetTableauEditeur(carte));
        // Capturing f by value copies the supplier; the loop variable is only a reference into the
        // caller's list, which may be gone when the tap comes.
        auto* ligne = new TapArea([onOuvrir, f] { onOuvrir(f); }, carte);
        ligne->setObjectName(u"editeurFournisseurLigne"_s);
        ligne->setAccessibleName(f.nom);
        auto* cellules = new QHBoxLayout(ligne);
        cellules->setContentsMargins(space::s16, space::s10, space::s16, space::s10);
        cellules->setSpacing(kEcartColonnesFournisseurs);
        auto* nom = new QWidget(ligne);
        auto* colonneNom = new QVBoxLayout(nom);
        colonneNom->setContentsMargins(0, 0, 0, 0);
        colonneNom->setSpacing(space::s2);
        colonneNom->addWidget(texteTableauEditeur(f.nom, corps.weight(600), nom));
        if (estRenseigne(f.siret)) {
            colonneNom->addWidget(texteTableauEditeur(u"SIRET "_s + *f.siret, petit, nom));
        }
        colonneTableauEditeur(cellules, nom, 3);
        colonneTableauEditeur(cellules, texteTableauEditeur(libellePays(f.pays), corps, ligne), 2);
        colonneTableauEditeur(cellules, celluleChipEditeur(chipZoneFournisseur(ligne, f), ligne), 2);
        // A missing VAT number still needs a cell, hence the dash: skipping it would pull the
        // nature and state columns to the left.
        colonneTableauEditeur(
            cellules, texteTableauEditeur(estRenseigne(f.tvaIntra) ? *f.tvaIntra : u"—"_s, corps, ligne), 3);
        colonneTableauEditeur(cellules, texteTableauEditeur(editeurLibelle(f.natureDefaut), corps, ligne), 2);
        colonneTableauEditeur(cellules, celluleChipEditeur(chipEtat(f, ligne), ligne), 2);
        suppressionTableauEditeur(cellules, ligne, u"editeurFournisseurSupprimer"_s, kLargeurSuppression,
                                  [onSupprimer, f] { onSupprimer(f); });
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
        // Cards have no header, so the rule goes only between them: three suppliers give two
        // rules.
        if (!premier) {
            carte->column()->addWidget(filetTableauEditeur(carte));
        }
        premier = false;
        auto* bloc = new TapArea([onOuvrir, f] { onOuvrir(f); }, carte);
        bloc->setObjectName(u"editeurFournisseurCarte"_s);
        bloc->setAccessibleName(f.nom);
        auto* colonne = new QVBoxLayout(bloc);
        colonne->setContentsMargins(space::s14, space::s14, space::s14, space::s14);
        colonne->setSpacing(0);
        auto* haut = new QHBoxLayout;
        haut->setSpacing(space::s8);
        // The stretch of 1 gives the name the spare width, which keeps the state chip against the
        // right edge.
        haut->addWidget(texteTableauEditeur(f.nom, corps.weight(600), bloc), 1);
        haut->addWidget(chipEtat(f, bloc), 0, Qt::AlignVCenter);
        colonne->addLayout(haut);
        colonne->addSpacing(space::s8);
        auto* details = new QWidget(bloc);
        auto* flux = new FlowLayout(details, 8, 6);
        flux->setContentsMargins(0, 0, 0, 0);
        flux->addWidget(texteTableauEditeur(libellePays(f.pays), corps, details));
        flux->addWidget(chipZoneFournisseur(details, f));
        flux->addWidget(texteTableauEditeur(editeurLibelle(f.natureDefaut), corps, details));
        colonne->addWidget(details);
        // The spacing is added inside the test so that a card without a VAT number ends without an
        // empty gap.
        if (estRenseigne(f.tvaIntra)) {
            colonne->addSpacing(space::s6);
            colonne->addWidget(texteTableauEditeur(
                u"TVA "_s + *f.tvaIntra, textStyles(parent).bodySmall.withColor(c.textSecondary), bloc));
        }
        carte->column()->addWidget(bloc);
    }
    return carte;
}

}  // namespace tavik::editeur
