#include "features/reservation_public/pages/reservation_wizard_page.h"

#include "core/conditions/conditions_api.h"
#include "core/hosted_return/hosted_page_return_listener.h"
#include "core/utils/money.h"
#include "features/reservation_public/state/reservation_create_controller.h"
#include "features/reservation_public/state/reservation_public_providers.h"
#include "features/reservation_public/utils/reservation_hold_policy.h"
#include "features/reservation_public/widgets/hosted_page_return.h"
#include "features/reservation_public/widgets/reservation_customer_form.h"
#include "features/reservation_public/widgets/reservation_notices.h"
#include "features/reservation_public/widgets/reservation_step_inputs.h"
#include "features/reservation_public/widgets/reservation_wizard_parts.h"
#include "platform/async/launch.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/button_height.h"
#include "shared/components/elided_label.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_primary_button.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/hosted_page_opener.h"
#include "shared/widgets/centered_scroll_column.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_page_states.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::reservation_public {

using namespace Qt::StringLiterals;

namespace {

constexpr int kRecapStep = 3;

int viewStepOf(const ReservationWizardState& state) {
    return std::clamp(state.currentStep, 0, kRecapStep);
}

// The state as the recap draws it: the consent box follows the guest's ticks in place.
ReservationWizardState withoutConsent(ReservationWizardState state) {
    state.holdConsent = false;
    return state;
}

QVBoxLayout* stepColumn(QWidget* view) {
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s16);
    return column;
}

void addStepTitle(QVBoxLayout* column, QWidget* view, const QString& title, const QString& subtitle) {
    auto* heading = new WrapLabel(title, view);
    heading->setWordWrap(true);
    textStyles(view).headlineSmall.weight(700).applyTo(heading);
    column->addWidget(heading);
    auto* sub = new WrapLabel(subtitle, view);
    sub->setWordWrap(true);
    textStyles(view).bodyMedium.withColor(colors(view).textSecondary).applyTo(sub);
    column->addWidget(sub);
}

QWidget* centredSpinner(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, space::s32, 0, space::s32);
    layout->addWidget(new Spinner(28, 3.0, box), 0, Qt::AlignCenter);
    return box;
}

TavikPrimaryButton* primaryButton(const QString& label, std::function<void()> action, QWidget* parent) {
    auto* button =
        new TavikPrimaryButton({.label = label, .onPressed = std::move(action), .fullWidth = true}, parent);
    // Taller than the standard size's 40, with its caption: the kit button keeps that height
    // against the application sheet's minimum.
    keepButtonHeight(button, 50);
    return button;
}

void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

}  // namespace

QString reservationDepositLabel(const ReservationPublicConfig& config, int partySize) {
    const double amount = config.depositMode == ReservationDepositMode::perGuest
                              ? config.depositAmount * partySize
                              : config.depositAmount;
    return toFixedHalfAwayFromZero(amount, 2) + u" €"_s;
}

ReservationRecapValues reservationRecapValues(const ReservationPublicConfig& config,
                                              const ReservationWizardState& state, bool submitting) {
    ReservationRecapValues v;
    const int n = state.partySize;
    v.holdRequired = holdRequiredFor(config, n);
    if (config.depositEnabled) {
        v.depositLabel = reservationDepositLabel(config, n);
    }
    if (v.holdRequired) {
        v.holdAmount = holdAmountFor(config, n);
    }
    v.emailPresent = !state.customerEmail.trimmed().isEmpty();
    v.paymentBlocked = onlinePaymentBlockedFor(config, n);
    v.confirmLabel = v.holdRequired          ? u"Enregistrer ma carte et réserver"_s
                     : config.depositEnabled ? u"Payer l'acompte"_s
                                             : u"Confirmer la réservation"_s;
    v.confirmEnabled =
        !v.paymentBlocked && !submitting && (!v.holdRequired || (state.holdConsent && v.emailPresent));
    return v;
}

ReservationWizardPage::ReservationWizardPage(Scope scope, QString restoId, QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      restoId_(std::move(restoId)),
      pages_(new KitPageStates(this)),
      loading_(centredSpinner(pages_)),
      failed_(new QWidget(pages_)),
      wizardView_(new QWidget(pages_)) {
    setObjectName(u"reservationWizardPage"_s);
    // The route's argument, as every page keeps it.
    setProperty("restoId", restoId_);
    setStyleSheet(reservationNoticesStyleSheet(this));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(pages_);
    pages_->setLoading(loading_);
    new QVBoxLayout(failed_);
    pages_->setError(failed_);

    auto* wizardColumn = new QVBoxLayout(wizardView_);
    wizardColumn->setContentsMargins(0, 0, 0, 0);
    wizardColumn->setSpacing(0);
    auto* header = new QWidget(wizardView_);
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(space::s16, space::s10, space::s16, space::s12);
    headerColumn->setSpacing(space::s10);
    auto* headerRow = new QHBoxLayout;
    headerRow->setSpacing(space::s8);
    back_ = new IconButton(KitIcon::arrowBack, u"Retour"_s, header);
    back_->setObjectName(u"wizardBack"_s);
    connect(back_, &QToolButton::clicked, this, [this] { goBack(); });
    headerRow->addWidget(back_);
    title_ = new ElidedLabel({}, 1, header);
    title_->setObjectName(u"wizardTitle"_s);
    title_->setTextStyle(textStyles(this).titleLarge.weight(700));
    headerRow->addWidget(title_, 1, Qt::AlignVCenter);
    headerColumn->addLayout(headerRow);
    steps_ = new ReservationStepIndicator(0, 4, header);
    headerColumn->addWidget(steps_);
    header->setMaximumWidth(672);
    auto* headerHolder = new QHBoxLayout;
    headerHolder->addWidget(header);
    wizardColumn->addLayout(headerHolder);
    body_ = new CenteredScrollColumn(640, wizardView_);
    body_->setObjectName(u"wizardBody"_s);
    wizardColumn->addWidget(body_, 1);
    pages_->setContent(wizardView_);
    pages_->showLoading();

    scope_.listen(
        reservationWizardProvider, this,
        [this](const ReservationWizardState& state) { onWizardChanged(state); }, FireImmediately);
    scope_.listen(reservationCreateControllerProvider, this,
                  [this](const AsyncValue<std::optional<ReservationCreatePublicResponse>>& outcome) {
                      submitting_ = outcome.isLoading();
                      refreshRecapButtons();
                  });
    scope_.listen(
        reservableRestoDetailProvider(restoId_), this,
        [this](const AsyncValue<ReservableRestoDetail>& value) { showDetail(value); }, FireImmediately);
}

ReservationWizardPage::~ReservationWizardPage() = default;

ReservationWizardNotifier& ReservationWizardPage::wizard() const {
    return scope_.notifier(reservationWizardProvider);
}

ReservationWizardState ReservationWizardPage::wizardState() const {
    return scope_.read(reservationWizardProvider);
}

void ReservationWizardPage::showDetail(const AsyncValue<ReservableRestoDetail>& value) {
    // A reload that failed says so, with its retry, rather than leave the earlier rules on screen
    // as if they were still those in force; the wizard's step and choices live in its notifier.
    const bool failed = value.hasError() && !value.isLoading();
    if (value.hasValue() && !failed) {
        // A reload keeps the wizard on screen until the new rules arrive.
        if (value.isLoading()) {
            return;
        }
        detail_ = *value.valueOrNull();
        title_->setText(detail_->nom);
        pages_->showContent();
        if (!detailShownOnce_) {
            detailShownOnce_ = true;
            const ReservationPublicConfig& config = detail_->config;
            const int current = wizardState().partySize;
            const int clamped = std::max(config.minPartySize, std::min(current, config.maxPartySize));
            if (clamped != current) {
                QTimer::singleShot(0, this, [this, clamped] { wizard().setPartySize(clamped); });
            }
        }
        shownStep_ = -1;
        rebuildStep();
        return;
    }
    if (failed) {
        clearLayout(failed_->layout());
        failed_->layout()->addWidget(reservationErrorBody(
            u"Impossible de charger ce restaurant."_s,
            [this] { scope_.invalidate(reservableRestoDetailProvider(restoId_)); }, failed_));
        static_cast<QVBoxLayout*>(failed_->layout())->addStretch(1);
        pages_->showError();
        return;
    }
    if (!detail_) {
        pages_->showLoading();
    }
}

void ReservationWizardPage::onWizardChanged(const ReservationWizardState& state) {
    steps_->setCurrentStep(viewStepOf(state));
    if (!detail_) {
        return;
    }
    const int step = viewStepOf(state);
    bool rebuild = step != shownStep_;
    if (!rebuild && step != 2 && shownState_) {
        rebuild = step == kRecapStep ? withoutConsent(*shownState_) != withoutConsent(state)
                                     : *shownState_ != state;
    }
    if (rebuild) {
        rebuildStep();
        return;
    }
    shownState_ = state;
    if (step == 2 && continueButton_) {
        const bool emailRequired = holdRequiredFor(detail_->config, state.partySize);
        const bool ready = !state.customerName.trimmed().isEmpty() &&
                           !state.customerPhone.trimmed().isEmpty() &&
                           (!emailRequired || !state.customerEmail.trimmed().isEmpty());
        continueButton_->setOnPressed(ready ? std::function<void()>([this] { wizard().nextStep(); })
                                            : std::function<void()>());
    }
    refreshRecapButtons();
}

void ReservationWizardPage::clearBody() {
    clearLayout(body_->column());
    stepView_ = nullptr;
}

void ReservationWizardPage::rebuildStep() {
    if (!detail_) {
        return;
    }
    const ReservationWizardState state = wizardState();
    clearBody();
    const int step = viewStepOf(state);
    switch (step) {
        case 0:
            stepView_ = buildDateAndParty(*detail_, state);
            break;
        case 1:
            stepView_ = buildSlots(state);
            break;
        case 2:
            stepView_ = buildCustomer(*detail_, state);
            break;
        default:
            stepView_ = buildRecap(*detail_, state);
            break;
    }
    body_->column()->addWidget(stepView_);
    body_->column()->addStretch(1);
    shownStep_ = step;
    shownState_ = state;
    refreshRecapButtons();
}

void ReservationWizardPage::goBack() {
    if (wizardState().currentStep > 0) {
        wizard().prevStep();
        return;
    }
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    if (!router) {
        return;
    }
    launch(this, [router]() -> QCoro::Task<> {
        if (router->router().canPop()) {
            co_await router->router().pop();
        } else {
            co_await router->router().go(RouteNames::reservationPublicRestos);
        }
    });
}

QWidget* ReservationWizardPage::buildDateAndParty(const ReservableRestoDetail& detail,
                                                  const ReservationWizardState& state) {
    auto* view = new QWidget(body_->column()->parentWidget());
    view->setObjectName(u"stepDateAndParty"_s);
    QVBoxLayout* column = stepColumn(view);
    addStepTitle(column, view, u"Votre réservation"_s, u"Choisissez le nombre de couverts et la date."_s);
    const ReservationPublicConfig& config = detail.config;
    column->addWidget(new PartySizeSelector(
        state.partySize, config.minPartySize, config.maxPartySize,
        [this](int n) { wizard().setPartySize(n); }, view));
    const QDateTime now = scope_.read(clockProvider)->now().toLocalTime();
    const QDate first = now.addSecs(qint64(config.leadTimeMinutes) * 60).date();
    const QDate last = now.addDays(config.horizonDays).date();
    column->addWidget(new ReservationDatePicker(
        state.selectedDate ? std::optional(state.selectedDate->date()) : std::nullopt, first, last,
        [this](QDate day) { wizard().setDate(day); }, view));
    column->addWidget(primaryButton(
        u"Voir les créneaux"_s,
        state.selectedDate ? std::function<void()>([this] { wizard().nextStep(); }) : std::function<void()>(),
        view));
    return view;
}

QWidget* ReservationWizardPage::buildSlots(const ReservationWizardState& state) {
    auto* view = new QWidget(body_->column()->parentWidget());
    view->setObjectName(u"stepSlots"_s);
    QVBoxLayout* column = stepColumn(view);
    if (!state.selectedDate) {
        column->addWidget(reservationEmptyBody(
            u"Sélectionnez d'abord une date."_s, u"Retour"_s, [this] { wizard().goToStep(0); }, view));
        return view;
    }
    addStepTitle(column, view, u"Créneaux disponibles"_s, u"Sélectionnez l'horaire qui vous convient."_s);
    auto* area = new QWidget(view);
    area->setObjectName(u"slotsArea"_s);
    auto* areaColumn = new QVBoxLayout(area);
    areaColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(area);
    column->addWidget(new ReservationSecondaryButton(
        u"Retour"_s, [this] { wizard().prevStep(); }, view));
    const ReservationSlotsKey key{
        .date = *state.selectedDate, .partySize = state.partySize, .restoId = restoId_};
    const std::optional<ReservationSlot> chosen = state.selectedSlot;
    scope_.listen(
        reservationSlotsProvider(key), area,
        [this, area, areaColumn, key, chosen](const AsyncValue<ReservationSlots>& value) {
            clearLayout(areaColumn);
            if (value.hasError() && !value.isLoading()) {
                areaColumn->addWidget(reservationErrorBody(
                    u"Impossible de charger les créneaux."_s,
                    [this, key] { scope_.invalidate(reservationSlotsProvider(key)); }, area));
            } else if (!value.hasValue()) {
                areaColumn->addWidget(centredSpinner(area));
            } else if (value.valueOrNull()->slots.isEmpty()) {
                areaColumn->addWidget(reservationEmptyBody(
                    u"Aucun créneau disponible ce jour-là."_s, u"Choisir une autre date"_s,
                    [this] { wizard().goToStep(0); }, area));
            } else {
                areaColumn->addWidget(new SlotsGrid(
                    value.valueOrNull()->slots, chosen,
                    [this](const ReservationSlot& slot) {
                        wizard().selectSlot(slot);
                        wizard().nextStep();
                    },
                    area));
            }
        },
        FireImmediately);
    return view;
}

QWidget* ReservationWizardPage::buildCustomer(const ReservableRestoDetail& detail,
                                              const ReservationWizardState& state) {
    auto* view = new QWidget(body_->column()->parentWidget());
    view->setObjectName(u"stepCustomer"_s);
    QVBoxLayout* column = stepColumn(view);
    addStepTitle(column, view, u"Vos coordonnées"_s, u"Pour vous contacter en cas de besoin."_s);
    const bool emailRequired = holdRequiredFor(detail.config, state.partySize);
    column->addWidget(new ReservationCustomerForm(
        state.customerName, state.customerPhone, state.customerEmail, state.customerNote, emailRequired,
        ReservationCustomerFormActions{.onName = [this](const QString& t) { wizard().setCustomerName(t); },
                                       .onPhone = [this](const QString& t) { wizard().setCustomerPhone(t); },
                                       .onEmail = [this](const QString& t) { wizard().setCustomerEmail(t); },
                                       .onNote = [this](const QString& t) { wizard().setCustomerNote(t); }},
        view));
    if (emailRequired) {
        auto* hint = new WrapLabel(
            u"Une adresse e-mail est obligatoire pour enregistrer une empreinte bancaire : elle "
            "sert à vous envoyer un reçu en cas de débit."_s,
            view);
        hint->setWordWrap(true);
        textStyles(view).bodySmall.withColor(colors(view).textSecondary).applyTo(hint);
        column->addWidget(hint);
    }
    continueButton_ = primaryButton(u"Continuer"_s, {}, view);
    column->addWidget(continueButton_);
    column->addWidget(new ReservationSecondaryButton(
        u"Retour"_s, [this] { wizard().prevStep(); }, view));
    // The button's state follows the fields from here on.
    shownState_.reset();
    const bool ready = !state.customerName.trimmed().isEmpty() && !state.customerPhone.trimmed().isEmpty() &&
                       (!emailRequired || !state.customerEmail.trimmed().isEmpty());
    if (ready) {
        continueButton_->setOnPressed([this] { wizard().nextStep(); });
    }
    return view;
}

QWidget* ReservationWizardPage::buildRecap(const ReservableRestoDetail& detail,
                                           const ReservationWizardState& state) {
    auto* view = new QWidget(body_->column()->parentWidget());
    view->setObjectName(u"stepRecap"_s);
    QVBoxLayout* column = stepColumn(view);
    if (!state.selectedSlot) {
        column->addWidget(reservationEmptyBody(
            u"Sélectionnez d'abord un créneau."_s, u"Retour"_s, [this] { wizard().goToStep(1); }, view));
        return view;
    }
    const ReservationPublicConfig& config = detail.config;
    const ReservationRecapValues values = reservationRecapValues(config, state, submitting_);
    const QDateTime slotAt = state.selectedSlot->slotAt;
    addStepTitle(column, view, u"Confirmation"_s, u"Vérifiez les détails avant de confirmer."_s);
    column->addWidget(new ReservationSellerIdentity({.nom = detail.nom,
                                                     .raisonSociale = detail.raisonSociale,
                                                     .adresse = detail.adresse,
                                                     .codePostal = detail.codePostal,
                                                     .ville = detail.ville,
                                                     .telephone = detail.telephone},
                                                    view));
    // A card held against a late cancellation has its own deadline, which the hold card below
    // states: the recap says the same, not the restaurant's general rule, which a booking made
    // closer than its delay does not meet.
    const std::optional<QDateTime> freeUntil =
        values.holdRequired ? ReservationHoldConsentCard::resolveLateCancelDeadline(config, slotAt)
                            : std::nullopt;
    const std::optional<QString> cancellation =
        freeUntil
            ? std::optional<QString>(u"Annulation gratuite jusqu'au "_s + holdSlotLabel(*freeUntil) + u"."_s)
            : config.cancellationPolicyText;
    column->addWidget(new ReservationRecapCard(detail.nom, slotAt, state.partySize, config.depositEnabled,
                                               values.depositLabel, cancellation, view));
    if (values.holdRequired) {
        column->addWidget(new ReservationHoldConsentCard(
            detail.nom, slotAt, state.partySize, config, state.holdConsent, values.emailPresent,
            {.onConsent = [this](bool consent) { wizard().setHoldConsent(consent); },
             .onAddEmail = [this] { wizard().goToStep(2); }},
            view));
    } else {
        auto* mention = new WrapLabel(
            u"Réservation à date déterminée : pas de droit de rétractation (art. L221-28 "
            "12° du code de la consommation)."_s,
            view);
        mention->setWordWrap(true);
        textStyles(view).bodySmall.withColor(colors(view).textTertiary).applyTo(mention);
        column->addWidget(mention);
    }
    column->addWidget(new ReservationPrivacyNotice(
        scope_, reservationDataControllerName(detail.nom, detail.raisonSociale), values.holdRequired, view));
    if (values.paymentBlocked) {
        column->addWidget(reservationWarningBanner(
            u"Le paiement en ligne n'est pas disponible pour ce restaurant. Réessayez plus tard."_s, view));
    }
    confirmButton_ = primaryButton(values.confirmLabel, {}, view);
    confirmButton_->setObjectName(u"reservationConfirm"_s);
    column->addWidget(confirmButton_);
    column->addWidget(new ReservationConditionsNotice(scope_, restoId_, detail.nom, view));
    recapBack_ = new ReservationSecondaryButton(u"Retour"_s, {}, view);
    column->addWidget(recapBack_);
    return view;
}

void ReservationWizardPage::refreshRecapButtons() {
    if (!detail_ || shownStep_ != kRecapStep || !confirmButton_) {
        return;
    }
    const ReservationWizardState state = wizardState();
    const ReservationRecapValues values = reservationRecapValues(detail_->config, state, submitting_);
    const bool lateCancel = detail_->config.lateCancelChargeEnabled;
    const std::optional<double> hold = values.holdAmount;
    confirmButton_->setLoading(submitting_);
    confirmButton_->setOnPressed(
        values.confirmEnabled ? std::function<void()>([this, hold, lateCancel] { submit(hold, lateCancel); })
                              : std::function<void()>());
    if (recapBack_) {
        recapBack_->setAction(submitting_ ? std::function<void()>()
                                          : std::function<void()>([this] { wizard().prevStep(); }));
    }
}

void ReservationWizardPage::submit(std::optional<double> holdAmount, bool lateCancelCharge) {
    const AsyncValue<std::optional<ConditionsVersion>> conditions =
        scope_.read(activeConditionsProvider(restoId_));
    std::optional<QString> conditionsId;
    if (conditions.hasValue() && !conditions.hasError() && conditions.valueOrNull()->has_value()) {
        conditionsId = (*conditions.valueOrNull())->id;
    }
    const QString version = lateCancelCharge ? kHoldConsentVersionLateCancel : kHoldConsentVersion;
    const QPointer<QWidget> recap = stepView_;
    const QPointer<ReservationWizardPage> self(this);
    const Scope scope = scope_;
    const QString restoId = restoId_;
    launch(this, [self, recap, scope, restoId, conditionsId, holdAmount, version]() -> QCoro::Task<> {
        auto submitting = scope.notifier(reservationCreateControllerProvider)
                              .submit(conditionsId, holdAmount, version, restoId);
        const std::optional<ReservationCreatePublicResponse> created = co_await submitting;
        if (!self || !recap || self->stepView_ != recap) {
            co_return;
        }
        const std::shared_ptr<HostedPageReturnListener> listener =
            scope.read(hostedPageReturnListenerProvider);
        const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
        if (!created) {
            const ReservationCreateErrorFeedback feedback =
                reservationPublicCreateError(scope.read(reservationCreateControllerProvider).error());
            listener->stop();
            self->handleError(feedback);
            if (feedback.refreshConfig && self) {
                scope.invalidate(reservableRestoDetailProvider(restoId));
            }
            co_return;
        }
        if (needsStripeRedirect(created->checkoutUrl, created->requiresCardHold, created->requiresPayment)) {
            // The browser comes back to the application, which opens the page it names.
            followHostedPageReturn(scope, self);
            if (!openHostedPaymentPage(scope, *created->checkoutUrl)) {
                listener->stop();
                co_return;
            }
            if (router) {
                co_await router->router().go(kReservationPendingRoute);
            }
            co_return;
        }
        listener->stop();
        if (router) {
            const QString confirmation = RouteNames::reservationPublicConfirmationFor(created->reservationId);
            co_await router->router().go(
                created->alreadyBooked ? confirmation + u'?' + kAlreadyBookedParam + u"=1"_s : confirmation);
        }
    });
}

void ReservationWizardPage::handleError(const ReservationCreateErrorFeedback& feedback) {
    if (feedback.clearHoldConsent) {
        wizard().setHoldConsent(false);
    }
    if (feedback.backToStep) {
        wizard().goToStep(*feedback.backToStep);
    }
    Toast::error(this, u"Réservation impossible"_s, feedback.message);
}

}  // namespace tavik::reservation_public
