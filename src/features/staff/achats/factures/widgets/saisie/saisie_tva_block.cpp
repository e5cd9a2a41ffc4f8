/*
 * Shows the VAT side of a purchase piece: the switches, one row per VAT line, the total and, for a
 * credit note, the way its VAT is handed back. User actions leave through the callbacks in
 * actions_, and display then brings the widgets back in line with the draft. Rows are kept in
 * rows_ by line id and reused from one display to the next. The total is refreshed by displayTotal
 * alone, so a caller that changes the lines needs both calls.
 */
#include "features/staff/achats/factures/widgets/saisie/saisie_tva_block.h"

#include "features/staff/achats/factures/state/nouvelle_facture_draft.h"
#include "features/staff/achats/factures/utils/montants_proclames.h"
#include "features/staff/achats/factures/widgets/saisie/ligne_tva_row.h"
#include "features/staff/achats/factures/widgets/saisie/saisie_bandeau.h"
#include "features/staff/achats/factures/widgets/saisie/saisie_form_parts.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toggle_switch.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <tuple>

using namespace Qt::StringLiterals;

namespace tavik::achats {

// The net-of-tax block and the hand-back options exist only for a credit note. Otherwise
// blocNetDeTaxe_ and its widgets stay null and optionsReversement_ stays empty, which display
// relies on. The callbacks must all be set, since they are called or wrapped without a test.
SaisieTvaBlock::SaisieTvaBlock(bool avoir, Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)), avoir_(avoir) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // The form's own spacing, so that the block lays out as its pieces did in the form.
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(space::s12);
    col->addWidget(newSaisieTitreSection(this, u"TVA"_s));
    if (avoir) {
        blocNetDeTaxe_ = new QWidget(this);
        auto* net = new QVBoxLayout(blocNetDeTaxe_);
        net->setContentsMargins(0, 0, 0, 0);
        net->setSpacing(space::s8);
        // This call fills netDeTaxeSwitch_ and its subtitle through the output pointers, so it
        // must come before the object name and the connection below.
        net->addWidget(newSaisieInterrupteur(blocNetDeTaxe_, u"Avoir net de taxe"_s, &netDeTaxeSwitch_,
                                             &netDeTaxeSousTitre_));
        netDeTaxeSwitch_->setObjectName(u"switchNetDeTaxe"_s);
        // clicked comes from the user and not from setChecked, so display can set the switch
        // without calling back into the draft's owner. The switch has already flipped when the
        // lambda reads it.
        connect(netDeTaxeSwitch_, &QAbstractButton::clicked, this,
                [this] { actions_.toggleNetDeTaxe(netDeTaxeSwitch_->isChecked()); });
        bandeauNetDeTaxe_ = newSaisieBandeau(
            KitNotice::Kind::information, KitIcon::infoCircle,
            u"Un avoir portant la mention « net de taxe » ne donne lieu à aucun reversement de TVA "
            u"(BOI-TVA-DECLA-30-20-20-20 § 220). Ne cochez cette case que si la mention figure bien sur la pièce."_s,
            blocNetDeTaxe_);
        net->addWidget(bandeauNetDeTaxe_);
        col->addWidget(blocNetDeTaxe_);
    }
    blocTvaApplicable_ =
        newSaisieInterrupteur(this, u"TVA applicable"_s, &tvaApplicableSwitch_, &tvaApplicableSousTitre_);
    tvaApplicableSwitch_->setObjectName(u"switchTvaApplicable"_s);
    connect(tvaApplicableSwitch_, &QAbstractButton::clicked, this,
            [this] { actions_.setTvaApplicable(tvaApplicableSwitch_->isChecked()); });
    col->addWidget(blocTvaApplicable_);
    blocLignes_ = new QWidget(this);
    auto* lignes = new QVBoxLayout(blocLignes_);
    lignes->setContentsMargins(0, 0, 0, 0);
    lignes->setSpacing(space::s10);
    // This layout holds the rows and nothing else, so a row's index in it equals its line's index.
    // The add button and the total stay in the outer layout; placed here, they would upset the
    // comparison in displayLignes.
    lignesHote_ = new QVBoxLayout;
    lignesHote_->setSpacing(space::s10);
    lignes->addLayout(lignesHote_);
    ajouterTva_ = new QPushButton(u"Ajouter une TVA"_s, blocLignes_);
    ajouterTva_->setObjectName(u"ajouterTva"_s);
    ajouterTva_->setIcon(QIcon(kitIconPixmap(KitIcon::plus, 16, c.primary)));
    TavikButtonStyles::small().applyTo(ajouterTva_, ButtonKind::text);
    connect(ajouterTva_, &QPushButton::clicked, this, [this] { actions_.addLigne(); });
    lignes->addWidget(ajouterTva_, 0, Qt::AlignLeft);
    totalTva_ = new QLabel(blocLignes_);
    totalTva_->setObjectName(u"totalTvaSaisi"_s);
    t.bodyMedium.weight(600).withColor(c.textPrimary).applyTo(totalTva_);
    lignes->addWidget(totalTva_);
    if (avoir) {
        auto* blocReversement = new QWidget(blocLignes_);
        blocReversement->setObjectName(u"blocReversementTva"_s);
        auto* rev = new QVBoxLayout(blocReversement);
        rev->setContentsMargins(0, space::s6, 0, 0);
        rev->setSpacing(space::s6);
        auto* revTitre = new QLabel(u"Reversement de la TVA"_s, blocReversement);
        t.bodyMedium.weight(700).withColor(c.textPrimary).applyTo(revTitre);
        rev->addWidget(revTitre);
        rev->addWidget(newSaisieAide(
            blocReversement,
            u"La TVA d’un avoir reçu doit être rendue au Trésor. Deux façons de la déclarer, selon "
            u"que le mois de la facture corrigée est déjà déposé ou non."_s));
        // The optional's empty state is a real choice, the automatic one, and not a missing
        // answer.
        const QList<std::tuple<std::optional<AchatTvaReversementMode>, QString, QString>> options{
            {std::nullopt, u"Laisser Tavik décider (recommandé)"_s,
             u"Tavik choisit à partir de la facture d’origine et des déclarations déjà déposées. Le mode "
             u"retenu est "
             u"affiché sur l’avoir une fois enregistré."_s},
            {AchatTvaReversementMode::reversementLigne15, u"TVA à reverser (ligne 15)"_s,
             u"Le mois de la facture corrigée est déjà déclaré : la TVA part en ligne 15 « TVA "
             u"antérieurement déduite "
             u"à reverser » de la prochaine CA3. Aucune déclaration passée n’est rouverte."_s},
            {AchatTvaReversementMode::netLigne20, u"TVA déduite en net (ligne 20)"_s,
             u"L’avoir corrige une facture du MÊME mois, pas encore déclaré : la TVA vient simplement en "
             u"moins de "
             u"votre TVA déductible du mois."_s}};
        for (const auto& [mode, titreOption, description] : options) {
            auto* option = new QPushButton(titreOption, blocReversement);
            option->setObjectName(u"optionReversement"_s);
            option->setCheckable(true);
            option->setToolTip(description);
            TavikButtonStyles::standard().applyTo(option, ButtonKind::outlined);
            // Each button carries its mode as text, empty for the automatic choice; display
            // compares this property with the draft's mode to find the chosen button.
            option->setProperty("mode", mode ? wire(*mode) : QString());
            // The mode is copied into the lambda because the options list is local and gone once
            // the constructor returns.
            connect(option, &QPushButton::clicked, this,
                    [this, choix = mode] { actions_.chooseReversementMode(choix); });
            rev->addWidget(option);
            rev->addWidget(newSaisieAide(blocReversement, description));
            optionsReversement_ << option;
        }
        lignes->addWidget(blocReversement);
    }
    col->addWidget(blocLignes_);
}

void SaisieTvaBlock::display(const NouvelleFactureDraft& draft, const QHash<QString, QString>& erreurs,
                             bool enregistrementEnCours) {
    const bool enCours = enregistrementEnCours;
    const bool net = draft.netDeTaxe();
    if (blocNetDeTaxe_) {
        const bool verrouille = draft.netDeTaxeVerrouille();
        const bool avoirNetDeTaxe = draft.avoirNetDeTaxe();
        netDeTaxeSwitch_->setChecked(avoirNetDeTaxe);
        netDeTaxeSwitch_->setEnabled(!enCours && !verrouille);
        // The lock is tested first: a locked credit note shows why the mention can't be added,
        // whatever the switch's state. Only then does the subtitle tell a checked switch from an
        // unchecked one.
        netDeTaxeSousTitre_->setText(
            verrouille
                ? u"Cet avoir porte déjà une ventilation de TVA : la mention ne peut plus lui être ajoutée "
                  u"(BOI-TVA-DECLA-30-20-20-20 § 220). Si la pièce est réellement nette de taxe, supprimez "
                  u"l'avoir et ressaisissez-le."_s
            : avoirNetDeTaxe
                ? u"Aucune TVA à reverser : le TTC est égal au HT et l'avoir ne touche pas votre TVA "
                  u"déductible."_s
                : u"À cocher seulement si l'avoir porte la mention « net de taxe » (ou « TVA non "
                  u"récupérée »)."_s);
        bandeauNetDeTaxe_->setVisible(avoirNetDeTaxe);
    }
    // Net of tax overrides the VAT switch: with net and tvaApplicable both true, the switch and
    // the lines are hidden all the same.
    blocTvaApplicable_->setVisible(!net);
    const bool tvaApplicable = draft.tvaApplicable();
    tvaApplicableSwitch_->setChecked(tvaApplicable);
    tvaApplicableSwitch_->setEnabled(!enCours);
    tvaApplicableSousTitre_->setText(tvaApplicable
                                         ? u"Ventilez "_s + (avoir_ ? u"l'avoir"_s : u"la facture"_s) +
                                               u" par taux et par régime."_s
                                         : u"Aucune TVA sur cette pièce : seul le HT sera enregistré."_s);
    blocLignes_->setVisible(tvaApplicable && !net);
    ajouterTva_->setEnabled(!enCours);
    // Runs even when the block is hidden, so the rows already match the lines when it is shown
    // again.
    displayLignes(draft, erreurs, enCours);
    const std::optional<AchatTvaReversementMode>& reversement = draft.tvaReversementMode();
    for (QPushButton* option : optionsReversement_) {
        const QString mode = option->property("mode").toString();
        // With no mode in the draft, the button whose text is empty is chosen. With netLigne20,
        // only the button carrying that mode's wire text matches.
        const bool choisi = reversement ? wire(*reversement) == mode : mode.isEmpty();
        // The buttons belong to no exclusive group, so a click toggles only the clicked one. This
        // loop is what leaves a single option checked, which is why display must follow a choice.
        option->setChecked(choisi);
        option->setIcon(QIcon(kitIconPixmap(choisi ? KitIcon::checkCircleFilled : KitIcon::emptyCircle, 16,
                                            choisi ? colors(this).primary : colors(this).textSecondary)));
        option->setEnabled(!enCours);
    }
}

// Matches rows to lines by id in two passes: the first creates, places and refreshes a row for
// each line, the second drops rows whose line is gone. Ids must be unique within the draft, as two
// lines with one id would share a row.
void SaisieTvaBlock::displayLignes(const NouvelleFactureDraft& draft, const QHash<QString, QString>& erreurs,
                                   bool enregistrementEnCours) {
    const QList<std::shared_ptr<LigneTvaDraft>>& lignes = draft.lignes();
    QSet<QString> gardes;
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const std::shared_ptr<LigneTvaDraft> ligne = lignes.at(i);
        gardes.insert(ligne->id());
        LigneTvaRow* row = rows_.value(ligne->id());
        if (!row) {
            // The row holds its line weakly: a removed line's row may still send an event.
            const std::weak_ptr<LigneTvaDraft> faible = ligne;
            // Wraps a callback so that it first locks the line and passes it as the first
            // argument, followed by what the row sends. If the line no longer exists, the event is
            // dropped.
            const auto avec = [faible](auto action) {
                return [faible, action](auto&&... args) {
                    if (const std::shared_ptr<LigneTvaDraft> l = faible.lock()) {
                        action(l, args...);
                    }
                };
            };
            LigneTvaRow::Actions actions{.chooseTaux = avec(actions_.chooseTaux),
                                         .baseModifiee = avec(actions_.baseEdited),
                                         .tvaSaisie = avec(actions_.tvaEdited),
                                         .toggleLock = avec(actions_.toggleLock),
                                         .chooseNature = avec(actions_.chooseNature),
                                         .supprimer = avec(actions_.removeLigne)};
            row = new LigneTvaRow(std::move(actions), blocLignes_);
            rows_.insert(ligne->id(), row);
        }
        // A new row has index -1 and is always inserted; a row already in place is left alone.
        // With lines A, B, C and B removed, C is found at 2 while i is 1, so it moves to 1 and B's
        // row ends up last, ready for the second pass.
        if (lignesHote_->indexOf(row) != i) {
            lignesHote_->insertWidget(int(i), row);
        }
        // Errors are keyed by this prefix and the line's id, not its position: line "7" reads
        // "ligne-7", and its error stays with it when the lines above change.
        const QString cle = u"ligne-"_s + ligne->id();
        // Rows are numbered from 1 for the reader, and the flag after the error is true only when
        // the draft has more than one line.
        row->display(*ligne, int(i) + 1,
                     erreurs.contains(cle) ? std::optional<QString>(erreurs.value(cle)) : std::nullopt,
                     lignes.size() > 1, enregistrementEnCours);
    }
    // A removed line's row goes after the current events: it may still be the sender.
    for (auto it = rows_.begin(); it != rows_.end();) {
        if (!gardes.contains(it.key())) {
            // Hidden at once because deleteLater waits for the event loop, and the row would stay
            // visible until then. Erasing it from rows_ makes ligneRow return null for that id;
            // erase gives the next iterator, so only the other branch advances.
            it.value()->hide();
            it.value()->deleteLater();
            it = rows_.erase(it);
        } else {
            ++it;
        }
    }
}

void SaisieTvaBlock::displayTotal(const NouvelleFactureDraft& draft) {
    totalTva_->setText(u"Total TVA saisi : "_s + formatMontantChamp(draft.totalTva()) + u" €"_s);
}

}  // namespace tavik::achats
