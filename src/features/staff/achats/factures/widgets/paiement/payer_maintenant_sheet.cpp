/*
 * Lets staff pay a supplier invoice by SEPA transfer, either by exporting a pain.001 file or by
 * starting a bank transfer in the app. Provider listeners and user actions change the members,
 * then showState picks one view from them: waiting, blocked, load error, loading or form. Both
 * ways to pay first obtain a payment id through paiementAPayer, which plans a new payment or
 * reuses the programmed one. The bank route then opens a consent page and polls the status until
 * it leaves INITIE, while the file route exports, opens or saves the file and closes. Coroutines
 * hold a QPointer to the sheet and check it after each wait, because the sheet can be destroyed
 * meanwhile. The way the sheet ended reaches the caller as a PayerMaintenantResult, or as no
 * result when it was simply cancelled.
 */
#include "features/staff/achats/factures/widgets/paiement/payer_maintenant_sheet.h"

#include "core/api/app_exception.h"
#include "core/state/current_context_providers.h"
#include "core/utils/money.h"
#include "core/utils/validators.h"
#include "features/staff/achats/factures/data/paiements_fournisseur_api.h"
#include "features/staff/achats/factures/state/facture_detail_providers.h"
#include "features/staff/achats/factures/widgets/paiement/paiement_echecs.h"
#include "features/staff/achats/factures/widgets/paiement/paiement_sheet_parts.h"
#include "shared/actions/run_action.h"
#include "theme/app_metrics.h"

#include "features/staff/achats/fournisseurs/state/fournisseurs_providers.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/kit_button.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

// Time between two status reads while the bank's answer is awaited: 3000 ms, so 3 seconds.
constexpr std::chrono::milliseconds kPollInterval{3000};

KitButton* boutonPrincipal(const QString& label, const QString& name, QWidget* parent) {
    auto* b = new KitButton(label, parent);
    b->setObjectName(name);
    TavikButtonStyles::standard().applyTo(b, ButtonKind::filled);
    return b;
}

// "Annuler", in the look of every cancel.
QPushButton* boutonAnnulerPaiement(const QString& name, QWidget* parent) {
    auto* b = new QPushButton(u"Annuler"_s, parent);
    b->setObjectName(name);
    TavikButtonStyles::cancel(parent).applyTo(b, ButtonKind::outlined);
    return b;
}

// Returns the caller's own button type: telecharger_ needs a KitButton for setBusy, where a plain
// QPushButton is enough for the retry and close buttons.
template <class B>
B* boutonSecondaire(const QString& label, const QString& name, QWidget* parent) {
    auto* b = new B(label, parent);
    b->setObjectName(name);
    TavikButtonStyles::standard().applyTo(b, ButtonKind::outlined);
    return b;
}

}  // namespace

PayerMaintenantSheet::PayerMaintenantSheet(Scope scope, Facture facture,
                                           std::optional<PaiementFournisseur> paiementRepris, QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      facture_(std::move(facture)),
      paiementRepris_(std::move(paiementRepris)) {
    setObjectName(u"payerMaintenantSheet"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const bool reprise = paiementRepris_.has_value();
    // Stays empty when no restaurant is chosen. The capabilities are then not requested, and
    // montantValide stops every attempt to pay.
    restoId_ = scope_.read(currentRestoIdProvider).value_or(QString());
    // Made once per sheet, so a second attempt after a lost connection sends the same key as the
    // first. Creating it inside paiementAPayer would make each attempt look like a new payment.
    idempotencyKey_ = nouvelleCleIdempotence();
    // The amount the sheet starts from: that of the programmed payment when one is resumed,
    // otherwise what the invoice still allows. It feeds the subtitle, the prefilled field and the
    // excess warning in showHelp.
    engageable_ = reprise ? montantLu(paiementRepris_->montant) : montantEngageablePourSaisie(facture_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    card_ = new PaiementSheetCard(u"payerMaintenant"_s, 500, this);
    column->addWidget(card_);
    setMaximumWidth(500);
    card_->setTitres(u"Payer maintenant"_s, u"Facture n°"_s + facture_.numeroFacture.value_or(u"0"_s) +
                                                u" • "_s +
                                                (reprise ? u"Virement programmé"_s : u"Engageable"_s) +
                                                u" "_s + formatPriceDoubleToFrench(engageable_));
    // Closing by the header button reports railInitiated once the waiting view has been reached,
    // even after a failure, because a transfer was started by then. Before that, the sheet closes
    // without a result.
    connect(card_->fermer(), &QToolButton::clicked, this, [this] {
        fermer(enAttente_ ? std::optional(PayerMaintenantResult::railInitiated) : std::nullopt);
    });
    QVBoxLayout* body = card_->body();

    chargement_ = new QWidget(this);
    chargement_->setObjectName(u"payerMaintenantChargement"_s);
    chargement_->setFixedHeight(160);
    auto* centre = new QVBoxLayout(chargement_);
    auto* spinner = new Spinner(32, 3.0, chargement_);
    spinner->setColor(c.primary);
    centre->addWidget(spinner, 0, Qt::AlignCenter);
    body->addWidget(chargement_);

    erreurFournisseur_ = new QWidget(this);
    erreurFournisseur_->setObjectName(u"payerMaintenantErreurFournisseur"_s);
    auto* erreurColumn = new QVBoxLayout(erreurFournisseur_);
    auto* erreurTexte = new WrapLabel(u"Impossible de charger la fiche fournisseur."_s, erreurFournisseur_);
    erreurTexte->setWordWrap(true);
    t.bodyMedium.withColor(c.textPrimary).applyTo(erreurTexte);
    erreurColumn->addWidget(erreurTexte, 0, Qt::AlignCenter);
    auto* reessayer =
        boutonSecondaire<QPushButton>(u"Réessayer"_s, u"payerMaintenantRecharger"_s, erreurFournisseur_);
    // Invalidating the provider makes it load again, and the listener registered at the end of the
    // constructor then refreshes the view.
    connect(reessayer, &QPushButton::clicked, this, [this] {
        if (facture_.fournisseurId) {
            scope_.invalidate(fournisseurDetailProvider(*facture_.fournisseurId));
        }
    });
    erreurColumn->addWidget(reessayer, 0, Qt::AlignCenter);
    body->addWidget(erreurFournisseur_);

    // The form.
    form_ = new QWidget(this);
    form_->setObjectName(u"payerMaintenantForm"_s);
    auto* form = new QVBoxLayout(form_);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(space::s14);
    auto* recapBox = new QWidget(form_);
    recapBox->setObjectName(u"payerMaintenantBeneficiaire"_s);
    auto* recapColumn = new QVBoxLayout(recapBox);
    recapColumn->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    recapColumn->setSpacing(space::s2);
    auto* legende = new QLabel(u"BÉNÉFICIAIRE"_s, recapBox);
    t.labelSmall.weight(700).withColor(c.textSecondary).applyTo(legende);
    recapColumn->addWidget(legende);
    beneficiaire_ = new QLabel(recapBox);
    beneficiaire_->setObjectName(u"payerMaintenantNom"_s);
    t.bodyMedium.weight(600).withColor(c.textPrimary).applyTo(beneficiaire_);
    recapColumn->addWidget(beneficiaire_);
    iban_ = new QLabel(recapBox);
    iban_->setObjectName(u"payerMaintenantIban"_s);
    t.bodySmall.withColor(c.textPrimary).applyTo(iban_);
    recapColumn->addWidget(iban_);
    bic_ = new QLabel(recapBox);
    bic_->setObjectName(u"payerMaintenantBic"_s);
    t.bodySmall.withColor(c.textPrimary).applyTo(bic_);
    recapColumn->addWidget(bic_);
    form->addWidget(recapBox);

    montant_ = newChampTexte(reprise ? u"Montant du virement programmé (€)"_s : u"Montant (€)"_s, QString(),
                             0, u"payerMaintenantMontant"_s, form_);
    montant_->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // With nothing left to engage, the field stays empty rather than prefilled with a zero that
    // montantPositifSaisi would refuse.
    if (engageable_ > 0) {
        montant_->lineEdit()->setText(montantDeuxDecimales(engageable_));
    }
    // A resumed payment is sent by its id alone, so an amount typed here would not reach the
    // server. The field is locked to keep what is shown equal to what will be paid.
    if (reprise) {
        montant_->lineEdit()->setReadOnly(true);
        montant_->lineEdit()->setEnabled(false);
    }
    form->addWidget(montant_);
    aide_ = new WrapLabel(form_);
    aide_->setObjectName(u"payerMaintenantAide"_s);
    aide_->setWordWrap(true);
    aide_->hide();
    form->addWidget(aide_);
    // An over-payment refusal or a field error concerns the previous amount, so an edit clears
    // both. This is connected after the prefill above on purpose: showHelp uses payer_ and
    // plafond_, which are created further down.
    connect(montant_->lineEdit(), &QLineEdit::textChanged, this, [this] {
        surPaiement_.reset();
        montant_->setError(std::nullopt);
        showHelp();
    });
    QString referenceInitiale;
    // A resumed payment keeps its own reference unless it is blank. Otherwise the invoice number
    // gives it: number 2041 gives "FACT 2041", and a missing number gives "FACT" once trimmed.
    if (reprise && paiementRepris_->referencePaiement &&
        !paiementRepris_->referencePaiement->trimmed().isEmpty()) {
        referenceInitiale = paiementRepris_->referencePaiement->trimmed();
    } else {
        referenceInitiale = QString(u"FACT "_s + facture_.numeroFacture.value_or(QString())).trimmed();
    }
    reference_ =
        newChampTexte(u"Référence du virement"_s, u"Optionnel"_s, 255, u"payerMaintenantReference"_s, form_);
    reference_->lineEdit()->setText(referenceInitiale);
    form->addWidget(reference_);
    notes_ = newChampNotes(u"Notes"_s, u"Optionnel"_s, 500, 3, u"payerMaintenantNotes"_s, form_);
    form->addWidget(notes_);
    auto* pedagogie = new NoteTeintee(
        u"Le fichier de virement (pain.001) est à importer dans votre banque. Une fois "
        u"le virement effectué, confirmez-le depuis la facture ou l'échéancier."_s,
        c.info, c.textPrimary, form_);
    pedagogie->setObjectName(u"payerMaintenantPedagogie"_s);
    form->addWidget(pedagogie);

    boutonsFichier_ = new QWidget(form_);
    auto* fichierRow = new QHBoxLayout(boutonsFichier_);
    fichierRow->setContentsMargins(0, 0, 0, 0);
    fichierRow->setSpacing(space::s12);
    annulerFichier_ = boutonAnnulerPaiement(u"payerMaintenantAnnuler"_s, boutonsFichier_);
    generer_ = boutonPrincipal(u"Générer le virement SEPA"_s, u"payerMaintenantGenerer"_s, boutonsFichier_);
    fichierRow->addWidget(annulerFichier_, 1);
    fichierRow->addWidget(generer_, 2);
    form->addWidget(boutonsFichier_);

    // Second set of buttons for the same form. showForm shows this one when the bank transfer is
    // offered and the file-only row otherwise, so each row has its own cancel button.
    boutonsRail_ = new QWidget(form_);
    auto* railColumn = new QVBoxLayout(boutonsRail_);
    railColumn->setContentsMargins(0, 0, 0, 0);
    railColumn->setSpacing(space::s8);
    payer_ = boutonPrincipal(u"Payer par virement bancaire"_s, u"payerMaintenantVirement"_s, boutonsRail_);
    payer_->setIcon(kitIconForButton(KitIcon::accountBalance, 18, c.white, c.white));
    railColumn->addWidget(payer_);
    plafond_ = new WrapLabel(boutonsRail_);
    plafond_->setObjectName(u"payerMaintenantPlafond"_s);
    plafond_->setWordWrap(true);
    t.bodySmall.withColor(c.warning).applyTo(plafond_);
    plafond_->hide();
    railColumn->addWidget(plafond_);
    telecharger_ = boutonSecondaire<KitButton>(u"Télécharger le fichier SEPA"_s,
                                               u"payerMaintenantTelecharger"_s, boutonsRail_);
    railColumn->addWidget(telecharger_);
    annulerRail_ = boutonAnnulerPaiement(u"payerMaintenantAnnulerRail"_s, boutonsRail_);
    railColumn->addWidget(annulerRail_);
    form->addWidget(boutonsRail_);
    body->addWidget(form_);
    body->addStretch(1);

    // Both file buttons run the same export; they differ only in the row they sit in.
    connect(generer_, &QPushButton::clicked, this, [this] { launch(this, onGenerer()); });
    connect(telecharger_, &QPushButton::clicked, this, [this] { launch(this, onGenerer()); });
    connect(payer_, &QPushButton::clicked, this, [this] { launch(this, onPayerVirement()); });
    connect(annulerFichier_, &QPushButton::clicked, this, [this] { fermer(std::nullopt); });
    connect(annulerRail_, &QPushButton::clicked, this, [this] { fermer(std::nullopt); });

    // FireImmediately can call the listener, and so showState, before the constructor ends. The
    // two subscriptions therefore come after every widget that showState touches has been created.
    if (!restoId_.isEmpty()) {
        scope_.listen(
            virementCapabilitiesProvider(restoId_), this,
            [this](const AsyncValue<VirementCapabilities>& value) {
                // While the capabilities load, or if they fail to, none are kept: the form then
                // offers only the file and applies no ceiling.
                capacites_ = value.isData() ? std::optional(value.value()) : std::nullopt;
                showState();
            },
            FireImmediately);
    }
    // Without a linked supplier there is nothing to load, and showState goes straight to the
    // blocked view.
    if (facture_.fournisseurId) {
        scope_.listen(
            fournisseurDetailProvider(*facture_.fournisseurId), this,
            [this](const AsyncValue<Fournisseur>& value) {
                fournisseur_ = value;
                showState();
            },
            FireImmediately);
    }
    // Gives the sheet its first view even when neither subscription above was made.
    showState();
}

PayerMaintenantSheet::~PayerMaintenantSheet() = default;

// Needs both flags, the general one and the restaurant's. It is false until the capabilities have
// arrived, so the bank button appears only once they are known.
bool PayerMaintenantSheet::railOffert() const {
    return capacites_ && capacites_->railActif && capacites_->virementRestoActif;
}

// Single way out of the sheet. The timer is stopped first so that no further status read starts
// while the modal closes.
void PayerMaintenantSheet::fermer(std::optional<PayerMaintenantResult> result) {
    if (pollTimer_) {
        pollTimer_->stop();
    }
    if (result) {
        closeTavikModal(this, *result);
    } else {
        closeTavikModal(this);
    }
}

// Hides every view, then shows the first that applies. The order matters: waiting comes first, so
// a supplier record that reloads or fails during a transfer can't replace it. The form comes last,
// once a supplier with a valid IBAN is known.
void PayerMaintenantSheet::showState() {
    card_->fermer()->setEnabled(!busy());
    chargement_->hide();
    erreurFournisseur_->hide();
    form_->hide();
    if (bloque_) {
        bloque_->hide();
    }
    if (attente_) {
        attente_->hide();
    }
    if (enAttente_) {
        showWaiting();
        return;
    }
    if (!facture_.fournisseurId) {
        showBlocked(true);
        return;
    }
    // Tested before the missing data below, otherwise a failed load would show the spinner for
    // good instead of the retry button.
    if (fournisseur_.hasError()) {
        erreurFournisseur_->show();
        return;
    }
    if (!fournisseur_.isData()) {
        chargement_->show();
        return;
    }
    const Fournisseur& f = fournisseur_.value();
    // A missing IBAN is checked as an empty text, so absent and malformed ones lead to the same
    // blocked view.
    if (!Validators::estIbanValide(f.iban.value_or(QString()))) {
        showBlocked(false);
        return;
    }
    beneficiaire_->setText(f.nom);
    iban_->setText(u"IBAN : "_s + formatIban(f.iban.value_or(QString())));
    const QString bic = f.bic.value_or(QString()).trimmed();
    bic_->setText(u"BIC : "_s + bic.toUpper());
    bic_->setVisible(!bic.isEmpty());
    showForm();
}

// Brings the buttons in line with the rail and with the running operation. It can be called again
// at any time: typed values are left alone because only visibility, busy and enabled states
// change.
void PayerMaintenantSheet::showForm() {
    form_->show();
    const bool rail = railOffert();
    boutonsFichier_->setVisible(!rail);
    boutonsRail_->setVisible(rail);
    generer_->setBusy(generationEnCours_);
    telecharger_->setBusy(generationEnCours_);
    payer_->setBusy(virementEnCours_);
    // The casts give the list a single element type, as it mixes KitButton and QPushButton. payer_
    // is left out because showHelp decides its state, which also depends on the amount.
    for (QPushButton* b : {static_cast<QPushButton*>(generer_), annulerFichier_,
                           static_cast<QPushButton*>(telecharger_), annulerRail_}) {
        b->setEnabled(!busy());
    }
    showHelp();
}

// Recomputes all that depends on the amount: the help line, the ceiling, the bank button and the
// over-payment banner. It runs at each edit of the amount as well as from showForm.
void PayerMaintenantSheet::showHelp() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const std::optional<double> montant = montantSaisi(montant_->text());
    // Comes before the excess check: the amount of a resumed payment can't be edited, so the text
    // explains how to change it instead.
    if (paiementRepris_) {
        aide_->setText(
            u"Ce virement est déjà programmé : le déclencher reprend cette ligne, sans en créer une seconde. "
            u"Pour changer le montant, annulez le paiement programmé puis recommencez."_s);
        t.bodySmall.withColor(c.textSecondary).applyTo(aide_);
        // Exceeding the remaining amount only warns and disables nothing. With 120 left, 120 shows
        // no help and 150 shows the warning; a refusal can still come back from planning as
        // surPaiement_.
        aide_->show();
    } else if (engageable_ > 0 && montant && *montant > engageable_) {
        aide_->setText(u"Le montant dépasse ce qu'il reste à engager ("_s +
                       formatPriceDoubleToFrench(engageable_) + u")."_s);
        t.bodySmall.withColor(c.warning).applyTo(aide_);
        aide_->show();
    } else {
        aide_->hide();
    }
    // The ceiling itself is allowed: with a ceiling of 1000, an amount of 1000 passes, while
    // 1000.01 disables the bank button and shows the message. The file button stays usable. An
    // unreadable amount doesn't count as above the ceiling; montantValide deals with it on click.
    const bool auDessus = capacites_ && montant && *montant > capacites_->plafond;
    payer_->setEnabled(!busy() && !auDessus);
    plafond_->setVisible(auDessus);
    if (auDessus) {
        plafond_->setText(u"Montant supérieur au plafond in-app ("_s +
                          formatPriceDoubleToFrench(capacites_->plafond) +
                          u") — utilisez le fichier SEPA."_s);
    }
    // The banner is rebuilt at each pass, since its actions depend on busy(). Deletion is deferred
    // because this can run from the banner's own adjust action, whose callback must outlive the
    // call.
    if (banniere_) {
        banniere_->hide();
        banniere_->deleteLater();
        banniere_ = nullptr;
    }
    if (surPaiement_) {
        std::function<void()> ajuster;
        std::function<void()> reprendre;
        // While an operation runs both actions stay empty, so the amount can't be adjusted nor the
        // sheet closed from the banner.
        if (!busy()) {
            ajuster = [this] {
                // The figure is copied before setText, whose textChanged handler clears
                // surPaiement_. The reset and showHelp that follow are still needed: when the
                // field already holds that text, QLineEdit emits no signal and the banner would
                // remain.
                const double engageable = surPaiement_ ? surPaiement_->montantEngageable : 0;
                montant_->lineEdit()->setText(montantDeuxDecimales(engageable));
                surPaiement_.reset();
                showHelp();
            };
            // Offered only when the invoice has a payment that can be resumed. The sheet just
            // closes with reprendreProgramme and leaves the resumption to its caller.
            if (aUnPaiementReprisable(facture_)) {
                reprendre = [this] { fermer(PayerMaintenantResult::reprendreProgramme); };
            }
        }
        banniere_ = new SurPaiementBanner(*surPaiement_, std::move(ajuster), std::move(reprendre), form_);
        // The cast relies on the constructor giving form_ a QVBoxLayout. The banner goes right
        // under the help line, next to the amount it is about.
        auto* form = static_cast<QVBoxLayout*>(form_->layout());
        form->insertWidget(form->indexOf(aide_) + 1, banniere_);
    }
}

// Built at the first call and only shown again afterwards. Reuse is correct because the argument
// depends on whether the invoice has a supplier, which doesn't change during the life of the
// sheet.
void PayerMaintenantSheet::showBlocked(bool sansFournisseur) {
    if (bloque_) {
        bloque_->show();
        return;
    }
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* box = new QWidget(this);
    box->setObjectName(u"payerMaintenantBloque"_s);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s10);
    auto* titre = new QLabel(u"Virement SEPA impossible"_s, box);
    t.bodyMedium.weight(700).withColor(c.warning).applyTo(titre);
    column->addWidget(titre);
    column->addWidget(new NoteTeintee(
        sansFournisseur
            ? u"Aucun fournisseur n'est lié à cette facture. Le virement SEPA ne peut pas être généré."_s
            : u"L'IBAN du fournisseur est manquant ou invalide. Complétez la fiche fournisseur pour "
              u"générer le virement."_s,
        c.warning, c.textPrimary, box));
    // With no linked supplier there is no record to open, so only the external payment is offered.
    if (!sansFournisseur) {
        auto* completer =
            boutonPrincipal(u"Compléter la fiche fournisseur"_s, u"payerMaintenantCompleter"_s, box);
        connect(completer, &QPushButton::clicked, this, [this] {
            // Router and address are taken before closing, and the navigation is launched on the
            // router rather than on the sheet, so that it doesn't depend on a sheet that is going
            // away.
            const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
            const QString adresse =
                RouteNames::staffAchatsFournisseurDetailFor(facture_.fournisseurId.value_or(QString()));
            fermer(std::nullopt);
            launch(router.get(), router->router().push(adresse));
        });
        column->addWidget(completer);
    }
    auto* externe = boutonSecondaire<QPushButton>(u"Marquer la facture comme payée à la place"_s,
                                                  u"payerMaintenantExterne"_s, box);
    connect(externe, &QPushButton::clicked, this, [this] { fermer(PayerMaintenantResult::swapToExterne); });
    column->addWidget(externe);
    card_->body()->insertWidget(0, box);
    bloque_ = box;
}

// Shows either the wait for the bank or the failure, depending on motifEchec_. Unlike the blocked
// view it is rebuilt at each call, because the reason and the busy state change. The old box is
// deleted later, since the call may come from a click on one of its own buttons.
void PayerMaintenantSheet::showWaiting() {
    if (attente_) {
        attente_->hide();
        attente_->deleteLater();
    }
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s10);
    KitButton* principal = nullptr;
    if (!motifEchec_) {
        box->setObjectName(u"payerMaintenantAttente"_s);
        auto* spinner = new Spinner(32, 3.0, box);
        spinner->setColor(c.primary);
        column->addWidget(spinner, 0, Qt::AlignCenter);
        for (const QString& texte :
             {u"En attente de votre banque — le statut se met à jour automatiquement."_s,
              u"Validez le virement sur la page de votre banque si ce n'est pas déjà fait."_s}) {
            auto* label = new WrapLabel(texte, box);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignCenter);
            t.bodyMedium.withColor(c.textPrimary).applyTo(label);
            column->addWidget(label);
        }
        principal =
            boutonSecondaire<KitButton>(u"Rouvrir la page de paiement"_s, u"payerMaintenantRouvrir"_s, box);
        connect(principal, &QPushButton::clicked, this, [this] { launch(this, onReouvrir()); });
    } else {
        box->setObjectName(u"payerMaintenantEchec"_s);
        auto* titre = new QLabel(u"Virement non abouti"_s, box);
        t.bodyMedium.weight(700).withColor(c.warning).applyTo(titre);
        column->addWidget(titre);
        auto* motif = new NoteTeintee(*motifEchec_, c.warning, c.textPrimary, box);
        motif->setObjectName(u"payerMaintenantMotif"_s);
        column->addWidget(motif);
        // For this code no retry is offered and principal stays null, leaving only the close
        // button. An absent code compares as different, so the retry is kept in that case.
        if (codeEchec_ != u"EXERCICE_CLOS"_s) {
            principal = boutonPrincipal(u"Réessayer"_s, u"payerMaintenantReessayer"_s, box);
            connect(principal, &QPushButton::clicked, this, [this] { launch(this, onRetryInitier()); });
        }
    }
    if (principal) {
        principal->setBusy(relanceEnCours_);
        principal->setEnabled(!relanceEnCours_);
        column->addWidget(principal);
    }
    auto* fermerBouton = boutonSecondaire<QPushButton>(u"Fermer"_s, u"payerMaintenantFermerAttente"_s, box);
    // Closing is held back during a retry or a reopening, as is the header button through busy().
    fermerBouton->setEnabled(!relanceEnCours_);
    connect(fermerBouton, &QPushButton::clicked, this, [this] { onFermerAttente(); });
    column->addWidget(fermerBouton);
    card_->body()->insertWidget(0, box);
    attente_ = box;
}

// The amount is checked first, then the restaurant, so a single message appears at a time: under
// the field for the amount, over the sheet for the restaurant.
std::optional<double> PayerMaintenantSheet::montantValide() {
    const std::optional<double> montant = montantPositifSaisi(montant_);
    if (!montant || !restoConnu(restoId_, this)) {
        return std::nullopt;
    }
    return montant;
}

// An over-payment refusal is only stored here. The banner appears when the caller, on getting no
// id, runs showState and through it showHelp.
void PayerMaintenantSheet::reportPlanifierError(const AppException& error) {
    if (const auto details = surPaiementDetails(error)) {
        surPaiement_ = details;
        return;
    }
    Toast::error(this, u"Erreur"_s, frPlanifierError(error));
}

// Plans the payment, then starts its transfer. If the connection drops at the second step, the
// form stays open and a new click goes through paiementAPayer again with the same idempotency key.
QCoro::Task<> PayerMaintenantSheet::onPayerVirement() {
    if (busy()) {
        co_return;
    }
    const std::optional<double> montant = montantValide();
    if (!montant) {
        co_return;
    }
    QPointer<PayerMaintenantSheet> self(this);
    virementEnCours_ = true;
    // Cleared before the refresh, otherwise the banner of an earlier refusal would stay up during
    // the new attempt.
    surPaiement_.reset();
    showState();
    auto paiement = paiementAPayer(*montant, "_PayerMaintenantSheetState._onPayerVirement");
    const std::optional<QString> id = co_await paiement;
    if (!self) {
        co_return;
    }
    if (id) {
        // Kept before the transfer starts, because polling, reopening and retrying all work from
        // this id.
        paiementId_ = id;
        auto initiating = initierEtOuvrir(*id);
        co_await initiating;
        if (!self) {
            co_return;
        }
    }
    virementEnCours_ = false;
    showState();
}

// Returns the id of the payment to execute. A resumed payment gives its own without any call,
// which avoids planning a second one. No id means that the failure has already been shown or that
// the sheet is gone, so callers add no message.
QCoro::Task<std::optional<QString>> PayerMaintenantSheet::paiementAPayer(double montant,
                                                                         const char* origine) {
    QPointer<PayerMaintenantSheet> self(this);
    std::exception_ptr error;
    std::optional<QString> id;
    try {
        if (paiementRepris_) {
            id = paiementRepris_->id;
        } else {
            const std::shared_ptr<PaiementsFournisseurApi> api = scope_.read(paiementsFournisseurApiProvider);
            // Blank reference and notes are sent as absent rather than as empty texts. The date is
            // the current instant from the clock provider, in UTC.
            NouveauPaiement paiement{.achatId = facture_.id,
                                     .restoId = restoId_,
                                     .montant = montant,
                                     .date = PreciseDateTime(scope_.read(clockProvider)->now().toUTC()),
                                     .reference = texteOuRien(reference_->text()),
                                     .notes = texteOuRien(notes_->text()),
                                     .idempotencyKey = idempotencyKey_};
            auto planning = api->planifier(paiement);
            const PaiementFournisseur cree = co_await planning;
            id = cree.id;
        }
    } catch (...) {
        // The exception is kept aside until the sheet is known to be alive, since reporting it
        // needs the sheet.
        error = std::current_exception();
    }
    if (!self) {
        co_return std::nullopt;
    }
    if (error) {
        // Not the runner: a refusal for over-payment shows its figures in the sheet, not a toast.
        try {
            std::rethrow_exception(error);
        } catch (const NetworkException&) {
            Toast::error(this, u"Erreur réseau"_s, QString::fromUtf16(kConnexionImpossible));
        } catch (const AppException& e) {
            reportPlanifierError(e);
        } catch (...) {
            journaliserEchecPaiement(error, origine);
            Toast::error(this, u"Erreur"_s, unexpectedFailureMessage());
        }
        co_return std::nullopt;
    }
    co_return id;
}

// Starts the transfer and moves to the waiting view. The id is taken by value so that the
// coroutine owns it across its suspensions. True means the transfer was started, even if the
// bank's page could not be opened.
QCoro::Task<bool> PayerMaintenantSheet::initierEtOuvrir(QString id) {
    QPointer<PayerMaintenantSheet> self(this);
    std::exception_ptr error;
    PspInitiation initiation;
    try {
        const std::shared_ptr<PaiementsFournisseurApi> api = scope_.read(paiementsFournisseurApiProvider);
        // A resumed payment has its own call. paiementRepris_ stays set, so a retry from the
        // failure view takes the same branch.
        if (paiementRepris_) {
            auto paying = api->payerMaintenant(id);
            initiation = co_await paying;
        } else {
            auto initiating = api->pspInitier(id);
            initiation = co_await initiating;
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (!self) {
        co_return false;
    }
    if (error) {
        // Not the runner: a refusal closes the sheet (the payment exists, its transfer is retried
        // from the invoice), where a lost connection leaves it open to try again.
        try {
            std::rethrow_exception(error);
        } catch (const NetworkException&) {
            Toast::error(this, u"Erreur réseau"_s, QString::fromUtf16(kConnexionImpossible));
        } catch (const AppException& e) {
            Toast::error(this, u"Virement non initié"_s, frPspInitierError(e));
            fermer(PayerMaintenantResult::createdExportFailed);
        } catch (...) {
            journaliserEchecPaiement(error, "_PayerMaintenantSheetState._initierEtOuvrir");
            Toast::error(this, u"Erreur"_s, unexpectedFailureMessage());
        }
        co_return false;
    }
    // A page that doesn't open isn't a failed transfer: the flow goes on to the waiting view,
    // whose button asks for the page again.
    if (!FileOpener::openFromUrl(scope_, initiation.consentUrl)) {
        Toast::error(this, u"Page de paiement non ouverte"_s,
                     u"Utilisez « Rouvrir la page de paiement » pour réessayer."_s);
    }
    enAttente_ = true;
    // Clearing the earlier failure makes showWaiting display the spinner again after a successful
    // retry.
    motifEchec_.reset();
    codeEchec_.reset();
    startPolling();
    showState();
    co_return true;
}

// The timer is created once and reused. Stopping and starting it makes the first read after a
// retry come a full interval later.
void PayerMaintenantSheet::startPolling() {
    if (!pollTimer_) {
        pollTimer_ =
            scope_.read(clockProvider)->createTimer(this, TimerMode::Repeating, kPollInterval, [this] {
                launch(this, pollStatut());
            });
    }
    pollTimer_->stop();
    pollTimer_->start(kPollInterval);
}

// One read at a time: if a read takes 7 seconds, the ticks at 3 and 6 seconds return at once. The
// flag is released as soon as the answer or the failure is in, so a later tick can read again.
QCoro::Task<> PayerMaintenantSheet::pollStatut() {
    if (pollEnVol_ || !paiementId_) {
        co_return;
    }
    QPointer<PayerMaintenantSheet> self(this);
    pollEnVol_ = true;
    std::optional<PaiementFournisseur> paiement;
    try {
        const std::shared_ptr<PaiementsFournisseurApi> api = scope_.read(paiementsFournisseurApiProvider);
        auto reading = api->getById(*paiementId_);
        paiement = co_await reading;
    } catch (...) {
        // A failed check is tried again at the next tick.
    }
    if (!self) {
        co_return;
    }
    pollEnVol_ = false;
    // A failed read and a payment still at INITIE are treated alike: the timer keeps running.
    if (!paiement || paiement->statut == u"INITIE"_s) {
        co_return;
    }
    // Any other status ends the polling, whichever branch follows.
    pollTimer_->stop();
    if (paiement->statut == u"EXECUTE"_s) {
        Toast::success(this, u"Virement exécuté"_s, u"La facture a été marquée payée."_s);
        fermer(PayerMaintenantResult::railInitiated);
    } else if (paiement->statut == u"A_CONFIRMER"_s) {
        // The sheet stays open on the failure view: enAttente_ is still true, so showState goes to
        // showWaiting, which finds the reason set here. A retry restarts the timer through
        // initierEtOuvrir.
        motifEchec_ = pspStatusReasonFr(paiement->pspStatusReason);
        codeEchec_ = paiement->pspStatusReason;
        showState();
    } else {
        // A status with no view of its own closes the sheet without a toast.
        fermer(PayerMaintenantResult::railInitiated);
    }
}

// Asks for the bank's page again for the same payment. The status timer isn't touched, so the wait
// goes on whether or not the page opens.
QCoro::Task<> PayerMaintenantSheet::onReouvrir() {
    if (relanceEnCours_ || !paiementId_) {
        co_return;
    }
    QPointer<PayerMaintenantSheet> self(this);
    // Set before showState, which rebuilds the waiting box with its buttons disabled.
    relanceEnCours_ = true;
    showState();
    const std::shared_ptr<PaiementsFournisseurApi> api = scope_.read(paiementsFournisseurApiProvider);
    auto reopening = attemptAction(this, api->pspReouvrir(*paiementId_),
                                   paiementFailure(u"Réouverture impossible"_s, frPspReouvrirError,
                                                   u"_PayerMaintenantSheetState._onReouvrir"_s));
    const std::optional<PspInitiation> initiation = co_await reopening;
    if (!self) {
        co_return;
    }
    if (initiation && !FileOpener::openFromUrl(scope_, initiation->consentUrl)) {
        Toast::error(this, u"Page de paiement non ouverte"_s,
                     u"L'ouverture du navigateur a échoué, réessayez."_s);
    }
    relanceEnCours_ = false;
    showState();
}

// Starts the transfer again for the payment already planned, so no second payment is created. If
// the connection is lost, the failure view comes back with its previous reason.
QCoro::Task<> PayerMaintenantSheet::onRetryInitier() {
    if (relanceEnCours_ || !paiementId_) {
        co_return;
    }
    QPointer<PayerMaintenantSheet> self(this);
    relanceEnCours_ = true;
    showState();
    auto initiating = initierEtOuvrir(*paiementId_);
    co_await initiating;
    if (!self) {
        co_return;
    }
    // initierEtOuvrir refreshed the view while this flag was still set, so a second showState is
    // needed to enable the buttons.
    relanceEnCours_ = false;
    showState();
}

// The result is railInitiated with or without a failure, since the payment exists either way. The
// toast is kept for a transfer still under way.
void PayerMaintenantSheet::onFermerAttente() {
    if (!motifEchec_) {
        Toast::info(this, u"Virement en cours"_s, u"Suivez le statut depuis la facture ou l'échéancier."_s);
    }
    fermer(PayerMaintenantResult::railInitiated);
}

// Plans the payment, exports its pain.001 file, then opens it, or saves it when it can't be
// opened. Once the file has been received the sheet closes with generated; an unexpected export
// error returns to the form.
QCoro::Task<> PayerMaintenantSheet::onGenerer() {
    if (generationEnCours_) {
        co_return;
    }
    const std::optional<double> montant = montantValide();
    if (!montant) {
        co_return;
    }
    QPointer<PayerMaintenantSheet> self(this);
    generationEnCours_ = true;
    surPaiement_.reset();
    showState();
    auto paiement = paiementAPayer(*montant, "_PayerMaintenantSheetState._onGenerer");
    const std::optional<QString> id = co_await paiement;
    if (!self) {
        co_return;
    }
    // paiementAPayer has already reported the failure, or stored the over-payment that this
    // refresh displays.
    if (!id) {
        generationEnCours_ = false;
        showState();
        co_return;
    }
    paiementId_ = id;
    std::exception_ptr error;
    QByteArray bytes;
    try {
        const std::shared_ptr<PaiementsFournisseurApi> api = scope_.read(paiementsFournisseurApiProvider);
        auto exporting = api->exportPain001Unitaire(*id);
        bytes = co_await exporting;
    } catch (const AppException& e) {
        // Not the runner: a refused export closes the sheet (the payment exists), a fault of ours
        // leaves it open.
        if (self) {
            Toast::error(this, u"Export impossible"_s, frExportErrorPiece(e));
            fermer(PayerMaintenantResult::createdExportFailed);
        }
        co_return;
    } catch (...) {
        error = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (error) {
        journaliserEchecPaiement(error, "_PayerMaintenantSheetState._onGenerer");
        Toast::error(this, u"Erreur"_s, unexpectedFailureMessage());
        generationEnCours_ = false;
        showState();
        co_return;
    }
    // Opening and saving both take the content as Base64 text. That text is pure ASCII, so the
    // Latin-1 conversion loses nothing.
    const QString base64 = QString::fromLatin1(bytes.toBase64());
    const QString nom = nomFichierSepa(facture_.numeroFacture, facture_.id);
    bool ouvert = false;
    // Opening can fail by returning false or by throwing FileOpenError; both lead to the saving
    // attempt below.
    try {
        auto opening = openFromBase64(scope_, base64, nom);
        ouvert = co_await opening;
    } catch (const FileOpenError&) {
        ouvert = false;
    }
    if (!self) {
        co_return;
    }
    if (!ouvert) {
        auto saving = saveToDevice(scope_, base64, nom, this);
        const FileSaveOutcome outcome = co_await saving;
        if (!self) {
            co_return;
        }
        // Only saved and failed have a message; any other outcome closes the sheet silently.
        if (outcome == FileSaveOutcome::saved) {
            Toast::info(this, u"Fichier SEPA enregistré"_s,
                        u"Aucune application associée : le fichier a été enregistré sur l'appareil."_s);
        } else if (outcome == FileSaveOutcome::failed) {
            Toast::error(
                this, u"Fichier non enregistré"_s,
                u"Le fichier SEPA n'a pas pu être ouvert ni enregistré. Retéléchargez-le depuis la liste "
                u"des paiements."_s);
        }
    }
    // Reported even when the file was neither opened nor saved: the payment is planned and the
    // export succeeded, so the caller must not treat it as a cancellation.
    fermer(PayerMaintenantResult::generated);
}

// Opens the sheet as a centred dialog and waits for it to close. The modal's result type must
// match the one fermer passes to closeTavikModal.
QCoro::Task<std::optional<PayerMaintenantResult>> showPayerMaintenantSheet(
    QWidget* context, Scope scope, Facture facture, std::optional<PaiementFournisseur> paiementRepris) {
    auto showing = showTavikModal<PayerMaintenantResult>(
        context, std::make_unique<PayerMaintenantSheet>(scope, std::move(facture), std::move(paiementRepris)),
        {.isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    co_return co_await showing;
}

}  // namespace tavik::achats
