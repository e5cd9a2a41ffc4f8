/*
 * Lays out the end of the form: two selectors, a fixed note on the status, and an error banner.
 * The selectors only report clicks through the actions; the chosen purchase order and category
 * come back through the draft at the next display. The purchase order depends on the supplier, so
 * its selector stays closed until one is known, while the category can be chosen at once.
 */
#include "features/staff/achats/factures/widgets/saisie/saisie_classement_block.h"

#include "features/staff/achats/factures/state/nouvelle_facture_draft.h"
#include "features/staff/achats/factures/widgets/saisie/champ_selecteur.h"
#include "features/staff/achats/factures/widgets/saisie/saisie_bandeau.h"
#include "features/staff/achats/factures/widgets/saisie/saisie_form_parts.h"
#include "theme/app_metrics.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::achats {

namespace {

// Picks one of four texts. When editing, it says that the status stays as it is; for a new piece,
// it announces the status it will get. The credit note has its own sentences because the French
// agreement differs.
QString statutEnregistrement(bool avoir, bool edition) {
    if (edition) {
        return avoir
                   ? u"L'avoir reste au statut « À vérifier » : l'enregistrement corrige la saisie, il ne "
                     u"l'envoie "
                     u"pas en comptabilité. Pour cela, utilisez « Valider » sur sa fiche."_s
                   : u"La facture reste au statut « À vérifier » : l'enregistrement corrige la saisie, il ne "
                     u"l'envoie pas en comptabilité. Pour cela, utilisez « Valider » sur sa fiche."_s;
    }
    return avoir ? u"Statut à l'enregistrement : « À vérifier ». L'avoir part en comptabilité seulement "
                   u"quand vous "
                   u"cliquez sur « Valider »."_s
                 : u"Statut à l'enregistrement : « À vérifier ». La facture part en comptabilité "
                   u"seulement quand "
                   u"vous cliquez sur « Valider »."_s;
}

}  // namespace

SaisieClassementBlock::SaisieClassementBlock(bool avoir, bool edition, Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
    // The form's own spacing, so that the block lays out as its pieces did in the form.
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(space::s12);
    col->addWidget(newSaisieTitreSection(this, u"Classement"_s));
    champBonCommande_ = new ChampSelecteur(u"Bon de commande"_s, KitIcon::listCheck, this);
    champBonCommande_->setObjectName(u"champBonCommande"_s);
    connect(champBonCommande_, &ChampSelecteur::clicked, this, [this] { actions_.chooseBonCommande(); });
    col->addWidget(champBonCommande_);
    champCategorie_ = new ChampSelecteur(u"Catégorie"_s, KitIcon::folder, this);
    champCategorie_->setObjectName(u"champCategorie"_s);
    connect(champCategorie_, &ChampSelecteur::clicked, this, [this] { actions_.chooseCategorie(); });
    col->addWidget(champCategorie_);
    // No pointer to this notice is kept: its text depends only on avoir and edition, which do not
    // change after construction.
    col->addWidget(newSaisieBandeau(KitNotice::Kind::information, KitIcon::infoCircle,
                                    statutEnregistrement(avoir, edition), this));
    // Built empty; display alone sets its text and visibility, so it must run before the block is
    // shown.
    bandeauErreur_ = newSaisieBandeau(KitNotice::Kind::error, KitIcon::errorCircle, QString(), this);
    bandeauErreur_->setObjectName(u"bandeauErreurGlobale"_s);
    col->addWidget(bandeauErreur_);
}

void SaisieClassementBlock::display(const NouvelleFactureDraft& draft,
                                    const std::optional<QString>& erreurGlobale, bool enregistrementEnCours) {
    const bool avecFournisseur = draft.fournisseurConnu();
    // Without a purchase order the placeholder shows, and it tells why the field is closed when no
    // supplier is known yet.
    champBonCommande_->setValeur(draft.bonCommandeLibelle(), avecFournisseur
                                                                 ? u"Aucun (facultatif)"_s
                                                                 : u"Choisissez d'abord un fournisseur"_s);
    champBonCommande_->setEnabled(avecFournisseur && !enregistrementEnCours);
    const std::optional<catalogue::LigneCompte>& categorie = draft.categorie();
    // Three cases in order: a loaded category shows its label; a saved identifier without its
    // category shows "Catégorie enregistrée", so the field does not look empty; with neither, the
    // placeholder names the default account. The casts give the branches a common type.
    champCategorie_->setValeur(categorie ? std::optional<QString>(categorie->libelle)
                               : draft.ligneCompteIdEnregistre()
                                   ? std::optional<QString>(u"Catégorie enregistrée"_s)
                                   : std::nullopt,
                               u"Aucune (compte par défaut)"_s);
    champCategorie_->setEnabled(!enregistrementEnCours);
    // Without an error the text is cleared and the banner hidden, so the message of an earlier
    // save does not linger.
    bandeauErreur_->setText(erreurGlobale.value_or(QString()));
    bandeauErreur_->setVisible(erreurGlobale.has_value());
}

}  // namespace tavik::achats
