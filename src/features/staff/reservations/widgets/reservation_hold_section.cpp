/*
 * Builds the card-hold block of a reservation's detail from a snapshot of the booking, and runs
 * the charge, release and refund-recording flows its buttons start. The builder decides once, from
 * the hold's status, dates and `context.now`, which rows and buttons exist; nothing here updates
 * them afterwards. Each button launches a coroutine that calls the notifier behind
 * `reservationActionsProvider` and reports by toast, after a dialog for charge and refund. A
 * failed action leaves its error in that provider's state, which the flows read back for the
 * message. The detail sheet may vanish during any wait, so `context.sheet` is tested after each
 * `co_await` before it is used again.
 */
#include "features/staff/reservations/widgets/reservation_hold_section.h"

#include "core/api/app_exception.h"
#include "core/permissions/permission_code.h"
#include "core/utils/money.h"
#include "features/staff/reservations/state/reservation_actions_notifier.h"
#include "features/staff/reservations/state/reservation_error_message.h"
#include "features/staff/reservations/state/reservation_hold_policy.h"
#include "features/staff/reservations/widgets/no_show_charge_sheets.h"
#include "features/staff/reservations/widgets/reservation_buttons.h"
#include "features/staff/reservations/widgets/reservation_detail_parts.h"
#include "features/staff/reservations/widgets/reserve_au_gerant_hint.h"
#include "platform/async/launch.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_pill.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/gated_page.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::reservations {

namespace {

// Colours and icon for one status. `chip` tints the status pill, while `notice` and `icon` go to
// the sentence box under the rows; the pill keeps its credit card icon whatever the status.
struct HoldStatusLook {
    QColor chip;
    KitNotice::Kind notice;
    KitIcon icon;
};

// The switch has no default, so a compiler can warn when a status is added and not handled.
// `unknown` breaks out to the neutral grey look at the end, which also covers a value outside the
// enumerators.
HoldStatusLook holdStatusLook(ReservationCardHoldStatus status, const AppColors& c) {
    switch (status) {
        case ReservationCardHoldStatus::pendingSetup:
            return {c.warning, KitNotice::Kind::warning, KitIcon::history};
        case ReservationCardHoldStatus::active:
            return {c.primary, KitNotice::Kind::information, KitIcon::padlock};
        case ReservationCardHoldStatus::released:
            return {c.success, KitNotice::Kind::positive, KitIcon::lockOpen};
        case ReservationCardHoldStatus::charged:
            return {c.error, KitNotice::Kind::error, KitIcon::receipt};
        case ReservationCardHoldStatus::chargeFailed:
            return {c.warning, KitNotice::Kind::warning, KitIcon::errorCircle};
        case ReservationCardHoldStatus::expired:
            return {c.textSecondary, KitNotice::Kind::information, KitIcon::clock};
        case ReservationCardHoldStatus::refunded:
            return {c.textSecondary, KitNotice::Kind::information, KitIcon::undo};
        case ReservationCardHoldStatus::unknown:
            break;
    }
    return {c.textSecondary, KitNotice::Kind::information, KitIcon::helpCircle};
}

// Shows whatever error the provider state holds at this moment, so call it right after the failed
// action, before another one can replace that state.
void toastHoldFailure(const ReservationDetailContext& context) {
    Toast::error(context.sheet, QStringLiteral("Échec"),
                 context.scope.read(reservationActionsProvider).globalError);
}

// A hold coming back does not mean money was taken: its status decides. Only `charged` gives the
// success toast with the amount; any other status is reported as a failed debit, worded from
// `chargeFailureCode`.
void toastHoldChargeOutcome(const ReservationDetailContext& context, const ReservationCardHold& hold) {
    if (hold.status == ReservationCardHoldStatus::charged) {
        Toast::success(context.sheet, QStringLiteral("Débit effectué"),
                       formatPriceDoubleToFrench(hold.amountTtc, true) +
                           QStringLiteral(" ont été prélevés. Le client reçoit un reçu par e-mail."));
    } else {
        Toast::error(context.sheet, QStringLiteral("Débit échoué"),
                     holdFailureMessage(hold.chargeFailureCode));
    }
}

// After a refused charge: the warning when the server found an order served on the table.
QCoro::Task<std::optional<ReservationCardHold>> debitApresAvertissementTableServie(
    ReservationDetailContext context, Reservation reservation, std::optional<QString> reason) {
    // Taken by value before any wait, so the error examined is the one left by the charge that has
    // just failed, even if the provider state changes while the dialog is open.
    const ReservationActionsState failed = context.scope.read(reservationActionsProvider);
    const AppException* error = failed.lastAppError();
    const auto details = error ? reservationTableServedAfterNoShowDetails(*error) : std::nullopt;
    // No stored error, or an error of another kind, ends here with the ordinary failure toast. The
    // warning dialog opens only when the error carries table-served details.
    if (!details) {
        toastHoldFailure(context);
        co_return std::nullopt;
    }
    const TableServedFacts facts{details->tableNumeros,           details->commandeOpenedAt,
                                 details->commandeClosed,         details->openCommandeOpenedAt,
                                 details->paidCommandesArrivedAt, details->arrivedBeforeNoShow};
    auto asked = showHoldChargeTableServedDialog(context.sheet, facts);
    const std::optional<HoldChargeTableServedIssue> issue = co_await asked;
    // Closing the dialog without a choice charges nothing and shows no toast.
    if (!context.sheet || !issue) {
        co_return std::nullopt;
    }
    // The release shows its own toast, so returning nullopt keeps the caller from adding a charge
    // outcome on top of it.
    if (*issue == HoldChargeTableServedIssue::libererEmpreinte) {
        auto releasing = releaseReservationHold(context, reservation.id, false);
        co_await releasing;
        co_return std::nullopt;
    }
    // Second attempt with the same reason and the same amount as the first. The trailing `true`,
    // absent from the first call, is the only difference between the two requests, and it is sent
    // only after the user has seen the warning and chosen to go on.
    auto charging = context.scope.notifier(reservationActionsProvider)
                        .chargeHold(reservation.id, reason, reservation.hold->amountTtc, true);
    const std::optional<ReservationCardHold> hold = co_await charging;
    if (!context.sheet) {
        co_return std::nullopt;
    }
    // A second failure is reported here and nullopt goes back, so the caller stays silent. When a
    // hold is returned, the caller shows the outcome instead: one toast in either case.
    if (!hold) {
        toastHoldFailure(context);
    }
    co_return hold;
}

}  // namespace

// `unknown` falls out of the switch to a dash, so the pill is never blank.
QString reservationHoldStatusLabel(ReservationCardHoldStatus status) {
    switch (status) {
        case ReservationCardHoldStatus::pendingSetup:
            return QStringLiteral("En attente");
        case ReservationCardHoldStatus::active:
            return QStringLiteral("Active");
        case ReservationCardHoldStatus::released:
            return QStringLiteral("Libérée");
        case ReservationCardHoldStatus::charged:
            return QStringLiteral("Débitée");
        case ReservationCardHoldStatus::chargeFailed:
            return QStringLiteral("Échec du débit");
        case ReservationCardHoldStatus::expired:
            return QStringLiteral("Expirée");
        case ReservationCardHoldStatus::refunded:
            return QStringLiteral("Remboursée");
        case ReservationCardHoldStatus::unknown:
            break;
    }
    return QStringLiteral("—");
}

// The reason comes from `holdLateCancelDisarmLabel`; when it has none, the general sentence is
// used. Both wordings say that a manual debit remains possible.
QString debitAutomatiqueDesarme(const ReservationCardHold& hold) {
    if (const auto label = holdLateCancelDisarmLabel(hold)) {
        return QStringLiteral("Annulé : ") + *label +
               QStringLiteral(". Le débit reste possible manuellement.");
    }
    return QStringLiteral("Aucun prélèvement automatique prévu. Le débit reste possible manuellement.");
}

// `reservation.hold` must be set: it is dereferenced without a test. The section is created
// without a parent, so the caller has to put it in a widget tree.
ReservationDetailSection* buildReservationHoldSection(const ReservationDetailContext& context,
                                                      const Reservation& reservation) {
    const ReservationCardHold& hold = *reservation.hold;
    auto* section = new ReservationDetailSection(QStringLiteral("Empreinte bancaire"));
    section->setObjectName(QStringLiteral("reservation-hold-section"));
    const AppColors& c = colors(context.sheet);
    const HoldStatusLook look = holdStatusLook(hold.status, c);
    const QString amount = formatPriceDoubleToFrench(hold.amountTtc, true);
    const bool active = hold.status == ReservationCardHoldStatus::active;
    const bool chargeFailed = hold.status == ReservationCardHoldStatus::chargeFailed;

    section->add(new KitPill(reservationHoldStatusLabel(hold.status), KitIcon::creditCard,
                             KitPillLook{look.chip}, section));
    section->add(reservationInfoRow(KitIcon::euro, QStringLiteral("Montant"), amount, std::nullopt, section));
    if (const auto card = holdCardLabel(hold)) {
        section->add(
            reservationInfoRow(KitIcon::creditCard, QStringLiteral("Carte"), *card, std::nullopt, section));
    }
    // An active hold always shows its deadline. After a failed charge the row stays only while
    // fewer than three attempts were made: with `chargeAttempts` at 2 it is shown, at 3 it is
    // gone.
    if (active || (chargeFailed && hold.chargeAttempts < 3)) {
        section->add(reservationInfoRow(KitIcon::calendar, QStringLiteral("Débit possible jusqu'au"),
                                        reservationDateTimeText(holdChargeWindowEnd(reservation.reservedAt)),
                                        std::nullopt, section));
    }
    // The cancellation date stays visible whatever the status, but the automatic debit is
    // mentioned only while the hold is active. The two tests below exclude each other: a due date
    // gives the planned time, no due date gives the explanation of why none is planned.
    if (hold.lateCancelledAt) {
        section->add(reservationInfoRow(KitIcon::clock, QStringLiteral("Annulation tardive"),
                                        reservationDateTimeText(*hold.lateCancelledAt), std::nullopt,
                                        section));
        if (hold.lateCancelChargeDueAt && active) {
            section->add(reservationInfoRow(KitIcon::clock, QStringLiteral("Débit automatique prévu"),
                                            reservationDateTimeText(*hold.lateCancelChargeDueAt),
                                            std::nullopt, section));
        }
        if (!hold.lateCancelChargeDueAt && active) {
            section->add(reservationInfoRow(KitIcon::infoCircle, QStringLiteral("Débit automatique"),
                                            debitAutomatiqueDesarme(hold), std::nullopt, section));
        }
    }
    // This row and the next depend on their dates, not on the status, so a refunded hold that has
    // both dates shows the debit and then the refund.
    if (hold.chargedAt) {
        section->add(reservationInfoRow(
            KitIcon::receipt, QStringLiteral("Débité"),
            reservationAuthorSentence(*hold.chargedAt, hold.chargedByUserId, context.users), std::nullopt,
            section));
    }
    if (hold.refundedAt) {
        section->add(reservationInfoRow(
            KitIcon::undo, QStringLiteral("Remboursé"),
            reservationAuthorSentence(*hold.refundedAt, hold.refundedByUserId, context.users), std::nullopt,
            section));
    }
    section->add(reservationNotice(holdStateSentence(hold), look.icon, look.notice, section));

    auto* buttons = new QWidget(section);
    auto* flow = new FlowLayout(buttons, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    const Scope scope = context.scope;
    // The check uses `context.now`, so the button reflects the time the section was built. In the
    // label a failed charge wins over a late cancellation: a hold with both reads "Réessayer le
    // débit", not "Débiter maintenant".
    if (canChargeHold(context.now, reservation)) {
        const QString label = chargeFailed ? QStringLiteral("Réessayer le débit (") + amount + u')'
                              : hold.lateCancelledAt
                                  ? QStringLiteral("Débiter maintenant (") + amount + u')'
                                  : QStringLiteral("Débiter l'empreinte (") + amount + u')';
        auto* charge = reservationButton(label,
                                         {.kind = ButtonKind::filled,
                                          .icon = chargeFailed ? KitIcon::refresh : KitIcon::creditCard,
                                          .color = c.danger},
                                         nullptr);
        charge->setObjectName(QStringLiteral("reservation-hold-charge"));
        setReservationBusySensitive(charge, context.submitting);
        // The captures are copies because the builder's references are gone by the time of the
        // click. Using the sheet as context object makes Qt drop the connection when the sheet is
        // destroyed.
        QObject::connect(charge, &QPushButton::clicked, context.sheet, [context, reservation] {
            launch(context.sheet, openReservationHoldChargeFlow(context, reservation));
        });
        flow->addWidget(new PermissionGuard(scope, PermissionCode::reservationCharge, charge,
                                            new ReserveAuGerantHint(), buttons));
    }
    // Release does not depend on `canChargeHold`: a hold that can no longer be charged can still
    // be given up while it is active or its charge has failed. It also asks for a different
    // permission from charge and refund, and passes no hint widget.
    if (active || chargeFailed) {
        const bool lateCancel = hold.lateCancelledAt.has_value();
        auto* release = reservationButton(
            lateCancel ? QStringLiteral("Renoncer au débit") : QStringLiteral("Libérer sans débiter"),
            {.kind = ButtonKind::outlined, .icon = KitIcon::lockOpen}, nullptr);
        release->setObjectName(QStringLiteral("reservation-hold-release"));
        setReservationBusySensitive(release, context.submitting);
        QObject::connect(release, &QPushButton::clicked, context.sheet,
                         [context, id = reservation.id, lateCancel] {
                             launch(context.sheet, releaseReservationHold(context, id, lateCancel));
                         });
        flow->addWidget(
            new PermissionGuard(scope, PermissionCode::reservationManage, release, nullptr, buttons));
    }
    // Offered only from `charged`, so once the status becomes `refunded` a rebuilt section no
    // longer has the button.
    if (hold.status == ReservationCardHoldStatus::charged) {
        auto* refund = reservationButton(QStringLiteral("Marquer remboursé"),
                                         {.kind = ButtonKind::outlined, .icon = KitIcon::undo}, nullptr);
        refund->setObjectName(QStringLiteral("reservation-hold-refund"));
        setReservationBusySensitive(refund, context.submitting);
        QObject::connect(refund, &QPushButton::clicked, context.sheet, [context, id = reservation.id] {
            launch(context.sheet, openReservationHoldRefund(context, id));
        });
        flow->addWidget(new PermissionGuard(scope, PermissionCode::reservationCharge, refund,
                                            new ReserveAuGerantHint(), buttons));
    }
    section->add(buttons);
    return section;
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references could dangle after the first suspension.
QCoro::Task<> openReservationHoldChargeFlow(ReservationDetailContext context, Reservation reservation) {
    const ReservationCardHold hold = *reservation.hold;
    auto asked = showNoShowChargeConfirmDialog(
        context.sheet, hold.amountTtc, hold.lateCancelledAt.has_value(), holdLateCancelDisarmLabel(hold));
    const std::optional<NoShowChargeConfirmation> confirmation = co_await asked;
    // Without a confirmation nothing has been sent yet, so the flow ends without a message.
    if (!confirmation || !context.sheet) {
        co_return;
    }
    auto charging = context.scope.notifier(reservationActionsProvider)
                        .chargeHold(reservation.id, confirmation->reason, hold.amountTtc);
    std::optional<ReservationCardHold> charged = co_await charging;
    if (!context.sheet) {
        co_return;
    }
    // Nullopt means the request itself failed, which is the only way to the table-served check. A
    // hold returned with a failed status skips it and goes straight to the outcome toast.
    if (!charged) {
        auto warned = debitApresAvertissementTableServie(context, reservation, confirmation->reason);
        charged = co_await warned;
        if (!charged || !context.sheet) {
            co_return;
        }
    }
    toastHoldChargeOutcome(context, *charged);
}

// Asks for no confirmation itself: the release request leaves at once. `lateCancel` changes only
// the title of the success toast, not the request.
QCoro::Task<> releaseReservationHold(ReservationDetailContext context, QString reservationId,
                                     bool lateCancel) {
    auto releasing = context.scope.notifier(reservationActionsProvider).releaseHold(reservationId);
    const bool ok = co_await releasing;
    if (!context.sheet) {
        co_return;
    }
    if (ok) {
        Toast::success(context.sheet,
                       lateCancel ? QStringLiteral("Débit abandonné") : QStringLiteral("Empreinte libérée"),
                       QStringLiteral("Aucun montant ne sera débité."));
    } else {
        toastHoldFailure(context);
    }
}

QCoro::Task<> openReservationHoldRefund(ReservationDetailContext context, QString reservationId) {
    // QCoro tasks start eagerly, so this runs inside the caller, before any wait, and needs the
    // sheet to be alive at that point.
    auto* sheet = new HoldRefundSheet(isMobile(context.sheet.data()));
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    // A click outside the dialog must not throw away a reason being typed; leaving goes through
    // its buttons.
    options.barrierDismissible = false;
    options.isScrollControlled = true;
    auto asked = showTavikModal<QString>(context.sheet, std::make_unique<ConfirmDialogCard>(sheet), options);
    const std::optional<QString> note = co_await asked;
    // "Retour" closes the modal without a value, which arrives here as nullopt and records
    // nothing. "Enregistrer" closes it with the trimmed reason.
    if (!note || !context.sheet) {
        co_return;
    }
    auto saving = context.scope.notifier(reservationActionsProvider).markHoldRefunded(reservationId, *note);
    const bool ok = co_await saving;
    if (!context.sheet) {
        co_return;
    }
    if (ok) {
        Toast::success(context.sheet, QStringLiteral("Remboursement enregistré"),
                       QStringLiteral("L'avoir comptable est émis et le client reçoit un e-mail."));
    } else {
        toastHoldFailure(context);
    }
}

// Collects the refund reason and hands it back as the modal's result; it calls no action itself.
// With `fullWidth` the 460 pixel cap is left out, so the dialog can use the whole width of a small
// screen.
HoldRefundSheet::HoldRefundSheet(bool fullWidth, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("hold-refund-sheet"));
    if (!fullWidth) {
        setMaximumWidth(460);
    }
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s20);
    column->setSpacing(space::s12);
    auto* title = new QLabel(QStringLiteral("Marquer le débit remboursé"), this);
    t.titleLarge.weight(700).applyTo(title);
    column->addWidget(title);
    column->addWidget(
        reservationNotice(QStringLiteral("Le remboursement se fait MANUELLEMENT depuis le dashboard "
                                         "Stripe. Ce bouton enregistre seulement l'avoir comptable et "
                                         "envoie l'avoir au client."),
                          KitIcon::infoCircle, KitNotice::Kind::warning, this));
    auto* label = new QLabel(QStringLiteral("Motif du remboursement (obligatoire)"), this);
    t.labelMedium.weight(600).applyTo(label);
    column->addWidget(label);
    auto* reasonField = new KitTextField({.objectName = QStringLiteral("hold-refund-motif"),
                                          .maxLines = 3,
                                          .look = KitTextField::Look::standard,
                                          .bareEdit = true},
                                         this);
    reason_ = reasonField->textEdit();
    // Room for three lines plus 16 pixels: with a line spacing of 20, the field is 76 pixels high.
    reason_->setFixedHeight(reason_->fontMetrics().lineSpacing() * 3 + 16);
    column->addWidget(reasonField);
    auto* row = new QHBoxLayout();
    row->setSpacing(space::s12);
    auto* back = reservationButton(QStringLiteral("Retour"), {.kind = ButtonKind::outlined}, this);
    connect(back, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    row->addWidget(back, 1);
    save_ = reservationButton(QStringLiteral("Enregistrer"), {.kind = ButtonKind::filled}, this);
    // Disabled by hand because `textChanged` does not fire until the first edit.
    save_->setEnabled(false);
    // The text is trimmed and tested again here, so a blank reason can never be the modal's
    // result, whatever the button's state.
    connect(save_, &QPushButton::clicked, this, [this] {
        const QString note = reason_->toPlainText().trimmed();
        if (!note.isEmpty()) {
            closeTavikModal(this, note);
        }
    });
    row->addWidget(save_, 1);
    column->addLayout(row);
    // Uses the same trimmed test as the save handler, and the two must stay in step: three spaces
    // keep the button disabled, and erasing the text disables it again.
    connect(reason_, &QPlainTextEdit::textChanged, this,
            [this] { save_->setEnabled(!reason_->toPlainText().trimmed().isEmpty()); });
}

}  // namespace tavik::reservations
