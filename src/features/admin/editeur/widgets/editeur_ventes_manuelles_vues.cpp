#include "features/admin/editeur/widgets/editeur_ventes_manuelles_vues.h"

#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/utils/editeur_dates.h"
#include "features/admin/editeur/utils/editeur_pays.h"
#include "features/admin/editeur/widgets/editeur_tableau.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "shared/components/elided_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/tap_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

constexpr int kEcartColonnesVentes = 14;
constexpr int kLargeurSuppressionVente = 48;

}  // namespace

QWidget* chipsVenteManuelle(const EditeurVenteManuelle& v, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* chips = new QWidget(parent);
    chips->setObjectName(u"editeurVenteChips"_s);
    auto* flux = new FlowLayout(chips, 6, 6);
    flux->setContentsMargins(0, 0, 0, 0);
    const auto add = [&](const QString& texte, std::optional<QColor> couleur, const QString& nom) {
        auto* chip = new admin::AdminStatusChip(texte, couleur, chips);
        chip->setObjectName(nom);
        flux->addWidget(chip);
    };
    add(editeurLibelle(v.mecanisme),
        v.mecanisme == EditeurMecanismeVente::venteFrance ? c.textSecondary : c.warning,
        u"editeurVenteChipMecanisme"_s);
    if (v.estAvoir) {
        add(u"Avoir"_s, c.danger, u"editeurVenteChipAvoir"_s);
    }
    if (v.devise.toUpper() != u"EUR") {
        add(v.devise, c.warning, u"editeurVenteChipDevise"_s);
    }
    return chips;
}

QWidget* tableVentesManuelles(const QList<EditeurVenteManuelle>& ventes, ActionVenteManuelle onOuvrir,
                              ActionVenteManuelle onSupprimer, QWidget* parent) {
    auto* carte = new admin::AdminPanelCard(parent, 0);
    carte->setObjectName(u"editeurVentesTable"_s);
    const AppColors& c = colors(parent);
    const AppTextStyle corps = textStyles(parent).bodyMedium.weight(400).withColor(c.textPrimary);
    const AppTextStyle petit = textStyles(parent).bodySmall.withColor(c.textSecondary);
    const QList<std::pair<QString, int>> colonnes{{u"ENCAISSEMENT"_s, 2}, {u"LIBELLÉ"_s, 4}, {u"CLIENT"_s, 3},
                                                  {u"MÉCANISME"_s, 3},    {u"HT"_s, 2},      {u"TVA"_s, 2}};
    carte->column()->addWidget(
        enteteTableauEditeur(colonnes, kEcartColonnesVentes, kLargeurSuppressionVente, carte));
    for (const EditeurVenteManuelle& v : ventes) {
        carte->column()->addWidget(filetTableauEditeur(carte));
        auto* ligne = new TapArea([onOuvrir, v] { onOuvrir(v); }, carte);
        ligne->setObjectName(u"editeurVenteLigne"_s);
        ligne->setAccessibleName(v.libelle);
        auto* cellules = new QHBoxLayout(ligne);
        cellules->setContentsMargins(space::s16, space::s10, space::s16, space::s10);
        cellules->setSpacing(kEcartColonnesVentes);
        colonneTableauEditeur(cellules, texteTableauEditeur(formaterDateFr(v.dateEncaissement), corps, ligne),
                              2);
        auto* libelle = new QWidget(ligne);
        auto* colonneLibelle = new QVBoxLayout(libelle);
        colonneLibelle->setContentsMargins(0, 0, 0, 0);
        colonneLibelle->setSpacing(space::s2);
        colonneLibelle->addWidget(texteTableauEditeur(v.libelle, corps.weight(600), libelle));
        if (v.numeroFacture && !v.numeroFacture->isEmpty()) {
            colonneLibelle->addWidget(texteTableauEditeur(u"Facture "_s + *v.numeroFacture, petit, libelle));
        }
        colonneTableauEditeur(cellules, libelle, 4);
        colonneTableauEditeur(
            cellules,
            texteTableauEditeur(v.clientNom.value_or(u"—"_s) + u" · "_s + libellePays(v.clientPays), corps,
                                ligne),
            3);
        colonneTableauEditeur(cellules, chipsVenteManuelle(v, ligne), 3);
        colonneTableauEditeur(cellules, texteTableauEditeur(formaterMontantEur(v.montantHt), corps, ligne),
                              2);
        colonneTableauEditeur(cellules, texteTableauEditeur(formaterMontantEur(v.montantTva), corps, ligne),
                              2);
        suppressionTableauEditeur(cellules, ligne, u"editeurVenteSupprimer"_s, kLargeurSuppressionVente,
                                  [onSupprimer, v] { onSupprimer(v); });
        carte->column()->addWidget(ligne);
    }
    return carte;
}

QWidget* cartesVentesManuelles(const QList<EditeurVenteManuelle>& ventes, ActionVenteManuelle onOuvrir,
                               QWidget* parent) {
    auto* carte = new admin::AdminPanelCard(parent, 0);
    carte->setObjectName(u"editeurVentesCartes"_s);
    const AppColors& c = colors(parent);
    const AppTextStyle corps = textStyles(parent).bodyMedium.weight(400).withColor(c.textPrimary);
    bool premier = true;
    for (const EditeurVenteManuelle& v : ventes) {
        if (!premier) {
            carte->column()->addWidget(filetTableauEditeur(carte));
        }
        premier = false;
        auto* bloc = new TapArea([onOuvrir, v] { onOuvrir(v); }, carte);
        bloc->setObjectName(u"editeurVenteCarte"_s);
        bloc->setAccessibleName(v.libelle);
        auto* colonne = new QVBoxLayout(bloc);
        colonne->setContentsMargins(space::s14, space::s14, space::s14, space::s14);
        colonne->setSpacing(space::s6);
        auto* haut = new QHBoxLayout;
        haut->setSpacing(space::s8);
        haut->addWidget(texteTableauEditeur(v.libelle, corps.weight(600), bloc, 2), 1);
        auto* montant = texteTableauEditeur(formaterMontantEur(v.montantHt), corps.weight(700), bloc);
        montant->setMinimumWidth(QFontMetrics(montant->font()).horizontalAdvance(montant->text()) + 4);
        montant->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        haut->addWidget(montant, 0, Qt::AlignTop);
        colonne->addLayout(haut);
        colonne->addWidget(texteTableauEditeur(u"Encaissé le "_s + formaterDateFr(v.dateEncaissement) +
                                                   u" · TVA "_s + formaterMontantEur(v.montantTva),
                                               textStyles(parent).bodySmall.withColor(c.textSecondary),
                                               bloc));
        colonne->addWidget(chipsVenteManuelle(v, bloc));
        carte->column()->addWidget(bloc);
    }
    return carte;
}

}  // namespace tavik::editeur
