/*
 * Builds the selectors and the number field that identify a purchase piece, and refreshes them
 * from the draft. A click on a selector or typing in the number goes out through the callbacks in
 * actions_; the draft is never changed here, and its new state shows only when display is called
 * again. The kind of piece decides at construction which widgets exist, and the edition flag
 * decides which explanation accompanies the VAT period.
 */
#include "features/staff/achats/factures/widgets/saisie/saisie_piece_block.h"

#include "core/utils/date_format.h"
#include "features/staff/achats/factures/state/nouvelle_facture_draft.h"
#include "features/staff/achats/factures/utils/montants_proclames.h"
#include "features/staff/achats/factures/widgets/pickers/periode_tva_sheet.h"
#include "features/staff/achats/factures/widgets/saisie/champ_selecteur.h"
#include "features/staff/achats/factures/widgets/saisie/saisie_form_parts.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_button_styles.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::achats {

// A credit note gets champOrigine_ and no champDateEcheance_; another piece gets the reverse. The
// one left out stays null, so display tests both pointers, and users of dateEcheance() must expect
// null. The callbacks are called without a test and must all be set.
SaisiePieceBlock::SaisiePieceBlock(AchatDocumentKind kind, bool edition, Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)), edition_(edition) {
    const bool avoir = kind == AchatDocumentKind::avoir;
    // The form's own spacing, so that the block lays out as its pieces did in the form.
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(space::s12);
    col->addWidget(newSaisieTitreSection(this, avoir ? u"Avoir"_s : u"Facture"_s));
    champFournisseur_ = new ChampSelecteur(u"Fournisseur"_s, KitIcon::storefront, this);
    champFournisseur_->setObjectName(u"champFournisseur"_s);
    champFournisseur_->setRequis(true);
    connect(champFournisseur_, &ChampSelecteur::clicked, this, [this] { actions_.chooseFournisseur(); });
    col->addWidget(champFournisseur_);
    auto* numeroLabel = new QLabel(avoir ? u"Numéro de l'avoir"_s : u"Numéro de facture"_s, this);
    textStyles(this).bodySmall.withColor(colors(this).textSecondary).applyTo(numeroLabel);
    col->addWidget(numeroLabel);
    auto* numeroField = new KitTextField(
        {.objectName = u"saisieNumero"_s, .look = KitTextField::Look::standard, .bareEdit = true}, this);
    // Only the inner line edit is kept, since it is what display writes and what numero() hands
    // out; the surrounding field belongs to this widget.
    numero_ = numeroField->lineEdit();
    numero_->setAccessibleName(numeroLabel->text());
    // textEdited follows typing only, so the setText in display does not call numeroEdited and
    // start a loop with the draft.
    connect(numero_, &QLineEdit::textEdited, this,
            [this](const QString& texte) { actions_.numeroEdited(texte); });
    col->addWidget(numeroField);
    if (avoir) {
        auto* blocOrigine = new QWidget(this);
        auto* origine = new QVBoxLayout(blocOrigine);
        origine->setContentsMargins(0, 0, 0, 0);
        origine->setSpacing(space::s4);
        champOrigine_ = new ChampSelecteur(u"Facture d'origine"_s, KitIcon::receipt, blocOrigine);
        champOrigine_->setObjectName(u"champOrigine"_s);
        connect(champOrigine_, &ChampSelecteur::clicked, this, [this] { actions_.chooseFactureOrigine(); });
        origine->addWidget(champOrigine_);
        origine->addWidget(newSaisieAide(blocOrigine,
                                         u"La facture que cet avoir corrige. Facultatif, mais c'est elle qui "
                                         u"justifie la régularisation de TVA en cas de contrôle."_s));
        col->addWidget(blocOrigine);
    }
    auto* dates = new QHBoxLayout;
    dates->setSpacing(space::s12);
    champDateEmission_ =
        new ChampSelecteur(avoir ? u"Date de l'avoir"_s : u"Date d'émission"_s, KitIcon::calendar, this);
    champDateEmission_->setObjectName(u"champDateEmission"_s);
    champDateEmission_->setRequis(true);
    // Both dates share one callback: true asks for the issue date, false, further down, for the
    // due date.
    connect(champDateEmission_, &ChampSelecteur::clicked, this, [this] { actions_.chooseDate(true); });
    dates->addWidget(champDateEmission_, 1);
    if (!avoir) {
        champDateEcheance_ = new ChampSelecteur(u"Date d'échéance"_s, KitIcon::clock, this);
        champDateEcheance_->setObjectName(u"champDateEcheance"_s);
        connect(champDateEcheance_, &ChampSelecteur::clicked, this, [this] { actions_.chooseDate(false); });
        dates->addWidget(champDateEcheance_, 1);
    }
    col->addLayout(dates);
    champPeriode_ = new ChampSelecteur(u"Période de TVA"_s, KitIcon::calendar, this);
    champPeriode_->setObjectName(u"champPeriode"_s);
    connect(champPeriode_, &ChampSelecteur::clicked, this, [this] { actions_.choosePeriodeTva(); });
    col->addWidget(champPeriode_);
    col->addWidget(newSaisieAide(this, explicationPeriodeTva(kind)));
    QLabel* periodeEnregistree = newSaisieAide(
        this,
        u"Période enregistrée. Elle ne suit pas la date de la pièce : changez-la seulement si elle est "
        u"fausse."_s);
    // Settled once, because edition_ does not change during the block's life; display never
    // touches this label.
    periodeEnregistree->setVisible(edition);
    col->addWidget(periodeEnregistree);
    // The explanation and its button sit in one widget, so that display shows, hides and disables
    // them together.
    periodeManuelle_ = new QWidget(this);
    auto* manuelle = new QHBoxLayout(periodeManuelle_);
    manuelle->setContentsMargins(0, 0, 0, 0);
    // The sentence is put together from the kind: for a credit note it ends in "ne suivra plus le
    // mois de réception.", otherwise in "ne suivra plus la date d'émission.".
    manuelle->addWidget(
        newSaisieAide(periodeManuelle_, u"Choisie manuellement : elle ne suivra plus "_s +
                                            (avoir ? u"le mois de réception"_s : u"la date d'émission"_s) +
                                            u"."_s),
        1);
    auto* revenir = new QPushButton(
        avoir ? u"Revenir au mois de réception"_s : u"Revenir au mois d'émission"_s, periodeManuelle_);
    revenir->setObjectName(u"periodeRevenir"_s);
    TavikButtonStyles::small().applyTo(revenir, ButtonKind::text);
    connect(revenir, &QPushButton::clicked, this, [this] { actions_.resetPeriodeTva(); });
    manuelle->addWidget(revenir);
    col->addWidget(periodeManuelle_);
}

// Can be called again at will: each call sets values and enabled states anew from the draft. While
// a save is running every input of the block is disabled, whatever the draft holds.
void SaisiePieceBlock::display(const NouvelleFactureDraft& draft, bool enregistrementEnCours) {
    const bool enCours = enregistrementEnCours;
    champFournisseur_->setValeur(draft.fournisseurLibelle(), u"Choisir un fournisseur"_s);
    champFournisseur_->setEnabled(!enCours);
    // The draft's number comes from the stored piece or the electronic invoice, or was typed here.
    if (numero_->text() != draft.numeroTexte()) {
        // Written only when the texts differ. setText moves the cursor to the end and clears the
        // undo history, so rewriting an identical number after each keystroke would disturb
        // someone correcting its middle.
        numero_->setText(draft.numeroTexte());
    }
    numero_->setEnabled(!enCours);
    const bool avecFournisseur = draft.fournisseurConnu();
    if (champOrigine_) {
        // The placeholder explains the selector's state: with no known supplier it asks for one
        // and the selector is disabled; with a supplier it says that the origin is optional. An
        // origin held by the draft is passed as the value in either case.
        champOrigine_->setValeur(
            draft.factureOrigine() ? std::optional<QString>(draft.factureOrigine()->libelle()) : std::nullopt,
            avecFournisseur ? u"Aucune (facultatif)"_s : u"Choisissez d'abord un fournisseur"_s);
        champOrigine_->setEnabled(avecFournisseur && !enCours);
    }
    champDateEmission_->setValeur(formatDateNumeriqueFr(draft.dateEmission()), QString());
    champDateEmission_->setEnabled(!enCours);
    if (champDateEcheance_) {
        const bool enregistree = draft.echeanceEnregistree();
        // The required mark follows the stored due date: a piece that has one must keep it, while
        // a piece without one shows "Aucune" and may stay so.
        champDateEcheance_->setRequis(enregistree);
        champDateEcheance_->setValeur(
            enregistree ? std::optional<QString>(formatDateNumeriqueFr(draft.dateEcheance())) : std::nullopt,
            u"Aucune"_s);
        champDateEcheance_->setEnabled(!enCours);
    }
    champPeriode_->setValeur(libelleMois(draft.periodeTva()), QString());
    champPeriode_->setEnabled(!enCours);
    // In edition the row never appears, even if the draft reports a manual choice: the stored
    // period does not follow the date, and the permanent help says so. For a new piece it appears
    // as soon as the period is chosen by hand and goes when the draft drops that choice.
    periodeManuelle_->setVisible(!edition_ && draft.periodeChoisieManuellement());
    periodeManuelle_->setEnabled(!enCours);
}

}  // namespace tavik::achats
