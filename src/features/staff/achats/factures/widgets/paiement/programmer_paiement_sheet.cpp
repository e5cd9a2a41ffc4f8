/*
 * Shows the form that plans a supplier transfer for a day and sends it through planifier. The
 * constructor reads the amounts from the invoice, fills the fields and listens to the supplier
 * record for the IBAN warning; afterwards showHelp redraws the amount hints, pickDate changes the
 * day and onSubmit sends. The methods share envoi_, raised by setEnvoi while a request is in
 * flight, and surPaiement_, the figures of an over-payment refusal, dropped when the amount is
 * edited or a new attempt starts. A failed attempt leaves the sheet open with its input; a
 * successful one closes it with the planned day.
 */
#include "features/staff/achats/factures/widgets/paiement/programmer_paiement_sheet.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/state/current_context_providers.h"
#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "core/utils/validators.h"
#include "features/staff/achats/factures/data/paiements_fournisseur_api.h"
#include "features/staff/achats/factures/widgets/paiement/paiement_echecs.h"
#include "features/staff/achats/factures/widgets/paiement/paiement_sheet_parts.h"
#include "theme/app_metrics.h"

#include "features/staff/achats/fournisseurs/state/fournisseurs_providers.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/day_picker_sheet.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

// The result is never before `aujourdhui`. If today is the 10th, an invoice due on the 2nd gives
// the 10th, one due on the 25th gives the 25th, and one without a due date gives the 10th.
QDate ProgrammerPaiementSheet::datePrevueInitiale(const Facture& facture, const QDate& aujourdhui) {
    if (!facture.dateEcheance) {
        return aujourdhui;
    }
    const QDate echeance = jourLocal(*facture.dateEcheance);
    return echeance < aujourdhui ? aujourdhui : echeance;
}

ProgrammerPaiementSheet::ProgrammerPaiementSheet(Scope scope, Facture facture, QWidget* parent)
    : QWidget(parent), scope_(scope), facture_(std::move(facture)) {
    setObjectName(u"programmerPaiementSheet"_s);
    const AppColors& c = colors(this);
    restant_ = montantLu(facture_.montantRestant);
    engageable_ = montantEngageablePourSaisie(facture_);
    datePrevue_ = datePrevueInitiale(facture_, aujourdhui());
    // Drawn once per sheet and sent by each onSubmit, so a retry after a failure carries the key
    // of the first attempt and can be recognised as the same payment.
    idempotencyKey_ = nouvelleCleIdempotence();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    card_ = new PaiementSheetCard(u"programmerPaiement"_s, 480, this);
    column->addWidget(card_);
    setMaximumWidth(480);
    card_->setTitres(u"Programmer un virement"_s, u"Facture n°"_s + facture_.numeroFacture.value_or(u"0"_s) +
                                                      u" • Reste "_s + formatPriceDoubleToFrench(restant_));
    connect(card_->fermer(), &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    QVBoxLayout* body = card_->body();
    auto* rappel = new NoteTeintee(
        u"Programmer pose un rappel dans Tavik et prépare le virement. Aucun ordre n'est envoyé à votre "
        u"banque : "
        u"à la date prévue, c'est vous qui déclenchez le virement (in-app ou fichier SEPA), puis vous le "
        u"confirmez."_s,
        c.primary, c.textPrimary, this);
    rappel->setObjectName(u"programmerPaiementRappel"_s);
    body->addWidget(rappel);
    ibanHost_ = new QWidget(this);
    auto* ibanColumn = new QVBoxLayout(ibanHost_);
    ibanColumn->setContentsMargins(0, 0, 0, 0);
    body->addWidget(ibanHost_);

    montant_ = newChampTexte(u"Montant (€)"_s, QString(), 0, u"programmerPaiementMontant"_s, this);
    montant_->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // With nothing left to engage the field stays empty rather than proposing 0.
    if (engageable_ > 0) {
        montant_->lineEdit()->setText(montantDeuxDecimales(engageable_));
    }
    body->addWidget(montant_);
    aide_ = new WrapLabel(this);
    aide_->setObjectName(u"programmerPaiementAide"_s);
    aide_->setWordWrap(true);
    textStyles(this).bodySmall.withColor(c.warning).applyTo(aide_);
    aide_->hide();
    body->addWidget(aide_);
    // Connected after the prefill above, so the handler runs for later changes only; the showHelp
    // at the end of the constructor covers the first display. The refusal figures belong to the
    // amount that was sent, so an edit drops them.
    connect(montant_->lineEdit(), &QLineEdit::textChanged, this, [this] {
        surPaiement_.reset();
        montant_->setError(std::nullopt);
        showHelp();
    });
    date_ = new ChampDate(u"Date prévue du virement"_s, u"programmerPaiementDate"_s, this);
    // Both arguments are built from days at a fixed hour, so the label does not vary with the time
    // at which the sheet opens.
    date_->lineEdit()->setText(formatSmartDateFr(QDateTime(datePrevue_, QTime(0, 0)).toString(Qt::ISODate),
                                                 QDateTime(aujourdhui(), QTime(12, 0))));
    // The day must hold still during a sending: onSubmit closes the sheet with datePrevue_ after
    // the request, and that has to be the day it sent.
    connect(date_, &ChampDate::demande, this, [this] {
        if (!envoi_) {
            launch(this, pickDate());
        }
    });
    body->addWidget(date_);
    auto* moyen = newChampTexte(u"Moyen de paiement"_s, QString(), 0, u"programmerPaiementMoyen"_s, this);
    moyen->lineEdit()->setText(u"Virement"_s);
    moyen->lineEdit()->setEnabled(false);
    body->addWidget(moyen);
    reference_ = newChampTexte(u"Référence du virement"_s, u"Optionnel"_s, 255,
                               u"programmerPaiementReference"_s, this);
    body->addWidget(reference_);
    notes_ = newChampNotes(u"Notes"_s, u"Optionnel"_s, 500, 3, u"programmerPaiementNotes"_s, this);
    body->addWidget(notes_);
    body->addStretch(1);
    footer_ = new TavikSheetFooter({.primaryLabel = u"Programmer le virement"_s,
                                    .onPrimary = [this] { launch(this, onSubmit()); },
                                    .onCancel = [this] { closeTavikModal(this); }},
                                   this);
    card_->pied()->addWidget(footer_);

    // FireImmediately calls showIban from inside the constructor, so ibanHost_ and its layout must
    // exist by now. While the supplier is loading or in error no warning shows, because nothing is
    // known about the IBAN yet; an invoice without a supplier gets the warning at once.
    if (facture_.fournisseurId) {
        scope_.listen(
            fournisseurDetailProvider(*facture_.fournisseurId), this,
            [this](const AsyncValue<Fournisseur>& value) {
                showIban(value.isData() &&
                         !Validators::estIbanValide(value.value().iban.value_or(QString())));
            },
            FireImmediately);
    } else {
        showIban(true);
    }
    showHelp();
    // Focus waits for the event loop, once the constructor has returned and the sheet can be
    // placed in its modal. The line edit is the timer's context object, so the call is dropped if
    // the field is destroyed first.
    QTimer::singleShot(0, montant_->lineEdit(), [edit = montant_->lineEdit()] { edit->setFocus(); });
}

// Read from the clock at each call and not stored, so a sheet left open past midnight works with
// the new day.
QDate ProgrammerPaiementSheet::aujourdhui() const {
    return scope_.read(clockProvider)->now().toLocalTime().date();
}

// Runs for each value of the supplier, so it must bear repeated calls: a second true keeps the
// existing banner. On false the box is hidden at once, since deleteLater acts only later, and
// completer_ is cleared by hand because it is a plain pointer to a child of that box; setEnvoi
// would otherwise use a destroyed button.
void ProgrammerPaiementSheet::showIban(bool display) {
    if (!display) {
        if (banniereIban_) {
            banniereIban_->hide();
            banniereIban_->deleteLater();
            banniereIban_ = nullptr;
            completer_ = nullptr;
        }
        return;
    }
    if (banniereIban_) {
        return;
    }
    const AppColors& c = colors(this);
    auto* box = new QWidget(ibanHost_);
    box->setObjectName(u"programmerPaiementIban"_s);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s4);
    column->addWidget(
        new NoteTeintee(u"IBAN fournisseur manquant ou invalide : le virement SEPA ne pourra pas "
                        u"être généré. Vous pouvez tout de même programmer le paiement."_s,
                        c.warning, c.textPrimary, box));
    if (facture_.fournisseurId) {
        completer_ = new QPushButton(u"Compléter la fiche fournisseur"_s, box);
        completer_->setObjectName(u"programmerPaiementCompleter"_s);
        completer_->setFlat(true);
        completer_->setCursor(Qt::PointingHandCursor);
        // The supplier can change during a sending, so a button created then starts out disabled
        // like the other controls.
        completer_->setEnabled(!envoi_);
        connect(completer_, &QPushButton::clicked, this, [this] {
            // The router and the address are taken before the close, because the sheet may not
            // outlive it. The navigation is launched on the router for the same reason.
            const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
            const QString adresse = RouteNames::staffAchatsFournisseurDetailFor(*facture_.fournisseurId);
            closeTavikModal(this);
            launch(router.get(), router->router().push(adresse));
        });
        column->addWidget(completer_, 0, Qt::AlignLeft);
    }
    ibanHost_->layout()->addWidget(box);
    banniereIban_ = box;
}

// Advises only: onSubmit does not consult this text. With 120 engageable, 150 shows the warning,
// while 120 or unreadable text hides it. The over-payment banner is refreshed from surPaiement_
// and envoi_, so call this after changing either.
void ProgrammerPaiementSheet::showHelp() {
    const std::optional<double> montant = montantSaisi(montant_->text());
    if (engageable_ > 0 && montant && *montant > engageable_) {
        aide_->setText(u"Le montant dépasse ce qu'il reste à engager ("_s +
                       formatPriceDoubleToFrench(engageable_) + u")."_s);
        aide_->show();
    } else {
        aide_->hide();
    }
    showSurPaiement(
        banniere_, surPaiement_, envoi_, card_, aide_, montant_, [this] { showHelp(); }, this);
}

// Locks the ways out of the sheet together with the date and the submit button. Each onSubmit path
// that raises the lock and keeps the sheet open must lower it, or the user could no longer leave.
// The overlay is null when the sheet is not inside a modal.
void ProgrammerPaiementSheet::setEnvoi(bool enCours) {
    envoi_ = enCours;
    footer_->setSubmitting(enCours);
    card_->fermer()->setEnabled(!enCours);
    date_->lineEdit()->setEnabled(!enCours);
    if (completer_) {
        completer_->setEnabled(!enCours);
    }
    if (TavikModalOverlay* overlay = TavikModalOverlay::of(this)) {
        overlay->setBarrierDismissible(!enCours);
    }
}

QCoro::Task<> ProgrammerPaiementSheet::pickDate() {
    QPointer<ProgrammerPaiementSheet> self(this);
    const QDate today = aujourdhui();
    // The stored day can fall behind today when the sheet stays open overnight; the picker must
    // not start below its own minimum.
    const QDate initial = datePrevue_ < today ? today : datePrevue_;
    // 63,072,000 s is 730 days of 86,400 s, which puts the last selectable day about two years
    // ahead.
    const QDate dernier = QDateTime(today, QTime(0, 0)).addSecs(63'072'000).date();
    auto picking = showDayPicker(this, initial, today, dernier);
    const std::optional<QDate> jour = co_await picking;
    // The sheet can be destroyed while the picker is open, so self is tested before a member is
    // touched. No day means the picker was dismissed, and the previous one stands.
    if (!self || !jour) {
        co_return;
    }
    datePrevue_ = *jour;
    date_->lineEdit()->setText(formatSmartDateFr(QDateTime(datePrevue_, QTime(0, 0)).toString(Qt::ISODate),
                                                 QDateTime(aujourdhui(), QTime(12, 0))));
}

QCoro::Task<> ProgrammerPaiementSheet::onSubmit() {
    if (envoi_) {
        co_return;
    }
    // The refusals come before setEnvoi(true), so these early returns have nothing to unlock.
    const std::optional<double> montant = montantPositifSaisi(montant_);
    if (!montant) {
        co_return;
    }
    const QString restoId = scope_.read(currentRestoIdProvider).value_or(QString());
    if (!restoConnu(restoId, this)) {
        co_return;
    }
    QPointer<ProgrammerPaiementSheet> self(this);
    surPaiement_.reset();
    setEnvoi(true);
    showHelp();
    // The fields are copied before the coroutine suspends: typing during the request does not
    // alter what was sent. The day goes out as local midnight.
    NouveauPaiement paiement{.achatId = facture_.id,
                             .restoId = restoId,
                             .montant = *montant,
                             .date = PreciseDateTime(QDateTime(datePrevue_, QTime(0, 0), Qt::LocalTime)),
                             .reference = texteOuRien(reference_->text()),
                             .notes = texteOuRien(notes_->text()),
                             .idempotencyKey = idempotencyKey_};
    // The error is set aside so that the test of self comes first on success and failure alike;
    // the handlers below use the sheet.
    std::exception_ptr error;
    try {
        const std::shared_ptr<PaiementsFournisseurApi> api = scope_.read(paiementsFournisseurApiProvider);
        auto planning = api->planifier(paiement);
        co_await planning;
    } catch (...) {
        error = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (!error) {
        closeTavikModal(this, datePrevue_);
        co_return;
    }
    // Handlers are tried in order, so a network failure gets its own message even where
    // AppException would match too. Only unforeseen errors are logged here.
    try {
        std::rethrow_exception(error);
    } catch (const NetworkException&) {
        Toast::error(this, u"Erreur réseau"_s, QString::fromUtf16(kConnexionImpossible));
    } catch (const AppException& e) {
        // Not the runner: a refusal for over-payment shows its figures in the sheet, not a toast.
        if (const auto details = surPaiementDetails(e)) {
            surPaiement_ = details;
        } else {
            Toast::error(this, u"Erreur"_s, frProgrammerError(e));
        }
    } catch (...) {
        journaliserEchecPaiement(error, "_ProgrammerPaiementSheetState._onSubmit");
        Toast::error(this, u"Erreur"_s, unexpectedFailureMessage());
    }
    // Unlock first: showHelp passes envoi_ to the banner that displays a refusal.
    setEnvoi(false);
    showHelp();
}

// The modal takes ownership of the sheet. The result is the day given to closeTavikModal by
// onSubmit, and none when the sheet is cancelled.
QCoro::Task<std::optional<QDate>> showProgrammerPaiementSheet(QWidget* context, Scope scope,
                                                              Facture facture) {
    auto showing =
        showTavikModal<QDate>(context, std::make_unique<ProgrammerPaiementSheet>(scope, std::move(facture)),
                              {.isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    co_return co_await showing;
}

}  // namespace tavik::achats
