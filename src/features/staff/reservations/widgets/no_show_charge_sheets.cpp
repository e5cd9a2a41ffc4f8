/*
 * Builds four modal dialogs and, for each, a coroutine that shows it and returns an optional typed
 * answer. A constructor lays out its whole content once from the values passed in, and the buttons
 * end the dialog through closeTavikModal, with an enum value or a NoShowChargeConfirmation. The
 * type given at closing matches the template argument of showTavikModal in the matching show
 * function, so the two must change together. Only the confirm dialog changes after construction:
 * its two boxes and its submitting flag decide, in refresh and submit, whether the charge button
 * works. The cancel buttons close without a value.
 */
#include "features/staff/reservations/widgets/no_show_charge_sheets.h"

#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "features/staff/reservations/models/reservation.h"
#include "features/staff/reservations/state/reservation_hold_policy.h"
#include "features/staff/reservations/utils/no_show_dialog_texts.h"
#include "features/staff/reservations/widgets/reservation_buttons.h"
#include "features/staff/reservations/widgets/reservation_detail_parts.h"
#include "shared/components/check_box_label.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_label.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::reservations {

namespace {

// The layout is installed on the dialog, which then owns it, so callers only append rows. The
// confirm dialog sets these margins back to zero because its body and its button row bring their
// own.
QVBoxLayout* noShowDialogColumn(QWidget* dialog) {
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s20);
    column->setSpacing(space::s14);
    return column;
}

// A checkbox whose wrapping text is a label beside it.
QCheckBox* noShowDialogCheck(const QString& text, QVBoxLayout* column, QWidget* parent) {
    auto* row = new QHBoxLayout();
    row->setSpacing(space::s10);
    // Box and label get their parent here and not through the layout, since the row belongs to no
    // widget until it joins the column below.
    auto* box = new QCheckBox(parent);
    // Top alignment keeps the box level with the first line when the sentence wraps.
    row->addWidget(box, 0, Qt::AlignTop);
    auto* label = kitLabel(text, textStyles(parent).bodyMedium, parent);
    // The box has no text of its own, so without this link a click on the sentence would not reach
    // it.
    toggleOnLabelClick(box, label);
    row->addWidget(label, 1);
    column->addLayout(row);
    return box;
}

// "Annuler" on the left, the warning choice on the right.
void noShowDialogCancelRow(QWidget* dialog, QVBoxLayout* column, const QString& choiceLabel,
                           const QString& choiceKey, std::function<void()> choose) {
    auto* row = new QHBoxLayout();
    row->setSpacing(space::s12);
    auto* cancel = reservationButton(QStringLiteral("Annuler"), {.kind = ButtonKind::text}, dialog);
    // No choice is passed here, which is how backing out differs from the answering buttons.
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { closeTavikModal(dialog); });
    row->addWidget(cancel);
    row->addStretch();
    auto* choice =
        reservationButton(choiceLabel, {.kind = ButtonKind::text, .color = colors(dialog).warning}, dialog);
    choice->setObjectName(choiceKey);
    // The dialog is the connection's context object, so the connection ends with it. That matters
    // because the callbacks passed in capture the dialog's own pointer.
    QObject::connect(choice, &QPushButton::clicked, dialog, std::move(choose));
    row->addWidget(choice);
    column->addLayout(row);
}

// The four dialogs share everything but barrierDismissible: false for the two opened before a
// charge is decided (confirm and protect), true for the two that report a served table.
TavikModalOptions noShowDialogOptions(bool barrierDismissible) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    options.barrierDismissible = barrierDismissible;
    options.isScrollControlled = true;
    return options;
}

}  // namespace

// The amount is formatted once, and the same text serves the large figure, the second
// acknowledgement and the charge button, so the three cannot disagree. lateCancel changes only
// wording: the first acknowledgement and the note about the receipt. An empty disarmLabel leaves
// out the box about the called-off automatic charge.
NoShowChargeConfirmDialog::NoShowChargeConfirmDialog(double amount, bool lateCancel,
                                                     std::optional<QString> disarmLabel, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("no-show-charge-confirm"));
    const AppColors& c = colors(this);
    // The dialog's one sheet: the box saying the automatic charge was called off.
    setStyleSheet(QStringLiteral("QLabel#no-show-charge-desarme{background:%1;border:1px solid %2;"
                                 "border-radius:" TAVIK_SHEET_RADIUS(card) ";}")
                      .arg(sheetColor(c.errorSurface), sheetColor(c.errorBorder)));
    const AppTextStyles& t = textStyles(this);
    const QString amountText = formatPriceDoubleToFrench(amount, true);
    auto* outer = noShowDialogColumn(this);
    // The scrolling body and the fixed button row each set their own margins. Keeping the shared
    // ones as well would inset both twice.
    outer->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget();
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s8);
    column->setSpacing(space::s14);

    column->addWidget(kitLabel(QStringLiteral("Débiter la carte du client"),
                               t.titleLarge.weight(700).withColor(c.warning), body));
    auto* big = kitLabel(amountText, t.headlineMedium.weight(700), body);
    big->setAlignment(Qt::AlignCenter);
    column->addWidget(big);
    // A label "X" gives "Le prélèvement automatique a été annulé : X. Vérifiez avant de débiter.",
    // so the label should come without a final full stop.
    if (disarmLabel) {
        auto* box = kitLabel(QStringLiteral("Le prélèvement automatique a été annulé : ") + *disarmLabel +
                                 QStringLiteral(". Vérifiez avant de débiter."),
                             t.bodyMedium.withColor(c.errorText), body);
        // This name is what the style sheet above selects on. Changing one without the other loses
        // the box's background and border.
        box->setObjectName(QStringLiteral("no-show-charge-desarme"));
        box->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
        column->addWidget(box);
    }
    // Only the sentence depends on lateCancel. The box is required in both cases, because refresh
    // and submit test it without knowing which wording was shown.
    first_ = noShowDialogCheck(
        lateCancel
            ? QStringLiteral("Je confirme que le client a annulé après la limite d'annulation gratuite")
            : QStringLiteral("Je confirme que le client ne s'est pas présenté"),
        column, body);
    second_ = noShowDialogCheck(QStringLiteral("Je comprends que le débit de ") + amountText +
                                    QStringLiteral(" est immédiat et définitif"),
                                column, body);
    column->addWidget(kitLabel(QStringLiteral("Motif (optionnel)"), t.labelMedium.weight(600), body));
    auto* reasonField = new KitTextField({.objectName = QStringLiteral("no-show-charge-motif"),
                                          .maxLines = 3,
                                          .look = KitTextField::Look::standard,
                                          .bareEdit = true},
                                         body);
    // Only the inner editor is kept: submit reads its text and refresh disables it. The
    // surrounding field is owned by the body.
    reason_ = reasonField->textEdit();
    // Room for three lines plus 16 pixels: a line spacing of 20 gives 76. It is computed once, so
    // a later font change would not resize the field.
    reason_->setFixedHeight(reason_->fontMetrics().lineSpacing() * 3 + 16);
    column->addWidget(reasonField);
    column->addWidget(kitLabel(
        lateCancel ? QStringLiteral(
                         "Le prélèvement part immédiatement sur la carte du client, qui recevra un reçu par "
                         "e-mail mentionnant l'annulation tardive. En cas de geste commercial, le "
                         "remboursement se fait ensuite manuellement depuis le dashboard Stripe.")
                   : QStringLiteral(
                         "Le prélèvement part immédiatement sur la carte du client, qui recevra un reçu par "
                         "e-mail. En cas de geste commercial, le remboursement se fait ensuite "
                         "manuellement depuis le dashboard Stripe."),
        t.bodySmall.withColor(c.textSecondary), body));
    // The body takes the spare height and scrolls, while the buttons stay outside it and remain in
    // view however long the texts are.
    outer->addWidget(reservationSheetScroll(body, this), 1);

    // The stretch factors 1 and 2 share out the row's width in favour of the charge button.
    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(space::s24, space::s4, space::s24, space::s20);
    buttons->setSpacing(space::s12);
    back_ = reservationButton(QStringLiteral("Retour"), {.kind = ButtonKind::outlined}, this);
    connect(back_, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    buttons->addWidget(back_, 1);
    charge_ = reservationButton(QStringLiteral("Débiter ") + amountText + QStringLiteral(" maintenant"),
                                {.kind = ButtonKind::filled, .color = c.warning}, this);
    charge_->setObjectName(QStringLiteral("no-show-charge-submit"));
    connect(charge_, &QPushButton::clicked, this, [this] { submit(); });
    buttons->addWidget(charge_, 2);
    outer->addLayout(buttons);

    // Either box can complete or break the pair, so both lead to the same refresh.
    connect(first_, &QCheckBox::toggled, this, [this] { refresh(); });
    connect(second_, &QCheckBox::toggled, this, [this] { refresh(); });
    // Must come after all the controls are created, since the pointers it uses have no initial
    // value in the class. Both boxes start unticked, so the charge button starts disabled.
    refresh();
}

// Derives every enabled state from the boxes and the submitting flag, so a handler changes the
// state and then calls this. With one box ticked out of two the charge button stays off. Once
// submitting_ is true, all five controls are off, including "Retour".
void NoShowChargeConfirmDialog::refresh() {
    charge_->setEnabled(first_->isChecked() && second_->isChecked() && !submitting_);
    first_->setEnabled(!submitting_);
    second_->setEnabled(!submitting_);
    reason_->setEnabled(!submitting_);
    back_->setEnabled(!submitting_);
}

void NoShowChargeConfirmDialog::submit() {
    // Repeats the button's condition so that the rule holds here too, whatever the route to this
    // call. A second call after the first returns without closing the dialog again.
    if (submitting_ || !first_->isChecked() || !second_->isChecked()) {
        return;
    }
    // Set before refresh, which reads it to lock the controls. It is not reset anywhere, so a
    // dialog instance can submit only once.
    submitting_ = true;
    refresh();
    // A reason made only of spaces or line breaks becomes nullopt, and " geste " becomes "geste".
    // The receiver therefore never has to tell an empty reason from a missing one.
    const QString trimmed = reason_->toPlainText().trimmed();
    closeTavikModal(this,
                    NoShowChargeConfirmation{trimmed.isEmpty() ? std::nullopt : std::optional(trimmed)});
}

// Reads the reservation and the hold only while building its labels and stores neither, so later
// changes to them do not show here. The three answers map one to one to NoShowChargeIssue, and
// cancelling passes none of them.
NoShowChargeProtectDialog::NoShowChargeProtectDialog(const Reservation& reservation,
                                                     const ReservationCardHold& hold, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("no-show-charge-protect"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const QString amountText = formatPriceDoubleToFrench(hold.amountTtc, true);
    auto* column = noShowDialogColumn(this);
    column->addWidget(kitLabel(QStringLiteral("Ce débit est immédiat et définitif"),
                               t.titleLarge.weight(700).withColor(c.warning), this));
    // For a party of 4 this reads as the name, " · 4 couvert(s) · ", then the formatted date and a
    // full stop. The date goes through ISO text with milliseconds because the formatter is given a
    // string.
    column->addWidget(kitLabel(reservation.customerName + QStringLiteral(" · ") +
                                   QString::number(reservation.partySize) + QStringLiteral(" couvert(s) · ") +
                                   formatFRDateHourMin(reservation.reservedAt.toString(Qt::ISODateWithMs)) +
                                   u'.',
                               t.bodyMedium.weight(600), this));
    // The card label is optional. With "X" the sentence begins "Empreinte de <amount> (X),
    // acceptée"; without it the brackets vanish too and the comma follows the amount directly.
    const std::optional<QString> card = holdCardLabel(hold);
    column->addWidget(kitLabel(QStringLiteral("Empreinte de ") + amountText +
                                   (card ? QStringLiteral(" (") + *card + u')' : QString()) +
                                   QStringLiteral(", acceptée par le client le ") +
                                   formatFRDateHourMin(hold.consentAt.toString(Qt::ISODateWithMs)) + u'.',
                               t.bodyMedium, this));
    column->addWidget(kitLabel(
        QStringLiteral(
            "Avant de débiter, vérifiez que personne du groupe ne s'est présenté et qu'aucune annulation "
            "n'a été reçue. Un débit ne peut pas être annulé : il ne peut être compensé que par un "
            "remboursement."),
        t.bodySmall.withColor(c.textSecondary), this));
    // The filled style goes to the arrival, the outlined one to the absence without a charge. The
    // charging answer is a plain text button in the last row.
    auto* arrived =
        reservationButton(QStringLiteral("Le client est finalement arrivé"),
                          {.kind = ButtonKind::filled, .icon = KitIcon::waveHand, .fullWidth = true}, this);
    connect(arrived, &QPushButton::clicked, this,
            [this] { closeTavikModal(this, NoShowChargeIssue::arrive); });
    column->addWidget(arrived);
    auto* absent =
        reservationButton(QStringLiteral("Marquer absent SANS débiter"),
                          {.kind = ButtonKind::outlined, .icon = KitIcon::person, .fullWidth = true}, this);
    connect(absent, &QPushButton::clicked, this,
            [this] { closeTavikModal(this, NoShowChargeIssue::absentSansDebit); });
    column->addWidget(absent);
    // The label states the amount and the absence together, because this single answer stands for
    // both.
    noShowDialogCancelRow(this, column, QStringLiteral("Marquer absent et débiter ") + amountText,
                          QStringLiteral("no-show-protect-debiter"),
                          [this] { closeTavikModal(this, NoShowChargeIssue::debiter); });
}

// Title, sentence and notice are worked out by noShowTableServedTexts from five of the six facts;
// arrivedBeforeNoShow plays no part here. Nothing of the facts is kept once the labels are built.
NoShowTableServedDialog::NoShowTableServedDialog(const TableServedFacts& facts, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("no-show-table-servie"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const NoShowTableServedTexts texts =
        noShowTableServedTexts(facts.tableNumeros, facts.commandeOpenedAt, facts.commandeClosed,
                               facts.openCommandeOpenedAt, facts.paidCommandesArrivedAt);
    auto* column = noShowDialogColumn(this);
    column->addWidget(kitLabel(texts.title, t.titleLarge.weight(700), this));
    column->addWidget(kitLabel(texts.sentence, t.bodyMedium, this));
    // The notice is a separate label, created only when the texts provide one, so its absence
    // leaves no gap in the column.
    if (texts.openOrderNotice) {
        auto* notice = kitLabel(*texts.openOrderNotice, t.bodyMedium.withColor(c.warningText), this);
        notice->setObjectName(QStringLiteral("no-show-table-servie-addition-ouverte"));
        column->addWidget(notice);
    }
    auto* arrived =
        reservationButton(QStringLiteral("Marquer l'arrivée"),
                          {.kind = ButtonKind::filled, .icon = KitIcon::waveHand, .fullWidth = true}, this);
    arrived->setObjectName(QStringLiteral("no-show-table-servie-arrive"));
    connect(arrived, &QPushButton::clicked, this,
            [this] { closeTavikModal(this, NoShowTableServedIssue::arrive); });
    column->addWidget(arrived);
    // Keeping the absence despite the served table is the warning-coloured choice, and it has its
    // own enum value so that it cannot be mistaken for a cancel.
    noShowDialogCancelRow(this, column, QStringLiteral("Ce n'est pas ce groupe — confirmer l'absence"),
                          QStringLiteral("no-show-table-servie-confirmer-absence"),
                          [this] { closeTavikModal(this, NoShowTableServedIssue::confirmerAbsence); });
}

// Here the wording depends on arrivedBeforeNoShow, while commandeClosed and openCommandeOpenedAt
// are not used. The answers concern the imprint, released or charged, and not the attendance,
// hence an enum of its own.
HoldChargeTableServedDialog::HoldChargeTableServedDialog(const TableServedFacts& facts, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("debit-table-servie-apres-absence"));
    const AppTextStyles& t = textStyles(this);
    const HoldChargeTableServedTexts texts = holdChargeTableServedTexts(
        facts.tableNumeros, facts.commandeOpenedAt, facts.paidCommandesArrivedAt, facts.arrivedBeforeNoShow);
    auto* column = noShowDialogColumn(this);
    column->addWidget(kitLabel(texts.title, t.titleLarge.weight(700), this));
    column->addWidget(kitLabel(texts.sentence, t.bodyMedium, this));
    auto* release =
        reservationButton(QStringLiteral("Libérer l'empreinte (aucun débit)"),
                          {.kind = ButtonKind::filled, .icon = KitIcon::lockOpen, .fullWidth = true}, this);
    release->setObjectName(QStringLiteral("debit-table-servie-apres-absence-liberer"));
    connect(release, &QPushButton::clicked, this,
            [this] { closeTavikModal(this, HoldChargeTableServedIssue::libererEmpreinte); });
    column->addWidget(release);
    // Charging is the side choice here, and releasing the imprint is the filled button above it.
    noShowDialogCancelRow(this, column, QStringLiteral("La table a été revendue — débiter"),
                          QStringLiteral("debit-table-servie-apres-absence-debiter"),
                          [this] { closeTavikModal(this, HoldChargeTableServedIssue::debiterQuandMeme); });
}

// QCoro tasks start running when called, so the dialog is requested at once and not at the
// caller's co_await. An empty result means that no confirmation was given and must not be read as
// a confirmation without a reason, which is a filled result whose reason is nullopt.
QCoro::Task<std::optional<NoShowChargeConfirmation>> showNoShowChargeConfirmDialog(
    QWidget* context, double amount, bool lateCancel, std::optional<QString> disarmLabel) {
    auto* dialog = new NoShowChargeConfirmDialog(amount, lateCancel, std::move(disarmLabel));
    auto shown = showTavikModal<NoShowChargeConfirmation>(context, reservationDialogCard(dialog),
                                                          noShowDialogOptions(false));
    co_return co_await shown;
}

// The reservation and the hold arrive by reference and are read only by the constructor, before
// the first suspension. Code added after the co_await could not count on them still existing and
// would need its own copies.
QCoro::Task<std::optional<NoShowChargeIssue>> showNoShowChargeProtectDialog(QWidget* context,
                                                                            const Reservation& reservation,
                                                                            const ReservationCardHold& hold) {
    auto* dialog = new NoShowChargeProtectDialog(reservation, hold);
    auto shown =
        showTavikModal<NoShowChargeIssue>(context, reservationDialogCard(dialog), noShowDialogOptions(false));
    co_return co_await shown;
}

// The facts are taken by value, so the coroutine holds its own copy while it waits. An empty
// result is neither of the two answers, so the caller has to handle it as a third case.
QCoro::Task<std::optional<NoShowTableServedIssue>> showNoShowTableServedDialog(QWidget* context,
                                                                               TableServedFacts facts) {
    auto* dialog = new NoShowTableServedDialog(facts);
    auto shown = showTavikModal<NoShowTableServedIssue>(context, reservationDialogCard(dialog),
                                                        noShowDialogOptions(true));
    co_return co_await shown;
}

// The result type must stay the enum that the dialog's two buttons pass when closing. As in the
// other functions, a dialog left without an answer gives an empty optional, to be kept apart from
// releasing the imprint.
QCoro::Task<std::optional<HoldChargeTableServedIssue>> showHoldChargeTableServedDialog(
    QWidget* context, TableServedFacts facts) {
    auto* dialog = new HoldChargeTableServedDialog(facts);
    auto shown = showTavikModal<HoldChargeTableServedIssue>(context, reservationDialogCard(dialog),
                                                            noShowDialogOptions(true));
    co_return co_await shown;
}

}  // namespace tavik::reservations
