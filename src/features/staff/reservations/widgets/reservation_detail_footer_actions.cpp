/*
 * Builds the footer from the booking's status and runs the action behind each button. A click
 * launches a coroutine or opens the cancel sheet; the coroutines await the shared actions
 * notifier, then report with a toast and, when the change succeeds, close the detail sheet. A
 * failed call leaves its message in the notifier's state, where the toast reads it. The sheet can
 * disappear during any await, so its QPointer is tested again before the interface is touched.
 * Context and booking travel by value, since a coroutine outlives the click that started it.
 */
#include "features/staff/reservations/widgets/reservation_detail_footer_actions.h"

#include "core/api/app_exception.h"
#include "core/permissions/permission_code.h"
#include "core/utils/money.h"
#include "features/staff/reservations/state/reservation_actions_notifier.h"
#include "features/staff/reservations/state/reservation_error_message.h"
#include "features/staff/reservations/state/reservation_hold_policy.h"
#include "features/staff/reservations/widgets/cancel_reservation_sheet.h"
#include "features/staff/reservations/widgets/no_show_charge_sheets.h"
#include "features/staff/reservations/widgets/reservation_buttons.h"
#include "features/staff/reservations/widgets/reservation_detail_parts.h"
#include "platform/async/launch.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/gated_page.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::reservations {

namespace {

const QString kHoldReleasedSentence = QStringLiteral("L'empreinte bancaire a été libérée — aucun débit.");

// Covers a hold still being set up as well as an active one. The absence button uses another test
// (active or charge failed), so a pendingSetup hold gets the release wording but not the protected
// absence flow.
bool footerHoldHeld(const Reservation& reservation) {
    return reservation.hold && (reservation.hold->status == ReservationCardHoldStatus::pendingSetup ||
                                reservation.hold->status == ReservationCardHoldStatus::active);
}

// The message comes from state shared by the actions, so call this right after the failed one,
// before another action can replace it.
void footerToastFailure(const ReservationDetailContext& context) {
    Toast::error(context.sheet, QStringLiteral("Échec"),
                 context.scope.read(reservationActionsProvider).globalError);
}

void closeReservationDetail(const ReservationDetailContext& context) {
    if (context.sheet) {
        closeTavikModal(context.sheet);
    }
}

enum class FooterDirect { confirm, arrived, honor };

// One coroutine serves the three one-step changes. The parameters are copies kept in the coroutine
// frame, because the caller's references may be gone by the time the call answers.
QCoro::Task<> runFooterDirect(ReservationDetailContext context, QString id, FooterDirect action,
                              std::optional<QString> successDescription) {
    auto& actions = context.scope.notifier(reservationActionsProvider);
    bool ok = false;
    switch (action) {
        case FooterDirect::confirm:
            ok = co_await actions.confirm(id);
            break;
        case FooterDirect::arrived:
            ok = co_await actions.arrived(id);
            break;
        case FooterDirect::honor:
            ok = co_await actions.honor(id);
            break;
    }
    // The sheet closed while the call ran. The status change is not undone; only the toast and the
    // closing are skipped.
    if (!context.sheet) {
        co_return;
    }
    if (ok) {
        Toast::success(context.sheet, QStringLiteral("Réservation mise à jour"), successDescription);
        closeReservationDetail(context);
    } else {
        // The sheet stays open after a failure, so the action can be tried again.
        footerToastFailure(context);
    }
}

// Arrival chosen in a protect or table-served dialog.
QCoro::Task<> footerMarkArrived(ReservationDetailContext context, QString id) {
    // Both ways here start in runReservationNoShowProtect, which requires a hold, so the toast can
    // announce its release without testing for one.
    auto arriving = context.scope.notifier(reservationActionsProvider).arrived(id);
    const bool ok = co_await arriving;
    if (!context.sheet) {
        co_return;
    }
    if (ok) {
        Toast::success(context.sheet, QStringLiteral("Arrivée enregistrée"), kHoldReleasedSentence);
        closeReservationDetail(context);
    } else {
        footerToastFailure(context);
    }
}

// Records the absence; when the server finds the table served, asks first. True recorded, false
// failed (the caller reports it), none nothing more to do.
QCoro::Task<std::optional<bool>> markNoShowProtegeTableServie(ReservationDetailContext context, QString id,
                                                              std::optional<QString> reason) {
    auto marking = context.scope.notifier(reservationActionsProvider).markNoShow(id, reason);
    const bool ok = co_await marking;
    if (!context.sheet) {
        co_return std::nullopt;
    }
    if (ok) {
        co_return true;
    }
    // Only an error carrying table-served details leads to the question below. Any other failure
    // returns false, and the caller shows the message.
    const ReservationActionsState failed = context.scope.read(reservationActionsProvider);
    const AppException* error = failed.lastAppError();
    const auto details = error ? reservationTableServedDetails(*error) : std::nullopt;
    if (!details) {
        co_return false;
    }
    const TableServedFacts facts{details->tableNumeros,           details->commandeOpenedAt,
                                 details->commandeClosed,         details->openCommandeOpenedAt,
                                 details->paidCommandesArrivedAt, details->arrivedBeforeNoShow};
    auto asked = showNoShowTableServedDialog(context.sheet, facts);
    const std::optional<NoShowTableServedIssue> issue = co_await asked;
    // Dismissing the dialog leaves the absence unrecorded. Returning none rather than false stops
    // the caller without an error toast, and before any charge or release.
    if (!issue || !context.sheet) {
        co_return std::nullopt;
    }
    if (*issue == NoShowTableServedIssue::confirmerAbsence) {
        // The same request is sent again with the final flag set, now that the staff member has
        // confirmed. If it fails too, the question is not asked a second time: false goes back to
        // the caller.
        auto again = context.scope.notifier(reservationActionsProvider).markNoShow(id, reason, true);
        const bool recorded = co_await again;
        if (!context.sheet) {
            co_return std::nullopt;
        }
        co_return recorded;
    }
    // The guest came after all. footerMarkArrived shows its own toast and may close the sheet, so
    // none is returned and the caller neither charges nor releases the hold.
    auto arriving = footerMarkArrived(context, id);
    co_await arriving;
    co_return std::nullopt;
}

QCoro::Task<> markAbsentAndCharge(ReservationDetailContext context, Reservation reservation) {
    // The booking must have a hold. The amount is read once, before the first await, so the figure
    // confirmed in the dialog is the figure charged: 40.0 shown means 40.0 passed to chargeHold.
    const double amount = reservation.hold->amountTtc;
    auto asked = showNoShowChargeConfirmDialog(context.sheet, amount, false, std::nullopt);
    const std::optional<NoShowChargeConfirmation> confirmation = co_await asked;
    if (!confirmation || !context.sheet) {
        co_return;
    }
    // The absence is recorded before the money is touched; if that fails or is abandoned,
    // chargeHold is never called.
    auto marking = markNoShowProtegeTableServie(context, reservation.id, confirmation->reason);
    const std::optional<bool> recorded = co_await marking;
    // Two levels are tested: no value means the flow is already finished and stays silent, while a
    // value of false is a failure still to be reported.
    if (!recorded || !context.sheet) {
        co_return;
    }
    if (!*recorded) {
        footerToastFailure(context);
        co_return;
    }
    auto charging = context.scope.notifier(reservationActionsProvider)
                        .chargeHold(reservation.id, confirmation->reason, amount);
    const std::optional<ReservationCardHold> hold = co_await charging;
    if (!context.sheet) {
        co_return;
    }
    // No hold returned means the call itself failed, with its message in the actions state. A hold
    // in a status other than charged means the call answered but the debit did not go through, and
    // the text then comes from its failure code. In both cases the absence stays recorded and the
    // sheet stays open.
    if (!hold) {
        footerToastFailure(context);
    } else if (hold->status == ReservationCardHoldStatus::charged) {
        Toast::success(context.sheet, QStringLiteral("Débit effectué"),
                       formatPriceDoubleToFrench(hold->amountTtc, true) +
                           QStringLiteral(" ont été prélevés. Le client reçoit un reçu par e-mail."));
        closeReservationDetail(context);
    } else {
        Toast::error(context.sheet, QStringLiteral("Débit échoué"),
                     holdFailureMessage(hold->chargeFailureCode));
    }
}

QCoro::Task<> markAbsentWithoutCharge(ReservationDetailContext context, Reservation reservation) {
    // No reason is asked for on this path, so none is sent.
    auto marking = markNoShowProtegeTableServie(context, reservation.id, std::nullopt);
    const std::optional<bool> recorded = co_await marking;
    if (!recorded || !context.sheet) {
        co_return;
    }
    if (!*recorded) {
        footerToastFailure(context);
        co_return;
    }
    // Releasing comes after the absence is recorded, so an abandoned or failed absence leaves the
    // hold in place.
    auto releasing = context.scope.notifier(reservationActionsProvider).releaseHold(reservation.id);
    const bool released = co_await releasing;
    if (!context.sheet) {
        co_return;
    }
    if (released) {
        Toast::success(context.sheet, QStringLiteral("Absence enregistrée"), kHoldReleasedSentence);
    } else {
        // The absence is already recorded here, so a failed release is a warning under the same
        // title, not an error. Unlike a failed debit, it still closes the sheet.
        Toast::warning(context.sheet, QStringLiteral("Absence enregistrée"),
                       context.scope.read(reservationActionsProvider).globalError);
    }
    closeReservationDetail(context);
}

// An outlined button in the danger colour (muted when it has no action).
QPushButton* motifOutlinedButton(const QString& label, KitIcon icon, bool enabled) {
    // Created without a parent; the callers pass the button to guarded, which hands it to a
    // PermissionGuard placed in the row.
    auto* button = reservationButton(
        label, {.kind = ButtonKind::outlined, .icon = icon, .color = colors().danger}, nullptr);
    button->setEnabled(enabled);
    return button;
}

QWidget* footerReasonBox(const QString& title, const QString& text, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("reservation-footer-reason"));
    // Lets a style sheet paint the background of this plain QWidget; the object name above is what
    // a rule can select it by.
    box->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    column->setSpacing(space::s4);
    // An empty title leaves the heading out altogether, so no blank line or extra spacing appears
    // above the text.
    if (!title.isEmpty()) {
        auto* heading = new QLabel(title, box);
        textStyles(parent).bodyMedium.weight(700).applyTo(heading);
        column->addWidget(heading);
    }
    auto* label = new QLabel(text, box);
    label->setWordWrap(true);
    textStyles(parent).bodySmall.applyTo(label);
    column->addWidget(label);
    return box;
}

}  // namespace

QCoro::Task<> runReservationNoShowProtect(ReservationDetailContext context, Reservation reservation) {
    // Dereferences the hold without a test: callers must check that the booking has one, as the
    // absence button does before launching this.
    auto asked = showNoShowChargeProtectDialog(context.sheet, reservation, *reservation.hold);
    const std::optional<NoShowChargeIssue> issue = co_await asked;
    // Dismissing the dialog changes nothing: no absence, no debit, no release.
    if (!issue || !context.sheet) {
        co_return;
    }
    switch (*issue) {
        case NoShowChargeIssue::debiter: {
            auto charging = markAbsentAndCharge(context, reservation);
            co_await charging;
            break;
        }
        case NoShowChargeIssue::absentSansDebit: {
            auto marking = markAbsentWithoutCharge(context, reservation);
            co_await marking;
            break;
        }
        case NoShowChargeIssue::arrive: {
            auto arriving = footerMarkArrived(context, reservation.id);
            co_await arriving;
            break;
        }
    }
}

// Fills the footer once, from the status given; nothing here updates it if the booking changes
// later. The local lambdas create, connect and count the buttons, and the count then decides
// between the row and the reason box.
ReservationDetailFooterActions::ReservationDetailFooterActions(const ReservationDetailContext& context,
                                                               const Reservation& reservation,
                                                               std::optional<int> noShowDelayMinutes,
                                                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("reservation-detail-footer"));
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    auto* row = new QWidget(this);
    auto* flow = new FlowLayout(row, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    int buttons = 0;
    const Scope scope = context.scope;
    const auto guarded = [&](QPushButton* button) {
        // Counts what the status offers, whatever PermissionGuard then does with the button. A
        // booking with offered actions therefore never falls through to the reason box.
        ++buttons;
        flow->addWidget(new PermissionGuard(scope, PermissionCode::reservationManage, button, nullptr, row));
    };
    const auto direct = [&](const QString& label, KitIcon icon, FooterDirect action,
                            std::optional<QColor> color, std::optional<QString> description) {
        // Without a colour: the neutral look (surface, border, text colour).
        auto* button = reservationButton(
            label, {.kind = color ? ButtonKind::filled : ButtonKind::outlined, .icon = icon, .color = color},
            nullptr);
        // Starts disabled if an action is already running, and lets applyReservationBusy switch it
        // afterwards.
        setReservationBusySensitive(button, context.submitting);
        // The sheet is the connection's context object, so the connection ends with it. The lambda
        // copies the context and the id because the constructor's references do not last until a
        // click.
        QObject::connect(button, &QPushButton::clicked, context.sheet,
                         [context, id = reservation.id, action, description] {
                             launch(context.sheet, runFooterDirect(context, id, action, description));
                         });
        guarded(button);
    };
    // These buttons change nothing themselves: they open the cancel sheet, and the mode tells it
    // whether this is a cancellation or a refusal.
    const auto motif = [&](const QString& label, KitIcon icon, CancelMode mode) {
        auto* button = motifOutlinedButton(label, icon, true);
        QObject::connect(button, &QPushButton::clicked, context.sheet, [context, reservation, mode] {
            launch(context.sheet, showCancelReservationSheet(context.sheet, context.scope, reservation.id,
                                                             mode, reservation.deposit, reservation.hold));
        });
        guarded(button);
    };

    switch (reservation.status) {
        case ReservationStatus::pendingPayment:
        case ReservationStatus::pendingCard:
            motif(QStringLiteral("Annuler"), KitIcon::close, CancelMode::cancel);
            break;
        case ReservationStatus::pendingApproval:
            direct(QStringLiteral("Confirmer"), KitIcon::checkCircle, FooterDirect::confirm, c.success,
                   std::nullopt);
            motif(QStringLiteral("Refuser"), KitIcon::minusCircle, CancelMode::reject);
            motif(QStringLiteral("Annuler"), KitIcon::close, CancelMode::cancel);
            break;
        case ReservationStatus::confirmed: {
            // The success toast mentions the hold only when one is held; otherwise it has no
            // description.
            direct(QStringLiteral("Marquer arrivée"), KitIcon::waveHand, FooterDirect::arrived, std::nullopt,
                   footerHoldHeld(reservation) ? std::optional(kHoldReleasedSentence) : std::nullopt);
            // context.now is the time the sheet was built, so a sheet left open keeps the variant
            // chosen then, even once the delay has passed.
            if (canMarkNoShow(noShowDelayMinutes, context.now, reservation.reservedAt)) {
                auto* noShow =
                    motifOutlinedButton(QStringLiteral("Ne s'est pas présenté"), KitIcon::person, true);
                noShow->setObjectName(QStringLiteral("reservation-no-show"));
                setReservationBusySensitive(noShow, context.submitting);
                QObject::connect(noShow, &QPushButton::clicked, context.sheet, [context, reservation] {
                    // A hold whose earlier debit failed also takes the protected flow, so charging
                    // can be tried again. No hold, or one in another status such as pendingSetup,
                    // goes to the ordinary absence sheet.
                    const bool protect =
                        reservation.hold &&
                        (reservation.hold->status == ReservationCardHoldStatus::active ||
                         reservation.hold->status == ReservationCardHoldStatus::chargeFailed);
                    if (protect) {
                        launch(context.sheet, runReservationNoShowProtect(context, reservation));
                    } else {
                        launch(context.sheet, showCancelReservationSheet(
                                                  context.sheet, context.scope, reservation.id,
                                                  CancelMode::noShow, reservation.deposit, reservation.hold));
                    }
                });
                guarded(noShow);
            } else {
                const QDateTime availableAt = noShowAvailableAt(*noShowDelayMinutes, reservation.reservedAt);
                auto* pending = motifOutlinedButton(noShowPendingLabel(availableAt), KitIcon::clock, false);
                // Same object name as the active variant, so one lookup finds whichever is
                // present. This one is not marked busy-sensitive: applyReservationBusy skips it
                // and cannot enable it when an action ends.
                pending->setObjectName(QStringLiteral("reservation-no-show"));
                pending->setToolTip(
                    QStringLiteral("Délai de sécurité : une absence ne peut être marquée que ") +
                    QString::number(*noShowDelayMinutes) +
                    QStringLiteral(" minutes après l'heure de la réservation."));
                guarded(pending);
            }
            motif(QStringLiteral("Annuler"), KitIcon::close, CancelMode::cancel);
            break;
        }
        case ReservationStatus::arrived:
            direct(QStringLiteral("Honorer"), KitIcon::check, FooterDirect::honor, c.success, std::nullopt);
            motif(QStringLiteral("Annuler"), KitIcon::close, CancelMode::cancel);
            break;
        // The remaining statuses offer no button, which leaves the count at 0 and leads to the
        // reason box below.
        default:
            break;
    }

    if (buttons > 0) {
        column->addWidget(row);
        // The hint names the arrival button, so it is limited to the confirmed status, where that
        // button exists.
        if (reservation.status == ReservationStatus::confirmed && footerHoldHeld(reservation)) {
            auto* hint = new QLabel(
                QStringLiteral("« Marquer arrivée » libère l'empreinte bancaire — aucun montant ne "
                               "sera débité."),
                this);
            hint->setObjectName(QStringLiteral("reservation-footer-hold-hint"));
            hint->setWordWrap(true);
            textStyles(this).bodySmall.withColor(c.textSecondary).applyTo(hint);
            column->addWidget(hint);
        }
        return;
    }
    // The row is already a child of this widget but was never added to the column; without the
    // delete it would linger as an empty child outside the layout.
    delete row;
    // Trimming makes a reason of spaces alone count as no reason.
    const QString reason = reservation.cancellationReason.value_or(QString()).trimmed();
    // An expired booking always gets a box, with a standard sentence when no reason was recorded.
    // Any other status gets one only when there is a reason, and without it the footer stays
    // empty.
    if (reservation.status == ReservationStatus::expired) {
        column->addWidget(footerReasonBox(
            QStringLiteral("Réservation expirée"),
            reason.isEmpty()
                ? QStringLiteral("La table a été libérée : le client n'a pas enregistré sa carte dans le "
                                 "délai. Aucun montant n'a été débité.")
                : QStringLiteral("Motif : ") + reason,
            this));
    } else if (!reason.isEmpty()) {
        column->addWidget(footerReasonBox(QString(), QStringLiteral("Motif : ") + reason, this));
    }
}

}  // namespace tavik::reservations
