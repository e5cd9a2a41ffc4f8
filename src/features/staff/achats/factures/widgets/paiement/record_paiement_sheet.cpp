/*
 * Records a settlement that took place outside the application, in one form with three modes:
 * invoice paid, credit note refunded, credit note deducted from a later invoice. The mode picks
 * the texts, the payment method code and whether the method list exists; the rest of the flow is
 * common. The constructor fills the fields and selectedMoyen_, the handlers keep datePaiement_ and
 * the hints current, and onSubmit turns them into one create call. While envoi_ is set the exits
 * are locked. The sheet closes with true on success and stays open, input kept, on failure.
 */
#include "features/staff/achats/factures/widgets/paiement/record_paiement_sheet.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/state/current_context_providers.h"
#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "features/staff/achats/factures/data/paiements_fournisseur_api.h"
#include "features/staff/achats/factures/widgets/paiement/paiement_echecs.h"
#include "features/staff/achats/factures/widgets/paiement/paiement_sheet_parts.h"
#include "theme/app_metrics.h"

#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/day_picker_sheet.h"
#include "shared/widgets/kit_drop_down.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

// The wording that depends on the mode. `titre` serves as both heading and submit label; `mot` and
// `reste` frame the subtitle, so a credit note without a number reads "Avoir n°0 • Reste à
// recevoir" followed by the amount.
struct TextesMode {
    QString titre;
    QString libelleDate;
    QString mot;
    QString reste;
    QString note;
};

// The switch has no default, which lets a compiler point out a mode added later without its texts.
// The invoice mode leaves the switch and takes the final return, which also gives the function a
// value on every path.
TextesMode textesMode(RecordPaiementMode mode) {
    switch (mode) {
        case RecordPaiementMode::remboursementAvoir:
            return {u"Enregistrer un remboursement"_s, u"Date du remboursement"_s, u"Avoir"_s,
                    u"Reste à recevoir"_s,
                    u"Le fournisseur vous a réellement REMBOURSÉ cet avoir (virement reçu, chèque, "
                    u"espèces…). Tavik "
                    u"enregistre l’encaissement et l'écriture comptable correspondante."_s};
        case RecordPaiementMode::imputationAvoir:
            return {
                u"Marquer comme imputé"_s, u"Date de l'imputation"_s, u"Avoir"_s, u"Reste à recevoir"_s,
                u"Le fournisseur déduit cet avoir d’une prochaine facture : aucun euro ne circule. Tavik "
                u"solde "
                u"l’avoir SANS écrire le moindre mouvement bancaire — votre rapprochement reste juste."_s};
        case RecordPaiementMode::paiementFacture:
            break;
    }
    return {
        u"Marquer comme payée"_s, u"Date du paiement"_s, u"Facture"_s, u"Reste"_s,
        u"Vous avez déjà payé cette facture de votre côté (espèces, carte, virement émis depuis votre "
        u"banque…). Tavik enregistre le paiement et l'écriture comptable : aucun fichier de virement n'est "
        u"généré, aucun ordre n'est envoyé à votre banque."_s};
}

// Pairs of the code sent with the payment and the label shown, in display order. The codes are
// part of the request, so only the labels can be reworded freely. The list is built once and
// returned by reference.
const QList<std::pair<QString, QString>>& moyensPaiement() {
    static const QList<std::pair<QString, QString>> moyens{{u"VIREMENT"_s, u"Virement"_s},
                                                           {u"CARTE_BANCAIRE"_s, u"Carte bancaire"_s},
                                                           {u"ESPECES"_s, u"Espèces"_s},
                                                           {u"CHEQUE"_s, u"Chèque"_s},
                                                           {u"STRIPE"_s, u"Stripe"_s},
                                                           {u"TICKET_RESTAURANT"_s, u"Ticket restaurant"_s},
                                                           {u"PRELEVEMENT"_s, u"Prélèvement"_s},
                                                           {u"COMPTE_PRO"_s, u"Compte pro"_s},
                                                           {u"AUTRE"_s, u"Autre"_s}};
    return moyens;
}

}  // namespace

RecordPaiementSheet::RecordPaiementSheet(Scope scope, Facture facture, RecordPaiementMode mode,
                                         QWidget* parent)
    : QWidget(parent), scope_(scope), facture_(std::move(facture)), mode_(mode) {
    setObjectName(u"recordPaiementSheet"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const TextesMode textes = textesMode(mode_);
    restant_ = montantLu(facture_.montantRestant);
    engage_ = montantLu(facture_.montantEngage);
    engageable_ = montantEngageablePourSaisie(facture_);
    // Keeps the time of day as well as the date, since the full value is sent as the payment's
    // date.
    datePaiement_ = scope_.read(clockProvider)->now().toLocalTime();
    // Created with the sheet and not in onSubmit: pressing the button again after an error then
    // repeats the same key, where a fresh one would look like another payment.
    idempotencyKey_ = nouvelleCleIdempotence();
    // IMPUTATION is absent from moyensPaiement because no money moves in that mode. No drop-down
    // is built for it, so this value reaches onSubmit unchanged.
    selectedMoyen_ = mode_ == RecordPaiementMode::imputationAvoir ? u"IMPUTATION"_s : u"VIREMENT"_s;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    card_ = new PaiementSheetCard(u"recordPaiement"_s, 480, this);
    column->addWidget(card_);
    setMaximumWidth(480);
    card_->setTitres(textes.titre, textes.mot + u" n°"_s + facture_.numeroFacture.value_or(u"0"_s) +
                                       u" • "_s + textes.reste + u" "_s +
                                       formatPriceDoubleToFrench(restant_));
    connect(card_->fermer(), &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    QVBoxLayout* body = card_->body();
    auto* note = new NoteTeintee(textes.note, c.primary, c.textPrimary, this);
    note->setObjectName(u"recordPaiementNote"_s);
    body->addWidget(note);

    montant_ = newChampTexte(u"Montant (€)"_s, QString(), 0, u"recordPaiementMontant"_s, this);
    montant_->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Proposes what can still be engaged, which may differ from the outstanding amount in the
    // subtitle. At 0 the user starts from an empty field.
    if (engageable_ > 0) {
        montant_->lineEdit()->setText(montantDeuxDecimales(engageable_));
    }
    body->addWidget(montant_);
    aide_ = new WrapLabel(this);
    aide_->setObjectName(u"recordPaiementAide"_s);
    aide_->setWordWrap(true);
    aide_->hide();
    body->addWidget(aide_);
    // A changed amount makes the last refusal and the field error out of date, so both go before
    // the hints are recomputed.
    connect(montant_->lineEdit(), &QLineEdit::textChanged, this, [this] {
        surPaiement_.reset();
        montant_->setError(std::nullopt);
        showHelp();
    });

    date_ = new ChampDate(textes.libelleDate, u"recordPaiementDate"_s, this);
    date_->lineEdit()->setText(formatSmartDateFr(datePaiement_.toString(Qt::ISODate), datePaiement_));
    // The field only asks for a date; the value is held in datePaiement_. Requests are ignored
    // while a payment is being sent.
    connect(date_, &ChampDate::demande, this, [this] {
        if (!envoi_) {
            launch(this, pickDate());
        }
    });
    body->addWidget(date_);

    // moyen_ stays null for a deducted credit note, so code using it elsewhere has to test it.
    if (mode_ != RecordPaiementMode::imputationAvoir) {
        auto* moyenBox = new QWidget(this);
        auto* moyenColumn = new QVBoxLayout(moyenBox);
        moyenColumn->setContentsMargins(0, 0, 0, 0);
        moyenColumn->setSpacing(space::s4);
        auto* label = new QLabel(u"Moyen de paiement"_s, moyenBox);
        t.bodySmall.weight(600).withColor(c.textPrimary).applyTo(label);
        moyenColumn->addWidget(label);
        moyen_ = new KitDropDown(moyenBox);
        moyen_->setObjectName(u"recordPaiementMoyen"_s);
        moyen_->setAccessibleName(u"Moyen de paiement"_s);
        for (const auto& [code, libelle] : moyensPaiement()) {
            moyen_->addItem(libelle, code);
        }
        // The initial choice is found by its code, not its position, so reordering the list keeps
        // Virement selected. It is set before the connection below, when selectedMoyen_ already
        // holds the same code.
        moyen_->setCurrentIndex(moyen_->findData(selectedMoyen_));
        // onSubmit reads selectedMoyen_ and not the widget, so this handler is what carries the
        // user's choice into the payment.
        connect(moyen_, &KitDropDown::currentIndexChanged, this,
                [this](int index) { selectedMoyen_ = moyen_->itemData(index).toString(); });
        moyenColumn->addWidget(moyen_);
        body->addWidget(moyenBox);
    }
    reference_ = newChampTexte(u"Référence (virement / chèque)"_s, u"Optionnel"_s, 255,
                               u"recordPaiementReference"_s, this);
    body->addWidget(reference_);
    notes_ = newChampNotes(u"Notes"_s, u"Optionnel"_s, 500, 3, u"recordPaiementNotes"_s, this);
    body->addWidget(notes_);
    body->addStretch(1);
    footer_ = new TavikSheetFooter({.primaryLabel = textes.titre,
                                    .onPrimary = [this] { launch(this, onSubmit()); },
                                    .onCancel = [this] { closeTavikModal(this); }},
                                   this);
    card_->pied()->addWidget(footer_);
    // Needed at opening too: an amount already engaged has to be announced before the user types
    // anything.
    showHelp();
    // Deferred to the event loop because the field is not on screen during construction; a field
    // destroyed in the meantime cancels the call.
    QTimer::singleShot(0, montant_->lineEdit(), [edit = montant_->lineEdit()] { edit->setFocus(); });
}

// The engaged amount takes precedence: if engage_ is 40, its note shows whatever is typed and the
// second test is not reached. With engage_ at 0 and 100 engageable, typing 120 shows the warning
// and 100 does not. Both messages use one label, so each branch also sets its colour.
void RecordPaiementSheet::showHelp() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const std::optional<double> montant = montantSaisi(montant_->text());
    if (engage_ > 0) {
        aide_->setText(formatPriceDoubleToFrench(engage_) +
                       u" sont déjà engagés sur un règlement en cours : au-delà de "_s +
                       formatPriceDoubleToFrench(engageable_) + u", annulez d'abord ce règlement."_s);
        t.bodySmall.withColor(c.textSecondary).applyTo(aide_);
        aide_->show();
    } else if (montant && engageable_ > 0 && *montant > engageable_) {
        aide_->setText(u"Le montant dépasse le reste "_s + (estAvoir() ? u"à recevoir"_s : u"à régler"_s) +
                       u" ("_s + formatPriceDoubleToFrench(restant_) + u")."_s);
        t.bodySmall.withColor(c.warning).applyTo(aide_);
        aide_->show();
    } else {
        aide_->hide();
    }
    // Called in each case, even with the hint hidden, because the banner depends on surPaiement_
    // and envoi_ and not on the typed amount.
    showSurPaiement(
        banniere_, surPaiement_, envoi_, card_, aide_, montant_, [this] { showHelp(); }, this);
}

// Closing during the request would lose its outcome, so the close button and the click outside are
// blocked along with the date and method. onSubmit lowers the lock after a failure; on success the
// sheet closes still locked.
void RecordPaiementSheet::setEnvoi(bool enCours) {
    envoi_ = enCours;
    footer_->setSubmitting(enCours);
    card_->fermer()->setEnabled(!enCours);
    date_->lineEdit()->setEnabled(!enCours);
    if (moyen_) {
        moyen_->setEnabled(!enCours);
    }
    if (TavikModalOverlay* overlay = TavikModalOverlay::of(this)) {
        overlay->setBarrierDismissible(!enCours);
    }
}

QCoro::Task<> RecordPaiementSheet::pickDate() {
    QPointer<RecordPaiementSheet> self(this);
    // Unlike a planned transfer, a recorded payment can lie in the past, so the range is a wide
    // fixed one and not bound to today.
    auto picking = showDayPicker(this, datePaiement_.date(), QDate(2000, 1, 1), QDate(2100, 1, 1));
    const std::optional<QDate> jour = co_await picking;
    // Both a sheet destroyed during the wait and a dismissed picker end here, before datePaiement_
    // changes.
    if (!self || !jour) {
        co_return;
    }
    // The day picked, at the hour and minute of the previous value.
    datePaiement_ = QDateTime(*jour, QTime(datePaiement_.time().hour(), datePaiement_.time().minute()));
    // The clock is read again so that the label is relative to the present moment and not to the
    // opening of the sheet.
    const QDateTime maintenant = scope_.read(clockProvider)->now().toLocalTime();
    date_->lineEdit()->setText(formatSmartDateFr(datePaiement_.toString(Qt::ISODate), maintenant));
}

// Checks, locks, sends, then closes or unlocks. The checks for a sending in progress, the amount
// and the restaurant run before anything is changed, so a refusal there leaves the form as it was.
QCoro::Task<> RecordPaiementSheet::onSubmit() {
    if (envoi_) {
        co_return;
    }
    const std::optional<double> montant = montantPositifSaisi(montant_);
    if (!montant) {
        co_return;
    }
    const QString restoId = scope_.read(currentRestoIdProvider).value_or(QString());
    if (!restoConnu(restoId, this)) {
        co_return;
    }
    QPointer<RecordPaiementSheet> self(this);
    // The old refusal is cleared and the lock raised before showHelp, so the redraw no longer
    // shows figures from the previous attempt.
    surPaiement_.reset();
    setEnvoi(true);
    showHelp();
    // Lives in the coroutine's frame until the call ends, and holds the values as they were on
    // submit. For a deducted credit note the method is IMPUTATION.
    NouveauPaiement paiement{.achatId = facture_.id,
                             .restoId = restoId,
                             .montant = *montant,
                             .date = PreciseDateTime(datePaiement_),
                             .moyenPaiement = selectedMoyen_,
                             .reference = texteOuRien(reference_->text()),
                             .notes = texteOuRien(notes_->text()),
                             .idempotencyKey = idempotencyKey_};
    std::exception_ptr error;
    try {
        const std::shared_ptr<PaiementsFournisseurApi> api = scope_.read(paiementsFournisseurApiProvider);
        auto creating = api->create(paiement);
        co_await creating;
    } catch (...) {
        error = std::current_exception();
    }
    // While suspended the sheet may have been destroyed. This test has to precede the close and
    // the toasts, which is why the exception is stored and not handled in the first catch.
    if (!self) {
        co_return;
    }
    if (!error) {
        closeTavikModal(this, true);
        co_return;
    }
    // Rethrowing the stored exception sorts it by type: refusals the application knows get a
    // banner or a specific message, anything else is logged and shown as an unexpected failure.
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        // Not the runner: a refusal for over-payment shows its figures in the sheet, not a toast.
        if (const auto details = surPaiementDetails(e)) {
            surPaiement_ = details;
        } else {
            Toast::error(this, u"Erreur"_s, frRecordError(e, estAvoir()));
        }
    } catch (...) {
        journaliserEchecPaiement(error, "_RecordPaiementSheetState._onSubmit");
        Toast::error(this, u"Erreur"_s, unexpectedFailureMessage());
    }
    // Reached only after a failure. The lock is lowered before the redraw because the banner
    // receives envoi_.
    setEnvoi(false);
    showHelp();
}

QCoro::Task<bool> showRecordPaiementSheet(QWidget* context, Scope scope, Facture facture,
                                          RecordPaiementMode mode) {
    auto showing =
        showTavikModal<bool>(context, std::make_unique<RecordPaiementSheet>(scope, std::move(facture), mode),
                             {.isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    const std::optional<bool> result = co_await showing;
    // A close without a value, as from Cancel, becomes false; true comes only from a create call
    // that ended without an error.
    co_return result.value_or(false);
}

}  // namespace tavik::achats
