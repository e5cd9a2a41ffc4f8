/*
 * Builds the dialog that transmits one invoice, and the row button that opens it. The frame
 * (header, close button, scroll area) is made once; `showStep` then swaps a single step widget
 * inside it, building each step afresh from the current members. `emitFacture` drives the whole
 * run: it shows the sending step, awaits the emit controller, then either reports the failure and
 * returns to the recap or stores the transmission and shows the confirmation. Because steps read
 * the members while being built, those members must be set before `showStep` is called.
 */
#include "features/staff/clients_pro/e_invoice_emission/widgets/einvoice_emission_wizard.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/utils/date_format.h"
#include "core/utils/json.h"
#include "core/utils/money.h"
#include "features/staff/clients_pro/e_invoice_emission/state/einvoice_emission_providers.h"
#include "features/staff/clients_pro/e_invoice_emission/widgets/einvoice_emission_badge.h"
#include "features/staff/clients_pro/widgets/clients_pro_list_parts.h"
#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/transparent_scroll_area.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

constexpr int kWizardWidth = 520;

// The pixmap is drawn once in the given colour, so the icon keeps that colour until its step is
// built again.
QLabel* wizardIcon(KitIcon icon, int size, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(kitIconPixmap(icon, size, color));
    label->setFixedSize(size, size);
    return label;
}

}  // namespace

// The first matching exception type decides the text. Only a conflict and the final fallback pass
// the exception's own message on, each with a fixed sentence when it is empty; the other kinds
// always show fixed wording and drop the message.
QString describeEmitError(const AppException& error) {
    if (dynamic_cast<const ConflictException*>(&error)) {
        return error.message().isEmpty() ? u"Cette facture ne peut pas être transmise dans son état actuel."_s
                                         : error.message();
    }
    if (dynamic_cast<const NotFoundException*>(&error)) {
        return u"Facture introuvable."_s;
    }
    if (dynamic_cast<const ForbiddenException*>(&error)) {
        return u"La facturation électronique n'est pas activée pour votre établissement : la configuration "
               u"de "
               u"votre plateforme (PDP) est manquante."_s;
    }
    if (dynamic_cast<const UnauthorizedException*>(&error)) {
        return u"Session expirée, reconnectez-vous."_s;
    }
    if (dynamic_cast<const NetworkException*>(&error)) {
        return u"Connexion impossible. Vérifiez votre réseau et réessayez."_s;
    }
    return error.message().isEmpty() ? u"Une erreur est survenue lors de la transmission."_s
                                     : error.message();
}

EInvoiceEmissionWizard::EInvoiceEmissionWizard(Scope scope, FactureB2B facture, QWidget* parent)
    : QWidget(parent), scope_(scope), facture_(std::move(facture)) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    setObjectName(u"einvoiceEmissionWizard"_s);
    // A QWidget subclass does not paint its style sheet background without this attribute; the
    // plain containers below set it for the same reason.
    setAttribute(Qt::WA_StyledBackground);
    setMaximumWidth(kWizardWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // One sheet styles the frame and the parts of every step, matched by object name, so renaming
    // a part below without its selector here loses its background. `arg` applies to the whole
    // joined string: %1 raised surface, %2 border, %3 surface, %4 tinted accent, %5 tinted
    // success.
    setStyleSheet(
        u"#einvoiceEmissionWizard { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(sheet) "; }"
        u"#einvoiceWizardRecapCard { background: %3; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(control) "; }"
        u"#einvoiceWizardInfo { background: %4; border-radius: " TAVIK_SHEET_RADIUS(card) "; }"
        u"#einvoiceWizardFlux { background: %3; border-radius: " TAVIK_SHEET_RADIUS(chip) "; }"
        u"#einvoiceWizardBolt { background: %4; border-radius: " TAVIK_SHEET_RADIUS(chip) "; }"
        u"#einvoiceWizardDoneCircle { background: %5; border-radius: " TAVIK_SHEET_RADIUS(frame) "; }"_s.arg(
            sheetColor(c.surfaceRaised), sheetColor(c.border), sheetColor(c.surface),
            sheetColor(withOpacity(c.accent, 0.12)), sheetColor(withOpacity(c.success, 0.15))));
    // The emit controller lives as long as the wizard.
    scope_.listen(emitControllerProvider, this, [](const auto&) {});

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s20, space::s24, space::s24);
    column->setSpacing(space::s16);
    auto* header = new QHBoxLayout;
    header->setSpacing(space::s12);
    auto* bolt = new QWidget(this);
    bolt->setObjectName(u"einvoiceWizardBolt"_s);
    bolt->setAttribute(Qt::WA_StyledBackground);
    bolt->setFixedSize(40, 40);
    auto* boltLayout = new QHBoxLayout(bolt);
    boltLayout->setContentsMargins(space::s10, space::s10, space::s10, space::s10);
    boltLayout->addWidget(wizardIcon(KitIcon::bolt, 20, c.accent, bolt));
    header->addWidget(bolt);
    header->addWidget(kitLabel(u"Émettre en facture électronique"_s,
                               t.titleMedium.weight(700).withColor(c.textPrimary), this),
                      1);
    // A fixed 36 by 36 holder keeps the close button's place in the header, so the title does not
    // shift when `showStep` hides the button.
    closeRoom_ = new QWidget(this);
    closeRoom_->setFixedSize(36, 36);
    close_ = new IconButton(KitIcon::close, u"Fermer"_s, closeRoom_, 36);
    close_->setObjectName(u"einvoiceWizardClose"_s);
    connect(close_, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    header->addWidget(closeRoom_);
    column->addLayout(header);

    auto* scroll = framelessScrollArea(this);
    auto* inner = new QWidget;
    transparentScrollArea(inner, scroll);
    // The body paints nothing either: the sheet's rounded corners show through it.
    inner->setAutoFillBackground(false);
    body_ = new QVBoxLayout(inner);
    body_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scroll, 1);
    // Must stay last: `showStep` uses `body_` and `close_` without testing them for null.
    showStep(Step::recap);
}

void EInvoiceEmissionWizard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // At most 86 % of the window's height; the steps scroll inside.
    if (const QWidget* w = window()) {
        // The cap is truncated to whole pixels: a window 1000 high allows 860. It is worked out
        // again at each resize of the wizard.
        setMaximumHeight(int(w->height() * 0.86));
    }
}

void EInvoiceEmissionWizard::showStep(Step step) {
    step_ = step;
    // Null only on the first call, made by the constructor.
    if (stepWidget_) {
        stepWidget_->hide();
        // Deletion waits for the event loop because the old step may own the button whose click
        // led here, as with "Émettre vers la PDP"; deleting it at once would destroy the sender
        // during its own signal. Hiding it first keeps two steps from showing together.
        stepWidget_->deleteLater();
    }
    QWidget* host = body_->parentWidget();
    switch (step) {
        case Step::recap:
            stepWidget_ = buildRecap();
            break;
        case Step::sending:
            stepWidget_ = buildSending();
            break;
        case Step::confirmation:
            stepWidget_ = buildConfirmation();
            break;
    }
    // The builders return widgets without a parent, and the scroll area's content takes ownership
    // here. Qt hides a widget when it is reparented, hence the explicit `show` below.
    stepWidget_->setParent(host);
    body_->addWidget(stepWidget_);
    stepWidget_->show();
    // No control closes the dialog while the invoice is being sent (nor Escape, which does what
    // the close button does).
    close_->setVisible(step != Step::sending);
}

// Runs at opening and again after each failed sending, so the buttons always reflect the value of
// `submitting_` at that moment.
QWidget* EInvoiceEmissionWizard::buildRecap() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* recap = new QWidget;
    recap->setObjectName(u"einvoiceWizardRecap"_s);
    auto* column = new QVBoxLayout(recap);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s12);

    auto* card = new QWidget(recap);
    card->setObjectName(u"einvoiceWizardRecapCard"_s);
    card->setAttribute(Qt::WA_StyledBackground);
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
    rows->setSpacing(space::s8);
    rows->addWidget(
        kitLabel(facture_.numeroFacture, t.titleMedium.weight(700).withColor(c.textPrimary), card));
    // Captures locals by reference, so it may only be called while this function runs. Every row
    // is appended in call order, which is the order on screen.
    auto addRow = [&](const QString& label, const QString& value, bool bold) {
        auto* row = new QHBoxLayout;
        auto* l = new QLabel(label, card);
        t.bodyMedium.withColor(c.textSecondary).applyTo(l);
        row->addWidget(l);
        row->addStretch(1);
        auto* v = new QLabel(value, card);
        v->setObjectName(u"einvoiceWizardValue"_s);
        (bold ? t.bodyMedium.weight(700) : t.bodyMedium).withColor(c.textPrimary).applyTo(v);
        row->addWidget(v);
        rows->addLayout(row);
    };
    // A missing date leaves its row out rather than showing an empty value; the amounts below are
    // always shown.
    if (facture_.dateEmission) {
        addRow(u"Date"_s, formatSmartDateFr(json::formatInstant(*facture_.dateEmission)), false);
    }
    if (facture_.dateEcheance) {
        addRow(u"Échéance"_s, formatSmartDateFr(json::formatInstant(*facture_.dateEcheance)), false);
    }
    // The three amounts come straight from the invoice; nothing is added up here, so the total is
    // the stored one.
    addRow(u"Total HT"_s, formatPriceDoubleToFrench(facture_.montantHt), false);
    addRow(u"TVA"_s, formatPriceDoubleToFrench(facture_.montantTva), false);
    addRow(u"Total TTC"_s, formatPriceDoubleToFrench(facture_.montantTtc), true);
    column->addWidget(card);

    // Both lines are fixed texts, shown with the same tick for every invoice; no test is run here.
    for (const QString& check : {u"Facture émise et numérotée"_s,
                                 u"SIRET vendeur, SIREN client et plateforme (PDP) vérifiés à l'envoi"_s}) {
        auto* row = new QHBoxLayout;
        row->setSpacing(space::s8);
        row->addWidget(wizardIcon(KitIcon::checkCircle, 18, c.success, recap), 0, Qt::AlignTop);
        row->addWidget(kitLabel(check, t.bodyMedium.withColor(c.textPrimary), recap), 1);
        column->addLayout(row);
    }

    auto* info = new QWidget(recap);
    info->setObjectName(u"einvoiceWizardInfo"_s);
    info->setAttribute(Qt::WA_StyledBackground);
    auto* infoRow = new QHBoxLayout(info);
    infoRow->setContentsMargins(space::s12, space::s12, space::s12, space::s12);
    infoRow->setSpacing(space::s8);
    infoRow->addWidget(wizardIcon(KitIcon::infoCircle, 18, c.accent, info), 0, Qt::AlignTop);
    infoRow->addWidget(
        kitLabel(u"La facture est transmise via votre plateforme de dématérialisation (PDP), comme le "
                 u"prévoit la réforme de la facturation électronique. Aucune écriture comptable "
                 u"n'est générée par cet envoi."_s,
                 t.bodySmall.withColor(c.textSecondary), info),
        1);
    column->addWidget(info);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(space::s12);
    auto* cancel = new QPushButton(u"Annuler"_s, recap);
    cancel->setObjectName(u"einvoiceWizardAnnuler"_s);
    TavikButtonStyles::sheetCancel(this).applyTo(cancel, ButtonKind::outlined);
    connect(cancel, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    auto* send = new QPushButton(u"Émettre vers la PDP"_s, recap);
    send->setObjectName(u"einvoiceWizardEmettre"_s);
    send->setIcon(kitIconForButton(KitIcon::send, 16, c.white, c.textTertiary));
    TavikButtonStyles::sheetConfirm(this).applyTo(send, ButtonKind::filled);
    connect(send, &QPushButton::clicked, this, [this] { emitFacture(); });
    // Read once, while building: `emitFacture` has to clear `submitting_` before it asks for the
    // recap, or both buttons would come back disabled.
    cancel->setEnabled(!submitting_);
    send->setEnabled(!submitting_);
    // The stretch factors 1 and 2 share the width, so sending gets about twice the room of
    // cancelling.
    buttons->addWidget(cancel, 1);
    buttons->addWidget(send, 2);
    column->addLayout(buttons);
    return recap;
}

// Has no button and starts nothing itself; the step stays until `emitFacture` replaces it on
// success or failure.
QWidget* EInvoiceEmissionWizard::buildSending() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* sending = new QWidget;
    sending->setObjectName(u"einvoiceWizardSending"_s);
    auto* column = new QVBoxLayout(sending);
    column->setContentsMargins(0, space::s24, 0, space::s24);
    column->setSpacing(space::s12);
    auto* ring = new Spinner(36, 3.0, sending);
    ring->setColor(c.accent);
    column->addWidget(ring, 0, Qt::AlignHCenter);
    auto* text = kitLabel(u"Dépôt de la facture sur la plateforme…"_s,
                          t.bodyLarge.weight(600).withColor(c.textPrimary), sending);
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    auto* numero = kitLabel(facture_.numeroFacture, t.bodyMedium.withColor(c.textSecondary), sending);
    numero->setAlignment(Qt::AlignHCenter);
    column->addWidget(numero);
    return sending;
}

QWidget* EInvoiceEmissionWizard::buildConfirmation() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* done = new QWidget;
    done->setObjectName(u"einvoiceWizardConfirmation"_s);
    auto* column = new QVBoxLayout(done);
    column->setContentsMargins(0, space::s8, 0, 0);
    column->setSpacing(space::s12);
    auto* circle = new QWidget(done);
    circle->setFixedSize(64, 64);
    circle->setAttribute(Qt::WA_StyledBackground);
    circle->setObjectName(u"einvoiceWizardDoneCircle"_s);
    auto* circleLayout = new QHBoxLayout(circle);
    circleLayout->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    circleLayout->addWidget(wizardIcon(KitIcon::upload, 32, c.success, circle));
    column->addWidget(circle, 0, Qt::AlignHCenter);
    // `emission_` is set just before this step is built. The badge shows the status returned by
    // the sending and does not follow later changes while the dialog stays open.
    if (emission_) {
        column->addWidget(newEInvoiceEmissionBadge(*emission_, done), 0, Qt::AlignHCenter);
    }
    auto* title = kitLabel(u"Facture transmise à la plateforme"_s,
                           t.titleMedium.weight(700).withColor(c.textPrimary), done);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto* text = kitLabel(
        u"Le statut évoluera automatiquement (déposée → …). Vous serez notifié en cas de rejet ou de "
        u"refus par le client."_s,
        t.bodyMedium.withColor(c.textSecondary), done);
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    // The flow number is optional in the answer; without one the whole box is left out, not shown
    // empty.
    if (emission_ && emission_->providerFlowId) {
        auto* flux = new QWidget(done);
        flux->setObjectName(u"einvoiceWizardFlux"_s);
        flux->setAttribute(Qt::WA_StyledBackground);
        auto* fluxRow = new QHBoxLayout(flux);
        fluxRow->setContentsMargins(space::s12, space::s8, space::s12, space::s8);
        fluxRow->addWidget(kitLabel(u"N° de flux PDP : "_s + *emission_->providerFlowId,
                                    t.bodySmall.weight(600).withColor(c.textPrimary), flux));
        column->addWidget(flux);
    }
    auto* close = new QPushButton(u"Fermer"_s, done);
    close->setObjectName(u"einvoiceWizardFermer"_s);
    TavikButtonStyles::sheetConfirm(this).applyTo(close, ButtonKind::filled);
    connect(close, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    column->addWidget(close);
    return done;
}

void EInvoiceEmissionWizard::emitFacture() {
    // Drops a second request while one is running, so one wizard never has two sendings in
    // progress.
    if (submitting_) {
        return;
    }
    submitting_ = true;
    showStep(Step::sending);
    launch(this, [this]() -> QCoro::Task<> {
        // The wizard can be destroyed while the sending is awaited. The guard, the id and the
        // scope are therefore taken as locals before the await, and live in the coroutine's own
        // frame.
        QPointer<EInvoiceEmissionWizard> self(this);
        const QString factureId = facture_.id;
        const Scope scope = scope_;
        std::optional<EInvoiceEmission> sent;
        std::optional<QString> failure;
        bool appFailure = false;
        // The handlers only record the outcome. Success and failure then pass through the same
        // `self` test before any member is touched; `describeEmitError` is a free function and
        // needs no wizard.
        try {
            auto sending = scope.notifier(emitControllerProvider).emit(factureId);
            sent = co_await sending;
        } catch (const AppException& e) {
            failure = describeEmitError(e);
            appFailure = true;
        } catch (...) {
            // Anything that is not an AppException gets the general message, and the plain
            // "Erreur" title further down.
            failure = unexpectedFailureMessage();
        }
        // From here on `this` is used, so a destroyed wizard ends the run now, without a toast or
        // a step change.
        if (!self) {
            co_return;
        }
        if (failure) {
            if (appFailure) {
                Toast::error(this, u"Échec de l'émission"_s, *failure);
            } else {
                Toast::error(this, u"Erreur"_s, *failure);
            }
            // Cleared before the recap is built, so its buttons are enabled and the user can try
            // again with the same invoice.
            submitting_ = false;
            showStep(Step::recap);
            co_return;
        }
        // The controller reloads nothing, so the results loaded before the sending are dropped
        // here: the establishment's list and the entry keyed on this invoice. Entries for other
        // invoices are left alone.
        scope.invalidate(emissionsByRestoProvider);
        scope.invalidate(emissionByFactureProvider(factureId));
        // Stored before `showStep`, since the confirmation reads it while being built for its
        // badge and flow number.
        emission_ = sent;
        submitting_ = false;
        showStep(Step::confirmation);
    });
}

// The invoice is moved into the wizard, whose ownership passes to the modal. The invoice's
// `statut` is not tested here: EInvoiceEmitButton does that before offering the click, so any
// other caller must do it too.
QCoro::Task<> showEmitEInvoiceWizard(QWidget* context, Scope scope, FactureB2B facture) {
    auto showing = showTavikModal(
        context, std::make_unique<EInvoiceEmissionWizard>(scope, std::move(facture)),
        TavikModalOptions{.barrierDismissible = false, .variant = TavikModalVariant::centeredDialog});
    co_await showing;
}

EInvoiceEmitButton::EInvoiceEmitButton(Scope scope, FactureB2B facture, QWidget* parent) : QWidget(parent) {
    setObjectName(u"einvoiceEmitButton"_s);
    // Set before the early return, so rows with and without a button keep their columns aligned;
    // the 40 wide button is centred in the 44.
    setFixedWidth(44);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // For any other `statut` the widget keeps its empty layout and `button_` stays null, which
    // callers of `button()` must expect.
    if (facture.statut != StatutFactureB2B::emise) {
        return;
    }
    auto* button = new IconButton(KitIcon::bolt, u"Émettre en facture électronique"_s, this, 40);
    button->setIconColor(colors(this).accent);
    row->addWidget(button, 0, Qt::AlignCenter);
    button_ = button;
    // The scope and the invoice are copied into the handler. The wizard thus shows the invoice as
    // it was when this button was built; a changed invoice needs a new button.
    connect(button, &QToolButton::clicked, this,
            [this, scope, facture] { launch(this, showEmitEInvoiceWizard(this, scope, facture)); });
}

}  // namespace tavik::clients_pro
