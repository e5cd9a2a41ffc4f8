#include "features/reservation_public/pages/reservation_hold_link_page.h"

#include "core/api/app_exception.h"
#include "core/hosted_return/hosted_page_return_listener.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/reservation_public/data/reservation_public_api.h"
#include "features/reservation_public/state/reservation_public_providers.h"
#include "features/reservation_public/utils/hold_link_page_labels.h"
#include "features/reservation_public/utils/reservation_hold_policy.h"
#include "features/reservation_public/utils/reservation_status_view.h"
#include "features/reservation_public/widgets/hosted_page_return.h"
#include "features/reservation_public/widgets/late_cancel_confirm_card.h"
#include "features/reservation_public/widgets/reservation_notices.h"
#include "features/reservation_public/widgets/reservation_status_parts.h"
#include "platform/async/launch.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_notice.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/centered_scroll_column.h"
#include "shared/widgets/part_rebuild.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::reservation_public {

using namespace Qt::StringLiterals;

namespace {

constexpr int kHoldLinkPageWidth = 560;
const QString kCancelFailedTitle = u"Annulation impossible"_s;
const QString kCancelFailedGeneric = u"Une erreur est survenue. Réessayez plus tard."_s;

WrapLabel* holdLinkText(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent,
                        bool centred = false) {
    return reservationPlainText(text, style, name, parent, centred);
}

// The rules of the page's cards and notices, set once on the page.
QString holdLinkPageStyleSheet(const QWidget* context) {
    const AppColors& c = colors(context);
    return reservationNoticesStyleSheet(context) +
           QStringLiteral(
               "#holdLinkCard { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(
                   block) "; }")
               .arg(sheetColor(c.surface), sheetColor(c.border));
}

QFrame* holdLinkCard(QWidget* parent, QVBoxLayout*& column) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("holdLinkCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    column = new QVBoxLayout(card);
    column->setContentsMargins(space::s20, space::s24, space::s20, space::s20);
    column->setSpacing(space::s12);
    return card;
}

QWidget* holdLinkNotice(KitIcon icon, const QString& title, const QString& text, QWidget* parent) {
    return reservationStatusNotice(KitNotice::Kind::warning, icon, title, text, u"holdLinkNotice"_s, parent);
}

void addHoldLinkDetailRow(QVBoxLayout* column, const QString& label, const QString& value, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* row = new QHBoxLayout;
    row->setSpacing(space::s12);
    auto* name = holdLinkText(label, t.bodySmall.withColor(c.textSecondary), u"holdLinkRowLabel"_s, parent);
    name->setFixedWidth(120);
    row->addWidget(name, 0, Qt::AlignTop);
    auto* shown = holdLinkText(value, t.bodyMedium.withColor(c.textPrimary), u"holdLinkRowValue"_s, parent);
    shown->setAlignment(Qt::AlignRight);
    row->addWidget(shown, 1);
    column->addLayout(row);
}

QPushButton* holdLinkFilledButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    TavikButtonStyle style = TavikButtonStyles::sheetConfirm(parent);
    style.applyTo(button, ButtonKind::filled);
    return button;
}

ReservationStatusGlyph holdLinkTerminalIcon(HoldLinkScreen screen) {
    switch (screen) {
        case HoldLinkScreen::linkExpired:
        case HoldLinkScreen::reservationExpired:
            return {KitIcon::clock, true};
        case HoldLinkScreen::linkRevoked:
            return {KitIcon::linkOff};
        case HoldLinkScreen::reservationCancelled:
            return {KitIcon::minusCircle};
        case HoldLinkScreen::reservationRejected:
            return {KitIcon::errorCircle};
        case HoldLinkScreen::reservationNoShow:
            return {KitIcon::person, true};
        case HoldLinkScreen::notFound:
            return {KitIcon::helpCircle};
        default:
            break;
    }
    return {KitIcon::infoCircle};
}

HoldAmountBreakdown holdLinkBreakdown(const ReservationHoldLinkPublic& link) {
    return HoldAmountBreakdown{
        .amountTtc = link.amountTtc, .partySize = link.partySize, .unitAmount = link.unitAmount};
}

bool holdLinkHasText(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

QString screenBodyName(HoldLinkScreen screen) {
    switch (screen) {
        case HoldLinkScreen::consent:
            return u"consent"_s;
        case HoldLinkScreen::awaitingWebhook:
            return u"awaitingWebhook"_s;
        case HoldLinkScreen::confirmed:
        case HoldLinkScreen::pendingApproval:
            return u"confirmed"_s;
        default:
            break;
    }
    return u"terminal"_s;
}

}  // namespace

ReservationHoldLinkPage::ReservationHoldLinkPage(Scope scope, QString token, QString holdStatus, QUrl address,
                                                 QWidget* parent)
    : QWidget(parent), scope_(scope), address_(std::move(address)) {
    setObjectName(QStringLiteral("ReservationHoldLinkPage"));
    key_ = HoldLinkKey{.holdReturnStatus = holdLinkReturnStatus(holdStatus, address_),
                       .token = std::move(token)};
    setStyleSheet(holdLinkPageStyleSheet(this));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new CenteredScrollColumn(kHoldLinkPageWidth, this);
    scroll->setObjectName(QStringLiteral("reservationHoldLinkScroll"));
    columnLayout_ = scroll->column();
    column_ = scroll->widget();
    columnLayout_->addStretch(1);
    layout->addWidget(scroll);
    scope_.listen(
        reservationHoldLinkControllerProvider(key_), this,
        [this](const AsyncValue<ReservationHoldLinkViewState>& value) { showState(value); }, FireImmediately);
}

void ReservationHoldLinkPage::setBody(QWidget* body, const QString& name) {
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    body_ = body;
    shownBody_ = name;
    ++bodyBuilds_;
    columnLayout_->insertWidget(0, body_);
    body_->show();
}

void ReservationHoldLinkPage::showState(const AsyncValue<ReservationHoldLinkViewState>& value) {
    if (value.isLoading() && !value.hasValue()) {
        auto* box = new QWidget(column_);
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(0, space::s64, 0, space::s64);
        auto* spinner = new Spinner(32, 3, box);
        spinner->setObjectName(QStringLiteral("reservationHoldLinkLoading"));
        spinner->setColor(colors(this).primary);
        grid->addWidget(spinner, 0, 0, Qt::AlignCenter);
        shownState_.reset();
        setBody(box, u"loading"_s);
        return;
    }
    if (value.hasError() && !value.hasValue()) {
        shownState_.reset();
        if (holdLinkIsNotFound(value.error())) {
            setBody(buildTerminal(HoldLinkScreen::notFound, std::nullopt), u"notFound"_s);
        } else {
            setBody(buildLoadError(), u"loadError"_s);
        }
        return;
    }
    if (!value.hasValue()) {
        return;
    }
    const ReservationHoldLinkViewState& state = value.value();
    maybePrefillEmail(state.link.customerEmail);
    // The consent form keeps the guest's typing and focus while nothing it shows has changed.
    if (shownState_ && shownBody_ == u"consent" && state.screen() == HoldLinkScreen::consent &&
        shownState_->link == state.link && shownState_->submitting == state.submitting &&
        shownState_->showRetryNotice() == state.showRetryNotice()) {
        shownState_ = state;
        return;
    }
    shownState_ = state;
    setBody(buildBody(state), screenBodyName(state.screen()));
}

void ReservationHoldLinkPage::maybePrefillEmail(const std::optional<QString>& email) {
    if (prefillDone_) {
        return;
    }
    prefillDone_ = true;
    const QString trimmed = email.value_or(QString()).trimmed();
    if (trimmed.isEmpty()) {
        return;
    }
    // After the body of this answer is built.
    QTimer::singleShot(0, this, [this, trimmed] {
        email_ = trimmed;
        if (!holdLinkEmailValid(trimmed)) {
            emailTouched_ = true;
        }
        if (emailField_) {
            const QSignalBlocker quiet(emailField_);
            emailField_->setText(trimmed);
        }
        showEmailError();
        replaceConsentCard();
        updateConsentButton();
    });
}

QWidget* ReservationHoldLinkPage::buildBody(const ReservationHoldLinkViewState& state) {
    const HoldLinkScreen screen = state.screen();
    switch (screen) {
        case HoldLinkScreen::consent:
            return buildConsent(state);
        case HoldLinkScreen::awaitingWebhook:
            return buildAwaiting(state.pollingExhausted);
        case HoldLinkScreen::confirmed:
        case HoldLinkScreen::pendingApproval:
            return buildConfirmed(screen, state.link);
        default:
            break;
    }
    return buildTerminal(screen, state.link.resto);
}

QWidget* ReservationHoldLinkPage::buildConsent(const ReservationHoldLinkViewState& state) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const ReservationHoldLinkPublic& link = state.link;
    const std::optional<ReservationHoldLinkResto>& resto = link.resto;
    const QString nom = resto ? resto->nom : QString();
    auto* box = new QWidget(column_);
    box->setObjectName(QStringLiteral("reservationHoldLinkConsent"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(space::s20, space::s20, space::s20, space::s20);
    column->setSpacing(space::s16);
    column->addWidget(holdLinkText(u"Confirmez votre réservation"_s,
                                   t.titleLarge.withColor(c.textPrimary).weight(800), u"holdLinkTitle"_s,
                                   box));
    const QString lead =
        link.customerName.isEmpty()
            ? u"Enregistrez votre carte pour que le restaurant garde votre table."_s
            : link.customerName + u", enregistrez votre carte pour que le restaurant garde votre table."_s;
    column->addWidget(holdLinkText(lead, t.bodyMedium.withColor(c.textSecondary), u"holdLinkLead"_s, box));
    if (state.showRetryNotice()) {
        column->addWidget(
            holdLinkNotice(KitIcon::undo, u"Enregistrement interrompu"_s,
                           u"Votre carte n'a pas été enregistrée. Vous pouvez réessayer : votre "
                           u"table reste tenue jusqu'à l'échéance indiquée ci-dessous."_s,
                           box));
    }
    column->addWidget(new ReservationSellerIdentity(
        ReservationSellerTexts{.nom = nom,
                               .adresse = resto ? std::optional(resto->adresse) : std::nullopt,
                               .codePostal = resto ? std::optional(resto->codePostal) : std::nullopt,
                               .ville = resto ? std::optional(resto->ville) : std::nullopt,
                               .telephone = resto ? std::optional(resto->telephone) : std::nullopt},
        box));
    const QDateTime reservedAt = link.reservedAt.value_or(QDateTime());
    column->addWidget(
        new ReservationRecapCard(nom, reservedAt, link.partySize, false, std::nullopt, std::nullopt, box));
    if (link.expiresAt) {
        column->addWidget(holdLinkNotice(
            KitIcon::clock, holdLinkDeadlineSentence(*link.expiresAt),
            u"Passé cette heure, la table est remise à la vente et la réservation expire."_s, box));
    }

    // The e-mail field.
    auto* emailLabel = holdLinkText(u"Adresse e-mail"_s, t.bodyMedium.withColor(c.textPrimary).weight(600),
                                    u"holdLinkEmailLabel"_s, box);
    column->addWidget(emailLabel);
    auto* fieldKit = new KitTextField(
        {.objectName = kEmailName, .look = KitTextField::Look::standard, .bareEdit = true}, box);
    auto* field = fieldKit->lineEdit();
    field->setAccessibleName(u"Adresse e-mail"_s);
    field->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    field->setText(email_);
    field->setEnabled(!state.submitting);
    field->setMinimumHeight(44);
    emailLabel->setBuddy(field);
    column->addWidget(fieldKit);
    emailField_ = field;
    auto* error = holdLinkText(QString(), t.bodySmall.withColor(c.error), u"holdLinkEmailError"_s, box);
    column->addWidget(error);
    emailError_ = error;
    column->addWidget(holdLinkText(u"Elle sert uniquement à vous envoyer un reçu."_s,
                                   t.bodySmall.withColor(c.textSecondary), u"holdLinkEmailHint"_s, box));
    connect(field, &QLineEdit::textEdited, this, [this] { emailEdited(); });
    connect(field, &QLineEdit::returnPressed, this, [this] {
        if (consentButton_ && consentButton_->isEnabled()) {
            launch(this, submit());
        }
    });
    showEmailError();

    const QDateTime now = scope_.read(clockProvider)->now();
    if (holdLinkLateCancelDeadlinePassed(link, now)) {
        column->addWidget(holdLinkNotice(
            KitIcon::calendar, u"Limite d'annulation dépassée"_s,
            u"La limite d'annulation gratuite est déjà passée : toute annulation entraînera le prélèvement."_s,
            box));
    }
    consentCard_ = newConsentCard(link, box);
    column->addWidget(consentCard_);
    column->addWidget(new ReservationPrivacyNotice(scope_, reservationDataControllerName(nom), true, box));
    auto* cta = holdLinkFilledButton(u"Enregistrer ma carte et confirmer"_s, kConsentButtonName, box);
    if (consentBusy()) {
        cta->setText(QString());
        auto* spinner = new Spinner(18, 2, cta);
        spinner->setColor(c.onPrimary);
        auto* centre = new QGridLayout(cta);
        centre->addWidget(spinner, 0, 0, Qt::AlignCenter);
    }
    column->addWidget(cta);
    consentButton_ = cta;
    connect(cta, &QPushButton::clicked, this, [this] { launch(this, submit()); });
    auto* conditions = new ReservationConditionsNotice(scope_, resto ? resto->id : QString(), nom, box);
    column->addWidget(conditions);
    if (holdLinkHasText(link.clientToken)) {
        addCancelLink(column, box, u"Annuler ma réservation"_s, !state.submitting && !cancelling_);
    }
    updateConsentButton();
    return box;
}

ReservationHoldConsentCard* ReservationHoldLinkPage::newConsentCard(const ReservationHoldLinkPublic& link,
                                                                    QWidget* parent) {
    const std::optional<QDateTime> deadline =
        link.lateCancelChargeEnabled ? link.lateCancelDeadlineAt : std::optional<QDateTime>();
    const QPointer<ReservationHoldLinkPage> self(this);
    ReservationHoldConsentCard::Actions actions{.onConsent =
                                                    [self](bool ticked) {
                                                        if (!self) {
                                                            return;
                                                        }
                                                        self->consent_ = ticked;
                                                        // The card is rebuilt once its own signal is over.
                                                        QTimer::singleShot(0, self, [self] {
                                                            if (self) {
                                                                self->replaceConsentCard();
                                                                self->updateConsentButton();
                                                            }
                                                        });
                                                    },
                                                .onAddEmail =
                                                    [self] {
                                                        if (!self) {
                                                            return;
                                                        }
                                                        self->emailTouched_ = true;
                                                        self->showEmailError();
                                                        if (self->emailField_) {
                                                            self->emailField_->setFocus(Qt::OtherFocusReason);
                                                        }
                                                    }};
    return ReservationHoldConsentCard::fromAmount(
        link.resto ? link.resto->nom : QString(), link.reservedAt.value_or(QDateTime()),
        holdLinkBreakdown(link), deadline, consent_, holdLinkEmailValid(email_), actions, parent);
}

void ReservationHoldLinkPage::replaceConsentCard() {
    if (!consentCard_ || !shownState_) {
        return;
    }
    ReservationHoldConsentCard* next = newConsentCard(shownState_->link, consentCard_->parentWidget());
    // The focus on the card (the box just ticked by Space) stays on the same control of the new
    // one: hidden with the focus, the old card would hand it on to the e-mail field as a Tab does,
    // its text selected for the next key to replace.
    PartRebuild::replace(consentCard_, next);
    consentCard_ = next;
}

void ReservationHoldLinkPage::emailEdited() {
    const bool wasValid = holdLinkEmailValid(email_);
    email_ = emailField_ ? emailField_->text() : QString();
    emailTouched_ = true;
    showEmailError();
    if (wasValid != holdLinkEmailValid(email_)) {
        replaceConsentCard();
    }
    updateConsentButton();
}

void ReservationHoldLinkPage::showEmailError() {
    if (!emailError_) {
        return;
    }
    const std::optional<QString> error = holdLinkEmailError(email_, emailTouched_);
    emailError_->setText(error.value_or(QString()));
    emailError_->setVisible(error.has_value());
}

bool ReservationHoldLinkPage::consentBusy() const {
    return (shownState_ && shownState_->submitting) || awaitingHostedPage_;
}

void ReservationHoldLinkPage::updateConsentButton() {
    if (consentButton_) {
        consentButton_->setEnabled(holdLinkCanSubmit(consent_, email_, consentBusy()));
    }
}

// The hosted card page is open in the browser: one session at a time, so the button stays busy
// until the page comes back (this route opens again) or the application stops waiting for it.
void ReservationHoldLinkPage::awaitHostedPage() {
    const std::shared_ptr<HostedPageReturnListener> listener = scope_.read(hostedPageReturnListenerProvider);
    if (!listener || !listener->isListening()) {
        return;
    }
    awaitingHostedPage_ = true;
    const std::weak_ptr<HostedPageReturnListener> watched = listener;
    if (!hostedPageWatch_) {
        hostedPageWatch_ =
            scope_.read(clockProvider)
                ->createTimer(this, TimerMode::Repeating, std::chrono::seconds(1), [this, watched] {
                    const std::shared_ptr<HostedPageReturnListener> still = watched.lock();
                    if (still && still->isListening()) {
                        return;
                    }
                    hostedPageWatch_->stop();
                    awaitingHostedPage_ = false;
                    showStateAgain();
                });
    }
    hostedPageWatch_->start();
    showStateAgain();
}

QWidget* ReservationHoldLinkPage::buildAwaiting(bool exhausted) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* box = new QWidget(column_);
    box->setObjectName(QStringLiteral("reservationHoldLinkAwaiting"));
    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(space::s20, space::s24, space::s20, space::s20);
    outer->setSpacing(space::s16);
    QVBoxLayout* column = nullptr;
    QFrame* card = holdLinkCard(box, column);
    auto* spinner = new Spinner(36, 3, card);
    spinner->setColor(c.warning);
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    column->addWidget(holdLinkText(u"Confirmation en cours…"_s,
                                   t.titleMedium.withColor(c.textPrimary).weight(700),
                                   u"holdLinkAwaitingTitle"_s, card, true));
    column->addWidget(
        holdLinkText(u"Votre carte a bien été transmise. La confirmation arrive dans quelques "
                     u"instants. Aucun montant n'est débité."_s,
                     t.bodyMedium.withColor(c.textSecondary), u"holdLinkAwaitingText"_s, card, true));
    if (exhausted) {
        column->addWidget(holdLinkText(u"Cela prend plus de temps que prévu."_s,
                                       t.bodySmall.withColor(c.textSecondary), u"holdLinkAwaitingLate"_s,
                                       card, true));
    }
    outer->addWidget(card);
    auto* refresh = holdLinkFilledButton(u"Actualiser"_s, kRefreshName, box);
    outer->addWidget(refresh);
    connect(refresh, &QPushButton::clicked, this,
            [this] { launch(this, scope_.notifier(reservationHoldLinkControllerProvider(key_)).refresh()); });
    return box;
}

QWidget* ReservationHoldLinkPage::buildConfirmed(HoldLinkScreen screen,
                                                 const ReservationHoldLinkPublic& link) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const bool registered = link.holdStatus == ReservationCardHoldStatus::active;
    auto* box = new QWidget(column_);
    box->setObjectName(QStringLiteral("reservationHoldLinkConfirmed"));
    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(space::s20, space::s24, space::s20, space::s20);
    outer->setSpacing(space::s16);
    QVBoxLayout* column = nullptr;
    QFrame* card = holdLinkCard(box, column);
    const bool confirmed = screen == HoldLinkScreen::confirmed;
    const QColor tone = confirmed ? c.success : c.warning;
    column->addWidget(
        new ReservationStatusBadge(confirmed ? KitIcon::checkCircle : KitIcon::hourglass, tone, card), 0,
        Qt::AlignHCenter);
    const HoldLinkScreenCopy copy = holdLinkScreenCopy(screen, registered).value_or(HoldLinkScreenCopy{});
    column->addWidget(holdLinkText(copy.title, t.titleMedium.withColor(c.textPrimary).weight(700),
                                   u"holdLinkScreenTitle"_s, card, true));
    column->addWidget(holdLinkText(copy.description, t.bodyMedium.withColor(c.textSecondary),
                                   u"holdLinkScreenText"_s, card, true));
    auto* divider = new QFrame(card);
    divider->setFrameShape(QFrame::HLine);
    divider->setObjectName(QStringLiteral("holdLinkDivider"));
    column->addWidget(divider);
    if (!link.reference.isEmpty()) {
        addHoldLinkDetailRow(column, u"Référence"_s, link.reference, card);
    }
    if (link.reservedAt) {
        addHoldLinkDetailRow(column, u"Date et heure"_s, holdSlotLabel(*link.reservedAt), card);
    }
    addHoldLinkDetailRow(column, u"Couverts"_s, statusCouverts(link.partySize), card);
    if (holdLinkHasText(link.cardLast4)) {
        addHoldLinkDetailRow(column, u"Carte enregistrée"_s,
                             holdLinkCardLabel(link.cardBrand, *link.cardLast4), card);
    }
    outer->addWidget(card);
    if (registered) {
        const HoldChargeSentenceParts parts =
            link.lateCancelChargeEnabled && link.lateCancelDeadlineAt
                ? holdChargeSentencePartsLateCancelFrom(holdLinkBreakdown(link),
                                                        holdSlotLabel(*link.lateCancelDeadlineAt))
                : holdChargeSentencePartsFrom(holdLinkBreakdown(link));
        outer->addWidget(holdLinkText(parts.before + parts.amount + parts.after,
                                      t.bodySmall.withColor(c.textSecondary), u"holdLinkChargeSentence"_s,
                                      box));
    }
    const bool late = holdLinkLateCancelInWindow(link, scope_.read(clockProvider)->now());
    if (late) {
        outer->addWidget(holdLinkNotice(
            KitIcon::calendar, u"Limite d'annulation dépassée"_s,
            u"La limite d'annulation gratuite est déjà passée : toute annulation entraînera le prélèvement."_s,
            box));
    }
    if (holdLinkHasText(link.clientToken)) {
        addCancelLink(outer, box,
                      late ? u"Annuler ma réservation"_s : u"Annuler ma réservation (sans frais)"_s,
                      !cancelling_);
    }
    return box;
}

QWidget* ReservationHoldLinkPage::buildTerminal(HoldLinkScreen screen,
                                                const std::optional<ReservationHoldLinkResto>& resto) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* box = new QWidget(column_);
    box->setObjectName(QStringLiteral("reservationHoldLinkTerminal"));
    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(space::s20, space::s24, space::s20, space::s20);
    outer->setSpacing(space::s16);
    QVBoxLayout* column = nullptr;
    QFrame* card = holdLinkCard(box, column);
    const ReservationStatusGlyph glyph = holdLinkTerminalIcon(screen);
    column->addWidget(new ReservationStatusBadge(glyph.icon, c.textTertiary, card, glyph.crossedOut), 0,
                      Qt::AlignHCenter);
    const HoldLinkScreenCopy copy = holdLinkScreenCopy(screen, true).value_or(HoldLinkScreenCopy{});
    column->addWidget(holdLinkText(copy.title, t.titleMedium.withColor(c.textPrimary).weight(700),
                                   u"holdLinkScreenTitle"_s, card, true));
    column->addWidget(holdLinkText(copy.description, t.bodyMedium.withColor(c.textSecondary),
                                   u"holdLinkScreenText"_s, card, true));
    outer->addWidget(card);
    if (holdLinkShowsRestoContact(screen) && resto) {
        const QString place =
            QStringList{resto->codePostal, resto->ville}.filter(QRegularExpression(u"\\S"_s)).join(u' ');
        QStringList lines;
        for (const QString& line : {resto->adresse, place}) {
            if (!line.isEmpty()) {
                lines << line;
            }
        }
        const QString address = lines.join(u'\n');
        if (!resto->nom.isEmpty() || !address.isEmpty() || !resto->telephone.isEmpty()) {
            QVBoxLayout* contact = nullptr;
            QFrame* contactCard = holdLinkCard(box, contact);
            contactCard->setProperty("restoContact", true);
            if (!resto->nom.isEmpty()) {
                contact->addWidget(holdLinkText(resto->nom, t.titleSmall.withColor(c.textPrimary).weight(700),
                                                u"holdLinkContactName"_s, contactCard));
            }
            const auto addLine = [&](KitIcon icon, const QString& text, const QString& name) {
                auto* row = new QHBoxLayout;
                row->setSpacing(space::s10);
                auto* picture = new QLabel(contactCard);
                picture->setPixmap(kitIconPixmap(icon, 18, c.textSecondary));
                row->addWidget(picture, 0, Qt::AlignTop);
                row->addWidget(holdLinkText(text, t.bodyMedium.withColor(c.textSecondary), name, contactCard),
                               1);
                contact->addLayout(row);
            };
            if (!address.isEmpty()) {
                addLine(KitIcon::locationSearch, address, u"holdLinkContactAddress"_s);
            }
            if (!resto->telephone.isEmpty()) {
                addLine(KitIcon::speechBubble, resto->telephone, u"holdLinkContactPhone"_s);
            }
            outer->addWidget(contactCard);
        }
    }
    return box;
}

QWidget* ReservationHoldLinkPage::buildLoadError() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* box = new QWidget(column_);
    box->setObjectName(QStringLiteral("reservationHoldLinkLoadError"));
    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(space::s20, space::s24, space::s20, space::s20);
    outer->setSpacing(space::s16);
    QVBoxLayout* column = nullptr;
    QFrame* card = holdLinkCard(box, column);
    column->addWidget(new ReservationStatusBadge(KitIcon::cloudOff, c.textTertiary, card), 0,
                      Qt::AlignHCenter);
    column->addWidget(holdLinkText(u"Réservation indisponible"_s,
                                   t.titleMedium.withColor(c.textPrimary).weight(700),
                                   u"holdLinkScreenTitle"_s, card, true));
    column->addWidget(
        holdLinkText(u"Impossible d'afficher votre réservation pour le moment. Vérifiez votre "
                     u"connexion, puis réessayez."_s,
                     t.bodyMedium.withColor(c.textSecondary), u"holdLinkScreenText"_s, card, true));
    outer->addWidget(card);
    auto* retry = holdLinkFilledButton(u"Réessayer"_s, u"holdLinkRetry"_s, box);
    outer->addWidget(retry);
    connect(retry, &QPushButton::clicked, this,
            [this] { scope_.invalidate(reservationHoldLinkControllerProvider(key_)); });
    return box;
}

void ReservationHoldLinkPage::addCancelLink(QVBoxLayout* column, QWidget* parent, const QString& label,
                                            bool enabled) {
    auto* link = new QPushButton(label, parent);
    link->setObjectName(QStringLiteral("holdLinkCancel"));
    TavikButtonStyle style = TavikButtonStyles::standard();
    style.fullWidth = true;
    style.minimumHeight = 44;
    style.foreground = colors(parent).textSecondary;
    style.applyTo(link, ButtonKind::text);
    link->setEnabled(enabled);
    column->addWidget(link);
    connect(link, &QPushButton::clicked, this, [this] { launch(this, cancelReservation()); });
}

void ReservationHoldLinkPage::setCancelling(bool cancelling) {
    cancelling_ = cancelling;
    for (QPushButton* link : findChildren<QPushButton*>(QStringLiteral("holdLinkCancel"))) {
        link->setEnabled(!cancelling && !(shownState_ && shownState_->submitting));
    }
}

QCoro::Task<> ReservationHoldLinkPage::submit() {
    QPointer<ReservationHoldLinkPage> self(this);
    const Scope scope = scope_;
    const HoldLinkKey key = key_;
    if (!holdLinkCanSubmit(consent_, email_, consentBusy())) {
        co_return;
    }
    // The hosted card page comes back through the application's loopback address.
    followHostedPageReturn(scope, this);
    auto submitting = scope.notifier(reservationHoldLinkControllerProvider(key)).submitConsent(email_);
    const std::optional<HoldLinkErrorMessage> message = co_await submitting;
    if (!self) {
        co_return;
    }
    if (!message) {
        self->awaitHostedPage();
        co_return;
    }
    scope.read(hostedPageReturnListenerProvider)->stop();
    if (message->clearConsent) {
        consent_ = false;
        replaceConsentCard();
        updateConsentButton();
    }
    Toast::error(this, message->title, message->description);
}

QCoro::Task<> ReservationHoldLinkPage::cancelReservation() {
    if (!shownState_ || !holdLinkHasText(shownState_->link.clientToken) || cancelling_) {
        co_return;
    }
    QPointer<ReservationHoldLinkPage> self(this);
    const ReservationHoldLinkPublic link = shownState_->link;
    const bool late = holdLinkLateCancelInWindow(link, scope_.read(clockProvider)->now());
    bool confirmed = false;
    if (late && link.lateCancelDeadlineAt) {
        auto asking = askLateCancel(this, *link.lateCancelDeadlineAt, link.amountTtc);
        confirmed = co_await asking;
    } else {
        auto asking =
            showConfirmDialog(this, ConfirmQuestion{.title = u"Annuler la réservation ?"_s,
                                                    .message = u"Cette action est définitive. Aucun "
                                                               u"montant ne sera prélevé."_s,
                                                    .confirmLabel = u"Annuler la réservation"_s,
                                                    .cancelLabel = u"Revenir"_s,
                                                    .isDestructive = true});
        confirmed = co_await asking;
    }
    if (!confirmed || !self) {
        co_return;
    }
    setCancelling(true);
    std::exception_ptr refusal;
    try {
        auto posting = postCancel(link, late);
        co_await posting;
    } catch (const AppException& e) {
        if (self) {
            if (e.code() == u"RESERVATION_LATE_CANCEL_ACK_REQUIRED") {
                refusal = std::current_exception();
            } else {
                Toast::error(this, kCancelFailedTitle,
                             holdLinkErrorMessage(std::current_exception()).description);
            }
        }
    } catch (...) {
        reportUnexpectedCancelFailure(self,
                                      u"ReservationHoldLinkPage._cancelReservation: exception inattendue"_s);
    }
    if (!self) {
        co_return;
    }
    setCancelling(false);
    if (refusal) {
        auto retrying = retryWithAcknowledgement(link, refusal);
        co_await retrying;
    } else {
        showStateAgain();
    }
}

void ReservationHoldLinkPage::reportUnexpectedCancelFailure(const QPointer<ReservationHoldLinkPage>& self,
                                                            const QString& where) {
    ErrorReporter::log(where, log_names::kTavik, std::current_exception());
    if (self) {
        Toast::error(self, kCancelFailedTitle, kCancelFailedGeneric);
    }
}

void ReservationHoldLinkPage::showStateAgain() {
    if (shownState_) {
        setBody(buildBody(*shownState_), screenBodyName(shownState_->screen()));
    }
}

QCoro::Task<> ReservationHoldLinkPage::retryWithAcknowledgement(ReservationHoldLinkPublic link,
                                                                std::exception_ptr refusal) {
    QPointer<ReservationHoldLinkPage> self(this);
    const double amount = holdLinkExtraAmount(refusal).value_or(link.amountTtc);
    std::optional<QDateTime> deadline = holdLinkExtraDeadline(refusal);
    if (!deadline) {
        deadline = link.lateCancelDeadlineAt;
    }
    if (!deadline) {
        Toast::error(this, kCancelFailedTitle, holdLinkErrorMessage(refusal).description);
        co_return;
    }
    auto asking = askLateCancel(this, *deadline, amount);
    const bool confirmed = co_await asking;
    if (!confirmed || !self) {
        co_return;
    }
    setCancelling(true);
    try {
        // No third attempt: a refusal now is shown as it is.
        auto posting = postCancel(link, true);
        co_await posting;
    } catch (const AppException&) {
        if (self) {
            Toast::error(this, kCancelFailedTitle,
                         holdLinkErrorMessage(std::current_exception()).description);
        }
    } catch (...) {
        reportUnexpectedCancelFailure(
            self, u"ReservationHoldLinkPage._retryWithAcknowledgement: exception inattendue"_s);
    }
    if (!self) {
        co_return;
    }
    setCancelling(false);
    showStateAgain();
}

QCoro::Task<> ReservationHoldLinkPage::postCancel(ReservationHoldLinkPublic link, bool acknowledged) {
    QPointer<ReservationHoldLinkPage> self(this);
    const Scope scope = scope_;
    const HoldLinkKey key = key_;
    const std::shared_ptr<ReservationPublicApi> api = scope.read(reservationPublicApiProvider);
    auto posting =
        api->cancelReservation(link.clientToken.value_or(QString()), acknowledged, link.reservationId);
    co_await posting;
    if (!self) {
        co_return;
    }
    // The page moves to the end screen the server now reports.
    auto reloading = scope.notifier(reservationHoldLinkControllerProvider(key)).refresh();
    co_await reloading;
    if (!self) {
        co_return;
    }
    Toast::success(this, u"Réservation annulée"_s, u"Votre réservation a bien été annulée."_s);
}

}  // namespace tavik::reservation_public
