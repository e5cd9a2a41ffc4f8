/*
 * Builds the dialog body for ending a booking as a cancellation, a refusal or an absence, then
 * sends the choice to the server. The constructor lays out the reason field, the deposit and hold
 * notices and, for a late cancellation, the box that keeps the hold. A press on the confirm button
 * starts confirm(), which calls the notifier behind cancelReservationProvider; that provider's
 * submitting flag comes back through refreshBusy() and locks the buttons. A refused absence can
 * lead to a second question, whose answer either repeats the absence or records an arrival.
 * Success closes this sheet together with the modal under it, while a failure leaves it open with
 * its text.
 */
#include "features/staff/reservations/widgets/cancel_reservation_sheet.h"

#include "core/api/app_exception.h"
#include "core/utils/money.h"
#include "features/staff/reservations/state/cancel_reservation_notifier.h"
#include "features/staff/reservations/state/reservation_actions_notifier.h"
#include "features/staff/reservations/state/reservation_error_message.h"
#include "features/staff/reservations/state/reservation_hold_policy.h"
#include "features/staff/reservations/widgets/no_show_charge_sheets.h"
#include "features/staff/reservations/widgets/reservation_buttons.h"
#include "features/staff/reservations/widgets/reservation_detail_parts.h"
#include "platform/async/launch.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "shared/components/check_box_label.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::reservations {

namespace {

// The noShow case leaves the switch to reach the final return, so every mode gets a title and the
// switch needs no default that would hide a newly added mode from compiler warnings.
QString cancelSheetTitle(CancelMode mode) {
    switch (mode) {
        case CancelMode::cancel:
            return QStringLiteral("Annuler la réservation");
        case CancelMode::reject:
            return QStringLiteral("Refuser la demande");
        case CancelMode::noShow:
            break;
    }
    return QStringLiteral("Marquer no-show");
}

// Also used by refreshBusy() to put the button's text back after a request, so the label has to
// depend on the mode alone.
QString cancelSheetConfirmLabel(CancelMode mode) {
    switch (mode) {
        case CancelMode::cancel:
            return QStringLiteral("Annuler la réservation");
        case CancelMode::reject:
            return QStringLiteral("Refuser");
        case CancelMode::noShow:
            break;
    }
    return QStringLiteral("Marquer absent");
}

// A hold still being set up counts as held, just like an active one. A missing hold or any other
// status gives false, and then the sheet says nothing about the card.
bool cancelSheetHoldHeld(const std::optional<ReservationCardHold>& hold) {
    return hold && (hold->status == ReservationCardHoldStatus::pendingSetup ||
                    hold->status == ReservationCardHoldStatus::active);
}

// A notice added to the column; its text label is returned for later updates.
QLabel* cancelSheetNotice(const QString& text, KitIcon icon, KitNotice::Kind kind, QVBoxLayout* column,
                          QWidget* parent) {
    // The returned label is a part of the notice, so the pointer is good for as long as the notice
    // lives.
    KitNotice* notice = reservationNotice(text, icon, kind, parent);
    column->addWidget(notice);
    return notice->textLabel();
}

}  // namespace

// The order of construction matters: refreshHoldBox() looks at holdText_ and keepHold_, and
// refreshBusy() uses back_ and confirm_, which have no default value in the class. Each must be
// set before the first call that reads it.
CancelReservationSheet::CancelReservationSheet(Scope scope, QString reservationId, CancelMode mode,
                                               std::optional<ReservationDeposit> deposit,
                                               std::optional<ReservationCardHold> hold, QWidget* parent)
    : QWidget(parent), scope_(scope), id_(std::move(reservationId)), mode_(mode), hold_(std::move(hold)) {
    setObjectName(QStringLiteral("cancel-reservation-sheet"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s20);
    column->setSpacing(space::s12);

    auto* title = new QLabel(cancelSheetTitle(mode), this);
    t.titleLarge.weight(700).applyTo(title);
    column->addWidget(title);
    auto* label = new QLabel(QStringLiteral("Motif (optionnel)"), this);
    t.labelMedium.weight(600).applyTo(label);
    column->addWidget(label);
    auto* reasonField = new KitTextField({.objectName = QStringLiteral("cancel-reservation-motif"),
                                          .maxLines = 3,
                                          .look = KitTextField::Look::standard,
                                          .bareEdit = true},
                                         this);
    reason_ = reasonField->textEdit();
    reason_->setPlaceholderText(QStringLiteral("Précisez le motif si nécessaire…"));
    // Room for three lines of text plus 16 pixels: a line spacing of 20 gives a height of 76.
    reason_->setFixedHeight(reason_->fontMetrics().lineSpacing() * 3 + 16);
    column->addWidget(reasonField);
    auto* internal =
        new QLabel(QStringLiteral("Note interne : ce motif n'est pas communiqué au client."), this);
    internal->setObjectName(QStringLiteral("cancel-reservation-motif-interne"));
    internal->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(internal);
    column->addWidget(internal);

    // Information for the staff and nothing more: the deposit is not stored in the sheet, and
    // confirm() sends nothing about it.
    if (deposit && deposit->status == ReservationDepositStatus::paid) {
        cancelSheetNotice(
            QStringLiteral("Cette réservation a un acompte payé. Le remboursement éventuel se fait "
                           "manuellement via Stripe."),
            KitIcon::infoCircle, KitNotice::Kind::information, column, this);
    }
    // Added with an empty text because the wording depends on the keep box, which is created
    // further down; refreshHoldBox() fills it in.
    if (cancelSheetHoldHeld(hold_)) {
        holdText_ = cancelSheetNotice(QString(), KitIcon::creditCard, KitNotice::Kind::warning, column, this);
    }
    const QDateTime now = scope_.read(clockProvider)->now();
    // The late window is judged once, at the time the sheet is built, so the box neither appears
    // nor goes away while the sheet stays open. In the other cases keepHold_ stays null, and each
    // later use tests for that.
    if (mode == CancelMode::cancel && holdInLateCancelWindow(hold_, now)) {
        auto* row = new QHBoxLayout();
        row->setSpacing(space::s10);
        keepHold_ = new QCheckBox(this);
        keepHold_->setObjectName(QStringLiteral("cancel-reservation-keep-hold"));
        row->addWidget(keepHold_, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(space::s2);
        auto* keepTitle =
            new QLabel(QStringLiteral("Le client annule lui-même : conserver l'empreinte pour un débit "
                                      "manuel (") +
                           formatPriceDoubleToFrench(hold_->amountTtc, true) + u')',
                       this);
        keepTitle->setWordWrap(true);
        t.bodyMedium.weight(600).applyTo(keepTitle);
        toggleOnLabelClick(keepHold_, keepTitle);
        texts->addWidget(keepTitle);
        auto* keepSubtitle =
            new QLabel(QStringLiteral("L'annulation intervient après la limite acceptée par le client. "
                                      "Rien ne part automatiquement : le débit reste à votre main "
                                      "depuis le détail de la réservation."),
                       this);
        keepSubtitle->setWordWrap(true);
        t.bodySmall.withColor(c.textSecondary).applyTo(keepSubtitle);
        texts->addWidget(keepSubtitle);
        row->addLayout(texts, 1);
        column->addLayout(row);
        // Ticking the box changes the notice above it at once, so the staff read the consequence
        // before they confirm.
        connect(keepHold_, &QCheckBox::toggled, this, [this] { refreshHoldBox(); });
    }
    // First filling of the notice, after the box has had its chance to be created.
    refreshHoldBox();

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(space::s12);
    back_ = reservationButton(QStringLiteral("Retour"), {.kind = ButtonKind::outlined}, this);
    connect(back_, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    buttons->addWidget(back_, 1);
    confirm_ = reservationButton(cancelSheetConfirmLabel(mode),
                                 {.kind = ButtonKind::filled, .color = c.danger}, this);
    confirm_->setObjectName(QStringLiteral("cancel-reservation-confirm"));
    // confirm() is a coroutine, so the click returns at once and the rest runs as the replies come
    // in.
    connect(confirm_, &QPushButton::clicked, this, [this] { launch(this, confirm()); });
    buttons->addWidget(confirm_, 1);
    column->addLayout(buttons);

    // Registered last because the callback can run immediately, and it uses both buttons.
    scope_.listen(
        cancelReservationProvider, this, [this](const auto&) { refreshBusy(); }, FireImmediately);
}

// Does nothing when no hold is held, as there is then no notice. Without a keep box, or with the
// box unticked, the text announces the release, which matches the false that confirm() sends in
// both cases.
void CancelReservationSheet::refreshHoldBox() {
    if (!holdText_) {
        return;
    }
    holdText_->setText(
        keepHold_ && keepHold_->isChecked()
            ? QStringLiteral("L'empreinte bancaire sera conservée : aucun débit ne part automatiquement, "
                             "vous le déclencherez vous-même depuis le détail de la réservation.")
            : QStringLiteral("L'empreinte bancaire sera libérée : aucun montant ne sera débité."));
}

// Locks what could start a second request or change the hold choice during the first. The reason
// field stays editable, but confirm() has already copied its text, so later typing does not reach
// the running request.
void CancelReservationSheet::refreshBusy() {
    const bool busy = scope_.read(cancelReservationProvider).isSubmitting;
    back_->setEnabled(!busy);
    confirm_->setEnabled(!busy);
    confirm_->setText(busy ? QStringLiteral("…") : cancelSheetConfirmLabel(mode_));
    if (keepHold_) {
        keepHold_->setEnabled(!busy);
    }
}

void CancelReservationSheet::closeWithDetail() {
    // The modal beneath has to be found before anything closes, while this sheet still has its
    // place in the list. With [detail, cancel] open, index 1 is this sheet and index 0 gives the
    // detail. When the sheet is the only modal the loop body does not run and nothing else is
    // closed. The QPointer turns null if the first close takes that content away.
    QPointer<QWidget> beneath;
    const QList<TavikModalOverlay*> open = TavikModalOverlay::openIn(window());
    TavikModalOverlay* mine = TavikModalOverlay::of(this);
    for (int i = 0; i + 1 < open.size(); ++i) {
        if (open[i + 1] == mine) {
            beneath = open[i]->content();
        }
    }
    closeTavikModal(this);
    if (beneath) {
        closeTavikModal(beneath);
    }
}

// The sheet can be destroyed during any co_await, so what is needed afterwards is copied into
// locals first, and self is tested after each wait before a member is touched.
QCoro::Task<> CancelReservationSheet::confirm() {
    QPointer<CancelReservationSheet> self(this);
    const Scope scope = scope_;
    const QString id = id_;
    const QString trimmed = reason_->toPlainText().trimmed();
    // A reason made of blanks counts as none: "   " trims to an empty text and is sent as nullopt.
    const std::optional<QString> reason = trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
    auto& notifier = scope.notifier(cancelReservationProvider);
    bool ok = false;
    switch (mode_) {
        case CancelMode::noShow:
            ok = co_await notifier.noShow(id, reason);
            break;
        case CancelMode::reject:
            ok = co_await notifier.reject(id, reason);
            break;
        case CancelMode::cancel:
            // Without a keep box the second argument is false, so the hold is not kept.
            ok = co_await notifier.cancel(id, keepHold_ && keepHold_->isChecked(), reason);
            break;
    }
    // The request has run its course even if the sheet is gone; there is just nobody left here to
    // tell.
    if (!self) {
        co_return;
    }
    // Only a failed absence can carry the facts of a served table. When the error holds no such
    // details, the code falls through to the ordinary failure toast at the end.
    if (!ok && mode_ == CancelMode::noShow) {
        // The server may have found the party seated: ask before anything else.
        const ReservationActionsState failed = scope.read(cancelReservationProvider);
        const AppException* error = failed.lastAppError();
        const auto details = error ? reservationTableServedDetails(*error) : std::nullopt;
        if (details) {
            // Filled by position, so this list has to follow the order of the fields in
            // TableServedFacts.
            TableServedFacts facts{details->tableNumeros,           details->commandeOpenedAt,
                                   details->commandeClosed,         details->openCommandeOpenedAt,
                                   details->paidCommandesArrivedAt, details->arrivedBeforeNoShow};
            auto asked = showNoShowTableServedDialog(this, facts);
            const std::optional<NoShowTableServedIssue> issue = co_await asked;
            // Leaving the question unanswered sends nothing more and keeps this sheet open as it
            // was.
            if (!self || !issue) {
                co_return;
            }
            if (*issue == NoShowTableServedIssue::confirmerAbsence) {
                // Repeats the absence with the same reason and the extra true that marks it as
                // confirmed. The result replaces ok, so the common ending below reports it.
                ok = co_await scope.notifier(cancelReservationProvider).noShow(id, reason, true);
                if (!self) {
                    co_return;
                }
            } else {
                // The arrival goes through another notifier, which is why its error is read from
                // reservationActionsProvider and not from the cancel state.
                const bool arrived = co_await scope.notifier(reservationActionsProvider).arrived(id);
                if (!self) {
                    co_return;
                }
                if (arrived) {
                    Toast::success(this, QStringLiteral("Arrivée enregistrée"),
                                   cancelSheetHoldHeld(hold_)
                                       ? QStringLiteral("L'empreinte bancaire a été libérée — aucun débit.")
                                       : QStringLiteral("La réservation est marquée comme arrivée."));
                    closeWithDetail();
                } else {
                    Toast::error(this, QStringLiteral("Échec"),
                                 scope.read(reservationActionsProvider).globalError);
                }
                // The arrival has reported its own outcome. Going on would reach the ending with
                // ok still false and show a failure even after a recorded arrival.
                co_return;
            }
        }
    }
    if (ok) {
        Toast::success(this, QStringLiteral("Réservation mise à jour"));
        closeWithDetail();
    } else {
        // The sheet stays open here, so the staff can try again without typing the reason a second
        // time.
        Toast::error(this, QStringLiteral("Échec"), scope.read(cancelReservationProvider).globalError);
    }
}

QCoro::Task<> showCancelReservationSheet(QWidget* context, Scope scope, QString reservationId,
                                         CancelMode mode, std::optional<ReservationDeposit> deposit,
                                         std::optional<ReservationCardHold> hold) {
    auto* sheet = new CancelReservationSheet(scope, std::move(reservationId), mode, std::move(deposit),
                                             std::move(hold));
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    // With the barrier and the drag both off, the ways out offered by the sheet itself are the
    // back button and a finished confirm().
    options.barrierDismissible = false;
    options.enableDrag = false;
    auto shown = showTavikModalAny(context, reservationDialogCard(sheet), options);
    co_await shown;
}

}  // namespace tavik::reservations
