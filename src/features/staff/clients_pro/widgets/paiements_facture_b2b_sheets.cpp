/*
 * Lets staff record a payment received outside the application for a business invoice, and list
 * the payments already received. Both dialogs listen to facturePaiementsProvider for the invoice
 * id, so one invalidation of it refreshes the list as well as the amount still due in the form. In
 * the form, the texts pass through pure check functions, then soumettre sends them and either
 * closes the dialog with true or turns the exception into a verdict. That verdict separates a
 * refused payment from one whose outcome is unknown, and the unknown case makes the totals be read
 * again.
 */
#include "features/staff/clients_pro/widgets/paiements_facture_b2b_sheets.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/utils/decimal_text.h"
#include "core/utils/money.h"
#include "features/staff/clients_pro/avoirs/utils/avoir_regles.h"
#include "features/staff/clients_pro/data/factures_b2b_api.h"
#include "features/staff/clients_pro/state/client_pro_detail_providers.h"
#include "features/staff/clients_pro/widgets/client_pro_detail_parts.h"
#include "features/staff/clients_pro/widgets/clients_pro_list_parts.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/labelled_field.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/day_picker_sheet.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

// The order here is the order of the drop-down. Each item carries its enum value as data, so the
// order can change without altering what is sent.
const MoyenPaiementB2BRecu kMoyensManuels[] = {MoyenPaiementB2BRecu::virement, MoyenPaiementB2BRecu::cheque,
                                               MoyenPaiementB2BRecu::carteBancaire,
                                               MoyenPaiementB2BRecu::especes, MoyenPaiementB2BRecu::autre};

// Both the check in erreurReferenceReglement and the caption set by refreshReference depend on
// this rule, which keeps the hint and the validation in agreement.
bool referenceObligatoire(MoyenPaiementB2BRecu moyen) {
    return moyen == MoyenPaiementB2BRecu::virement || moyen == MoyenPaiementB2BRecu::cheque;
}

// The frame of both dialogs, styled once per dialog.
void styleReglementSheet(QWidget* sheet, const QString& objectName, int width) {
    const AppColors& c = colors(sheet);
    sheet->setObjectName(objectName);
    // A plain QWidget subclass does not paint a style sheet background without this attribute. The
    // frame below would be missing.
    sheet->setAttribute(Qt::WA_StyledBackground);
    sheet->setMaximumWidth(width);
    sheet->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The adjacent literals join before arg runs, so %1 to %3 are filled across the whole text.
    // The #name selector keeps the border and background on the sheet itself instead of passing
    // them to its children.
    sheet->setStyleSheet(
        u"#%1 { background: %2; border: 1px solid %3; border-radius: " TAVIK_SHEET_RADIUS(block) "; }"
        u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s.arg(
            objectName, sheetColor(c.surfaceRaised), sheetColor(c.border)));
}

// The caption takes the spare width, which pushes the amount to the right edge. The bold variant
// also uses the primary text colour.
QWidget* ligneTotal(const QString& label, double montant, bool gras, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, space::s2, 0, space::s2);
    const AppTextStyle style =
        gras ? t.bodyMedium.weight(700).withColor(c.textPrimary) : t.bodyMedium.withColor(c.textSecondary);
    auto* caption = new QLabel(label, line);
    style.applyTo(caption);
    row->addWidget(caption, 1);
    auto* amount = new QLabel(formatPriceDoubleToFrench(montant), line);
    style.applyTo(amount);
    row->addWidget(amount);
    return line;
}

}  // namespace

// The first field, refuse, is true when the payment was turned down and false when nobody can tell
// whether it was recorded. The error codes are tested before the status so that the precise reason
// wins: EXERCICE_CLOS arriving with a 409 gives the closed-year text, not the general one about
// the invoice state.
VerdictReglementB2B verdictReglementB2B(const AppException& error) {
    if (error.code() == u"PAIEMENT_AVANT_EMISSION"_s) {
        return {
            true,
            u"La date de règlement précède la date d’émission de la facture. Un règlement ne peut pas être "
            u"antérieur à la facture qu’il solde : corrigez la date."_s};
    }
    if (error.code() == u"EXERCICE_CLOS"_s) {
        return {true,
                u"Cette date tombe dans un exercice comptable clôturé, où plus aucune écriture ne peut être "
                u"ajoutée. Enregistrez le règlement à une date de l’exercice en cours, ou contactez votre "
                u"comptable."_s};
    }
    // An error without a status becomes 0 and lands in the default branch, as does an unlisted
    // status such as 500. Both are reported as unconfirmed, because the server may have written
    // the payment before the failure.
    switch (error.statusCode().value_or(0)) {
        case 400:
            return {
                true,
                u"Règlement impossible : vérifiez le montant (il ne peut pas dépasser le reste dû), la date "
                u"(jamais dans le futur) et la référence (obligatoire pour un virement ou un chèque)."_s};
        case 401:
            return {true, u"Session expirée : reconnectez-vous, rien n’a été enregistré."_s};
        case 403:
            return {true,
                    u"Vous n'avez pas l'autorisation d'enregistrer un règlement de facture entreprise."_s};
        case 404:
            return {true, u"Facture introuvable."_s};
        case 409:
            return {true, u"Seule une facture émise ou partiellement payée peut recevoir un règlement."_s};
        case 422:
            return {true, u"Données invalides."_s};
        default:
            return {
                false,
                u"La connexion a été interrompue avant la réponse du serveur : le règlement a peut-être été "
                u"enregistré. Ouvrez « Règlements reçus » sur cette facture pour vérifier avant de le "
                u"ressaisir."_s};
    }
}

// The one parser for the amount field, shared by the error, the hint and the submission, so that
// the three read the same text as the same number. No value means the text is not a number.
std::optional<double> montantReglementSaisi(const QString& text) {
    return parseTypedDecimal(text.trimmed());
}

// Returns the first failing rule, or nothing when the amount is acceptable. While the amount due
// is unknown the upper limit is skipped, so a payment can still be entered before the totals
// arrive. With 100.00 due, 100.01 passes (10001 is not above 10000 + 1) and 100.02 is refused.
std::optional<QString> erreurMontantReglement(const QString& text, std::optional<double> resteDu) {
    const std::optional<double> montant = montantReglementSaisi(text);
    if (!montant) {
        return u"Montant invalide"_s;
    }
    if (centimes(*montant) <= 0) {
        return u"Le montant doit être supérieur à 0"_s;
    }
    // Compared in cents: one cent of margin, neither more nor less.
    if (resteDu && centimes(*montant) > centimes(*resteDu) + 1) {
        return u"Le montant dépasse le reste dû ("_s + formatPriceDoubleToFrench(*resteDu) + u" TTC)"_s;
    }
    return std::nullopt;
}

// Gives an empty text when there is nothing sensible to say: amount due unknown, text unreadable,
// or amount not above zero. With 120.00 due and 50 typed, 12000 - 5000 leaves 7000 cents, shown as
// 70.00 still to receive.
QString indicationReglement(const QString& text, std::optional<double> resteDu) {
    const std::optional<double> montant = montantReglementSaisi(text);
    if (!resteDu || !montant || centimes(*montant) <= 0) {
        return {};
    }
    const qint64 reste = centimes(*resteDu) - centimes(*montant);
    // The same cent of tolerance as in erreurMontantReglement: 119.99 against 120.00 leaves 1 and
    // counts as settled.
    if (reste <= 1) {
        return u"La facture sera soldée."_s;
    }
    return u"Règlement partiel : il restera "_s + formatPriceDoubleToFrench(double(reste) / 100.0) +
           u" TTC à recevoir."_s;
}

// A reference made only of spaces counts as missing. For the methods that need no reference, any
// text is accepted, including none.
std::optional<QString> erreurReferenceReglement(MoyenPaiementB2BRecu moyen, const QString& reference) {
    if (referenceObligatoire(moyen) && reference.trimmed().isEmpty()) {
        return u"Référence obligatoire pour un "_s + label(moyen).toLower() +
               u" (pièce justificative exigée en comptabilité)"_s;
    }
    return std::nullopt;
}

// The invoice is moved into facture_, so the body must read the member and not the parameter. The
// subscription comes last because its handler writes to widgets created above it.
EnregistrerReglementB2BSheet::EnregistrerReglementB2BSheet(Scope scope, FactureB2B facture, QWidget* parent)
    : QWidget(parent), scope_(scope), facture_(std::move(facture)) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    styleReglementSheet(this, u"enregistrerReglementSheet"_s, 480);
    // The full date and time are kept, although the field shows only the day. The clock comes from
    // the scope, the same source choisirDate uses for its upper limit.
    dateReglement_ = scope_.read(clockProvider)->now();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s20, space::s24, space::s20);
    column->setSpacing(space::s12);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s2);
    titles->addWidget(
        kitLabel(u"Enregistrer un règlement"_s, t.titleLarge.weight(700).withColor(c.textPrimary), this));
    sousTitre_ = new QLabel(u"Facture "_s + facture_.numeroFacture, this);
    sousTitre_->setObjectName(u"reglementSousTitre"_s);
    sousTitre_->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(sousTitre_);
    titles->addWidget(sousTitre_);
    header->addLayout(titles, 1);
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s, this, 36);
    close_ = close;
    connect(close, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    auto* scroll = verticalScrollArea(this);
    auto* inner = new QWidget;
    scroll->setWidget(inner);
    auto* fields = new QVBoxLayout(inner);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(space::s12);
    fields->addWidget(kitLabel(
        u"Le client vous a réglé cette facture hors Tavik (virement reçu, chèque, espèces…). Tavik "
        u"enregistre le "
        u"règlement et son écriture comptable, et arrête les relances une fois la facture soldée. La facture "
        u"elle-même n'est pas modifiée : ses montants, sa TVA et sa période restent intacts."_s,
        t.bodySmall.withColor(c.textSecondary), inner));

    montant_ = newLabelledField(u"Montant reçu (€ TTC)"_s, u"reglementMontant"_s, std::nullopt, inner);
    // This only guides on-screen keyboards and does not filter what is typed or pasted, so the
    // text still has to be parsed and checked.
    montant_->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    fields->addWidget(montant_);
    indication_ = new QLabel(inner);
    indication_->setObjectName(u"reglementIndication"_s);
    indication_->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(indication_);
    indication_->hide();
    fields->addWidget(indication_);
    // textEdited is emitted for the user's edits but not for setText, which is why appliquerTotaux
    // refreshes the hint itself after filling in the amount.
    connect(montant_->lineEdit(), &QLineEdit::textEdited, this, [this] { refreshIndication(); });

    auto* dateCaption = new QLabel(u"Date du règlement"_s, inner);
    t.labelLarge.weight(600).withColor(c.textPrimary).applyTo(dateCaption);
    fields->addWidget(dateCaption);
    auto* dateField = new KitTextField(
        {.objectName = u"reglementDate"_s, .look = KitTextField::Look::standard, .bareEdit = true}, inner);
    date_ = dateField->lineEdit();
    date_->setReadOnly(true);
    date_->setMinimumHeight(40);
    date_
        ->addAction(kitIconForButton(KitIcon::calendar, 18, c.textSecondary, c.textTertiary),
                    QLineEdit::TrailingPosition)
        ->setText(u"Choisir une date"_s);
    date_->setText(dateReglement_.toString(u"dd/MM/yyyy"_s));
    // The field is read-only, so the filter is what turns a click on it into opening the day
    // picker.
    date_->installEventFilter(this);
    fields->addWidget(dateField);

    auto* moyenCaption = new QLabel(u"Moyen de règlement reçu"_s, inner);
    t.labelLarge.weight(600).withColor(c.textPrimary).applyTo(moyenCaption);
    fields->addWidget(moyenCaption);
    moyen_ = new KitDropDown(inner);
    moyen_->setObjectName(u"reglementMoyen"_s);
    for (const MoyenPaiementB2BRecu m : kMoyensManuels) {
        moyen_->addItem(label(m), int(m));
    }
    fields->addWidget(moyen_);
    // A new method can make the reference compulsory or optional, so the caption changes and the
    // errors are worked out again. Going from a transfer with no reference to cash, for example,
    // removes the reference error at once. The amount is checked in the same pass.
    connect(moyen_, &KitDropDown::activated, this, [this](int index) {
        moyenChoisi_ = static_cast<MoyenPaiementB2BRecu>(moyen_->itemData(index).toInt());
        refreshReference();
        valider();
    });

    reference_ = newLabelledField(QString(), u"reglementReference"_s, std::nullopt, inner);
    reference_->lineEdit()->setMaxLength(255);
    fields->addWidget(reference_);
    refreshReference();

    auto* notesCaption = new QLabel(u"Notes"_s, inner);
    t.labelLarge.weight(600).withColor(c.textPrimary).applyTo(notesCaption);
    fields->addWidget(notesCaption);
    auto* notesField = new KitTextField({.objectName = u"reglementNotes"_s,
                                         .maxLines = 2,
                                         .look = KitTextField::Look::standard,
                                         .bareEdit = true},
                                        inner);
    notes_ = notesField->textEdit();
    notes_->setPlaceholderText(u"Optionnel"_s);
    notes_->setTabChangesFocus(true);
    notes_->setFixedHeight(3 * notes_->fontMetrics().lineSpacing() + 20);
    // QPlainTextEdit has no maximum length of its own, so longer text is cut here. setPlainText
    // emits textChanged again, but the second pass finds exactly 2000 characters and stops.
    connect(notes_, &QPlainTextEdit::textChanged, this, [this] {
        if (notes_->toPlainText().size() > 2000) {
            notes_->setPlainText(notes_->toPlainText().left(2000));
        }
    });
    fields->addWidget(notesField);
    fields->addStretch(1);
    column->addWidget(scroll, 1);

    footer_ = new TavikSheetFooter({.primaryLabel = u"Enregistrer le règlement"_s,
                                    .onPrimary = [this] { soumettre(); },
                                    .onCancel = [this] { closeTavikModal(this); }},
                                   this);
    column->addWidget(footer_);

    // FireImmediately delivers the current state without waiting for a change. The timer has the
    // dialog as its context, so a pending call is dropped if the dialog is destroyed first. The
    // value is captured by copy because it is used after the callback has returned.
    scope_.listen(
        facturePaiementsProvider(facture_.id), this,
        [this](const AsyncValue<FactureAvecPaiements>& value) {
            // After the first frame in which the summary is there, then at each change.
            QTimer::singleShot(0, this, [this, value] { appliquerTotaux(value); });
        },
        FireImmediately);
}

QLineEdit* EnregistrerReglementB2BSheet::montantField() const {
    return montant_->lineEdit();
}

QLineEdit* EnregistrerReglementB2BSheet::referenceField() const {
    return reference_->lineEdit();
}

// Returning true consumes the release, so the line edit does not handle it as well. Other events
// take the normal path.
bool EnregistrerReglementB2BSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == date_ && event->type() == QEvent::MouseButtonRelease) {
        choisirDate();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void EnregistrerReglementB2BSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    montant_->lineEdit()->setFocus();
}

// Keeps the stored date and the displayed text in step. The submission sends dateReglement_ and
// does not parse the text back.
void EnregistrerReglementB2BSheet::setDateReglement(const QDateTime& date) {
    dateReglement_ = date;
    date_->setText(date.toString(u"dd/MM/yyyy"_s));
}

// A state with an error or without a value changes nothing, so the last known amount due stays in
// force for the checks.
void EnregistrerReglementB2BSheet::appliquerTotaux(const AsyncValue<FactureAvecPaiements>& value) {
    if (!value.hasValue() || value.hasError()) {
        return;
    }
    resteDu_ = value.value().montantRestant;
    sousTitre_->setText(u"Facture "_s + facture_.numeroFacture + u" • Reste dû "_s +
                        formatPriceDoubleToFrench(*resteDu_) + u" TTC"_s);
    // The amount is proposed once and only into an empty field, so a later refresh, such as the
    // one after an unconfirmed payment, does not overwrite what was typed. With nothing left to
    // pay the field stays empty, yet the proposal still counts as made. An amount due of 1234.5 is
    // filled in as 1234.50.
    if (!prefilled_ && montant_->lineEdit()->text().isEmpty()) {
        prefilled_ = true;
        if (centimes(*resteDu_) > 0) {
            montant_->lineEdit()->setText(toFixedHalfAwayFromZero(*resteDu_, 2));
        }
    }
    refreshIndication();
}

void EnregistrerReglementB2BSheet::refreshIndication() {
    const QString text = indicationReglement(montant_->lineEdit()->text(), resteDu_);
    indication_->setText(text);
    indication_->setVisible(!text.isEmpty());
}

void EnregistrerReglementB2BSheet::refreshReference() {
    const bool obligatoire = referenceObligatoire(moyenChoisi_);
    reference_->setCaption(obligatoire ? u"Référence (n° de virement / n° de chèque)"_s : u"Référence"_s);
    reference_->lineEdit()->setPlaceholderText(obligatoire ? u"Obligatoire"_s : u"Optionnel"_s);
}

// Both checks run before the result is combined, so the two fields can show their errors together.
// The results are passed on even when empty, so that the fields follow the current state.
bool EnregistrerReglementB2BSheet::valider() {
    const std::optional<QString> montant = erreurMontantReglement(montant_->lineEdit()->text(), resteDu_);
    const std::optional<QString> reference =
        erreurReferenceReglement(moyenChoisi_, reference_->lineEdit()->text());
    montant_->setError(montant);
    reference_->setError(reference);
    return !montant && !reference;
}

// The date must not change while a payment is being sent.
void EnregistrerReglementB2BSheet::choisirDate() {
    if (submitting_) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        // The dialog can be destroyed while the picker is open, so the pointer is tested after the
        // wait before any member is touched.
        QPointer<EnregistrerReglementB2BSheet> self(this);
        const QDate today = scope_.read(clockProvider)->now().date();
        // The choice runs from 1 January five years back up to today: in 2024, from 1 January
        // 2019. Future days cannot be picked.
        auto picking = showDayPicker(this, dateReglement_.date(), QDate(today.year() - 5, 1, 1), today);
        const std::optional<QDate> picked = co_await picking;
        if (picked && self) {
            // Only the day is replaced; the time of day already stored is kept.
            setDateReglement(QDateTime(*picked, dateReglement_.time()));
        }
    });
}

// The flag itself blocks soumettre and choisirDate, while the widgets show the locked state. Each
// call with true needs a later call with false unless the dialog closes.
void EnregistrerReglementB2BSheet::setSubmitting(bool submitting) {
    submitting_ = submitting;
    footer_->setSubmitting(submitting);
    close_->setEnabled(!submitting);
    moyen_->setEnabled(!submitting);
}

void EnregistrerReglementB2BSheet::soumettre() {
    if (submitting_ || !valider()) {
        return;
    }
    const std::optional<double> montant = montantReglementSaisi(montant_->lineEdit()->text());
    // valider has already applied the same rule; this test also guarantees that the optional holds
    // a value when it is dereferenced below.
    if (!montant || centimes(*montant) <= 0) {
        return;
    }
    // The amount is captured as a number, so what is sent is exactly what was validated.
    launch(this, [this, montant = *montant]() -> QCoro::Task<> {
        QPointer<EnregistrerReglementB2BSheet> self(this);
        // A copy held by the coroutine does not depend on the dialog staying alive during the
        // request.
        const Scope scope = scope_;
        setSubmitting(true);
        std::exception_ptr failure;
        try {
            auto recording = scope.read(facturesB2BApiProvider)
                                 ->marquerPaye(facture_.id, moyenChoisi_, montant, dateReglement_,
                                               reference_->lineEdit()->text(), notes_->toPlainText());
            co_await recording;
        } catch (...) {
            // The exception is stored rather than handled here, so that success and failure both
            // go through the check that the dialog still exists.
            failure = std::current_exception();
        }
        if (!self) {
            co_return;
        }
        if (!failure) {
            // The value true is what showEnregistrerReglementB2BSheet hands to its caller as
            // "recorded".
            closeTavikModal(this, true);
            co_return;
        }
        // The form is unlocked before the message appears, so the user can correct the input and
        // send again.
        setSubmitting(false);
        try {
            std::rethrow_exception(failure);
        } catch (const AppException& e) {
            annoncerEchec(verdictReglementB2B(e));
        } catch (...) {
            // An exception that is not an AppException is logged, then announced as a network
            // failure would be, since it does not show what the server did.
            ErrorReporter::log(u"Unhandled exception in _EnregistrerReglementB2BSheetState._onSubmit"_s,
                               log_names::kTavik, failure);
            annoncerEchec(verdictReglementB2B(NetworkException()));
        }
    });
}

// A refusal leaves the totals as they are. Otherwise the invalidation leads back to
// appliquerTotaux, which updates the amount due that the next attempt is checked against. The
// dialog stays open in both cases.
void EnregistrerReglementB2BSheet::annoncerEchec(const VerdictReglementB2B& verdict) {
    if (verdict.refuse) {
        Toast::error(this, u"Règlement refusé"_s, verdict.message);
        return;
    }
    // The payment may have been recorded: what remains is read again before anything else is sent.
    scope_.invalidate(facturePaiementsProvider(facture_.id));
    Toast::warning(this, u"Règlement non confirmé"_s, verdict.message);
}

QCoro::Task<bool> showEnregistrerReglementB2BSheet(QWidget* context, Scope scope, FactureB2B facture) {
    auto shown = showTavikModal<bool>(
        context, std::make_unique<EnregistrerReglementB2BSheet>(scope, std::move(facture)),
        TavikModalOptions{.isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    // A dialog closed without a result gives false. That includes one closed after an unconfirmed
    // payment, so false does not prove that nothing was recorded.
    const std::optional<bool> recorded = co_await shown;
    co_return recorded.value_or(false);
}

PaiementsFactureB2BSheet::PaiementsFactureB2BSheet(Scope scope, FactureB2B facture, QWidget* parent)
    : QWidget(parent), scope_(scope), facture_(std::move(facture)) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    styleReglementSheet(this, u"paiementsFactureSheet"_s, 520);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s20, space::s24, space::s20);
    column->setSpacing(space::s12);
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s2);
    titles->addWidget(
        kitLabel(u"Règlements reçus"_s, t.titleLarge.weight(700).withColor(c.textPrimary), this));
    titles->addWidget(
        kitLabel(u"Facture "_s + facture_.numeroFacture, t.bodySmall.withColor(c.textSecondary), this));
    header->addLayout(titles, 1);
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s, this, 36);
    connect(close, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);
    body_ = new QVBoxLayout;
    column->addLayout(body_, 1);
    // body_ must exist before this call, because FireImmediately can run show during the
    // construction.
    scope_.listen(
        facturePaiementsProvider(facture_.id), this,
        [this](const AsyncValue<FactureAvecPaiements>& value) { show(value); }, FireImmediately);
}

// Chooses between error, spinner and list, and each branch ends by swapping the whole content of
// body_. An error counts only once loading is over: during a retry the list stays if there is a
// value, and the spinner appears if there is none.
void PaiementsFactureB2BSheet::show(const AsyncValue<FactureAvecPaiements>& value) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    if (value.hasError() && !value.isLoading()) {
        // The retry callback copies the scope and the id instead of capturing the sheet, so it
        // holds no pointer to it.
        auto* error = new ClientsProErrorView(value.error(), [scope = scope_, id = facture_.id] {
            scope.invalidate(facturePaiementsProvider(id));
        });
        error->setObjectName(u"paiementsFactureError"_s);
        swapBodyContent(body_, content_, error);
        return;
    }
    if (!value.hasValue()) {
        auto* holder = new QWidget;
        auto* row = new QHBoxLayout(holder);
        row->addWidget(new Spinner(28, 3.0, holder), 0, Qt::AlignCenter);
        swapBodyContent(body_, content_, holder);
        return;
    }
    const FactureAvecPaiements& resume = value.value();
    const bool compact = isMobile(this);
    auto* scroll = verticalScrollArea();
    scroll->setObjectName(u"paiementsFactureListe"_s);
    auto* inner = new QWidget;
    scroll->setWidget(inner);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s4);
    // The three totals are shown as they come with the value; they are not added up from the
    // payments listed below.
    column->addWidget(ligneTotal(u"Total de la facture (TTC)"_s, resume.montantTtc, false, inner));
    column->addWidget(ligneTotal(u"Déjà réglé (TTC)"_s, resume.montantPaye, false, inner));
    column->addWidget(ligneTotal(u"Reste dû (TTC)"_s, resume.montantRestant, true, inner));
    column->addWidget(new KitDivider(inner, &AppColors::border));
    if (resume.paiements.isEmpty()) {
        auto* empty = new EmptyStateWidget(KitIcon::banknotes, u"Aucun règlement enregistré"_s,
                                           u"Cette facture n’a encore reçu aucun paiement."_s, inner);
        empty->setObjectName(u"paiementsFactureVide"_s);
        column->addWidget(empty);
    }
    // The payments keep the order in which they were received from the provider; nothing is sorted
    // here.
    for (const PaiementFactureB2B& p : resume.paiements) {
        auto* tile = new QWidget(inner);
        tile->setObjectName(u"paiementTile"_s);
        auto* tileColumn = new QVBoxLayout(tile);
        tileColumn->setContentsMargins(0, space::s8, 0, 0);
        tileColumn->setSpacing(space::s2);
        auto* first = new QHBoxLayout;
        // A phone gets a two-digit year, which leaves more room beside the amount: 05/03/24
        // instead of 05/03/2024.
        first->addWidget(kitLabel(p.datePaiement.toString(compact ? u"dd/MM/yy"_s : u"dd/MM/yyyy"_s) +
                                      u" • "_s + label(p.moyenPaiementRecu),
                                  t.bodyMedium.weight(600).withColor(c.textPrimary), tile),
                         1);
        first->addWidget(detailAmountCell(formatPriceDoubleToFrench(p.montantPaye), tile, true));
        tileColumn->addLayout(first);
        // A reference that is absent or blank adds no line, so the tile has no empty label. The
        // notes follow the same rule.
        if (p.reference && !p.reference->trimmed().isEmpty()) {
            tileColumn->addWidget(
                kitLabel(u"Référence : "_s + *p.reference, t.bodySmall.withColor(c.textSecondary), tile));
        }
        if (p.notes && !p.notes->trimmed().isEmpty()) {
            tileColumn->addWidget(kitLabel(*p.notes, t.bodySmall.withColor(c.textSecondary), tile));
        }
        if (p.estAutomatique()) {
            tileColumn->addWidget(kitLabel(u"Encaissement automatique (paiement en ligne)"_s,
                                           t.bodySmall.withColor(c.accent), tile));
        }
        tileColumn->addWidget(new KitDivider(tile, &AppColors::border));
        column->addWidget(tile);
    }
    // The stretch takes the spare height, which keeps a short list at the top.
    column->addStretch(1);
    swapBodyContent(body_, content_, scroll);
}

QCoro::Task<> showPaiementsFactureB2BSheet(QWidget* context, Scope scope, FactureB2B facture) {
    auto shown = showTavikModal<bool>(
        context, std::make_unique<PaiementsFactureB2BSheet>(scope, std::move(facture)),
        TavikModalOptions{.isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    // The dialog gives no result that matters, so the wait only makes the task end when the dialog
    // closes.
    co_await shown;
}

}  // namespace tavik::clients_pro
