/*
 * Creates all the banners of the form's head once, then shows, hides and rewords them from the
 * draft. Nothing is added or removed later, so their order on screen stays the one set in the
 * constructor. Banners with a fixed text only change visibility; those that quote the draft get
 * their text just before they are shown. The buttons call the owner's actions, and the block
 * changes nothing in the draft. Once each banner is set, the block decides from them whether it
 * shows itself.
 */
#include "features/staff/achats/factures/widgets/saisie/saisie_bandeaux_block.h"

#include "features/staff/achats/factures/state/nouvelle_facture_draft.h"
#include "features/staff/achats/factures/widgets/saisie/saisie_bandeau.h"
#include "theme/app_metrics.h"

#include <QAbstractButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace tavik::achats {

// Whether the form enters a credit note is fixed here for the life of the block: it decides which
// buttons exist and how the texts read. The actions are called without a test, so those with a
// button must be set.
SaisieBandeauxBlock::SaisieBandeauxBlock(bool avoir, Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)), avoir_(avoir) {
    // The form's own spacing, so that the block lays out as its banners did in the form.
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(space::s12);
    bandeauType_ = newSaisieBandeau(KitNotice::Kind::warning, KitIcon::arrowsLeftRight, QString(), this);
    bandeauType_->setObjectName(u"bandeauTypeDiscordant"_s);
    // Only an invoice can be switched to a credit note from here. For a credit note the banner has
    // no button, and its text sends the user back to the import instead.
    if (!avoir) {
        bandeauType_->setAction(u"Saisir un avoir"_s, [this] { actions_.switchToAvoir(); });
    }
    bandeauPrefill_ =
        newSaisieBandeau(KitNotice::Kind::information, KitIcon::bolt,
                         u"Champs pré-remplis depuis la facture électronique. Vérifiez-les : ce sont "
                         u"eux qui seront déclarés."_s,
                         this);
    bandeauTauxNonDeduit_ =
        newSaisieBandeau(KitNotice::Kind::warning, KitIcon::warningTriangle,
                         u"Le taux n'a pas pu être déduit de la facture électronique (plusieurs taux, "
                         u"probablement) : choisissez-le "
                         u"et ventilez les lignes. Le montant de TVA repris est celui de la facture."_s,
                         this);
    bandeauAvoir_ =
        newSaisieBandeau(KitNotice::Kind::information, KitIcon::infoCircle,
                         u"Un avoir RÉDUIT votre TVA déductible : la TVA qu’il porte est reversée au "
                         u"Trésor. Saisissez les montants tels qu'ils figurent sur la pièce, en POSITIF "
                         u"— Tavik applique le sens comptable."_s,
                         this);
    bandeauDejaRecue_ =
        newSaisieBandeau(KitNotice::Kind::warning, KitIcon::bolt,
                         u"Cette facture est déjà arrivée par la Plateforme Agréée : elle existe "
                         u"dans Tavik avec son suivi électronique. La saisir ici en créerait une "
                         u"seconde."_s,
                         this);
    bandeauDejaRecue_->setAction(u"Ouvrir"_s, [this] { actions_.openDoublonEinvoice(); });
    bandeauDoublon_ = newSaisieBandeau(KitNotice::Kind::warning, KitIcon::document, QString(), this);
    bandeauDoublon_->setObjectName(u"bandeauDoublon"_s);
    bandeauDoublon_->setAction(u"Voir"_s, [this] { actions_.openDoublon(); });
    bandeauOrigine_ = newSaisieBandeau(KitNotice::Kind::information, KitIcon::link, QString(), this);
    bandeauOrigine_->setObjectName(u"bandeauOrigineSuggeree"_s);
    bandeauOrigine_->setAction(u"Lier"_s, [this] { actions_.linkOrigineSuggeree(); });
    // The order of this list is the order on screen. A banner added here must also be in the list
    // at the end of display, or it would not keep the block visible by itself.
    for (KitNotice* b : {bandeauType_, bandeauPrefill_, bandeauTauxNonDeduit_, bandeauAvoir_,
                         bandeauDejaRecue_, bandeauDoublon_, bandeauOrigine_}) {
        col->addWidget(b);
    }
}

// Must run after each change of the draft and when a save or an opening starts or ends, since the
// block does not watch them itself.
void SaisieBandeauxBlock::display(const NouvelleFactureDraft& draft, bool enregistrementEnCours,
                                  bool ouvertureEinvoiceEnCours) {
    const bool avoir = avoir_;
    const bool enCours = enregistrementEnCours;
    const bool discordant = draft.typeFacturxDiscordant();
    // The text is rebuilt only while the banner is needed; otherwise the old one stays in the
    // hidden banner, unseen.
    if (discordant) {
        const std::optional<QString>& typeCode = draft.facturxTypeCode();
        // The code is an optional aside: "381" gives " (code BT-3 381)", while a null or empty
        // code gives nothing and the sentence still reads on.
        const QString code =
            typeCode && !typeCode->isEmpty() ? u" (code BT-3 "_s + *typeCode + u")"_s : QString();
        bandeauType_->setText(
            u"La pièce électronique déposée"_s + code +
            (avoir ? u" est une FACTURE, alors que vous saisissez un avoir. Enregistrée ainsi, sa TVA serait "
                     u"REVERSÉE au "
                     u"Trésor au lieu d’être déduite. Reprenez son import depuis « Nouvelle facture »."_s
                   : u" est un AVOIR, alors que vous saisissez une facture. Enregistré ainsi, sa TVA serait "
                     u"DÉDUITE au "
                     u"lieu d’être reversée, et le fournisseur apparaîtrait comme un créancier."_s));
    }
    bandeauType_->setVisible(discordant);
    // The button is missing in a credit note's block, hence the test.
    if (bandeauType_->action()) {
        bandeauType_->action()->setEnabled(!enCours);
    }
    bandeauPrefill_->setVisible(draft.prefillFacturx());
    bandeauTauxNonDeduit_->setVisible(draft.tauxNonDeduit());
    bandeauAvoir_->setVisible(avoir);
    bandeauDejaRecue_->setVisible(draft.doublonEinvoice().has_value());
    // This button follows the opening of the electronic invoice, not the save, so a second click
    // cannot start another opening while one is under way.
    bandeauDejaRecue_->action()->setEnabled(!ouvertureEinvoiceEnCours);
    const bool doublon = draft.doublonSignale();
    if (doublon) {
        bandeauDoublon_->setText(
            (avoir ? u"Un avoir"_s : u"Une facture"_s) + u" n° "_s + draft.numeroDoublon() +
            u" de ce fournisseur existe déjà. Enregistrez quand même si le doublon est légitime."_s);
    }
    bandeauDoublon_->setVisible(doublon);
    const std::optional<FactureOrigineChoisie>& suggeree = draft.origineSuggeree();
    // The suggestion is optional, so its label may be read only inside this test.
    if (suggeree) {
        bandeauOrigine_->setText(
            u"La facture "_s + suggeree->libelle() +
            u" de ce fournisseur porte le même numéro : c'est probablement celle que cet avoir "
            u"corrige."_s);
    }
    bandeauOrigine_->setVisible(suggeree.has_value());
    bandeauOrigine_->action()->setEnabled(!enCours);
    // Hidden, the block leaves no gap in the form.
    const std::initializer_list<const KitNotice*> bandeaux{
        bandeauType_,      bandeauPrefill_, bandeauTauxNonDeduit_, bandeauAvoir_,
        bandeauDejaRecue_, bandeauDoublon_, bandeauOrigine_};
    // This must come after all the calls above, as it reads their result. isHidden tells the
    // banner's own state, whereas isVisible also depends on its parents: once the block was
    // hidden, it would be false for each banner and the block could never come back.
    setVisible(
        std::any_of(bandeaux.begin(), bandeaux.end(), [](const KitNotice* b) { return !b->isHidden(); }));
}

}  // namespace tavik::achats
