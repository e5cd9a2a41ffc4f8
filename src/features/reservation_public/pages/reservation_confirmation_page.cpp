#include "features/reservation_public/pages/reservation_confirmation_page.h"

#include "core/api/app_exception.h"
#include "core/hosted_return/hosted_page_return_listener.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/reservation_public/data/reservation_public_api.h"
#include "features/reservation_public/state/last_reservation_draft_notifier.h"
#include "features/reservation_public/state/reservation_create_controller.h"
#include "features/reservation_public/utils/reservation_status_view.h"
#include "features/reservation_public/widgets/hosted_page_return.h"
#include "features/reservation_public/widgets/late_cancel_confirm_card.h"
#include "features/reservation_public/widgets/reservation_notices.h"
#include "features/reservation_public/widgets/reservation_status_parts.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/hosted_page_opener.h"
#include "shared/widgets/centered_scroll_column.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::reservation_public {

using namespace Qt::StringLiterals;

namespace {

constexpr int kStatusPageWidth = 560;

WrapLabel* statusText(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent,
                      bool centred = true) {
    return reservationPlainText(text, style, name, parent, centred);
}

QColor statusToneColor(const AppColors& c, StatusVisualTone tone) {
    switch (tone) {
        case StatusVisualTone::warning:
            return c.warning;
        case StatusVisualTone::info:
            return c.textSecondary;
        case StatusVisualTone::primary:
            return c.primary;
        case StatusVisualTone::error:
            return c.error;
        case StatusVisualTone::muted:
            break;
    }
    return c.textTertiary;
}

ReservationStatusGlyph statusGlyph(StatusVisualIcon icon) {
    switch (icon) {
        case StatusVisualIcon::cancelled:
            return {KitIcon::minusCircle};
        case StatusVisualIcon::clock:
            return {KitIcon::clock};
        case StatusVisualIcon::hourglass:
            return {KitIcon::hourglass};
        case StatusVisualIcon::checkCircle:
            return {KitIcon::checkCircle};
        case StatusVisualIcon::personOff:
            return {KitIcon::person, true};
        case StatusVisualIcon::blocked:
            return {KitIcon::errorCircle};
        case StatusVisualIcon::creditCard:
            return {KitIcon::creditCard};
        case StatusVisualIcon::timerOff:
            return {KitIcon::clock, true};
        case StatusVisualIcon::question:
            break;
    }
    return {KitIcon::helpCircle};
}

void addStatusRow(QVBoxLayout* column, const QString& label, const QString& value, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* row = new QHBoxLayout;
    row->setSpacing(space::s12);
    auto* name =
        statusText(label, t.bodySmall.withColor(c.textSecondary), u"statusRowLabel"_s, parent, false);
    name->setFixedWidth(120);
    row->addWidget(name, 0, Qt::AlignTop);
    auto* shown =
        statusText(value, t.bodyMedium.withColor(c.textPrimary), u"statusRowValue"_s, parent, false);
    shown->setAlignment(Qt::AlignRight);
    row->addWidget(shown, 1);
    column->addLayout(row);
}

QPushButton* statusButton(const QString& text, const QString& name, ButtonKind kind, QWidget* parent,
                          std::optional<QColor> color = std::nullopt) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    TavikButtonStyle style = TavikButtonStyles::standard();
    style.fullWidth = true;
    style.minimumHeight = 44;
    if (color) {
        (kind == ButtonKind::filled ? style.background : style.foreground) = color;
        if (kind == ButtonKind::outlined) {
            style.border = color;
        }
    }
    style.applyTo(button, kind);
    return button;
}

}  // namespace

ReservationConfirmationPage::ReservationConfirmationPage(Scope scope, QString reservationId, QUrl address,
                                                         QWidget* parent)
    : QWidget(parent), scope_(scope), routeId_(std::move(reservationId)), address_(std::move(address)) {
    setObjectName(QStringLiteral("ReservationConfirmationPage"));
    paymentStatus_ = readReturnParam(address_, u"payment_status"_s);
    holdStatus_ = readReturnParam(address_, u"hold_status"_s);
    alreadyBooked_ = readReturnParam(address_, kAlreadyBookedParam) == u"1";
    const AppColors& c = colors(this);
    setStyleSheet(QStringLiteral("#reservationStatusCard { background: %1; border: 1px solid %2; "
                                 "border-radius: " TAVIK_SHEET_RADIUS(block) "; }")
                      .arg(sheetColor(c.surface), sheetColor(c.border)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new CenteredScrollColumn(kStatusPageWidth, this);
    scroll_ = scroll;
    scroll->setObjectName(QStringLiteral("reservationStatusScroll"));
    columnLayout_ = scroll->column();
    column_ = scroll->widget();
    // The body keeps its own height at the top of the page.
    columnLayout_->addStretch(1);
    layout->addWidget(scroll);
    scope_.listen(
        lastReservationDraftProvider, this, [this](const auto&) { chooseBody(); }, FireImmediately);
}

void ReservationConfirmationPage::setBody(QWidget* body, const QString& name) {
    if (body_) {
        body_->deleteLater();
        body_->hide();
    }
    body_ = body;
    shownBody_ = name;
    columnLayout_->insertWidget(0, body_);
    body_->show();
}

void ReservationConfirmationPage::chooseBody() {
    const std::optional<ReservationDraft> draft =
        scope_.read(lastReservationDraftProvider).valueOrNull().value_or(std::nullopt);
    const QString id = routeId_ == u"pending" ? (draft ? draft->reservationId : QString()) : routeId_;
    const QString token = draft ? draft->clientToken : QString();
    if (id.isEmpty() || token.isEmpty()) {
        if (key_ || shownBody_.isEmpty()) {
            key_.reset();
            statusSubscription_.close();
            setBody(buildNotFound(), u"notFound"_s);
        }
        return;
    }
    const ReservationPublicStatusKey key{.clientToken = token, .reservationId = id};
    if (key_ == key) {
        return;
    }
    key_ = key;
    shownStatus_.reset();
    statusSubscription_ = scope_.listen(
        reservationPublicStatusProvider(key),
        [this](const AsyncValue<ReservationPublicStatus>& value) { showStatus(value); }, FireImmediately);
}

void ReservationConfirmationPage::showStatus(const AsyncValue<ReservationPublicStatus>& value) {
    if (value.isLoading()) {
        // A refresh, a retry or a cancellation keeps what shows until the new answer.
        if (!value.isRefreshing()) {
            auto* box = new QWidget(column_);
            auto* grid = new QGridLayout(box);
            grid->setContentsMargins(0, space::s48, 0, space::s48);
            auto* spinner = new Spinner(32, 3, box);
            spinner->setObjectName(QStringLiteral("reservationStatusLoading"));
            spinner->setColor(colors(this).primary);
            grid->addWidget(spinner, 0, 0, Qt::AlignCenter);
            setBody(box, u"loading"_s);
        }
        return;
    }
    if (value.hasError()) {
        shownStatus_.reset();
        setBody(buildError(), u"error"_s);
        return;
    }
    if (shownStatus_ == value.value() && shownBody_ == u"status") {
        return;
    }
    shownStatus_ = value.value();
    setBody(buildStatusCard(*shownStatus_), u"status"_s);
}

QWidget* ReservationConfirmationPage::buildNotFound() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* box = new QWidget(column_);
    box->setObjectName(QStringLiteral("reservationStatusNotFound"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(space::s24, space::s48, space::s24, space::s24);
    column->setSpacing(space::s12);
    auto* icon = new QLabel(box);
    icon->setPixmap(kitIconPixmap(KitIcon::searchOff, 56, c.textTertiary));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    column->addWidget(statusText(u"Réservation introuvable"_s,
                                 t.titleMedium.withColor(c.textPrimary).weight(700), u"statusNotFoundTitle"_s,
                                 box));
    column->addWidget(statusText(u"Impossible de retrouver votre réservation sur cet appareil."_s,
                                 t.bodyMedium.withColor(c.textSecondary), u"statusNotFoundText"_s, box));
    auto* back = statusButton(u"Retour aux restaurants"_s, u"statusBackToRestos"_s, ButtonKind::filled, box,
                              c.primary);
    column->addWidget(back);
    connect(back, &QPushButton::clicked, this, [this] { launch(this, backToRestos()); });
    return box;
}

QWidget* ReservationConfirmationPage::buildError() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* box = new QWidget(column_);
    box->setObjectName(QStringLiteral("reservationStatusError"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(space::s24, space::s48, space::s24, space::s24);
    column->setSpacing(space::s12);
    auto* icon = new QLabel(box);
    icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 56, c.error));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    column->addWidget(statusText(u"Statut indisponible"_s, t.titleMedium.withColor(c.textPrimary).weight(700),
                                 u"statusErrorTitle"_s, box));
    column->addWidget(statusText(u"Impossible de charger le statut de votre réservation."_s,
                                 t.bodyMedium.withColor(c.textSecondary), u"statusErrorText"_s, box));
    auto* retry = statusButton(u"Réessayer"_s, u"statusRetry"_s, ButtonKind::filled, box, c.primary);
    column->addWidget(retry);
    auto* back = statusButton(u"Retour"_s, u"statusBack"_s, ButtonKind::text, box);
    column->addWidget(back);
    connect(retry, &QPushButton::clicked, this, [this] {
        if (key_) {
            scope_.invalidate(reservationPublicStatusProvider(*key_));
        }
    });
    connect(back, &QPushButton::clicked, this, [this] { launch(this, backToRestos()); });
    return box;
}

QWidget* ReservationConfirmationPage::buildStatusCard(const ReservationPublicStatus& status) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const StatusVisual visual = StatusVisual::from(status.status, paymentStatus_, holdStatus_);
    auto* box = new QWidget(column_);
    box->setObjectName(QStringLiteral("reservationStatusBody"));
    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(space::s16, space::s24, space::s16, space::s24);
    outer->setSpacing(space::s16);
    // Booking again a slot the guest already held made nothing new: the guest is told that this is
    // the booking made before, whose details follow.
    if (alreadyBooked_) {
        outer->addWidget(reservationStatusNotice(
            KitNotice::Kind::information, KitIcon::infoCircle, u"Réservation déjà enregistrée"_s,
            u"Vous aviez déjà réservé ce créneau : aucune nouvelle réservation n'a été faite. Voici celle "
            u"que vous aviez déjà."_s,
            u"statusAlreadyBooked"_s, box));
    }
    auto* card = new QFrame(box);
    card->setObjectName(QStringLiteral("reservationStatusCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(space::s20, space::s24, space::s20, space::s20);
    column->setSpacing(space::s12);
    const ReservationStatusGlyph glyph = statusGlyph(visual.icon);
    column->addWidget(
        new ReservationStatusBadge(glyph.icon, statusToneColor(c, visual.tone), card, glyph.crossedOut), 0,
        Qt::AlignHCenter);
    column->addWidget(
        statusText(visual.title, t.titleMedium.withColor(c.textPrimary).weight(700), u"statusTitle"_s, card));
    column->addWidget(
        statusText(visual.message, t.bodyMedium.withColor(c.textSecondary), u"statusMessage"_s, card));
    auto* divider = new QFrame(card);
    divider->setFrameShape(QFrame::HLine);
    divider->setObjectName(QStringLiteral("statusDivider"));
    column->addWidget(divider);
    addStatusRow(column, u"Référence"_s, status.reference, card);
    addStatusRow(column, u"Date et heure"_s, reservationDateTimeLabel(status.reservedAt), card);
    addStatusRow(column, u"Couverts"_s, statusCouverts(status.partySize), card);
    if (const std::optional<QString> deposit = statusDepositLabel(status.depositStatus)) {
        addStatusRow(column, u"Acompte"_s, *deposit, card);
    }
    if (const std::optional<QString> hold = statusHoldLabel(status.holdStatus, status.holdAmount)) {
        addStatusRow(column, u"Empreinte"_s, *hold, card);
    }
    if (status.cancellationReason && !status.cancellationReason->isEmpty()) {
        addStatusRow(column, u"Motif d'annulation"_s, *status.cancellationReason, card);
    }
    outer->addWidget(card);
    if (statusAwaitsWebhook(status.status, holdStatus_)) {
        auto* refresh = statusButton(u"Actualiser"_s, u"statusRefresh"_s, ButtonKind::filled, box, c.primary);
        outer->addWidget(refresh);
        connect(refresh, &QPushButton::clicked, this, [this] {
            if (key_) {
                scope_.invalidate(reservationPublicStatusProvider(*key_));
            }
        });
    }
    // A guest who left the card page without registering the card comes back to it from here.
    if (status.status == ReservationStatus::pendingCard &&
        status.holdStatus == ReservationCardHoldStatus::pendingSetup &&
        !statusAwaitsWebhook(status.status, holdStatus_)) {
        auto* registerCard = statusButton(u"Enregistrer ma carte"_s, u"statusRegisterCard"_s,
                                          ButtonKind::filled, box, c.primary);
        outer->addWidget(registerCard);
        connect(registerCard, &QPushButton::clicked, this, [this] { launch(this, this->registerCard()); });
    }
    if (statusCanCancel(status.status)) {
        auto* cancel =
            statusButton(u"Annuler ma réservation"_s, u"statusCancel"_s, ButtonKind::outlined, box, c.error);
        outer->addWidget(cancel);
        connect(cancel, &QPushButton::clicked, this, [this] { launch(this, cancelReservation()); });
    }
    auto* back = statusButton(u"Retour"_s, u"statusBack"_s, ButtonKind::text, box);
    outer->addWidget(back);
    connect(back, &QPushButton::clicked, this, [this] { launch(this, backToRestos()); });
    return box;
}

QCoro::Task<> ReservationConfirmationPage::registerCard() {
    if (!key_ || registering_) {
        co_return;
    }
    registering_ = true;
    QPointer<ReservationConfirmationPage> self(this);
    const Scope scope = scope_;
    const ReservationPublicStatusKey key = *key_;
    const std::shared_ptr<HostedPageReturnListener> listener = scope.read(hostedPageReturnListenerProvider);
    const QString returnUrl = listener->returnAddressFor(kReservationPendingRoute);
    std::optional<QString> address;
    try {
        auto asking = scope.read(reservationPublicApiProvider)
                          ->restartCardHold(key.clientToken, key.reservationId, returnUrl);
        address = co_await asking;
    } catch (...) {
        ErrorReporter::log(u"ReservationConfirmationPage::registerCard: echec"_s, log_names::kTavik,
                           std::current_exception());
    }
    if (!self) {
        co_return;
    }
    registering_ = false;
    if (!address || address->isEmpty()) {
        listener->stop();
        Toast::error(this, u"Enregistrement impossible"_s,
                     u"Une erreur est survenue. Réessayez plus tard."_s);
        co_return;
    }
    // The browser comes back to this booking's page, which shows what the card page said.
    followHostedPageReturn(scope, this);
    if (!openHostedPaymentPage(scope, *address)) {
        listener->stop();
    }
}

QCoro::Task<> ReservationConfirmationPage::cancelReservation() {
    if (!key_ || !shownStatus_ || cancelling_) {
        co_return;
    }
    QPointer<ReservationConfirmationPage> self(this);
    const Scope scope = scope_;
    const ReservationPublicStatusKey key = *key_;
    const bool hasLiveHold = statusHasLiveHold(shownStatus_->holdStatus);
    std::optional<LateCancelWindow> window;
    if (hasLiveHold) {
        try {
            const std::shared_ptr<ReservationPublicApi> api = scope.read(reservationPublicApiProvider);
            auto reading = api->getLateCancelWindow(key.clientToken, key.reservationId);
            window = co_await reading;
        } catch (...) {
            ErrorReporter::log(u"ReservationConfirmationPage._readLateCancelWindow: lecture impossible"_s,
                               log_names::kTavik, std::current_exception());
        }
    }
    if (!self) {
        co_return;
    }
    const bool late = window && window->inWindow && window->deadlineAt;
    bool confirmed = false;
    if (late) {
        auto asking = askLateCancel(this, *window->deadlineAt, window->amountTtc.value_or(0));
        confirmed = co_await asking;
    } else {
        auto asking = showConfirmDialog(
            this, ConfirmQuestion{
                      .title = u"Annuler la réservation ?"_s,
                      .message = hasLiveHold ? u"Cette action est définitive. Votre empreinte bancaire sera "
                                               u"libérée : aucun montant ne sera prélevé."_s
                                             : u"Cette action est définitive. Si un acompte a été réglé, son "
                                               u"remboursement éventuel sera traité par le restaurant."_s,
                      .confirmLabel = u"Annuler"_s,
                      .cancelLabel = u"Revenir"_s,
                      .isDestructive = true,
                      .cancelIsTextButton = true});
        confirmed = co_await asking;
    }
    if (!confirmed || !self) {
        co_return;
    }
    auto cancelling = cancelConfirmed(key, late);
    co_await cancelling;
}

QCoro::Task<> ReservationConfirmationPage::cancelConfirmed(ReservationPublicStatusKey key,
                                                           bool acknowledged) {
    QPointer<ReservationConfirmationPage> self(this);
    const Scope scope = scope_;
    cancelling_ = true;
    std::exception_ptr refusal;
    const char* failure = nullptr;
    try {
        const std::shared_ptr<ReservationPublicApi> api = scope.read(reservationPublicApiProvider);
        auto posting = api->cancelReservation(key.clientToken, acknowledged, key.reservationId);
        co_await posting;
    } catch (const AppException& e) {
        if (lateCancelAckRequestOf(std::current_exception())) {
            refusal = std::current_exception();
        } else {
            failure = e.statusCode() == 409 ? "Cette réservation ne peut plus être annulée."
                                            : "Une erreur est survenue. Réessayez plus tard.";
        }
    } catch (...) {
        ErrorReporter::log(u"ReservationConfirmationPage._cancelReservation: exception inattendue"_s,
                           log_names::kTavik, std::current_exception());
        failure = "Une erreur est survenue. Réessayez plus tard.";
    }
    if (!self) {
        co_return;
    }
    cancelling_ = false;
    if (refusal) {
        auto retrying = retryWithAcknowledgement(key, refusal);
        co_await retrying;
    } else if (failure) {
        Toast::error(this, u"Annulation impossible"_s, QString::fromUtf8(failure));
    } else {
        cancelled();
    }
}

QCoro::Task<> ReservationConfirmationPage::retryWithAcknowledgement(ReservationPublicStatusKey key,
                                                                    std::exception_ptr refusal) {
    QPointer<ReservationConfirmationPage> self(this);
    const Scope scope = scope_;
    const std::optional<LateCancelAckRequest> asked = lateCancelAckRequestOf(refusal);
    if (!asked || !asked->deadline) {
        Toast::error(this, u"Annulation impossible"_s,
                     u"Cette réservation ne peut plus être annulée sans frais. Contactez le restaurant."_s);
        co_return;
    }
    auto asking = askLateCancel(this, *asked->deadline, asked->amount);
    const bool confirmed = co_await asking;
    if (!confirmed || !self) {
        co_return;
    }
    cancelling_ = true;
    bool failed = false;
    try {
        const std::shared_ptr<ReservationPublicApi> api = scope.read(reservationPublicApiProvider);
        auto posting = api->cancelReservation(key.clientToken, true, key.reservationId);
        co_await posting;
    } catch (...) {
        // No third attempt.
        ErrorReporter::log(u"ReservationConfirmationPage._retryWithAcknowledgement: echec"_s,
                           log_names::kTavik, std::current_exception());
        failed = true;
    }
    if (!self) {
        co_return;
    }
    cancelling_ = false;
    if (failed) {
        Toast::error(this, u"Annulation impossible"_s, u"Une erreur est survenue. Réessayez plus tard."_s);
    } else {
        cancelled();
    }
}

void ReservationConfirmationPage::cancelled() {
    if (key_) {
        scope_.invalidate(reservationPublicStatusProvider(*key_));
    }
    Toast::success(this, u"Réservation annulée"_s, u"Votre réservation a bien été annulée."_s);
}

QCoro::Task<> ReservationConfirmationPage::backToRestos() {
    QPointer<ReservationConfirmationPage> self(this);
    const Scope scope = scope_;
    auto clearing = scope.notifier(lastReservationDraftProvider).clear();
    co_await clearing;
    if (!self) {
        co_return;
    }
    const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
    if (router) {
        auto going = router->router().go(RouteNames::reservationPublicRestos);
        co_await going;
    }
}

}  // namespace tavik::reservation_public
