/*
 * Builds the card-hold link and deposit sections of the reservation detail sheet and runs the
 * actions behind their buttons. The link section mixes rows fixed at build time with a countdown
 * widget that calls a builder again each second, so the remaining time and the resend button
 * follow the clock. A click launches a coroutine that calls the reservation actions notifier,
 * waits, checks that the sheet still exists and reports with a toast. None of the coroutines
 * touches the section itself: fresh data reaches the display when the sheet rebuilds.
 */
#include "features/staff/reservations/widgets/reservation_hold_link_section.h"

#include "core/permissions/permission_code.h"
#include "core/utils/money.h"
#include "core/utils/reservation_rules.h"
#include "features/staff/reservations/state/reservation_actions_notifier.h"
#include "features/staff/reservations/state/reservation_hold_link_surfaces_policy.h"
#include "features/staff/reservations/state/reservation_hold_policy.h"
#include "features/staff/reservations/widgets/reservation_buttons.h"
#include "features/staff/reservations/widgets/reservation_detail_parts.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_pill.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/gated_page.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace tavik::reservations {

using namespace std::chrono_literals;

namespace {

// Compared with the link's sendIndex: at 2 the resend button is still offered, at 3 a notice takes
// its place. That notice has the number written into its text, so the two must change together.
constexpr int kHoldLinkSendLimit = 3;

struct HoldLinkStatusLook {
    QString label;
    QColor color;
};

// The status arrives as text and is matched exactly, capitals included. A value not listed gets a
// dash in the secondary colour, so a new status does not break the section.
HoldLinkStatusLook holdLinkStatusLook(const QString& status, const AppColors& c) {
    if (status == QStringLiteral("PENDING")) {
        return {QStringLiteral("En attente"), c.warning};
    }
    if (status == QStringLiteral("CONSUMED")) {
        return {QStringLiteral("Utilisé"), c.success};
    }
    if (status == QStringLiteral("EXPIRED")) {
        return {QStringLiteral("Expiré"), c.textSecondary};
    }
    if (status == QStringLiteral("REVOKED")) {
        return {QStringLiteral("Révoqué"), c.textSecondary};
    }
    return {QStringLiteral("—"), c.textSecondary};
}

// This is the delivery state of the message, separate from the state of the link: a link can be
// PENDING while its SMS is FAILED.
QString holdLinkSmsText(const QString& smsStatus) {
    if (smsStatus == QStringLiteral("PENDING")) {
        return QStringLiteral("Envoi en cours");
    }
    if (smsStatus == QStringLiteral("SENT")) {
        return QStringLiteral("SMS envoyé");
    }
    if (smsStatus == QStringLiteral("FAILED")) {
        return QStringLiteral("SMS non envoyé");
    }
    return QStringLiteral("—");
}

QString depositStatusText(ReservationDepositStatus status) {
    // Without a default case, compilers that check enum switches can warn when a status is added.
    // Unknown leaves the switch and shares the dash below.
    switch (status) {
        case ReservationDepositStatus::pending:
            return QStringLiteral("En attente");
        case ReservationDepositStatus::paid:
            return QStringLiteral("Payé");
        case ReservationDepositStatus::failed:
            return QStringLiteral("Échec");
        case ReservationDepositStatus::expired:
            return QStringLiteral("Expiré");
        case ReservationDepositStatus::toRefund:
            return QStringLiteral("À rembourser");
        case ReservationDepositStatus::refunded:
            return QStringLiteral("Remboursé");
        case ReservationDepositStatus::unknown:
            break;
    }
    return QStringLiteral("—");
}

// Asked only: the link carries the guest's card-page token.
void copyHoldLinkToClipboard(const Scope& scope, const QString& url) {
    scope.read(osServicesProvider)->setClipboardText(url);
    // Shown through the scope and not through a widget, because the copy action of a toast holds
    // no widget and can be pressed once the sheet has closed.
    Toast::show(scope, ToastConfig::neutral(QStringLiteral("Lien copié")));
}

QWidget* holdLinkCountdownRow(const QString& label, bool expired, QWidget* parent) {
    const AppColors& c = colors(parent);
    // One tone colours both the icon and the text, so the row changes as a whole when the link
    // expires.
    const QColor tone = expired ? c.error : c.warning;
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("hold-link-countdown"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(space::s8);
    auto* icon = new QLabel(row);
    icon->setPixmap(kitIconPixmap(KitIcon::clock, 16, tone));
    layout->addWidget(icon);
    auto* text = new QLabel(label, row);
    textStyles(parent).bodyMedium.weight(600).withColor(tone).applyTo(text);
    layout->addWidget(text, 1);
    return row;
}

// The controls of a link still open to action, for the time `now`.
QWidget* holdLinkActions(const ReservationDetailContext& context, const Reservation& reservation,
                         const ReservationHoldLink& link, const QDateTime& now) {
    auto* box = new QWidget();
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    // Read afresh and not taken from context.submitting. The countdown calls this function again
    // each second with the context captured when the section was built, whose flag may be out of
    // date by then.
    const bool submitting = context.scope.read(reservationActionsProvider).isSubmitting;
    const Scope scope = context.scope;
    if (link.sendIndex < kHoldLinkSendLimit) {
        auto* resend = reservationButton(
            holdLinkResendLabel(link, now),
            {.kind = ButtonKind::filled, .icon = KitIcon::refresh, .fullWidth = true}, nullptr);
        resend->setObjectName(QStringLiteral("hold-link-resend"));
        // Two conditions meet here: no submission under way, and canResendHoldLink for the time
        // given. As the controls are rebuilt on every tick, the second one is checked again each
        // second while the countdown runs.
        setReservationBusySensitive(resend, submitting, canResendHoldLink(link, now));
        // The sheet is the receiver, so the connection ends with it. The lambda keeps its own
        // copies of the context and the id, because the references passed to this function need
        // not last until the click.
        QObject::connect(resend, &QPushButton::clicked, context.sheet, [context, id = reservation.id] {
            launch(context.sheet, resendReservationHoldLink(context, id));
        });
        column->addWidget(
            new PermissionGuard(scope, PermissionCode::reservationManage, resend, nullptr, box));
    } else {
        column->addWidget(
            reservationNotice(QStringLiteral("3 envois atteints — chaque SMS a un coût. Confirmez sans "
                                             "empreinte, ou rappelez le client."),
                              KitIcon::minusCircle, KitNotice::Kind::information, box));
    }
    // The address is optional, and without it there is nothing to copy, so the button is left out.
    // The lambda holds its own copy of the text.
    if (link.url) {
        auto* copy =
            reservationButton(QStringLiteral("Copier le lien"),
                              {.kind = ButtonKind::outlined, .icon = KitIcon::link, .fullWidth = true}, box);
        copy->setObjectName(QStringLiteral("hold-link-copy"));
        QObject::connect(copy, &QPushButton::clicked, context.sheet,
                         [scope, url = *link.url] { copyHoldLinkToClipboard(scope, url); });
        column->addWidget(copy);
    }
    auto* waive = reservationButton(
        QStringLiteral("Confirmer sans empreinte"),
        {.kind = ButtonKind::outlined, .icon = KitIcon::checkCircle, .fullWidth = true}, nullptr);
    waive->setObjectName(QStringLiteral("hold-link-waive"));
    // Unlike the resend button, this one has no condition on time, so it stays usable after the
    // link has expired.
    setReservationBusySensitive(waive, submitting);
    QObject::connect(waive, &QPushButton::clicked, context.sheet, [context, id = reservation.id] {
        launch(context.sheet, waiveReservationHoldLink(context, id));
    });
    column->addWidget(new PermissionGuard(scope, PermissionCode::reservationManage, waive, nullptr, box));
    return box;
}

}  // namespace

HoldLinkCountdown::HoldLinkCountdown(std::shared_ptr<Clock> clock, QDateTime expiresAt, Builder builder,
                                     QWidget* parent)
    : QWidget(parent),
      clock_(std::move(clock)),
      expiresAt_(std::move(expiresAt)),
      builder_(std::move(builder)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The time must be set before the two calls below: rebuild passes it to the builder, and
    // startTimer compares the expiry with it.
    now_ = clock_->now();
    rebuild();
    startTimer();
}

bool HoldLinkCountdown::isTicking() const {
    // The timer is created only when it is first needed, so a countdown that began with an expired
    // link has none.
    return timer_ && timer_->isActive();
}

// Starts ticking only if the expiry is still ahead of the displayed time. A link that has already
// expired, or expires at this very instant, is drawn once by the constructor and costs no timer.
void HoldLinkCountdown::startTimer() {
    if (timer_) {
        timer_->stop();
    }
    if (expiresAt_ > now_) {
        if (!timer_) {
            timer_ = clock_->createTimer(this, TimerMode::Repeating, 1s, [this] { tick(); });
        }
        timer_->start();
    }
}

// Moves the displayed time forward, stops at the expiry and draws again. The builder is given
// now_, not the clock, so what is shown and the decision to stop rest on the same instant.
void HoldLinkCountdown::tick() {
    QDateTime next = clock_->now();
    // Each tick advances by at least one second, even if the timer fires early or the clock steps
    // back. From 20:00:00.000, a reading of 20:00:00.998 becomes 20:00:01.000, so the label does
    // not stay on the same second. A late reading of 20:00:03 is taken as it is, which catches up
    // with the lost time.
    if (next < now_.addSecs(1)) {
        next = now_.addSecs(1);
    }
    // Reaching the expiry exactly counts as expired. With an expiry at 20:15:00, the tick that
    // arrives at 20:15:00 stops the timer, and the rebuild below still runs once to draw the
    // expired state.
    if (!(expiresAt_ > next)) {
        timer_->stop();
    }
    now_ = next;
    rebuild();
}

void HoldLinkCountdown::rebuild() {
    // The new content is built before the old is removed. The builder may return null, in which
    // case the widget is left empty.
    QWidget* next = builder_(now_);
    if (content_) {
        layout()->removeWidget(content_);
        // Deletion is deferred because the old content holds buttons, and one of them may still be
        // handling an event when it is replaced.
        content_->deleteLater();
    }
    content_ = next;
    if (content_) {
        content_->setParent(this);
        layout()->addWidget(content_);
    }
}

// The booking must have a hold link, since it is dereferenced at once. The section is returned
// without a parent, and the sheet's layout takes it over.
ReservationDetailSection* buildReservationHoldLinkSection(const ReservationDetailContext& context,
                                                          const Reservation& reservation) {
    const ReservationHoldLink& link = *reservation.holdLink;
    auto* section = new ReservationDetailSection(QStringLiteral("Lien d'empreinte"));
    section->setObjectName(QStringLiteral("reservation-hold-link-section"));
    const AppColors& c = colors(context.sheet);
    const bool smsFailed = holdLinkSmsFailed(link);
    // The buttons make sense only while the booking waits for a card and no hold has been started.
    // Once a hold exists they disappear, even if the link itself is still PENDING.
    const bool openToAction = reservation.status == ReservationStatus::pendingCard && !reservation.hold;

    const HoldLinkStatusLook look = holdLinkStatusLook(link.status, c);
    section->add(new KitPill(look.label, KitIcon::link, KitPillLook{look.color}, section));
    // A link with no send time falls back to its creation time. The row reads as the date-time,
    // the author if known, then the send counter in brackets.
    section->add(reservationInfoRow(
        KitIcon::send, QStringLiteral("Envoyé"),
        reservationAuthorSentence(link.sentAt.value_or(link.createdAt), link.createdByUserId, context.users) +
            QStringLiteral(" (") + holdLinkSendCounterLabel(link) + u')',
        std::nullopt, section));
    section->add(reservationInfoRow(KitIcon::euro, QStringLiteral("Montant"),
                                    formatPriceDoubleToFrench(link.amountTtc, true), std::nullopt, section));
    section->add(reservationInfoRow(KitIcon::person, QStringLiteral("Destinataire"), link.phoneE164,
                                    std::nullopt, section));
    // A failed SMS changes both the icon and the colour of the row. An empty colour leaves the
    // value in the primary text colour.
    section->add(reservationInfoRow(smsFailed ? KitIcon::errorCircle : KitIcon::speechBubble,
                                    QStringLiteral("SMS"), holdLinkSmsText(link.smsStatus),
                                    smsFailed ? std::optional(c.error) : std::nullopt, section));
    if (smsFailed) {
        section->add(reservationNotice(holdLinkSmsErrorMessage(link.smsError), KitIcon::errorCircle,
                                       KitNotice::Kind::error, section));
    }
    // This is the case where openToAction is false although the booking still waits for a card, so
    // the notice accounts for the missing buttons.
    if (reservation.status == ReservationStatus::pendingCard && reservation.hold &&
        reservation.hold->status == ReservationCardHoldStatus::pendingSetup) {
        section->add(
            reservationNotice(QStringLiteral("Le client est en train d'enregistrer sa carte (page Stripe "
                                             "ouverte). Les actions sur le lien reviendront s'il abandonne."),
                              KitIcon::history, KitNotice::Kind::information, section));
    }
    const bool pending = link.status == QStringLiteral("PENDING");
    // The two conditions are independent. An EXPIRED link on a booking still waiting for a card
    // gives buttons without a countdown row, a PENDING link whose hold has started gives the row
    // without buttons, and when neither holds nothing is added.
    if (pending || openToAction) {
        const auto clock = context.scope.read(clockProvider);
        // The builder captures the booking, the link and the context by copy, because it runs
        // again each second, long after the references given to this function may have gone.
        auto* countdown = new HoldLinkCountdown(
            clock, link.expiresAt,
            [context, reservation, link, pending, openToAction](const QDateTime& now) -> QWidget* {
                auto* box = new QWidget();
                auto* column = new QVBoxLayout(box);
                column->setContentsMargins(0, 0, 0, 0);
                column->setSpacing(space::s8);
                if (pending) {
                    // The expired flag uses the same comparison as the countdown's timer, so the
                    // last rebuild after the timer stops is the one that turns the row to the
                    // error colour.
                    column->addWidget(holdLinkCountdownRow(holdLinkCountdownLabel(link.expiresAt, now),
                                                           !(link.expiresAt > now), box));
                }
                if (openToAction) {
                    column->addWidget(holdLinkActions(context, reservation, link, now));
                }
                return box;
            },
            section);
        section->add(countdown);
    }
    return section;
}

ReservationDetailSection* buildReservationDepositSection(const ReservationDetailContext& context,
                                                         const Reservation& reservation) {
    // The deposit must be present: the sheet tests for it before calling.
    const ReservationDeposit& deposit = *reservation.deposit;
    auto* section = new ReservationDetailSection(QStringLiteral("Acompte"));
    section->setObjectName(QStringLiteral("reservation-deposit-section"));
    section->add(reservationInfoRow(KitIcon::euro, QStringLiteral("Montant"),
                                    formatPriceDoubleToFrench(deposit.amountTtc, true), std::nullopt,
                                    section));
    section->add(reservationInfoRow(KitIcon::infoCircle, QStringLiteral("Statut"),
                                    depositStatusText(deposit.status), std::nullopt, section));
    // Either the flag or the status is enough to offer the button, so a deposit marked in just one
    // of the two ways is not missed.
    if (deposit.toRefund || deposit.status == ReservationDepositStatus::toRefund) {
        section->add(
            reservationNotice(QStringLiteral("Le remboursement de l'acompte se fait MANUELLEMENT depuis le "
                                             "dashboard Stripe. Ce bouton marque seulement la réservation "
                                             "comme remboursée."),
                              KitIcon::infoCircle, KitNotice::Kind::warning, section));
        auto* refunded = reservationButton(
            QStringLiteral("Marquer remboursé"),
            {.kind = ButtonKind::filled, .icon = KitIcon::check, .fullWidth = true}, nullptr);
        refunded->setObjectName(QStringLiteral("reservation-deposit-refunded"));
        // The flag from the context is enough here, since this button is built once per rebuild of
        // the sheet and not on a timer.
        setReservationBusySensitive(refunded, context.submitting);
        QObject::connect(refunded, &QPushButton::clicked, context.sheet, [context, id = reservation.id] {
            launch(context.sheet, markReservationDepositRefunded(context, id));
        });
        section->add(new PermissionGuard(context.scope, PermissionCode::reservationManage, refunded, nullptr,
                                         section));
    }
    return section;
}

// The context and the id are taken by value, so they live in the coroutine frame. The button that
// launched it can be replaced during the wait, and its lambda with it.
QCoro::Task<> resendReservationHoldLink(ReservationDetailContext context, QString reservationId) {
    auto resending = context.scope.notifier(reservationActionsProvider).resendHoldLink(reservationId);
    const std::optional<Reservation> updated = co_await resending;
    // The sheet may have closed during the request. The request itself has been made, and only the
    // toast is dropped.
    if (!context.sheet) {
        co_return;
    }
    // An empty result means failure, and the reason is in the notifier's state.
    if (!updated) {
        Toast::error(context.sheet, QStringLiteral("Échec"),
                     context.scope.read(reservationActionsProvider).globalError);
        co_return;
    }
    const std::optional<ReservationHoldLink>& link = updated->holdLink;
    std::optional<ToastAction> copy;
    // Prepared before the outcome is sorted out, because both toasts below offer it. It uses the
    // address in the updated booking, not the one shown when the button was pressed.
    if (link && link->url) {
        copy = ToastAction{QStringLiteral("Copier le lien"), [scope = context.scope, url = *link->url] {
                               copyHoldLinkToClipboard(scope, url);
                           }};
    }
    // The request succeeded, so a failed SMS is a warning and not an error: the new link exists
    // and the staff can pass it on by hand.
    if (link && holdLinkSmsFailed(*link)) {
        Toast::warning(context.sheet, QStringLiteral("Lien recréé, SMS non envoyé"),
                       QStringLiteral("Copiez le lien et transmettez-le au client."), copy);
    } else {
        // The updated booking may carry no link. The success toast then appears without the
        // sentence on how long the table is held.
        const std::optional<QString> description =
            link ? std::optional(QStringLiteral("La table est tenue jusqu'à ") +
                                 holdLinkHourLabel(link->expiresAt) + u'.')
                 : std::nullopt;
        Toast::success(context.sheet, QStringLiteral("Lien renvoyé par SMS"), description, copy);
    }
}

// Suspends twice, for the question and for the request, and the sheet can go away during either,
// so it is checked after each.
QCoro::Task<> waiveReservationHoldLink(ReservationDetailContext context, QString reservationId) {
    ConfirmQuestion question;
    question.title = QStringLiteral("Confirmer sans empreinte ?");
    question.message = QStringLiteral(
        "La réservation sera confirmée sans garantie bancaire. Le lien envoyé au client "
        "cesse d'être valable et aucune carte ne sera enregistrée.");
    question.confirmLabel = QStringLiteral("Confirmer sans empreinte");
    auto asked = showConfirmDialog(context.sheet, question, false);
    const bool confirmed = co_await asked;
    // Declining the question, or closing the sheet while it is open, ends here, before anything is
    // sent.
    if (!confirmed || !context.sheet) {
        co_return;
    }
    auto waiving = context.scope.notifier(reservationActionsProvider).waiveHoldLink(reservationId);
    const std::optional<Reservation> updated = co_await waiving;
    if (!context.sheet) {
        co_return;
    }
    if (!updated) {
        Toast::error(context.sheet, QStringLiteral("Échec"),
                     context.scope.read(reservationActionsProvider).globalError);
    } else if (updated->status == ReservationStatus::pendingApproval) {
        // Waiving the card does not confirm the booking in every case. If it comes back
        // pendingApproval, the staff still have to accept it, so the message must not say it is
        // confirmed.
        Toast::success(
            context.sheet, QStringLiteral("Réservation à valider"),
            QStringLiteral("L'empreinte n'est plus demandée. La réservation attend votre validation."));
    } else {
        Toast::success(
            context.sheet, QStringLiteral("Réservation confirmée"),
            QStringLiteral("L'empreinte n'est plus demandée : la table est confirmée sans garantie "
                           "bancaire."));
    }
}

// Changes the mark on the booking and moves no money, as the notice above the button tells the
// staff. The result is a bare bool, so the text of an error is read from the notifier's state.
QCoro::Task<> markReservationDepositRefunded(ReservationDetailContext context, QString reservationId) {
    auto marking = context.scope.notifier(reservationActionsProvider).markDepositRefunded(reservationId);
    const bool ok = co_await marking;
    if (!context.sheet) {
        co_return;
    }
    if (ok) {
        Toast::success(context.sheet, QStringLiteral("Acompte marqué remboursé"));
    } else {
        Toast::error(context.sheet, QStringLiteral("Échec"),
                     context.scope.read(reservationActionsProvider).globalError);
    }
}

}  // namespace tavik::reservations
